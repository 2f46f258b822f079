/*
 * Finds a mine's template row by joining resource and size, as in "FuelLarge".
 */
#include "VyxLib/database/TerritorySlotTemplateList.h"

int CTerritorySlotTemplateList::FindSized(const char* resource, bool large) const
{
    tvk::CString name(resource);
    name.AppendCStr(large ? "Large" : "Small");
    return FindIndex(name.CStr());
}
