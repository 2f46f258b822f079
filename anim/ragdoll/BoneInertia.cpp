/*
 * Supplies the mass, inertia and collision formulas that the bone classes call, as functions
 * without state. For a capsule, principal moments are first found with the axis along z, then
 * turned onto the real axis, then moved from the centre of mass to the bone origin. Each stage
 * takes the previous one's result, so a changed mass or shape means running them again in that
 * order.
 */
#include "anim/ragdoll/BoneInertia.h"

#include <algorithm>

namespace bone_inertia {

namespace {

// Pi as the root bone's mass uses it, and pi and 4/3 pi as the capsule's do.
constexpr float kRootPi = 3.14159f;
constexpr double kCylinderPi = 3.141592653589793;
constexpr double kSphereFactor = 4.1887902047863905;

}  // namespace

float RootBoneMass(float density) { return density * 2.0f * kRootPi; }

float CapsuleMass(float radius, float axisLength, float density)
{
    if (axisLength <= 0.0f && radius <= 0.0f) return 1.0f;
    const double r = radius;
    const double cylinder = kCylinderPi * r * r * axisLength * density;
    // The cylinder wins once the axis is longer than 4/3 of the radius: with radius 1, length 1
    // and density 1 it gives 3.14 against the sphere's 4.19, so the result is 4.19.
    const double sphere = kSphereFactor * r * r * r * density;
    return static_cast<float>(std::max(cylinder, sphere));
}

jrx::SVec3 RootBonePrincipalInertia(float mass)
{
    // Comes to a third of the mass: a mass of 12 gives (6, 4, 4).
    const float across = mass / 12.0f + mass / 4.0f;
    return {mass / 2.0f, across, across};
}

jrx::SVec3 CapsulePrincipalInertia(float mass, float radius, float axisLength)
{
    const float across = mass * axisLength * axisLength / 12.0f + mass * radius * radius / 4.0f;
    return {across, across, mass * radius * radius / 2.0f};
}

jrx::SMat3_3 CapsuleAxisFrame(const jrx::SVec3& axis)
{
    jrx::SMat3_3 frame;
    // A zero axis has no direction to turn; it would only give 0/0.
    if (axis.Dot(axis) > 0.0f)
        frame.SetFromDirection(axis);
    else
        frame.SetIdentity();
    return frame;
}

jrx::SMat3_3 TurnedInertia(const jrx::SVec3& principal, const jrx::SMat3_3& axisFrame)
{
    jrx::SMat3_3 diagonal, scaled, result;
    diagonal.SetDiagonal(principal);
    scaled.Multiply(diagonal, axisFrame);
    // The x and y moments of a capsule are equal, so a spin about its own axis contained in the
    // frame does not change the result.
    result.MultiplyTransposedLeft(axisFrame, scaled);
    return result;
}

SpatialMatrix SpatialInertia(float mass, const jrx::SMat3_3& inertia, const jrx::SVec3& c)
{
    jrx::SMat3_3 cross, crossSquared;
    cross.SetCrossProduct(c);
    // The square of a cross-product matrix has no positive diagonal entry, so subtracting it below
    // adds the parallel-axis term. With mass 3 and c = (0, 0, 2), xx and yy grow by 12 and zz
    // stays.
    crossSquared.Multiply(cross, cross);
    crossSquared *= mass;
    SpatialMatrix I;
    I.M00 = inertia;
    I.M00 -= crossSquared;
    I.M01 = cross;
    I.M01 *= mass;
    I.M01.Negate(I.M10);
    I.M11.SetScale(mass);
    return I;
}

bool GroupsCollide(int groupA, int groupB)
{
    // The order of these tests decides the mixed cases: 0 against 127 must stop here, and 1
    // against 127 must pass before the default group is refused.
    if (groupA == kCollideNone || groupB == kCollideNone) return false;
    if (groupA == kCollideAll || groupB == kCollideAll) return true;
    if (groupA == kCollideDefault || groupB == kCollideDefault) return false;
    return groupA == groupB;
}

}  // namespace bone_inertia
