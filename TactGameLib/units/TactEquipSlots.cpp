/*
 * Lets the player rearrange equipment on copies and turns the moves into planned steps. Open
 * builds for each slot a working copy and a source copy of the inventory, the ground and the craft
 * storage; RestoreSlot goes back to the sources. A drag first notes where the item came from, and
 * the following drop combines that with the target into one SSimpleTransaction in the selected
 * slot's transaction. Commit passes filled transactions to the unit manager, while Cancel puts the
 * saved effects back. Both end in ResetAll, which also detaches the campaign units from the
 * battle's inventories.
 */
#include "TactGameLib/units/TactEquipSlots.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/OwnedCopy.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/UnitModelCache.h"

namespace {

// The battle's queue modes: 1 appends to the planned state, 2 replaces from
// the current one, 0 follows the unit's planned-state flag.
bool AppendFlag(const TactUnit& unit, int32_t queueMode)
{
    if (queueMode == 1) return true;
    if (queueMode == 2) return false;
    return unit.UsePlannedState(0);
}

// The registry is asked for the item first, so an id it does not know is skipped.
void ReleaseUse(int32_t itemId)
{
    if (CItemManager* registry = GetItemManager(); registry && registry->GetItem(itemId)) registry->ReleaseItem(itemId);
}

// The unit stands in the craft's area, where its craft storage can be reached.
bool InCraftArea(const SFieldId& field, int32_t shape)
{
    const TactGame* game = TactGame::GetTactGame();
    const AreasManager* areas = game ? TactGame::GetAreasMng() : nullptr;
    const FieldMng* fields = game ? TactGame::GetFieldMng() : nullptr;
    // An empty area name means the battle has no craft area, so no unit can reach the craft
    // storage.
    if (!areas || !fields || game->vyxAreaStringId.empty()) return false;
    const CArea* area = areas->GetArea(game->vyxAreaStringId);
    return area && area->ContainsAnyCoveredField(fields->GetField(field), shape);
}

std::vector<SFieldId> FootprintCells(const SFieldId& field, int32_t shape)
{
    const FieldMng* fields = TactGame::GetFieldMng();
    const ShapeMng* shapes = TactGame::GetShapeMng();
    const Field* cell = fields ? fields->GetField(field) : nullptr;
    if (!cell || !shapes) return {};
    std::vector<Field*> covered;
    shapes->GetCoveredFields(*cell, shape, covered);
    // ToIds is given pointers to const fields, and a vector of Field* does not convert to that
    // type by itself, hence the second vector.
    std::vector<const Field*> cells(covered.begin(), covered.end());
    return fields->ToIds(cells);
}

}  // namespace

// Gives null when no battle exists, which lets ResetAll still empty the slots then.
TactUnit* TactEquipSlots::UnitInSlot(int32_t slot)
{
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units && IsSlot(slot) ? units->GetUnitBySlot(slot) : nullptr;
}

// The common gate of the drag and drop operations: null unless the selected index is in range and
// a unit still stands behind it.
SEquipSlotState* TactEquipSlots::Selected()
{
    return IsSlot(selectedSlot) && UnitInSlot(selectedSlot) ? &slots[static_cast<size_t>(selectedSlot)] : nullptr;
}

// ---- opening and closing -------------------------------------------------------------------

void TactEquipSlots::Open()
{
    if (TactGame* game = TactGame::GetTactGame()) game->Pause();
    ClearDrag();
    // Comes before building, so a slot that has lost its unit does not keep copies or moves from
    // the last time the window was open. The selected slot is not changed.
    ResetAll();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (TactUnit* unit = UnitInSlot(slot)) BuildSlot(slot, *unit);
}

void TactEquipSlots::BuildSlot(int32_t slot, TactUnit& unit)
{
    SEquipSlotState& state = slots[static_cast<size_t>(slot)];
    CVYXUnit* record = unit.GetVYXUnit();
    // A borrowed pointer to the battle's inventory, not a copy. ResetAll has to clear it before
    // the owner replaces that inventory.
    if (record) record->tacticalInventory = unit.GetInventory(1);
    state.appendFlag = AppendFlag(unit, TactGame::GetTactGame()->planModifier);
    // A unit outside the player's squad is shown with mode 0 even when its append flag is set. The
    // flag itself is stored unchanged for Commit.
    const bool planned = state.appendFlag && unit.IsInPlayerSquad();
    const int32_t mode = planned ? 1 : 0;
    const Inventory* inventory = unit.GetInventory(mode);
    state.workInventory = CopyOf(inventory);
    const UnitPredictData* data = unit.GetPredictData(mode);
    // Without prediction data the position comes from the planner's current state and the shape
    // from the unit itself.
    const SFieldId field = data ? data->field : unit.planner->current.field;
    const int32_t shape = data ? data->shapeId : unit.GetShapeId();
    // Uses the unit's default shape, whereas the craft area test below uses the predicted or
    // current one.
    state.dropFields = FootprintCells(field, unit.defaultShapeId);
    // Outside the area the copy stays null, and that null is what makes DropIntoCraft and
    // PutIntoCraft do nothing.
    if (inventory && InCraftArea(field, shape)) state.workCraftStorage = CopyOf(unit.GetSecondInventory(mode));
    state.workGround = GetUnitReachGround(unit.id, planned);
    state.reachFields = GetUnitReachFields(unit, planned);
    // The sources are taken from the finished working copies, before the player can move anything,
    // so a restore gives exactly what the window showed at first.
    state.srcInventory = CopyOf(state.workInventory.get());
    state.srcGround = CopyOf(state.workGround.get());
    state.srcCraftStorage = CopyOf(state.workCraftStorage.get());
    if (record) state.effectBackup = std::make_unique<CEffectManager>(record->GetEffectMng());
}

void TactEquipSlots::Commit()
{
    // Done while the records still point at the battle's inventories; ResetAll below takes those
    // pointers away.
    if (CUnitModelCache* cache = TactGame::Exists() ? TactGame::GetUnitModelCache() : nullptr)
        cache->RefreshHeldItems();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        TactUnit* unit = UnitInSlot(slot);
        const SEquipSlotState& state = slots[static_cast<size_t>(slot)];
        // The append flag is the one fixed when the slot was built, so a queue mode changed while
        // the window is open has no effect on this plan.
        if (unit && unit->IsOrderable() && !state.transaction.transactions.empty())
            TactGame::GetUnitMng()->PlanEquip(unit->id, state.transaction, state.appendFlag ? 1 : 0);
    }
    // The records showed the battle's inventories while the window was
    // open; those belong to the units' predictions, which the next planning
    // replaces, so the records let go of them now.
    ResetAll();
}

void TactEquipSlots::Cancel()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        TactUnit* unit = UnitInSlot(slot);
        const SEquipSlotState& state = slots[static_cast<size_t>(slot)];
        CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
        if (!record || !state.effectBackup) continue;
        // Has to happen before ResetAll, which destroys the backup. The lookups are rebuilt
        // afterwards so that they match the effects just assigned.
        record->GetEffectMng() = *state.effectBackup;
        record->GetEffectMng().RebuildLookups();
    }
    ResetAll();
}

// Assigning a fresh state frees the copies and the effect backup and empties the transaction.
void TactEquipSlots::ResetSlot(int32_t slot) { slots[static_cast<size_t>(slot)] = SEquipSlotState(); }

void TactEquipSlots::ResetAll()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // A missing unit or record skips only the detaching; the slot is emptied regardless.
        if (TactUnit* unit = UnitInSlot(slot))
            if (CVYXUnit* record = unit->GetVYXUnit()) record->tacticalInventory = nullptr;
        ResetSlot(slot);
    }
}

// ---- per slot --------------------------------------------------------------------------------

void TactEquipSlots::RestoreSlot(int32_t slot)
{
    if (!IsSlot(slot)) return;
    SEquipSlotState& state = slots[static_cast<size_t>(slot)];
    state.workInventory = CopyOf(state.srcInventory.get());
    state.workGround = CopyOf(state.srcGround.get());
    state.workCraftStorage = CopyOf(state.srcCraftStorage.get());
    // The recorded moves belong to the arrangement just discarded, and Commit would plan them if
    // they stayed. The drop fields, the append flag and the effect backup are kept.
    state.transaction = CEquipTransaction();
}

void TactEquipSlots::RestoreAll()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (UnitInSlot(slot)) RestoreSlot(slot);
}

void TactEquipSlots::SelectSlot(int32_t slot)
{
    const TactUnit* unit = UnitInSlot(slot);
    // A slot that fails the test leaves the earlier selection in place.
    if (unit && unit->CanManageInventory()) selectedSlot = slot;
}

TactUnit* TactEquipSlots::GetSelectedUnit() const { return IsSlot(selectedSlot) ? UnitInSlot(selectedSlot) : nullptr; }

Inventory* TactEquipSlots::GetWorkInventory() const
{
    return IsSlot(selectedSlot) ? slots[static_cast<size_t>(selectedSlot)].workInventory.get() : nullptr;
}

Ground* TactEquipSlots::GetWorkGround() const
{
    return IsSlot(selectedSlot) ? slots[static_cast<size_t>(selectedSlot)].workGround.get() : nullptr;
}

Inventory* TactEquipSlots::GetWorkCraftStorage() const
{
    return IsSlot(selectedSlot) ? slots[static_cast<size_t>(selectedSlot)].workCraftStorage.get() : nullptr;
}

// ---- drag and drop ---------------------------------------------------------------------------

void TactEquipSlots::StartDragFromSlot(const SubNormalslot* slot)
{
    // The slot pointer and the two flags describe one source between them, so each start of a drag
    // sets all three and no trace of an earlier drag remains.
    dragSourceSlot = slot;
    dragFromGround = dragFromCraft = false;
}

void TactEquipSlots::StartDragFromCraft()
{
    dragSourceSlot = nullptr;
    dragFromGround = false;
    dragFromCraft = true;
}

void TactEquipSlots::ClearDrag()
{
    dragSourceSlot = nullptr;
    dragFromGround = dragFromCraft = false;
}

CItem* TactEquipSlots::TakeFromGround(int32_t itemId)
{
    SEquipSlotState* state = Selected();
    // RemoveItem answers -1 when the item does not lie there; the drag state is then left
    // untouched.
    if (!state || !state->workGround || state->workGround->RemoveItem(itemId) == -1) return nullptr;
    dragSourceSlot = nullptr;
    dragFromGround = true;
    dragFromCraft = false;
    return GetGameItem(itemId);
}

SSimpleTransaction TactEquipSlots::MoveFromDrag(int32_t itemId) const
{
    SSimpleTransaction move;
    const CItem* item = GetGameItem(itemId);
    // The move carries the item's tag id, not the item id passed in; -1 stands for an item that
    // does not exist.
    move.itemTagId = item ? item->tagId : -1;
    move.sourceSlot = dragSourceSlot;
    move.isSourceGround = dragFromGround;
    move.isSourceVYX = dragFromCraft;
    return move;
}

int TactEquipSlots::ReloadLength(const Inventory* inventory, const SubNormalslot* slot, int32_t x, int32_t y,
                                 int32_t itemId) const
{
    const TactUnit* unit = GetSelectedUnit();
    const InventorySlot* holder = inventory ? inventory->GetSlot(inventory->FindSlotByTemplate(slot)) : nullptr;
    // Guards the GetCell call below: in a holder 4 cells wide, x may be 0 to 3. A cell outside, or
    // one without an item, gives a reload time of 0.
    if (!unit || !holder || x < 0 || y < 0 || x >= holder->GetWidth() || y >= holder->GetHeight()) return 0;
    const CItem* weapon = GetGameItem(holder->GetCell(x, y));
    return weapon ? unit->GetParams()->GetReloadTime(weapon, GetGameItem(itemId)) : 0;
}

// Takes the move by value and completes it. The drag is cleared last, so callers must have read it
// through MoveFromDrag before they come here.
void TactEquipSlots::RecordDrop(SEquipSlotState& state, SSimpleTransaction move, const Inventory* inventory,
                                const SubNormalslot* slot, int32_t x, int32_t y, int32_t itemId, bool reload)
{
    move.x = x;
    move.y = y;
    move.isReload = reload;
    if (reload) move.reloadLength = ReloadLength(inventory, slot, x, y, itemId);
    state.transaction.Add(move);
    ClearDrag();
}

void TactEquipSlots::DropIntoSlot(const SubNormalslot* target, int32_t x, int32_t y, int32_t itemId, bool reload)
{
    SEquipSlotState* state = Selected();
    if (!state || !state->workInventory) return;
    SSimpleTransaction move = MoveFromDrag(itemId);
    move.targetSlot = target;
    RecordDrop(*state, move, state->workInventory.get(), target, x, y, itemId, reload);
}

void TactEquipSlots::DropIntoCraft(int32_t x, int32_t y, int32_t itemId, bool reload)
{
    SEquipSlotState* state = Selected();
    if (!state || !state->workCraftStorage) return;
    SSimpleTransaction move = MoveFromDrag(itemId);
    move.isTargetVYX = true;
    // The craft target is marked by the flag alone. The first slot's template serves only to find
    // the weapon when the reload time is looked up.
    const InventorySlot* first = state->workCraftStorage->GetSlot(0);
    RecordDrop(*state, move, state->workCraftStorage.get(), first ? first->GetTemplate() : nullptr, x, y, itemId,
               reload);
}

bool TactEquipSlots::PutIntoCraft(int32_t itemId)
{
    SEquipSlotState* state = Selected();
    InventorySlot* first = state && state->workCraftStorage ? state->workCraftStorage->GetSlot(0) : nullptr;
    int column = 0, row = 0, displaced = -1;
    // CanPlaceItem fills column and row, which PutItem then uses, so the order of these tests
    // matters. Any failure returns before a use is released or a move recorded.
    if (!first || !GetGameItem(itemId) || !first->CanPlaceItem(itemId, column, row, true, false) ||
        !first->PutItem(itemId, column, row, displaced))
        return false;
    // -1 means that no other item was pushed out of the cell.
    if (displaced != -1) ReleaseUse(displaced);
    ReleaseUse(itemId);
    // Only records the move; PutItem has already placed the item in the working copy.
    DropIntoCraft(column, row, itemId, false);
    return true;
}

void TactEquipSlots::DropToGround(const SFieldId& field, int32_t itemId)
{
    SEquipSlotState* state = Selected();
    if (!state || !state->workInventory || !GetGameItem(itemId)) return;
    SSimpleTransaction move = MoveFromDrag(itemId);
    // A ground target is given by the field's three numbers, with neither a target slot nor the
    // craft flag set.
    move.x = field.x;
    move.y = field.y;
    move.posInList = field.posInList;
    state->transaction.Add(move);
    ClearDrag();
}

void TactEquipSlots::DropAtRandom(int32_t itemId)
{
    SEquipSlotState* state = Selected();
    SFieldId chosen;
    // AddItemAtRandom puts the item into the working ground and reports the field in `chosen`,
    // which the recorded move then names. If it finds no place, nothing is recorded.
    if (state && state->workGround && state->workGround->AddItemAtRandom(state->dropFields, itemId, chosen))
        DropToGround(chosen, itemId);
    // Comes after the recording, because DropToGround still looks the item up for its tag id.
    ReleaseUse(itemId);
}
