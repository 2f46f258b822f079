/*
 * Builds and clears the tree of bones and joints, sizes its state vectors, picks the joint range
 * to simulate and applies the simpler state and option changes. SetDofCount comes first, because
 * CreateJoint hands out entries of the sized arrays; CreateJoint and CreateBone then alternate
 * down the tree, and SetBaseJoint turns the finished tree into index ranges that the stepping and
 * pose methods loop over. Methods here that change coordinates clear transformsValid, the shared
 * mark that bone poses must be recomputed by UpdateTransforms before they are read.
 */
#include "anim/ragdoll/RagdollBody.h"

#include <cmath>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/SixDofJoint.h"

namespace {

// State entries of each joint kind (index = kind).
constexpr int kKindEntries[4] = {0, 1, 4, 7};

}  // namespace

// baseBone points at the embedded root bone from the start, so it is never null before a base
// joint is chosen.
CRagdollBody::CRagdollBody() : driveStrength(phys::kPhysDriveStrength), baseBone(&rootBone) { rootBone.Attach(this); }

CRagdollBody::~CRagdollBody()
{
    // A body deleted while registered leaves its system first.
    if (physSystem) physSystem->BodyDeleted(registrationIndex);
    // Joints point into the states and at bones: they go first.
    DeleteJoints();
    DeleteBones();
}

void CRagdollBody::DeleteJoints() { joints.clear(); }

void CRagdollBody::DeleteBones() { bones.clear(); }

void CRagdollBody::Clear()
{
    DeleteJoints();
    DeleteBones();
    rootBone.Attach(this);
    // The arrays can go only now that the joints, which hold views into them, are deleted.
    for (CBodyState* s : {&state, &oldState, &archiveState, &goalState}) s->ReleaseArrays();
    coordinateTolerance.reset();
    velocityTolerance.reset();
    selfCollisionPairs.clear();
    dofCount = 0;
    transformsValid = false;
    // The former base bone may have been one of the bones just deleted.
    baseBone = &rootBone;
    baseJoint = firstBone = lastBone = lastJoint = firstDof = lastDof = 0;
    hasBaseJoint = false;
    totalMass = 0.0f;
}

CRagdollBone* CRagdollBody::GetBone(int i) const
{
    return i >= 0 && i < BoneCount() ? bones[static_cast<size_t>(i)].get() : nullptr;
}

CRagdollJoint* CRagdollBody::GetJoint(int i) const
{
    return i >= 0 && i < JointCount() ? joints[static_cast<size_t>(i)].get() : nullptr;
}

// The upper limit of 896 entries is 128 joints of 7 entries, the largest kind. usedDof restarts at
// 0, so the next CreateJoint takes entries from the beginning of the new arrays.
bool CRagdollBody::SetDofCount(int n)
{
    transformsValid = false;
    // Joints view the arrays, so a body with joints keeps its size.
    if (n <= 0 || n > kMaxDof || !joints.empty()) return false;
    for (CBodyState* s : {&state, &oldState, &archiveState, &goalState}) s->ReleaseArrays();
    dofCount = n;
    usedDof = 0;
    bool ok = state.Resize(n, true, true, true);
    // The call stands before "&& ok" so that each state is resized even after an earlier one
    // failed.
    ok = oldState.Resize(n, true, true, false) && ok;
    ok = archiveState.Resize(n, true, true, false) && ok;
    ok = goalState.Resize(n, true, true, false) && ok;
    for (CBodyState* s : {&state, &oldState, &archiveState, &goalState}) s->FixShape();
    coordinateTolerance.reset(new float[static_cast<size_t>(n)]());
    velocityTolerance.reset(new float[static_cast<size_t>(n)]());
    return ok;
}

// The root bone is in no table but counts as owned; without that the first joint would have no
// parent to hang from.
bool CRagdollBody::OwnsBone(const CRagdollBone* bone) const
{
    if (bone == &rootBone) return true;
    for (const auto& b : bones)
        if (b.get() == bone) return true;
    return false;
}

// Entries are handed out consecutively. A six-DOF root takes 0 to 6, a ball-and-socket after it 7
// to 10 and a hinge entry 11, leaving usedDof at 12. The checks come before anything is changed,
// so a refused joint leaves the body as it was.
CRagdollJoint* CRagdollBody::CreateJoint(CRagdollBone* parent, int kind)
{
    if (kind < CRagdollJoint::kHinge || kind > CRagdollJoint::kSixDof) return nullptr;
    const int entries = kKindEntries[kind];
    if (JointCount() >= kMaxJoints || usedDof + entries > dofCount || !parent || !OwnsBone(parent) ||
        parent->childCount >= CRagdollBone::kMaxChildren)
        return nullptr;
    std::unique_ptr<CRagdollJoint> joint;
    if (kind == CRagdollJoint::kHinge)
        joint = std::make_unique<CHingeJoint>(this, parent, usedDof);
    else if (kind == CRagdollJoint::kBallSocket)
        joint = std::make_unique<CBallSocketJoint>(this, parent, usedDof);
    else
        joint = std::make_unique<CSixDofJoint>(this, parent, usedDof);

    // Tolerances: angle entries first, the translation of a free joint after.
    for (int i = 0; i < entries; ++i) {
        // A six-DOF joint has its quaternion in entries 0 to 3 and its translation in 4 to 6, in
        // other units, hence the separate tolerances.
        const bool translation = kind == CRagdollJoint::kSixDof && i >= 4;
        const size_t at = static_cast<size_t>(usedDof + i);
        coordinateTolerance[at] = translation ? phys::kPhysTranslationTolerance : phys::kPhysAngleTolerance;
        velocityTolerance[at] = translation ? phys::kPhysLinearRateTolerance
                                            : (kind == CRagdollJoint::kHinge ? phys::kPhysHingeRateTolerance
                                                                             : phys::kPhysQuatRateTolerance);
    }
    // Ball-and-socket and six-DOF blocks begin with a quaternion. Its start is recorded before
    // usedDof moves past the block.
    if (kind != CRagdollJoint::kHinge)
        for (CBodyState* s : {&state, &oldState, &archiveState, &goalState}) s->AddQuaternionStart(usedDof);
    usedDof += entries;
    joint->ResetCoordinates();
    joint->isFixed = joint->lodLevel > lodLevel;
    parent->AddChildJoint(joint.get());
    joints.push_back(std::move(joint));
    return joints.back().get();
}

CCapsuleBone* CRagdollBody::CreateBone(CRagdollJoint* joint)
{
    if (!joint || joint->childBone || BoneCount() >= kMaxBones) return nullptr;
    auto bone = std::make_unique<CCapsuleBone>(this, joint);
    joint->childBone = bone.get();
    joint->parentBone->SetChildBone(joint, bone.get());
    // Read before push_back, the count is the index the bone is about to get.
    bone->tableIndex = BoneCount();
    bones.push_back(std::move(bone));
    CCapsuleBone* created = bones.back().get();
    created->Finish();
    return created;
}

// Searches the subtree below `a` first, then climbs one parent and repeats. A downward call may
// not climb again, and cameFrom keeps a climb from re-entering the branch it left, so no bone is
// visited twice. Two siblings give 2: one step up, one down.
int CRagdollBody::BoneTreeDistance(const CRagdollBone* a, const CRagdollBone* b, bool mayClimb,
                                   const CRagdollBone* cameFrom) const
{
    if (!a || !b) return -1;
    if (a == b) return 0;
    for (int i = 0; i < a->childCount; ++i) {
        const CRagdollBone* child = a->childBones[i];
        if (!child || child == cameFrom) continue;
        const int d = BoneTreeDistance(child, b, false, a);
        if (d >= 0) return d + 1;
    }
    if (mayClimb && a->parentBone) {
        const int d = BoneTreeDistance(a->parentBone, b, true, a);
        if (d >= 0) return d + 1;
    }
    return -1;
}

void CRagdollBody::RebuildCollisionPairs()
{
    selfCollisionPairs.clear();
    for (int i = 0; i < BoneCount(); ++i) {
        for (int j = i + 1; j < BoneCount(); ++j) {
            CRagdollBone* a = GetBone(i);
            CRagdollBone* b = GetBone(j);
            // Bones up to three steps apart are left out, as is a bone that cannot be reached
            // (-1). A bone and its great-grandchild (3) form no pair; two first cousins (4) do.
            if (!a->CanCollide(*b) || BoneTreeDistance(a, b) <= 3) continue;
            // The lighter bone comes first; bone j on equal masses.
            if (a->mass < b->mass)
                selfCollisionPairs.push_back({a, b, i, j});
            else
                selfCollisionPairs.push_back({b, a, j, i});
        }
    }
}

void CRagdollBody::UpdateTotalMass()
{
    totalMass = 0.0f;
    for (const auto& b : bones) totalMass += b->mass;
}

// Needs the finished subtree, since the ranges are counted here and do not follow joints added
// later. The upper bounds are exclusive: base joint 3 with 4 joints in its subtree gives joints
// and bones 3 to 6, with lastJoint and lastBone 7. Bones share the joint indices because joint k
// carries bone k.
void CRagdollBody::SetBaseJoint(int j)
{
    baseJoint = j >= 0 && j < JointCount() ? j : 0;
    hasBaseJoint = baseJoint != 0;
    keyTime = previousKeyTime = -1.0f;
    // Makes DriveBaseBone derive the key motion again before using it.
    keyPose.valid = false;
    CRagdollJoint* joint = GetJoint(baseJoint);
    if (!joint) {
        baseBone = &rootBone;
        firstDof = lastDof = firstBone = lastBone = lastJoint = 0;
        return;
    }
    firstDof = joint->firstDof;
    firstBone = baseJoint;
    baseBone = joint->parentBone;
    int end = 0, entries = 0, n = 0;
    joint->CountSubtree(end, entries, n);
    lastDof = end;
    for (CBodyState* s : {&state, &oldState, &archiveState}) s->SetRange(firstDof, lastDof);
    lastJoint = baseJoint + n;
    lastBone = firstBone + n;
}

void CRagdollBody::RestoreOldState()
{
    state.CopyFrom(oldState);
    transformsValid = false;
}

void CRagdollBody::RestoreArchive()
{
    state.CopyFrom(archiveState);
    transformsValid = false;
}

void CRagdollBody::ZeroVelocities()
{
    float* v = state.Velocities();
    float* a = state.Accelerations();
    for (int i = 0; i < dofCount; ++i) v[i] = a[i] = 0.0f;
}

void CRagdollBody::NormalizeJoints()
{
    for (int j = baseJoint; j < lastJoint; ++j) joints[static_cast<size_t>(j)]->Normalize();
}

void CRagdollBody::SetLodLevel(int level)
{
    if (level == lodLevel || level < 0 || level > 6) return;
    lodLevel = level;
    UpdateJointFixes();
}

// At body level 3 a joint of level 4 is fixed and one of level 3 moves.
void CRagdollBody::UpdateJointFixes()
{
    for (auto& j : joints) j->isFixed = j->lodLevel > lodLevel;
}

// Level 7 is skipped: SetLodLevel accepts at most 6, so such a joint stays fixed at each level it
// can set.
int CRagdollBody::MaxJointLod() const
{
    int best = 0;
    for (const auto& j : joints)
        if (j->lodLevel != 7 && j->lodLevel > best) best = j->lodLevel;
    return best;
}

int CRagdollBody::DofAtLod(int level) const
{
    int sum = 0;
    for (const auto& j : joints)
        if (j->lodLevel <= level && j->childBone && j->childBone->isOn) sum += j->dofCount;
    return sum;
}

void CRagdollBody::SetRootConstrained(bool on)
{
    CRagdollJoint* root = GetJoint(0);
    rootConstrained = on && root && root->kind == CRagdollJoint::kSixDof;
}

void CRagdollBody::AnchorRoot()
{
    SetBaseJoint(0);
    rootAnchored = true;
}

void CRagdollBody::ReleaseRoot()
{
    if (!rootAnchored) return;
    rootAnchored = false;
    SetBaseJoint(0);
}

// Starts one past the base joint, which keeps its own flag.
void CRagdollBody::MarkJointsInRange()
{
    for (int j = baseJoint + 1; j < lastJoint; ++j) joints[static_cast<size_t>(j)]->isLocked = true;
}

// The range test is written so that NaN is refused too. Bones and joints take the ratio to the
// present scale, not `s` itself: from 2 to 3 they are scaled by 1.5.
void CRagdollBody::Rescale(float s)
{
    if (!(s >= 0.1f && s <= 10.0f)) return;
    const float r = s / scale;
    // Ignored changes leave `scale` alone, so they add up: from 1.0 a request for 1.005 does
    // nothing, and 1.015 after it is applied in full.
    if (std::fabs(1.0f - r) < 0.01f) return;
    for (auto& b : bones) b->Scale(r);
    for (auto& j : joints) j->Scale(r);
    UpdateTotalMass();
    transformsValid = false;
    UpdateTransforms();
    UpdateRadius();
    // The drive grows with the cube of the length ratio: 1.5 gives a factor of 3.375.
    driveStrength *= r * r * r;
    scale = s;
}

void CRagdollBody::UpdateRadius() { radius = bones.empty() ? 0.0f : bones.front()->GetBoundingRadius(true); }

// The system must hold the body at `index` before this call. A refusal leaves an earlier link in
// place.
bool CRagdollBody::AttachToSystem(CPhysSystemLink* system, int index)
{
    if (!system) {
        physSystem = nullptr;
        registrationIndex = -1;
        return true;
    }
    if (!system->HoldsBody(index, this)) return false;
    physSystem = system;
    registrationIndex = index;
    return true;
}

void CRagdollBody::UpdateTransforms()
{
    rootBone.UpdateJointFrames();
    transformsValid = true;
}

float CRagdollBody::RootSpeed() const
{
    const CRagdollJoint* root = GetJoint(0);
    if (hasBaseJoint || !root || root->kind != CRagdollJoint::kSixDof) return 0.0f;
    const float* v = root->velocities;
    return std::sqrt(v[4] * v[4] + v[5] * v[5] + v[6] * v[6]);
}

// Takes the square of the limit, so 0.01 stands for a speed of 0.1. A bone exactly at the limit
// fails the test; an empty range passes it.
bool CRagdollBody::AllBonesSlowerThan(float squaredSpeed) const
{
    for (int i = firstBone; i < lastBone; ++i) {
        const CRagdollBone* b = GetBone(i);
        if (b && b->isOn && b->worldVelocity.b.LengthSq() >= squaredSpeed) return false;
    }
    return true;
}

void CRagdollBody::SetRootPosition(const jrx::SVec3& p)
{
    CRagdollJoint* root = GetJoint(0);
    if (!root || root->kind != CRagdollJoint::kSixDof) return;
    static_cast<CSixDofJoint*>(root)->SetTranslation(p);
    transformsValid = false;
}

// The poses depend on the coordinates alone, so transformsValid stays as it is.
void CRagdollBody::SetRootVelocity(const jrx::SVec3& v)
{
    CRagdollJoint* root = GetJoint(0);
    if (!root || root->kind != CRagdollJoint::kSixDof) return;
    root->velocities[4] = v.x;
    root->velocities[5] = v.y;
    root->velocities[6] = v.z;
}
