// The loot of a battle's end: the soldiers' dropped belongings given back,
// then what the mission keeps from the ground, the corpses and the fallen's
// inventories.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/SlotItemLimit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"
#include "tvk/object/RandomLcg.h"

namespace {

bool IsVisible(const CItem* item) { return item && item->GetTemplate() && item->GetTemplate()->isvisible; }

// Every item of the slot leaves it: a held weapon lets go of the unit, a
// visible item goes to the loot `count` times (the slot's stack), any
// other item is released.
void EmptySlotIntoLoot(InventorySlot& slot, CItemManager& items, std::vector<int>& loot)
{
    for (int taken = 0; slot.GetItemCount() > 0 && taken < kMaxItemsPerSlot; ++taken) {
        CItem* item = slot.GetPlacedItem(0);
        if (item && item->IsWeapon() && slot.AreHands()) item->weapon.DetachFromUnit(true, slot.GetTemplate());
        const int id = slot.RemoveItemAt(0);
        if (!IsVisible(item)) {
            items.ReleaseItem(id);
            continue;
        }
        loot.push_back(id);
        for (int copy = 1; copy < slot.GetCount(); ++copy)
            if (const CItem* clone = items.CloneItem(id)) loot.push_back(clone->id);
    }
}

}  // namespace

void TactGame::RestoreSavedInventories()
{
    if (!unitMng) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
        if (IsOwnSoldier(*unit) && unit->IsAlive() && unit->savedInventory) unit->PickUpSavedInventory();
}

// A lost mission that names an item keeps only that item from the ground:
// the rest stays behind with the battlefield.
void TactGame::CollectLoot()
{
    mission->ReleaseItems();
    CItemManager* items = GetItemManager();
    if (!items) return;
    if (groundMng) {
        const bool onlyMissionItem = !mission->victory && mission->GetItemStringId().GetLength() > 0;
        for (const auto& slot : groundMng->GetGround().slots) {
            for (const int32_t id : slot->items) {
                CItem* item = items->GetItem(id);
                if (!item || (onlyMissionItem && !IsMissionItem(item))) continue;
                items->AcquireItem(item);
                mission->GetItems().push_back(id);
            }
        }
    }
    CollectCorpses();
    CollectFallenInventories();
}

void TactGame::CollectCorpses()
{
    CItemManager* items = GetItemManager();
    if (!unitMng || !items) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        const CVYXUnit* record = unit->GetVYXUnit();
        if (!unit->placed || !record || unit->IsAlive()) continue;
        const SubItemTemplate* corpse = record->GetCorpseTemplate();
        if (!corpse || !corpse->corpse) continue;
        const float draw = static_cast<float>(random->Next()) / 32768.0f;
        if (draw > corpse->corpse->salvageprobability) continue;
        if (const CItem* item = items->CreateItem(corpse)) {
            mission->GetItems().push_back(item->id);
            unit->corpseTaken = true;
        }
    }
}

// A robot's inventory goes with its corpse: without the corpse it stays.
void TactGame::CollectFallenInventories()
{
    CItemManager* items = GetItemManager();
    if (!unitMng || !items) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->placed || unit->IsConscious() || (IsOwnSoldier(*unit) && unit->IsAlive())) continue;
        if (unit->IsRobot() && !unit->corpseTaken) continue;
        Inventory* inventory = unit->GetInventory(0);
        if (!inventory) continue;
        for (int s = 0; s < inventory->GetSlotCount(); ++s)
            EmptySlotIntoLoot(*inventory->GetSlot(s), *items, mission->GetItems());
    }
}
