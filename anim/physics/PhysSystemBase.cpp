/*
 * Keeps the table of registered bodies and moves each one through its life: a start sets pose,
 * velocities and times, AdvanceBody integrates when the asked time lies past t1, and the visible
 * pose is interpolated between t0 and t1. Two copies of the state carry this: the old state saved
 * at a start, and the archive, from which integration resumes because interpolation overwrites the
 * visible pose. Each start therefore saves both after its last change to the state. Groups, blend
 * targets and key frames hook into the same entry times.
 */
#include "anim/physics/PhysSystemBase.h"

#include <algorithm>
#include <cmath>

#include "anim/ragdoll/BodyPoseSnapshot.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

// The smallest step starts at the maximum, so that the std::min in IntegrateBody can only lower
// it.
CPhysSystemBase::CPhysSystemBase()
    : gravity(phys::kPhysGravity),
      dragCoefficient(phys::kPhysDragCoefficient),
      lastStepSize(phys::kPhysInitialStep),
      smallestStepSize(phys::kPhysMaxStep)
{}

CPhysSystemBase::~CPhysSystemBase()
{
    // The base layer's removal: a derived layer's own records are gone by
    // now.
    for (int i = 0; i < bodies.Size(); ++i)
        if (bodies.IsValid(i)) CPhysSystemBase::RemoveBody(i);
}

// ---- hooks ----

bool CPhysSystemBase::AnyBoneInContact(int index)
{
    CRagdollBody* body = GetBody(index);
    if (!body) return false;
    bool touched = false;
    // The range excludes LastBone, and there is no early exit: TouchGround runs for each simulated
    // bone even after one has touched.
    for (int i = body->FirstBone(); i < body->LastBone(); ++i) {
        CRagdollBone* bone = body->GetBone(i);
        if (bone && bone->isSimulated && bone->TouchGround()) touched = true;
    }
    return touched;
}

bool CPhysSystemBase::CollideBone(CRagdollBody&, CCapsuleBone& bone) { return CollideWithPlane(bone); }

bool CPhysSystemBase::CollideWithPlane(CCapsuleBone& bone) const
{
    const float k = bone.collisionSpring.GetK();
    const float d = bone.collisionSpring.GetC();
    bool touched = false;
    const jrx::SVec3 ends[2] = {bone.worldCapEnd1, bone.worldCapEnd2};
    const jrx::SVec3 velocities[2] = {bone.capVelocity1, bone.capVelocity2};
    const jrx::SVec3 points[2] = {bone.capEnd1, bone.capEnd2};
    for (int e = 0; e < 2; ++e) {
        // Negative when the capsule end reaches below the plane: an end at z = 3 with radius 5
        // gives -2, and so an upward spring force of 2k before damping.
        const float depth = ends[e].z - bone.radius;
        if (!(depth < 0.0f)) continue;
        const jrx::SVec3& u = velocities[e];
        // Damping acts on all three velocity components, so it also slows sliding along the
        // ground, but only while the end is below the surface.
        const jrx::SVec3 force{-d * u.x, -d * u.y, -k * depth - d * u.z};
        bone.AddForceAt(bone.ToLocalDirection(force), points[e]);
        touched = true;
    }
    return touched;
}

void CPhysSystemBase::PreStep(CRagdollBody&) {}

bool CPhysSystemBase::ConstrainRoot(const jrx::SVec3&, int, void*, jrx::SVec3&) { return false; }

void CPhysSystemBase::ReportBone(int, int, const jrx::SVec3&, const jrx::SVec3&, const jrx::SVec3&, float) {}

// ---- registration ----

int CPhysSystemBase::RegisterBody(CRagdollBody* body)
{
    if (!body) return -1;
    // The index is read before Add so that the entry carries the number of the slot it is stored
    // in.
    const int index = bodies.NextIndex();
    bodies.Add(std::make_unique<CPhysBodyEntry>(body, index));
    body->AttachToSystem(this, index);
    return index;
}

int CPhysSystemBase::RemoveBody(int index)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    // The group is left while the entry still has its body. A failure code is passed on to the
    // caller, but the entry is removed all the same.
    const int result = LeaveGroup(*entry);
    entry->body->AttachToSystem(nullptr, -1);
    entry->body = nullptr;
    bodies.Remove(index);
    return result;
}

void CPhysSystemBase::BodyDeleted(int index)
{
    // The virtual call lets a derived layer drop its own records for the body too.
    if (bodies.Get(index)) RemoveBody(index);
}

CRagdollBody* CPhysSystemBase::GetBody(int index) const
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    return entry ? entry->body : nullptr;
}

// Comparing the pointer as well as the index rejects a body whose index now belongs to another
// one.
bool CPhysSystemBase::HoldsBody(int index, const CRagdollBody* body) const
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    return entry && entry->body == body;
}

bool CPhysSystemBase::CollideBone(CCapsuleBone& bone) { return bone.body ? CollideBone(*bone.body, bone) : false; }

bool CPhysSystemBase::AnyBoneInContact(CRagdollBody& body)
{
    return HoldsBody(body.RegistrationIndex(), &body) && AnyBoneInContact(body.RegistrationIndex());
}

void CPhysSystemBase::CollideGroupMembers(int index)
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return;
    if (CBodyGroup* group = groups.Get(entry->group)) group->CollideMember(*entry->body);
}

void CPhysSystemBase::ApplyAttachedForces(int index, CRagdollBody& body)
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry || entry->body != &body) return;
    for (CBodyForce* force : entry->attachedForces) force->Apply(body);
}

// ---- starts ----

void CPhysSystemBase::JoinGroupAfterStart(CPhysBodyEntry& entry)
{
    CBodyGroup* group = groups.Get(entry.group);
    if (!group) return;
    // The entry counts as inactive while it is synchronised with its group; the calling start sets
    // it active again right afterwards.
    entry.active = false;
    SyncWithGroup(entry, *group);
}

int CPhysSystemBase::StartFromFrame(int index, const SBodyPoseSnapshot& frame)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    CRagdollBody& body = *entry->body;
    const bool wasActive = entry->active;
    // An empty frame leaves the body in its present pose but still supplies the start time.
    if (frame.count > 0) body.SetPose(frame, CRagdollBody::kPoseAll);
    entry->startTime = frame.time;
    const float dt = frame.time - entry->pendingFrameTime;
    // Start velocities need a queued frame at least 0.5 ms older. Queued at 1000 and started at
    // 1033, the body gets the velocities of a 33 ms difference; started at 1000.3 it begins at
    // rest.
    if (!entry->framePending || dt < 0.5f)
        body.ZeroVelocities();
    else
        body.VelocitiesFromDifference(dt);
    int result = wasActive ? kPhysRestarted : kPhysDone;
    if (body.RootSpeed() > phys::kPhysMaxStartSpeed) {
        body.ZeroVelocities();
        // Replaces the restart code, so a caller can't tell from 4 whether the body was active
        // before.
        result = kPhysStartTooFast;
    }
    // The interval shrinks to one point, which makes the next AdvanceBody past this time integrate
    // from here.
    entry->t0 = entry->t1 = entry->startTime;
    body.GetState().time = entry->startTime;
    // The value -1 marks a key time as unset, so key frames from before the start can't trigger a
    // rewind.
    entry->keyTime = entry->previousKeyTime = -1.0f;
    body.ArchiveState();
    body.SaveOldState();
    entry->stepSize = phys::kPhysInitialStep;
    JoinGroupAfterStart(*entry);
    entry->framePending = false;
    entry->active = true;
    return result;
}

// Unlike StartFromFrame, this start always begins at rest and takes the body out of its group
// instead of synchronising with it.
int CPhysSystemBase::StartTargeted(CPhysBodyEntry& entry, const SBodyPoseSnapshot& frame)
{
    CRagdollBody& body = *entry.body;
    const bool wasActive = entry.active;
    body.SetPose(frame, CRagdollBody::kPoseAll);
    entry.startTime = entry.t1 = entry.t0 = frame.time;
    body.GetState().time = frame.time;
    body.ZeroVelocities();
    body.ArchiveState();
    body.SaveOldState();
    entry.stepSize = phys::kPhysInitialStep;
    LeaveGroup(entry);
    entry.active = true;
    entry.framePending = false;
    return wasActive ? kPhysRestarted : kPhysDone;
}

int CPhysSystemBase::StartBlendFromFrame(int index, const SBodyPoseSnapshot& frame)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->target.frame = frame;
    entry->target.frameValid = true;
    const int result = StartTargeted(*entry, frame);
    entry->blendMode = true;
    return result;
}

int CPhysSystemBase::StartFollowFromFrame(int index, const SBodyPoseSnapshot& frame)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    // Joint 0 sits at index -firstJoint: with firstJoint = -2 it is positions[2]. A positive
    // firstJoint wraps to a huge size_t and fails the bound, and the root target then falls back
    // to the origin.
    const bool covers = frame.Covers(0) && static_cast<size_t>(-frame.firstJoint) < frame.positions.size();
    const jrx::SVec3 p = covers ? frame.positions[static_cast<size_t>(-frame.firstJoint)] : jrx::SVec3{0, 0, 0};
    entry->target.rootX = p.x;
    entry->target.rootY = p.y;
    entry->target.rootTime = frame.time;
    entry->target.rootTargetValid = true;
    const int result = StartTargeted(*entry, frame);
    entry->followMode = true;
    return result;
}

int CPhysSystemBase::StartFromCurrentPose(int index, float time, bool resetVelocities)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    // An active body is left wholly unchanged, its velocities included, even when a reset was
    // asked for.
    if (entry->active) return kPhysDone;
    CRagdollBody& body = *entry->body;
    entry->startTime = time;
    body.GetState().time = time;
    if (resetVelocities) body.ZeroVelocities();
    // The step size is not reset here, unlike in the starts from frames, so the body goes on with
    // its last one.
    entry->t0 = entry->t1 = time;
    entry->keyTime = entry->previousKeyTime = -1.0f;
    body.ArchiveState();
    body.SaveOldState();
    JoinGroupAfterStart(*entry);
    entry->framePending = false;
    entry->active = true;
    return kPhysDone;
}

// ---- bodies ----

int CPhysSystemBase::DeactivateBody(int index)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->active = false;
    return kPhysDone;
}

int CPhysSystemBase::QueueFrame(int index, const SBodyPoseSnapshot& frame)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    // StartFromFrame later derives velocities from the difference to this pose, using the time
    // stored below. An active body is posed too, and the 7 only tells the caller so.
    entry->body->SetPoseAndSaveOld(frame);
    entry->pendingFrameTime = frame.time;
    entry->framePending = true;
    return entry->active ? kPhysQueuedOnActive : kPhysDone;
}

int CPhysSystemBase::AdvanceBody(int index, float time, int maxSteps, int, int* stepsOut, float* reachedTime)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    int localSteps = 0;
    int* const steps = stepsOut ? stepsOut : &localSteps;
    *steps = 0;
    if (reachedTime) *reachedTime = time;
    const bool clamp = entry->blendMode || entry->followMode;
    CRagdollBody& body = *entry->body;
    if (!entry->active) {
        // An inactive body is never integrated, but a time inside its last interval can still be
        // posed below.
        if (time > entry->t1) return kPhysBeyondInterval;
    } else if (time > entry->t1) {
        CBodyGroup* group = groups.Get(entry->group);
        // A rewind needs two key frames and the earlier one inside the last step. The state then
        // returns to that key time and t1 moves back with it, so integration repeats from there.
        if (entry->rewindAllowed && entry->keyTime != -1.0f && entry->previousKeyTime != -1.0f &&
            entry->previousKeyTime >= entry->t0 && entry->previousKeyTime <= entry->t1) {
            body.SetTimeByInterpolation(entry->previousKeyTime);
            entry->t1 = entry->previousKeyTime;
        } else if (!group) {
            // The visible pose was interpolated inside the last step: the
            // integration goes on from the state at t1.
            body.RestoreArchive();
        }
        // Group members advance together through IntegrateGroup, which restores their archives
        // itself; the clamp, the step limit and the step count apply to single bodies only.
        const int result = group ? IntegrateGroup(*group, time) : IntegrateBody(*entry, time, clamp, maxSteps, steps);
        if (result != kPhysDone) return result;
        // Automatic stopping is off at -1. Otherwise the body sleeps once its t1 has passed that
        // time and all its bones are slow; the pose for this call is still set below.
        if (entry->autoStopTime != -1.0f && entry->t1 > entry->autoStopTime &&
            body.AllBonesSlowerThan(phys::kPhysRestSpeedSq))
            entry->active = false;
    }
    if (time < entry->t0) return kPhysBeforeInterval;
    float w = 1.0f;
    // An interval shorter than the minimum step keeps w = 1, which avoids dividing by almost zero.
    // With t0 = 100, t1 = 108 and time = 102, w is 0.25.
    if (entry->t1 - entry->t0 >= phys::kPhysMinStep) w = (time - entry->t0) / (entry->t1 - entry->t0);
    // Integration may end short of the asked time; the pose is then the one at t1, and reachedTime
    // reports that instead of extrapolating.
    if (w > 1.0f) {
        w = 1.0f;
        if (reachedTime) *reachedTime = entry->t1;
    }
    body.Interpolate(w, time - entry->t0 >= phys::kPhysBlendGap);
    return kPhysDone;
}

int CPhysSystemBase::BlendToFrame(int index, float time, const SBodyPoseSnapshot& frame,
                                  const SBodyPoseSnapshot& alternative, float weight)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    if (!entry->blendMode) return kPhysNotBlending;
    // Measured before AdvanceBody, which moves t1 up toward the asked time: from t1 = 1000 to time
    // 1016 the blend covers 16 ms.
    const float dt = time - entry->t1;
    if (dt < phys::kPhysMinStep) return kPhysBeforeInterval;
    CRagdollBody& body = *entry->body;
    if (body.FirstJoint() != 0) {
        // The state's time is put back after SetPose, so that posing the outer joints can't shift
        // the body in time.
        const float keep = body.GetState().time;
        body.SetPose(alternative, CRagdollBody::kPoseOutside);
        body.GetState().time = keep;
    }
    const int result = AdvanceBody(index, time);
    // An inactive body gives kPhysBeyondInterval, which is accepted here so that it still follows
    // the blend without being simulated.
    if (result != kPhysDone && result != kPhysBeyondInterval) return result;
    entry->t1 = time;
    // The blend runs from the previous target to the new frame, which becomes the previous target
    // of the next call. Without a valid one, the new frame serves as both.
    body.BlendTowards(entry->target.frameValid ? entry->target.frame : frame, frame, dt, weight);
    entry->target.frame = frame;
    entry->target.frameValid = true;
    // The next AdvanceBody may resume from the archive, which would lose the blend if it were not
    // stored here.
    body.ArchiveState();
    return kPhysDone;
}

int CPhysSystemBase::SetTargetFrame(int index, const SBodyPoseSnapshot& frame)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->blendMode = true;
    entry->target.frame = frame;
    entry->target.frameValid = true;
    return kPhysDone;
}

int CPhysSystemBase::EnableBlend(int index)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->blendMode = true;
    // Dropping the old target makes the next BlendToFrame start from its own frame.
    entry->target.frameValid = false;
    return kPhysDone;
}

int CPhysSystemBase::StopBlend(int index)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->blendMode = false;
    entry->target.frameValid = false;
    return kPhysDone;
}

int CPhysSystemBase::StopFollow(int index)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->followMode = false;
    entry->target.rootTargetValid = false;
    return kPhysDone;
}

int CPhysSystemBase::SetKeyFrame(int index, const SBodyPoseSnapshot& frame)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    entry->body->SetKeyPose(frame);
    // The times shift by one, so a rewind becomes possible only from the second key frame after a
    // start: keys at 1000 and 1033 leave 1000 as the previous time.
    entry->previousKeyTime = entry->keyTime;
    entry->keyTime = frame.time;
    return kPhysDone;
}

void CPhysSystemBase::AllowRewind(int index)
{
    // The flag is kept in both the entry and the body, and the two must change together.
    if (CPhysBodyEntry* entry = bodies.Get(index)) entry->rewindAllowed = entry->body->rewindEnabled = true;
}

void CPhysSystemBase::ForbidRewind(int index)
{
    if (CPhysBodyEntry* entry = bodies.Get(index)) entry->rewindAllowed = entry->body->rewindEnabled = false;
}

bool CPhysSystemBase::IsRewindAllowed(int index) const
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    return entry && entry->rewindAllowed;
}
