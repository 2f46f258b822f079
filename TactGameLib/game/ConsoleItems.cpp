// The items the developers' console hands out by template name: a new item
// into the hands, an add-on onto the held weapon, new ammunition into it.
// Every item made here gives its creation hold back before returning, so an
// item that found no place is gone again.
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

const SubItemTemplate* TemplateNamed(const std::string& name)
{
    const CSharedData* data = GSharedData();
    return data ? data->itemTemplate.Find(name.c_str()) : nullptr;
}

Inventory* InventoryOf(TactUnit* unit)
{
    CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    return record ? record->GetActiveInventory() : nullptr;
}

// The weapon in the robot hand, both hands or the main hand, in that order.
CItem* HeldWeapon(const Inventory& inventory)
{
    for (CItem* item : {inventory.GetRobotHandItem(), inventory.GetDoubleHandItem(), inventory.GetMainHandItem()})
        if (item && item->IsWeapon()) return item;
    return nullptr;
}

// Loads `weapon` with a new, full item of `ammoTemplate`; what the weapon
// held before and the new item's creation hold are released.
bool LoadNewAmmo(CItem& weapon, const SubItemTemplate* ammoTemplate)
{
    CItemManager* items = GetItemManager();
    CItem* ammo = items && ammoTemplate ? items->CreateItem(ammoTemplate) : nullptr;
    if (!ammo) return false;
    bool loaded = false;
    if (ammo->IsAmmo()) {
        ammo->ammo.Refill();
        int returned = -1;
        loaded = CItem::ReloadWeapon(&weapon, ammo, returned);
        if (returned != -1) items->ReleaseItem(returned);
    }
    items->ReleaseItemRef(ammo);
    return loaded;
}

const SubItemTemplate* FirstAcceptedAmmo(const SubItemTemplate& weaponTemplate)
{
    const CSharedData* data = GSharedData();
    if (!data || !weaponTemplate.weapon || weaponTemplate.weapon->ListOfWeaponAmmo.empty()) return nullptr;
    return data->itemTemplate.GetItem(weaponTemplate.weapon->ListOfWeaponAmmo.front().ammoITIndex);
}

InventorySlot* HandsFor(const Inventory& inventory, const CItem& item)
{
    if (InventorySlot* robot = inventory.GetRobotHandSlot()) return robot;
    return item.IsTwoHanded() ? inventory.GetDoubleHandSlot() : inventory.GetMainHandSlot();
}

}  // namespace

CItem* TactGame::EquipByName(TactUnit* unit, const std::string& itemTemplate)
{
    const SubItemTemplate* found = TemplateNamed(itemTemplate);
    CItemManager* items = GetItemManager();
    Inventory* inventory = InventoryOf(unit);
    if (!found || !items || !inventory) return nullptr;
    CItem* item = items->CreateItem(found);
    if (!item) return nullptr;
    if (item->IsAmmo())
        item->ammo.Refill();
    else if (item->IsWeapon() && !item->IsSelfAmmo())
        LoadNewAmmo(*item, FirstAcceptedAmmo(*found));
    return PutIntoInventorySlot(*unit, item, HandsFor(*inventory, *item), true);
}

bool TactGame::AttachAddonByName(TactUnit* unit, const std::string& addonTemplate)
{
    const SubItemTemplate* found = TemplateNamed(addonTemplate);
    CItemManager* items = GetItemManager();
    Inventory* inventory = InventoryOf(unit);
    CItem* weapon = inventory ? HeldWeapon(*inventory) : nullptr;
    if (!found || !items || !weapon) return false;
    CItem* addon = items->CreateItem(found);
    if (!addon) return false;
    const int addonId = addon->id;
    const int previous = addon->IsAddon() ? weapon->weapon.FitAddon(addonId) : addonId;
    const bool fitted = previous != addonId;
    if (fitted && previous != -1) items->ReleaseItem(previous);
    items->ReleaseItemRef(addon);
    if (fitted) RefreshEquippedUnit(*unit);
    return fitted;
}

bool TactGame::LoadAmmoByName(TactUnit* unit, const std::string& ammoTemplate)
{
    const SubItemTemplate* found = TemplateNamed(ammoTemplate);
    Inventory* inventory = InventoryOf(unit);
    CItem* weapon = inventory ? HeldWeapon(*inventory) : nullptr;
    if (!found || !found->ammo || !weapon || !LoadNewAmmo(*weapon, found)) return false;
    RefreshEquippedUnit(*unit);
    return true;
}
