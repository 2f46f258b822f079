#pragma once
// The addon an item's template makes it (a scope, a silencer ...).
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"

// Null for a null item, an item without a template or one that is no addon.
inline const Addon* AddonOf(const CItem* item)
{
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    return itemTemplate ? itemTemplate->addon.get() : nullptr;
}
