#include "VyxLib/objects/BasicObject.h"

#include "VyxLib/objects/MessageManager.h"

namespace {

template <class TComponent>
void PostAlongOwners(TComponent* start, int32_t id, const char* name, CMessageData& message)
{
    for (TComponent* component = start; component; component = component->GetOwner())
        if (auto* object = dynamic_cast<CBasicObject*>(component)) PostObjectMessage(object, id, name, message);
}

}  // namespace

const char* CBasicObject::GetClassName() const { return "CBasicObject"; }

tvk::CString& CBasicObject::GetClassNameInto(tvk::CString& name) const
{
    return CMessagesObject::GetClassNameInto(name);
}

bool CBasicObject::IsA(const char* name) const { return CMessagesObject::IsA(name); }

bool CBasicObject::IsKindOf(const char* name) const { return IsNameInList(name, {"CBasicObject"}); }

void CBasicObject::PropertiesChanged()
{
    CMessageData message;
    PostAlongOwners<CPropertiesObject>(this, omPropertiesChanged, "OM_PROPERTIES_CHANGED", message);
    CPropertiesObject::PropertiesChanged();
}

void CBasicObject::PropertyChanged(const char* name)
{
    CMessageData message;
    message.textValue = name;
    PostAlongOwners<CPropertiesObject>(this, omPropertyChanged, "OM_PROPERTY_CHANGED", message);
    CPropertiesObject::PropertyChanged(name);
}

void CBasicObject::FunctionsChanged()
{
    CMessageData message;
    PostAlongOwners<CFunctionsObject>(this, omFunctionsChanged, "OM_FUNCTIONS_CHANGED", message);
    CFunctionsObject::FunctionsChanged();
}

void CBasicObject::AddSubObject(CBasicObject* sub)
{
    if (!sub) return;
    AddChild(sub);
    CPropertiesObject::AddSubObject(sub);
    CFunctionsObject::AddSubObject(sub);
}
