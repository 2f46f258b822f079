#include "VyxLib/objects/ClassIdentity.h"

#include <cstring>

tvk::CString& CClassIdentity::GetClassNameInto(tvk::CString& name) const
{
    name = GetClassName();
    return name;
}

bool CClassIdentity::IsA(const char* name) const { return IsNameInList(name, {GetClassName()}); }

bool IsNameInList(const char* name, std::initializer_list<const char*> names)
{
    if (!name) return false;
    for (const char* listed : names)
        if (std::strcmp(name, listed) == 0) return true;
    return false;
}
