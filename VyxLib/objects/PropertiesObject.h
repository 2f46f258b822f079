#pragma once
// CPropertiesObject: the property component of the object model. Other code
// reads and writes typed properties of an object by name; the base holds no
// property of its own and asks its sub-components (ComponentTree.h) in link
// order. Components that hold properties override the accessors and fall
// back on these for names they do not hold.
//
// Setters and getters answer true when some component holds the property.
// A setter answered by a sub-component announces the change through that
// sub-component's PropertyChanged; getters announce nothing. Change
// announcements travel up the owners (ForwardProperty...Changed).
// Destroying a component takes it from its owner, which announces
// PropertiesChanged when the component, through its sub-components, had
// properties (HasAny(1)). Main thread only.
#include <cstdint>

#include "VyxLib/objects/ClassIdentity.h"
#include "VyxLib/objects/ComponentTree.h"
#include "jrxkit/core/math/Vector.h"

// The descriptor of one property and the visitor of a listing belong to the
// components that hold properties of their own.
class CPropertyDescriptor;
class CPropertyVisitor;

// The two-integer property values.
struct SIntPoint {
    int32_t x = 0, y = 0;
};

class CPropertiesObject : public CClassIdentity, public TComponentTree<CPropertiesObject> {
public:
    CPropertiesObject() = default;
    // "CPropertiesObject"; no kind-of name.
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    virtual ~CPropertiesObject();

    // Whether the object has properties; `flag` is passed down to the
    // sub-components, one of which must answer true here.
    virtual bool HasAny(int flag) const;
    // Passes `visitor` to every sub-component; answers it.
    virtual CPropertyVisitor* EnumerateProperties(CPropertyVisitor* visitor);

    virtual bool SetText(const char* name, const char* text);
    virtual bool SetValue3B(const char* name, const jrx::SVec3& value);
    virtual bool SetValue3A(const char* name, const jrx::SVec3& value);
    virtual bool SetValue2B(const char* name, const SIntPoint& value);
    virtual bool SetValue2A(const char* name, const SIntPoint& value);
    virtual bool SetBool(const char* name, bool value);
    virtual bool SetFloat(const char* name, float value);
    virtual bool SetInt(const char* name, int32_t value);
    virtual bool GetText(const char* name, tvk::CString& text);
    virtual bool GetValue3B(const char* name, jrx::SVec3& value);
    virtual bool GetValue3A(const char* name, jrx::SVec3& value);
    virtual bool GetValue2B(const char* name, SIntPoint& value);
    virtual bool GetValue2A(const char* name, SIntPoint& value);
    virtual bool GetBool(const char* name, bool& value);
    virtual bool GetFloat(const char* name, float& value);
    virtual bool GetInt(const char* name, int32_t& value);
    // An enumerated property set and read by the name of its value.
    virtual bool SetEnumText(const char* name, const char* valueName);
    virtual bool GetEnumText(const char* name, tvk::CString& valueName);

    // OnPropertyChanged, then the owner's ForwardPropertyChanged.
    virtual void PropertyChanged(const char* name);
    // OnPropertiesChanged, then the owner's ForwardPropertiesChanged.
    virtual void PropertiesChanged();
    // Hooks of this component; nothing here.
    virtual void OnPropertyChanged(const char* name);
    virtual void OnPropertiesChanged();
    // Passed on to the owner; nothing at the top.
    virtual void ForwardPropertyChanged(CPropertiesObject* object, const char* name);
    virtual void ForwardPropertiesChanged(CPropertiesObject* object);
    // The first descriptor a sub-component finds, or null. Not owned.
    virtual CPropertyDescriptor* FindProperty(const char* name);
};
