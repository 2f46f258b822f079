/*
 * Extends a binding group with a controller class name and an optional target, and answers the
 * target and group searches that plain groups only pass on.
 */
#include "VyxLib/bindings/ControlBinding.h"

CControlBinding::CControlBinding(const char* className, const char* name, const char* caption)
    : CBindingGroup(name, caption), controllerClassName(className)
{}

CControlBinding::CControlBinding(const CControlBinding& other)
    : CBindingGroup(other), controllerClassName(other.controllerClassName)
{}

const char* CControlBinding::GetClassName() const { return "CControlBinding"; }

bool CControlBinding::IsKindOf(const char* name) const
{
    // The base name must stay listed: GetCurrentParentGroup asks for it, and without it the groups
    // below would find no parent group here.
    return IsNameInList(name, {"CControlBinding", "CBindingGroup"});
}

std::unique_ptr<CBindingGroup> CControlBinding::Clone() const { return std::make_unique<CControlBinding>(*this); }

CCmdTarget* CControlBinding::FindTarget(const char* className)
{
    if (className) {
        // The target comes before the group itself, so a target of the wanted kind hides this
        // group from the search.
        if (targetObject && targetObject->IsKindOf(className)) return targetObject;
        if (IsKindOf(className)) return this;
    }
    return CBindingGroup::FindTarget(className);
}

CControlBinding* CControlBinding::FindGroup(const char* name)
{
    if (GetName().Equals(name)) return this;
    return CBindingGroup::FindGroup(name);
}

void CControlBinding::CreateBindings() {}
