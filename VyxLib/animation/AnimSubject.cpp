/*
 * Moves one game object's clock and reads back its pose, queues and physics state. SetTime stores
 * the time, lets the driver update and only then assembles the pose, so that requests the driver
 * queues can show in the same frame. The bone getters read the skeleton as last assembled and do
 * not assemble it themselves. Trimming and the changed flags work directly on the skeletal
 * subject's queues, and the skeletal subject and driver may each be null.
 */
#include "VyxLib/animation/AnimSubject.h"

#include "VyxLib/animation/AnimDriver.h"
#include "anim/requests/AnimRequest.h"
#include "anim/requests/PhysRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/physics/PhysBodyEntry.h"
#include "anim/physics/PhysSystem.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectPhysBody.h"

bool g_animDrawSkeletons = false;
bool g_animDrawPlanners = false;

AnimSubject::AnimSubject(AnimDriver* driverToUse) : driver(driverToUse) {}

AnimSubject::~AnimSubject() = default;

namespace {

// The skeleton of a subject that has a skeleton type, else null.
ZYMO::CSkeleton* PoseOf(const CSubject* skeletal)
{
    return skeletal && skeletal->GetSkeletonType() ? &skeletal->GetPose() : nullptr;
}

// The bone position with the extreme z by `better`, the first on ties.
template <typename Better>
void ExtremeBone(const CSubject* skeletal, jrx::SVec3& out, Better better)
{
    ZYMO::CSkeleton* pose = PoseOf(skeletal);
    if (!pose) return;
    out.Set(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < pose->GetBoneCount(); ++i) {
        const jrx::SVec3 p = pose->GetBone(i)->worldMatrix.GetTranslation();
        // The first bone seeds the result, so the zero set above never competes: bones at heights
        // 1.2, 0.3 and 0.3 give the second one as lowest, not height 0. `better` has to be a
        // strict comparison to keep the first on ties.
        if (i == 0 || better(p.z, out.z)) out = p;
    }
}

}  // namespace

void AnimSubject::GetTransform(jrx::SMat4_4& out) const
{
    if (ZYMO::CSkeleton* pose = PoseOf(skeletal)) out = pose->placementMatrix;
}

void AnimSubject::GetRootPosition(jrx::SVec3& out) const { GetBonePosition(0, out); }

void AnimSubject::GetHighestBonePosition(jrx::SVec3& out) const
{
    ExtremeBone(skeletal, out, [](float a, float b) { return a > b; });
}

void AnimSubject::GetLowestBonePosition(jrx::SVec3& out) const
{
    ExtremeBone(skeletal, out, [](float a, float b) { return a < b; });
}

void AnimSubject::GetBonePosition(int index, jrx::SVec3& out) const
{
    ZYMO::CSkeleton* pose = PoseOf(skeletal);
    if (!pose || pose->GetBoneCount() == 0) return;
    // With 5 bones, index 5 or -1 falls back to bone 0; callers that must tell the difference ask
    // HasBone first.
    if (index < 0 || index >= pose->GetBoneCount()) index = 0;
    out = pose->GetBone(index)->worldMatrix.GetTranslation();
}

void AnimSubject::GetForwardDirection(int32_t time, jrx::SVec3& out)
{
    if (!skeletal) return;
    jrx::SQuat rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // The orientation is read into a local, so a time without a covering request leaves the
    // remembered one untouched.
    if (skeletal->GetRotationAt(ToAnimTime(time), rotation)) lastForward = rotation;
    jrx::SMat4_4 turn;
    lastForward.ToMatrix(turn);
    const jrx::SVec3 ahead{0.0f, 1.0f, 0.0f};
    turn.RotateVectorTo(ahead, out);
}

void AnimSubject::NotifyDriver(int32_t value)
{
    if (driver) driver->Notify(value);
}

bool AnimSubject::AdvanceTime(int32_t time, bool force)
{
    // Time 0 always passes, since currentTime starts at 0 and the first SetTime(0) would otherwise
    // never update the driver or assemble a pose.
    if (!force && time == currentTime && currentTime != 0) return false;
    // Stored before the driver runs, so GetTime already gives the new time inside Update.
    currentTime = time;
    if (driver) driver->Update(time);
    return true;
}

void AnimSubject::Assemble(int32_t time)
{
    if (skeletal) skeletal->Update(ToAnimTime(time), assemblyOption1, assemblyOption2);
}

void AnimSubject::SetTime(int32_t time, bool force)
{
    if (AdvanceTime(time, force)) Assemble(time);
}

void AnimSubject::Reset()
{
    // The current time and the last orientation are kept, so setting the same non-zero time again
    // after a reset needs `force`.
    if (skeletal) {
        skeletal->ClearAll();
        skeletal->ResetTimes();
    }
    if (driver) driver->Reset();
}

void AnimSubject::DebugDraw()
{
    if (g_animDrawSkeletons && PoseOf(skeletal)) skeletal->DrawSkeleton();
    if (g_animDrawPlanners && driver) driver->DebugDraw();
}

void AnimSubject::SetDriver(AnimDriver* planner, bool quiet)
{
    if (planner == driver) return;
    if (!quiet) {
        // Both hooks run before the pointer changes, so GetDriver still returns the old driver
        // inside them.
        if (driver) driver->OnDetach();
        if (planner) planner->OnAttach();
    }
    driver = planner;
}

bool AnimSubject::IsAnimatingAt(int32_t time, bool includePhysics) const
{
    if (!skeletal) return false;
    const uint32_t t = ToAnimTime(time);
    for (int i = 0; i < skeletal->GetQueueCount(); ++i) {
        const CSubjectRequest* last = skeletal->GetQueue(i)->GetLast();
        // A last request that has yet to start counts as well: at time 1000, one over [1500, 2000)
        // means animating.
        if (last && last->endTime > t) return true;
    }
    return includePhysics && IsPhysicsActiveAt(time);
}

const CPhysRequest* AnimSubject::PhysicsRequestAt(int32_t time) const
{
    const CAnimQueue* queue = skeletal ? skeletal->GetPhysicsQueue() : nullptr;
    if (!queue) return nullptr;
    const uint32_t t = ToAnimTime(time);
    for (int i = 0; i < queue->GetRequestCount(); ++i) {
        const auto* request = dynamic_cast<const CPhysRequest*>(queue->GetRequest(i));
        // The end is exclusive, so of two requests meeting at 2000 the later one is found at 2000.
        if (request && request->startTime <= t && t < request->endTime && request->body) return request;
    }
    return nullptr;
}

bool AnimSubject::HasPhysicsRequestAt(int32_t time) const { return PhysicsRequestAt(time) != nullptr; }

bool AnimSubject::IsPhysicsActiveAt(int32_t time) const
{
    const CPhysRequest* request = PhysicsRequestAt(time);
    if (!request) return false;
    const CSubjectPhysBody& body = *request->body;
    // The body pointer was already tested by PhysicsRequestAt; the physics system may still be
    // null, which counts as not simulating.
    const CPhysBodyEntry* entry = body.physics ? body.physics->GetEntry(body.GetActiveIndex()) : nullptr;
    return entry && entry->active;
}

bool AnimSubject::AllowsPhysics() const { return skeletal && skeletal->TakesPhysicsRequests(); }

bool AnimSubject::HasBone(int index) const
{
    const ZYMO::CSkeleton* pose = PoseOf(skeletal);
    return pose && index >= 0 && index < pose->GetBoneCount();
}

void AnimSubject::ResetPhysicsAndAssemble(int32_t time)
{
    if (!skeletal || !skeletal->GetPhysicsBody() || !skeletal->GetPhysicsQueue() || !driver) return;
    driver->ResetPhysics();
    // Assembles directly instead of through SetTime, which would skip an unchanged time and would
    // also update the driver.
    Assemble(time);
}

bool AnimSubject::ConsumeChangedFlags()
{
    if (!skeletal) return false;
    bool any = false;
    auto consume = [&any](CAnimQueue* queue) {
        if (!queue) return;
        // The flag is cleared whatever `any` already holds, and the loop below never stops early,
        // so no queue keeps a stale flag.
        any = any || queue->changed;
        queue->changed = false;
    };
    for (int i = 0; i < skeletal->GetQueueCount(); ++i) consume(skeletal->GetQueue(i));
    consume(skeletal->GetPhysicsQueue());
    return any;
}

namespace {

bool Covers(const CSubjectRequest& request, uint32_t t) { return request.startTime <= t && t < request.endTime; }

}  // namespace

void AnimSubject::TrimQueue(int32_t time, CAnimQueue* queue)
{
    if (!queue) return;
    // Handled apart because t - 1 below would wrap to the largest unsigned value.
    if (time == 0) {
        queue->Clear(true);
        return;
    }
    const uint32_t t = ToAnimTime(time);
    queue->CutAt(t);
    bool covered = false;
    // Tests t - 1 because the request cut at t no longer covers t. With [400, 900) and [900, 1400)
    // trimmed at 1000, the second ends at 1000 and still covers 999, so both stay. With [0, 500)
    // alone, nothing covers 999 and the queue is emptied.
    for (int i = 0; i < queue->GetRequestCount() && !covered; ++i) covered = Covers(*queue->GetRequest(i), t - 1);
    if (!covered) {
        queue->Clear(true);
        return;
    }
    queue->TruncateAfter(t - 1, true);
    if (queue->GetFirst() && queue->GetFirst()->startTime > t) queue->Clear(true);
}

void AnimSubject::TrimQueueAt(int32_t time, int queueIndex)
{
    if (skeletal) TrimQueue(time, skeletal->GetQueue(queueIndex));
}

void AnimSubject::TrimAllQueues(int32_t time)
{
    if (!skeletal) return;
    // The physics queue is reached through its own getter and is not trimmed here.
    for (int i = 0; i < skeletal->GetQueueCount(); ++i) TrimQueue(time, skeletal->GetQueue(i));
}
