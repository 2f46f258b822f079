/*
 * Schedules the battle's sight evaluations and turns their results into what the player is shown.
 * On each tick the seen tables are grown if an id count has changed, then every unit compares the
 * game tick with its own phase and is evaluated against all observers, against near ones or not at
 * all. The phases are dealt out again whenever the unit entries are resized. Showing the models is
 * a separate pass that reads the player squad's entries, so it has to run after an evaluation to
 * show its outcome.
 */
#include "TactGameLib/perception/VisibilityMng.h"

#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/animation/UnitModel.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"

namespace {

constexpr int32_t kCycle = 60;
constexpr int32_t kKindSeeing = 1;

template <typename Operation>
void ForEachVisibility(Operation operation)
{
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits())
        if (unit) operation(*unit->GetVisMng());
}

// Tables only grow, so existing entries keep their contents and new ids start with default
// entries, not visible. Entry has to be named by the caller, since it cannot be deduced from the
// member pointer.
template <typename Entry, typename Member>
void GrowTables(Member member, int32_t count)
{
    ForEachVisibility([&](UnitVisibilityMng& visibility) {
        for (SVisibilityTypeSeenTable& table : visibility.visibilityTables) {
            std::vector<Entry>& entries = table.*member;
            if (entries.size() < static_cast<size_t>(count)) entries.resize(static_cast<size_t>(count));
        }
    });
}

}  // namespace

int32_t VisibilityKindForShowMode(int32_t mode)
{
    // Modes 4 and 5 cross over to kinds 5 and 4, so a mode must not be used as a table index
    // directly.
    switch (mode) {
    case 3: return 3;
    case 4: return 5;
    case 5: return 4;
    case 6: return 6;
    default: return kKindSeeing;
    }
}

VisibilityMng::VisibilityMng()
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    sightTypeIndex = types ? types->FindIndexByKind(kKindSeeing) : -1;
}

void VisibilityMng::Step()
{
    SyncSizes();
    ForEachVisibility([](UnitVisibilityMng& visibility) { visibility.Step(); });
}

void VisibilityMng::SyncSizes()
{
    if (!TactGame::Exists()) return;
    // One differing count resizes all three groups; the usual tick ends here after three
    // comparisons.
    if (TactGame::GetUnitMng()->GetUnitCount() == unitCount && TactGame::GetSquadMng()->GetSquadCount() == squadCount &&
        TactGame::GetTactGameSideMng()->GetSideCount() == sideCount)
        return;
    ResizeUnitEntries();
    ResizeSquadEntries();
    ResizeSideEntries();
}

void VisibilityMng::ResizeUnitEntries()
{
    unitCount = TactGame::GetUnitMng()->GetUnitCount();
    GrowTables<SSeenByUnit>(&SVisibilityTypeSeenTable::seenByUnits, unitCount);
    // A changed unit count also changes the spacing of the phases.
    SpreadUpdateTicks();
}

void VisibilityMng::ResizeSquadEntries()
{
    squadCount = TactGame::GetSquadMng()->GetSquadCount();
    GrowTables<SSeenByGroup>(&SVisibilityTypeSeenTable::seenBySquads, squadCount);
}

void VisibilityMng::ResizeSideEntries()
{
    sideCount = TactGame::GetTactGameSideMng()->GetSideCount();
    GrowTables<SSeenByGroup>(&SVisibilityTypeSeenTable::seenBySides, sideCount);
}

void VisibilityMng::SpreadUpdateTicks()
{
    int32_t existing = 0;
    ForEachVisibility([&](UnitVisibilityMng&) { ++existing; });
    if (existing == 0) return;
    float phase = 0.0f;
    // With 8 units the step is 7.5 and the phases are 0, 7, 15, 22, 30, 37, 45 and 52; with 120
    // units it is 0.5 and two units share each phase.
    const float step = static_cast<float>(kCycle) / static_cast<float>(existing);
    ForEachVisibility([&](UnitVisibilityMng& visibility) {
        visibility.updateTick = static_cast<int32_t>(std::floor(phase));
        phase += step;
        // Keeps a rounded sum from giving a phase of 60, outside the 0 to 59 cycle.
        if (phase >= static_cast<float>(kCycle)) phase = static_cast<float>(kCycle - 1);
    });
}

void VisibilityMng::ResetAll()
{
    SyncSizes();
    ForEachVisibility([](UnitVisibilityMng& visibility) { visibility.ResetSeenTables(); });
}

void VisibilityMng::RebuildAll()
{
    SyncSizes();
    ForEachVisibility([](UnitVisibilityMng& visibility) { visibility.RebuildVisibilityData(); });
}

void VisibilityMng::UpdateAll(bool flag)
{
    SyncSizes();
    ForEachVisibility([flag](UnitVisibilityMng& visibility) { visibility.UpdateAllObservers(flag); });
}

void VisibilityMng::UpdateModels()
{
    SyncSizes();
    ForEachVisibility([](UnitVisibilityMng& visibility) { visibility.UpdateModelVisibility(); });
}

// The order matters: evaluating before the reset would lose the results, and the models read the
// entries that the evaluation fills.
void VisibilityMng::StartOver()
{
    ResetAll();
    RebuildAll();
    UpdateAll(false);
    UpdateModels();
}

void VisibilityMng::UpdateUnit(TactUnit& unit)
{
    SyncSizes();
    UnitVisibilityMng* own = unit.GetVisMng();
    if (!own || !TactGame::Exists()) return;
    own->UpdateAllObservers(false);
    // The first call settled who sees the unit; this loop covers the other direction, with the
    // unit as observer of each placed unit.
    for (const std::unique_ptr<TactUnit>& other : TactGame::GetUnitMng()->GetUnits())
        if (other && other.get() != &unit && other->placed && other->GetVisMng())
            other->GetVisMng()->UpdateObserver(&unit, false);
    own->UpdateModelVisibility();
}

bool VisibilityMng::InFieldOfView(const TactUnit* unit, const jrx::SVec3& point) const
{
    const CVisibilityTypeList* types = GetVisibilityTypeList();
    const SubVisibilitytype* sight = types ? types->GetItem(sightTypeIndex) : nullptr;
    const SubMovementtype* move = unit ? unit->GetMovementType() : nullptr;
    const int32_t facing = unit ? unit->GetDirection() : -1;
    if (!sight || !move || facing < 0 || facing > 7) return false;
    jrx::SVec3 toPoint = point - unit->GetFieldPosition();
    // Height is dropped, so the test is made in the ground plane only.
    toPoint.z = 0.0f;
    // The type's angle spans both sides of the facing, hence the half: an angle of 120 with a
    // modifier of 1.0 accepts up to 60 degrees either way, the limit included.
    return AngleBetweenDegrees(DirectionVector(facing), toPoint) <=
           static_cast<float>(sight->angle) * move->detanglemod * 0.5f;
}

void UnitVisibilityMng::Step()
{
    TactUnit& owner = *GetOwner();
    const int32_t now = TactGame::GetTactGame()->gameTick;
    const int32_t d = now - updateTick;
    // With phase 7 the full evaluation falls on ticks 7, 67, 127 and so on. Before the first one d
    // is negative, but the remainder tests for 0 still hold.
    if (d % kCycle == 0) return UpdateAllObservers(true);
    const int32_t b = d % kCycle;
    if (b % 30 != 0 && b % 20 != 0 && b % 15 != 0 && b % 10 != 0) return;
    const float limit = minLengthForRapidDetection * 100.0f;
    for (const std::unique_ptr<TactUnit>& observer : TactGame::GetUnitMng()->GetUnits()) {
        // Being seen by the squad in any type is enough to skip all its members, so the quick
        // checks serve first contact only; later changes wait for the full evaluation.
        if (!observer || observer.get() == &owner || !observer->GetSquad() || IsSeenBySquad(observer->actSquadId))
            continue;
        const float distance = owner.GetDistanceTo(observer->id);
        // The nearer the observer, the more often it is tried. At b = 20 those within a quarter or
        // a half of the limit are evaluated, at b = 15 those within a third, and at b = 30
        // everyone within the limit.
        if ((distance < limit / 4.0f && b % 10 == 0) || (distance < limit / 3.0f && b % 15 == 0) ||
            (distance < limit / 2.0f && b % 20 == 0) || (distance < limit && b % 30 == 0))
            UpdateObserver(observer.get(), true);
    }
}

void UnitVisibilityMng::UpdateModelVisibility()
{
    TactUnit& owner = *GetOwner();
    const TactGame& game = *TactGame::GetTactGame();
    if (!owner.placed) return ShowModel(kModelHidden);
    const Field* cell = owner.GetField();
    // Without a cell the model keeps the appearance it had.
    if (!cell) return;
    const NodesInfoMng* nodes = TactGame::GetNodesInfoMng();
    if (nodes && cell->level > nodes->actualMainLevel) return ShowModel(kModelHidden);
    const int32_t kind = VisibilityKindForShowMode(game.currentShowMode);
    if (game.debugInfo.noVisibility || IsSeenByPlayerInType(kind) || (owner.IsInPlayerSquad() && kind == kKindSeeing))
        return ShowModel(kModelNormal);
    int32_t detectedKind = kModelHidden;
    // Starts at 1 because 0 would mean kModelNormal, and takes the lowest kind that the player's
    // squad sees. In show mode 4, a unit seen only in kinds 1 and 3 gets appearance 1. A dead unit
    // skips the search and stays hidden.
    for (int32_t k = 1; !owner.dead && k < static_cast<int32_t>(visibilityTables.size()) && detectedKind < 0; ++k)
        if (IsSeenByPlayerInType(k)) detectedKind = k;
    ShowModel(detectedKind);
}

void UnitVisibilityMng::ShowModel(int32_t appearance)
{
    modelAppearance = appearance;
    CUnitModel* model = unit.GetModel();
    CUnitShadows* shadows = unit.GetShadows();
    // Shadows accompany the normal appearance only; a unit shown with a question mark has none.
    if (shadows && appearance == kModelNormal) shadows->ShowSet();
    if (shadows && appearance != kModelNormal) shadows->HideSet();
    if (!model) return;
    if (appearance == kModelHidden)
        model->Hide();
    else
        model->ShowQuestionMark(appearance != kModelNormal);
}
