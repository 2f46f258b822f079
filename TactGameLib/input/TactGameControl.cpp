/*
 * Links the battle into the input-binding tree, passing camera keys on to its owner, and answers
 * screen-position and window requests for the rest of the game. The free helpers keep nothing of
 * their own: each looks up the running battle or the battle window at the moment of the call.
 * Sizes and pointer are therefore as recent as the window's last SetView and SetPointer on the
 * battle's controlState.
 */
#include "TactGameLib/input/TactGameControl.h"

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/shell/VyxBasicWndManager.h"

CTactGameControl::CTactGameControl(TactGame* ownerGame, CBindingGroup* binding, bool ownsBinding)
    : CControlBinding(nullptr, nullptr, nullptr), owner(ownerGame)
{
    if (!binding) return;
    binding->LinkChild(this, false, false);
    if (ownsBinding) ownedBinding.reset(binding);
}

// The link to the parent goes with the command-target part; an owned parent
// is deleted after this node has left it.
CTactGameControl::~CTactGameControl()
{
    // Members are destroyed after this body but before the base part, so without this call an
    // owned parent would be deleted while this node is still its child.
    if (ownedBinding) ownedBinding->RemoveChild(this);
}

const char* CTactGameControl::GetClassName() const { return "CTactGameControl"; }

bool CTactGameControl::IsKindOf(const char* name) const
{
    return IsNameInList(name, {"CTactGameControl"}) || CControlBinding::IsKindOf(name);
}

bool CTactGameControl::OnCameraKeyBinding(int32_t action) { return owner && owner->OnCameraKey(action); }

namespace tactcontrol {

namespace {

float Fraction(int32_t pixel, int32_t size)
{
    // The casts come before the division, which would otherwise truncate to whole numbers. The
    // result is not clamped: pixels outside the size give values below 0 or above 1.
    return size > 0 ? static_cast<float>(pixel) / static_cast<float>(size) : 0.0f;
}

// What the battle window last told the battle's controller; null without a battle.
const TactControlState* Controller()
{
    const TactGame* game = TactGame::GetTactGame();
    return game ? &game->controlState : nullptr;
}

}  // namespace

float ToRelativeX(int32_t x)
{
    const TactControlState* controller = Controller();
    // With viewLeft -100 and a view 1200 wide, x 200 gives 300 / 1200 = 0.25.
    return controller ? Fraction(x - controller->viewLeft, controller->windowWidth) : 0.0f;
}

float ToRelativeY(int32_t y, bool invert)
{
    const TactControlState* controller = Controller();
    if (!controller) return 0.0f;
    const int32_t height = controller->windowHeight;
    // At height 768, y 192 gives 0.25, or 576 / 768 = 0.75 when inverted.
    return Fraction(invert ? height - y : y, height);
}

float CursorRelativeX()
{
    const TactControlState* controller = Controller();
    return controller ? ToRelativeX(controller->pointerX) : 0.0f;
}

float CursorRelativeY(bool invert)
{
    const TactControlState* controller = Controller();
    return controller ? ToRelativeY(controller->pointerY, invert) : 0.0f;
}

bool IsCursorOverPanel()
{
    const TactControlState* controller = Controller();
    return controller && controller->pointerOverPanel;
}

void ReleaseCameraInput()
{
    if (TactGame* game = TactGame::GetTactGame()) game->StopCameraMoves();
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->SetDefaultCursor();
}

void SetEdgeScrolling(bool on)
{
    if (CTactGameWnd* window = CTactGameWnd::Get()) window->SetEdgeScrollEnabled(on);
}

CUnitInfoPanel* CurrentInfoPanel()
{
    const CTactGameWnd* window = CTactGameWnd::Get();
    return window ? window->GetCurrentInfoPanel() : nullptr;
}

void PostWindowCommand(int32_t command)
{
    if (CTactGameWnd* window = CTactGameWnd::Get()) window->PostCommand(command);
}

}  // namespace tactcontrol
