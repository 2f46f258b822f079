#pragma once
// Stand-in of the unit values the path searches read (tactical units and
// orders, subsystem 23: TactUnit and its derived values), which replaces
// this header. The unit implements it; the searches reach units through the
// battle's unit manager. Main thread only.
#include "jrxkit/core/math/Vector.h"

class PathUnit {
public:
    virtual ~PathUnit() = default;

    // The speed in `stance` (the forced coefficient when forcing is on and it
    // is above 0, else the unit type's speed); 0 or less: cannot move.
    virtual float GetStanceSpeed(int stance) const = 0;
    // The unit type's base speed; 0 or less: cannot move.
    virtual float GetBaseSpeed() const = 0;
    // The footprint shape index of the unit's last planned step.
    virtual int GetPlannedShape() const = 0;
    // The direction (0..7) the unit faces at the end of its last planned step.
    virtual int GetPlannedFacing() const = 0;
    // The unit's height in the stance of its last planned step; 180 without one.
    virtual int GetPlannedHeight() const = 0;
    // The unit belongs to the player's current squad.
    virtual bool IsPlayerSquadUnit() const = 0;
    // Only active units hold their fields against others.
    virtual bool IsActive() const = 0;
    // The unit is known to the squad of that index.
    virtual bool IsKnownToSquad(int squad) const = 0;
    // A footprint of `shape` standing at `point` comes closer than `limit`
    // to the unit's own footprint.
    virtual bool IsFootprintNear(const jrx::SVec3& point, int shape, float limit) const = 0;
};
