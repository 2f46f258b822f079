#pragma once
// Stand-ins for the unit and squad questions the map objects, doors and
// the logic node graph ask (tactical units and orders: "Tactical units:
// sides and squads, the tactical unit, atomic plans and plan control", and
// perception: "Perception and attack mathematics: seen tables, detection,
// line of sight, ...", which replace this header). They answer from the
// TactUnit stand-in's plain members. Main thread only.
#include <vector>

#include "TactGameLib/services/TactUnit.h"
#include "TactGameLib/services/UnitManagers.h"

// The index of the player's current squad; -1 while the player has none.
inline int PlayerCurrentSquad(const SquadMng& squads) { return squads.playerSquadIndex; }

// The unit is placed and active: it holds the fields it covers.
inline bool IsPlacedAndActive(const TactUnit& unit) { return unit.placed && unit.active; }

// The field the unit is moving to: its current plan step's target field;
// its own field without a current step.
inline SFieldId UnitTargetField(TactUnit& unit)
{
    const CAtomicPlan* step = unit.GetCurrentPlan();
    return step ? step->targetField : unit.fieldPosition;
}

// The direction (0..7) the unit's current plan step faces; -1 for none.
inline int UnitCurrentFacing(TactUnit& unit)
{
    const CAtomicPlan* step = unit.GetCurrentPlan();
    return step ? step->stance.dir : -1;
}

// The unit is known to the squad of that index (its seen tables).
inline bool IsUnitKnownToSquad(const TactUnit& unit, int squad) { return unit.IsKnownToSquad(squad); }

// The unit's eye: 160 above its position.
inline jrx::SVec3 UnitEyePosition(const TactUnit& unit) { return unit.position + jrx::SVec3{0.0f, 0.0f, 160.0f}; }

// `point` lies in the unit's view cone and the line of sight from its eye
// is clear up to `margin` units before the point: the unit's `sees` answer,
// false without one.
inline bool UnitSeesPoint(const TactUnit& unit, const jrx::SVec3& point, float margin)
{
    return unit.sees && unit.sees(point, margin);
}
