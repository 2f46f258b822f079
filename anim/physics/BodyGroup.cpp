/*
 * Advances several ragdoll bodies together through one Runge-Kutta step, so that bodies in contact
 * are evaluated at matching stage times. Step readies the stage buffers of the active members,
 * lets cash_karp::RunStages drive them through a CGroupStepper, and then turns the stored stage
 * rates into one error ratio for the whole group. The pair table is shared by the members during
 * an evaluation and lets each pair collide once. Inactive members keep their place in the group
 * and its table, but are neither stepped nor archived.
 */
#include "anim/physics/BodyGroup.h"

#include <algorithm>
#include <cmath>

#include "anim/physics/CashKarp.h"
#include "anim/physics/PhysBodyEntry.h"
#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

CBodyGroupMember::CBodyGroupMember(CRagdollBody* body, CPhysBodyEntry* entry) : body(body), entry(entry) {}

bool CBodyGroupMember::Prepare()
{
    // The stages are resized together, so the count of the first speaks for the rest. The flag
    // stays false while resizing, so a failure halfway makes the next call resize them again.
    const int n = body->DofCount();
    if (prepared && stages[0].Count() == n) return true;
    prepared = false;
    for (CBodyState& s : stages)
        if (!s.Resize(n, false, true, true)) return false;
    prepared = true;
    return true;
}

CBodyGroup::CBodyGroup(CPhysSystemBase* system)
    : system(system), currentStep(phys::kPhysInitialStep), stepSize(phys::kPhysInitialStep)
{}

int CBodyGroup::FindMember(const CRagdollBody* body) const
{
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i]->body == body) return static_cast<int>(i);
    return -1;
}

bool CBodyGroup::AddMember(CPhysBodyEntry* entry)
{
    if (!entry || !entry->body) return false;
    for (const auto& m : members)
        if (m->entry == entry) return true;
    // The first member gives the group its step size and time window; later ones leave these as
    // they are.
    if (members.empty()) {
        stepSize = entry->stepSize;
        t0 = entry->t0;
        t1 = entry->t1;
    }
    members.push_back(std::make_unique<CBodyGroupMember>(entry->body, entry));
    RemakePairTable();
    return true;
}

bool CBodyGroup::RemoveMember(const CPhysBodyEntry* entry)
{
    const auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m->entry == entry; });
    if (it == members.end()) return false;
    // Erasing shifts the indices of later members, so flags stored by index would then belong to
    // other pairs; the table is rebuilt cleared.
    members.erase(it);
    RemakePairTable();
    return true;
}

int CBodyGroup::PairIndex(int i, int j)
{
    // Order does not matter: (3, 1) and (1, 3) both give 3 * 4 / 2 + 1 = 7. Four members use slots
    // 0 to 9, including the diagonal, which CollideMember skips.
    if (i > j) std::swap(i, j);
    return j * (j + 1) / 2 + i;
}

void CBodyGroup::RemakePairTable()
{
    const size_t n = members.size();
    pairTable.assign(n * (n + 1) / 2, 0);
}

void CBodyGroup::ClearPairTable() { std::fill(pairTable.begin(), pairTable.end(), 0); }

void CBodyGroup::CollideMember(CRagdollBody& body)
{
    const int a = FindMember(&body);
    if (a < 0) return;
    for (int i = 0; i < MemberCount(); ++i) {
        if (i == a) continue;
        unsigned char& met = pairTable[static_cast<size_t>(PairIndex(a, i))];
        // Whichever body of the pair comes first handles the contact; the other finds the flag
        // set. Inactive members are still collided with.
        if (met) continue;
        body.CollideWithBody(*members[static_cast<size_t>(i)]->body);
        met = 1;
    }
}

bool CBodyGroup::AnyMemberActive() const
{
    return std::any_of(members.begin(), members.end(), [](const auto& m) { return m->entry->active; });
}

void CBodyGroup::SetMembersT0(float t)
{
    for (auto& m : members)
        if (m->entry->active) m->entry->t0 = t;
}

void CBodyGroup::SetMembersT1(float t)
{
    for (auto& m : members) {
        if (!m->entry->active) continue;
        // The body is moved to `t` before archiving, so the archive matches the new t1.
        m->body->SetTimeByInterpolation(t);
        m->body->ArchiveState();
        m->entry->t1 = t;
    }
}

void CBodyGroup::SetMembersStepSize(float h)
{
    for (auto& m : members)
        if (m->entry->active) m->entry->stepSize = h;
}

void CBodyGroup::ArchiveAll()
{
    for (auto& m : members)
        if (m->entry->active) m->body->ArchiveState();
}

void CBodyGroup::RestoreAll()
{
    for (auto& m : members)
        if (m->entry->active) m->body->RestoreArchive();
}

void CBodyGroup::SaveOldStates()
{
    for (auto& m : members)
        if (m->entry->active) m->body->SaveOldState();
}

namespace {

// The group step's view of a group: one part per active member, whose stage
// rates live in the member's stage states.
class CGroupStepper {
public:
    explicit CGroupStepper(CBodyGroup& group) : group(group)
    {
        for (int i = 0; i < group.MemberCount(); ++i) {
            CBodyGroupMember& m = *group.Member(i);
            if (!m.entry->active) continue;
            cash_karp::SStepPart part = cash_karp::BodyPart(*m.body);
            // The part points into the member's stage buffers, so Step must prepare and range them
            // before a stepper is built.
            for (int r = 0; r < cash_karp::kStages; ++r) {
                part.kq[r] = m.stages[r].Velocities();
                part.kv[r] = m.stages[r].Accelerations();
            }
            parts.push_back(part);
            active.push_back(&m);
        }
    }

    int Parts() const { return static_cast<int>(parts.size()); }
    const cash_karp::SStepPart& Part(int p) const { return parts[static_cast<size_t>(p)]; }
    void Begin() { group.SaveOldStates(); }
    bool Evaluate(int stage, float offset)
    {
        // Every active member gets its stage time before the first one computes, since a body may
        // collide with others later in the list. The offset counts from each entry's own t0.
        for (CBodyGroupMember* m : active) m->entry->SetStageTime(m->entry->t0 + offset, 0.0f);
        // Without clearing, pairs met in the previous stage would be skipped in this one.
        group.ClearPairTable();
        for (CBodyGroupMember* m : active) {
            m->body->ComputeAccelerations();
            m->stages[stage].CopyRange(m->body->GetState());
        }
        return !group.system->abortStep;
    }
    void AfterFirstEvaluation()
    {
        for (CBodyGroupMember* m : active) group.system->PreStep(*m->body);
    }
    void Apply(int p, const float* dq, const float* dv, float dt)
    {
        CBodyGroupMember& m = *active[static_cast<size_t>(p)];
        m.body->ApplyIncrement(dq, dv, dt, cash_karp::kCapacity);
        // Time is set from t0, not accumulated over stages: t0 = 2.0 and dt = 0.05 give 2.05.
        m.body->GetState().time = m.entry->t0 + dt;
    }
    bool StateFinite() const
    {
        return std::all_of(active.begin(), active.end(),
                           [](const CBodyGroupMember* m) { return cash_karp::StateFinite(*m->body); });
    }

private:
    CBodyGroup& group;
    std::vector<cash_karp::SStepPart> parts;
    std::vector<CBodyGroupMember*> active;
};

}  // namespace

float CBodyGroup::Step(float h)
{
    for (auto& m : members) {
        if (!m->entry->active) continue;
        if (!m->Prepare()) {
            system->abortStep = true;
            return -1.0f;
        }
        // Stage buffers cover the body's simulated range.
        for (CBodyState& s : m->stages) s.SetRange(m->body->FirstDof(), m->body->LastDof());
    }
    // EstimateError reads the step size from here once the stages have run.
    currentStep = h;
    CGroupStepper stepper(*this);
    if (!cash_karp::RunStages(stepper, h)) return -1.0f;
    return EstimateError();
}

float CBodyGroup::EstimateError()
{
    // A fresh stepper finds the rates Step left in the members' buffers, so the active flags must
    // not change in between.
    const CGroupStepper stepper(*this);
    cash_karp::SStepReport report;
    ratio = cash_karp::EstimateError(stepper, currentStep, stepper.StateFinite(), report);
    system->limitingIndexQ = report.limitingIndexQ;
    system->limitingIndexV = report.limitingIndexV;
    system->limitedByQ = report.limitedByQ;
    system->limitedByV = report.limitedByV;
    return ratio;
}
