/*
 * Builds equipment orders as CEquipTransaction lists and hands them to UnitMng::PlanEquip, whose
 * result code goes back to the caller. The entry functions first resolve the item from a body slot
 * or the ground, then either share PlanIntoHand or look for a bag place themselves. Whatever
 * cannot be resolved ends in kUnknownUnit before anything is planned. The mode given to the
 * inventory, hand and predict data must be the same one that PlanEquip gets, because the order is
 * worked out against that state.
 */
#include "TactGameLib/ai/AIHandOrders.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"

namespace aiorders {

namespace {

// The first bag slot of `inventory` with room for `item`, and where in it.
bool BagPlace(const Inventory& inventory, const CItem& item, SSimpleTransaction& into)
{
    // Slots are tried in index order, and `into` is written only on success, so a caller can still
    // turn a failed search into a drop on the ground.
    for (int index = 0; index < inventory.GetSlotCount(); ++index) {
        InventorySlot* slot = inventory.GetSlot(index);
        int column = 0, row = 0;
        // CanPlaceItem is passed column and row, which start at 0 for each slot and are then taken
        // over as the place found.
        if (slot && slot->GetKind() == InventorySlot::kBag &&
            inventory.CanPlaceItem(item.id, column, row, slot, true, false)) {
            into.targetSlot = slot->GetTemplate();
            into.x = column;
            into.y = row;
            return true;
        }
    }
    return false;
}

// Plans `item` (tag taken from `source`, or from the ground when null)
// into the weapon hand in `mode`.
int32_t PlanIntoHand(TactUnit& unit, const CItem& item, const SubNormalslot* source, int32_t mode)
{
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    const Inventory* inventory = unit.GetInventory(mode);
    // The hand slot is asked for with the new item's two-handedness, since that can decide which
    // slot receives it.
    const InventorySlot* hand = unit.GetHandSlot(TactUnit::kWeaponHand, mode, item.IsTwoHanded());
    if (!units || !inventory || !hand) return UnitMng::kUnknownUnit;
    CEquipTransaction equip;
    SSimpleTransaction take;
    take.itemTagId = item.tagId;
    take.sourceSlot = source;
    take.isSourceGround = source == nullptr;
    take.targetSlot = hand->GetTemplate();
    equip.Add(take);
    // What the hand held is pushed out and carried on by the next move.
    if (const CItem* held = unit.GetHandItem(TactUnit::kWeaponHand, mode)) {
        SSimpleTransaction away;
        away.itemTagId = held->tagId;
        if (!BagPlace(*inventory, *held, away)) {
            // No bag took the held item, so it goes to the field the unit stands on in this mode;
            // targetSlot stays at its default.
            const SFieldId field = unit.GetPredictData(mode) ? unit.GetPredictData(mode)->field : SFieldId{};
            away.x = field.x;
            away.y = field.y;
            away.posInList = field.posInList;
        }
        equip.Add(away);
    }
    // Both moves travel in one transaction, so the hand is emptied and filled by the same order.
    return units->PlanEquip(unit.id, equip, mode);
}

}  // namespace

int32_t EquipFromSlot(TactUnit& unit, int32_t slotIndex, int32_t index)
{
    const Inventory* inventory = unit.GetInventory(0);
    const InventorySlot* slot = inventory ? inventory->GetSlot(slotIndex) : nullptr;
    const InventoryItem* entry = slot ? slot->GetEntry(index) : nullptr;
    const CItem* item = entry ? GetItemManager()->GetItem(entry->itemId) : nullptr;
    if (!item) return UnitMng::kUnknownUnit;
    // Passing the slot's template marks the item as coming from the body; the null in PickUpToHand
    // marks the ground.
    return PlanIntoHand(unit, *item, slot->GetTemplate(), 0);
}

int32_t PickUpToHand(TactUnit& unit, const SFieldId& field, int32_t itemId)
{
    // Ground list, inventory and plan all use mode 1 here, so the order builds on what the unit
    // has planned already.
    const Ground* ground = unit.GetGroundList(1);
    const GroundSlot* lying = ground ? ground->GetSlot(field) : nullptr;
    // The item must lie on this very field; an id that exists elsewhere in the battle is refused.
    const CItem* item = lying && lying->Contains(itemId) ? GetItemManager()->GetItem(itemId) : nullptr;
    if (!item) return UnitMng::kUnknownUnit;
    return PlanIntoHand(unit, *item, nullptr, 1);
}

int32_t PickUpToBag(TactUnit& unit, const SFieldId& field, int32_t itemId)
{
    const Ground* ground = unit.GetGroundList(1);
    const GroundSlot* lying = ground ? ground->GetSlot(field) : nullptr;
    const CItem* item = lying && lying->Contains(itemId) ? GetItemManager()->GetItem(itemId) : nullptr;
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    const Inventory* inventory = unit.GetInventory(1);
    if (!item || !units || !inventory) return UnitMng::kUnknownUnit;
    SSimpleTransaction take;
    take.itemTagId = item->tagId;
    take.isSourceGround = true;
    // Without bag room nothing is planned; unlike a swap in the hand, there is no fallback to the
    // ground.
    if (!BagPlace(*inventory, *item, take)) return UnitMng::kUnknownUnit;
    CEquipTransaction equip;
    equip.Add(take);
    return units->PlanEquip(unit.id, equip, 1);
}

}  // namespace aiorders
