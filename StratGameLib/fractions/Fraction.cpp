/*
 * Runs one side's strategic turn: its standing towards the player, its wars, its main base and its
 * hold on the map. Tick is the heartbeat, and its periodic steps lead into DefendHuman,
 * UpdateWarStatus, UpdateButtons and Expand. Status changes end in SetRelationshipStatus, which
 * compares the old and new relationship type to decide what happens to offers, missions and trade.
 * Strength, contact and territory questions are answered afresh from the database tables and the
 * territory list, so the fraction keeps indices and ticks, not pointers to rows. The kinds reuse
 * the grab, story and retrieval helpers at the end.
 */
#include "StratGameLib/fractions/Fraction.h"

#include <algorithm>
#include <cstring>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib//database/DiplomacyTables.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr uint32_t kBetrayalPeriod = 100;
constexpr int kBetrayalAttempts = 4;
// In ticks, so a wild war can run up to 35 ticks past wildWarEnd before Tick notices.
constexpr uint32_t kWildWarCheckPeriod = 36;
// A fraction holds on in a long war while 7 - confidence <= its territories.
constexpr float kConfidenceBase = 7.0f;
constexpr float kMaxPower = 2.0f;
constexpr float kClosedGatesPenalty = 0.2f;

int FactionIndexOf(EGameSide side)
{
    const CFactionList* factions = GetFactionList();
    return factions ? factions->FindIndexBySide(side) : -1;
}

// The highest soldier level in the active squad; -1 without one.
int ActiveSquadLevel()
{
    const CUnitSquadMng* squads = GSquads();
    const CUnitSquad* squad = squads ? squads->GetActiveSquad() : nullptr;
    if (!squad) return -1;
    // A squad that exists but has no usable member yields 0, not -1. GetPower depends on the
    // difference: a negative level means no strength at all, while 0 only drops the level term.
    int level = 0;
    for (int i = 0; i < squad->GetSize(); ++i) {
        const CUnitSquadUnit* member = squad->GetSquadUnit(i);
        const CVYXUnit* unit = member ? member->GetUnit() : nullptr;
        const CUnitExperience* experience =
            unit ? unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier) : nullptr;
        if (experience) level = std::max(level, experience->GetCurrentLevel());
    }
    return level;
}

}  // namespace

CFraction::CFraction() = default;

CFraction::CFraction(EGameSide sideValue) : side(sideValue), relationshipStatusIndex(0)
{
    // Must come before GetFaction, which looks the row up by this index. With FactionSpreading 10
    // and aggresiveness 2 the period below becomes 10 * 864 / 2 = 4320 ticks.
    factionIndex = FactionIndexOf(sideValue);
    const SubFaction* faction = GetFaction();
    // A faction that is not aggressive never expands (period 0 is never due).
    if (faction && faction->aggresiveness > 0.0f)
        durationBetweenExpansion = texts::TruncatedInt(FactionSpreading * 864.0f / faction->aggresiveness);
}

void CFraction::Tick()
{
    if (betrayed && StratEvery(0, kBetrayalPeriod)) {
        // The loop does not stop at the first success, so one round may create up to four
        // missions. If none is created, betrayed stays set and the next round comes 100 ticks
        // later.
        for (int i = 0; i < kBetrayalAttempts; ++i)
            if (DefendHuman()) betrayed = false;
    }
    // UpdateWarStatus changes the status, so it stands last and runs only once the time is up. An
    // override that answers false keeps wildWarEnd, and the question is put again at the next
    // check.
    if (StratEvery(0, kWildWarCheckPeriod) && wildWarEnd != 0 && GetStratTick() >= static_cast<uint32_t>(wildWarEnd) &&
        UpdateWarStatus())
        wildWarEnd = 0;
    if (StratEvery(0, CStratGame::kTicksPerDay)) {
        const SubRelationshipstatus* status = GetRelationshipStatus();
        // Exactly one territory left turns a long war into a losing one. A side with none is not
        // touched here.
        if (GetFaction() && status && GetTerritoryCount() == 1 && status->name == "LongtermWar")
            SetRelationshipStatusByName("LoosingWar", true);
        // Buttons are refreshed only on the daily step, so an action whose tick has passed may
        // stay hidden until the next one.
        UpdateButtons();
    }
    // The test for a positive period comes first because 0 means never, and the value is cast to
    // unsigned for StratEvery.
    if (durationBetweenExpansion > 0 && StratEvery(0, static_cast<uint32_t>(durationBetweenExpansion))) Expand();
}

// The unnamed second parameter has no effect here; it exists for overrides.
void CFraction::SetRelationshipStatus(int statusIndex, bool, bool breakTrade)
{
    using namespace fractions;
    // Read before the index changes; afterwards the old type could no longer be told and a new war
    // would look like a running one.
    const int oldType = GetRelationshipType();
    if (statusIndex != relationshipStatusIndex) {
        // MakeOffer picks contracts by the current status index, so offers recorded under the old
        // status no longer apply. Setting the same index again keeps them.
        if (CDiplomacy* diplomacy = GDiplomacy()) diplomacy->RemoveOffers(side);
        relationshipStatusIndex = statusIndex;
    }
    const int newType = GetRelationshipType();
    if (newType == rtPeace || newType == rtAlliance) {
        DeactivateMissionsBetween(side, gsHuman);
        DeactivateMissionsBetween(gsHuman, side);
    }
    if (newType != rtWar) return;
    // Going from one war status to another leaves the sources alone; only entering war from a
    // different type cuts them.
    if (breakTrade && oldType != rtWar) CancelTradeSources();
    const SubRelationshipstatus* status = GetRelationshipStatus();
    // The end is counted from now, so setting "WildWar" again restarts the clock. A
    // WildWarDuration of 2 gives 2 * 864 = 1728 ticks.
    if (status && status->name == "WildWar")
        wildWarEnd =
            static_cast<int>(GetStratTick() + static_cast<uint32_t>(texts::TruncatedInt(WildWarDuration * 864.0)));
}

void CFraction::LoseWar()
{
    using namespace fractions;
    CancelTradeSources();
    const SubRelationshipstatus* status = GetRelationshipStatus();
    if (status && status->name == "LongtermWar") SetRelationshipStatus(StatusIndex("LoosingWar"), true, true);
    // From here GrabNearestTerritoryOf no longer shields the base territory. mainBaseConcept stays
    // set, so ChooseMainBase will not pick a new one.
    mainBaseOwner = false;
}

bool CFraction::UpdateWarStatus()
{
    using namespace fractions;
    const SubFaction* faction = GetFaction();
    // True even with nothing to decide, so that Tick clears the wild-war timer.
    if (!faction) return true;
    const float owned = static_cast<float>(GetTerritoryCount());
    // With confidence 4 the threshold is 7 - 4 = 3: three territories keep up "LongtermWar", two
    // mean "LoosingWar".
    const char* name = kConfidenceBase - faction->confidence <= owned ? "LongtermWar" : "LoosingWar";
    SetRelationshipStatus(StatusIndex(name), true, true);
    return true;
}

unsigned CFraction::GetTerritoryCount() const
{
    const CTerritoryList* list = GTerritoryList();
    return list ? static_cast<unsigned>(list->CountOwnedBy(GetSide())) : 0u;
}

float CFraction::GetPower() const
{
    const SubFaction* faction = GetFaction();
    const int level = ActiveSquadLevel();
    if (!faction || level < 0) return 0.0f;
    const CTimeAndDate* clock = GTimeAndDate();
    const float day = clock ? static_cast<float>(clock->GetVeskarDay()) : 0.0f;
    const CFraction* human = FractionOf(gsHuman);
    const float humanTerritories = human ? static_cast<float>(human->GetTerritoryCount()) : 0.0f;
    // A weighted sum: a strbasic of 0.5 and a strperday of 0.01 on day 20 give 0.7 before the
    // territory and level terms are added.
    float power = faction->strbasic + faction->strperday * day + faction->strperplayerterr * humanTerritories +
                  faction->strperfactionterr * static_cast<float>(GetTerritoryCount()) +
                  faction->strperplayerlevel * static_cast<float>(level);
    const CFractions* all = GFractions();
    // Taken off before the clamp, so the result cannot drop below 0, and a raw 2.1 ends at 1.9
    // rather than 2.0 - 0.2 = 1.8.
    if (side == gsFerals && all && all->human.gatesClosed) power -= kClosedGatesPenalty;
    return std::clamp(power, 0.0f, kMaxPower);
}

const SubFaction* CFraction::GetFaction() const
{
    const CFactionList* factions = GetFactionList();
    return factions ? factions->GetItem(factionIndex) : nullptr;
}

const SubRelationshipstatus* CFraction::GetRelationshipStatus() const
{
    const CRelationshipStatusList* statuses = GetRelationshipStatusList();
    return statuses ? statuses->GetItem(relationshipStatusIndex) : nullptr;
}

int CFraction::GetRelationshipType() const
{
    const SubRelationshipstatus* status = GetRelationshipStatus();
    // The kind is cast without translation, so the values of GetKind have to agree with
    // ERelationshipType.
    return status ? static_cast<int>(status->GetKind()) : rtOther;
}

bool CFraction::HasContact() const
{
    const SubRelationshipstatus* status = GetRelationshipStatus();
    return status && status->name != "None";
}

bool CFraction::IsPresent() const
{
    // A range test, so it relies on the four peoples standing next to each other in EGameSide,
    // from gsVeskaran to gsFerals.
    const bool storyPeople = side >= gsVeskaran && side <= gsFerals;
    return HasContact() && (!storyPeople || GetTerritoryCount() > 0);
}

const SubFaction* CFraction::SetRelationshipStatusByName(const char* name, bool breakTrade)
{
    using namespace fractions;
    // Goes through the virtual call, so a kind's own reaction to a status change also runs for
    // changes made by name.
    SetRelationshipStatus(StatusIndex(name), true, breakTrade);
    return GetFaction();
}

unsigned CFraction::GetDistanceToHuman(bool visibleOnly) const
{
    return GetSideDistance(GetSide(), gsHuman, visibleOnly);
}

void CFraction::CancelTradeSources()
{
    if (CFractions* all = GFractions()) all->human.RemoveSources(GetSide());
}

void CFraction::ChooseMainBase()
{
    using namespace fractions;
    // The base is chosen once; later calls leave it where it is.
    if (mainBaseConcept) return;
    const CTerritoryList* list = GTerritoryList();
    if (!list) return;
    std::vector<int> candidates;
    for (const CTerritory& territory : list->territories) {
        const SubTerritory* record = territory.territoryTemplate;
        if (!territory.flooded && territory.owner != gsHuman && record && record->GetSpreading(side) == 1)
            candidates.push_back(territory.offs);
    }
    // Fallback when no marked territory qualifies: any territory the side already owns, with no
    // test for flooding.
    if (candidates.empty())
        for (const CTerritory& territory : list->territories)
            if (territory.owner == side) candidates.push_back(territory.offs);
    CStratRandom* random = GRandom();
    // Leaves before mainBaseConcept is set, so a later call can try again.
    if (candidates.empty() || !random) return;
    mainBaseConcept = true;
    mainBaseOwner = true;
    mainBaseTerritoryOffs = candidates[static_cast<size_t>(random->IRand(static_cast<int>(candidates.size())))];
    UpdateSlotModels(mainBaseTerritoryOffs);
}

void CFraction::Expand()
{
    const CTerritoryList* list = GTerritoryList();
    if (!list) return;
    // Walks in index order and stops at the first territory that finds a free neighbour, so one
    // call gains at most one territory and low indices go first.
    for (unsigned i = 0; i < list->Size(); ++i)
        if (list->At(i).owner == side && ExpandFrom(static_cast<int>(i))) return;
}

bool CFraction::ExpandFrom(int territoryOffs)
{
    using namespace fractions;
    CTerritoryList* list = GTerritoryList();
    const CTerritory* territory = TerritoryAt(territoryOffs);
    if (!list || !territory) return false;
    for (const CTerritoryBorder* border : territory->borderList) {
        CTerritory* next = list->Get(border->GetSecondTerritoryId(territory->stringId));
        // Only unowned, dry land not protected by a player win may be taken; a border whose far
        // side cannot be found is skipped.
        if (!next || next->owner != gsNobody || next->flooded || next->IsProtectedByPlayerWin()) continue;
        next->SetOwner(GetSide(), true);
        // The player hears only of gains on territory he can see.
        if (next->visibility == tvVisible) SendMsgTerritoryGS(next->offs, mttFraction, side);
        return true;
    }
    return false;
}

int CFraction::GetRandomTerritoryNear(EGameSide other) const
{
    std::vector<int> list;
    // `other` goes first and this side second, so the list holds this side's territories. One that
    // is nearest to several of `other`'s appears several times and is drawn more often: in 5, 5, 9
    // the 5 has two chances in three.
    CollectNearestTerritories(list, other, GetSide());
    // Removes every copy of the main base, which may leave the list empty and the answer -1.
    std::erase(list, GetMainBaseTerritoryOffs());
    CStratRandom* random = GRandom();
    if (list.empty() || !random) return -1;
    return list[static_cast<size_t>(random->IRand(static_cast<int>(list.size())))];
}

void CFraction::CheckContact()
{
    using namespace fractions;
    const SubRelationshipstatus* status = GetRelationshipStatus();
    if (GetSideDistance(GetSide(), gsHuman, true) == kNoSideDistance || !status || status->name != "None") return;
    if (side == gsRetExpedition) ActivateStoryTrigger("ExpeditionDiplomacy");
    if (side == gsVeskaran) {
        // Returns before the status changes, so contact with the veskarans stays open and a later
        // call can complete it once the language entity is active.
        if (!IsEntityActive("T_SpokenVeskaranLanguage")) return;
        ActivateStoryTrigger("VeskaransDiplomacy");
    }
    SetRelationshipStatusByName("Neutral", true);
    // Fired after the status is "Neutral", whereas the two triggers above fire while it is still
    // "None".
    if (side == gsRetRebel) ActivateStoryTrigger("RebelsNeighbour");
}

bool CFraction::HasItemsToRetrieve() const
{
    const CItemManager* items = GetItemManager();
    // A negative position counts as 0; cast directly it would become a huge number and skip the
    // whole loop. Without an item manager every remaining artifact counts as not carried.
    for (unsigned i = static_cast<unsigned>(std::max(retrieveItemsPos, 0)); i < GetRetrieveItemCount(); ++i)
        if (!items || !items->HasItemOfTemplate(GetRetrieveItemName(i).c_str())) return true;
    return false;
}

std::string CFraction::GetRetrieveItemName(unsigned index) const
{
    return GetRetrieveItemPrefix() + std::to_string(index + 1);
}

std::string CFraction::GetNextRetrieveItem() const
{
    const CItemManager* items = GetItemManager();
    // The same walk as in HasItemsToRetrieve, so a name found here means that method answers true.
    // The final fallback name alone does not tell a caller that nothing is left.
    for (unsigned i = static_cast<unsigned>(std::max(retrieveItemsPos, 0)); i < GetRetrieveItemCount(); ++i) {
        std::string name = GetRetrieveItemName(i);
        if (!items || !items->HasItemOfTemplate(name.c_str())) return name;
    }
    return "FeralArtifact1";
}

bool CFraction::GrabNearestTerritoryOf(EGameSide other)
{
    using namespace fractions;
    // kNoSideDistance also passes this test, so a missing pair ends here and the 0 that
    // GetNearestTerritory then returns is not taken for territory 0.
    if (GetSideDistance(GetSide(), other, false) >= 2) return true;
    const int nearest = GetNearestTerritory(GetSide(), other);
    const CFraction* owner = FractionOf(other);
    // The base is shielded only while `other` has chosen one and still holds it.
    if (owner && owner->IsMainBaseConcept() && owner->IsMainBaseOwner() && nearest == owner->GetMainBaseTerritoryOffs())
        return false;
    CTerritory* territory = TerritoryAt(nearest);
    if (!territory) return true;
    territory->SetOwner(GetSide(), true);
    SendMsgTerritoryGS(nearest, mttFraction, side);
    return true;
}

void CFraction::ListenToStory(std::function<void(const tvk::CString&)> handler)
{
    // The connection is scoped: a second call drops the earlier handler, and destroying the
    // fraction disconnects it, so a handler may refer to its fraction.
    if (CEntityManager* entities = GEntityManager()) storyConnection = entities->ConnectNameListener(handler);
}

bool CFraction::GrabOnSchedule(std::span<const SGrabSchedule> grabs)
{
    // StratEvery is asked first, so a grab is tried only when due. After a false the remaining
    // entries are skipped, even those due on the same tick.
    for (const SGrabSchedule& grab : grabs)
        if (StratEvery(grab.phase, grab.period) && !GrabNearestTerritoryOf(grab.other)) return false;
    return true;
}

int CFraction::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    using jrx::MDSRecordField;
    // The quoted names belong to the save format and must stay even if a member is renamed.
    // storyConnection is not written.
    return jrx::MDSRecordOf(
        this, flags, archive, "CFraction", fieldName, objFlags, MDSField("(int&)side", side),
        MDSField("mainBaseConcept", mainBaseConcept), MDSField("mainBaseOwner", mainBaseOwner),
        MDSField("mainBaseAttackers", mainBaseAttackers), MDSField("mainBaseTerritoryOffs", mainBaseTerritoryOffs),
        MDSField("relationshipStatusIndex", relationshipStatusIndex), MDSField("factionIndex", factionIndex),
        MDSField("betrayed", betrayed), MDSField("durationBetweenExpansion", durationBetweenExpansion),
        MDSField("diplomacyContractActive", diplomacyContractActive),
        MDSField("diplomacyContractIndex", diplomacyContractIndex), MDSField("tickOfLastOffer", tickOfLastOffer),
        MDSField("nextAutoOfferTick", nextAutoOfferTick), MDSField("retrieveItemsPos", retrieveItemsPos),
        MDSRecordField("declareWar", declareWar), MDSRecordField("suggestPeace", suggestPeace),
        MDSRecordField("suggestAlliance", suggestAlliance), MDSRecordField("resourceOffer", resourceOffer),
        MDSRecordField("resourceRequest", resourceRequest), MDSRecordField("territoryOffer", territoryOffer),
        MDSRecordField("territoryRequest", territoryRequest), MDSRecordField("equipmentOffer", equipmentOffer),
        MDSRecordField("equipmentRequest", equipmentRequest), MDSRecordField("tradedTerritory", tradedTerritory),
        MDSField("wildWarEnd", wildWarEnd));
}

int CFractionNone::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // Names the base part by reference so that it is stored in, and read back into, this very
    // object as a nested record.
    CFraction& base = *this;
    return jrx::MDSRecordOf(this, flags, archive, "CFractionNone", fieldName, objFlags,
                            jrx::MDSRecordField("(CFraction&)(*this)", base));
}
