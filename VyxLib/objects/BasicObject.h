#pragma once
// CBasicObject: an object of the object model made of all three components
// and streamable: its message component, the object-tree interface, its
// property component and its function component, in this order. Its class
// answers serve every component. Property and function changes are posted
// as messages about the object and about each owner above it:
// "OM_PROPERTIES_CHANGED", "OM_PROPERTY_CHANGED" (the property name as the
// message's text) and "OM_FUNCTIONS_CHANGED". The base of the tactical map
// areas. Main thread only.
#include "VyxLib/objects/FunctionsObject.h"
#include "VyxLib/objects/MessagesObject.h"
#include "VyxLib/objects/PropertiesObject.h"
#include "VyxLib/objects/StreamableObjectExt.h"

class CBasicObject : public CMessagesObject,
                     public CStreamableObjectExt,
                     public CPropertiesObject,
                     public CFunctionsObject {
public:
    CBasicObject() = default;
    ~CBasicObject() override = default;

    // "CBasicObject"; kind of "CBasicObject".
    const char* GetClassName() const override;
    tvk::CString& GetClassNameInto(tvk::CString& name) const override;
    bool IsA(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Post their message for this object and each owner above it (owners
    // that are no basic objects are passed over), then run the component's
    // own announcement. One message serves all posts of a change.
    void PropertiesChanged() override;
    void PropertyChanged(const char* name) override;
    void FunctionsChanged() override;

    // Makes `sub` a child of this object in all three component trees.
    void AddSubObject(CBasicObject* sub);
};
