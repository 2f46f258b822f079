// The missions a fraction starts: its attacks on the player's territories
// and the missions in which the player attacks it, with the objective it
// chooses for them.
#include <vector>

#include "StratGameLib/fractions/Fraction.h"
#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib//database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/log/Logger.h"

namespace {

// A side with three target territories gets a willingness of 15, and one with no target gets 0.
constexpr unsigned kWillingnessPerTarget = 5;
constexpr int kDeclareWarAttempts = 4;
// ChooseObjective draws at most this often, then falls back to "kill_all".
constexpr int kObjectiveDraws = 100;

// Counts the territories CollectTargetTerritories yields for `a` against `b`; the order of the two
// sides decides who attacks whom, so the two public methods pass them in opposite order.
unsigned Willingness(EGameSide a, EGameSide b)
{
    std::vector<int> list;
    CollectTargetTerritories(list, a, b);
    return kWillingnessPerTarget * static_cast<unsigned>(list.size());
}

// The list must not be empty: callers test that first, since neither NRand over 0 entries nor
// front() has a territory to give. Without a random generator the first entry is taken, so the
// choice is then fixed.
int DrawFrom(const std::vector<int>& list)
{
    CStratRandom* random = GRandom();
    return random ? list[static_cast<size_t>(random->NRand(static_cast<int>(list.size())))] : list.front();
}

// The place purpose of a side's ordinary base; ferals draw military or
// scientific with the database's generator.
int BasePurposeOf(EGameSide side)
{
    const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList();
    return purposes ? purposes->GetFactionBaseIndex(side) : -1;
}

// The stored offset counts as a main base only while the fraction both uses the main base concept
// and still owns the base; a leftover offset alone does not match.
bool IsMainBase(const CFraction& fraction, int offs)
{
    return fraction.IsMainBaseConcept() && fraction.IsMainBaseOwner() && fraction.GetMainBaseTerritoryOffs() == offs;
}

}  // namespace

unsigned CFraction::GetWillingnessToAttackHuman() const
{
    using namespace fractions;
    // A side without its main base, at peace or allied, or at a distance other than 1 from the
    // player has no wish to attack. With two targets left after these tests the result is 10.
    if (!mainBaseOwner || Friendly(GetRelationshipType()) || GetDistanceToHuman(false) != 1) return 0;
    return Willingness(GetSide(), gsHuman);
}

// The mirror case, the player attacking this side. It does not ask for the main base, so a side
// that has lost it can still be attacked.
unsigned CFraction::GetWillingnessToDefendHuman() const
{
    using namespace fractions;
    if (Friendly(GetRelationshipType()) || GetDistanceToHuman(false) != 1) return 0;
    return Willingness(gsHuman, GetSide());
}

// Draws one of the side's targets in the player's territories and leaves the slot to
// AttackTerritory through kAnySlot. False means no target or a refusal there; no second territory
// is tried.
bool CFraction::AttackHuman()
{
    std::vector<int> list;
    CollectTargetTerritories(list, GetSide(), gsHuman);
    return !list.empty() && AttackTerritory(DrawFrom(list), kAnySlot);
}

// Builds a defense mission for the player on one territory. With kAnySlot the place purpose, slot
// and objective are drawn; a given slot is kept and gets fixed ones. A false return means that no
// mission was added.
bool CFraction::AttackTerritory(int territoryOffs, int slotId)
{
    using namespace fractions;
    CTerritory* territory = TerritoryAt(territoryOffs);
    const CObjectiveTypeList* objectives = GetObjectiveTypeList();
    const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList();
    if (!territory || ExistMission(territoryOffs, true) || !objectives || !purposes) return false;
    CMission mission;
    mission.SetTerritoryOffs(territoryOffs);
    const int objective = objectives->GetRandObjectiveIndex(omtDefense);
    CStratRandom* random = GRandom();
    // The order of the tests matters: a random number is drawn just for an upgraded military
    // station. A draw below RaidDestroy ends the raid with a log event and a false result, so
    // callers see it as an attack that did not start.
    if (territory->IsMilitaryStationUpgraded() && random && random->FRand() < RaidDestroy) {
        if (Logger* logger = GLogger()) {
            const tvk::CWString name = territory->GetName().GetWide();
            logger->AddEvent("E_RAID_DESTROYED", 0, {std::u16string_view(name.CStr())});
        }
        return false;
    }
    const SubTerritory* record = territory->territoryTemplate;
    // A gate territory can be attacked only once its gate is closed.
    if (record && record->gate && !territory->gateClosed) return false;
    std::vector<int> built;
    std::vector<int> unbuilt;
    territory->GetSlotTypeIndices(built, unbuilt);
    // The draw depends on which slot types are built and unbuilt here. It also runs for a given
    // slot, so a failed draw ends that attack too.
    const int purposeIndex = purposes->GetRandomTypeIndex(gsHuman, built, unbuilt);
    const SubPlacepurposestype* purpose = purposes->GetItem(purposeIndex);
    if (!purpose) return false;
    const int slot = territory->FindStationSlot(purpose->territoryslottypeIndex, purpose->isslotfull);
    mission.SetSlotId(slotId == kAnySlot ? slot : slotId);
    mission.type = mtDefense;
    mission.attacker = side;
    mission.defender = gsHuman;
    if (slotId == kAnySlot) {
        mission.SetPlacePurposeTypeIndex(purposeIndex);
        mission.SetObjectiveTypeIndex(objective);
    } else {
        // The station the player builds is attacked as the table's first purpose.
        mission.SetPlacePurposeTypeIndex(purposes->list.empty() ? -1 : 0);
        mission.SetObjectiveTypeIndex(objectives->GetKillAllIndex());
    }
    // A military station, built or upgraded, selects the radar lifetime in place of the ordinary
    // defense one.
    const bool radar = territory->IsMilitaryStationBuilt() || territory->IsMilitaryStationUpgraded();
    return AddMission(mission, radar ? &MissionLifetimeRadar : &MissionLifetimeDefense);
}

// Creates a mission in which the player attacks this side. The steps depend on each other:
// territory and gate state settle the mission type, the type settles slot and purpose, and the
// lifetime is picked last because it depends on what ChooseObjective wrote into the mission.
bool CFraction::DefendHuman()
{
    using namespace fractions;
    if (GetDistanceToHuman(false) != 1) return false;
    CFractions* all = GFractions();
    // The ferals try their base mission first; when it succeeds it counts as the result and no
    // territory is drawn.
    if (side == gsFerals && all && all->ferals.TryBaseMission()) return true;
    std::vector<int> list;
    CollectTargetTerritories(list, gsHuman, GetSide());
    if (list.empty()) return false;
    const int t = DrawFrom(list);
    const CTerritory* territory = TerritoryAt(t);
    const SubTerritory* record = territory ? territory->territoryTemplate : nullptr;
    if (!record) return false;
    const bool solmere = record->name == "Solmere Peak";
    if (solmere && !territory->gateClosed) return false;
    // This needs an open gate, while Solmere Peak got past the line above only with a closed one,
    // so a mission is never both a gate mission and a Solmere Peak mission.
    const bool gateMission = record->gate && territory->owner == gsFerals && !territory->gateClosed && all &&
                             all->ferals.gateTheoryResearched;
    CMission mission;
    mission.SetTerritoryOffs(t);
    mission.SetSlotId(0);
    mission.type = mtAttack;
    if (gateMission) {
        mission.type = mtGateDestroy;
        // The excavations slot is preferred, then tsSpecial3; with neither present the mission
        // keeps slot 0 from above. The Size() test must come before At().
        if (ExcavationsSlotOr(t, -1) == tsExcavations)
            mission.SetSlotId(tsExcavations);
        else if (territory->Size() > tsSpecial3 && territory->At(tsSpecial3))
            mission.SetSlotId(tsSpecial3);
    }
    mission.attacker = gsHuman;
    mission.defender = side;
    int purpose = gateMission ? PurposeIndex("Gate") : BasePurposeOf(GetSide());
    bool mainBaseAttack = false;
    // Runs after the general choice, so on a main base these purposes replace the one picked
    // there.
    if (IsMainBase(*this, t) && side == gsVeskaran) purpose = PurposeIndex("VeskaranMainBase");
    if (IsMainBase(*this, t) && side == gsFerals) {
        purpose = PurposeIndex("FeralMain");
        mainBaseAttack = true;
    }
    mission.SetPlacePurposeTypeIndex(purpose);
    if (!GetObjectiveTypeList()) return false;
    if (gateMission)
        mission.SetObjectiveTypeIndex(ObjectiveIndex("destroy"));
    else if (mainBaseAttack)
        mission.SetObjectiveTypeIndex(ObjectiveIndex("kill_all"));
    else
        mission.SetObjectiveTypeIndex(ChooseObjective(mission));
    // A missing objective name or table row shows up as -1 here, and the mission is dropped before
    // it reaches the list.
    if (mission.GetObjectiveTypeIndex() < 0) return false;
    if (solmere) SetMissionMap(mission, "gate_excav");
    const float* lifetime = nullptr;
    // A gate mission passes no lifetime and keeps the one of its type. Otherwise a non-empty
    // capture trigger, which ChooseObjective sets for a capture, selects the capture lifetime.
    if (!gateMission)
        lifetime = mission.captureTriggerStringId.GetLength() == 0 ? &MissionLifetimeAttack : &MissionLifetimeCapture;
    return AddMission(mission, lifetime);
}

// Does nothing when the war is already on. Otherwise it makes all four attempts even after a
// success, so several missions can start at once; `betrayed` and the result are true when at least
// one did.
bool CFraction::DeclareWar()
{
    if (GetRelationshipType() == rtWar) return false;
    betrayed = false;
    for (int i = 0; i < kDeclareWarAttempts; ++i)
        if (DefendHuman()) betrayed = true;
    return betrayed;
}

// Draws attack objectives until one fits the side's present state and fills in the captive or item
// it needs. It changes the side as well: a refused captive moves on to the next, and a chosen item
// advances the retrieve position.
int CFraction::ChooseObjective(CMission& mission)
{
    const CObjectiveTypeList* objectives = GetObjectiveTypeList();
    const CMissionList* missions = GMissionList();
    if (!objectives) return -1;
    const int capture = objectives->GetCaptureIndex();
    const int retrieve = objectives->GetRetreiveIndex();
    bool captureRunning = false;
    // One active capture mission against this side blocks a second one. The test of `capture`
    // keeps an absent objective (-1) from matching missions that carry -1 themselves.
    if (missions)
        for (const auto& item : missions->missionList)
            if (item->state == msActive && item->defender == side && capture >= 0 &&
                item->objectiveTypeIndex == capture)
                captureRunning = true;
    for (int draw = 0; draw < kObjectiveDraws; ++draw) {
        const int r = objectives->GetRandObjectiveIndex(omtAttack);
        if (r < 0) continue;
        if (r == capture) {
            if (!HasCaptive() || captureRunning) continue;
            const std::string captive = GetCaptiveName();
            // Strong captives wait for the side's power: at 1.2 the matriarch is passed over,
            // while the commander, who needs 0.6, is accepted. The next captive is considered when
            // a later draw gives capture again.
            if ((captive == "FeralMatriarchCaptive" && GetPower() < 1.5f) ||
                (captive == "FeralCommanderCaptive" && GetPower() < 0.6f)) {
                NextCaptive();
                continue;
            }
            mission.SetCaptureTriggerStringId(captive.c_str());
        } else if (r == retrieve) {
            if (!HasItemsToRetrieve()) continue;
            mission.SetItemStringId(GetNextRetrieveItem().c_str());
            ++retrieveItemsPos;
            // The item is read before the step, then the position wraps: with three items,
            // position 2 goes to 3 and back to 0.
            if (static_cast<unsigned>(retrieveItemsPos) >= GetRetrieveItemCount()) retrieveItemsPos = 0;
        }
        return r;
    }
    return objectives->GetKillAllIndex();
}
