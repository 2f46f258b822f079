// Putting people to work in the base by drag and drop: faces dragged from
// the slot panels' frames and portraits ("ControlUnit") dragged from the
// building info panel's people list, dropped on frames, panels or the
// people list. The base model checks and carries out every move; the slot
// panels are then rebuilt from it.
#include <cstring>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/BaseWindowNames.h"
#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/base/Base.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kPanelName = "ContainerBuildingSlots";
constexpr const char* kPeopleListName = "ListboxPeopleSlots";

int DroppedRowValue(const CGUIWnd* control)
{
    return control ? GetListRowValue(static_cast<const CGUIControl&>(*control)) : -1;
}

}  // namespace

// A face still dragged has left its frame for the window: its frame is
// then the place the drag took it from.
int CBaseManagementWnd::FaceUnit(CGUIWnd* face, bool remove)
{
    if (!face) return -1;
    CGUIHierarchyObject* parent = face == GetDraggedControl() ? GetDragSourceParent() : face->GetParent();
    const auto* frame = dynamic_cast<const CGUIWnd*>(parent);
    const auto* panel = frame ? dynamic_cast<const CGUIWnd*>(frame->GetParent()) : nullptr;
    CBasePlatBuilding* building = PanelBuilding(panel);
    const int slot = DroppedRowValue(frame);
    if (!building || slot < 0 || slot >= building->GetHumanSlotCount()) return -1;
    if (remove) return building->RemoveUnitFromSlot(unsigned(slot));
    return building->IsSlotFull(unsigned(slot)) ? int(building->GetSlotStratUnitId(unsigned(slot))) : -1;
}

bool CBaseManagementWnd::CanPlaceInBuilding(int unitId, const CBasePlatBuilding& building, int slot)
{
    if (unitId < 0 || !building.CanTakeUnit(unitId)) return false;
    if (slot < 0) return building.GetFreeSlotCount() > 0;
    return slot < building.GetHumanSlotCount() && !building.IsSlotFull(unsigned(slot));
}

bool CBaseManagementWnd::CanPlace(int unitId, const CGUIWnd* frame, const CGUIWnd* panel)
{
    const CBasePlatBuilding* building = PanelBuilding(panel);
    return building && CanPlaceInBuilding(unitId, *building, frame ? DroppedRowValue(frame) : -1);
}

void CBaseManagementWnd::Place(int unitId, const CGUIWnd* frame, const CGUIWnd* panel)
{
    CBasePlatBuilding* building = PanelBuilding(panel);
    if (!building || unitId < 0) return;
    const int slot = frame ? DroppedRowValue(frame) : -1;
    if (slot >= 0)
        building->AddStratUnitToSlot(unsigned(slot), unsigned(unitId));
    else
        building->AddStratUnitToEmptySlot(unsigned(unitId));
}

void CBaseManagementWnd::MoveFace(CGUIWnd* face, const CGUIWnd* frame, const CGUIWnd* panel)
{
    const int unitId = FaceUnit(face, true);
    if (unitId >= 0) Place(unitId, frame, panel);
}

CGUIWnd* CBaseManagementWnd::FirstFreeFrame(const CGUIWnd* panel)
{
    for (int i = 0; panel && i < panel->GetChildCount(); ++i) {
        auto* frame = dynamic_cast<CGUIWnd*>(panel->GetChild(i));
        if (!frame || frame->IsHidden()) continue;
        const auto* face = frame->GetChildCount() > 0 ? dynamic_cast<const CGUIWnd*>(frame->GetChild(0)) : nullptr;
        if (!face || face->IsHidden()) return frame;
    }
    return nullptr;
}

// The rule is chosen by the names of the target and the dragged control;
// the drag ends first, so a dragged face is back in its frame. The engine
// reports a drop to the control under the release, then to each of its
// ancestors and last to the window: a face or portrait that reaches the
// window without a rule taking it goes back where it came from instead of
// floating where it was released.
void CBaseManagementWnd::HandleDrop(CGUICmdTarget* target)
{
    auto* dragged = dynamic_cast<CGUIWnd*>(GetDraggedControl());
    auto* on = dynamic_cast<CGUIWnd*>(target);
    if (!dragged || !on) return;
    const bool face = IsControlNamed(dragged, kFaceName), portrait = IsControlNamed(dragged, kPortraitName);
    if (IsControlNamed(on, kFrameName) && face) {
        EndControlDrag(this);
        auto* panel = dynamic_cast<CGUIWnd*>(on->GetParent());
        const int unitId = FaceUnit(dragged, false);
        const CGUIWnd* frame = CanPlace(unitId, on, panel) ? on : FirstFreeFrame(panel);
        if (frame && CanPlace(unitId, frame, panel)) {
            MoveFace(dragged, frame, panel);
            RebuildSlotPanels();
        }
        swallowSlotClick = true;
    } else if (IsControlNamed(on, kFrameName) && portrait) {
        // Frames take faces only; the panel behind the frame, told next,
        // must not take the portrait either.
        EndControlDrag(this);
    } else if (IsControlNamed(on, kPanelName) && (face || portrait)) {
        EndControlDrag(this);
        const int unitId = face ? FaceUnit(dragged, false) : DroppedRowValue(dragged);
        const CGUIWnd* frame = FirstFreeFrame(on);
        if (CanPlace(unitId, frame, on)) {
            if (face)
                MoveFace(dragged, frame, on);
            else
                Place(unitId, frame, on);
            RebuildSlotPanels();
        }
        swallowSlotClick = true;
    } else if (IsControlNamed(on, kPeopleListName) && face) {
        EndControlDrag(this);
        const int unitId = FaceUnit(dragged, false);
        CBasePlatBuilding* building = buildingInfo.GetListBuilding();
        if (building && CanPlaceInBuilding(unitId, *building, -1)) {
            building->AddStratUnitToEmptySlot(unsigned(unitId));
            RebuildSlotPanels();
        }
    } else if (on == this && (face || portrait)) {
        EndControlDrag(this);
    }
}

int CBaseManagementWnd::OnDrop(CGUICmdTarget*)
{
    HandleDrop(this);
    return 0;
}
