// The adaptive Cash-Karp drivers of the physics system and its single-body
// step.
#include <algorithm>
#include <cmath>

#include "anim/physics/CashKarp.h"
#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

namespace {

// The single-body step's view of a registered body.
class CBodyStepper {
public:
    CBodyStepper(CPhysSystemBase& system, CPhysBodyEntry& entry) : system(system), entry(entry), body(*entry.body) {}

    void Begin() { body.SaveOldState(); }
    bool Evaluate(float offset, float* qRate, float* vRate)
    {
        entry.SetStageTime(entry.t0 + offset, 0.0f);
        body.EvaluateDerivatives(qRate, vRate, cash_karp::kCapacity);
        return !system.abortStep;
    }
    void AfterFirstEvaluation() { system.PreStep(body); }
    void Apply(const float* dq, const float* dv, float dt) { body.ApplyIncrement(dq, dv, dt, cash_karp::kCapacity); }
    bool StateFinite() const
    {
        const CBodyState& state = body.GetState();
        for (int i = body.FirstDof(); i < body.LastDof(); ++i)
            if (!std::isfinite(state.Coordinates()[i]) || !std::isfinite(state.Velocities()[i])) return false;
        return true;
    }
    void Error(int, float, float) {}

private:
    CPhysSystemBase& system;
    CPhysBodyEntry& entry;
    CRagdollBody& body;
};

}  // namespace

float CPhysSystemBase::StepBody(CPhysBodyEntry& entry, float h)
{
    CRagdollBody& body = *entry.body;
    if (!(h > 0.0f) || !std::isfinite(h)) return -1.0f;
    CBodyStepper stepper(*this, entry);
    cash_karp::SStepReport report;
    const float ratio = cash_karp::Step(stepper, body.FirstDof(), body.LastDof(), h, body.CoordinateTolerance(),
                                        body.VelocityTolerance(), body.DofCount(), report);
    limitingIndexQ = report.limitingIndexQ;
    limitingIndexV = report.limitingIndexV;
    limitedByQ = report.limitedByQ;
    limitedByV = report.limitedByV;
    return ratio;
}

namespace {

// The driver's view of a registered body.
class CBodyDriver {
public:
    CBodyDriver(CPhysSystemBase& system, CPhysBodyEntry& entry) : system(system), entry(entry) {}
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
    bool TakeAbort()
    {
        const bool aborted = system.abortStep;
        system.abortStep = false;
        return aborted;
    }

private:
    CPhysSystemBase& system;
    CPhysBodyEntry& entry;
};

}  // namespace

int CPhysSystemBase::IntegrateBody(CPhysBodyEntry& entry, float target, bool clampToTarget, int maxSteps, int* stepsOut)
{
    CBodyDriver driver(*this, entry);
    int steps = 0;
    float h = entry.stepSize;
    const int result = cash_karp::Drive(driver, entry.t0, entry.t1, h, target, clampToTarget, maxSteps, steps);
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
    if (group.t1 < target) {
        if (!group.AnyMemberActive()) {
            group.t0 = group.t1;
            group.t1 = target;
            return kPhysDone;
        }
        // Members show poses interpolated inside the last step: the
        // integration goes on from their states at t1.
        group.RestoreAll();
        float h = group.stepSize;
        while (group.t1 < target) {
            abortStep = false;
            group.ArchiveAll();
            group.t0 = group.t1;
            group.SetMembersT0(group.t1);
            float ratio = group.Step(h);
            if (abortStep) ratio = -1.0f;
            if (!(ratio >= 0.5f)) {
                group.RestoreAll();
                abortStep = false;
            } else {
                group.t1 += h;
            }
            const float factor = cash_karp::GrowthFactor(ratio);
            if (h * factor < phys::kPhysMinStep) return kPhysStepUnderflow;
            h = std::min(h * factor, phys::kPhysMaxStep);
        }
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
