// The SUBJECT record: the subject's times, smoothing state, queues and
// skeleton type. Records come from saves that players share, so every
// count and value that sizes or divides is checked.
#include <cmath>

#include "anim/physics/PhysSystem.h"
#include "anim/requests/PhysRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectKeywords.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// Unsigned values are saved as signed integers, and the cast brings the same bits back: 3000000000
// is written as -1294967296 and read as 3000000000. `out` is untouched on failure.
bool ReadUint(jrx::CLoadStream& stream, uint32_t& out)
{
    bool failed = false;
    const int value = stream.ReadInt(&failed);
    if (failed) return false;
    out = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

void CSubject::InstallKeywords(jrx::CLoadStream& stream) { subject_keywords::gKeywords.Install(stream); }

int CSubject::RecordKeyword() const { return subject_keywords::kSubject; }
int CSubject::EndRecordKeyword() const { return subject_keywords::kEndOfSubject; }

// Without a skeleton type nothing is written at all, since loading fails a record whose type
// cannot be found.
int CSubject::Save(jrx::CSaveStream& stream)
{
    using namespace subject_keywords;
    if (!skeletonType) return -1;
    gKeywords.Install(stream);
    stream.WriteKeywordLine(RecordKeyword());
    stream.IndentIn();
    const int result = SaveBody(stream);
    stream.IndentOut();
    // Nested records may install keywords of their own on the stream, so the subject's are put
    // back before its next keyword is written. The loading side does the same before each read.
    gKeywords.Install(stream);
    stream.WriteKeywordLine(EndRecordKeyword());
    return result;
}

// The order of the fields matters to the loader. The skeleton type comes first because the physics
// parts are refused without it, the queues come before the physics queue, and the running request
// comes before the body state, which applies that request to the body.
int CSubject::SaveBody(jrx::CSaveStream& stream)
{
    using namespace subject_keywords;
    gKeywords.Install(stream);
    stream.WriteKeywordStringLine(kSkelType, skeletonType ? skeletonType->GetRegistryKey() : tvk::CString());
    stream.WriteKeywordFloatLine(kScaleKoef, scale);
    stream.WriteKeywordIntLine(kLastAssemblyTime, static_cast<int>(lastAssemblyTime));
    stream.WriteKeywordIntLine(kTimeSpan, static_cast<int>(timeSpan));
    stream.WriteKeywordIntLine(kMaxAllowedAssemblyTime, static_cast<int>(maxAllowedAssemblyTime));
    stream.WriteKeywordIntLine(kLastDiff, static_cast<int>(lastDiff));
    stream.WriteKeywordIntLine(kDiffLength, static_cast<int>(diffLength));
    const int bones = pose->GetBoneCount();
    stream.WriteKeywordIntLine(kDiffMats, bones);
    stream.IndentIn();
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    for (int i = 0; i < bones; ++i) {
        // The count written is the pose's bone count, so bones without a stored matrix get the
        // identity. LoadDiffMats accepts no other count.
        const bool held = i < static_cast<int>(diffMats.size());
        stream.WriteKeyword(kDiffMat);
        stream.WriteMatrix(held ? diffMats[static_cast<size_t>(i)].m : identity.m);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfDiffMats);
    stream.WriteKeywordIntLine(kQueues, queueCount);
    stream.IndentIn();
    for (const auto& queue : queues) queue->Save(stream);
    gKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfQueues);
    // The physics part is optional: the record is complete without it, and the loader simply meets
    // the end keyword sooner.
    if (!g_animSavePhysicsState || !physicsBody || !physicsQueue) return 0;
    stream.WriteKeywordLine(kPhysQueue);
    stream.IndentIn();
    physicsQueue->Save(stream);
    gKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfPhysQueue);
    // The request already started, so that a body saved with its
    // simulation goes on with it instead of starting again.
    for (int i = 0; i < physicsQueue->GetRequestCount(); ++i)
        if (physicsQueue->GetCurrent() && physicsQueue->GetRequest(i) == physicsQueue->GetCurrent())
            stream.WriteKeywordIntLine(kRunningPhysRequest, i);
    // An unregistered body has no state in the physics system to save.
    if (physicsBody->bodyIndex < 0) return 0;
    stream.WriteKeywordLine(kPhysBodyState);
    stream.IndentIn();
    physicsBody->SaveState(stream);
    gKeywords.Install(stream);
    stream.IndentOut();
    return 0;
}

// Reads records until the end keyword and only then reapplies the loaded state. On failure the
// token is put back and the subject is reset with its type released, even when `releaseType` is
// false, so no half-loaded subject remains.
int CSubject::Load(jrx::CLoadStream& stream, bool releaseType)
{
    using namespace subject_keywords;
    Reset(releaseType);
    // Both flags are cleared for each load: the physics fields rely on sawSkeletonType to tell
    // that this record, not an earlier one, named its type.
    sawSkeletonType = false;
    physicsResumed = false;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == EndRecordKeyword()) return Reapply();
        if (keyword != RecordKeyword() || LoadBody(stream) != 0) break;
    }
    stream.UnreadToken();
    Reset(true);
    return -1;
}

// Takes fields until it meets a keyword that is not one of them. That keyword is put back for
// Load, which expects the end of the record there.
int CSubject::LoadBody(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        const int result = LoadSubjectField(stream, keyword);
        if (result < 0) return -1;
        if (result == 0) {
            stream.UnreadToken();
            return 0;
        }
    }
}

// Returns 1 for a field that was read, 0 for a keyword that is not a field, and -1 for a field
// that failed. LoadBody stops without error on 0, so the default case must not report a failure.
int CSubject::LoadSubjectField(jrx::CLoadStream& stream, int keyword)
{
    using namespace subject_keywords;
    bool ok = true;
    switch (keyword) {
    case kQueues: ok = LoadQueues(stream) == 0; break;
    case kPhysQueue: ok = LoadPhysicsQueue(stream) == 0; break;
    case kSkelType: {
        const char* name = stream.ReadString();
        if (!name) return -1;
        skeletonTypeName.Assign(name);
        // Without an engine skeleton to bind (the game keeps none) the type
        // is still taken and poses the subject, as the live subjects have
        // it: only a type that cannot be found fails the record.
        if (!skeletonType) (void)SetSkeletonType(name, g_animSkeletonTypeBindFlag);
        if (!skeletonType) return -1;
        skeletonType->Prepare();
        sawSkeletonType = true;
        break;
    }
    case kPhysBodyState: ok = LoadPhysicsBodyState(stream) == 0; break;
    case kRunningPhysRequest: ok = LoadRunningPhysicsRequest(stream) == 0; break;
    case kScaleKoef: {
        bool failed = false;
        const float value = stream.ReadFloat(&failed);
        // The negated comparison refuses zero and negative scales, and isfinite refuses infinity
        // and NaN.
        if (failed || !std::isfinite(value) || !(value > 0.0f)) return -1;
        SetScale(value);
        // The type is saved ahead of the scale, so a body may already exist at the former scale
        // and has to follow.
        if (physicsBody) physicsBody->body->Rescale(value);
        break;
    }
    case kLastAssemblyTime: ok = ReadUint(stream, lastAssemblyTime); break;
    case kTimeSpan: ok = ReadUint(stream, timeSpan); break;
    case kMaxAllowedAssemblyTime: ok = ReadUint(stream, maxAllowedAssemblyTime); break;
    case kLastDiff: ok = ReadUint(stream, lastDiff); break;
    case kDiffLength: ok = ReadUint(stream, diffLength); break;
    case kDiffMats: ok = LoadDiffMats(stream) == 0; break;
    default: return 0;
    }
    return ok ? 1 : -1;
}

int CSubject::LoadQueues(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    // Checked before the count sizes anything. With a minimum of 2, the counts 0 and 1 are refused
    // and 2 up to kMaxQueues pass. A count of 0 passes only for a subject that needs no queues,
    // and then leaves the queues as they are.
    if (failed || n < 0 || n > kMaxQueues || (n != 0 && n < GetMinQueueCount()) || (n == 0 && GetMinQueueCount() > 0))
        return -1;
    if (n != 0) {
        SetQueueCount(n);
        for (int i = 0; i < n; ++i)
            if (queues[static_cast<size_t>(i)]->Load(stream) != 0) return -1;
    }
    gKeywords.Install(stream);
    return stream.ReadKeyword() == kEndOfQueues ? 0 : -1;
}

int CSubject::LoadPhysicsQueue(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    // Fails the record when the physics queue comes before the queues or the skeleton type.
    if (queueCount == 0 || !sawSkeletonType || !physicsQueue) return -1;
    if (physicsQueue->Load(stream) != 0) return -1;
    gKeywords.Install(stream);
    return stream.ReadKeyword() == kEndOfPhysQueue ? 0 : -1;
}

int CSubject::LoadRunningPhysicsRequest(jrx::CLoadStream& stream)
{
    bool failed = false;
    const int index = stream.ReadInt(&failed);
    if (failed || !physicsQueue) return -1;
    // An index that names no request leaves none running.
    CSubjectRequest* request =
        index >= 0 && index < physicsQueue->GetRequestCount() ? physicsQueue->GetRequest(index) : nullptr;
    // Only a physics request may be current, since the body state that follows applies it to the
    // body. An index that fits nothing still counts as success; an unreadable number does not.
    physicsQueue->SetCurrent(request && !request->IsAnimRequest() ? request : nullptr);
    return 0;
}

int CSubject::LoadPhysicsBodyState(jrx::CLoadStream& stream)
{
    if (!sawSkeletonType || !physicsBody) return -1;
    // The request that was running is applied to the body again (its forces,
    // limits and autostop) before the body's saved simulation is read over
    // what applying it reset.
    CSubjectRequest* current = physicsQueue ? physicsQueue->GetCurrent() : nullptr;
    CPhysRequest* running = current && !current->IsAnimRequest() ? static_cast<CPhysRequest*>(current) : nullptr;
    // The same opening steps as StartPhysicsRequest, but no start from a pose, because the saved
    // state supplies the simulation.
    if (running) {
        physicsBody->Deactivate();
        physicsBody->SetLod(6);
        physicsBody->ApplyRequest(*running);
    }
    if (physicsBody->LoadState(stream) != 0) return -1;
    const CPhysBodyEntry* entry =
        physicsBody->physics ? physicsBody->physics->GetEntry(physicsBody->GetActiveIndex()) : nullptr;
    // The simulation counts as resumed only when a request was running and the physics system has
    // an entry for the body whose t1 is not negative.
    physicsResumed = running && entry && entry->t1 >= 0.0f;
    return 0;
}

int CSubject::LoadDiffMats(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    bool failed = false;
    const int n = stream.ReadInt(&failed);
    // The count must match both the pose and the storage, so the loop can index diffMats without a
    // further check. This also means the skeleton has to be in place before the matrices are read.
    if (failed || n != pose->GetBoneCount() || n != static_cast<int>(diffMats.size())) return -1;
    for (int i = 0; i < n; ++i) {
        gKeywords.Install(stream);
        if (stream.ReadKeyword() != kDiffMat) return -1;
        if (!stream.ReadMatrix(diffMats[static_cast<size_t>(i)].m)) return -1;
    }
    gKeywords.Install(stream);
    return stream.ReadKeyword() == kEndOfDiffMats ? 0 : -1;
}
