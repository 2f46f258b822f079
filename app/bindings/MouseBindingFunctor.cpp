/*
 * Turns a matching mouse event into one member-function call on a controller that is looked up
 * when the event arrives. Button, move and update events go through FireButton, which leaves both
 * integers to their stored defaults; the wheel calls Fire itself because it brings its own first
 * integer.
 */
#include "app/bindings/MouseBindingFunctor.h"

#include "platform/window/VirtualKeys.h"

CMouseBindingFunctor::CMouseBindingFunctor(const CMouseBinding& binding, CCmdTarget* defaultTarget,
                                           BindingIntAction action, int32_t firstInteger)
    : CMouseBinding(binding), intAction(action), firstInteger(firstInteger)
{
    target.defaultTarget = defaultTarget;
}

const char* CMouseBindingFunctor::GetClassName() const { return "CMouseBindingFunctor"; }

bool CMouseBindingFunctor::IsKindOf(const char* name) const
{
    return IsNameInList(name, {"CMouseBindingFunctor", "CMouseBinding", "CBasicBinding"});
}

std::unique_ptr<CBasicBinding> CMouseBindingFunctor::Clone() const
{
    return std::make_unique<CMouseBindingFunctor>(*this);
}

int CMouseBindingFunctor::OnLButtonUp(int, int) { return FireButton(mbReleased, plat::VK_LBUTTON); }
int CMouseBindingFunctor::OnLButtonDown(int, int) { return FireButton(mbPressed, plat::VK_LBUTTON); }
int CMouseBindingFunctor::OnLButtonDblClk(int, int) { return FireButton(mbDoubleClicked, plat::VK_LBUTTON); }
int CMouseBindingFunctor::OnMButtonUp(int, int) { return FireButton(mbReleased, plat::VK_MBUTTON); }
int CMouseBindingFunctor::OnMButtonDown(int, int) { return FireButton(mbPressed, plat::VK_MBUTTON); }
int CMouseBindingFunctor::OnMButtonDblClk(int, int) { return FireButton(mbDoubleClicked, plat::VK_MBUTTON); }
int CMouseBindingFunctor::OnRButtonUp(int, int) { return FireButton(mbReleased, plat::VK_RBUTTON); }
int CMouseBindingFunctor::OnRButtonDown(int, int) { return FireButton(mbPressed, plat::VK_RBUTTON); }
int CMouseBindingFunctor::OnRButtonDblClk(int, int) { return FireButton(mbDoubleClicked, plat::VK_RBUTTON); }
int CMouseBindingFunctor::OnMouseMove(int, int) { return FireButton(mbMoved, 0); }

int CMouseBindingFunctor::OnMouseWheel(int delta)
{
    // The cast restores the sign of the low half: 0xFF88 is 65416 unsigned and becomes -120.
    const int32_t notches = int16_t(delta & 0xFFFF);
    const int32_t factor = firstInteger == 0 ? 1 : firstInteger;
    // The product is formed in 64 bits because a large factor would overflow 32, which is
    // undefined for signed integers. A delta of -120 with factor 2 passes -240; the second integer
    // stays the stored one.
    return Fire(mbWheel, 0, int32_t(int64_t(notches) * factor), kUseDefault);
}

void CMouseBindingFunctor::OnUpdate(bool skip)
{
    if (!skip) FireButton(mbHeld, 0);
}

int CMouseBindingFunctor::Fire(int32_t kind, int32_t button, int32_t first, int32_t second)
{
    if (kind != GetKind() || !Matches(button)) return 0;
    CCmdTarget* controller = GetTarget();
    if (!controller) return 1;
    // Only the exact marker is replaced, so a real 0, such as a wheel delta of 0, reaches the
    // action as 0 and not as firstInteger.
    const int32_t a = first == kUseDefault ? firstInteger : first;
    const int32_t b = second == kUseDefault ? secondInteger : second;
    if (action) {
        (controller->*action)();
    } else if (intAction) {
        (controller->*intAction)(a);
    } else if (pairAction) {
        (controller->*pairAction)(a, b);
    }
    return 1;
}
