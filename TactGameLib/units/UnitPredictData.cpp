/*
 * Builds the two kinds of plan state: one borrowing the live objects and one owning copies. The
 * raw pointers are what the getters return in both cases; the owning pointers are filled only by
 * copying.
 */
#include "TactGameLib/units/UnitPredictData.h"

#include "TactGameLib/units/OwnedCopy.h"
#include "VyxLib/items/ItemManager.h"

UnitPredictData::UnitPredictData(TactUnit* owner, Inventory* liveInventory, Inventory* liveStore, Ground* liveGround)
    : unit(owner), inventory(liveInventory), store(liveStore), ground(liveGround)
{}

UnitPredictData::UnitPredictData(const UnitPredictData& other)
    : unit(other.unit),
      field(other.field),
      targetField(other.targetField),
      stance(other.stance),
      planTick(other.planTick),
      tick(other.tick),
      planIndex(other.planIndex),
      action(other.action),
      shapeId(other.shapeId)
{
    // The copies a prediction plays with stand apart from the registry's
    // items (see CItemManager).
    const CItemManager::CPredictionCopies copies(GetItemManager());
    // Never left null, because OwnsItsObjects tells a copy from borrowed state by this pointer
    // alone.
    ownedInventory = other.inventory ? CopyOf(other.inventory) : std::make_unique<Inventory>();
    ownedStore = CopyOf(other.store);
    ownedGround = CopyOf(other.ground);
    inventory = ownedInventory.get();
    store = ownedStore.get();
    ground = ownedGround.get();
}

UnitPredictData& UnitPredictData::operator=(const UnitPredictData& other)
{
    // The temporary makes the deep copy and is then moved in; the heap objects keep their
    // addresses, so the raw pointers stay valid.
    if (this != &other) *this = UnitPredictData(other);
    return *this;
}

UnitPredictData::~UnitPredictData() = default;
