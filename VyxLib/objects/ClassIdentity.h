#pragma once
// The class-system operations that the shell's command targets, object-model
// components and bindings begin with: the class name, the name written into a
// string, the exact-class test and the kind-of test. Each class answers its
// own name and its own kind-of list; the lists are the classes' own and need
// not follow the C++ bases (no list holds "CCmdTarget").
#include <initializer_list>
#include <string_view>

#include "tvk/strings/String.h"

class CClassIdentity {
public:
    virtual const char* GetClassName() const = 0;
    // `name` becomes the class name; answers `name`.
    virtual tvk::CString& GetClassNameInto(tvk::CString& name) const;
    // True when `name` equals the class name exactly (null is no name).
    virtual bool IsA(const char* name) const;
    // True when `name` is on the class's kind-of list.
    virtual bool IsKindOf(const char* name) const = 0;

protected:
    ~CClassIdentity() = default;
};

// True when `name` equals one of `names` exactly; a null name matches none.
// Inline, so that the lengths of the listed names are known where the list
// is written: most names of a list differ in length and are passed over
// without reading them.
inline bool IsNameInList(const char* name, std::initializer_list<std::string_view> names)
{
    if (!name) return false;
    const std::string_view wanted(name);
    for (const std::string_view listed : names)
        if (listed == wanted) return true;
    return false;
}
