// Capsule shapes of merged bones and the editing steps tools apply to a
// capsule.
#include <algorithm>
#include <cmath>

#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/JointLimits.h"
#include "anim/ragdoll/JointQuat.h"
#include "anim/ragdoll/MergeAccumulator.h"

namespace {

// The unit direction of `v`, or (1, 0, 0) when it has none.
jrx::SVec3 DirectionOr100(const jrx::SVec3& v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : jrx::SVec3{1.0f, 0.0f, 0.0f};
}

}  // namespace

void CCapsuleBone::AddMergeShape(SMergeAccumulator& acc, const SpatialTransform& toBuilt) const
{
    // The radius is passed on unscaled, so toBuilt is taken to preserve lengths. The two cap
    // spheres are enough to describe the capsule, since any convex shape that holds both also
    // holds everything between them.
    acc.spheres.push_back({toBuilt.TransformPoint(capEnd1), radius});
    acc.spheres.push_back({toBuilt.TransformPoint(capEnd2), radius});
}

void CCapsuleBone::AddMergeCollision(SMergeAccumulator& acc) const
{
    const float rigidity = collisionSpring.GetRigidity();
    // These are running totals over the merged bones; FitMergedShape divides the damping by the
    // accumulator's count and uses the largest rigidity.
    acc.rigiditySum += rigidity;
    acc.rigidityMax = std::max(acc.rigidityMax, rigidity);
    acc.dampingSum += collisionSpring.GetDamping();
}

void CCapsuleBone::FitMergedShape(const SMergeAccumulator& acc)
{
    const float damping = acc.count > 0 ? acc.dampingSum / static_cast<float>(acc.count) : 0.0f;
    // Takes the bone's mass as it is now, so the merged mass has to be set before this call.
    collisionSpring = CSpring(mass, acc.rigidityMax, damping);
    jrx::SVec3 sum{0.0f, 0.0f, 0.0f};
    for (const SMergeAccumulator::SSphere& s : acc.spheres) sum = sum + s.centre;
    const jrx::SVec3 u = DirectionOr100(sum);
    // Both limits start at 0, so the fitted segment always includes the projection of the frame
    // origin. Spheres at heights 2 and 6 give limits 0 and 6, hence an axis of length 6 centred at
    // 3.
    float hMax = 0.0f;
    float hMin = 0.0f;
    float reach = 0.0f;
    for (const SMergeAccumulator::SSphere& s : acc.spheres) {
        const float h = u.Dot(s.centre);
        const float e = (s.centre - u * h).Length();
        hMax = std::max(hMax, h);
        // An off-axis sphere needs its distance from the line plus its own radius: 2 away with
        // radius 1 asks for 3.
        hMin = std::min(hMin, h);
        reach = std::max(reach, e + s.radius);
    }
    radius = reach;
    axis = u * (hMax - hMin);
    centerOfMass = u * (hMin + (hMax - hMin) / 2.0f);
    UpdateCapEnds();
}

void CCapsuleBone::ExtendEnd(float step)
{
    const jrx::SVec3 u = DirectionOr100(axis) * step;
    axis = axis + u;
    // Moving the centre by half the step holds the first cap still. An axis from -2 to 2 with step
    // 1 becomes -2 to 3.
    centerOfMass = centerOfMass + u * 0.5f;
    UpdateCapEnds();
}

void CCapsuleBone::ShortenEnd(float step)
{
    // Leaves at least one step of length, so for a positive step the axis keeps a direction for
    // later edits.
    if (axisLength < 2.0f * step) return;
    const jrx::SVec3 u = DirectionOr100(axis) * step;
    axis = axis - u;
    centerOfMass = centerOfMass - u * 0.5f;
    UpdateCapEnds();
}

void CCapsuleBone::ExtendStart(float step)
{
    const jrx::SVec3 u = DirectionOr100(axis) * step;
    axis = axis + u;
    // The opposite sign to ExtendEnd: the second cap stays and the first moves out.
    centerOfMass = centerOfMass - u * 0.5f;
    UpdateCapEnds();
}

void CCapsuleBone::ShortenStart(float step)
{
    if (axisLength < 2.0f * step) return;
    const jrx::SVec3 u = DirectionOr100(axis) * step;
    axis = axis - u;
    centerOfMass = centerOfMass + u * 0.5f;
    UpdateCapEnds();
}

void CCapsuleBone::RotateAxis(const jrx::SQuat& q)
{
    jrx::SQuat unit = q;
    // Written as a negated comparison so that a NaN result returns here too.
    if (!(unit.Normalize() > 0.0f)) return;
    // v' = q v q*.
    const jrx::SQuat turned =
        joint_limits::Multiply(joint_limits::Multiply(unit, joint_quat::Pure(axis)), unit.Conjugate());
    // The centre is untouched, so the capsule turns about its middle.
    axis = joint_quat::Vector(turned);
    UpdateCapEnds();
}

void CCapsuleBone::SnapAxis()
{
    const float length = axis.Length();
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    if (x < z)
        axis = y > z ? jrx::SVec3{0.0f, length, 0.0f} : jrx::SVec3{0.0f, 0.0f, length};
    else
        axis = y > x ? jrx::SVec3{0.0f, length, 0.0f} : jrx::SVec3{length, 0.0f, 0.0f};
    UpdateCapEnds();
}

void CCapsuleBone::GrowRadius(float step)
{
    // Half a step on the radius makes the capsule one whole step thicker.
    radius += step / 2.0f;
    UpdateCapEnds();
}

void CCapsuleBone::ShrinkRadius(float step)
{
    // With step 1, a radius of 0.75 stops at 0.5 instead of reaching 0.25.
    radius = std::max(radius - step / 2.0f, step / 2.0f);
    UpdateCapEnds();
}
