#pragma once
// Equipment transactions: every change of a unit's equipment in battle is
// one list of simple item moves (between body slots, the craft storage and
// the ground), planned as one timed step and carried out when the unit
// reaches it. Execution never loses an item: whatever has been taken when a
// move fails goes to the ground within the unit's reach. Every holder of an
// item (slot, ground slot, weapon, a move in transit) holds one use of it.
// Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
struct SubNormalslot;
class Ground;
class Inventory;
class TactUnit;

// One item move (save record "SSimpleTransaction"). Without a source slot
// and source flag the item is the transaction's carried one; without a
// target slot and craft flag it goes to the ground, at the field
// (x, y, posInList).
struct SSimpleTransaction {
    int itemTagId = -1;
    const SubNormalslot* sourceSlot = nullptr;
    bool isSourceGround = false;
    bool isSourceVYX = false;
    const SubNormalslot* targetSlot = nullptr;
    bool isTargetVYX = false;
    int x = -1;
    int y = -1;
    int posInList = -1;
    bool isReload = false;
    int reloadLength = 0;

    bool IsTargetGround() const { return !targetSlot && !isTargetVYX; }
    bool IsSourceCarried() const { return !sourceSlot && !isSourceGround && !isSourceVYX; }
    SFieldId TargetField() const { return {x, y, posInList}; }

    // Slots are saved by their names ("sourceNormalSlotStringId",
    // "targetNormalSlotStringId") and looked up again after loading; an
    // empty, unknown or absent name gives no slot.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

class CEquipTransaction {
public:
    enum EType { kOther = 0, kReload = 1, kSwap = 2 };
    // 0 ground or craft storage, 1 between body slots, 2 reload, 3 between
    // the hands, 4 none.
    enum EAnim { kAnimGround = 0, kAnimBody = 1, kAnimReload = 2, kAnimHands = 3, kAnimNone = 4 };

    void Add(const SSimpleTransaction& move) { transactions.push_back(move); }
    // The duration (the longest move, scaled by the unit's "EquipSpeed") and
    // the animation.
    void Resolve(const TactUnit* unit);

    // Save record "CEquipTransaction": the moves (emptied before loading),
    // length, type and animType, taken as saved.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    std::vector<SSimpleTransaction> transactions;
    int length = 0;
    int type = kOther;
    int animType = kAnimNone;
};

// Carries the moves out on `inventory`, the craft storage's first slot and
// `ground`, taking from and putting to `reachable` fields only; `castEffects`
// when the step really runs (weapons then cast and remove their effects on
// the holder). False when a move failed; the moves before it stay done.
bool ExecuteEquipTransaction(TactUnit* unit, bool castEffects, const CEquipTransaction& transaction,
                             Inventory* inventory, Inventory* craftStorage, Ground* ground,
                             std::span<const SFieldId> reachable);

// The unit's items whose templates are visible go to random reachable
// fields; the inventory as it was becomes `saved` (a previous one deleted).
void DropInventoryToGround(TactUnit* unit, Inventory& inventory, Ground& ground, std::unique_ptr<Inventory>& saved,
                           std::span<const SFieldId> reachable);
// Each item of the saved inventory that can go back to its very cell is
// taken from the ground (by tag) and put there; the saved inventory goes.
void PickUpSavedInventory(TactUnit* unit, Inventory& inventory, Ground& ground, std::unique_ptr<Inventory>& saved,
                          std::span<const SFieldId> reachable);
