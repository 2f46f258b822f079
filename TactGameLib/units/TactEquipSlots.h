#pragma once
// TactEquipSlots: the state behind the battle's inventory screen for the
// seven player squad slots: working copies of each unit's inventory, of the
// ground within its reach and of the craft storage (only while the unit
// stands in the craft's area), the item being dragged, and the equipment
// transaction recording what the player did. Nothing changes in the battle
// while the screen is open; Commit plans each changed unit's transaction
// as an equipment step, Cancel throws the copies away and restores the
// units' effects as they were at Open.
//
// Every operation checks the selected slot (0..6), its unit and the copies
// it needs, and does nothing (or answers null or false) when something is
// missing. The screen moves the items inside the working copies itself and
// tells this object the source and target of each move. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/Ground.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/units/EffectManager.h"

class CItem;
class TactUnit;
struct SubNormalslot;

struct SEquipSlotState {
    std::unique_ptr<Inventory> workInventory;
    std::unique_ptr<Ground> workGround;
    std::unique_ptr<Inventory> workCraftStorage;
    std::unique_ptr<Inventory> srcInventory;
    std::unique_ptr<Ground> srcGround;
    std::unique_ptr<Inventory> srcCraftStorage;
    std::vector<SFieldId> reachFields;
    std::vector<SFieldId> dropFields;
    CEquipTransaction transaction;
    std::unique_ptr<CEffectManager> effectBackup;
    bool appendFlag = false;
};

class TactEquipSlots {
public:
    static constexpr int32_t kSlotCount = 7;

    // Pauses the battle, clears the drag state and builds every slot whose
    // unit exists.
    void Open();
    // Refreshes the equipment window's unit models, then plans the
    // transaction of every controllable unit that holds a move.
    void Commit();
    // Restores every unit's effect state from its backup, then ResetAll.
    void Cancel();
    // Every campaign unit forgets its battle inventory; every slot empties.
    void ResetAll();

    void RestoreSlot(int32_t slot);
    void RestoreAll();
    void RestoreSelected() { RestoreSlot(selectedSlot); }
    // Selects the slot when its unit exists and may manage its equipment.
    void SelectSlot(int32_t slot);
    TactUnit* GetSelectedUnit() const;
    Inventory* GetWorkInventory() const;
    Ground* GetWorkGround() const;
    Inventory* GetWorkCraftStorage() const;

    void StartDragFromSlot(const SubNormalslot* slot);
    void StartDragFromCraft();
    void ClearDrag();
    // Takes the item out of the selected slot's working ground: a drag from
    // the ground; null when it does not lie there.
    CItem* TakeFromGround(int32_t itemId);
    // Records a move of the item from the drag source to cell (x, y) of the
    // body slot (a reload with the unit's reload time of that ammunition in
    // the weapon lying there).
    void DropIntoSlot(const SubNormalslot* target, int32_t x, int32_t y, int32_t itemId, bool reload);
    // The same into the craft storage (its first slot).
    void DropIntoCraft(int32_t x, int32_t y, int32_t itemId, bool reload);
    // The item into the first free cell of the craft storage's first slot;
    // the screen's use of the item is released and the move recorded.
    bool PutIntoCraft(int32_t itemId);
    // Records a move to the ground at `field`.
    void DropToGround(const SFieldId& field, int32_t itemId);
    // The item onto a random field of dropFields in the working ground,
    // recorded as DropToGround; the screen's use is released in any case.
    void DropAtRandom(int32_t itemId);

    // The battle's unit in a player squad slot, null for none.
    static TactUnit* UnitInSlot(int32_t slot);
    const SEquipSlotState& GetSlot(int32_t slot) const { return slots[static_cast<size_t>(slot)]; }
    int32_t GetSelectedSlot() const { return selectedSlot; }
    const SubNormalslot* GetDragSourceSlot() const { return dragSourceSlot; }
    bool IsDragFromGround() const { return dragFromGround; }
    bool IsDragFromCraft() const { return dragFromCraft; }

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    SEquipSlotState* Selected();
    void BuildSlot(int32_t slot, TactUnit& unit);
    void ResetSlot(int32_t slot);
    // The move from the drag source, recorded in the selected slot.
    SSimpleTransaction MoveFromDrag(int32_t itemId) const;
    // The move to cell (x, y) recorded in the slot's transaction, with the
    // reload time of the weapon there in `inventory`'s `slot` for a reload.
    void RecordDrop(SEquipSlotState& state, SSimpleTransaction move, const Inventory* inventory,
                    const SubNormalslot* slot, int32_t x, int32_t y, int32_t itemId, bool reload);
    int ReloadLength(const Inventory* inventory, const SubNormalslot* slot, int32_t x, int32_t y, int32_t itemId) const;

    std::array<SEquipSlotState, kSlotCount> slots;
    int32_t selectedSlot = -1;
    const SubNormalslot* dragSourceSlot = nullptr;
    bool dragFromGround = false;
    bool dragFromCraft = false;
};
