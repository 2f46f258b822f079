#pragma once
// The subject of every humanoid unit: the queues of a subject (at least a
// base and an upper-body queue, both returning a request for any time),
// plus a head that turns toward a target at a limited speed, a breathing
// chest, the type's two upper-body masks for overlay requests, and the step
// and walk requests built from the movement planner's footsteps.
//
// Bones used by name: "Bip01 Head", "Bip01 Spine2", "Bip01 Spine1"; a
// missing one switches its feature off. Angles in radians, times in game
// milliseconds.
//
// Record: HUMANOID ... END_OF_HUMANOID: the SUBJECT fields, then HEAD ...
// END_OF_HEAD, BREATHING and BREATH ... END_OF_BREATH.
#include "anim/subjects/Subject.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/object/RandomLcg.h"

class CSkeletonMask;
struct FootStep;

class CHumanoidSubject : public CSubject {
public:
    CHumanoidSubject();
    ~CHumanoidSubject() override;

    // The draws of the breathing offsets (a new subject draws its own):
    // what they change is only drawn, but the offset is saved with the
    // subject, so the game seeds and saves this generator with its others.
    static tvk::CRandomLcg& GetBreathRandom();

    // The base queues; queues 0 and 1 return a request for any time, and
    // the masks come from the skeleton type. A humanoid needs two queues.
    void SetQueueCount(int n) override;
    // UpdateHead, then Breathe. 0.
    int OnUpdated(uint32_t time) override;
    int LoadBody(jrx::CLoadStream& stream) override;
    int SaveBody(jrx::CSaveStream& stream) override;

    // Turns the head of the composed pose toward the target (by alpha),
    // at most speed * 0.2 radians per ms, within 60..135 degrees of
    // elevation and +-65 degrees of direction.
    void UpdateHead(uint32_t time);
    // Scales the chest by 1 + depth * sin(phase) over the period and moves
    // the bones above it along.
    void Breathe(uint32_t time);
    // The head's look and the breath back to where a new subject starts
    // (the speeds, period and depth stay).
    void ResetHeadAndBreath();

    // The request of one step into `footstep` from `previous`: its standing
    // foot stays at previous's base position. Null when the animation
    // cannot be chosen or the base queue refuses it.
    CAnimRequest* AddStepRequest(const FootStep& previous, const FootStep& footstep);
    // The request walking from `footstep` into `next`, blending the two
    // steps' animations (or, for a short step, a two-frame animation
    // between them); writes footstep's base position. Null unless all three
    // have an animation type, or when choosing or queueing fails.
    CAnimRequest* AddWalkRequest(const FootStep& previous, FootStep& footstep, const FootStep& next, bool blendFirst,
                                 bool blendSecond, float turn);

    // The LEG value of a footstep's parameters, 2 when not set.
    static int GetFootstepLeg(const FootStep& footstep);
    static void SetFootstepLeg(FootStep& footstep, int leg);

    const CSkeletonMask* upperBodyMask = nullptr;       // not owned
    const CSkeletonMask* rightHandGuardMask = nullptr;  // not owned
    bool firstInit = true;
    float elevation = 0.0f;
    float direction = 0.0f;
    uint32_t lastTime = 0;
    float speed = 0.03f;
    jrx::SVec3 target{0.0f, 0.0f, 0.0f};
    float alpha = 0.0f;
    float actDirection = 0.0f;
    float actElevation = 0.0f;
    uint32_t breathOffset = 0;     // ms
    uint32_t breathPeriod = 2000;  // ms, positive
    float breathDepth = 0.03f;
    bool breathing = true;
    CAnimQueue* baseQueue = nullptr;
    CAnimQueue* upperQueue = nullptr;

protected:
    int RecordKeyword() const override;
    int EndRecordKeyword() const override;
    int GetMinQueueCount() const override { return 2; }

private:
    // Bone indices by name for the current skeleton type.
    void FindBones();
    int ReadHead(jrx::CLoadStream& stream);
    int ReadBreath(jrx::CLoadStream& stream);
    // Poses at `phase` of the request's source with the request's
    // placement; the world position of the end bone of `leg`.
    bool FootPosition(const CAnimRequest& request, float phase, int leg, jrx::SVec3& out);
    CAnimRequest* Queue(CAnimRequest* request);

    const CSkeletonType* bonesOf = nullptr;
    int headBone = -1;
    int spine2Bone = -1;
    int spine1Bone = -1;
};
