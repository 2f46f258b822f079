// The "BEGIN_PHYS_SYS_BODY_STATE" record of a registered body: its step
// size, where its simulation stands and its four states.
#include <cmath>

#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/BodyStateRecord.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

enum EPhysBodyKeyword {
    kBegin = 1,
    kLastDt,
    kNestedBodyState,
    kEnd,
    kSimulation,
};
const char* const kPhysBodyNames[] = {"BEGIN_PHYS_SYS_BODY_STATE", "LAST_DT", "BEGIN_BODY_STATE",
                                      "END_PHYS_SYS_BODY_STATE", "SIMULATION"};
jrx::SKeywordTable<5> gPhysBodyKeywords(kPhysBodyNames);

// The times of a body's simulation; an older record without them leaves
// the body to be started again from its pose.
constexpr int kSimulationTimes = 5;
constexpr float kLatestSimulationTime = 4.0e9f;

bool IsSimulationTime(float t) { return std::isfinite(t) && t >= -1.0f && t <= kLatestSimulationTime; }

void WriteSimulation(jrx::CSaveStream& stream, const CPhysBodyEntry& entry)
{
    stream.WriteKeyword(kSimulation);
    stream.WriteInt(entry.active ? 1 : 0);
    stream.WriteInt(entry.blendMode ? 1 : 0);
    for (float t : {entry.t0, entry.t1, entry.startTime, entry.keyTime, entry.previousKeyTime}) stream.WriteFloat(t);
    stream.EndLine();
}

bool ReadSimulation(jrx::CLoadStream& stream, CPhysBodyEntry& entry)
{
    bool failed = false;
    const int active = stream.ReadInt(&failed);
    const int blend = stream.ReadInt(&failed);
    float t[kSimulationTimes];
    for (float& value : t) value = stream.ReadFloat(&failed);
    if (failed || (active != 0 && active != 1) || (blend != 0 && blend != 1)) return false;
    for (float value : t)
        if (!IsSimulationTime(value)) return false;
    if (t[1] < t[0]) return false;
    entry.active = active == 1;
    entry.blendMode = blend == 1;
    entry.t0 = t[0];
    entry.t1 = t[1];
    entry.startTime = t[2];
    entry.keyTime = t[3];
    entry.previousKeyTime = t[4];
    entry.framePending = false;
    return true;
}

SBodyStates StatesOf(CRagdollBody& body)
{
    return SBodyStates{body.GetState(), body.GetOldState(), body.GetArchiveState(), body.GetGoalState()};
}

}  // namespace

int CPhysSystemBase::SaveBodyState(int index, jrx::CSaveStream& stream) const
{
    const CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return -1;
    gPhysBodyKeywords.Install(stream);
    stream.WriteKeywordLine(kBegin);
    stream.IndentIn();
    stream.WriteKeyword(kLastDt);
    stream.WriteFloatLine(entry->stepSize);
    WriteSimulation(stream, *entry);
    const int result = WriteBodyStates(stream, StatesOf(*entry->body));
    gPhysBodyKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEnd);
    return result;
}

int CPhysSystemBase::LoadBodyState(int index, jrx::CLoadStream& stream)
{
    CPhysBodyEntry* entry = bodies.Get(index);
    if (!entry) return -1;
    gPhysBodyKeywords.Install(stream);
    if (stream.ReadKeyword() != kBegin) {
        stream.UnreadToken();
        return -1;
    }
    int result = 0;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kLastDt: {
            // Saves are outside input: a step size the integrator could not
            // take fails the record.
            bool failed = false;
            const float dt = stream.ReadFloat(&failed);
            if (failed || !std::isfinite(dt) || dt < phys::kPhysMinStep || dt > phys::kPhysMaxStep) return -1;
            entry->stepSize = dt;
            break;
        }
        case kNestedBodyState:
            stream.UnreadToken();
            result = ReadBodyStates(stream, StatesOf(*entry->body));
            if (result != 0) return -1;
            // The bones' transforms are derived from the states just read:
            // a query before the next step must not answer from the old pose.
            entry->body->InvalidateTransforms();
            gPhysBodyKeywords.Install(stream);
            break;
        case kSimulation:
            if (!ReadSimulation(stream, *entry)) return -1;
            break;
        case kEnd: return result;
        default: stream.UnreadToken(); return -1;
        }
    }
}
