// Copies of ragdoll bodies: exact, or at a lower level of detail with the
// bones joined by rigid joints merged into single capsules.
#include <algorithm>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/MergeAccumulator.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/Spring.h"

namespace {

// Friction is one number per joint, so its rescaling needs one axis. For a hinge, x is the axis it
// turns about, and the other kinds use the same axis.
const jrx::SVec3 kJointAxis{1.0f, 0.0f, 0.0f};

}  // namespace

// ---- body ----

CRagdollBody::CRagdollBody(const CRagdollBody& source, float scale) : CRagdollBody()
{
    // Level 6 selects the exact copy. Rescale has to come second, because it works on the copied
    // bones and CopyFrom overwrites scale with the source's value.
    CopyFrom(source, 6);
    Rescale(scale);
}

CRagdollBody::CRagdollBody(int level, const CRagdollBody& source) : CRagdollBody() { CopyFrom(source, level); }

bool CRagdollBody::CopyFrom(const CRagdollBody& source, int level)
{
    level = std::clamp(level, 0, 6);
    rootBone.Attach(this);
    name = source.name;
    // The state is sized before any bone is copied, because each joint created below keeps raw
    // pointers into the state arrays.
    const int n = level == 6 ? source.dofCount : source.DofAtLod(level);
    if (!SetDofCount(n)) return false;
    skeletonName = source.skeletonName;
    applicableForces = source.applicableForces;
    // A failure here is only remembered. The totals, radius and collision pairs below are still
    // brought up to date for whatever part of the tree was built.
    const bool copied =
        level == 6 ? rootBone.CopyTree(source.rootBone) : rootBone.BuildFromMerged(level, source.rootBone);
    UpdateTotalMass();
    if (!transformsValid) UpdateTransforms();
    // The flag stays true while the radius and the collision pairs are rebuilt and is cleared at
    // the end, so the finished copy starts with its transforms marked stale.
    transformsValid = true;
    UpdateRadius();
    RebuildCollisionPairs();
    SetBaseJoint(source.baseJoint);
    SetLodLevel(source.lodLevel);
    goalsSet = false;
    driveStrength = source.driveStrength;
    scale = source.scale;
    transformsValid = false;
    return copied;
}

// ---- bones ----

bool CRagdollBone::CopyTree(const CRagdollBone& source)
{
    name = source.name;
    animBoneName = source.animBoneName;
    CopyShape(source);
    CopyCollision(source);
    collisionGroup = source.collisionGroup;
    mass = source.mass;
    SetCenterOfMass(source.centerOfMass);
    isOn = source.isOn;
    bool ok = true;
    for (int i = 0; i < source.childCount && ok; ++i) {
        const CRagdollJoint* from = source.childJoints[i];
        CRagdollJoint* joint = body->CreateJoint(this, from->kind);
        // The joint creates its child bone and calls CopyTree on it, so the tree is built depth
        // first in the source's order. The first failure ends the loop and leaves the part built
        // so far.
        ok = joint && joint->CopyFrom(*from);
    }
    Finish();
    return ok;
}

// `toBuilt` places this bone in the frame of the bone being built. The walk adds shape, mass and
// collision data to `acc` and goes on through each joint that is rigid at `level`.
bool CRagdollBone::MergeInto(int level, const SpatialTransform& toBuilt, SMergeAccumulator& acc) const
{
    // A bone that is off ends its branch: neither its own mass nor anything below it is added.
    if (!isOn) return true;
    ++acc.count;
    AddMergeShape(acc, toBuilt);
    acc.mass += mass;
    acc.CombineGroup(collisionGroup);
    AddMergeCollision(acc);
    for (int i = 0; i < childCount; ++i) {
        const CRagdollJoint* joint = childJoints[i];
        SpatialTransform combined;
        // At level 3 a joint with lodLevel 4 is merged away, while one with lodLevel 3 stays a
        // joint. A joint with lodLevel 0 is kept at every level.
        if (level < joint->lodLevel) {
            if (!joint->childBone) continue;
            // parentToChild includes the joint's present motion, so the source's current pose is
            // baked into the merged shape.
            combined.Compose(joint->parentToChild, toBuilt);
            joint->childBone->MergeInto(level, combined, acc);
        } else {
            // A kept joint is noted without its motion, since the new joint has coordinates of its
            // own to supply that.
            combined.Compose(joint->frameFromParent, toBuilt);
            acc.keptJoints.push_back({joint, combined});
        }
    }
    return true;
}

bool CRagdollBone::BuildFromMerged(int level, const CRagdollBone& source)
{
    name = source.name;
    animBoneName = source.animBoneName;
    isOn = true;
    SMergeAccumulator acc;
    source.MergeInto(level, SpatialTransform(), acc);
    mass = acc.mass;
    collisionGroup = acc.collisionGroup;
    FitMergedShape(acc);
    Finish();
    bool ok = true;
    int made = 0;
    for (const SMergeAccumulator::SKeptJoint& kept : acc.keptJoints) {
        // MergeInto notes kept joints without looking at their children, so bones that are missing
        // or off are dropped here and take no place in the count.
        if (!kept.joint->childBone || !kept.joint->childBone->isOn) continue;
        // Kept as the bone's child table allows; the rest is dropped.
        if (made >= kMaxChildren) return false;
        CRagdollJoint* joint = body->CreateJoint(this, kept.joint->kind);
        if (!joint) return false;
        ++made;
        // The call stands left of the && so that it runs even after an earlier failure. One bad
        // subtree does not stop its siblings, unlike in CopyTree.
        ok = joint->CopyAtLevel(level, *kept.joint, kept.frame) && ok;
    }
    return ok;
}

// ---- joints ----

namespace {

// Copies what describes the joint, not its coordinates, rates or derived transforms. CopyLimits is
// virtual and runs for the kind of `to`.
void CopyJointFields(CRagdollJoint& to, const CRagdollJoint& from)
{
    to.frameFromParent = from.frameFromParent;
    to.frameQuaternion = from.frameQuaternion;
    to.animJointIndex = from.animJointIndex;
    to.animJointRotation = from.animJointRotation;
    to.friction = from.friction;
    to.lodLevel = from.lodLevel;
    to.isLocked = from.isLocked;
    to.isFixed = from.isFixed;
    to.CopyLimits(from);
}

}  // namespace

bool CRagdollJoint::CopyFrom(const CRagdollJoint& source)
{
    CopyJointFields(*this, source);
    CCapsuleBone* child = body->CreateBone(this);
    if (!child) return false;
    return source.childBone ? child->CopyTree(*source.childBone) : true;
}

bool CRagdollJoint::CopyAtLevel(int level, const CRagdollJoint& source, const SpatialTransform& frame)
{
    CopyJointFields(*this, source);
    // The merged parent may stand for several source bones, so the frame must be relative to it.
    // frameQuaternion still holds the source's rotation; Write compares the two and converts the
    // matrix when they differ.
    frameFromParent = frame;
    CCapsuleBone* child = body->CreateBone(this);
    if (!child) return false;
    const bool ok = source.childBone ? child->BuildFromMerged(level, *source.childBone) : true;
    // Needs the finished child, because the limit springs take their masses from its inertia.
    Finish();
    if (source.childBone) {
        // The friction keeps its damping ratio for the new child's inertia
        // about the joint axis.
        CSpring spring(source.childBone->inertia, kJointAxis, 0.1f, 0.0f);
        // The order matters: the damping is set while the spring has the source child's inertia,
        // and read back only after the new inertia is in place.
        spring.SetC(friction);
        spring.SetMassFromInertia(child->inertia, kJointAxis);
        friction = spring.GetC();
    }
    return ok;
}

void CHingeJoint::CopyLimits(const CRagdollJoint& source)
{
    // The cast below is valid only for the same kind; with another kind the present limits stay.
    if (source.kind != kind) return;
    const auto& from = static_cast<const CHingeJoint&>(source);
    angleMin = from.angleMin;
    angleMax = from.angleMax;
    oppositeAngle = from.oppositeAngle;
    angleSpring = from.angleSpring;
}

void CBallSocketJoint::CopyLimits(const CRagdollJoint& source)
{
    if (source.kind != kind) return;
    const auto& from = static_cast<const CBallSocketJoint&>(source);
    swingSpring = from.swingSpring;
    twistSpring = from.twistSpring;
    swingMin = from.swingMin;
    swingMax = from.swingMax;
    twistMin = from.twistMin;
    twistMax = from.twistMax;
}
