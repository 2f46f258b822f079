// The particle interface of a group: forwarded to its members in member
// order; a member counts as running until its system has finished.
#include <algorithm>
#include <cstdint>

#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {
namespace {

// Follows the system pointer unchecked, so the member must have a system.
bool Running(const SParticleGroupMember& member) { return !member.system->IsFinished(); }

// Stops at the first member that passes and gives false for an empty group.
template <class Members, class Test>
bool AnyMember(const Members& members, Test test)
{
    return std::any_of(members.begin(), members.end(), [&](const SParticleGroupMember& m) { return test(*m.system); });
}

}  // namespace

// Gives each running member the part of this step that lies after its own start. With elapsed 200,
// a step of 150 and a start time of 300, end is 350 and the member gets 50; on later calls it gets
// the whole step.
template <class Step>
void CParticleGroup::StepMembers(int milliseconds, Step step)
{
    // Group time only moves on, and stops at the largest int rather than
    // wrapping round to the members' start times again.
    const int ms = std::max(milliseconds, 0);
    // Summed in 64 bits, since elapsed may already be close to the largest int.
    const int64_t end = int64_t(elapsed) + ms;
    for (SParticleGroupMember& member : members) {
        // A start time equal to end still waits: its share of this step would be zero.
        if (!Running(member) || member.startTime >= end) continue;
        step(*member.system, elapsed < member.startTime ? int(end - member.startTime) : ms);
    }
    // Set after the loop, which needs the old time to tell members that start in this step from
    // those already under way.
    elapsed = int32_t(std::min<int64_t>(end, INT32_MAX));
}

void CParticleGroup::Advance(int milliseconds)
{
    // Time above the cap is dropped, not carried over: with maximalStep 40, a call of 100 moves
    // the group by 40. A cap of zero or less means no cap, and Update applies none.
    if (maximalStep > 0 && milliseconds > maximalStep) milliseconds = maximalStep;
    StepMembers(milliseconds, [](CParticleSystem& system, int ms) { system.Advance(ms); });
}

void CParticleGroup::Update(int milliseconds, bool final)
{
    StepMembers(milliseconds, [final](CParticleSystem& system, int ms) { system.Update(ms, final); });
}

int CParticleGroup::Draw(int flags, int b, int c, int d)
{
    // Running looks only at the end of a member, so one whose start time has not come is asked to
    // draw as well.
    for (SParticleGroupMember& member : members)
        if (Running(member)) member.system->Draw(flags, b, c, d);
    return 0;
}

// Counts over the same members that Draw visits, so the two must keep the same test.
int CParticleGroup::CountPrimitives() const
{
    int count = 0;
    for (const SParticleGroupMember& member : members)
        if (Running(member)) count += member.system->CountPrimitives();
    return count;
}

void CParticleGroup::StopEmission()
{
    // The qualified call runs the base version for the group itself; unqualified, it would call
    // this method again without end.
    CBasicParticle::StopEmission();
    for (SParticleGroupMember& member : members) member.system->StopEmission();
}

void CParticleGroup::StartEmission()
{
    CBasicParticle::StartEmission();
    for (SParticleGroupMember& member : members) member.system->StartEmission();
}

bool CParticleGroup::GetCycle() const
{
    return AnyMember(members, [](const CParticleSystem& s) { return s.GetCycle(); });
}

bool CParticleGroup::GetRespawn() const
{
    return AnyMember(members, [](const CParticleSystem& s) { return s.GetRespawn(); });
}

// One such member is enough, because the group steps its members together.
bool CParticleGroup::KeepsUpdatingWhileInvisible() const
{
    return AnyMember(members, [](const CParticleSystem& s) { return s.KeepsUpdatingWhileInvisible(); });
}

bool CParticleGroup::UsesRigidBodies() const
{
    return AnyMember(members, [](const CParticleSystem& s) { return s.UsesRigidBodies(); });
}

// An empty group is finished at once, while an unfinished member keeps the group going even before
// its start time.
bool CParticleGroup::IsFinished() const
{
    return !AnyMember(members, [](const CParticleSystem& s) { return !s.IsFinished(); });
}

void CParticleGroup::SetExternalSource(const SParticleExternalSource* source)
{
    for (SParticleGroupMember& member : members) member.system->SetExternalSource(source);
}

void CParticleGroup::SetScene(UScene* scene)
{
    for (SParticleGroupMember& member : members) member.system->SetScene(scene);
}

int CParticleGroup::PreRun()
{
    for (SParticleGroupMember& member : members) member.system->PreRun();
    return 0;
}

void CParticleGroup::Init()
{
    for (SParticleGroupMember& member : members) member.system->Init();
}

// Members get the full value, not shortened by their start times.
void CParticleGroup::SetDuration(int milliseconds)
{
    for (SParticleGroupMember& member : members) member.system->SetDuration(milliseconds);
}

void CParticleGroup::SetEmitterMatrix(const SMat4_4* matrix)
{
    if (!matrix) return;
    for (SParticleGroupMember& member : members) member.system->SetEmitterMatrix(matrix);
}

void CParticleGroup::MultiplyEmitterMatrix(const SMat4_4* matrix)
{
    if (!matrix) return;
    for (SParticleGroupMember& member : members) member.system->MultiplyEmitterMatrix(matrix);
}

// Keeps its own copy of the matrix, so the caller's may go away afterwards. Null drops that copy
// and is passed on to members without an offset; a member with one keeps the matrix it had.
void CParticleGroup::SetWorldMatrix(const SMat4_4* matrix)
{
    groupMatrix = matrix ? std::make_unique<SMat4_4>(*matrix) : nullptr;
    for (SParticleGroupMember& member : members) {
        // The offset counts only when the flag and the pointer are both set.
        if (!member.hasTransform || !member.transform) {
            member.system->SetWorldMatrix(matrix);
        } else if (matrix) {
            // The member's offset lies in the group's frame.
            SMat4_4 placed;
            matrix->PreMultiplyTo(*member.transform, placed);
            member.system->SetWorldMatrix(&placed);
        }
    }
}

void CParticleGroup::MultiplyWorldMatrix(const SMat4_4* matrix)
{
    if (!matrix) return;
    // With no group matrix yet, the given one is taken as it is, as if the group had stood at
    // identity.
    if (groupMatrix)
        groupMatrix->PreMultiply(*matrix);
    else
        groupMatrix = std::make_unique<SMat4_4>(*matrix);
    // Members multiply the matrix they already hold. An offset put in by SetWorldMatrix is
    // therefore still there and must not be applied again.
    for (SParticleGroupMember& member : members) member.system->MultiplyWorldMatrix(matrix);
}

const SMat4_4* CParticleGroup::GetEmitterMatrix() const
{
    return members.empty() ? nullptr : members.front().system->GetWorldMatrix();
}

void CParticleGroup::GrowBoundBoxByDryRun()
{
    for (SParticleGroupMember& member : members) {
        // The dry run has to come first, so that GrowByMember works on the member as the run left
        // it.
        member.system->GrowBoundBoxByDryRun();
        GrowByMember(member);
    }
}

int CParticleGroup::Restart()
{
    for (SParticleGroupMember& member : members) member.system->Restart();
    // Back at zero, the start times count again: a member starting at 300 waits another 300
    // milliseconds.
    elapsed = 0;
    return 0;
}

bool CParticleGroup::RefreshBoundBox()
{
    bool refreshed = false;
    // The call stands left of the "or" so that every running member is refreshed; the other way
    // round, the first true would skip the rest.
    for (SParticleGroupMember& member : members)
        if (Running(member)) refreshed = member.system->RefreshBoundBox() || refreshed;
    return refreshed;
}

int CParticleGroup::ReadBackBodies()
{
    for (SParticleGroupMember& member : members)
        if (Running(member)) member.system->ReadBackBodies();
    return 0;
}

int CParticleGroup::CollectTextures(std::vector<int>& textures)
{
    // Sums what the members report; the group itself does not look for textures that two members
    // share.
    int appended = 0;
    for (SParticleGroupMember& member : members)
        if (Running(member)) appended += member.system->CollectTextures(textures);
    return appended;
}

}  // namespace jrx
