/*
 * Connects a planner or item player to the subject it drives and gives it helpers that only read
 * that subject. The constructor keeps the subject and its skeletal subject; both may be null, so
 * the helpers test before use. SetAimParams turns a shot line into limited yaw and pitch and asks
 * GetUnit for the weapon type, while IsUnderPhysicsAt weighs the physics request against queue 0.
 */
#include "VyxLib/animation/AnimDriver.h"

#include <algorithm>
#include <cmath>

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/requests/SubjectRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr float kAimLimit = 89.0f;

// The finite test comes first because std::clamp hands a NaN straight back; an infinite angle
// becomes 0 too, not the limit.
float AimAngle(float degrees) { return std::isfinite(degrees) ? std::clamp(degrees, -kAimLimit, kAimLimit) : 0.0f; }

}  // namespace

AnimDriver::AnimDriver(AnimSubject* driven)
    : subject(driven), skeletalSubject(driven ? driven->GetSkeletalSubject() : nullptr)
{}

CVYXUnit* AnimDriver::GetUnit() const
{
    // A dynamic_cast of a null subject gives null, so an item and a missing subject end the same
    // way.
    const auto* unitSubject = dynamic_cast<const UnitAnimSubject*>(subject);
    return unitSubject ? unitSubject->GetUnit() : nullptr;
}

void AnimDriver::SetAimParams(AnimParams& params, const jrx::SVec3& from, const jrx::SVec3& to,
                              const jrx::SMat4_4& frame, int stance) const
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!(from == to)) {
        // The frame's rotation undone: its transpose, as it is orthonormal.
        const jrx::SVec3 w = to - from;
        const jrx::SVec3 d{frame.Get(0, 0) * w.x + frame.Get(1, 0) * w.y + frame.Get(2, 0) * w.z,
                           frame.Get(0, 1) * w.x + frame.Get(1, 1) * w.y + frame.Get(2, 1) * w.z,
                           frame.Get(0, 2) * w.x + frame.Get(1, 2) * w.y + frame.Get(2, 2) * w.z};
        // Yaw is 0 along +y and grows towards +x: d = (1, 1, 0) gives 45, while (1, 0, 0) gives 90
        // and is written as 89.
        if (d.y != 0.0f)
            yaw = std::atan2(d.x, d.y) * jrx::kDegreesPerRadian;
        else
            yaw = d.x < 0.0f ? -90.0f : 90.0f;
        if (std::fabs(d.z) >= 0.001f)
            pitch = std::atan2(d.z, std::sqrt(d.x * d.x + d.y * d.y)) * jrx::kDegreesPerRadian;
    }
    const CVYXUnit* unit = GetUnit();
    SetParamFloat(params, kAnimParamWeaponDirection, AimAngle(yaw));
    SetParamFloat(params, kAnimParamWeaponHeight, AimAngle(pitch));
    SetParamInt(params, kAnimParamWeaponType, unit ? unit->GetWeaponAnimTypeShoot(stance) : 0);
    SetParamInt(params, kAnimParamWeaponMode, 0);
    SetParamInt(params, kAnimParamType, 0);
}

bool AnimDriver::IsUnderPhysicsAt(bool anyway, int32_t time) const
{
    const uint32_t t = AnimSubject::ToAnimTime(time);
    if (!skeletalSubject || !skeletalSubject->HasPhysicsRequestAt(t)) return false;
    if (anyway) return true;
    const CAnimQueue* base = skeletalSubject->GetQueue(0);
    if (!base) return false;
    const CSubjectRequest* first = base->GetFirst();
    // Only the start counts: at time 1000 a first request starting at 1200 leaves the body to
    // physics, one starting at 1000 does not.
    return !first || first->startTime > t;
}
