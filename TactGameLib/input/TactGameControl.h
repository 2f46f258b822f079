#pragma once
// CTactGameControl: the battle's node in the input-binding tree and the
// callback through which the tactical control group's camera keys reach
// the camera manager. The tactical game creates one for its lifetime; the
// tactical control group's bindings find it by its class name
// "CTactGameControl" and call OnCameraKeyBinding with their action number.
//
// Beside it, the controller's window helpers: pixels of the battle window
// as fractions of its size, the cursor over the window's panels, and the
// release of every held camera key. Main thread only.
#include <cstdint>
#include <memory>

#include "VyxLib/bindings/ControlBinding.h"

class CUnitInfoPanel;
class TactGame;

class CTactGameControl : public CControlBinding {
public:
    // Attaches itself under `binding` when one is given; the node is
    // deleted with this one only when `ownsBinding` is set. `owner` is
    // borrowed (null: the callback answers false).
    CTactGameControl(TactGame* owner, CBindingGroup* binding, bool ownsBinding);
    ~CTactGameControl() override;
    CTactGameControl(const CTactGameControl&) = delete;
    CTactGameControl& operator=(const CTactGameControl&) = delete;

    // "CTactGameControl"; kind of "CTactGameControl", "CControlBinding",
    // "CBindingGroup".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;

    // The owner's camera-key answer (TactGame::OnCameraKey): actions 4 to 13
    // and 16 to 19 start their camera action and answer true; any other
    // action, 2 and 3 included, answers false. False without an owner.
    bool OnCameraKeyBinding(int32_t action);

    TactGame* GetOwner() const { return owner; }

private:
    TactGame* owner;
    std::unique_ptr<CBindingGroup> ownedBinding;
};

namespace tactcontrol {

// Window pixel `x` (or `y`) as a fraction of the battle window's width (or
// height), as the battle window last reported them to the battle's
// controller; with `invert` y counts from the bottom edge. 0 for a window
// without size and without a battle.
float ToRelativeX(int32_t x);
float ToRelativeY(int32_t y, bool invert);
// The same for the current cursor position.
float CursorRelativeX();
float CursorRelativeY(bool invert);
// The cursor lies over one of the battle window's controls or over another
// shown window; false without a battle.
bool IsCursorOverPanel();
// Every held camera key released, the system cursor shown and the default
// cursor picture set; the battle window calls it before it leaves the
// battle for another screen.
void ReleaseCameraInput();

// What the controller asks of the battle window; each does nothing (or
// answers null) while no battle window exists.
// The window's edge scrolling on or off.
void SetEdgeScrolling(bool on);
// The unit information panel of the window's current unit panel.
CUnitInfoPanel* CurrentInfoPanel();
// The application command posted with the window as parameter.
void PostWindowCommand(int32_t command);

}  // namespace tactcontrol
