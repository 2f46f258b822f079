/*
 * Keeps the action numbers it receives in order, answers false to each, and matches class names
 * against a fixed list.
 */
#include "TactGameLib/services/TactGameControl.h"

const char* CTactGameControl::GetClassName() const { return "CTactGameControl"; }

bool CTactGameControl::IsKindOf(const char* name) const
{
    return IsNameInList(name, {"CTactGameControl", "CControlBinding", "CBindingGroup"});
}

bool CTactGameControl::OnBindingAction(int32_t action)
{
    recordedActions.push_back(action);
    return false;
}
