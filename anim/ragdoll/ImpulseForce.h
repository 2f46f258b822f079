#pragma once
// An impulse: a force on one bone of a body that holds at full strength
// from time0 to time1 and then fades linearly to zero at endTime.
#include "anim/ragdoll/BodyForce.h"
#include "jrxkit/core/math/Vector.h"

class CRagdollBone;

class CImpulseForce : public CBodyForce {
public:
    // An empty impulse (times -1, off, zero vectors), filled by Read.
    explicit CImpulseForce(int id);
    // The physics system passes time1 + duration as `end`; the current
    // force starts at zero, the time at -1, off.
    CImpulseForce(int id, float start, float fullUntil, float end, int bone, const jrx::SVec3& worldForce,
                  const jrx::SVec3& bonePoint);

    // On from time0 to endTime; while on, t is raised to time1 and the
    // current force is the full force up to time1 and force x (endTime - t) /
    // (endTime - time1) after it.
    void Update(float t) override;
    // While on: the current force, turned into the bone's frame, at the
    // point of bone `boneIndex` (which must exist and be on).
    bool Apply(CRagdollBody& body) override;
    bool IsImpulse() const override { return true; }
    // The "BEGIN_IMPULSE" record.
    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) const override;

    // Target bone's index in the body's bone table.
    int boneIndex = 0;
    // Full-strength force (world directions), point of application (bone
    // frame), force of the current phase (world directions).
    jrx::SVec3 force{0.0f, 0.0f, 0.0f};
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    jrx::SVec3 currentForce{0.0f, 0.0f, 0.0f};
    // The bone the last Apply pushed (not owned); null before.
    const CRagdollBone* appliedBone = nullptr;
};
