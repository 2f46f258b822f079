#pragma once
// The equipment orders of the unit AI: an item into the unit's weapon hand,
// from a body slot or from the ground, or from the ground into a bag,
// planned through UnitMng::PlanEquip.
// The hand's item goes to the first bag slot that takes it, else to the
// ground at the unit's field. Main thread only.
#include <cstdint>

#include "anim/subjects/UnitAnimRecords.h"

class TactUnit;

namespace aiorders {

// The item at position `index` of the slot at `slotIndex` of the unit's
// inventory into its weapon hand; a plan-result code (9 when the slot or
// the item is missing).
int32_t EquipFromSlot(TactUnit& unit, int32_t slotIndex, int32_t index);
// The item `itemId` lying on `field` into the weapon hand, after what the
// unit plans already; 9 when it does not lie there.
int32_t PickUpToHand(TactUnit& unit, const SFieldId& field, int32_t itemId);
// The item `itemId` lying on `field` into the first bag slot that takes it,
// after what the unit plans already; 9 when it does not lie there or no bag
// has room for it.
int32_t PickUpToBag(TactUnit& unit, const SFieldId& field, int32_t itemId);

}  // namespace aiorders
