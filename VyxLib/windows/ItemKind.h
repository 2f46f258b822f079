#pragma once
// The kind of an item in the words of the "Common" texts ("ITEM_WEAPON",
// "ITEM_AMMO" ...), which the equipment, storage and manufacture windows show.
class CItem;
struct SubItemTemplate;

// The "Common" key of the kind of an item of `itemTemplate` (`item` may be
// null: the template's kind).
const char* ItemKindKey(const CItem* item, const SubItemTemplate& itemTemplate);
