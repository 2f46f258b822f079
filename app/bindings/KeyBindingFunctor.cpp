/*
 * Turns a matching key event into one member-function call on a controller that is looked up when
 * the event arrives. The three event methods only choose the kind and key, while Fire does the
 * filtering and the call for all of them.
 */
#include "app/bindings/KeyBindingFunctor.h"

CKeyBindingFunctor::CKeyBindingFunctor(const CKeyBinding& binding, CCmdTarget* defaultTarget, BindingIntAction action,
                                       int32_t actionArgument)
    : CKeyBinding(binding), intAction(action), actionArgument(actionArgument)
{
    target.defaultTarget = defaultTarget;
}

const char* CKeyBindingFunctor::GetClassName() const { return "CKeyBindingFunctor"; }

bool CKeyBindingFunctor::IsKindOf(const char* name) const
{
    return IsNameInList(name, {"CKeyBindingFunctor", "CKeyBinding", "CBasicBinding"});
}

std::unique_ptr<CBasicBinding> CKeyBindingFunctor::Clone() const { return std::make_unique<CKeyBindingFunctor>(*this); }

int CKeyBindingFunctor::OnKeyDown(int key, uint16_t, uint8_t, bool, bool, bool) { return Fire(kbKeyDown, key); }

int CKeyBindingFunctor::OnKeyUp(int key, bool, bool, bool) { return Fire(kbKeyUp, key); }

void CKeyBindingFunctor::OnUpdate(bool skip)
{
    // The answer of Fire is dropped, as an update has no event to pass on.
    if (!skip) Fire(kbKeyHeld, 0);
}

int CKeyBindingFunctor::Fire(int32_t kind, int32_t key)
{
    if (kind != GetKind() || !Matches(key)) return 0;
    CCmdTarget* controller = GetTarget();
    if (!controller) return 1;
    // With neither pointer set nothing is called, yet the event still counts as handled.
    if (action) {
        (controller->*action)();
    } else if (intAction) {
        (controller->*intAction)(actionArgument);
    }
    return 1;
}
