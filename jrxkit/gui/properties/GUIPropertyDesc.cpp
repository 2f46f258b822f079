/*
 * Parses an enumeration's item text once, when the descriptor is constructed, and then uses the
 * items to translate between names and the integers that the owner's accessors take and give.
 */
#include "jrxkit/gui/properties/GUIPropertyDesc.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "jrxkit/gui/window/GUIWnd.h"

CGUIPropertyDesc::CGUIPropertyDesc(CGUIWnd* owner, const char* name, int32_t type, const SGUIPropertyAccess& access,
                                   const char* enumText)
    : access(access), owner(owner), name(name), type(type)
{
    if (type == ptEnum) items = ParseEnumText(enumText);
}

void CGUIPropertyDesc::SetEnumByName(const tvk::CString& text) const
{
    if (!access.setInt || !owner) return;
    int32_t value = 0;
    for (const SGUIEnumItem& item : items)
        if (item.name.Equals(text.CStr())) value = item.value;
    access.setInt(*owner, value);
}

tvk::CString& CGUIPropertyDesc::GetEnumName(tvk::CString& out) const
{
    if (!access.getInt || !owner) return out;
    const int32_t value = access.getInt(*owner);
    const SGUIEnumItem* found = nullptr;
    for (const SGUIEnumItem& item : items)
        if (item.value == value) found = &item;
    if (found) out = found->name;
    return out;
}

std::vector<SGUIEnumItem> CGUIPropertyDesc::ParseEnumText(const char* text)
{
    std::vector<SGUIEnumItem> result;
    if (!text) return result;
    int32_t next = 0;
    const char* cursor = text;
    while (*cursor) {
        const char* end = std::strchr(cursor, ' ');
        if (!end) end = cursor + std::strlen(cursor);
        const std::string item(cursor, end);
        // Steps over the blank, but stays on the terminator after the last item so that the loop
        // ends.
        cursor = *end ? end + 1 : end;
        // Doubled or leading blanks give empty items, which use up no value.
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        SGUIEnumItem entry;
        // Without an equals sign the position is npos, and substr then takes the whole item.
        entry.name = item.substr(0, equals).c_str();
        // "A B=5 C" gives A 0, B 5 and C 6. An item with nothing after the equals sign gets 0.
        entry.value = equals == std::string::npos ? next : int32_t(std::strtol(item.c_str() + equals + 1, nullptr, 10));
        next = entry.value + 1;
        result.push_back(entry);
    }
    return result;
}
