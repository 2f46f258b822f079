/*
 * Builds the tactical control group from a constant table of key rows plus one mouse binding. Each
 * row becomes a key binding wrapped in a functor, and all functors share one action pointer and
 * differ only in the number they pass. The order of the table is the order in which the bindings
 * are added, and so the order in which they are tried.
 */
#include "app/bindings/TactGameBindings.h"

#include "app/bindings/KeyBindingFunctor.h"
#include "app/bindings/MouseBindingFunctor.h"
#include "TactGameLib/input/TactGameControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

// Action numbers of CTactGameControl::OnCameraKeyBinding.
enum ETactAction : int32_t {
    // These numbers are handed over unchanged as the action's argument, so they must agree with
    // what OnCameraKeyBinding expects.
    taQuickLoad = 2,
    taQuickSave = 3,
    taStrafeLeft = 4,
    taStrafeRight = 5,
    taStrafeUp = 6,
    taStrafeDown = 7,
    taRotateLeft = 8,
    taRotateRight = 9,
    taRotateUp = 10,
    taRotateDown = 11,
    taElevateUp = 12,
    taElevateDown = 13,
    taFreeRotate = 16,
    taSlowMode = 17,
    taPreviousCameraState = 18,
    taResetCamera = 19,
};

// One key binding of the group. Two rows with the same name and action give that action a second
// key, as with the left arrow and A.
struct SKeyRow {
    const char* name;
    const char* caption;
    int32_t key;
    bool ctrl;  // Ctrl held; otherwise Shift, Alt and Ctrl are all up
    int32_t action;
};

// The function keys have consecutive codes, so F1 plus 4 is F5 and F1 plus 7 is F8.
constexpr int32_t kF5 = plat::VK_F1 + 4, kF8 = plat::VK_F1 + 7;

// In routing order. Rows 9 and 15 share their caption.
constexpr SKeyRow kKeyRows[] = {
    {"quickLoad", "ID_SYSTEM_QUICK_LOAD", kF8, false, taQuickLoad},
    {"quickLoad", "ID_SYSTEM_QUICK_LOAD", 'L', true, taQuickLoad},
    {"quickSave", "ID_SYSTEM_QUICK_SAVE", kF5, false, taQuickSave},
    {"quickSave", "ID_SYSTEM_QUICK_SAVE", 'S', true, taQuickSave},
    {"strafeCameraLeft", "ID_STRAFE_CAMERA_LEFT", plat::VK_LEFT, false, taStrafeLeft},
    {"strafeCameraLeft", "ID_STRAFE_CAMERA_LEFT", 'A', false, taStrafeLeft},
    {"strafeCameraRight", "ID_STRAFE_CAMERA_RIGHT", plat::VK_RIGHT, false, taStrafeRight},
    {"strafeCameraRight", "ID_STRAFE_CAMERA_RIGHT", 'D', false, taStrafeRight},
    {"strafeCameraUp", "ID_STRAFE_CAMERA_UP", plat::VK_UP, false, taStrafeUp},
    {"strafeCameraUp", "ID_STRAFE_CAMERA_UP", 'W', false, taStrafeUp},
    {"strafeCameraDown", "ID_STRAFE_CAMERA_DOWN", plat::VK_DOWN, false, taStrafeDown},
    {"strafeCameraDown", "ID_STRAFE_CAMERA_DOWN", 'S', false, taStrafeDown},
    {"rotateCameraLeft", "ID_ROTATE_CAMERA_LEFT", 'E', false, taRotateLeft},
    {"rotateCameraRight", "ID_ROTATE_CAMERA_RIGHT", 'Q', false, taRotateRight},
    {"rotateCameraUp", "ID_STRAFE_CAMERA_UP", 'F', false, taRotateUp},
    {"rotateCameraDown", "ID_ROTATE_CAMERA_DOWN", 'V', false, taRotateDown},
    {"elevateCameraUp", "ID_ELEVATE_CAMERA_UP", 'Z', false, taElevateUp},
    {"elevateCameraDown", "ID_ELEVATE_CAMERA_DOWN", 'X', false, taElevateDown},
    {"slowMode", "ID_CAMERA_SLOW_MODE", plat::VK_TAB, false, taSlowMode},
    {"cameraMoveToPrevState", "ID_CAMERA_MOVE_TO_PREVIOUS_STATE", plat::VK_BACK, false, taPreviousCameraState},
    {"resetCamera", "ID_RESET_CAMERA", 'R', false, taResetCamera},
};

// Shift, Alt and Ctrl must be up; with `ctrl`, Ctrl must be held instead.
CBindingModifiers ModifierKeys(bool ctrl)
{
    CBindingModifiers modifiers;
    // A negated code asks for the key to be up, a positive one for it to be held. VK_MENU is the
    // Alt key.
    modifiers.Set(-plat::VK_SHIFT, -plat::VK_MENU, ctrl ? plat::VK_CONTROL : -plat::VK_CONTROL);
    return modifiers;
}

}  // namespace

CTactGameBindings::CTactGameBindings() : CControlBinding(nullptr, "tactGame", nullptr) {}

void CTactGameBindings::CreateBindings()
{
    SetControllerClassName("CTactGameControl");
    const BindingIntAction action = ToBindingAction(&CTactGameControl::OnCameraKeyBinding);
    for (const SKeyRow& row : kKeyRows) {
        // S stands in two rows that only the modifiers keep apart: quick save needs Ctrl held,
        // strafing down needs it up, so one press cannot match both.
        const CBindingModifiers modifiers = ModifierKeys(row.ctrl);
        const CKeyBinding binding(row.name, kbKeyDown, row.key, &modifiers, row.caption);
        // No default target is given, so the call depends on finding a controller through the
        // class name set above. Without one, Fire still takes the event and does nothing.
        AddBinding(std::make_unique<CKeyBindingFunctor>(binding, nullptr, action, row.action));
    }
    // The pressed middle button counts as held in the button condition, so
    // only the other two buttons must be up for the row to match its own
    // press.
    CBindingModifiers otherButtonsUp;
    otherButtonsUp.Set(-plat::VK_LBUTTON, -plat::VK_RBUTTON, 0);
    const CBindingModifiers modifiers = ModifierKeys(false);
    const CMouseBinding rotate("cameraFreeRotate", mbPressed, plat::VK_MBUTTON, &otherButtonsUp, &modifiers,
                               "ID_CAMERA_FREE_ROTATE");
    AddBinding(std::make_unique<CMouseBindingFunctor>(rotate, nullptr, action, taFreeRotate));
}
