// The small selection, level and camera services that the input controller,
// the battle window and the scripts share.
#include <algorithm>
#include <memory>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "platform/window/Cursor.h"

namespace {

// Slots run from 0 to 6.
constexpr int32_t kPlayerSlots = 7;
constexpr int32_t kHighestShownLevel = 3;

// Shows the system cursor once unless it shows already.
void ShowMouseCursor()
{
    // ShowCursor works with a display count, as in Win32: the call raises it by one and returns
    // the result. From -1 it gives 0 and the cursor appears; from 0 it gives 1, so the second call
    // takes the extra step back and the count does not creep upwards.
    if (plat::ShowCursor(true) > 0) plat::ShowCursor(false);
}

TactUnit* UnitOfSlot(const UnitMng* units, int32_t slot) { return units ? units->GetUnitBySlot(slot) : nullptr; }

}  // namespace

// A toggle adds or removes the unit without making it the main unit; any
// other selection stamps it as the main unit.
void TactGame::SelectSlot(int32_t slot, bool add, bool toggle)
{
    if (unitMng) unitMng->SelectUnitBySlot(slot, add, !toggle, true);
}

// The hint flag is raised even when the slot has no unit or no camera manager exists.
void TactGame::SelectSlotAndFocus(int32_t slot)
{
    SelectSlot(slot, false, false);
    if (cameraMng) cameraMng->FocusOnUnit(UnitOfSlot(unitMng.get(), slot), true, false);
    focusHintPending = true;
}

// Units already selected are skipped, so they are not stamped again. With units in slots 0, 2 and
// 5 and slot 2 already selected, slots 0 and 5 are added in that order, and 5 is the last one
// stamped as main.
void TactGame::SelectAllSlots()
{
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot) {
        const TactUnit* unit = UnitOfSlot(unitMng.get(), slot);
        if (unit && !playerSelection.IsSelected(unit->id)) SelectSlot(slot, true, false);
    }
}

// Returns false, with the camera left alone, when the slot has no placed unit or that unit sees
// nobody. The step starts from the hovered unit and wraps at both ends: with A, B and C seen and C
// hovered, next gives A; with A hovered, previous gives C. If the hovered unit is not in the list,
// next starts at A and previous at C.
bool TactGame::LookAtSeenUnit(int32_t slot, bool next)
{
    const TactUnit* from = UnitOfSlot(unitMng.get(), slot);
    if (!from || !from->placed || !cameraMng || !unitMng) return false;
    // The units the slot's unit sees, in index order, stepped through from
    // the one the camera looks at now.
    std::vector<const TactUnit*> seen;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
        if (unit.get() != from && unit->placed && unit->GetVisMng() && unit->GetVisMng()->IsSeenByUnit(from->id))
            seen.push_back(unit.get());
    // This exit must come before the stepping, which forms end() - 1 and dereferences the result.
    if (seen.empty()) return false;
    const TactUnit* hovered = GetHoveredUnit();
    auto at = std::find(seen.begin(), seen.end(), hovered);
    if (at == seen.end())
        at = next ? seen.begin() : seen.end() - 1;
    else if (next)
        at = at + 1 == seen.end() ? seen.begin() : at + 1;
    else
        at = at == seen.begin() ? seen.end() - 1 : at - 1;
    cameraMng->FocusOnPair(from, *at);
    return true;
}

// The first call for a unit only selects it; a second call with the same index moves the camera
// there and keeps the selection.
void TactGame::InspectUnit(int32_t unitIndex)
{
    if (!unitMng) return;
    if (unitMng->selectedEnemyId == unitIndex) {
        if (cameraMng) cameraMng->FocusOnUnit(unitMng->GetUnit(unitIndex), true, false);
        return;
    }
    unitMng->selectedEnemyId = unitIndex;
}

TactUnit* TactGame::GetHoveredUnit() const { return unitMng ? unitMng->GetUnit(hoveredUnitIndex) : nullptr; }

// The player's main unit takes precedence; the inspected enemy counts only when there is none. The
// result can be null.
TactUnit* TactGame::GetActiveUnit() const
{
    if (TactUnit* main = playerSelection.GetMainUnit()) return main;
    return unitMng ? unitMng->GetUnit(unitMng->selectedEnemyId) : nullptr;
}

int32_t TactGame::CurrentShowModeIndex() const
{
    const auto found = std::find(availableShowModes.begin(), availableShowModes.end(), currentShowMode);
    return found == availableShowModes.end() ? -1 : static_cast<int32_t>(found - availableShowModes.begin());
}

// Without a node manager the caller's own fallback value is the answer.
bool TactGame::LevelUp(bool fallback) { return nodesInfoMng ? nodesInfoMng->LevelUp() : fallback; }

bool TactGame::LevelDown(bool fallback) { return nodesInfoMng ? nodesInfoMng->LevelDown() : fallback; }

int32_t TactGame::GetShownLevel() const { return nodesInfoMng ? nodesInfoMng->actualMainLevel : 0; }

int32_t TactGame::GetLevelCount() const { return nodesInfoMng ? nodesInfoMng->GetLevelCount() : 0; }

// Two limits apply in turn. A request for 5 is clamped to 3, which is shown if the map has four
// levels; on a map with two levels it is ignored, not lowered to the top level.
void TactGame::ShowLevel(int32_t level)
{
    level = std::clamp(level, 0, kHighestShownLevel);
    if (nodesInfoMng && level < nodesInfoMng->GetLevelCount()) nodesInfoMng->ShowLevel(level);
}

void TactGame::StopCameraMoves()
{
    if (cameraMng) cameraMng->StopAllCameraActions();
    ShowMouseCursor();
}

void TactGame::StopCameraRotation()
{
    if (cameraMng) cameraMng->StopCameraAction(CameraMng::kFreeRotateAction);
    ShowMouseCursor();
}

// The centre is checked first, so a failure leaves running camera moves untouched. Those moves are
// stopped before the new look, since stopping afterwards could cancel it. The level comes from a
// random field, so an area spanning several levels may show a different one each time.
bool TactGame::CenterOnArea(const CArea* area)
{
    jrx::SVec3 centre;
    if (!area || !area->GetCenter(centre)) return false;
    StopCameraMoves();
    if (cameraMng) cameraMng->LookAtPoint(centre, false);
    if (const Field* field = area->GetRandomField()) ShowLevel(field->level);
    return true;
}

// The entry area is marked even if it has no centre to look at.
void TactGame::CenterOnEntryArea()
{
    CArea* entry = areasMng ? areasMng->GetEntryArea() : nullptr;
    if (!entry) return;
    entry->SetMarked(true);
    CenterOnArea(entry);
}

void TactGame::ShowShapeAtCursor(int32_t shape)
{
    SFieldId field;
    if (FieldUnderCursor(controlState.pointerX, controlState.pointerY, shape, field))
        if (planMarkers) planMarkers->ShowAt(fieldMng ? fieldMng->GetField(field) : nullptr, shape);
}
