#include "VyxLib/objects/ClassIdentity.h"

tvk::CString& CClassIdentity::GetClassNameInto(tvk::CString& name) const
{
    name = GetClassName();
    return name;
}

bool CClassIdentity::IsA(const char* name) const { return IsNameInList(name, {GetClassName()}); }
