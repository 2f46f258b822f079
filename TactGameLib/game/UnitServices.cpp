// Units and items made during a battle: units of a sub-race, character or
// enemy-unit record, the items handed to them, and the lookups of the
// effect-kind masks. Every item made here gives its creation hold back
// before returning: an item nothing else holds is then gone.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/GroundMaterial.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/texts/RichTextStyle.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// The bits of a ground-material code that name the material.
constexpr int32_t kMaterialCodeMask = 0x7FFF;
// The player's faction kind, which never stands for the enemy.
constexpr int32_t kPlayerFactionKind = 1;

const SubItemTemplate* ItemTemplateAt(const CSharedData& data, int index)
{
    return index >= 0 && static_cast<size_t>(index) < data.itemTemplate.list.size()
               ? &data.itemTemplate.list[static_cast<size_t>(index)]
               : nullptr;
}

const SubNormalslot* SlotAt(const CSharedData& data, int index)
{
    return index >= 0 && static_cast<size_t>(index) < data.normalslot.list.size()
               ? &data.normalslot.list[static_cast<size_t>(index)]
               : nullptr;
}

bool IsHandSlot(const Inventory& inventory, const InventorySlot* slot)
{
    return slot && (slot == inventory.GetMainHandSlot() || slot == inventory.GetOffHandSlot() ||
                    slot == inventory.GetDoubleHandSlot() || slot == inventory.GetRobotHandSlot());
}

}  // namespace

TactUnit* TactGame::CreateUnit(int32_t subRace, int32_t character, int32_t enemyUnit, int32_t squadIndex,
                               const std::string& name)
{
    TactSquad* squad = squadMng ? squadMng->GetSquad(squadIndex) : nullptr;
    CBarracks* barracks = GBarracks();
    if (!squad || !unitMng || !barracks || unitMng->GetUnitCount() >= kMaxUnits) return nullptr;
    auto record = std::make_unique<CVYXUnit>();
    if (subRace != -1)
        record->CreateBySubRace(subRace);
    else if (character != -1)
        record->CreateFromCharacterTemplate(character);
    else if (enemyUnit != -1)
        record->CreateFromEnemyUnitTemplate(enemyUnit);
    else
        return nullptr;
    // An index that names no record leaves the record without a sub-race:
    // no unit can be made of it, and the barracks never see it.
    if (!record->GetSubRace()) return nullptr;
    record->EquipDefaultArmour();
    CVYXUnit* added = record.release();
    barracks->AddUnit(added);
    TactUnit* unit = unitMng->CreateUnit(added, name, -1);
    if (!unit) {
        barracks->RemoveLastUnit();
        return nullptr;
    }
    squad->AddUnit(unit->id, -1);
    if (enemyUnit != -1) EquipFromEnemyUnit(unit, enemyUnit);
    // Sized now rather than at the next step, so that sight and distance
    // lookups of the new unit made before then stay inside the tables.
    if (visibilityMng) visibilityMng->SyncSizes();
    unitMng->ResizeUnitTables();
    return unit;
}

TactUnit* TactGame::PlaceConsoleUnit(const SFieldId& field)
{
    if (!squadMng || !sideMng) return nullptr;
    CTactGameSide* side = sideMng->GetSide(CTactGameSideMng::GetConsoleUnitSideId());
    TactSquad& squad = squadMng->CreateSquad(side, false, "");
    TactUnit* unit = CreateUnit(debugInfo.placeSubRace, -1, debugInfo.placeEnemyUnit, squad.id, "");
    if (!unit) return nullptr;
    if (squad.AI) squad.AI->Init();
    unitMng->MoveUnitTo(unit->id, field);
    debugInfo.placeUnitArmed = false;
    if (visibilityMng) {
        if (UnitVisibilityMng* own = unit->GetVisMng()) own->RebuildVisibilityData();
        visibilityMng->UpdateUnit(*unit);
    }
    return unit;
}

// Weapons first, so that the ammunition of the second pass can go where
// the loaded weapons leave room.
void TactGame::EquipFromEnemyUnit(TactUnit* unit, int32_t enemyUnit)
{
    const CSharedData* data = GSharedData();
    if (!unit || !data || enemyUnit < 0 || static_cast<size_t>(enemyUnit) >= data->enemyunit.list.size()) return;
    const std::vector<SubEquipment>& entries = data->enemyunit.list[static_cast<size_t>(enemyUnit)].ListOfEquipment;
    for (const SubEquipment& entry : entries) {
        const SubNormalslot* slot = SlotAt(*data, entry.normalSlotIndex);
        const SubItemTemplate* weapon = ItemTemplateAt(*data, entry.weaponIndex);
        const SubItemTemplate* ammo = ItemTemplateAt(*data, entry.ammoIndex);
        if (!slot || !weapon) continue;
        if (ammo)
            GiveLoadedWeapon(unit, weapon, ammo, slot, true);
        else
            GiveItem(unit, weapon, slot, true);
    }
    for (const SubEquipment& entry : entries) {
        const SubNormalslot* slot = SlotAt(*data, entry.normalSlotIndex);
        const SubItemTemplate* ammo = ItemTemplateAt(*data, entry.ammoIndex);
        const SubItemTemplate* extra = ItemTemplateAt(*data, entry.equipmentIndex);
        if (!slot) continue;
        for (int i = 0; ammo && i < entry.ammocount; ++i) GiveItem(unit, ammo, slot, false);
        if (extra) GiveItem(unit, extra, slot, false);
    }
}

CItem* TactGame::GiveItem(TactUnit* unit, const SubItemTemplate* itemTemplate, const SubNormalslot* slot, bool asWeapon)
{
    CItemManager* items = GetItemManager();
    if (!unit || !itemTemplate || !slot || !items || !unit->GetVYXUnit()) return nullptr;
    if (!unit->GetVYXUnit()->GetActiveInventory()) return nullptr;
    CItem* item = items->CreateItem(itemTemplate);
    if (item && item->IsAmmo()) item->ammo.Refill();
    return PutIntoSlot(*unit, item, slot, asWeapon);
}

CItem* TactGame::GiveLoadedWeapon(TactUnit* unit, const SubItemTemplate* weaponTemplate,
                                  const SubItemTemplate* ammoTemplate, const SubNormalslot* slot, bool asWeapon)
{
    CItemManager* items = GetItemManager();
    if (!unit || !weaponTemplate || !slot || !items || !unit->GetVYXUnit()) return nullptr;
    if (!unit->GetVYXUnit()->GetActiveInventory()) return nullptr;
    CItem* weapon = items->CreateItem(weaponTemplate);
    if (!weapon || !weapon->IsWeapon()) {
        items->ReleaseItemRef(weapon);
        return nullptr;
    }
    if (weapon->IsSelfAmmo()) {
        weapon->ammo.Refill();
    } else {
        CItem* ammo = items->CreateItem(ammoTemplate);
        if (!ammo || !ammo->IsAmmo()) {
            items->ReleaseItemRef(ammo);
            items->ReleaseItemRef(weapon);
            return nullptr;
        }
        ammo->ammo.Refill();
        int returned = -1;
        CItem::ReloadWeapon(weapon, ammo, returned);
        if (returned != -1) items->ReleaseItem(returned);
        items->ReleaseItemRef(ammo);
    }
    return PutIntoSlot(*unit, weapon, slot, asWeapon);
}

CItem* TactGame::PutIntoSlot(TactUnit& unit, CItem* item, const SubNormalslot* slot, bool asWeapon)
{
    Inventory* inventory = unit.GetVYXUnit()->GetActiveInventory();
    return PutIntoInventorySlot(unit, item, inventory->GetSlot(inventory->FindSlotByTemplate(slot)), asWeapon);
}

CItem* TactGame::PutIntoInventorySlot(TactUnit& unit, CItem* item, InventorySlot* target, bool asWeapon)
{
    CItemManager* items = GetItemManager();
    CVYXUnit* record = unit.GetVYXUnit();
    Inventory* inventory = record->GetActiveInventory();
    if (!item) return nullptr;
    int column = 0, row = 0, displaced = -1;
    const bool placed = target && inventory->CanPlaceItem(item->id, column, row, target, true, !asWeapon) &&
                        inventory->PlaceItem(item->id, column, row, target, displaced);
    if (placed && IsHandSlot(*inventory, target)) record->AssignHeldWeapons();
    if (displaced != -1) items->ReleaseItem(displaced);
    items->ReleaseItemRef(item);
    if (!placed) return nullptr;
    RefreshEquippedUnit(unit);
    return item;
}

void TactGame::RefreshEquippedUnit(TactUnit& unit)
{
    if (unitMng) unitMng->RefreshAll();
    if (unit.GetVYXUnit()) unit.GetVYXUnit()->modelDirty = true;
}

int32_t TactGame::EffectKindMask(int32_t index)
{
    const CSharedData* data = GSharedData();
    if (!data || index < 0 || static_cast<size_t>(index) >= data->material.list.size()) return 0;
    // A material's kind is the ground-material code its cells carry.
    const int32_t kind = data->material.list[static_cast<size_t>(index)].kind;
    return kind >= 0 && kind <= kMaterialCodeMask ? GroundMaterialBit(static_cast<uint16_t>(kind)) : 0;
}

// A mask of one kind answers the first record of that kind, so that the
// index and its mask belong together.
int32_t TactGame::EffectKindForMask(int32_t mask)
{
    const CSharedData* data = GSharedData();
    if (!data) return -1;
    for (size_t i = 0; i < data->material.list.size(); ++i)
        if (EffectKindMask(static_cast<int32_t>(i)) == mask && mask != 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t TactGame::GetMaterialIndexOfFlags(int32_t flags)
{
    // The first material flag set decides, as it does for the ground of a
    // field cell: a stair of metal carries the stairs flag beside its own.
    uint16_t word = 0;
    groundmat::CodeFromFlags(word, flags);
    const int32_t code = word & ~groundmat::kStairsMark;
    const CSharedData* data = GSharedData();
    if (!data) return -1;
    for (size_t i = 0; i < data->material.list.size(); ++i)
        if (data->material.list[i].kind == code) return static_cast<int32_t>(i);
    return -1;
}

bool TactGame::IsMissionItem(const CItem* item) const
{
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    return mission && itemTemplate && itemTemplate->name == mission->GetItemStringId().CStr();
}

namespace {

CTactGameSide* SideOfFactionKind(int32_t kind)
{
    CTactGameSideMng* sides = TactGame::GetTactGameSideMng();
    return sides ? sides->GetSide(CTactGameSideMng::GetSideForGameSide(kind)) : nullptr;
}

}  // namespace

CTactGameSide* TactGame::GetEnemySide() const
{
    if (!mission) return nullptr;
    return SideOfFactionKind(mission->attacker == kPlayerFactionKind ? mission->defender : mission->attacker);
}

CTactGameSide* TactGame::GetFriendlySide() const
{
    return mission ? SideOfFactionKind(mission->GetFriendlySide()) : nullptr;
}

bool TactGame::SetVyxArea(const std::string& areaName)
{
    const CArea* area = areasMng ? areasMng->GetArea(areaName) : nullptr;
    if (!area) return false;
    vyxAreaStringId = area->GetId();
    return true;
}
