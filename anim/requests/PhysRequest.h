#pragma once
// A request of a subject's physics queue: for its span the subject's pose
// comes from the ragdoll simulation instead of the animation queues. It
// names the forces the body feels, an optional registered force (a hit),
// how the simulation starts (spliced onto the previous request or from the
// animated pose), and optionally a goal pose and a blend back into
// animation.
//
// Record: PHYS_REQUEST ... END_OF_PHYS_REQUEST. Read: 0, or -1 keeping what
// was read (a failing BLEND_INFO, GOAL_STATE or force block fails the
// record). Write: 0. Main thread only.
#include <cstdint>
#include <memory>

#include "anim/requests/SubjectRequest.h"
#include "jrxkit/core/math/Vector.h"

class CBlendInfo;
class CPhysAnimStateInfo;
class CPhysSystem;
class CSubjectPhysBody;

class CPhysRequest : public CSubjectRequest {
public:
    // Kinds (TYPE) set by the subject's request operations.
    enum EKind { kRagdoll = 1, kHit = 5, kSubBodyHit = 7, kPose = 9, kBlendedPhysics = 11 };
    static constexpr int32_t kDefaultForces = 189;

    // body := the owner's physics body (none without an owner).
    explicit CPhysRequest(CSubject* subject);
    // Removes the registered force from the physics system and leaves the
    // body's group when linked; deletes goal state and blend information.
    ~CPhysRequest() override;

    // The new values of every saved field but the blend information and
    // goal state.
    void Reset();
    // autostopTime := startTime + 1000 when on, -1 when off.
    void SetAutostop(bool on);
    // The blend information (created when missing) from `begin` to `end`
    // with step `step` and `function`; hasBlendInfo := true.
    CBlendInfo* SetBlend(uint32_t begin, uint32_t end, int32_t step, int32_t function);
    // The goal state's time with a goal state; else time + 100, at most the
    // blend's end time with blend information.
    int GetReleaseTime(int time) const;
    // The goal state, created when missing.
    CPhysAnimStateInfo* MakeGoalState();

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream, bool isCurrent) override;

    CBlendInfo* GetBlendInfo() const { return blendInfo.get(); }
    CPhysAnimStateInfo* GetGoalState() const { return goalState.get(); }

    int32_t diffTime = 0;  // ms
    int32_t type = 0;
    int32_t applicableForces = kDefaultForces;
    int32_t subBodyFirstAnimJoint = 0;
    int32_t externalForce = -1;              // force index in the physics system
    CSubjectPhysBody* linkedBody = nullptr;  // not owned, not saved
    int32_t autostopTime = -1;               // ms
    bool fixAllButFirstJoint = false;
    bool lockBodyPosition = false;
    bool spliceWithPrevious = false;
    bool hasBlendInfo = false;
    bool follow = false;  // not saved
    bool updateBodyPosition = false;
    bool blastOn = false;
    bool stayOnPlatform = false;
    CSubjectPhysBody* body = nullptr;  // not owned
    jrx::SVec3 newVelocity{0.0f, 0.0f, 0.0f};
    bool fallAutostopped = false;
    bool autostop = false;

private:
    // The physics system of the body, else of the open animation system.
    CPhysSystem* Physics() const;
    int ReadEntry(jrx::CLoadStream& stream, int keyword);
    int ReadExternalForce(jrx::CLoadStream& stream);

    std::unique_ptr<CPhysAnimStateInfo> goalState;
    std::unique_ptr<CBlendInfo> blendInfo;
};
