#include "VyxLib/objects/FunctionsObject.h"

const char* CFunctionsObject::GetClassName() const { return "CFunctionsObject"; }

bool CFunctionsObject::IsKindOf(const char*) const { return false; }

CFunctionsObject::~CFunctionsObject()
{
    CFunctionsObject* owner = LeaveOwner();
    if (owner && HasAny(1)) owner->FunctionsChanged();
}

bool CFunctionsObject::HasAny(int flag) const { return SubObjectHasAny(flag); }

CFunctionVisitor* CFunctionsObject::EnumerateFunctions(CFunctionVisitor* visitor)
{
    for (size_t i = 0; i < GetSubObjects().size(); ++i) GetSubObjects()[i]->EnumerateFunctions(visitor);
    return visitor;
}

bool CFunctionsObject::QueryFunction(const char* name)
{
    const std::unique_ptr<CObjectFunction> function = FindFunction(name);
    return function && function->Query();
}

bool CFunctionsObject::QueryFunctionState(const char* name)
{
    const std::unique_ptr<CObjectFunction> function = FindFunction(name);
    return function && function->QueryState();
}

int32_t CFunctionsObject::CallFunction(const char* name)
{
    const std::unique_ptr<CObjectFunction> function = FindFunction(name);
    if (!function) return -1;
    function->Invoke();
    return 0;
}

void CFunctionsObject::FunctionsChanged()
{
    OnFunctionsChanged();
    if (CFunctionsObject* owner = GetOwner()) owner->ForwardFunctionsChanged(this);
}

void CFunctionsObject::OnFunctionsChanged() {}

void CFunctionsObject::ForwardFunctionsChanged(CFunctionsObject* object)
{
    if (CFunctionsObject* owner = GetOwner()) owner->ForwardFunctionsChanged(object);
}

std::unique_ptr<CObjectFunction> CFunctionsObject::FindFunction(const char* name)
{
    for (size_t i = 0; i < GetSubObjects().size(); ++i)
        if (std::unique_ptr<CObjectFunction> found = GetSubObjects()[i]->FindFunction(name)) return found;
    return nullptr;
}
