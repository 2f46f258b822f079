/*
 * Carries poses between an animated skeleton and the physics simulation in both directions.
 * Construction builds the bone maps, registers the body and sets a detail level; after that the
 * start, target and goal calls turn an animated state into a snapshot, and Step advances the
 * simulation and reads the result back into a frame. MakeSnapshot and ReadFrame are inverse
 * conversions and have to change together. The active body, its index and its maps must switch as
 * one when a reduced copy comes or goes. Without a physics system the start, drive and step calls
 * return kPhysBadIndex.
 */
#include "anim/subjects/SubjectPhysBody.h"

#include <algorithm>
#include <cmath>

#include "anim/frames/Frame.h"
#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/JointQuat.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/requests/PhysRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectRagdollBody.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"

namespace {

// Serves both as the level set at registration and as the cap on maxLod, so a freshly registered
// body runs in full.
constexpr int kTopLevel = 6;

// A drive ramp ending at -1 is the system's "no ramp": every animation time
// gets the full drive strength.
constexpr float kNoRampEnd = -1.0f;

// The product a.b of the bodies' quaternion convention: a, then b (the
// Hamilton product b * a).
jrx::SQuat Then(const jrx::SQuat& a, const jrx::SQuat& b)
{
    jrx::SQuat r = b;
    r *= a;
    return r;
}

// Negating w alone gives the negative of the conjugate, which is the same rotation: (0, 0, 0.6,
// 0.8) becomes (0, 0, 0.6, -0.8), equal in effect to (0, 0, -0.6, 0.8). It is an inverse only for
// unit quaternions.
jrx::SQuat Inverse(const jrx::SQuat& q) { return {q.x, q.y, q.z, -q.w}; }

// The rotation of a bone in the world in the convention above: the
// conjugate of the quaternion whose engine matrix is the bone's
// world-to-bone rotation.
jrx::SQuat WorldRotation(const CRagdollBone& bone) { return joint_quat::FromEngineMatrix(bone.pose.R).Conjugate(); }

CSixDofJoint* FreeRoot(const CRagdollBody& body)
{
    // The kind is checked before the downcast; a body with no root joint, or one of another kind,
    // yields null and ReadFrame then leaves the frame's root alone.
    CRagdollJoint* root = body.GetJoint(0);
    return root && root->kind == CRagdollJoint::kSixDof ? static_cast<CSixDofJoint*>(root) : nullptr;
}

int IndexOf(const ZYMO::CSkeleton& skeleton, const ZYMO::CBone* bone)
{
    for (int i = 0; bone && i < skeleton.GetBoneCount(); ++i)
        if (skeleton.GetBone(i) == bone) return i;
    return -1;
}

// Closest points of the ray o + t d (t >= 0) and the segment e + s u (s in
// [0, 1]).
void ClosestPoints(const jrx::SVec3& o, const jrx::SVec3& d, const jrx::SVec3& e, const jrx::SVec3& u, float& t,
                   float& s)
{
    const jrx::SVec3 w = o - e;
    const float a = d.Dot(d);
    const float b = d.Dot(u);
    const float c = u.Dot(u);
    const float dw = d.Dot(w);
    const float uw = u.Dot(w);
    const float denominator = a * c - b * b;
    // This solves for both lines as if endless; nearly parallel ones have no single answer and
    // start from s = 0. For o (0,0,0), d (1,0,0), e (5,-1,1), u (0,2,0) it gives s = 2 / 4 = 0.5
    // and then t = 5.
    s = denominator > 1e-12f ? (a * uw - b * dw) / denominator : 0.0f;
    s = std::clamp(s, 0.0f, 1.0f);
    t = a > 0.0f ? std::max(0.0f, (b * s - dw) / a) : 0.0f;
    // Holding t at 0 or above can shift the best point on the segment, so s is worked out again
    // from the final t. A segment of zero length uses its start point.
    s = c > 0.0f ? std::clamp((uw + b * t) / c, 0.0f, 1.0f) : 0.0f;
}

// `to` becomes the pose `weight` of the way from `from` to `to`: joint
// rotations by slerp, positions and time linearly. Both cover the same
// joints.
void BlendSnapshots(const SBodyPoseSnapshot& from, SBodyPoseSnapshot& to, float weight)
{
    // The count is taken from `to`, so `from` must hold at least as many rotations and positions.
    for (size_t k = 0; k < to.rotations.size(); ++k) {
        jrx::SQuat q;
        q.Slerp(from.rotations[k], to.rotations[k], weight);
        q.Normalize();
        to.rotations[k] = q;
        to.positions[k] = from.positions[k] + (to.positions[k] - from.positions[k]) * weight;
    }
    // The time moves along with the pose: from 100 to 140 at weight 0.25 gives 110, so the blended
    // snapshot starts the body at the moment it depicts.
    to.time = from.time + (to.time - from.time) * weight;
}

bool StartDone(int result) { return result == kPhysDone || result == kPhysRestarted || result == kPhysStartTooFast; }

}  // namespace

CSubjectPhysBody::CSubjectPhysBody(CSubject* owner, CPhysSystem* system, bool fullBody)
    : physics(system), subject(owner), skeleton(&owner->GetPose())
{
    const CSkeletonType* type = owner->GetSkeletonType();
    // With no skeleton type or no template the body is default-constructed rather than left null,
    // so later code can use `body` without a check.
    const CRagdollBody* source = type ? type->GetBodyTemplate() : nullptr;
    if (fullBody)
        body = new CSubjectRagdollBody(owner, true);
    else
        body = source ? new CRagdollBody(*source, owner->GetScale()) : new CRagdollBody();
    Init();
}

CSubjectPhysBody::~CSubjectPhysBody()
{
    // The physics system was handed raw pointers at registration, so both bodies leave it before
    // they are destroyed.
    Unregister();
    // The copy was built from the full body and is released first. Left to the member's own
    // destructor, it would go only after `body` had been deleted.
    lodBody.reset();
    if (ownsBody) delete body;
}

void CSubjectPhysBody::Init()
{
    // The maps come before registration so that bone lookups work even for a body the system did
    // not take.
    BuildBoneMaps(maps, *body);
    bodyIndex = physics ? physics->RegisterBody(body) : -1;
    if (bodyIndex < 0) {
        bodyIndex = -1;
        return;
    }
    maxLod = std::min(body->MaxJointLod(), kTopLevel);
    // maxLod has to be set by now, as UpdateLodCopy compares against it. The call is not cut short
    // by SetLod's equality test because `lod` begins at 7.
    SetLod(kTopLevel);
}

void CSubjectPhysBody::Unregister()
{
    if (physics && bodyIndex >= 0) physics->RemoveBody(bodyIndex);
    if (physics && lodBodyIndex >= 0) physics->RemoveBody(lodBodyIndex);
    // Resetting the indices makes a second call do nothing, which matters because the destructor
    // calls this again after any earlier use.
    bodyIndex = -1;
    lodBodyIndex = -1;
}

void CSubjectPhysBody::Deactivate()
{
    if (!physics) return;
    physics->DeactivateBody(bodyIndex);
    if (lodBody) physics->DeactivateBody(lodBodyIndex);
}

void CSubjectPhysBody::SetLod(int level)
{
    if (level == lod) return;
    lod = level;
    if (g_animPhysLodCopies)
        UpdateLodCopy();
    else
        body->SetLodLevel(level);
}

void CSubjectPhysBody::DeleteLodCopy()
{
    // Removal comes before the reset, which frees the body the system points to. Once lodBody is
    // null, the active body, index and maps are those of the full body again.
    if (physics && lodBodyIndex >= 0) physics->RemoveBody(lodBodyIndex);
    lodBodyIndex = -1;
    lodBody.reset();
    lodMaps = SBoneMaps();
}

void CSubjectPhysBody::UpdateLodCopy()
{
    DeleteLodCopy();
    // With maxLod 4, levels 0 to 3 get a reduced copy, while 4 and above, or a negative level, run
    // the full body. The old copy is gone by then in either case, and a new one is built from the
    // full body, not from the previous copy.
    if (lod >= maxLod || lod < 0) return;
    lodBody = std::make_unique<CRagdollBody>(lod, *body);
    lodBodyIndex = physics ? physics->RegisterBody(lodBody.get()) : -1;
    BuildBoneMaps(lodMaps, *lodBody);
}

void CSubjectPhysBody::BuildBoneMaps(SBoneMaps& out, const CRagdollBody& source) const
{
    const int animBones = skeleton->GetBoneCount();
    const auto n = static_cast<size_t>(source.BoneCount());
    out.animToPhys.assign(static_cast<size_t>(animBones), -1);
    out.physToAnim.assign(n, -1);
    out.physParent.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const CRagdollBone* bone = source.GetBone(static_cast<int>(i));
        const int a = bone->GetAnimJointIndex();
        // A physics bone with animation index 7 at position 2 gives physToAnim[2] = 7 and
        // animToPhys[7] = 2. An index outside the skeleton leaves -1. If two physics bones name
        // the same animation bone, both keep it in physToAnim, but the later one wins in
        // animToPhys.
        if (a >= 0 && a < animBones) {
            out.physToAnim[i] = a;
            out.animToPhys[static_cast<size_t>(a)] = static_cast<int32_t>(i);
        }
        out.physParent[i] = bone->parentBone ? bone->parentBone->tableIndex : -1;
    }
}

int CSubjectPhysBody::PhysToAnimBone(int i) const
{
    return i >= 0 && i < static_cast<int>(maps.physToAnim.size()) ? maps.physToAnim[static_cast<size_t>(i)] : -1;
}

int CSubjectPhysBody::AnimToPhysBone(int a) const
{
    return a >= 0 && a < static_cast<int>(maps.animToPhys.size()) ? maps.animToPhys[static_cast<size_t>(a)] : -1;
}

int CSubjectPhysBody::FirstMappedAnimBone() const
{
    for (size_t a = 0; a < maps.animToPhys.size(); ++a)
        if (maps.animToPhys[a] >= 0) return static_cast<int>(a);
    return -1;
}

int CSubjectPhysBody::GetRootAnimBone() const { return maps.physToAnim.empty() ? -1 : maps.physToAnim[0]; }

int CSubjectPhysBody::FindMappedAncestor(int a, int skip) const
{
    const ZYMO::CBone* bone = a >= 0 && a < skeleton->GetBoneCount() ? skeleton->GetBone(a) : nullptr;
    // Skipping stops at the top of the hierarchy, so too large a `skip` ends on the root bone. In
    // a chain 0-1-2-3 with only 0 and 2 mapped, bone 3 with skip 0 gives 2; with skip 2 the search
    // starts at 1 and gives 0.
    for (int k = 0; bone && k < skip && bone->GetParent(); ++k) bone = bone->GetParent();
    for (; bone; bone = bone->GetParent()) {
        const int index = IndexOf(*skeleton, bone);
        if (AnimToPhysBone(index) >= 0) return index;
    }
    return GetRootAnimBone();
}

void CSubjectPhysBody::ApplyRequest(const CPhysRequest& request)
{
    CRagdollBody& active = *GetActiveBody();
    const int index = GetActiveIndex();
    active.SetApplicableForces(static_cast<unsigned>(request.applicableForces));
    if (!physics) return;
    // The value -1 means no external force. A reduced copy is given the force only if it is not an
    // impulse force, while the full body takes either kind.
    if (request.externalForce != -1) {
        if (!lodBody)
            physics->AttachForce(bodyIndex, request.externalForce);
        else if (!physics->IsImpulseForce(request.externalForce))
            physics->AttachForce(lodBodyIndex, request.externalForce);
    }
    if (request.linkedBody && request.linkedBody->bodyIndex >= 0 && bodyIndex >= 0)
        physics->LinkBodies(request.linkedBody->bodyIndex, bodyIndex);
    active.SetRootConstrained(request.stayOnPlatform);
    if (request.autostop)
        SetAutostopTime(static_cast<float>(request.autostopTime));
    else
        ClearAutostopTime();
    physics->ResetContactStates(active);
    if (request.lockBodyPosition) {
        active.AnchorRoot();
    } else {
        active.ReleaseRoot();
        const SBoneMaps& own = ActiveMaps();
        const int a = request.subBodyFirstAnimJoint;
        // Animation joint 0, a negative one or one beyond the map selects physics joint 0. An
        // unmapped joint yields -1, which the next line also turns into 0; one mapped to physics
        // joint 3 makes 3 the base.
        const int joint =
            a != 0 && a > 0 && a < static_cast<int>(own.animToPhys.size()) ? own.animToPhys[static_cast<size_t>(a)] : 0;
        active.SetBaseJoint(joint > 0 ? joint : 0);
    }
    if (request.fixAllButFirstJoint) active.MarkJointsInRange();
    if (request.updateBodyPosition)
        physics->AllowRewind(index);
    else
        physics->ForbidRewind(index);
    // The request's start and end times become the ramp over which the drive toward the goal fades
    // in.
    if (const CPhysAnimStateInfo* goal = request.GetGoalState())
        SetGoalPose(*goal, static_cast<float>(request.startTime), static_cast<float>(request.endTime));
    // A blend or follow mode can remain from an earlier request on the same body, so whichever
    // this one does not ask for is stopped.
    if (!request.hasBlendInfo) physics->StopBlend(index);
    if (!request.follow) physics->StopFollow(index);
}

int CSubjectPhysBody::LoadState(jrx::CLoadStream& stream)
{
    // Body state first, contact states second: the order must match SaveState, as both records
    // share one stream. A failure in either part is reported as -1.
    if (!physics || physics->LoadBodyState(bodyIndex, stream) != 0) return -1;
    return physics->LoadContactStates(bodyIndex, stream) < 0 ? -1 : 0;
}

int CSubjectPhysBody::SaveState(jrx::CSaveStream& stream) const
{
    if (!physics) return -1;
    const int result = physics->SaveBodyState(bodyIndex, stream);
    // Contact states are written only after the body state succeeded; otherwise the first error
    // code is returned as it came.
    return result != 0 ? result : physics->SaveContactStates(bodyIndex, stream);
}

void CSubjectPhysBody::MakeSnapshot(const CPhysAnimStateInfo& state, SBodyPoseSnapshot& out) const
{
    const CRagdollBody& source = *GetActiveBody();
    const SBoneMaps& own = ActiveMaps();
    const int n = source.BoneCount();
    out.Reset(0, n);
    out.time = static_cast<float>(state.time);
    const CPhysAnimPosInfo& pos = state.pos;
    if (n > 0) {
        // Bone 0 stands where the frame's root stands in the world.
        jrx::SVec3 placed;
        // Scale, turn, then offset; ReadFrame undoes these in reverse. With no rotation, scale 2,
        // root x 1 and ofVec x 10, the bone stands at 12, and reading back gives (12 - 10) / 2 =
        // 1.
        pos.ofMat.TransformTransposed(state.frame.rootPosition * pos.scale, placed);
        out.positions[0] = placed + pos.ofVec;
    }
    // World rotations first; parents precede their children, so a bone
    // without an animation bone keeps its parent's.
    std::vector<jrx::SQuat>& q = out.rotations;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        const int a = own.physToAnim[k];
        const int j = a >= 0 ? state.frame.FindJoint(a) : -1;
        const int p = own.physParent[k];
        if (j < 0) {
            // Copying the parent's world rotation makes the relative rotation below the identity,
            // so the bone follows its parent rigidly. A root without a joint takes the placement's
            // rotation.
            q[k] = p >= 0 ? q[static_cast<size_t>(p)] : pos.ofQuat;
            continue;
        }
        const jrx::SQuat rest = source.GetJoint(i)->animJointRotation;
        // The placement turns the model as a whole: it composes on the side
        // of the world, in the sense the skeleton draws it (its matrix's
        // quaternion turns the other way round in the bodies' convention),
        // so that a turned subject hands over the pose it is drawn in.
        q[k] = Then(Then(pos.ofQuat, Inverse(rest)), state.frame.Joint(j).rotation);
    }
    // Then relative to the parent, from the last bone down, each parent
    // still holding its world rotation.
    for (int i = n - 1; i >= 0; --i) {
        const int p = own.physParent[static_cast<size_t>(i)];
        // A forward pass would overwrite a parent before its children had read it. With the parent
        // at 90 degrees and the child at 120 about the same axis, the child ends up holding 30; a
        // bone without a parent keeps its world rotation.
        if (p >= 0) q[static_cast<size_t>(i)] = Then(Inverse(q[static_cast<size_t>(p)]), q[static_cast<size_t>(i)]);
    }
}

void CSubjectPhysBody::ReadFrame(const CPhysAnimStateInfo& state, ZYMO::CFrame& frame)
{
    CRagdollBody& source = *GetActiveBody();
    const SBoneMaps& own = ActiveMaps();
    // Bone poses are derived from the joint state, so they are brought up to date before
    // WorldRotation reads them.
    source.UpdateTransforms();
    const CPhysAnimPosInfo& pos = state.pos;
    // Only a free root has a position of its own to report. For an anchored or otherwise jointed
    // root the frame keeps the root position and heading it came with.
    if (const CSixDofJoint* root = FreeRoot(source); root && !source.rootAnchored) {
        jrx::SVec3 local;
        pos.ofMat.Transform(root->Translation() - pos.ofVec, local);
        // A scale of zero would divide by zero, so the unscaled position is used then.
        frame.rootPosition = pos.scale != 0.0f ? local * (1.0f / pos.scale) : local;
        frame.heading = pos.frameRot;
    }
    for (int i = 0; i < source.BoneCount(); ++i) {
        const int a = own.physToAnim[static_cast<size_t>(i)];
        const int j = a >= 0 ? frame.FindJoint(a) : -1;
        // Joints without a physics bone keep the rotation already in the frame, which lets
        // animated and simulated joints share one frame.
        if (j < 0) continue;
        const jrx::SQuat rest = source.GetJoint(i)->animJointRotation;
        // This is MakeSnapshot's product solved for the frame's joint. There the world rotation is
        // ofQuat, then the inverse rest, then the joint; so the joint is rest, then foQuat, then
        // the world rotation, with foQuat acting as the inverse of ofQuat.
        frame.Joint(j).rotation = Then(rest, Then(pos.foQuat, WorldRotation(*source.GetBone(i))));
    }
}

void CSubjectPhysBody::CatchUp(float time)
{
    if (!physics) return;
    const int index = GetActiveIndex();
    const CPhysBodyEntry* entry = physics->GetEntry(index);
    // With the body at 1000 and `time` at 3000 the gap of 2000 exceeds 500, so it restarts at 2500
    // and the advance in Step covers the last 500. A gap of exactly 500 is integrated as usual.
    if (!entry || !entry->active || !(time - entry->t1 > kMaxCatchUp)) return;
    physics->DeactivateBody(index);
    physics->StartFromCurrentPose(index, time - kMaxCatchUp, false);
}

int CSubjectPhysBody::Step(ZYMO::CFrame& frame, uint32_t time, const CPhysAnimStateInfo& state)
{
    if (!physics) return kPhysBadIndex;
    CatchUp(static_cast<float>(time));
    const int result = physics->AdvanceBody(GetActiveIndex(), static_cast<float>(time));
    // The full body takes over the copy's joint states before its transforms are refreshed below;
    // the other way round it would show the pose of the step before.
    if (lodBody) body->CopyStatesByOtherJoints(*lodBody);
    // For other result codes the frame is left as the caller passed it, so the animated pose stays
    // in it.
    if (result == kPhysDone || result == kPhysBeyondInterval) ReadFrame(state, frame);
    // What reads the full body between steps (its group's collisions, the
    // ground contacts, debug views) sees the simulated pose, also while a
    // reduced copy simulates in its place.
    body->RefreshTransforms();
    return result;
}

int CSubjectPhysBody::WithSnapshot(const CPhysAnimStateInfo& state, FrameOperation operation)
{
    if (!physics) return kPhysBadIndex;
    // The snapshot goes into a member buffer that the next call overwrites, so its contents hold
    // only for the operation run here.
    MakeSnapshot(state, scratch);
    return (physics->*operation)(GetActiveIndex(), scratch);
}

int CSubjectPhysBody::QueueFrame(const CPhysAnimStateInfo& state)
{
    return WithSnapshot(state, &CPhysSystemBase::QueueFrame);
}

int CSubjectPhysBody::StartFromFrame(const CPhysAnimStateInfo& state)
{
    return WithSnapshot(state, &CPhysSystemBase::StartFromFrame);
}

int CSubjectPhysBody::StartFromFrameWithRequest(const CPhysAnimStateInfo& state, const CPhysRequest& request)
{
    if (!physics) return kPhysBadIndex;
    MakeSnapshot(state, scratch);
    const int index = GetActiveIndex();
    if (request.follow) {
        const int result = physics->StartFollowFromFrame(index, scratch);
        // The blend target is set only after the follow start has gone through; when it fails, its
        // code is returned and no target is touched.
        if (request.hasBlendInfo && StartDone(result)) physics->SetTargetFrame(index, scratch);
        return result;
    }
    if (request.hasBlendInfo) return physics->StartBlendFromFrame(index, scratch);
    return physics->StartFromFrame(index, scratch);
}

int CSubjectPhysBody::StartFromTwoFrames(const CPhysAnimStateInfo& previous, const CPhysAnimStateInfo& current,
                                         float weight, ZYMO::CFrame& frame)
{
    if (!physics) return kPhysBadIndex;
    const int index = GetActiveIndex();
    MakeSnapshot(previous, scratchAlternative);
    // On an active body the queued frame is taken all the same (code 7).
    if (physics->QueueFrame(index, scratchAlternative) == kPhysBadIndex) return kPhysBadIndex;
    MakeSnapshot(current, scratch);
    // Weights are held to 0..1, and a NaN falls to 0, which starts at the previous pose. The
    // result replaces the current pose in `scratch`.
    BlendSnapshots(scratchAlternative, scratch, weight > 0.0f ? std::min(weight, 1.0f) : 0.0f);
    const int result = physics->StartFromFrame(index, scratch);
    if (StartDone(result)) ReadFrame(current, frame);
    return result;
}

int CSubjectPhysBody::SetTargetFrame(const CPhysAnimStateInfo& state)
{
    return WithSnapshot(state, &CPhysSystemBase::SetTargetFrame);
}

int CSubjectPhysBody::SetKeyFrame(const CPhysAnimStateInfo& state)
{
    return WithSnapshot(state, &CPhysSystemBase::SetKeyFrame);
}

int CSubjectPhysBody::SetGoalPose(const CPhysAnimStateInfo& state)
{
    // The ramp runs from -2 to -1, before any animation time, so the drive has already reached
    // full strength.
    return SetGoalPose(state, kNoRampEnd - 1.0f, kNoRampEnd);
}

int CSubjectPhysBody::SetGoalPose(const CPhysAnimStateInfo& state, float start, float end)
{
    if (!physics) return kPhysBadIndex;
    MakeSnapshot(state, scratch);
    return physics->SetDriveRamp(GetActiveIndex(), scratch, start, end, 1.0f, 0);
}

int CSubjectPhysBody::BlendToFrame(float time, const CPhysAnimStateInfo& target, const CPhysAnimStateInfo& alternative,
                                   float weight)
{
    if (!physics) return kPhysBadIndex;
    MakeSnapshot(target, scratch);
    MakeSnapshot(alternative, scratchAlternative);
    return physics->BlendToFrame(GetActiveIndex(), time, scratch, scratchAlternative, weight);
}

void CSubjectPhysBody::SetAutostopTime(float time)
{
    if (!physics) return;
    // An unregistered body has no entry, and the time is then dropped. The value -1 is what
    // ClearAutostopTime passes.
    if (CPhysBodyEntry* entry = physics->GetEntry(bodyIndex)) entry->autoStopTime = time;
}

bool CSubjectPhysBody::HitTest(const jrx::SVec3& origin, const jrx::SVec3& direction, SPhysHitResult& out) const
{
    // The comparisons below read `out` as the best result so far, so nothing from an earlier test
    // may remain in it.
    out = SPhysHitResult();
    float nearestMiss = 0.0f;
    for (int a = 0; a < skeleton->GetBoneCount(); ++a) {
        // Uses the full body's map and capsules even while a reduced copy simulates, so the detail
        // level does not change which bones can be hit.
        const int i = AnimToPhysBone(a);
        const CRagdollBone* bone = i >= 0 ? body->GetBone(i) : nullptr;
        if (!bone || bone->kind != CRagdollBone::kCapsuleBone) continue;
        const auto& capsule = static_cast<const CCapsuleBone&>(*bone);
        const jrx::SMat4_4& world = skeleton->GetBone(a)->worldMatrix;
        const jrx::SVec3 e1 = world.TransformPoint(capsule.capEnd1);
        jrx::SVec3 axis = world.TransformPoint(capsule.capEnd2) - e1;
        // Ends less than one unit apart give no dependable direction, so a unit axis along z
        // stands in and the capsule is tested as a short upright one.
        if (axis.Length() < 1.0f) axis.Set(0.0f, 0.0f, 1.0f);
        float t = 0.0f;
        float s = 0.0f;
        ClosestPoints(origin, direction, e1, axis, t, s);
        const jrx::SVec3 onRay = origin + direction * t;
        const jrx::SVec3 onAxis = e1 + axis * s;
        const float d = (onRay - onAxis).LengthSq();
        const bool hit = d <= capsule.radius * capsule.radius;
        // A hit beats any miss, and among hits the smaller t wins: after a miss, a hit at t 5 and
        // one at t 3, the last is kept and later misses are ignored. While `out.bone` is negative
        // the first miss is taken whatever its distance.
        const bool better = hit ? (!out.hit || t < out.t) : (!out.hit && (out.bone < 0 || d < nearestMiss));
        if (!better) continue;
        // Kept as a squared distance to match `d`; the root is taken only for the reported
        // distance.
        if (!hit) nearestMiss = d;
        out.bone = a;
        out.t = t;
        out.onRay = onRay;
        out.onAxis = onAxis;
        out.distance = std::sqrt(d);
        out.hit = hit;
    }
    return out.hit;
}
