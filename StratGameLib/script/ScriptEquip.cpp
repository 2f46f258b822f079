/*
 * Gives a squad member an item or an armour chosen by template id. The three item functions differ
 * only in the target they pass to Equip, which checks everything first, creates the item, places
 * it, and then readies it for use. Armour takes a shorter path, because it is set on the member as
 * a template index and no item is created.
 */
#include "StratGameLib/script/ScriptEquip.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/UnitSquad.h"

namespace {

enum class EEquipTarget { kMainHand, kOffHand, kBackPack };

void Equip(CUnitSquad* squad, const char* characterId, const char* itemId, EEquipTarget target)
{
    CSharedData* data = GSharedData();
    CItemManager* items = GetItemManager();
    Store* store = GStore();
    if (!squad || !characterId || !itemId || !data || !items || !store) return;
    CUnitSquadUnit* member = squad->GetSquadUnitByCharacterName(characterId);
    Inventory* inventory = member ? member->GetInventory() : nullptr;
    if (!inventory) return;
    const SubItemTemplate* itemTemplate = data->itemTemplate.Find(itemId);
    // A negative result means the store lacks the template; 0 is a valid position.
    if (!itemTemplate || store->FindByTemplate(itemTemplate) < 0) return;
    const bool hand = target != EEquipTarget::kBackPack;
    InventorySlot* slot = target == EEquipTarget::kMainHand  ? inventory->GetMainHandSlot()
                          : target == EEquipTarget::kOffHand ? inventory->GetOffHandSlot()
                                                             : inventory->FindLargestBagSlot();
    if (!slot) return;

    // Created only after the checks above, so their early returns have no item to release.
    CItem* item = items->CreateItem(itemTemplate);
    if (!item) return;
    // The id is kept because the item is looked up again by it after the reference is released.
    const int id = item->id;
    // A two-handed item goes to the double-hand slot whichever hand was asked for. That slot may
    // be null, hence the second test of `slot` below.
    if (hand && item->IsTwoHanded()) slot = inventory->GetDoubleHandSlot();
    int displaced = -1;
    bool placed = false;
    if (slot && hand) {
        placed = slot->PutItem(id, 0, 0, displaced);
    } else if (slot) {
        int column = 0;
        int row = 0;
        // PlaceItem runs only when CanPlaceItem has agreed, and both share the same column and
        // row.
        placed = inventory->CanPlaceItem(id, column, row, slot, true, true) &&
                 inventory->PlaceItem(id, column, row, slot, displaced);
    }
    // The slot holds its own use of a placed item; an unplaced one goes here.
    items->ReleaseItemRef(item);
    if (!placed) return;
    // -1 means nothing was pushed out; a displaced item is released, not returned to the store.
    if (displaced != -1) items->ReleaseItem(displaced);

    item = items->GetItem(id);
    if (!item) return;
    // Only a weapon in a hand is attached to the unit; one in a bag is just loaded.
    if (hand && item->IsWeapon()) item->weapon.AttachToUnit(member->GetUnit(), true, slot->GetTemplate());
    // An item that counts as both weapon and ammunition is refilled below instead of reloaded.
    if (item->IsWeapon() && !item->IsAmmo()) store->ReloadWeapon(item, 1, false);
    if (item->IsAmmo()) item->ammo.Refill();
}

}  // namespace

void EquipToHand(CUnitSquad* squad, const char* characterId, const char* itemId)
{
    Equip(squad, characterId, itemId, EEquipTarget::kMainHand);
}

void EquipToOffHand(CUnitSquad* squad, const char* characterId, const char* itemId)
{
    Equip(squad, characterId, itemId, EEquipTarget::kOffHand);
}

void EquipToBackPack(CUnitSquad* squad, const char* characterId, const char* itemId)
{
    Equip(squad, characterId, itemId, EEquipTarget::kBackPack);
}

void EquipArmour(CUnitSquad* squad, const char* characterId, const char* itemId)
{
    const CSharedData* data = GSharedData();
    const Store* store = GStore();
    if (!squad || !characterId || !itemId || !data || !store) return;
    CUnitSquadUnit* member = squad->GetSquadUnitByCharacterName(characterId);
    // The index is kept because SetArmourId takes it, while the template serves only for the store
    // check.
    const int index = data->itemTemplate.FindIndex(itemId);
    const SubItemTemplate* itemTemplate = data->itemTemplate.GetItem(index);
    if (!member || !itemTemplate || store->FindByTemplate(itemTemplate) < 0) return;
    member->SetArmourId(index);
}
