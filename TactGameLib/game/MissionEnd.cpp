// The end of a battle: the end requests, the loot permission, and the
// results the campaign reads from the mission (experience, kills,
// debriefing).
#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/Cursor.h"

namespace {

// The experience a group of `members` shares: `total` divided by members ^
// ExpNumberDegrader, none for an empty group.
float Share(float total, int members)
{
    // The test keeps a zero out of the divisor. Were the exponent 0.5, four members would each get
    // half of the total.
    return members > 0 ? total / std::pow(static_cast<float>(members), ExpNumberDegrader) : 0.0f;
}

bool HasKilled(const TactUnit& unit, int32_t killedId)
{
    const std::vector<int32_t>& killed = unit.GetStats()->unitsKilled;
    return std::find(killed.begin(), killed.end(), killedId) != killed.end();
}

}  // namespace

// The first request stamps endRequestTime, which victory and defeat share; later ones leave it
// alone. Withdrawing a request clears only its own flag, not the time or a loot permission already
// given.
void TactGame::RequestVictory(bool flag)
{
    if (flag) {
        if (endRequestTime == 0) endRequestTime = AppTimeNow();
        UpdateLootFlag();
    }
    victoryRequest = flag;
}

void TactGame::RequestDefeat(bool flag)
{
    if (flag) {
        if (endRequestTime == 0) endRequestTime = AppTimeNow();
        UpdateLootFlag();
    }
    defeatRequest = flag;
}

// The battle is not torn down here: a command is posted to the main window, and a tutorial mission
// posts its own. Without a window nothing happens, and the cursor stays as it was.
void TactGame::LeaveBattle()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    if (!window) return;
    plat::ShowCursor(true);
    window->PostCommand(mission && mission->isTutorial ? kTutorialEndCommand : kEndCommand, nullptr);
}

// Membership of an active unit squad decides, not the unit's side.
bool TactGame::IsOwnSoldier(const TactUnit& unit) const { return unit.HasActiveUnitSquad(); }

// Grants the loot permission once no placed, conscious enemy of the player's side remains. It only
// ever sets the flag, so repeated calls are harmless and a permission once given stays.
void TactGame::UpdateLootFlag()
{
    if (!mission || mission->loot || !unitMng) return;
    const TactSquad* player = squadMng ? squadMng->GetPlayerSquad() : nullptr;
    const CTactGameSide* playerSide = player ? player->GetSide() : nullptr;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->placed || IsOwnSoldier(*unit) || !unit->IsConscious()) continue;
        if (CTactGameSideMng::GetRelation(unit->GetSide(), playerSide) == kRelationEnemy) return;
    }
    mission->loot = true;
}

// The list is emptied first, so without an entry area or units the caller gets an empty one and
// nobody counts as left behind.
void TactGame::GetUnitsLeftBehind(std::vector<TactUnit*>& units) const
{
    units.clear();
    const CArea* entry = areasMng ? areasMng->GetEntryArea() : nullptr;
    if (!entry || !unitMng) return;
    // A soldier who never stood on the map is not left on it.
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
        if (unit->placed && IsOwnSoldier(*unit) && unit->IsAlive() && !UnitMng::IsUnitInArea(unit.get(), entry))
            units.push_back(unit.get());
}

void TactGame::KillUnitsLeftBehind()
{
    std::vector<TactUnit*> left;
    GetUnitsLeftBehind(left);
    for (TactUnit* unit : left) {
        CUnitHealth& health = unit->GetVYXUnit()->GetHealth();
        // Twice the maximum exceeds whatever health is left: a soldier with a maximum of 50 takes
        // 100.
        health.AddDamage(2 * health.GetMaximum(), 0, 0);
    }
}

// The soldiers left behind must die before the results are computed: they then take no share of
// the experience and are counted among the killed. After a victory they are spared.
void TactGame::EndMission()
{
    if (!mission) return;
    if (!mission->victory) KillUnitsLeftBehind();
    RestoreSavedInventories();
    CollectLoot();
    UpdateLootFlag();
    ComputeResults();
}

// Sums the placed units first, since the shares need the final head counts, and then writes one
// debriefing entry for each occupied player slot.
void TactGame::ComputeResults()
{
    if (!unitMng) return;
    int alive = 0, scientists = 0, technicians = 0;
    float enemyPower = 0.0f;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        const CVYXUnit* record = unit->GetVYXUnit();
        if (!record || !unit->placed) continue;
        if (!IsOwnSoldier(*unit)) {
            const SubSubrace* race = record->GetSubRace();
            const CUnitExperience* level = record->GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
            // Each placed unit outside the squads adds to the sum, alive or not. With 1.5 per
            // level, level 2, a base of 10 and a bonus of 1 it adds 22.5; a missing level counts
            // as 0 and a missing race adds nothing.
            enemyPower += std::pow(MilExpEnemyPerLevel, level ? static_cast<float>(level->GetCurrentLevel()) : 0.0f) *
                          (race ? race->baseexp : 0.0f) * MilExpEnemyBonus;
        } else if (unit->IsAlive()) {
            ++alive;
            scientists += record->IsScientist() ? 1 : 0;
            technicians += record->IsTechnician() ? 1 : 0;
        }
    }
    // Without a victory these stay zero, but the debriefing is still filled.
    float soldierExp = 0.0f, scientistExp = 0.0f, technicianExp = 0.0f;
    if (mission->victory) {
        const float dayFactor = std::pow(ExpTimeBonusPerDay, static_cast<float>(mission->veskarDaysSinceTheBeginning));
        const SubObjectivetype* objective = mission->GetObjectiveType();
        const SubPlacepurposestype* purpose = mission->GetPlacePurposeType();
        // Soldiers' experience is split among all living soldiers, the other two only among the
        // living members of that profession.
        soldierExp = Share((MilExpBasicBonus * (objective ? objective->milexp : 0.0f) + enemyPower) * dayFactor, alive);
        scientistExp = Share(SciExpBasicBonus * (purpose ? purpose->sciexp : 0.0f) * dayFactor, scientists);
        technicianExp = Share(TecExpBasicBonus * (purpose ? purpose->tecexp : 0.0f) * dayFactor, technicians);
    }
    // Must run before the loop below, so that the added kills are in the statistics when these
    // fill the debriefing.
    CreditTakedowns();
    mission->debriefingInfo.unitsInfo.clear();
    int killed = 0;
    // Slots form the outer loop so that the entries come in slot order, whatever the order of the
    // units. A mind-controlled soldier is also found by the slot he held before; the break keeps
    // it to one entry per slot.
    for (int32_t slot = 0; slot < TactUnit::kPlayerSlots; ++slot) {
        for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
            const bool inSlot = unit->slot == slot || unit->mindControllInfo.slotIdBeforeMC == slot;
            if (!unit->placed || !IsOwnSoldier(*unit) || !inSlot) continue;
            unit->GetStats()->FillDebriefing(mission->debriefingInfo.unitsInfo.emplace_back(), soldierExp, scientistExp,
                                             technicianExp);
            killed += unit->IsAlive() ? 0 : 1;
            break;
        }
    }
    mission->soldiersKilled = killed;
}

// Credits own soldiers for the units they knocked out, in two passes: first those still alive but
// unconscious, then the dead whose kill no soldier holds.
void TactGame::CreditTakedowns()
{
    auto takerOf = [this](const TactUnit& unit) -> TactUnit* {
        TactUnit* taker = unitMng->GetUnit(unit.GetStats()->lastUnitIdThatMadeMeUnconscious);
        return taker && IsOwnSoldier(*taker) ? taker : nullptr;
    };
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        TactUnit* taker = IsOwnSoldier(*unit) ? nullptr : takerOf(*unit);
        if (taker && unit->IsAlive() && !unit->IsConscious()) taker->GetStats()->AddKill(unit->id);
    }
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        TactUnit* taker = IsOwnSoldier(*unit) || unit->IsAlive() ? nullptr : takerOf(*unit);
        if (!taker) continue;
        bool credited = false;
        // If one soldier stuns unit 7 and another kills it, the second already lists 7 and the
        // first gets nothing. If no placed soldier lists it, the one who stunned it last gets the
        // kill.
        for (const std::unique_ptr<TactUnit>& soldier : unitMng->GetUnits())
            credited = credited || (soldier->placed && IsOwnSoldier(*soldier) && HasKilled(*soldier, unit->id));
        if (!credited) taker->GetStats()->AddKill(unit->id);
    }
}
