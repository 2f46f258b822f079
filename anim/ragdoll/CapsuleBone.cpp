/*
 * Keeps a capsule bone's derived data in step with its radius, axis, centre and mass, and turns
 * overlaps into forces. Cap centres, axis length and axis frame come from UpdateCapEnds, and the
 * inertia is then built from them and the mass. UpdateWorldShape caches the world-space segment
 * and cap velocities. The contact tests read that cache, so it has to be refreshed after the bone
 * moves and before they run. Contact forces are accumulated on the bones rather than moving them
 * directly.
 */
#include "anim/ragdoll/CapsuleBone.h"

#include <algorithm>
#include <cmath>

#include "anim/ragdoll/BoneInertia.h"
#include "anim/ragdoll/HammerForce.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "jrxkit/core/math/GeometryTests.h"

CCapsuleBone::CCapsuleBone(CRagdollBody* owner, CRagdollJoint* joint)
    : CRagdollBone(owner, joint), collisionSpring(1.0f, phys::kPhysCollisionRigidity, phys::kPhysCollisionDamping)
{
    kind = kCapsuleBone;
    // Virtual calls in a constructor reach this class's own versions. Mass comes first because the
    // moments need it, and the axis frame must exist before BuildInertia.
    SetMassFromDensity(phys::kPhysBoneDensity);
    ComputeInertia();
    UpdateCapEnds();
    BuildInertia();
    collisionSpring.SetMass(mass);
}

void CCapsuleBone::FitToChildren()
{
    CRagdollBone::FitToChildren();
    radius = 10.0f;
    // With the axis at twice the centre, the first cap lands on the bone origin and the second at
    // the far end: a centre of (0, 0, 5) gives caps at z = 0 and z = 10.
    SetAxis(centerOfMass * 2.0f);
    SetMassFromDensity(phys::kPhysBoneDensity);
    Finish();
}

void CCapsuleBone::DebugDraw(CPhysDebugSink& sink, bool shape, bool axes, bool links) const
{
    if (shape) {
        sink.Cylinder(ToWorldPoint(capEnd1), ToWorldDirection(axis), radius, debugColour);
        // The second cap alone gets a sphere, with red and green halved, so the drawing shows
        // which way the axis points.
        const jrx::SVec3 capColour{debugColour.x * 0.5f, debugColour.y * 0.5f, debugColour.z};
        sink.Sphere(ToWorldPoint(capEnd2), radius, capColour);
    }
    if (axes) {
        const jrx::SVec3 origin = ToWorldPoint(centerOfMass);
        const float a = 1.5f * radius;
        for (int k = 0; k < 3; ++k) {
            jrx::SVec3 dir{0.0f, 0.0f, 0.0f};
            dir.SetComponent(k, a);
            jrx::SVec3 full{0.0f, 0.0f, 0.0f};
            full.SetComponent(k, 1.0f);
            const jrx::SVec3 world = ToWorldDirection(dir);
            sink.Line(origin - world, origin, full * 0.5f);
            sink.Line(origin, origin + world, full);
        }
        const jrx::SVec3 half = ToWorldDirection(axis * 0.5f);
        sink.Line(origin - half, origin + half, jrx::SVec3{0.9f, 0.0f, 0.9f});
    }
    CRagdollBone::DebugDraw(sink, false, false, links);
}

void CCapsuleBone::SetCenterOfMass(const jrx::SVec3& c)
{
    // The cap centres follow at once, but spatialInertia keeps the former centre until
    // BuildInertia runs.
    centerOfMass = c;
    UpdateCapEnds();
}

bool CCapsuleBone::TouchGround()
{
    if (!isOn || collisionGroup == bone_inertia::kCollideNone) return false;
    CPhysSystemLink* system = body ? body->System() : nullptr;
    return system ? system->CollideBone(*this) : false;
}

// Double dispatch: the other bone's type selects the test, with this capsule as its argument.
bool CCapsuleBone::TouchBone(CRagdollBone& other) { return other.TouchCapsule(*this); }

bool CCapsuleBone::TouchCapsule(CCapsuleBone& other)
{
    float s = 0.0f, t = 0.0f;
    const float distanceSq =
        jrx::SegmentSegmentDistanceSq(worldCapEnd1, worldAxis, other.worldCapEnd1, other.worldAxis, &s, &t);
    const float d = std::sqrt(distanceSq);
    // Negative while the capsules overlap. Radii of 1 and 1 with axes 1.5 apart give -0.5, which
    // at K = 10 becomes a push of 5 along n. Exactly 0 still counts as contact: the spring is then
    // silent but the damper acts.
    const float penetration = d - radius - other.radius;
    if (penetration > 0.0f) return false;

    // The softer spring acts, with its own damping (the other's on a tie).
    const bool ownSofter = collisionSpring.GetK() < other.collisionSpring.GetK();
    const float K = ownSofter ? collisionSpring.GetK() : other.collisionSpring.GetK();
    const float C = ownSofter ? collisionSpring.GetC() : other.collisionSpring.GetC();

    const jrx::SVec3 X = worldCapEnd1 + worldAxis * s;
    const jrx::SVec3 Y = other.worldCapEnd1 + other.worldAxis * t;
    // Axes that touch have no direction between them: push along +z.
    const jrx::SVec3 n = d > 0.0f ? (X - Y) / d : jrx::SVec3{0.0f, 0.0f, 1.0f};
    // Velocity of the closest point: that of the first cap plus the turning of the axis part up to
    // s.
    const jrx::SVec3 velocityX = capVelocity1 + worldVelocity.a.Cross(worldAxis) * s;
    const jrx::SVec3 velocityY = other.capVelocity1 + other.worldVelocity.a.Cross(other.worldAxis) * t;
    const jrx::SVec3 force = n * (-K * penetration) + (velocityY - velocityX) * C;

    // The force is in world space but is applied in the bone frame. Both bones get opposite forces
    // at their own closest axis points, not at the surface.
    AddForceAt(ToLocalDirection(force), capEnd1 + axis * s);
    other.AddForceAt(other.ToLocalDirection(-force), other.capEnd1 + other.axis * t);
    return true;
}

bool CCapsuleBone::TouchHammer(const CHammerForce& hit) { return hit.PushBone(*this); }

void CCapsuleBone::Scale(float factor)
{
    radius *= factor;
    axis *= factor;
    centerOfMass *= factor;
    // Runs after the centre is scaled as well, because the cap centres depend on both. A factor of
    // 2 multiplies the mass by 8 and, through mass times length squared, the principal moments by
    // 32.
    SetAxis(axis);
    const float cube = factor * factor * factor;
    mass *= cube;
    ComputeInertia();
    BuildInertia();
    const float springMass = collisionSpring.GetMass() * cube;
    // Cleared before SetMass so that the spring is already rigidity-primary when it receives the
    // new mass.
    collisionSpring.kcPrimary = false;
    collisionSpring.SetMass(springMass);
}

// Radius of a sphere about the bone origin that encloses the capsule. Caps at z = 0 and z = 10
// with radius 10 give 20.
float CCapsuleBone::GetOwnRadius() const { return std::max(capEnd1.Length(), capEnd2.Length()) + radius; }

void CCapsuleBone::SetMassFromDensity(float density) { mass = bone_inertia::CapsuleMass(radius, axisLength, density); }

void CCapsuleBone::ComputeInertia()
{
    principalInertia = bone_inertia::CapsulePrincipalInertia(mass, radius, axisLength);
}

void CCapsuleBone::Finish()
{
    // Uses axisLength as it stands, so a new axis should have come in through SetAxis before this
    // call.
    ComputeInertia();
    UpdateCapEnds();
    BuildInertia();
    collisionSpring.SetMass(mass);
    if (parentJoint) parentJoint->Finish();
}

void CCapsuleBone::CopyShape(const CRagdollBone& other)
{
    // The kind check is what permits the cast; a bone of another kind leaves this one as it was.
    // The centre is not copied, so the copied axis is laid around this bone's own centre.
    if (other.kind != kCapsuleBone) return;
    const auto& capsule = static_cast<const CCapsuleBone&>(other);
    radius = capsule.radius;
    SetAxis(capsule.axis);
}

void CCapsuleBone::CopyCollision(const CRagdollBone& other)
{
    if (other.kind == kCapsuleBone) collisionSpring.Copy(static_cast<const CCapsuleBone&>(other).collisionSpring);
}

void CCapsuleBone::UpdateWorldShape()
{
    worldCapEnd1 = ToWorldPoint(capEnd1);
    worldCapEnd2 = ToWorldPoint(capEnd2);
    worldAxis = ToWorldDirection(axis);
    capVelocity1 = WorldPointVelocity(capEnd1);
    capVelocity2 = WorldPointVelocity(capEnd2);
}

void CCapsuleBone::BuildInertia()
{
    // Relies on current principalInertia, axisFrame, mass and centerOfMass; it refreshes none of
    // them.
    inertia = bone_inertia::TurnedInertia(principalInertia, axisFrame);
    spatialInertia = bone_inertia::SpatialInertia(mass, inertia, centerOfMass);
}

void CCapsuleBone::SetAxis(const jrx::SVec3& newAxis)
{
    axis = newAxis;
    UpdateCapEnds();
}

void CCapsuleBone::UpdateCapEnds()
{
    axisLength = axis.Length();
    axisFrame = bone_inertia::CapsuleAxisFrame(axis);
    capEnd1 = centerOfMass - axis * 0.5f;
    capEnd2 = centerOfMass + axis * 0.5f;
}
