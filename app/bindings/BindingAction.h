#pragma once
// What a functor binding calls: a member function of the controller that the
// binding finds through its group tree, and how it finds it. Actions are
// full pointers to members of a command-target class, stored as members of
// CCmdTarget; a binding calls one only on an object of the kind it looked
// for, which holds the member.
#include <cstdint>
#include <type_traits>

#include "VyxLib/objects/CmdTarget.h"

using BindingAction = bool (CCmdTarget::*)();
using BindingIntAction = bool (CCmdTarget::*)(int32_t);
using BindingIntPairAction = bool (CCmdTarget::*)(int32_t, int32_t);

// A member of `TController`, a command-target class, as an action.
template <class TController, class TSignature>
TSignature CCmdTarget::*ToBindingAction(TSignature TController::*action)
{
    static_assert(std::is_base_of_v<CCmdTarget, TController>);
    return static_cast<TSignature CCmdTarget::*>(action);
}

// The controller a functor binding acts on.
struct SBindingTarget {
    // Asks the binding's parent group for an object of kind `className`
    // (see CBindingGroup::FindTarget): what it finds when that is of the
    // kind, null when it is not, the default target when nothing is found
    // or the binding has no parent group.
    CCmdTarget* Resolve(const CCmdTarget& binding) const;

    // Not owned; used when the groups find nothing. It must hold the
    // binding's actions.
    CCmdTarget* defaultTarget = nullptr;
    tvk::CString className = "CTactGameControl";
};
