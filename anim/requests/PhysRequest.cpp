/*
 * Holds the settings of a physics-driven span and manages the external force and body link that go
 * with it. The physics system is reached through the subject's body or, failing that, the global
 * animation system. Write and Read carry the settings with nested blocks for the blend, the goal
 * state and the force. Force indices count from 0 and -1 means none; a force held here is removed
 * when it is replaced by another or when the request is destroyed.
 */
#include "anim/requests/PhysRequest.h"

#include "anim/physics/PhysSystem.h"
#include "anim/requests/BlendInfo.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/system/AnimSystem.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// Added to startTime by SetAutostop, in milliseconds.
constexpr int kAutostopDelay = 1000;
constexpr int kReleaseDelay = 100;

// Values start at 1 in the order of kPhysRequestNames: TYPE has index 2 and kType is 3. Both lists
// and the table size must change together.
enum EPhysRequestKeyword {
    kPhysRequest = 1,
    kEndOfPhysRequest,
    kType,
    kPhysStartTime,
    kPhysEndTime,
    kDiffTime,
    kSplice,
    kFallAutostopped,
    kAutostop,
    kAutostopTime,
    kApplicableForces,
    kSubBodyFirstAnimJoint,
    kFixAllButFirstJoint,
    kLockBodyPosition,
    kUpdateBodyPosition,
    kStayOnPlatform,
    kBlastOn,
    kNewVelocity,
    kExternalForce,
    kPhysBlendInfo,
    kPhysGoalState
};
const char* const kPhysRequestNames[] = {"PHYS_REQUEST",
                                         "END_OF_PHYS_REQUEST",
                                         "TYPE",
                                         "START_TIME",
                                         "END_TIME",
                                         "DIFF_TIME",
                                         "SPLICE_WITH_PREVIOUS_PHYS_REQUEST",
                                         "FALL_AUTOSTOPPED",
                                         "AUTOSTOP",
                                         "AUTOSTOP_TIME",
                                         "APPLICABLE_FORCES",
                                         "SUBBODY_FIRST_ANIM_JOINT",
                                         "FIX_ALL_BUT_FIRST_JOINT",
                                         "LOCK_BODY_POSITION",
                                         "UPDATE_BODY_POSITION",
                                         "STAY_ON_PLATFORM",
                                         "BLAST_ON",
                                         "NEW_VELOCITY",
                                         "EXTERNAL_FORCE",
                                         "BLEND_INFO",
                                         "GOAL_STATE"};
jrx::SKeywordTable<21> gPhysRequestKeywords(kPhysRequestNames);

}  // namespace

CPhysRequest::CPhysRequest(CSubject* subject)
    : CSubjectRequest(subject), body(subject ? subject->GetPhysicsBody() : nullptr)
{}

// Gives back what the request holds in the physics system: its force, and the body link if one was
// made. With no system to be found there is nothing to call, and a negative index is not passed
// on.
CPhysRequest::~CPhysRequest()
{
    if (CPhysSystem* physics = Physics()) {
        if (externalForce >= 0) physics->RemoveForce(externalForce);
        if (linkedBody && body && body->bodyIndex >= 0) physics->UnlinkBody(body->bodyIndex);
    }
}

CPhysSystem* CPhysRequest::Physics() const
{
    if (body && body->physics) return body->physics;
    return g_animSystem ? g_animSystem->GetPhysics() : nullptr;
}

// Leaves the times, the blend info object, the goal state and the body link alone. It also forgets
// externalForce without removing the force, so a caller that still holds one must save the index
// first, as Read does.
void CPhysRequest::Reset()
{
    diffTime = 0;
    type = 0;
    subBodyFirstAnimJoint = 0;
    fixAllButFirstJoint = false;
    lockBodyPosition = false;
    spliceWithPrevious = false;
    hasBlendInfo = false;
    follow = false;
    updateBodyPosition = false;
    blastOn = false;
    stayOnPlatform = false;
    fallAutostopped = false;
    autostop = false;
    autostopTime = -1;
    externalForce = -1;
    applicableForces = kDefaultForces;
    newVelocity.Set(0.0f, 0.0f, 0.0f);
}

// Uses startTime as it is at the call, so the start must be set before: a start of 5000 gives a
// stop time of 6000. A later change of the start does not move it.
void CPhysRequest::SetAutostop(bool on)
{
    autostop = on;
    autostopTime = on ? static_cast<int32_t>(startTime + kAutostopDelay) : -1;
}

// Reuses an existing blend object, so pointers returned earlier stay valid and states already
// pushed are kept. The request goes on owning the result.
CBlendInfo* CPhysRequest::SetBlend(uint32_t begin, uint32_t end, int32_t step, int32_t function)
{
    if (!blendInfo) blendInfo = std::make_unique<CBlendInfo>();
    blendInfo->beginTime = static_cast<float>(begin);
    blendInfo->endTime = static_cast<float>(end);
    blendInfo->dt = step;
    blendInfo->blendFunction = function;
    hasBlendInfo = true;
    return blendInfo.get();
}

// A goal state decides alone, and its time is -1 until one is set. Otherwise the release is 100 ms
// after the given time but not past the end of the blend: time 2000 gives 2100, or 2050 when the
// blend ends at 2050.
int CPhysRequest::GetReleaseTime(int time) const
{
    if (goalState) return goalState->time;
    float release = static_cast<float>(time) + static_cast<float>(kReleaseDelay);
    if (blendInfo && release > blendInfo->endTime) release = blendInfo->endTime;
    return static_cast<int>(release);
}

// Creates the state on first use and returns the same one afterwards; the request owns it.
CPhysAnimStateInfo* CPhysRequest::MakeGoalState()
{
    if (!goalState) goalState = std::make_unique<CPhysAnimStateInfo>();
    return goalState.get();
}

int CPhysRequest::Write(jrx::CSaveStream& stream, bool isCurrent)
{
    gPhysRequestKeywords.Install(stream);
    stream.WriteKeywordLine(kPhysRequest);
    stream.IndentIn();
    stream.WriteKeywordIntLine(kType, type);
    stream.WriteKeywordIntLine(kPhysStartTime, static_cast<int>(startTime));
    stream.WriteKeywordIntLine(kPhysEndTime, static_cast<int>(endTime));
    stream.WriteKeywordIntLine(kDiffTime, diffTime);
    if (spliceWithPrevious || isCurrent) {
        // The current request has started its simulation: loading it again
        // must continue that simulation, not restart it.
        stream.WriteKeywordBoolLine(kSplice, true);
        const CPhysSystem* physics = Physics();
        const CPhysBodyEntry* entry = physics && body ? physics->GetEntry(body->bodyIndex) : nullptr;
        // Only the current request can have come to rest, so a waiting one that splices is saved
        // without this entry. A missing body or physics system counts as not active.
        if (isCurrent && !(entry && entry->active)) stream.WriteKeywordBoolLine(kFallAutostopped, true);
    }
    stream.WriteKeywordBoolLine(kAutostop, autostop);
    stream.WriteKeywordIntLine(kAutostopTime, autostopTime);
    stream.WriteKeywordIntLine(kApplicableForces, applicableForces);
    stream.WriteKeywordIntLine(kSubBodyFirstAnimJoint, subBodyFirstAnimJoint);
    if (fixAllButFirstJoint) stream.WriteKeywordBoolLine(kFixAllButFirstJoint, true);
    if (lockBodyPosition) stream.WriteKeywordBoolLine(kLockBodyPosition, true);
    if (updateBodyPosition) stream.WriteKeywordBoolLine(kUpdateBodyPosition, true);
    if (stayOnPlatform) stream.WriteKeywordBoolLine(kStayOnPlatform, true);
    if (blastOn) {
        stream.WriteKeywordBoolLine(kBlastOn, true);
        stream.WriteKeywordFloat3Line(kNewVelocity, newVelocity.x, newVelocity.y, newVelocity.z);
    }
    if (blendInfo) blendInfo->Write(stream);
    if (goalState) {
        // The blend writer may have installed its own keywords, so each nested section from here
        // on installs this table first.
        gPhysRequestKeywords.Install(stream);
        stream.WriteKeywordLine(kPhysGoalState);
        goalState->Write(stream);
    }
    const CPhysSystem* physics = g_animSystem ? g_animSystem->GetPhysics() : nullptr;
    // The index alone is not enough: the force must still exist in the physics system to be saved.
    if (externalForce >= 0 && physics && physics->GetForce(externalForce)) {
        gPhysRequestKeywords.Install(stream);
        stream.WriteKeywordLine(kExternalForce);
        physics->SaveForce(externalForce, stream);
    }
    gPhysRequestKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfPhysRequest);
    return 0;
}

int CPhysRequest::Read(jrx::CLoadStream& stream)
{
    gPhysRequestKeywords.Install(stream);
    if (stream.ReadKeyword() != kPhysRequest) return -1;
    // Reset would drop the index of a force that still exists. Keeping it lets ReadExternalForce
    // remove that force when a new one is loaded, or the destructor do so later.
    const int32_t keptForce = externalForce;
    Reset();
    externalForce = keptForce;
    for (;;) {
        gPhysRequestKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfPhysRequest) return 0;
        if (ReadEntry(stream, keyword) != 0) return -1;
    }
}

// Numbers report failure through the flag, while ReadBool has none, so a boolean entry counts as
// read. AUTOSTOP and AUTOSTOP_TIME are stored separately; the time is not worked out again from
// the start.
int CPhysRequest::ReadEntry(jrx::CLoadStream& stream, int keyword)
{
    bool failed = false;
    switch (keyword) {
    case kType: type = stream.ReadInt(&failed); break;
    case kPhysStartTime: startTime = static_cast<uint32_t>(stream.ReadInt(&failed)); break;
    case kPhysEndTime: endTime = static_cast<uint32_t>(stream.ReadInt(&failed)); break;
    case kDiffTime: diffTime = stream.ReadInt(&failed); break;
    case kAutostopTime: autostopTime = stream.ReadInt(&failed); break;
    case kApplicableForces: applicableForces = stream.ReadInt(&failed); break;
    case kSubBodyFirstAnimJoint: subBodyFirstAnimJoint = stream.ReadInt(&failed); break;
    case kSplice: spliceWithPrevious = stream.ReadBool(); break;
    case kFallAutostopped: fallAutostopped = stream.ReadBool(); break;
    case kAutostop: autostop = stream.ReadBool(); break;
    case kFixAllButFirstJoint: fixAllButFirstJoint = stream.ReadBool(); break;
    case kLockBodyPosition: lockBodyPosition = stream.ReadBool(); break;
    case kUpdateBodyPosition: updateBodyPosition = stream.ReadBool(); break;
    case kStayOnPlatform: stayOnPlatform = stream.ReadBool(); break;
    case kBlastOn: blastOn = stream.ReadBool(); break;
    case kNewVelocity: {
        float v[3];
        failed = stream.ReadFloats(v, 3) != 3;
        if (!failed) newVelocity.Set(v[0], v[1], v[2]);
        break;
    }
    case kExternalForce: return ReadExternalForce(stream);
    case kPhysBlendInfo:
        if (!blendInfo) blendInfo = std::make_unique<CBlendInfo>();
        hasBlendInfo = true;
        // BLEND_INFO is both the entry keyword here and the opening keyword CBlendInfo::Read
        // expects, so it is put back to be read again with the other table.
        stream.UnreadToken();
        return blendInfo->Read(stream);
    // GOAL_STATE comes before the block's own opening keyword, so here nothing is put back.
    case kPhysGoalState: return MakeGoalState()->Read(stream);
    default: return -1;
    }
    return failed ? -1 : 0;
}

int CPhysRequest::ReadExternalForce(jrx::CLoadStream& stream)
{
    CPhysSystem* physics = g_animSystem ? g_animSystem->GetPhysics() : nullptr;
    // Without a physics system the force block's first keyword ends the
    // record.
    if (!physics) return 0;
    // The new force is loaded before the old one is removed, so a failed load leaves the request
    // with the force it had.
    const int index = physics->LoadForce(stream);
    if (index < 0) return -1;
    // A second force block replaces the first, which nothing else holds.
    if (externalForce >= 0) physics->RemoveForce(externalForce);
    externalForce = index;
    return 0;
}
