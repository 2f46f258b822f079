// The adaptive Cash-Karp drivers of the physics system and its single-body
// step.
#include <algorithm>
#include <cmath>

#include "anim/physics/CashKarp.h"
#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

namespace {

// The single-body step's view of a registered body: one part whose stage
// rates live in the shared scratch.
class CBodyStepper {
public:
    CBodyStepper(CPhysSystemBase& system, CPhysBodyEntry& entry)
        : system(system), entry(entry), body(*entry.body), part(cash_karp::BodyPart(body))
    {
        cash_karp::SScratch& s = cash_karp::Scratch();
        for (int r = 0; r < cash_karp::kStages; ++r) {
            part.kq[r] = s.kq[r];
            part.kv[r] = s.kv[r];
        }
    }

    int Parts() const { return 1; }
    const cash_karp::SStepPart& Part(int) const { return part; }
    void Begin() { body.SaveOldState(); }
    bool Evaluate(int stage, float offset)
    {
        entry.SetStageTime(entry.t0 + offset, 0.0f);
        body.EvaluateDerivatives(part.kq[stage], part.kv[stage], cash_karp::kCapacity);
        return !system.abortStep;
    }
    void AfterFirstEvaluation() { system.PreStep(body); }
    void Apply(int, const float* dq, const float* dv, float dt)
    {
        body.ApplyIncrement(dq, dv, dt, cash_karp::kCapacity);
    }

private:
    CPhysSystemBase& system;
    CPhysBodyEntry& entry;
    CRagdollBody& body;
    cash_karp::SStepPart part;
};

}  // namespace

float CPhysSystemBase::StepBody(CPhysBodyEntry& entry, float h)
{
    CBodyStepper stepper(*this, entry);
    cash_karp::SStepReport report;
    float ratio = -1.0f;
    if (cash_karp::RunStages(stepper, h))
        ratio = cash_karp::EstimateError(stepper, h, cash_karp::StateFinite(*entry.body), report);
    limitingIndexQ = report.limitingIndexQ;
    limitingIndexV = report.limitingIndexV;
    limitedByQ = report.limitedByQ;
    limitedByV = report.limitedByV;
    return ratio;
}

namespace {

// What the drivers of bodies and groups share: the abort flag of the
// system.
class CDriver {
public:
    explicit CDriver(CPhysSystemBase& system) : system(system) {}
    bool TakeAbort()
    {
        const bool aborted = system.abortStep;
        system.abortStep = false;
        return aborted;
    }

protected:
    CPhysSystemBase& system;
};

// The driver's view of a registered body.
class CBodyDriver : public CDriver {
public:
    CBodyDriver(CPhysSystemBase& system, CPhysBodyEntry& entry) : CDriver(system), entry(entry) {}
    void Archive() { entry.body->ArchiveState(); }
    void Restore()
    {
        entry.body->RestoreArchive();
        ++system.rejectedSteps;
    }
    float Step(float h)
    {
        ++system.attemptedSteps;
        return system.StepBody(entry, h);
    }

private:
    CPhysBodyEntry& entry;
};

// The driver's view of a group: its active members step together from the
// group's t0.
class CGroupDriver : public CDriver {
public:
    CGroupDriver(CPhysSystemBase& system, CBodyGroup& group) : CDriver(system), group(group) {}
    void Archive() { group.ArchiveAll(); }
    void Restore() { group.RestoreAll(); }
    float Step(float h)
    {
        group.SetMembersT0(group.t0);
        return group.Step(h);
    }

private:
    CBodyGroup& group;
};

}  // namespace

int CPhysSystemBase::IntegrateBody(CPhysBodyEntry& entry, float target, bool clampToTarget, int maxSteps, int* stepsOut)
{
    CBodyDriver driver(*this, entry);
    int steps = 0;
    float h = entry.stepSize;
    cash_karp::SDriveOptions options;
    options.clampToTarget = clampToTarget;
    options.maxSteps = maxSteps;
    const int result = cash_karp::Drive(driver, entry.t0, entry.t1, h, target, options, steps);
    if (stepsOut) *stepsOut = steps;
    if (result != 0) return kPhysStepUnderflow;
    entry.stepSize = h;
    entry.body->ArchiveState();
    lastStepSize = h;
    smallestStepSize = std::min(smallestStepSize, h);
    return kPhysDone;
}

int CPhysSystemBase::IntegrateGroup(CBodyGroup& group, float target)
{
    if (!std::isfinite(target)) return kPhysStepUnderflow;
    if (group.t1 < target) {
        if (!group.AnyMemberActive()) {
            group.t0 = group.t1;
            group.t1 = target;
            return kPhysDone;
        }
        // Members show poses interpolated inside the last step: the
        // integration goes on from their states at t1.
        group.RestoreAll();
        CGroupDriver driver(*this, group);
        // The group steps until it reaches the target, however near.
        cash_karp::SDriveOptions options;
        options.reach = 0.0f;
        int steps = 0;
        float h = group.stepSize;
        if (cash_karp::Drive(driver, group.t0, group.t1, h, target, options, steps) != 0) return kPhysStepUnderflow;
        group.stepSize = h;
    }
    group.SetMembersStepSize(group.stepSize);
    for (int i = 0; i < group.MemberCount(); ++i) {
        CBodyGroupMember& m = *group.Member(i);
        if (!m.entry->active) continue;
        m.entry->t1 = group.t1;
        m.body->ArchiveState();
    }
    return kPhysDone;
}
