#pragma once
// The root of everything that drives an animation subject: the planners of
// units and the item animation player. The subject calls Update each time
// its clock is set, before the pose is assembled. Times are game
// milliseconds. Main thread only.
#include <cstdint>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class AnimParams;
class AnimSubject;
class CSubject;
class CVYXUnit;

class AnimDriver {
public:
    // Drives `driven` (not owned; may be null) and its skeletal subject.
    explicit AnimDriver(AnimSubject* driven);
    virtual ~AnimDriver() = default;
    AnimDriver(const AnimDriver&) = delete;
    AnimDriver& operator=(const AnimDriver&) = delete;

    // A new plan step began at `value` (a time).
    virtual void Notify(int32_t value) = 0;
    virtual void Update(int32_t time) = 0;
    virtual void OnDetach() = 0;
    virtual void OnAttach() = 0;
    virtual void Reset() {}
    virtual void ResetPhysics() {}
    virtual void DebugDraw() {}

    // The unit of the driven unit subject; null for an item or no subject.
    CVYXUnit* GetUnit() const;
    // Writes the aiming parameters for a shot from `from` at `to`, seen in
    // the axes of `frame`: "WEAPON_DIRECTION" the yaw and "WEAPON_HEIGHT"
    // the pitch in degrees (each within -89..89, 0 when not finite),
    // "WEAPON_TYPE" the unit's shoot animation type in `stance` (0 without
    // a unit), "WEAPON_MODE" 0 and "TYPE" 0.
    void SetAimParams(AnimParams& params, const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SMat4_4& frame,
                      int stance) const;
    // Whether a physics request covers `time` and the animation does not
    // take over then: `anyway` ignores the animation; else true only
    // when queue 0 exists and holds no request started by `time`.
    bool IsUnderPhysicsAt(bool anyway, int32_t time) const;

    AnimSubject* GetSubject() const { return subject; }
    CSubject* GetSkeletalSubject() const { return skeletalSubject; }

protected:
    AnimSubject* subject;
    CSubject* skeletalSubject;
};
