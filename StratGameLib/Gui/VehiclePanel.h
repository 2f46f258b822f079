#pragma once
// CVehiclePanel: the geosphere window's panel of the selected vehicle: its
// name, picture and status, and its plan (the task in hand, then the
// planned steps, one row each with the task and the territory). The player
// reorders the plan by dragging rows within the list, deletes a step with
// "ButtonDelete" or by dropping its row outside every control, and clears
// the plan with "ButtonClear". Main thread only.
#include <cstdint>

class CGeosphereWnd;
class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CGUIToolControl;
class CGUIWnd;
class CVehicle;

class CVehiclePanel {
public:
    explicit CVehiclePanel(CGeosphereWnd& owner) : window(&owner) {}

    void Bind();
    void Update();
    void Open(int32_t kind);
    // "ButtonCloseVehicle"; also when another panel opens. Clears a
    // selection of this vehicle.
    void Close();
    void FillPlan();
    // The plan without the task in hand.
    void OnClear();
    // The selected row: the task in hand (row 0 while there is one) is
    // cancelled, a planned step removed.
    void OnDelete();
    // Moves row `from` before row `to` (rows as the list shows them).
    void MoveStep(int from, int to);
    // A drag of a plan row ended on `target`: on the plan list the row
    // moves to the row under its centre; on the window itself (outside
    // every control) the selected row is deleted.
    void OnControlDropped(CGUIWnd* target);

    CGUIToolControl* GetTool() const { return tool; }
    CGUIListBox* GetPlanList() const { return planList; }
    int32_t GetVehicle() const { return vehicle; }

private:
    CVehicle* Shown() const;

    CGeosphereWnd* window;
    CGUIToolControl* tool = nullptr;
    CGUIListBox* planList = nullptr;
    CGUIButton* buttonClear = nullptr;
    CGUIButton* buttonDelete = nullptr;
    CGUIControl* labelInfo = nullptr;
    CGUIControl* labelName = nullptr;
    CGUIControl* picture = nullptr;
    int32_t vehicle = 0;
};

// The status key of "LabelVehicleInfo" for a vehicle of `kind` whose first
// current step is `step` (-1 without one).
const char* VehicleStatusKey(int kind, int step);
// The key of a plan row of a vehicle of `kind` for a step of `task` kind;
// null when the vehicle's table lacks it (the row keeps the template text).
const char* VehicleTaskKey(int kind, int task);
