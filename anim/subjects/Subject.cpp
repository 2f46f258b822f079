/*
 * Sets up a subject's skeletons and queues and turns the queued requests into a pose for a given
 * time. Update lets PrepareTime drop old requests and detect a jump of the base queue, then
 * Assemble collects the active set and takes the pose from physics or from ComposePose, with
 * ApplyDiff fading out the jump. The active set, lastAssemblyTime, changeTime and the diff fields
 * are shared between these steps, so their order matters. SetQueueCount must have made at least
 * one queue before an update does anything.
 */
#include "anim/subjects/Subject.h"

#include <algorithm>
#include <cmath>

#include "anim/custom/CustomAnimation.h"
#include "anim/frames/FastQuat.h"
#include "anim/frames/Frame.h"
#include "anim/requests/AnimRequest.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/requests/PhysRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Skin.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimSystem.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"
#include "jrxkit/core/math/Clamp.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "tvk/report/LogFacility.h"

namespace {

// Checks the request's own kind before the downcast, so a null or a physics request both come back
// as null.
CAnimRequest* AsAnimRequest(CSubjectRequest* r)
{
    return r && r->IsAnimRequest() ? static_cast<CAnimRequest*>(r) : nullptr;
}

}  // namespace

CSubject::CSubject()
    : pose(std::make_unique<ZYMO::CSkeleton>()),
      previousPose(std::make_unique<ZYMO::CSkeleton>()),
      skin(std::make_unique<ZYMO::CSkin>(this)),
      frame(std::make_unique<ZYMO::CFrame>())
{
    // The frame keeps a raw pointer to the pose. It stays valid because a change of type assigns
    // into the same skeleton object instead of replacing it.
    frame->skeleton = pose.get();
}

// The skin lets go of its models while the engine skeleton they are attached to still exists, so
// the skeleton is released last. Virtual calls made from here, such as ClearAll, run CSubject's
// own versions, not those of a derived class.
CSubject::~CSubject()
{
    Reset(true);
    skin.reset();
    ReleaseEngineSkeleton();
}

void CSubject::SetScale(float value)
{
    scale = value;
    inverseScale = 1.0f / value;
    pose->SetScale(value);
    previousPose->SetScale(value);
}

void CSubject::ReleaseType()
{
    if (!skeletonType) return;
    if (CSkeletonTypeRegistry* registry = AnimRegistry()) registry->Release(&skeletonType);
    skeletonType = nullptr;
}

void CSubject::ReleaseEngineSkeleton()
{
    if (!engineSkeleton) return;
    // The engine bones point at matrices inside the pose's bones. The pointers are cut first
    // because the manager may keep the skeleton after this subject has gone.
    for (int i = 0; i < engineSkeleton->GetBoneCount(); ++i)
        if (jrx::BasicBone* bone = engineSkeleton->GetBone(i)) bone->SetMatrixSource(nullptr);
    if (jrx::SkeletonManager* manager = engineSkeleton->GetManager()) {
        jrx::BasicSkeleton* held = engineSkeleton;
        // A skeleton the manager does not take back is deleted here.
        if (!manager->ReleaseSkeleton(held)) delete held;
    }
    engineSkeleton = nullptr;
}

int CSubject::SetSkeletonType(const char* name, bool bindToModel)
{
    CSkeletonTypeRegistry* registry = AnimRegistry();
    if (!registry) {
        tvk::SetAssertLocation("Subject", 151);
        tvk::AssertReport("CSubject::SetSkeletonType: subject has an uninitialized animSystem");
        return -1;
    }
    // A null name or a type that cannot be had still goes on to SetSkeletonTypeObject, which drops
    // the current type and returns -1. Without a registry the current type is left alone.
    CSkeletonType* type = name ? registry->GetSkeletonType(tvk::CString(name), true) : nullptr;
    const int result = SetSkeletonTypeObject(type, bindToModel);
    // The subject took a reference of its own.
    if (type) registry->Release(&type);
    return result;
}

int CSubject::SetSkeletonTypeObject(CSkeletonType* type, bool bindToModel)
{
    // The new reference is taken before the old one is released: if `type` is already the current
    // type, releasing first could give up its last reference.
    if (type && AnimRegistry()) AnimRegistry()->AddRef(type);
    ReleaseType();
    DeletePhysicsBody();
    if (!type) return -1;
    skeletonType = type;
    pose->Assign(*type->GetSkeleton());
    previousPose->Assign(*type->GetSkeleton());
    // The subject's own scale is applied again, so that it survives a change of type.
    pose->SetScale(scale);
    previousPose->SetScale(scale);
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    // One matrix for each bone of the new pose; BeginDiff and ApplyDiff use this size as a bound
    // for their loops.
    diffMats.assign(static_cast<size_t>(pose->GetBoneCount()), identity);
    ReleaseEngineSkeleton();
    jrx::BasicSkeleton* source = type->GetEngineSkeleton();
    // From here on a failure returns -1 with the type and poses already in place, but with no
    // engine skeleton and no physics body.
    if (!source || !g_animSkeletonManager) return -1;
    engineSkeleton = g_animSkeletonManager->GetSkeleton(source->GetFileName(), false);
    if (!engineSkeleton) return -1;
    BindEngineSkeleton(bindToModel);
    CreatePhysicsBody(false);
    return 0;
}

void CSubject::BindEngineSkeleton(bool bindToModel)
{
    // Bones are paired by index, and the smaller count bounds the loop. Each engine bone reads the
    // pose's matrix through a pointer, so later poses reach it without another bind.
    const int n = std::min(engineSkeleton->GetBoneCount(), pose->GetBoneCount());
    for (int i = 0; i < n; ++i) {
        ZYMO::CBone* bone = pose->GetBone(i);
        if (jrx::BasicBone* target = engineSkeleton->GetBone(i))
            target->SetMatrixSource(bindToModel ? &bone->modelMatrix : &bone->worldMatrix);
    }
    skin->Bind();
}

void CSubject::SetQueueCount(int n)
{
    // The old queues go before queueCount changes. A negative `n` counts as 0, which still creates
    // a physics queue but makes Update do nothing.
    DeleteQueues();
    queueCount = std::max(n, 0);
    for (int i = 0; i < queueCount; ++i) queues.push_back(std::make_unique<CAnimQueue>(this));
    physicsQueue = std::make_unique<CAnimQueue>(this);
    const auto size = static_cast<size_t>(queueCount);
    // One slot for each queue is enough for CollectActiveRequests, which fills at most one slot
    // per queue.
    activeRequests.assign(size, nullptr);
    partnerRequests.assign(size, nullptr);
    blendFlags.assign(size, 0);
    blendWeights.assign(size, 0.0f);
    activeCount = 0;
    ClearAll();
}

void CSubject::ClearAll()
{
    if (physicsBody) physicsBody->Deactivate();
    for (auto& queue : queues) queue->Clear(true);
    if (physicsQueue) physicsQueue->Clear(true);
}

// The active set holds raw pointers to requests that the queues own, so it is emptied together
// with them.
void CSubject::DeleteQueues()
{
    ClearAll();
    queues.clear();
    physicsQueue.reset();
    activeRequests.clear();
    partnerRequests.clear();
    blendFlags.clear();
    blendWeights.clear();
    activeCount = 0;
    queueCount = 0;
}

// Either way the queues are gone afterwards and SetQueueCount is needed before the next update.
// With `releaseType` false the type, the physics body and diffMats stay.
void CSubject::Reset(bool releaseType)
{
    skin->Clear();
    DeleteQueues();
    ResetTimes();
    if (!releaseType) return;
    ReleaseType();
    DeletePhysicsBody();
    diffMats.clear();
}

void CSubject::DeletePhysicsBody()
{
    // The physics requests point at the body: they go first.
    if (physicsQueue) physicsQueue->Clear(true);
    physicsBody.reset();
}

bool CSubject::BlendsBack(uint32_t time) const
{
    const CSubjectRequest* current = physicsQueue ? physicsQueue->GetCurrent() : nullptr;
    const auto* r = current && !current->IsAnimRequest() ? static_cast<const CPhysRequest*>(current) : nullptr;
    // Being current is not enough: the request must also be the one the queue finds at `time`, so
    // a request that has run out no longer counts.
    return r && r->hasBlendInfo && r->GetBlendInfo() && physicsQueue->GetRequestAt(time) == current;
}

void CSubject::ResetTimes()
{
    // Zero means "none" in these fields: PrepareTime then sees no jump from an earlier assembly,
    // and ApplyDiff does nothing.
    lastAssemblyTime = 0;
    maxAllowedAssemblyTime = 0;
    lastDiff = 0;
}

void CSubject::DrawSkeleton() { pose->DrawDebug(true, false, false); }

CAnimQueue* CSubject::GetQueue(int index) const
{
    return index >= 0 && index < queueCount ? queues[static_cast<size_t>(index)].get() : nullptr;
}

bool CSubject::HasPhysicsRequestAt(uint32_t time) const
{
    return physicsQueue && physicsQueue->FindIndexAt(time) != -1;
}

void CSubject::ScaleParams(AnimParams& params) const { params.Scale(inverseScale); }

// Clears the request's animation, then fills it with one chosen by the type from the scaled
// parameters. A failed choice returns false with the animation already cleared and the other
// fields untouched. Without an animType no sub-animation is added, yet the request is filled and
// true is returned.
bool CSubject::InitRequest(CAnimRequest& request, const SAnimRequestDesc& desc, bool inverted, bool useTransformations)
{
    CAdvCustomAnimation* source = request.GetAnimation();
    source->Clear();
    if (desc.animType) {
        AnimParams params = desc.params;
        ScaleParams(params);
        CCustomAnimation* chosen = new CCustomAnimation(source->GetPool(), 2);
        chosen->SetSkeleton(source->skeleton);
        if (!desc.animType->SelectAnimation(params, &chosen, false)) {
            delete chosen;
            return false;
        }
        source->AddSubAnim(chosen, 0, 1, desc.relStart, desc.relLength, 1.0f, 1.0f, true, inverted, 0.0f, 1.0f);
    }
    request.mask = desc.mask;
    request.startTime = desc.startTime;
    // The qualified name calls the base class version directly, even where CAnimRequest has its
    // own SetLength.
    request.CSubjectRequest::SetLength(desc.length);
    request.blendToNext = desc.blendToNext;
    request.blendToPrev = desc.blendToPrev;
    request.rotation = desc.rotation;
    request.translation.Set(0.0f, 0.0f, 0.0f);
    request.useTransformations = useTransformations;
    return true;
}

CAnimRequest* CSubject::AddRequest(int queueIndex, const SAnimRequestDesc& desc, bool inverted, bool useTransformations)
{
    CAnimQueue* queue = GetQueue(queueIndex);
    if (!queue) return nullptr;
    auto request = std::make_unique<CAnimRequest>(this);
    if (!InitRequest(*request, desc, inverted, useTransformations)) return nullptr;
    if (!queue->AddRequest(request.get(), false)) return nullptr;
    // The queue owns the request once it has accepted it; the caller gets a pointer to use, not to
    // delete. On the earlier returns the unique_ptr deletes it.
    return request.release();
}

// Needs at least one queue, since queues[0] and the physics queue are used unchecked. Requests are
// dropped before the two index lookups, so both indices refer to the same list.
void CSubject::PrepareTime(uint32_t t)
{
    changeTime = 0;
    CAnimQueue& base = *queues[0];
    // When time has gone back behind the limit, 0 is passed instead of a limit that lies after
    // `t`.
    base.DropBefore(maxAllowedAssemblyTime > t ? 0u : maxAllowedAssemblyTime);
    const int k = base.FindIndexAt(t);
    // A jump means that the base request at `t` is not the one of the last assembly. If one starts
    // at 5000 and the assemblies are at 4990 and 5010, changeTime is 5000 and, with timeSpan 3000,
    // the new limit is 2000. A changeTime below timeSpan gives 0 rather than wrapping around.
    if (lastAssemblyTime != 0 && k != -1 && k != base.FindIndexAt(lastAssemblyTime))
        changeTime = base.GetRequest(k)->startTime;
    if (changeTime != 0) maxAllowedAssemblyTime = timeSpan < changeTime ? changeTime - timeSpan : 0u;
    for (int i = 1; i < queueCount; ++i) queues[static_cast<size_t>(i)]->DropOlderThan(t, timeSpan);
    physicsQueue->DropOlderThan(t, 0);
}

int CSubject::Update(uint32_t time, bool callHook, bool allowSmoothing)
{
    if (queueCount == 0) return 0;
    PrepareTime(time);
    const int result = Assemble(time, 0, changeTime, callHook, true, allowSmoothing);
    // Stored after the assembly, because the next PrepareTime compares its time with this one to
    // find a jump.
    lastAssemblyTime = time;
    return result;
}

int CSubject::Assemble(uint32_t t, int previousQueue, uint32_t change, bool callHook, bool allowPhysics,
                       bool allowSmoothing)
{
    if (queueCount == 0) return 0;
    // BeginDiff leaves the active set of the change time behind, so the requests of `t` must be
    // collected after it. A pose from physics returns early and gets no smoothing.
    if (allowSmoothing && g_animDiffSmoothing && change != 0 && previousQueue != -1 && t >= change)
        BeginDiff(change, previousQueue);
    CollectActiveRequests(t, -1);
    // A physics request that cannot run (no body) leaves the pose to the
    // animation queues instead of freezing it.
    if (allowPhysics && HasPhysicsRequestAt(t) && PlayPhysics(t, callHook)) {
        pose->UpdatePose(true, true);
        return callHook && BlendsBack(t) ? OnUpdated(t) : 0;
    }
    if (ComposePose(*pose, t)) {
        pose->UpdatePose(true, true);
        if (g_animDiffSmoothing && allowSmoothing) ApplyDiff(t);
    }
    return callHook ? OnUpdated(t) : 0;
}

// Poses the change time twice, from the previous request and from the current one, and keeps for
// each bone the matrix that leads from the current pose to the previous one. lastDiff is 0 until
// the end, so a failed composition leaves no smoothing span.
void CSubject::BeginDiff(uint32_t c, int previousQueue)
{
    lastDiff = 0;
    CollectActiveRequests(c, previousQueue);
    if (!ComposePose(*previousPose, c)) return;
    CollectActiveRequests(c, -1);
    if (!ComposePose(*pose, c)) return;
    pose->UpdatePose(true, true);
    previousPose->UpdatePose(true, true);
    const int n = std::min(pose->GetBoneCount(), static_cast<int>(diffMats.size()));
    for (int i = 0; i < n; ++i) {
        jrx::SMat4_4& d = diffMats[static_cast<size_t>(i)];
        pose->GetBone(i)->worldMatrix.Inverse(d);
        if (i < previousPose->GetBoneCount()) d.PreMultiply(previousPose->GetBone(i)->worldMatrix);
    }
    const CSubjectRequest* r = queues[0]->GetRequestAt(c);
    // Doubles keep the difference of the unsigned times from wrapping. With a length factor of
    // 0.25 a request of 800 ms asks for 200 ms, which a maximum of 150 would cut to 150.
    const double span = r ? static_cast<double>(r->endTime) - static_cast<double>(r->startTime) : 0.0;
    const double wanted = std::max(0.0, static_cast<double>(g_animDiffLengthFactor) * span);
    diffLength = static_cast<uint32_t>(std::min(wanted, static_cast<double>(g_animMaxDiffLength)));
    lastDiff = c;
}

void CSubject::ApplyDiff(uint32_t t)
{
    // The last test also catches a diffLength of 0, so the division below never divides by zero.
    if (lastDiff == 0 || t < lastDiff || t - lastDiff >= diffLength) return;
    const float x = static_cast<float>(t - lastDiff) / static_cast<float>(diffLength);
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    const int n = std::min(pose->GetBoneCount(), static_cast<int>(diffMats.size()));
    for (int i = 0; i < n; ++i) {
        jrx::SMat4_4 m;
        // The stored offset fades linearly to identity: with lastDiff 2000, diffLength 200 and `t`
        // 2050, x is 0.25 and the offset still counts for 0.75. At x = 0 the bone stands where the
        // previous request had it, which hides the jump.
        m.SetLinearCombination(diffMats[static_cast<size_t>(i)], 1.0f - x, identity, x);
        ZYMO::CBone* bone = pose->GetBone(i);
        bone->modelMatrix.PreMultiply(m);
        bone->worldMatrix.PreMultiply(m);
    }
}

int CSubject::Reapply()
{
    // A loaded body whose simulation was saved goes on with its request;
    // any other starts its request again from the pose.
    if (physicsQueue && !physicsResumed) physicsQueue->SetCurrent(nullptr);
    // The flag holds for one Reapply; the next one restarts the physics request unless a load sets
    // it again.
    physicsResumed = false;
    const uint32_t t = lastAssemblyTime;
    if (queueCount > 0) {
        PrepareTime(t);
        if (g_animDiffSmoothing && changeTime != 0 && t >= changeTime) BeginDiff(changeTime, 0);
        CollectActiveRequests(t, -1);
        if (HasPhysicsRequestAt(t) && PlayPhysics(t, true)) {
            pose->UpdatePose(true, true);
            if (BlendsBack(t)) OnUpdated(t);
        } else {
            if (ComposePose(*pose, t)) {
                pose->UpdatePose(true, true);
                if (g_animDiffSmoothing) ApplyDiff(t);
            }
            OnUpdated(t);
        }
    }
    lastAssemblyTime = t;
    return 0;
}

bool CSubject::GetRotationAt(uint32_t time, jrx::SQuat& out) const
{
    const CAnimRequest* r = queueCount > 0 ? AsAnimRequest(queues[0]->GetRequestAt(time)) : nullptr;
    if (!r) return false;
    const float c = jrx::Clamp01(PhaseOf(*r, time));
    if (r->hasStartEndRotation) {
        ZYMO::InterpolateRotation(out, r->startRotation, r->endRotation, c);
        return true;
    }
    // The angle is the request's rotation less the turn already made at this phase. The quaternion
    // turns about z, hence the half angles: 90 degrees gives about (0, 0, 0.707, 0.707).
    const float angle = r->rotation - r->GetAnimation()->GetTurnAt(c);
    out.Set(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
    return true;
}

bool CSubject::GetRemainingRotation(uint32_t time, float& out) const
{
    const CAnimRequest* r = queueCount > 0 ? AsAnimRequest(queues[0]->GetRequestAt(time)) : nullptr;
    if (!r) return false;
    // Uses the turn formula even for a request with start and end rotations, unlike GetRotationAt.
    out = r->rotation - r->GetAnimation()->GetTurnAt(jrx::Clamp01(PhaseOf(*r, time)));
    return true;
}

void CSubject::CollectActiveRequests(uint32_t a, int previousQueue)
{
    if (queueCount == 0) return;
    CAnimQueue& base = *queues[0];
    // Slot 0 belongs to the base queue and is counted even when it holds null. Overlays are packed
    // behind it, so a slot number is not a queue number.
    activeRequests[0] = AsAnimRequest(previousQueue == 0 ? base.GetPreviousRequestAt(a) : base.GetRequestAt(a));
    partnerRequests[0] = nullptr;
    blendFlags[0] = 0;
    blendWeights[0] = 0.0f;
    activeCount = 1;
    for (int i = 1; i < queueCount; ++i) {
        const CAnimQueue& queue = *queues[static_cast<size_t>(i)];
        const int d = queue.FindIndexAt(a);
        if (d == -1) continue;
        CAnimRequest* p = AsAnimRequest(i == previousQueue ? queue.GetPrevious(d) : queue.GetRequest(d));
        if (!p) continue;
        const auto slot = static_cast<size_t>(activeCount);
        blendFlags[slot] = 0;
        partnerRequests[slot] = nullptr;
        blendWeights[slot] = 0.0f;
        if (p->startTime <= a && a <= p->endTime) {
            CAnimRequest* h = nullptr;
            uint32_t x = 0;
            uint32_t span = 0;
            // Blending in is tested first and wins where both blends of a short request overlap.
            // The partner is held at its end, phase 1, or at its start, phase 0, when it is the
            // next request. If neither side has a mask, the layer is skipped and its slot reused.
            if (p->blendToPrev > 0 && a - p->startTime <= p->blendToPrev) {
                h = AsAnimRequest(queue.GetPrevious(d));
                if (h && h->mask)
                    h->GetAnimation()->SetPhase(1.0f, nullptr);
                else if (!p->mask)
                    continue;
                x = a - p->startTime;
                // The 64-bit sum cannot wrap for times near the top of the 32-bit range.
                span = p->blendToPrev;
            } else if (p->blendToNext > 0 && static_cast<uint64_t>(a) + p->blendToNext >= p->endTime) {
                h = AsAnimRequest(queue.GetNext(d));
                if (h && h->mask)
                    h->GetAnimation()->SetPhase(0.0f, nullptr);
                else if (!p->mask)
                    continue;
                x = p->endTime - a;
                span = p->blendToNext;
            }
            if (span > 0) {
                partnerRequests[slot] = h;
                // The weight is 1 at the border with the partner and falls to 0 inside the
                // request. For a start of 1000 and a blendToPrev of 200, time 1050 gives 1 - 50 /
                // 200 = 0.75.
                blendWeights[slot] = 1.0f - static_cast<float>(x) / static_cast<float>(span);
                blendFlags[slot] = 1;
            }
        }
        // The slot counts only now; a request without a mask stays in only if it has a partner.
        if (p->mask || partnerRequests[slot]) {
            activeRequests[slot] = p;
            ++activeCount;
        }
    }
}
