#pragma once
// The state of a unit at one point of its plan (save record
// "UnitPredictData"): where it stands and where it goes in the step it is
// in, its stance, the step's index, kind and footprint, the tick it stands
// at and how many ticks it was advanced, and the inventory, squad store and
// ground of that state. The planner keeps one for the present, which uses
// the live inventory, store and ground (borrowed), and, for units of the
// player's squad, one for the end of the plan, a copy owning copies of
// them. Main thread only.
#include <cstdint>
#include <memory>

#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/Stance.h"
#include "VyxLib/items/Inventory.h"
#include "anim/subjects/UnitAnimRecords.h"

class TactUnit;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class UnitPredictData {
public:
    // For loading: no unit, inventory, store or ground.
    UnitPredictData() = default;
    // The present of `owner`, on the live objects (any may be null).
    UnitPredictData(TactUnit* owner, Inventory* liveInventory, Inventory* liveStore, Ground* liveGround);
    // Copies the members through shapeId and owns a copy of the source's
    // inventory (an empty one when it has none), and of its store and ground
    // when it has them.
    UnitPredictData(const UnitPredictData& other);
    UnitPredictData& operator=(const UnitPredictData& other);
    UnitPredictData(UnitPredictData&&) noexcept = default;
    UnitPredictData& operator=(UnitPredictData&&) noexcept = default;
    ~UnitPredictData();

    // The present's live objects (borrowed; any may be null).
    void SetLiveObjects(Inventory* liveInventory, Inventory* liveStore, Ground* liveGround)
    {
        inventory = liveInventory;
        store = liveStore;
        ground = liveGround;
    }
    Inventory* GetInventory() const { return inventory; }
    Inventory* GetStore() const { return store; }
    Ground* GetGround() const { return ground; }
    // True when the inventory, store and ground are this data's own copies.
    bool OwnsItsObjects() const { return ownedInventory != nullptr; }

    // Save record "UnitPredictData": field, targetField, stance, planTick,
    // tick, planIndex, action, shapeId (the inventories are not saved).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    TactUnit* unit = nullptr;  // not owned
    SFieldId field;
    SFieldId targetField;
    SStance stance;
    int32_t planTick = 0;
    TTick tick = 0;
    int32_t planIndex = 0;
    int32_t action = 0;
    int32_t shapeId = 0;

private:
    Inventory* inventory = nullptr;
    Inventory* store = nullptr;
    Ground* ground = nullptr;
    std::unique_ptr<Inventory> ownedInventory;
    std::unique_ptr<Inventory> ownedStore;
    std::unique_ptr<Ground> ownedGround;
};
