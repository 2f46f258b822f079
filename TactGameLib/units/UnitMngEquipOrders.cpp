// The equipment orders of UnitMng that build their own transaction: the
// swap of the hand items and the pick-up of everything on a field.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"

namespace {

constexpr int32_t kTaskSwap = 35;

// The first bag slot of `inventory` where the item fits, with its cell.
InventorySlot* FindBagPlace(const Inventory& inventory, int itemId, int& column, int& row)
{
    for (int index = 0; index < inventory.GetSlotCount(); ++index) {
        InventorySlot* slot = inventory.GetSlot(index);
        column = row = 0;
        if (slot && slot->GetKind() == InventorySlot::kBag &&
            inventory.CanPlaceItem(itemId, column, row, slot, true, false))
            return slot;
    }
    return nullptr;
}

}  // namespace

int32_t UnitMng::PlanSwapHands(int32_t unitId, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    const Inventory* inventory = unit->GetInventory(mode);
    if (!inventory) return kUnknownUnit;
    if (inventory->GetRobotHandSlot()) return kCannot;
    const InventorySlot* main = inventory->GetMainHandSlot();
    const InventorySlot* off = inventory->GetOffHandSlot();
    if (!main || !off) return kUnknownUnit;
    const CItem* held = unit->GetHandItem(TactUnit::kWeaponHand, mode);
    const CItem* offItem = inventory->GetOffHandItem();
    const InventorySlot* heldSlot =
        held ? unit->GetHandSlot(TactUnit::kWeaponHand, mode, held->IsTwoHanded()) : nullptr;
    if (!(offItem && !held) && !(held && !held->IsTwoHanded() && heldSlot)) return kNonsense;
    CEquipTransaction swap;
    swap.type = CEquipTransaction::kSwap;
    if (held) {
        SSimpleTransaction toOff;
        toOff.itemTagId = held->tagId;
        toOff.sourceSlot = heldSlot->GetTemplate();
        toOff.targetSlot = off->GetTemplate();
        swap.Add(toOff);
    }
    if (offItem) {
        // Moved out of the off hand by the first move, or taken from it.
        SSimpleTransaction toMain;
        toMain.itemTagId = offItem->tagId;
        toMain.sourceSlot = held ? nullptr : off->GetTemplate();
        toMain.targetSlot = main->GetTemplate();
        swap.Add(toMain);
    }
    UnitTask task;
    task.action = kTaskSwap;
    unit->plannedStateChanged = true;
    return PlanStill(
        *unit, mode, [&swap](TactUnitPlanner& planner) { planner.AppendEquip(swap); }, &task);
}

int32_t UnitMng::PlanPickUpAll(int32_t unitId, const SFieldId& field, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    if (!unit->CanManipulate()) return kCannot;
    const Inventory* inventory = unit->GetInventory(mode);
    const Ground* ground = unit->GetGroundList(mode);
    if (!inventory || !ground) return kUnknownUnit;
    const GroundSlot* lying = ground->GetSlot(field);
    if (!lying || lying->IsEmpty()) return kPlanOk;
    Inventory trial(*inventory);
    CEquipTransaction pickUp;
    for (const int itemId : lying->items) {
        const CItem* item = GetItemManager()->GetItem(itemId);
        if (!item) continue;
        int column = 0, row = 0;
        InventorySlot* bag = FindBagPlace(trial, itemId, column, row);
        if (!bag) continue;
        // The trial copy holds a use of the item while it lives, so later
        // items of the field find the cells this one takes.
        int displaced = -1;
        if (!trial.PlaceItem(itemId, column, row, bag, displaced)) continue;
        SSimpleTransaction take;
        take.itemTagId = item->tagId;
        take.isSourceGround = true;
        take.targetSlot = bag->GetTemplate();
        take.x = column;
        take.y = row;
        pickUp.Add(take);
    }
    if (pickUp.transactions.empty()) return kCannot;
    return PlanEquip(unitId, pickUp, mode);
}
