#pragma once
// The physics system's record of one registered ragdoll body: simulation
// times, step size, modes, the drive ramp, the forces attached to the body
// and the pose target it is blended toward. Times are animation
// milliseconds; -1 means unset.
#include <vector>

#include "anim/ragdoll/BodyPoseSnapshot.h"

class CRagdollBody;
class CBodyForce;

// What a body in blend or follow mode is driven toward: a target frame
// (time -1 when empty) and a root target in the ground plane.
struct SPhysPoseTarget {
    SBodyPoseSnapshot frame;
    float rootX = 0.0f;
    float rootY = 0.0f;
    float rootTime = -1.0f;
    bool frameValid = false;
    bool rootTargetValid = false;
};

class CPhysBodyEntry {
public:
    // A new entry: no group, every flag 0, every time -1, step size
    // kPhysInitialStep, no ramp, no forces, empty target.
    CPhysBodyEntry(CRagdollBody* body, int index);

    // Drive strength of the ramp at time `t`: kPhysDriveStrength from
    // rampEnd on (every t >= -1 without a ramp), 0 up to rampStart, linear
    // between.
    float RampValue(float t) const;
    // Tells the body the time of the integration stage under way: the drive
    // strength follows the ramp (force bit 0x100) and the attached forces
    // move to `t` (bit 0x200). `stage` 0 stands for the entry's step size.
    void SetStageTime(float t, float stage);
    // Adds `force` unless listed and sets the body's attached-force bit.
    void AttachForce(CBodyForce* force);
    // Drops `force` from the list; the bit is cleared when the list empties.
    void DetachForce(const CBodyForce* force);

    CRagdollBody* body;
    int index;
    int group = -1;
    bool active = false;
    bool framePending = false;
    float t0 = -1.0f;
    float t1 = -1.0f;
    float pendingFrameTime = -1.0f;
    float startTime = -1.0f;
    // Set and cleared by the animation system: the body stops by itself
    // once beyond this time and at rest.
    float autoStopTime = -1.0f;
    float keyTime = -1.0f;
    float previousKeyTime = -1.0f;
    float stepSize;
    float stageStep;
    float rampEnd = -1.0f;
    float rampStart = -1.0f;
    float rampLength = 0.0f;
    bool rewindAllowed = false;
    // Forces acting on the body; owned by the system's force table.
    std::vector<CBodyForce*> attachedForces;
    SPhysPoseTarget target;
    bool blendMode = false;
    bool followMode = false;
};
