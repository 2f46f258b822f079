#pragma once
// The nick of a tactical unit as the battle log's events carry it: the
// campaign unit's nick, an empty text without a unit or record.
#include <string_view>

#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/units/VYXUnit.h"

inline std::u16string_view UnitNick(const TactUnit* unit)
{
    const CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    const char16_t* nick = record ? record->GetNick().GetWide().GetText() : nullptr;
    return nick ? std::u16string_view(nick) : std::u16string_view();
}
