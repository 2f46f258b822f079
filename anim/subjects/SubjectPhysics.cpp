// The subject's side of the ragdoll simulation: physics requests on the
// physics queue, the hand-over of the animated pose to the body, the
// simulated pose taking the place of the animated one, and the blend back.
#include <algorithm>
#include <memory>

#include "anim/frames/Frame.h"
#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/requests/BlendInfo.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/requests/PhysRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"

namespace {

constexpr int32_t kRagdollForces = 189;
constexpr int32_t kPoseForces = 445;
constexpr int32_t kPushedHitForces = 701;
constexpr int32_t kHitForces = 700;
constexpr int32_t kSubBodyForces = 573;
// Blends rise from the simulated pose to the animated one.
constexpr int32_t kAscending = 0;
// Blend steps caught up in one update at most: a long pause (or a blend
// loaded from a save, which keeps no states) restarts the blend close to
// the current time instead of replaying every step.
constexpr int64_t kMaxBlendSteps = 64;

// Null until the animation system exists, so each use checks the result.
CPhysSystem* Physics() { return g_animSystem ? g_animSystem->GetPhysics() : nullptr; }

// The queue hands out base-class requests. The static_cast is valid only after IsAnimRequest has
// ruled the animation kind out, so an animation request gives null here, just as no request does.
CPhysRequest* AsPhysRequest(CSubjectRequest* r)
{
    return r && !r->IsAnimRequest() ? static_cast<CPhysRequest*>(r) : nullptr;
}

// Stops at 0 because the times are unsigned and a plain subtraction would wrap: time 1000 and span
// 50 give 950, time 30 and span 50 give 0. A span of 0 or less also gives 0, not `time`, so
// callers test the span first.
uint32_t Before(uint32_t time, int32_t span)
{
    return span > 0 && time > static_cast<uint32_t>(span) ? time - span : 0;
}

}  // namespace

// The old body goes first, so a false result leaves the subject with no physics body even if it
// had one before.
bool CSubject::CreatePhysicsBody(bool fullBody)
{
    DeletePhysicsBody();
    CPhysSystem* physics = Physics();
    if (!skeletonType || !skeletonType->GetBodyTemplate() || !physics) return false;
    physicsBody = std::make_unique<CSubjectPhysBody>(this, physics, fullBody);
    frame->ReadFromSkeleton(*pose, false);
    return true;
}

// A physics body is not part of the test: requests can be queued without one, and PlayPhysics
// returns false until it exists.
bool CSubject::TakesPhysicsRequests() const
{
    return g_animPhysRequestsEnabled && Physics() && skeletonType && skeletonType->GetBodyTemplate() && physicsQueue;
}

// Shared first step of the Add functions below. The unique_ptr owns the request until the queue
// accepts it, so a refused one is destroyed and null comes back. The callers set the kind, forces
// and blend on the returned request when it is already in the queue, replacing the defaults given
// here.
CPhysRequest* CSubject::AddPhysicsRequest(uint32_t start, uint32_t end, bool replace, int32_t diffTime)
{
    if (!TakesPhysicsRequests()) return nullptr;
    auto request = std::make_unique<CPhysRequest>(this);
    request->startTime = start;
    request->endTime = end;
    request->SetAutostop(true);
    request->diffTime = diffTime;
    request->stayOnPlatform = false;
    request->type = CPhysRequest::kRagdoll;
    if (!physicsQueue->AddRequest(request.get(), replace)) return nullptr;
    return request.release();
}

CPhysRequest* CSubject::AddRagdollRequest(uint32_t start, uint32_t end, bool stayOnPlatform, bool splice,
                                          int32_t diffTime)
{
    CPhysRequest* r = AddPhysicsRequest(start, end, true, diffTime);
    if (!r) return nullptr;
    r->stayOnPlatform = stayOnPlatform;
    r->applicableForces = kRagdollForces;
    r->type = CPhysRequest::kRagdoll;
    // A false `splice` leaves the request's own setting alone instead of clearing it.
    if (splice) r->spliceWithPrevious = true;
    return r;
}

CPhysRequest* CSubject::AddPoseRequest(const ZYMO::CFrame& goal, const jrx::SVec3& position, float heading,
                                       uint32_t start, uint32_t end, uint32_t blendTo)
{
    CPhysRequest* r = AddPhysicsRequest(start, end, true, g_animPhysRequestDefaultSpan);
    if (!r) return nullptr;
    r->type = CPhysRequest::kPose;
    r->SetAutostop(false);
    r->SetBlend(start, blendTo, g_animPhysRequestDefaultSpan, kAscending);
    // The subject's own pose serves as the workspace for the goal: it is moved, turned and given
    // the goal frame, and it keeps that placement after the call. The goal state must be made
    // after UpdatePose, because it takes the placement matrix from this pose.
    pose->offset = position;
    SetSkeletonHeading(*pose, heading);
    pose->ApplyFrame(goal);
    pose->UpdatePose(true, true);
    r->MakeGoalState()->Set(goal, scale, pose->placementMatrix, static_cast<int32_t>(blendTo));
    r->spliceWithPrevious = true;
    r->applicableForces = kPoseForces;
    return r;
}

CPhysRequest* CSubject::AddBlendedPhysicsRequest(uint32_t start, uint32_t end, int64_t blendFrom, int64_t blendTo)
{
    CPhysRequest* r = AddPhysicsRequest(start, end, true, g_animPhysRequestDefaultSpan);
    if (!r) return nullptr;
    r->type = CPhysRequest::kBlendedPhysics;
    r->SetAutostop(false);
    r->spliceWithPrevious = true;
    // -1 stands for the request's own start or end. The parameters are 64 bits wide so that -1
    // cannot collide with a 32-bit time. With start 1000, end 1500, blendFrom -1 and blendTo 1200,
    // the blend runs from 1000 to 1200.
    const uint32_t from = blendFrom == -1 ? start : static_cast<uint32_t>(blendFrom);
    const uint32_t to = blendTo == -1 ? end : static_cast<uint32_t>(blendTo);
    r->SetBlend(from, to, g_animPhysRequestDefaultSpan, kAscending);
    r->applicableForces = kRagdollForces;
    return r;
}

int CSubject::AddForce(const SPhysForceDesc& f)
{
    CPhysSystem* physics = Physics();
    return physics ? physics->AddForce(f.force, f.point, f.bone, f.start, f.fadeStart, f.fadeDuration) : -1;
}

CPhysRequest* CSubject::AddHitRequest(const SPhysForceDesc& force, uint32_t start, uint32_t end, bool stayOnPlatform,
                                      bool pushed, bool splice, int32_t diffTime)
{
    CPhysRequest* r = AddPhysicsRequest(start, end, true, diffTime);
    if (!r) return nullptr;
    // The force is registered only once the queue has taken the request, so a refused request
    // leaves no force behind in the physics system.
    r->externalForce = AddForce(force);
    r->type = CPhysRequest::kHit;
    r->applicableForces = pushed ? kPushedHitForces : kHitForces;
    r->stayOnPlatform = stayOnPlatform;
    r->spliceWithPrevious = splice;
    return r;
}

CPhysRequest* CSubject::AddSubBodyHitRequest(const SPhysForceDesc& force, int firstJoint, uint32_t start, uint32_t end)
{
    // Unlike the other requests here, this one is added with `replace` false.
    CPhysRequest* r = AddPhysicsRequest(start, end, false, g_animPhysRequestDefaultSpan);
    if (!r) return nullptr;
    r->externalForce = AddForce(force);
    r->type = CPhysRequest::kSubBodyHit;
    r->fixAllButFirstJoint = false;
    r->SetBlend(start, end, g_animPhysRequestDefaultSpan, kAscending);
    r->subBodyFirstAnimJoint = firstJoint;
    const int rootJoint = physicsBody ? physicsBody->AnimToPhysBone(0) : -1;
    // A hit on joint 0 gets the forces of a pushed hit and stays on the platform; the sub-body
    // forces are for joints further along.
    if (firstJoint != 0 && firstJoint != rootJoint) {
        r->applicableForces = kSubBodyForces;
    } else {
        r->applicableForces = kPushedHitForces;
        r->stayOnPlatform = true;
    }
    return r;
}

// Works through the shared `pose` and `frame`, which afterwards hold the pose of `time`. A caller
// that asks for several times must therefore assemble the one it wants shown last.
void CSubject::GetPoseAt(uint32_t time, CPhysAnimStateInfo& state)
{
    Assemble(time, -1, 0, false, false, true);
    frame->ReadFromSkeleton(*pose, false);
    state.Set(*frame, scale, pose->placementMatrix, static_cast<int32_t>(time));
}

// Gets the body going for a request that has just become the active one. A spliced request goes on
// from the simulated pose at `t`, any other starts from the animated pose at the request's start
// time. PlayPhysics must have created physState, and the body must exist.
void CSubject::StartPhysicsRequest(CPhysRequest& request, uint32_t t)
{
    CSubjectPhysBody& body = *physicsBody;
    CPhysSystem* physics = body.physics;
    body.Deactivate();
    body.SetLod(6);
    body.ApplyRequest(request);
    CBlendInfo* blend = request.hasBlendInfo ? request.GetBlendInfo() : nullptr;
    if (request.spliceWithPrevious) {
        if (physics) physics->StartFromCurrentPose(body.GetActiveIndex(), static_cast<float>(t), false);
        if (request.fallAutostopped) body.Deactivate();
        if (blend) {
            // The state pushed here carries time `t`, which gives PlayBlendBack a starting point
            // for its steps.
            GetPoseAt(t, *physState);
            body.Step(physState->frame, t, *physState);
            blend->PushState(*physState);
            if (physics) physics->EnableBlend(body.GetActiveIndex());
        }
    } else {
        // Gives the body an earlier pose before the starting one: startTime 1000 and diffTime 50
        // queue the pose of 950, then start from that of 1000. Both go through physState, so the
        // first must be handed over before the second is assembled.
        if (request.diffTime > 0) {
            GetPoseAt(Before(request.startTime, request.diffTime), *physState);
            body.QueueFrame(*physState);
        }
        // Uses the start time and not `t`, which may already be later; the steps that follow bring
        // the body up to `t`.
        GetPoseAt(request.startTime, *physState);
        body.StartFromFrame(*physState);
        if (blend) {
            blend->PushState(*physState);
            body.SetTargetFrame(*physState);
        }
    }
    // Set after either kind of start, so that starting the body cannot replace the new velocity.
    if (request.blastOn) body.GetActiveBody()->SetRootVelocity(request.newVelocity);
    // Marks the request as started; without this PlayPhysics would start it again on every update.
    physicsQueue->SetCurrent(&request);
}

// Returns false when no physics request covers `t` or the subject has no body. The two pose states
// are created on first use and then kept, because StartPhysicsRequest and PlayBlendBack use them
// without a check.
bool CSubject::PlayPhysics(uint32_t t, bool /*callHook*/)
{
    CPhysRequest* r = physicsQueue ? AsPhysRequest(physicsQueue->GetRequestAt(t)) : nullptr;
    if (!r || !physicsBody) return false;
    if (!physState) physState = std::make_unique<CPhysAnimStateInfo>();
    if (!physStateLater) physStateLater = std::make_unique<CPhysAnimStateInfo>();
    if (r != physicsQueue->GetCurrent()) StartPhysicsRequest(*r, t);
    if (r->hasBlendInfo && r->GetBlendInfo()) return PlayBlendBack(*r, t);
    // The animated pose is needed even while the simulation runs: it is the body's key frame when
    // the request asks for one, the frame handed to Step, and what stays visible if Step yields
    // nothing to show.
    GetPoseAt(t, *physState);
    if (r->updateBodyPosition) physicsBody->SetKeyFrame(*physState);
    frame->CopyFrom(physState->frame);
    frame->skeleton = pose.get();
    const int result = physicsBody->Step(*frame, t, *physState);
    // A step that is done or beyond its interval supplies the pose. One before its interval leaves
    // the animated pose in place, and so does any other result, which also stops the body.
    if (result == kPhysDone || result == kPhysBeyondInterval)
        pose->ApplyFrame(*frame);
    else if (result != kPhysBeforeInterval)
        physicsBody->Deactivate();
    return true;
}

// Advances the blend in steps of dt until it reaches or passes `t`, then shows a mix of the last
// two states. With dt 20, a last state at 100 and t 130, the loop makes states at 120 and 140, and
// the frame is taken halfway: (130 - 120) / (140 - 120) = 0.5.
bool CSubject::PlayBlendBack(CPhysRequest& request, uint32_t t)
{
    CBlendInfo& blend = *request.GetBlendInfo();
    CSubjectPhysBody& body = *physicsBody;
    GetPoseAt(t, *physState);
    // Copied now because the loop overwrites physState; the finished frame is placed where the
    // subject is at `t`, not where it was at a step.
    const CPhysAnimPosInfo kept = physState->pos;
    // At least 1, since a dt of 0 would keep the loop below from ever advancing.
    const int64_t step = std::max<int32_t>(blend.dt, 1);
    const int64_t now = t;
    int64_t c = blend.GetState1Time();
    // A negative time means there is no state yet. With a step of 20 the limit is 1280: at now
    // 5000 a last state at 3000 is too old, so the blend restarts at 4980 and runs one step.
    if (c < 0 || now - c > kMaxBlendSteps * step) c = std::max<int64_t>(now - step, 0);
    body.CatchUp(static_cast<float>(c));
    while (c < now) {
        c += step;
        const auto at = static_cast<uint32_t>(c);
        const int release = request.GetReleaseTime(static_cast<int>(c));
        // Two animated poses guide each step: the one at the release time, held at 0 or later, and
        // the one at the step's own time.
        GetPoseAt(release > 0 ? static_cast<uint32_t>(release) : 0u, *physStateLater);
        GetPoseAt(at, *physState);
        if (body.BlendToFrame(static_cast<float>(c), *physStateLater, *physState,
                              blend.GetWeight(static_cast<float>(c))) != 0)
            return false;
        // The body's pose of that time, kept with the placement it had.
        body.ReadFrame(*physState, physState->frame);
        blend.PushState(*physState);
    }
    const int r = blend.GetState0Time();
    frame->skeleton = pose.get();
    // With a single state, or two of the same time, there is nothing to mix, and the division
    // below would be by zero.
    if (r == -1 || r == c) {
        blend.State1().ToFrame(kept, *frame);
    } else {
        blend.State0().ToFrame(kept, physState->frame);
        blend.State1().ToFrame(kept, physStateLater->frame);
        frame->Interpolate(physState->frame, physStateLater->frame,
                           static_cast<float>(static_cast<double>(now - r) / static_cast<double>(c - r)));
    }
    // The loop can leave the pose at a step past `t`, such as 140 for 130, so `t` is assembled
    // again before the blended frame goes over it.
    Assemble(t, -1, 0, false, false, true);
    pose->ApplyFrame(*frame);
    return true;
}
