/*
 * Chooses the object a functor binding calls; the default target stands in for a failed lookup,
 * not for a find of another kind.
 */
#include "app/bindings/BindingAction.h"

#include "VyxLib/bindings/BindingGroup.h"

CCmdTarget* SBindingTarget::Resolve(const CCmdTarget& binding) const
{
    CBindingGroup* group = GetCurrentParentGroup(binding);
    CCmdTarget* found = group ? group->FindTarget(className.CStr()) : nullptr;
    if (!found) return defaultTarget;
    return found->IsKindOf(className.CStr()) ? found : nullptr;
}
