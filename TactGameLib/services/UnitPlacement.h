#pragma once
// Stand-in of the unit placement test (tactical units and orders,
// subsystem 23: the placement test of TactUnit), which replaces this
// header. It knows no other units yet: the field and the unit's footprint
// shape alone decide.
#include "anim/subjects/UnitAnimRecords.h"

class TactUnit;

// The height a unit is placed with.
constexpr int kPlacementHeight = 180;

// True when `unit`'s footprint shape may stand anchored on field `id` of the
// running battle's grid with height 180: the field exists and the shape's
// stand bit and clearance allow it; false while no battle is set up. The flags ask
// for the footprint and the other units to be checked.
bool UnitPlacementTest(const TactUnit& unit, const SFieldId& id, int checkFootprint, int checkOthers);
