// Body groups, registered forces and drive ramps of the physics system.
#include <cmath>

#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/BodyPoseSnapshot.h"
#include "anim/ragdoll/HammerForce.h"
#include "anim/ragdoll/ImpulseForce.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

enum EForceKeyword { kBeginHammer = 1, kBeginImpulse };
const char* const kForceNames[] = {"BEGIN_HAMMER", "BEGIN_IMPULSE"};
jrx::SKeywordTable<2> gForceKeywords(kForceNames);

}  // namespace

// ---- groups ----

int CPhysSystemBase::JoinGroup(CPhysBodyEntry& entry, int g)
{
    // The entry must already have left any other group: its index is overwritten below without
    // removing it from the old member list.
    CBodyGroup* group = groups.Get(g);
    if (!group) return kPhysBadGroup;
    if (entry.group == g) return kPhysDone;
    // An empty group has no times to match; its first member supplies them.
    if (group->MemberCount() > 0 && !SyncWithGroup(entry, *group)) return kPhysBadGroup;
    const bool added = group->AddMember(&entry);
    entry.group = g;
    return added ? kPhysDone : kPhysBadGroup;
}

int CPhysSystemBase::CreateGroup(CPhysBodyEntry& a, CPhysBodyEntry& b)
{
    const int g = groups.Add(std::make_unique<CBodyGroup>(this));
    // b joins first, so the group starts with b's times and a is the one brought into line with
    // them.
    const int resultB = JoinGroup(b, g);
    const int resultA = JoinGroup(a, g);
    return resultB != kPhysDone ? resultB : resultA;
}

int CPhysSystemBase::LeaveGroup(CPhysBodyEntry& entry)
{
    // An ungrouped entry has index -1, for which the table returns null, so leaving no group
    // counts as success.
    CBodyGroup* group = groups.Get(entry.group);
    if (!group) {
        entry.group = -1;
        return kPhysDone;
    }
    const int g = entry.group;
    entry.group = -1;
    bool ok = group->RemoveMember(&entry);
    // A group needs two members, so the one left behind is released too and the group destroyed.
    // `group` dangles after the table drops it.
    if (group->MemberCount() == 1) {
        CPhysBodyEntry* last = group->Member(0)->entry;
        last->group = -1;
        // RemoveMember stands before `&& ok` so that it runs even when the first removal failed.
        ok = group->RemoveMember(last) && ok;
        groups.Remove(g);
    }
    return ok ? kPhysDone : kPhysLeaveFailed;
}

int CPhysSystemBase::LinkBodies(int a, int b)
{
    CPhysBodyEntry* entryA = bodies.Get(a);
    CPhysBodyEntry* entryB = bodies.Get(b);
    if (!entryA || !entryB) return kPhysBadIndex;
    int pending = kPhysDone;
    if (entryA->group != -1) {
        if (entryA->group == entryB->group) return kPhysDone;
        // a always gives up its old group, even when b has none. The groups differ here, so
        // dissolving a's cannot touch b's. A successful move reports kPhysChangedGroup instead of
        // kPhysDone.
        pending = LeaveGroup(*entryA) == kPhysDone ? kPhysChangedGroup : kPhysLeaveFailed;
    }
    const int result = entryB->group == -1 ? CreateGroup(*entryA, *entryB) : JoinGroup(*entryA, entryB->group);
    return result != kPhysDone ? result : pending;
}

int CPhysSystemBase::UnlinkBody(int index)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    return LeaveGroup(*entry);
}

bool CPhysSystemBase::SyncWithGroup(CPhysBodyEntry& entry, CBodyGroup& group)
{
    CRagdollBody& body = *entry.body;
    // A body never simulated takes over the group's clock and step size, so neither catch-up case
    // below applies to it.
    if (entry.t0 == -1.0f || entry.t1 == -1.0f) {
        entry.t1 = group.t1;
        entry.t0 = group.t0;
        entry.stepSize = group.stepSize;
    }
    // The body lags behind the group's interval: it is integrated alone up to the group's t0, and
    // the members are then interpolated to that same time. With the body at 40 and the group
    // spanning 50 to 60, all end at 50 with t0 = t1.
    if (entry.t1 < group.t0) {
        const float t = group.t0;
        // From the state at t1, not a pose interpolated before it.
        body.RestoreArchive();
        // A failure is only returned at the end, so that body and group still share one time.
        const bool ok = IntegrateBody(entry, t, false, 0, nullptr) == kPhysDone;
        entry.t0 = entry.t1 = t;
        body.SetTimeByInterpolation(t);
        body.ArchiveState();
        body.SaveOldState();
        group.SetMembersT1(t);
        group.t1 = t;
        group.SaveOldStates();
        group.t0 = t;
        return ok;
    }
    // The body is ahead, so the group catches up. With the group at 60, a body at 61.5 joins as it
    // is, while one at 63 makes the group integrate to 63.
    if (entry.t1 > group.t1 + 2.0f) {
        if (IntegrateGroup(group, entry.t1) != kPhysDone) return false;
        group.SetMembersT1(entry.t1);
        group.t1 = entry.t1;
    }
    return true;
}

// ---- forces ----

int CPhysSystemBase::AddForce(const jrx::SVec3& force, const jrx::SVec3& point, int bone, float start, float fadeStart,
                              float fadeDuration)
{
    // Add stores at this same index, so the force's id equals its place in the table. Nothing may
    // be added or removed in between.
    const int id = forces.NextIndex();
    return forces.Add(
        std::make_unique<CImpulseForce>(id, start, fadeStart, fadeStart + fadeDuration, bone, force, point));
}

int CPhysSystemBase::LoadForce(jrx::CLoadStream& stream)
{
    gForceKeywords.Install(stream);
    const int keyword = stream.ReadKeyword();
    const int id = forces.NextIndex();
    std::unique_ptr<CBodyForce> force;
    if (keyword == kBeginHammer)
        force = std::make_unique<CHammerForce>(id);
    else if (keyword == kBeginImpulse)
        force = std::make_unique<CImpulseForce>(id);
    else
        return -1;
    // The keyword was read only to choose the class; the force's own Read begins with it again.
    stream.UnreadToken();
    // On failure the half-read force is destroyed here and the table stays unchanged.
    if (force->Read(stream) == -1) return -1;
    return forces.Add(std::move(force));
}

int CPhysSystemBase::SaveForce(int index, jrx::CSaveStream& stream) const
{
    const CBodyForce* force = forces.Get(index);
    return force ? force->Write(stream) : -1;
}

void CPhysSystemBase::RemoveForce(int index)
{
    CBodyForce* force = forces.Get(index);
    if (!force) return;
    // Entries hold plain pointers to forces, so every body must drop this one before the table
    // destroys it.
    for (int i = 0; i < bodies.Size(); ++i)
        if (CPhysBodyEntry* entry = bodies.Get(i)) entry->DetachForce(force);
    forces.Remove(index);
}

int CPhysSystemBase::AttachForce(int index, int force)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    CBodyForce* f = forces.Get(force);
    if (!f) return kPhysBadForce;
    entry->AttachForce(f);
    return kPhysDone;
}

const std::vector<CBodyForce*>* CPhysSystemBase::GetAttachedForces(int index) const
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    // Null stands for both a bad index and an empty list. Otherwise the pointer refers to the
    // entry's own list, so it follows later changes and must not outlive the entry.
    return entry && !entry->attachedForces.empty() ? &entry->attachedForces : nullptr;
}

bool CPhysSystemBase::IsImpulseForce(int index) const
{
    const CBodyForce* force = forces.Get(index);
    return force && force->IsImpulse();
}

// ---- drive ramps ----

int CPhysSystemBase::SetDriveRamp(int index, const SBodyPoseSnapshot& frame, float start, float end, float, int joint)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return kPhysBadIndex;
    CRagdollBody& body = *entry->body;
    if (joint < 0 || joint >= body.JointCount()) return kPhysBadJoint;
    // Also refuses NaN times, and keeps the length RampValue divides by above zero.
    if (!(start < end)) return kPhysBadTimeRange;
    entry->rampStart = start;
    entry->rampEnd = end;
    entry->rampLength = end - start;
    // The pose is put on the body only long enough to derive the drive targets from it. The
    // old-state slot holds the real state meanwhile, so what it held before is lost.
    body.SaveOldState();
    body.SetPose(frame, CRagdollBody::kPoseAll);
    body.ZeroVelocities();
    body.StorePoseTargets(joint);
    body.RestoreOldState();
    // Until the next SetStageTime applies the ramp, the drive exerts no strength toward the new
    // targets.
    body.driveStrength = 0.0f;
    return kPhysDone;
}
