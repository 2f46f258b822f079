/*
 * Looks up named properties through a tree of components and carries change announcements back up.
 * The typed accessors differ only in the member pointer they pass to two shared loops, which ask
 * sub-components in link order and stop at the first true. Since the accessors are virtual, the
 * search goes through overrides and, where these fall back on the base, into deeper levels.
 * Changes travel the other way, from the changed component through its owners to the top.
 */
#include "VyxLib/objects/PropertiesObject.h"

#include <type_traits>

namespace {

// Asks the sub-components in order; the first that holds the property
// announces the change.
template <class Value>
bool SetInSubObjects(const std::vector<CPropertiesObject*>& subs, bool (CPropertiesObject::*setter)(const char*, Value),
                     const char* name, std::type_identity_t<Value> value)
{
    // Each level that gets a true announces for its own sub-component. With C in B in A, a set on
    // A that C answers runs C's PropertyChanged and then, one call further out, B's.
    for (size_t i = 0; i < subs.size(); ++i)
        if ((subs[i]->*setter)(name, value)) {
            subs[i]->PropertyChanged(name);
            return true;
        }
    return false;
}

template <class Value>
bool GetFromSubObjects(const std::vector<CPropertiesObject*>& subs,
                       bool (CPropertiesObject::*getter)(const char*, Value&), const char* name, Value& value)
{
    // Same order as for setting, so when two components hold the same name, reads and writes reach
    // the same one, the first.
    for (size_t i = 0; i < subs.size(); ++i)
        if ((subs[i]->*getter)(name, value)) return true;
    return false;
}

}  // namespace

const char* CPropertiesObject::GetClassName() const { return "CPropertiesObject"; }

bool CPropertiesObject::IsKindOf(const char*) const { return false; }

CPropertiesObject::~CPropertiesObject()
{
    // Leave first, so that the owner announces the change without this component. In a destructor
    // HasAny runs this class's version, so properties held by a derived class do not count here,
    // only those of sub-components.
    CPropertiesObject* owner = LeaveOwner();
    if (owner && HasAny(1)) owner->PropertiesChanged();
}

bool CPropertiesObject::HasAny(int flag) const { return SubObjectHasAny(flag); }

CPropertyVisitor* CPropertiesObject::EnumerateProperties(CPropertyVisitor* visitor)
{
    for (size_t i = 0; i < GetSubObjects().size(); ++i) GetSubObjects()[i]->EnumerateProperties(visitor);
    return visitor;
}

bool CPropertiesObject::SetText(const char* name, const char* text)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetText, name, text);
}

bool CPropertiesObject::SetValue3B(const char* name, const jrx::SVec3& value)
{
    // Value is deduced from the setter alone as a const reference, so the vector is not copied on
    // its way down. Without type_identity_t the value argument would deduce a plain SVec3 and the
    // two would conflict.
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetValue3B, name, value);
}

bool CPropertiesObject::SetValue3A(const char* name, const jrx::SVec3& value)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetValue3A, name, value);
}

bool CPropertiesObject::SetValue2B(const char* name, const SIntPoint& value)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetValue2B, name, value);
}

bool CPropertiesObject::SetValue2A(const char* name, const SIntPoint& value)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetValue2A, name, value);
}

bool CPropertiesObject::SetBool(const char* name, bool value)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetBool, name, value);
}

bool CPropertiesObject::SetFloat(const char* name, float value)
{
    // No conversion is tried here: a name that components answer only through SetInt gives false.
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetFloat, name, value);
}

bool CPropertiesObject::SetInt(const char* name, int32_t value)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetInt, name, value);
}

bool CPropertiesObject::SetEnumText(const char* name, const char* valueName)
{
    return SetInSubObjects(GetSubObjects(), &CPropertiesObject::SetEnumText, name, valueName);
}

bool CPropertiesObject::GetText(const char* name, tvk::CString& text)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetText, name, text);
}

bool CPropertiesObject::GetValue3B(const char* name, jrx::SVec3& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetValue3B, name, value);
}

bool CPropertiesObject::GetValue3A(const char* name, jrx::SVec3& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetValue3A, name, value);
}

bool CPropertiesObject::GetValue2B(const char* name, SIntPoint& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetValue2B, name, value);
}

bool CPropertiesObject::GetValue2A(const char* name, SIntPoint& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetValue2A, name, value);
}

bool CPropertiesObject::GetBool(const char* name, bool& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetBool, name, value);
}

bool CPropertiesObject::GetFloat(const char* name, float& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetFloat, name, value);
}

bool CPropertiesObject::GetInt(const char* name, int32_t& value)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetInt, name, value);
}

bool CPropertiesObject::GetEnumText(const char* name, tvk::CString& valueName)
{
    return GetFromSubObjects(GetSubObjects(), &CPropertiesObject::GetEnumText, name, valueName);
}

void CPropertiesObject::PropertyChanged(const char* name)
{
    OnPropertyChanged(name);
    if (CPropertiesObject* owner = GetOwner()) owner->ForwardPropertyChanged(this, name);
}

void CPropertiesObject::PropertiesChanged()
{
    OnPropertiesChanged();
    if (CPropertiesObject* owner = GetOwner()) owner->ForwardPropertiesChanged(this);
}

void CPropertiesObject::OnPropertyChanged(const char*) {}

void CPropertiesObject::OnPropertiesChanged() {}

void CPropertiesObject::ForwardPropertyChanged(CPropertiesObject* object, const char* name)
{
    // The original component is passed on, not this one. With C in B in A, a change in C calls
    // this on B and then on A, but neither one's OnPropertyChanged; an owner that wants to react
    // overrides the forward and calls this version to let it travel on.
    if (CPropertiesObject* owner = GetOwner()) owner->ForwardPropertyChanged(object, name);
}

void CPropertiesObject::ForwardPropertiesChanged(CPropertiesObject* object)
{
    if (CPropertiesObject* owner = GetOwner()) owner->ForwardPropertiesChanged(object);
}

CPropertyDescriptor* CPropertiesObject::FindProperty(const char* name)
{
    // With base versions below, the search is depth first: the whole tree under the first
    // sub-component is asked before the second.
    for (size_t i = 0; i < GetSubObjects().size(); ++i)
        if (CPropertyDescriptor* found = GetSubObjects()[i]->FindProperty(name)) return found;
    return nullptr;
}
