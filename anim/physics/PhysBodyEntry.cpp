/*
 * Keeps a body's drive strength and attached forces in step with the integration time.
 * SetStageTime pushes both into the body, each only while its applicable-force bit is set;
 * AttachForce and DetachForce keep the attached-force bit matched to the list.
 */
#include "anim/physics/PhysBodyEntry.h"

#include <algorithm>

#include "anim/ragdoll/BodyForce.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

CPhysBodyEntry::CPhysBodyEntry(CRagdollBody* body, int index)
    : body(body), index(index), stepSize(phys::kPhysInitialStep), stageStep(phys::kPhysInitialStep)
{}

float CPhysBodyEntry::RampValue(float t) const
{
    // Tested first so that an entry without a ramp (both ends -1, length 0) never reaches the
    // division. With a ramp from 100 to 300, t = 150 gives a quarter of the full strength.
    if (t >= rampEnd) return phys::kPhysDriveStrength;
    if (t <= rampStart) return 0.0f;
    return (t - rampStart) / rampLength * phys::kPhysDriveStrength;
}

void CPhysBodyEntry::SetStageTime(float t, float stage)
{
    stageStep = stage != 0.0f ? stage : stepSize;
    if (!body) return;
    if (body->TestApplicableForces(CRagdollBody::kForcePoseDrive)) body->driveStrength = RampValue(t);
    if (body->TestApplicableForces(CRagdollBody::kForceAttached))
        for (CBodyForce* force : attachedForces) force->Update(t);
}

void CPhysBodyEntry::AttachForce(CBodyForce* force)
{
    // A force listed twice would be updated twice per stage.
    if (std::find(attachedForces.begin(), attachedForces.end(), force) == attachedForces.end())
        attachedForces.push_back(force);
    if (body) body->AddApplicableForces(CRagdollBody::kForceAttached);
}

void CPhysBodyEntry::DetachForce(const CBodyForce* force)
{
    const auto it = std::find(attachedForces.begin(), attachedForces.end(), force);
    if (it == attachedForces.end()) return;
    attachedForces.erase(it);
    if (attachedForces.empty() && body) body->RemoveApplicableForces(CRagdollBody::kForceAttached);
}
