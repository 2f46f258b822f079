/*
 * Keeps a bone's mass properties, motion and gathered forces in its own frame, and walks the joint
 * tree below it. Finish turns the mass into the spatial inertia that AddBiasForces applies to the
 * velocity, so it must run again after a change of mass or centre of mass. The pose has to be
 * current before forces in world coordinates are added, because they are converted through it. The
 * force methods sum into accumulatedForce, AddBiasForces reads that sum, and ClearForces empties
 * it for the next round.
 */
#include "anim/ragdoll/RagdollBone.h"

#include <algorithm>
#include <iterator>

#include "anim/ragdoll/BoneInertia.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/SpatialCross.h"

CRagdollBone::CRagdollBone() { Reset(); }

// The links set in the initialiser list survive because Reset does not touch body or parent.
CRagdollBone::CRagdollBone(CRagdollBody* owner, CRagdollJoint* joint)
    : body(owner), parentJoint(joint), parentBone(joint ? joint->parentBone : nullptr)
{
    Reset();
}

// Drops the child pointers without deleting anything, as the body owns the bones. Velocities,
// names and the table index stay as they are.
void CRagdollBone::Reset()
{
    kind = kRootBone;
    isOn = true;
    collisionGroup = bone_inertia::kCollideDefault;
    childCount = 0;
    std::fill(std::begin(childBones), std::end(childBones), nullptr);
    std::fill(std::begin(childJoints), std::end(childJoints), nullptr);
    pose.SetIdentity();
    centerOfMass.Set(0.0f, 0.0f, 0.0f);
    debugColour.Set(0.4f, 0.0f, 0.9f);
    // Static dispatch on purpose: a capsule under construction is not a
    // capsule yet and sets its own mass afterwards.
    CRagdollBone::SetMassFromDensity(phys::kPhysBoneDensity);
    // Comes last because the spatial inertia is built from the mass and centre of mass set above.
    CRagdollBone::Finish();
}

void CRagdollBone::Attach(CRagdollBody* owner)
{
    Reset();
    body = owner;
    parentBone = nullptr;
    parentJoint = nullptr;
    ResetVelocity();
    acceleration = SpatialVector();
}

void CRagdollBone::FitToChildren()
{
    if (childCount == 0) {
        centerOfMass.Set(5.0f, 0.0f, 0.0f);
        return;
    }
    jrx::SVec3 sum{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < childCount; ++i) sum += childJoints[i]->frameFromParent.t;
    // The extra one counts the bone origin as a further point: joints at x = 6 and x = 12 give 18
    // / 3 = 6, not 9.
    SetCenterOfMass(sum / static_cast<float>(childCount + 1));
}

void CRagdollBone::DebugDraw(CPhysDebugSink& sink, bool, bool axes, bool links) const
{
    const jrx::SVec3 origin = ToWorldPoint(centerOfMass);
    if (axes) {
        const float a = 10.0f;
        for (int k = 0; k < 3; ++k) {
            jrx::SVec3 dir{0.0f, 0.0f, 0.0f};
            dir.SetComponent(k, a);
            jrx::SVec3 full{0.0f, 0.0f, 0.0f};
            full.SetComponent(k, 1.0f);
            const jrx::SVec3 world = ToWorldDirection(dir);
            sink.Line(origin - world, origin, full * 0.5f);
            sink.Line(origin, origin + world, full);
        }
    }
    if (links) {
        const jrx::SVec3 yellow{0.9f, 0.9f, 0.0f};
        sink.Line(pose.t, origin, yellow);
        for (int i = 0; i < childCount; ++i) sink.Line(origin, ToWorldPoint(childJoints[i]->frameFromParent.t), yellow);
    }
}

void CRagdollBone::SetMassFromDensity(float density) { mass = bone_inertia::RootBoneMass(density); }

void CRagdollBone::ComputeInertia() { principalInertia = bone_inertia::RootBonePrincipalInertia(mass); }

void CRagdollBone::Finish()
{
    ComputeInertia();
    BuildInertia();
}

void CRagdollBone::BuildInertia()
{
    // Takes the bone's own axes as the principal axes, hence a diagonal matrix.
    inertia.SetDiagonal(principalInertia);
    spatialInertia = bone_inertia::SpatialInertia(mass, inertia, centerOfMass);
}

bool CRagdollBone::AddChildJoint(CRagdollJoint* joint)
{
    if (childCount >= kMaxChildren) return false;
    childJoints[childCount] = joint;
    childBones[childCount] = joint->childBone;
    ++childCount;
    return true;
}

void CRagdollBone::SetChildBone(const CRagdollJoint* joint, CRagdollBone* bone)
{
    for (int i = 0; i < childCount; ++i)
        if (childJoints[i] == joint) childBones[i] = bone;
}

bool CRagdollBone::CanCollide(const CRagdollBone& other) const
{
    return isOn && bone_inertia::GroupsCollide(collisionGroup, other.collisionGroup);
}

float CRagdollBone::GetBoundingRadius(bool onlyOn) const
{
    // An off bone hides its whole subtree, even children that are on. The parent still counts the
    // distance to it.
    if (onlyOn && !isOn) return 0.0f;
    float result = GetOwnRadius();
    for (int i = 0; i < childCount; ++i) {
        if (!childBones[i]) continue;
        // A child of radius 8 whose origin lies 20 away reaches 28.
        const float reach = childJoints[i]->parentToChild.t.Length() + childBones[i]->GetBoundingRadius(onlyOn);
        result = std::max(result, reach);
    }
    return result;
}

void CRagdollBone::UpdateJointFrames()
{
    for (int i = 0; i < childCount; ++i) {
        CRagdollJoint* joint = childJoints[i];
        // UpdateMotion comes before Compose, which uses parentToChild, and the child's pose is set
        // before the recursion builds on it. This bone's own pose must already be right.
        joint->UpdateMotion();
        if (!childBones[i]) continue;
        childBones[i]->pose.Compose(joint->parentToChild, pose);
        childBones[i]->UpdateJointFrames();
    }
}

int CRagdollBone::GetAnimJointIndex() const { return parentBone && parentJoint ? parentJoint->animJointIndex : -1; }

void CRagdollBone::SetPoseAndVelocity(const SpatialTransform& newPose, const SpatialVector& newVelocity)
{
    // The pose goes first, since ToWorldDirection turns the new velocity by it.
    pose = newPose;
    velocity = newVelocity;
    worldVelocity.Set(ToWorldDirection(velocity.a), ToWorldDirection(velocity.b));
    UpdateWorldShape();
}

void CRagdollBone::ResetVelocity()
{
    velocity = SpatialVector();
    worldVelocity = SpatialVector();
}

void CRagdollBone::AddWrench(const SpatialVector& f)
{
    accumulatedForce.a += f.a;
    accumulatedForce.b += f.b;
}

void CRagdollBone::AddForceAt(const jrx::SVec3& force, const jrx::SVec3& point)
{
    accumulatedForce.b += force;
    // A force (0, 2, 0) at (3, 0, 0) adds the torque (0, 0, 6).
    accumulatedForce.a += point.Cross(force);
}

void CRagdollBone::AddForceAtWorld(const jrx::SVec3& force, const jrx::SVec3& point)
{
    AddForceAt(ToLocalDirection(force), ToLocalPoint(point));
}

void CRagdollBone::ApplyDrag(float dragCoefficient)
{
    // The origin's velocity in bone coordinates is already velocity.b.
    AddWrench(SpatialVector(jrx::SVec3{0.0f, 0.0f, 0.0f}, velocity.b * -dragCoefficient));
}

void CRagdollBone::AddBiasForces()
{
    const SpatialVector momentum = spatialInertia.Apply(velocity);
    const SpatialVector gyroscopic = spatial_cross::Force(velocity, momentum);
    // Replaces the previous bias, so forces added after this call do not enter it.
    articulatedBias.Set(accumulatedForce.a - gyroscopic.a, accumulatedForce.b - gyroscopic.b);
}

void CRagdollBone::ClearForces() { accumulatedForce = SpatialVector(); }

jrx::SVec3 CRagdollBone::WorldPointVelocity(const jrx::SVec3& localPoint) const
{
    const jrx::SVec3 local = velocity.b + velocity.a.Cross(localPoint);
    return ToWorldDirection(local);
}

jrx::SVec3 CRagdollBone::ToLocalPoint(const jrx::SVec3& world) const { return ToLocalDirection(world - pose.t); }

jrx::SVec3 CRagdollBone::ToWorldDirection(const jrx::SVec3& local) const
{
    jrx::SVec3 out;
    // R is a rotation, so its transpose is its inverse and leads back to world directions.
    pose.R.TransformTransposed(local, out);
    return out;
}

jrx::SVec3 CRagdollBone::ToLocalDirection(const jrx::SVec3& world) const
{
    jrx::SVec3 out;
    pose.R.Transform(world, out);
    return out;
}
