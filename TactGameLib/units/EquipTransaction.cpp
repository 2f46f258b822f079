/*
 * Times, runs and saves lists of item moves between a unit's body slots, craft storage and the
 * ground, and can drop a whole inventory and gather it up again. Resolve works out one duration
 * and one animation without touching an item. ExecuteEquipTransaction runs the list through a
 * CExecution, which takes each item into transit and puts it at its target; an item pushed out of
 * its place becomes the carried one, for a later move without a source. The order of moves
 * therefore matters, and a failed move ends the run with the held items sent to the ground.
 */
#include "TactGameLib/units/EquipTransaction.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/SlotItemLimit.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

// ---- resolving ----------------------------------------------------------------------------

namespace {

bool IsHandsSlot(const SubNormalslot* slot) { return slot && slot->arehands; }

// The duration and animation of one move (before the unit's equip speed).
void MoveCost(const SSimpleTransaction& move, size_t position, int animSoFar, int& ticks, int& anim)
{
    const int bodyTime = static_cast<int>(DEFAULT_EQUIP_TIME);
    const int groundTime = static_cast<int>(DEFAULT_EQUIP_GROUND_TIME);
    // Reloading a weapon in a hand lasts reloadLength. Elsewhere the weapon must be reached as
    // well, so the ground or body time is the lower limit: with a body time of 30, a reloadLength
    // of 20 gives 30, while 50 stays 50.
    if (move.isReload) {
        ticks = move.reloadLength;
        anim = CEquipTransaction::kAnimReload;
        if (IsHandsSlot(move.targetSlot)) return;
        if (move.isTargetVYX) {
            ticks = std::max(ticks, groundTime);
            anim = CEquipTransaction::kAnimGround;
        } else {
            ticks = std::max(ticks, bodyTime);
            anim = CEquipTransaction::kAnimBody;
        }
        return;
    }
    const bool targetGround = move.IsTargetGround();
    // Moves that stay on the ground or inside the craft storage cost nothing. This test has to
    // precede the next one, which charges ground time as soon as either end matches.
    if ((move.isSourceGround && targetGround) || (move.isSourceVYX && move.isTargetVYX)) {
        ticks = 0;
        anim = CEquipTransaction::kAnimNone;
        return;
    }
    if (move.isSourceGround || targetGround || move.isSourceVYX || move.isTargetVYX) {
        ticks = groundTime;
        anim = CEquipTransaction::kAnimGround;
        return;
    }
    // Shifting an item within one body slot is free. A carried item has no source slot and is
    // charged below.
    if (move.sourceSlot && move.sourceSlot == move.targetSlot) {
        ticks = 0;
        anim = CEquipTransaction::kAnimNone;
        return;
    }
    ticks = bodyTime;
    anim = CEquipTransaction::kAnimBody;
    // Swapping two hands takes two moves: position 0 goes from hand to hand and pushes the other
    // item out, and position 1 puts that carried item into the free hand. Both give kAnimHands but
    // still cost body time. A hand filled from another body slot stays kAnimBody.
    const bool firstFromHand = position == 0 && IsHandsSlot(move.sourceSlot);
    const bool secondOfHands = position == 1 && animSoFar == CEquipTransaction::kAnimHands &&
                               (IsHandsSlot(move.sourceSlot) || move.IsSourceCarried());
    if (IsHandsSlot(move.targetSlot) && (firstFromHand || secondOfHands)) anim = CEquipTransaction::kAnimHands;
}

float EquipSpeedOf(const TactUnit& unit)
{
    CVYXUnit* record = unit.GetVYXUnit();
    // Zero stands for no known speed; Resolve then leaves durations unscaled instead of dividing
    // by it.
    if (!record) return 0.0f;
    return record->GetAttrSkillList().GetAtomicSkillValue(
        CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kEquipSpeed));
}

}  // namespace

void CEquipTransaction::Resolve(const TactUnit* unit)
{
    // Both results start afresh, so a repeated call does not build on the last one. Without a unit
    // or moves, the length stays 0 and the animation follows from the type alone.
    length = 0;
    animType = type == kReload ? kAnimReload : type == kSwap ? kAnimHands : kAnimNone;
    if (!unit || transactions.empty()) return;
    const float speed = EquipSpeedOf(*unit);
    for (size_t i = 0; i < transactions.size(); ++i) {
        int ticks = 0;
        int anim = kAnimNone;
        MoveCost(transactions[i], i, animType, ticks, anim);
        // A higher speed shortens the move: 40 ticks at speed 1.5 give 26.67, rounded to 27.
        // Durations are not summed, so moves of 20, 50 and 30 ticks make a length of 50.
        if (speed != 0.0f) ticks = static_cast<int>(std::lround(static_cast<float>(ticks) / speed));
        length = std::max(length, ticks);
        if (type == kReload || type == kSwap) continue;
        // Ground outranks body, body outranks hands, and hands outrank none. The update belongs
        // inside the loop because MoveCost reads animType for the second move. A reload into a
        // hand gives kAnimReload, which matches no branch and leaves animType alone.
        if (anim == kAnimGround)
            animType = kAnimGround;
        else if (anim == kAnimBody && animType != kAnimGround)
            animType = kAnimBody;
        else if (anim == kAnimHands && animType == kAnimNone)
            animType = kAnimHands;
    }
}

// ---- executing ----------------------------------------------------------------------------

namespace {

// One execution: the inventories and ground it works on, the item in transit
// and the carried item. Each id it holds owns one use.
class CExecution {
public:
    // References and a span are kept, not copies, so the object must not outlive what it was
    // given.
    CExecution(TactUnit& owner, bool effects, Inventory& body, Inventory& storage, Ground& onGround,
               std::span<const SFieldId> fields)
        : unit(owner), castEffects(effects), inventory(body), craft(storage), ground(onGround), reachable(fields)
    {}

    bool Run(const CEquipTransaction& transaction)
    {
        // Moves run in list order, since one may place what an earlier one pushed out. An item
        // still carried after the last move is a failure too, because no move gave it a place.
        for (const SSimpleTransaction& move : transaction.transactions)
            if (!Move(move, transaction.type == CEquipTransaction::kReload)) return Fail();
        if (carried != -1) return Fail();
        return true;
    }

    // Drops whatever is still held at random reachable fields.
    bool Fail()
    {
        // Drop passes over an id of -1, so both calls are valid wherever the failure happened.
        Drop(inTransit);
        Drop(carried);
        return false;
    }

    // The item goes to a random reachable field (the unit's own field when
    // none is given); the id's use passes to the ground.
    void Drop(int& id)
    {
        if (id == -1) return;
        SFieldId chosen;
        const bool dropped =
            reachable.empty() ? ground.AddItem(unit.GetFieldId(), id) : ground.AddItemAtRandom(reachable, id, chosen);
        if (!dropped) tvk::LogPrintf("Equipment: item %d of unit %d has no field to drop on\n", id, unit.id);
        ReleaseGameItem(id);
        id = -1;
    }

private:
    InventorySlot* BodySlot(const SubNormalslot* slotTemplate) const
    {
        return inventory.GetSlot(inventory.FindSlotByTemplate(slotTemplate));
    }

    bool IsReachable(const SFieldId& field) const
    {
        return std::find(reachable.begin(), reachable.end(), field) != reachable.end();
    }

    void Detach(int id, const SubNormalslot* slotTemplate) const
    {
        // An id without an item, or with an item that is no weapon, is passed over, so Put can
        // hand in `pushed` unchecked.
        if (CItem* item = GetGameItem(id); item && item->IsWeapon())
            item->weapon.DetachFromUnit(castEffects, slotTemplate);
    }

    void Attach(int id, const SubNormalslot* slotTemplate) const
    {
        if (CItem* item = GetGameItem(id); item && item->IsWeapon())
            item->weapon.AttachToUnit(unit.GetVYXUnit(), castEffects, slotTemplate);
    }

    // Takes the moving item into `inTransit`; false when it is not where the
    // move says.
    bool Take(const SSimpleTransaction& move, InventorySlot* source)
    {
        if (source) {
            const int entry = source->FindEntryIndexByTag(move.itemTagId);
            if (entry == -1) return false;
            // The cell is noted before the removal, because PutBack needs it once the entry is
            // gone.
            sourceColumn = source->GetEntry(entry)->posX;
            sourceRow = source->GetEntry(entry)->posY;
            inTransit = source->RemoveItemAt(entry);
            return inTransit != -1;
        }
        if (move.isSourceGround) {
            GroundSlot* slot = ground.FindSlotWithTag(move.itemTagId);
            // A ground item can be taken only from a reachable field, even if its tag is found
            // elsewhere.
            if (!slot || !IsReachable(slot->fieldId)) return false;
            inTransit = ground.RemoveItem(slot->items[static_cast<size_t>(slot->IndexOfTag(move.itemTagId))]);
            return inTransit != -1;
        }
        // With no slot or ground as source, the item must be the carried one and its tag must
        // agree. Clearing `carried` makes room for whatever this move pushes out in turn.
        const CItem* item = GetGameItem(carried);
        if (move.isSourceVYX || !item || item->tagId != move.itemTagId) return false;
        inTransit = carried;
        carried = -1;
        return true;
    }

    // Puts `inTransit` where the move says; `pushed` gets an item that had to
    // make room.
    bool Put(const SSimpleTransaction& move, Inventory* targetInventory, InventorySlot* target, int& pushed)
    {
        pushed = -1;
        if (!target) {
            const SFieldId field = move.TargetField();
            // Without a running game there is no grid to ask, but the reach test still applies.
            const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
            if ((grid && !grid->GetField(field)) || !IsReachable(field) || !ground.AddItem(field, inTransit))
                return false;
            // The ground now has its own use, so the one held in transit is given up. Clearing the
            // id keeps Fail from dropping the item again.
            ReleaseGameItem(inTransit);
            inTransit = -1;
            return true;
        }
        // A hand holds its one item at its first cell: the orders that fill
        // or swap the hands and reload the weapon held name no cell, and a
        // move without a place would drop the item to the ground.
        int column = move.x;
        int row = move.y;
        if (target->AreHands() && (column < 0 || row < 0)) column = row = 0;
        // A reload does not place the item: the weapon in the target cell takes the ammunition,
        // and whatever ReloadWeapon returns in `pushed` is handled like an item pushed out of its
        // cell.
        if (move.isReload) {
            CItem* weapon = GetGameItem(target->GetCell(column, row));
            CItem* ammunition = GetGameItem(inTransit);
            if (!ammunition || !ammunition->IsAmmo() || !CItem::ReloadWeapon(weapon, ammunition, pushed)) return false;
            ReleaseGameItem(inTransit);
            inTransit = -1;
            return true;
        }
        // CanPlaceItem may change column and row, so PlaceItem must run after it and with the same
        // variables.
        if (!targetInventory->CanPlaceItem(inTransit, column, row, target, false, false) ||
            !targetInventory->PlaceItem(inTransit, column, row, target, pushed))
            return false;
        // The weapon pushed out of the hand is detached before the new one is attached, so the two
        // do not overlap in one slot.
        if (target->AreHands()) {
            Detach(pushed, move.targetSlot);
            Attach(inTransit, move.targetSlot);
        }
        ReleaseGameItem(inTransit);
        inTransit = -1;
        return true;
    }

    bool Move(const SSimpleTransaction& move, bool reloadTransaction)
    {
        if (move.itemTagId == -1) return false;
        InventorySlot* craftSlot = craft.GetSlot(0);
        InventorySlot* source = move.isSourceVYX ? craftSlot : nullptr;
        // Both slots are looked up before Take, so a move naming a slot this body lacks fails with
        // nothing in transit.
        if (move.sourceSlot && !(source = BodySlot(move.sourceSlot))) return false;
        InventorySlot* target = move.isTargetVYX ? craftSlot : nullptr;
        if (move.targetSlot && !(target = BodySlot(move.targetSlot))) return false;
        // Reset for each move, so PutBack cannot use an earlier move's cell. They stay -1 when the
        // item comes from the ground or was carried.
        sourceColumn = sourceRow = -1;
        if (!Take(move, source)) return false;
        if (source && source->AreHands()) Detach(inTransit, move.sourceSlot);
        int pushed = -1;
        if (!Put(move, move.isTargetVYX ? &craft : &inventory, target, pushed)) return false;
        // Only one item can be carried. A second is dropped here, and the false result makes Run
        // drop the first. A chain still works: when carried B is moved onto C, Take has emptied
        // `carried` before C is pushed out.
        if (pushed != -1 && carried != -1) {
            Drop(pushed);
            return false;
        }
        if (pushed != -1) carried = pushed;
        // In a kReload transaction the returned ammunition is settled at once. In other types it
        // stays carried, and a later move has to place it.
        if (reloadTransaction && carried != -1) return PutBack(move, source);
        return true;
    }

    // The old or left-over ammunition of a reload goes to the cell the new
    // one came from.
    bool PutBack(const SSimpleTransaction& move, InventorySlot* source)
    {
        // Ammunition that came from the ground or was carried has no cell to return to; the false
        // result leads to Fail, which drops the remainder.
        if (!source || sourceColumn < 0) return false;
        Inventory& owner = move.isSourceVYX ? craft : inventory;
        int column = sourceColumn;
        int row = sourceRow;
        int pushed = -1;
        if (!owner.CanPlaceItem(carried, column, row, source, false, false) ||
            !owner.PlaceItem(carried, column, row, source, pushed))
            return false;
        ReleaseGameItem(carried);
        carried = -1;
        // An item pushed out of that cell goes to the ground without failing the reload.
        Drop(pushed);
        return true;
    }

    TactUnit& unit;
    bool castEffects;
    Inventory& inventory;
    Inventory& craft;
    Ground& ground;
    std::span<const SFieldId> reachable;
    // -1 means nothing is held. Each of these ids owns a use, which must be released or passed on
    // before the id is overwritten.
    int inTransit = -1;
    int carried = -1;
    int sourceColumn = -1;
    int sourceRow = -1;
};

}  // namespace

bool ExecuteEquipTransaction(TactUnit* unit, bool castEffects, const CEquipTransaction& transaction,
                             Inventory* inventory, Inventory* craftStorage, Ground* ground,
                             std::span<const SFieldId> reachable)
{
    // Move uses the craft storage's first slot without testing it, so it is required even when no
    // move touches the storage. Nothing has been moved when this returns false.
    if (!unit || !inventory || !ground || !craftStorage || !craftStorage->GetSlot(0)) return false;
    CExecution execution(*unit, castEffects, *inventory, *craftStorage, *ground, reachable);
    return execution.Run(transaction);
}

// ---- the temporary drop and the pick-up ---------------------------------------------------

namespace {

bool IsVisibleOnGround(const CItem* item) { return item && item->GetTemplate() && item->GetTemplate()->isvisible; }

// The id's use passes to the ground at a random reachable field (kept when
// there is none).
void DropAtRandom(Ground& ground, int id, std::span<const SFieldId> reachable)
{
    SFieldId chosen;
    if (!ground.AddItemAtRandom(reachable, id, chosen))
        tvk::LogPrintf("Equipment: item %d has no field to drop on\n", id);
    ReleaseGameItem(id);
}

}  // namespace

void DropInventoryToGround(TactUnit* /*unit*/, Inventory& inventory, Ground& ground, std::unique_ptr<Inventory>& saved,
                           std::span<const SFieldId> reachable)
{
    // The copy must come before the loop, as it records the cells that PickUpSavedInventory
    // restores from.
    saved = std::make_unique<Inventory>(inventory);
    for (int s = 0; s < inventory.GetSlotCount(); ++s) {
        InventorySlot* slot = inventory.GetSlot(s);
        // Removing an item shifts the next one to n, so n advances only past items that stay. With
        // visible, hidden, visible: the first goes, the hidden one moves to 0 and is passed, and
        // the last goes from 1. `visited` bounds the loop.
        for (int visited = 0, n = 0; n < slot->GetItemCount() && visited < kMaxItemsPerSlot; ++visited) {
            CItem* item = slot->GetPlacedItem(n);
            if (!IsVisibleOnGround(item)) {
                ++n;
                continue;
            }
            if (slot->AreHands() && item->IsWeapon()) item->weapon.DetachFromUnit(true, slot->GetTemplate());
            DropAtRandom(ground, slot->RemoveItemAt(n), reachable);
        }
    }
}

void PickUpSavedInventory(TactUnit* unit, Inventory& inventory, Ground& ground, std::unique_ptr<Inventory>& saved,
                          std::span<const SFieldId> reachable)
{
    if (!saved) return;
    CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    for (int s = 0; s < saved->GetSlotCount(); ++s) {
        const InventorySlot* savedSlot = saved->GetSlot(s);
        InventorySlot* slot = inventory.GetSlot(inventory.FindSlotByTemplate(savedSlot->GetTemplate()));
        if (!slot) continue;
        for (int n = 0; n < savedSlot->GetItemCount(); ++n) {
            const InventoryItem* entry = savedSlot->GetEntry(n);
            int column = entry->posX;
            int row = entry->posY;
            // A changed column or row means the saved cell itself is not available; the item then
            // stays on the ground instead of landing elsewhere.
            if (!inventory.CanPlaceItem(entry->itemId, column, row, slot, false, false) || column != entry->posX ||
                row != entry->posY)
                continue;
            const CItem* copy = GetGameItem(entry->itemId);
            // The ground is searched by tag, and the id found there is the one placed. An item
            // that is not on the ground, such as one never dropped, is skipped.
            const int id = copy ? ground.RemoveItemByTag(copy->tagId) : -1;
            if (id == -1) continue;
            int pushed = -1;
            // The check is repeated for the id from the ground. That item has already been picked
            // up, so on failure it is dropped again rather than left without a holder.
            if (!inventory.CanPlaceItem(id, column, row, slot, false, false) ||
                !inventory.PlaceItem(id, column, row, slot, pushed)) {
                DropAtRandom(ground, id, reachable);
                continue;
            }
            // The inventory's own use keeps the item alive after this release, so it can still be
            // looked up below.
            ReleaseGameItem(id);
            CItem* placed = GetGameItem(id);
            if (slot->AreHands() && placed && placed->IsWeapon())
                placed->weapon.AttachToUnit(record, true, slot->GetTemplate());
            if (CItem* out = GetGameItem(pushed); out && slot->AreHands() && out->IsWeapon())
                out->weapon.DetachFromUnit(true, slot->GetTemplate());
            if (pushed != -1) DropAtRandom(ground, pushed, reachable);
        }
    }
    // The saved inventory goes even if some items could not return, so a second call does nothing.
    saved.reset();
}

// ---- saving -------------------------------------------------------------------------------

namespace {

const SubNormalslot* SlotNamed(const std::string& name)
{
    const CNormalSlotList* slots = GetNormalSlotList();
    return slots && !name.empty() ? slots->Find(name.c_str()) : nullptr;
}

}  // namespace

// The slot names are this record's own: a move read without one has no
// slot there rather than the slot of the move read before it.
int SSimpleTransaction::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    std::string sourceName;
    std::string targetName;
    if (flags & jrx::kMDSSave) {
        if (sourceSlot) sourceName = sourceSlot->name.CStr();
        if (targetSlot) targetName = targetSlot->name.CStr();
    }
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "SSimpleTransaction", name, groupMask, jrx::MDSField("itemTagId", itemTagId),
        jrx::MDSField("sourceNormalSlotStringId", sourceName), jrx::MDSField("isSourceGround", isSourceGround),
        jrx::MDSField("isSourceVYX", isSourceVYX), jrx::MDSField("targetNormalSlotStringId", targetName),
        jrx::MDSField("isTargetVYX", isTargetVYX), jrx::MDSField("x", x), jrx::MDSField("y", y),
        jrx::MDSField("posInList", posInList), jrx::MDSField("isReload", isReload),
        jrx::MDSField("reloadLength", reloadLength));
    // The slots are replaced only after a successful load that includes this group; otherwise they
    // keep their former values.
    if (result == 0 && (flags & jrx::kMDSLoad) && (groupMask & jrx::kMDSGroup)) {
        sourceSlot = SlotNamed(sourceName);
        targetSlot = SlotNamed(targetName);
    }
    return result;
}

int CEquipTransaction::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // Length and animType are stored with the moves, so a loaded transaction keeps its timing
    // without another call to Resolve.
    return jrx::MDSRecordOf(this, flags, archive, "CEquipTransaction", name, groupMask,
                            jrx::MDSField("transactions", transactions, true), jrx::MDSField("length", length),
                            jrx::MDSField("type", type), jrx::MDSField("animType", animType));
}
