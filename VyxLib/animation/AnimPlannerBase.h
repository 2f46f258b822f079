#pragma once
// The base of the unit animation planners: a driver with the `falling`
// flag, while which a unit subject calls the physics hooks around pose
// assembly, and the hooks the tactical planners fill in (hits, physics,
// standing up). Every hook does nothing here. Main thread only.
#include <cstdint>

#include "VyxLib/animation/AnimDriver.h"
#include "jrxkit/core/math/Vector.h"

class AnimPlannerBase : public AnimDriver {
public:
    using AnimDriver::AnimDriver;

    // Clears `falling`.
    void Reset() override { falling = false; }
    // A hit at `time` on `bone` at world `position` with `strength`.
    virtual void ApplyHit(int32_t /*time*/, const jrx::SVec3& /*position*/, int /*bone*/, float /*strength*/) {}
    virtual void BeforePhysics(int32_t /*time*/) {}
    virtual void AfterPhysics(int32_t /*time*/) {}
    // Whether the body may stand up at `time`, and the direction index it
    // then faces; false here.
    virtual bool GetStandUpDirection(int32_t /*time*/, int& /*direction*/) { return false; }

    bool falling = false;
};
