/*
 * Keeps the geosphere's vehicle panel in step with the current selection and turns list actions
 * into changes of the vehicle's plan. Update decides whether to hide, keep or reopen the panel;
 * Open stores the vehicle index, closes competing panels and has FillPlan rebuild the rows. The
 * edit handlers change only the vehicle, looked up afresh through Shown, and leave the rows alone
 * until a later Update finds the vehicle marked changed. Bind has to run first, since Update does
 * nothing without the tool control. The vehicle index also serves as the vehicle kind when texts
 * are chosen.
 */
#include "StratGameLib/Gui/VehiclePanel.h"

#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/Gui/PanelClose.h"
#include "StratGameLib/Gui/PanelPicture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kVehicleRowTemplate = "ControlVehicleAction";
constexpr const char* kListName = "ListboxVehiclePlan";
// Pixels from the list's edge at which a dragged row scrolls it.
constexpr int kAutoScrollZone = 20;

// Task texts by task kind, and the vehicle kind each belongs to.
struct STaskText {
    const char* key;
    int vehicle;
};
// The position in this table is the task type, so entries cannot be reordered or inserted without
// changing what a task shows. Type 4, for example, is "ID_VEHICLE_BUILD_METAL" and belongs to the
// technicians.
constexpr STaskText kTaskTexts[] = {
    {"ID_VEHICLE_BUILD_GEOSOND", vtScientist},   {"ID_VEHICLE_BUILD_EXC", vtScientist},
    {"ID_VEHICLE_BUILD_TERAFORM", vtScientist},  {"ID_VEHICLE_UPGR_TERAFORM", vtScientist},
    {"ID_VEHICLE_BUILD_METAL", vtTechnician},    {"ID_VEHICLE_UPGR_METAL", vtTechnician},
    {"ID_VEHICLE_BUILD_FUEL", vtTechnician},     {"ID_VEHICLE_UPGR_FUEL", vtTechnician},
    {"ID_VEHICLE_BUILD_MILITARY", vtTechnician}, {"ID_VEHICLE_UPGR_MILITARY", vtTechnician},
    {"ID_VEHICLE_BUILD_CHEM", vtTechnician},     {"ID_VEHICLE_UPGR_CHEM", vtTechnician},
    {"ID_VEHICLE_BUILD_CRYSTAL", vtTechnician},  {"ID_VEHICLE_UPGR_CRYSTAL", vtTechnician},
    {"ID_VEHICLE_BUILD_NOBLE", vtTechnician},    {"ID_VEHICLE_UPGR_NOBLE", vtTechnician},
    {"ID_VEHICLE_MISSION1", vtSoldier},
};

// Step kinds of the status texts.
constexpr int kTravelOut = 0;
constexpr int kTravelHome = 1;
constexpr int kAtMission = 18;

void AddTaskRow(CGUIListBox* list, int kind, const STask& task, int index)
{
    CGUIControl* row = NextListRow(list, kVehicleRowTemplate);
    if (!row) return;
    // The row remembers its place in the list; OnControlDropped reads it back as the source of a
    // move.
    SetListRowValue(*row, index);
    row->SetDragEnabled(true);
    if (const char* key = VehicleTaskKey(kind, task.type))
        SetControlCaption(GetControl(row, "LabelVehicleAction"), GlobeText(TextsOf(row), key));
    const CTerritory* territory = VehicleTerritory(task.territory);
    // An unknown territory gets an empty caption, so the row does not keep the template's text.
    SetControlCaption(GetControl(row, "LabelActionTerritory"), territory ? territory->GetName() : tvk::CMLString());
}

}  // namespace

const char* VehicleTaskKey(int kind, int task)
{
    // The range is tested before the table is read. Type 4 asked for a scientist vehicle passes
    // the range but fails the kind test, giving null.
    if (task < 0 || task >= int(std::size(kTaskTexts)) || kTaskTexts[task].vehicle != kind) return nullptr;
    return kTaskTexts[task].key;
}

const char* VehicleStatusKey(int kind, int step)
{
    // Travel steps are shared by the vehicle kinds, while the work ranges below are separate: step
    // 5 is work for scientists, but for technicians it falls through to idle. A step of -1,
    // meaning no current step, also ends as idle.
    const bool travelling = step == kTravelOut || step == kTravelHome;
    switch (kind) {
    case vtSoldier:
        if (travelling || step == kAtMission) return "ID_VA_FLYING";
        break;
    case vtScientist:
        if (travelling) return "ID_VA_MOVING";
        if (step >= 2 && step <= 5) return "ID_VA_WORKING";
        break;
    case vtTechnician:
        if (travelling) return "ID_VA_MOVING";
        if (step >= 6 && step <= 17) return "ID_VA_WORKING";
        break;
    }
    return "ID_VA_IDLE";
}

void CVehiclePanel::Bind()
{
    tool = GetToolControl(window, "ControlVehicle");
    planList = GetListBox(tool, kListName);
    buttonClear = GetButton(tool, "ButtonClear");
    buttonDelete = GetButton(tool, "ButtonDelete");
    labelInfo = GetControl(tool, "LabelVehicleInfo");
    labelName = GetControl(tool, "LabelVehicleName");
    picture = GetControl(tool, "ControlVehiclePic");
    if (planList) {
        planList->SetAutoScrollOnDrag(true);
        planList->SetAutoScrollZone(kAutoScrollZone);
    }
}

// Finds the vehicle by index on each call instead of holding a pointer, so callers must handle
// null.
CVehicle* CVehiclePanel::Shown() const
{
    CVehicleList* vehicles = GVehicleList();
    return vehicles ? vehicles->Find(vehicle) : nullptr;
}

void CVehiclePanel::Update()
{
    CStratGame* game = GStratGame();
    if (!game || !tool) return;
    const CGeoSelection::SSelection& selected = game->GetGeoSelection().GetSelected();
    CVehicle* selectedVehicle =
        selected.kind == CGeoSelection::kVehicle ? game->GetVehicleList().Find(selected.vehicleIndex) : nullptr;
    if (!selectedVehicle) {
        if (!tool->IsMinimized()) tool->Minimize(false, false);
        return;
    }
    // An open panel that already shows this vehicle is refilled only after a change. A minimized
    // one is always reopened.
    if (!tool->IsMinimized() && !selectedVehicle->changed && selected.vehicleIndex == vehicle) return;
    // Cleared before the refill; left set, the mark would rebuild the list on every Update.
    selectedVehicle->changed = false;
    Open(selected.vehicleIndex);
}

void CVehiclePanel::Open(int32_t kind)
{
    // Stored first, because FillPlan and Shown below work from this member and not from the
    // parameter.
    vehicle = kind;
    window->CloseSelectionPanels(CGeosphereWnd::spVehicle);
    if (tool) tool->Restore(false, false);
    FillPlan();
    const CVehicle* shown = Shown();
    const std::vector<SMiniTask>* steps = shown ? &shown->GetMiniTasks() : nullptr;
    // The status depends only on the front step of the vehicle's current work; a missing vehicle
    // or an empty list gives -1.
    const int step = steps && !steps->empty() ? steps->front().type : -1;
    SetControlCaption(labelInfo, GlobeText(TextsOf(labelInfo), VehicleStatusKey(kind, step)));
}

void CVehiclePanel::FillPlan()
{
    const CVehicle* shown = Shown();
    if (!shown || !planList) return;
    BeginListFill(planList);
    SetControlCaption(labelName, shown->GetName());
    const SubVehicle* record = shown->GetRecord();
    ShowPanelPicture(picture, record ? record->g_iconid.CStr() : nullptr);
    // Rows are numbered without gaps. With a task in hand it is row 0 and planned step 0 is row 1;
    // otherwise planned step 0 is row 0. OnDelete undoes this shift.
    int index = 0;
    if (const STask* current = shown->GetCurrent()) AddTaskRow(planList, vehicle, *current, index++);
    for (const STask& step : shown->GetTasks()) AddTaskRow(planList, vehicle, step, index++);
    EndListFill(planList, true);
}

void CVehiclePanel::Close()
{
    // The test matches only a selection of this very vehicle, so closing the panel because
    // something else was selected does not match the new selection.
    ClosePanel(tool, [this](const CGeoSelection::SSelection& selected) {
        return selected.kind == CGeoSelection::kVehicle && selected.vehicleIndex == vehicle;
    });
}

void CVehiclePanel::OnClear()
{
    CVehicle* shown = Shown();
    if (!shown) return;
    // Runs from the last step down, so that removing one does not shift the indices still to be
    // visited.
    for (int step = int(shown->GetTasks().size()) - 1; step >= 0; --step) shown->RemoveTask(step);
}

void CVehiclePanel::OnDelete()
{
    CVehicle* shown = Shown();
    const int row = planList ? planList->GetSelectedIndex() : -1;
    if (!shown || row < 0) return;
    // Tells whether row 0 is the task in hand. If so, row 3 stands for planned step 2; if not, for
    // planned step 3.
    const bool inHand = shown->GetCurrent() != nullptr;
    if (row == 0 && inHand)
        shown->StopCurrent();
    else
        shown->RemoveTask(inHand ? row - 1 : row);
}

void CVehiclePanel::MoveStep(int from, int to)
{
    if (CVehicle* shown = Shown()) shown->MoveTask(from, to);
}

void CVehiclePanel::OnControlDropped(CGUIWnd* target)
{
    auto* row = dynamic_cast<CGUIControl*>(window->GetDraggedControl());
    // Other controls of the window can be dragged too, so only rows made from the plan's template
    // are accepted.
    if (!row || !target || std::strcmp(row->GetName().CStr(), kVehicleRowTemplate) != 0) return;
    if (target == window) {
        EndControlDrag(window);
        OnDelete();
        return;
    }
    if (target != planList) return;
    const int from = GetListRowValue(*row);
    // The centre is measured while the row is still where the player dropped it, since ending the
    // drag puts it back.
    const int centreX = row->GetAbsoluteX() + row->GetWidth() / 2;
    const int centreY = row->GetAbsoluteY() + row->GetHeight() / 2;
    // The row under the centre is looked for with the dragged row back in
    // its place, so the indices are those the list shows.
    EndControlDrag(window);
    planList->UpdateLayout(true, false);
    const int under = planList->ItemIndexAt(centreX, centreY);
    // A drop over no row, or past the last one, becomes -1 and moves nothing.
    int to = under >= 0 && under < planList->GetItemCount() ? under : -1;
    if (from < 0 || to < 0 || from == to) return;
    // MoveStep inserts before its target row, so a downward move has to aim one further. Dragging
    // row 1 onto row 3 passes 4 and the row ends up at place 3; dragging row 3 onto row 1 passes 1
    // unchanged.
    if (to > from) ++to;
    MoveStep(from, to);
}
