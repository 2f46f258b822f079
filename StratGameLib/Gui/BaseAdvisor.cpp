// The base management window's advisor comments, enabled by what the base
// lacks, and the strategic tutorial pages this window opens.
#include <iterator>
#include <vector>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/TutorialHints.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialIds.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

namespace {

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kWelcomeComment = "BossBase1Welcome_SC";
struct SBaseComment {
    const char* name;
    int32_t priority;
};
// Registered inactive, enabled by the idle check in this order.
constexpr SBaseComment kBaseComments[] = {
    {"BossBase2NewBuilding_SC", 3}, {"BossBase3NewUpgrade_SC", 3},       {"BossBase4BuildingTime_SC", 2},
    {"BossBase5Workers_SC", 3},     {"BossBase6Deconstruction_SC", 3},   {"BossBase7NewCupola_SC", 3},
    {"BossBase8Materials_SC", 3},   {"BossBase9InteriorExterior_SC", 2}, {"BossBase0Reorganization_SC", 2},
};
// The welcome starts level with the highest entries of kBaseComments and, once shown, drops to 1,
// below the lowest of them, which is 2.
constexpr int32_t kWelcomePriority = 3;
constexpr int32_t kPlayedWelcomePriority = 1;

// Tutorial pages and the GUI milliseconds since the last page some wait.
enum EBaseHint : int {
    kBaseHint = tiSBuilding,
    kBaseViewHint = tiSCrew,
    kAwayHint = tiSTravel,
    kNewBuildingHint = tiSNewBuilding,
    kBuildingListsHint = tiSConstruct,
    kBaseWoundedHint = tiSInjury,
};
// Both waits are compared with the time since the last tutorial page, not since the window opened.
constexpr int32_t kBaseViewHintWaitMs = 1000;
constexpr int32_t kAdvisorHintWaitMs = 3000;

// Each flag answers "is there at least one such building type" and says nothing about which type
// it was.
struct SBuildingAdvice {
    bool newBuilding = false;
    bool upgrade = false;
    bool constructing = false;
    bool materials = false;
};

// One pass over all building types, each adding to the flags with |=, so a later type can never
// clear what an earlier one set. Without a building list every flag stays false.
SBuildingAdvice AdviseBuildings(const CBase& base)
{
    SBuildingAdvice advice;
    const CBuildingList* types = GetBuildingList();
    // The list is walked until GetItem answers null, so the index needs no separate count.
    for (int i = 0; types && types->GetItem(i); ++i) {
        const SubBuilding& choice = *types->GetItem(i);
        if (!IsInteriorChoice(choice) && !IsExteriorChoice(choice)) continue;
        const bool up = IsUpgradeTemplate(choice);
        // The second check is the stricter one: a type that passes the first but fails this one is
        // unlocked yet cannot be built now, which is what feeds the materials flag below.
        const bool unlocked = ArePrerequisitesMet(choice, false), buildable = ArePrerequisitesMet(choice, true);
        const int built = base.GetBuildingCount(choice, CBasePlatBuilding::emBuilt, false, false);
        // Only an upgrade template needs the count of what it would be built upon; for other types
        // 0 stands in and the upgrade test cannot pass.
        const int builtBase = up ? base.GetBuildingCount(choice, CBasePlatBuilding::emBuilt, false, true) : 0;
        const int building = base.GetBuildingCount(choice, CBasePlatBuilding::emInConstruction, true, true);
        // A plain type with none built, none in construction and its prerequisites met sets
        // newBuilding. With one in construction, building is 1, so the type sets constructing and
        // neither newBuilding nor materials.
        advice.newBuilding |= built == 0 && building == 0 && buildable && !up;
        advice.upgrade |= built == 0 && builtBase > 0 && buildable && up;
        advice.constructing |= building > 0;
        advice.materials |= built == 0 && building == 0 && unlocked && !buildable && !up;
    }
    return advice;
}

// A missing building does not count as empty, so callers can pass the result of FindBuilding
// directly. A building with no human slots at all does count, as 0 equals 0.
bool IsEmptyBuilding(const CBasePlatBuilding* building)
{
    return building && building->GetFreeSlotCount() == building->GetHumanSlotCount();
}

// True only for a vehicle that exists, has tasks and is still parked at home, that is, work is
// waiting and it has not left.
bool IsWaitingAtBase(EVehicleType kind)
{
    const CVehicleList* vehicles = GVehicleList();
    const CVehicle* vehicle = vehicles ? vehicles->Get(kind) : nullptr;
    return vehicle && !vehicle->GetTasks().empty() && vehicle->IsParkedAtHome();
}

// Stops at the first sign of idle work: a research or manufacture group with a queue but nobody
// listed for it, then a vehicle that waits at home. A missing manager just skips its groups.
bool AreWorkersMissing(CBase& base)
{
    std::vector<int> workers;
    if (const CResearchManager* research = GResearchManager())
        for (const CResearchGroup& group : research->groups) {
            group.ListScientists(workers, true);
            if (workers.empty() && !group.queue.empty()) return true;
        }
    if (const CManufactureManager* manufacture = GManufactureManager())
        for (const CManufactureGroup& group : manufacture->groups) {
            group.ListTechnicians(workers, true);
            if (workers.empty() && !group.queue.empty()) return true;
        }
    // Technicians and scientists count as missing only while their bay stands empty; a waiting
    // soldier vehicle is enough by itself.
    if (IsEmptyBuilding(base.FindBuilding("Bay-t")) && IsWaitingAtBase(vtTechnician)) return true;
    if (IsWaitingAtBase(vtSoldier)) return true;
    return IsEmptyBuilding(base.FindBuilding("Bay-s")) && IsWaitingAtBase(vtScientist);
}

// A base without any inner building counts as full.
bool AreCupolasFull(const CBase& base)
{
    // The first empty cell of any inner plat settles the answer; plats of other types and those of
    // size 0 are passed over.
    for (int x = 0; x < CBase::kPlatsPerSide; ++x)
        for (int y = 0; y < CBase::kPlatsPerSide; ++y) {
            const CBasePlat& plat = base.GetPlat(unsigned(x), unsigned(y));
            if (plat.GetType() != bptInner || plat.Size() == 0) continue;
            for (int cx = 0; cx < CBasePlat::kCells; ++cx)
                for (int cy = 0; cy < CBasePlat::kCells; ++cy)
                    if (!plat.Get(cx, cy)) return false;
        }
    return true;
}

}  // namespace

// Only the welcome can play straight away. The others are registered inactive and stay so until
// OnAdvisorIdle enables them by the same names.
void CBaseManagementWnd::RegisterAdvisorComments()
{
    RegisterAdvisorComment(kWelcomeComment, kWelcomePriority, false);
    for (const SBaseComment& comment : kBaseComments) RegisterAdvisorComment(comment.name, comment.priority, true);
}

void CBaseManagementWnd::OnAdvisorIdle(int32_t)
{
    // A lastShown of 0 means the welcome has not played yet, so it keeps its high priority until
    // then.
    if (SAdvisorMessage* welcome = FindAdvisorComment(kWelcomeComment); welcome && welcome->lastShown != 0)
        welcome->priority = kPlayedWelcomePriority;
    // Cleared before the early return, so that without a base OnIdleHint does not offer the
    // new-building page on an old answer.
    newBuildingAdvised = false;
    CBase* base = GBase();
    if (!base) return;
    const SBuildingAdvice advice = AdviseBuildings(*base);
    newBuildingAdvised = advice.newBuilding;
    const bool workersMissing = AreWorkersMissing(*base);
    // Matched to kBaseComments by position, so the two must keep the same order and length. Some
    // answers serve two comments: newBuilding drives the first and the eighth, workersMissing the
    // fourth and the last.
    const bool flags[] = {advice.newBuilding,    advice.upgrade,   advice.constructing, workersMissing, false,
                          AreCupolasFull(*base), advice.materials, advice.newBuilding,  workersMissing};
    for (size_t i = 0; i < std::size(kBaseComments); ++i) EnableAdvisorComment(kBaseComments[i].name, flags[i], 0);
}

// Tries the pages in a fixed order and stops at the first that OfferUnseen accepts, so one call
// offers at most one. With the last page at 10000 and now at 11500, elapsed is 1500: the base view
// page may come, but those that wait 3000 may not.
void CBaseManagementWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    // Without a tutorial state the last page counts as shown at time 0, so elapsed is simply now.
    const int32_t elapsed = now - (state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0);
    const CGUIToolControl* lists = newBuilding.GetPanel();
    // Open means fully slid out: neither tucked away nor maximized.
    const bool listsOpen = lists && !lists->IsMinimized() && !lists->IsMaximized();
    if (OfferUnseen(kBaseHint, true)) return;
    if (OfferUnseen(kBaseViewHint, elapsed >= kBaseViewHintWaitMs)) return;
    if (OfferUnseen(kAwayHint, someWorkerAway && elapsed >= kAdvisorHintWaitMs)) return;
    if (OfferUnseen(kBaseWoundedHint, someWorkerWounded && elapsed >= kAdvisorHintWaitMs)) return;
    if (OfferUnseen(kNewBuildingHint, newBuildingAdvised && elapsed >= kAdvisorHintWaitMs)) return;
    OfferUnseen(kBuildingListsHint, listsOpen && elapsed >= kAdvisorHintWaitMs);
}
