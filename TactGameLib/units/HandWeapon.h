#pragma once
// The weapon a unit holds in a hand.
#include <cstdint>

#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/items/Item.h"

// The item in `hand` of `mode`; null when it is no weapon.
inline CItem* HandWeapon(const TactUnit& unit, int32_t hand, int32_t mode)
{
    CItem* item = unit.GetHandItem(hand, mode);
    return item && item->IsWeapon() ? item : nullptr;
}
