// The "BEGIN_PHYS_SYS_BODY_STATE" record of a registered body: its step
// size and its four states.
#include <cmath>

#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/BodyStateRecord.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

enum EPhysBodyKeyword { kBegin = 1, kLastDt, kNestedBodyState, kEnd };
const char* const kPhysBodyNames[] = {"BEGIN_PHYS_SYS_BODY_STATE", "LAST_DT", "BEGIN_BODY_STATE",
                                      "END_PHYS_SYS_BODY_STATE"};
jrx::SKeywordTable<4> gPhysBodyKeywords(kPhysBodyNames);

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
            gPhysBodyKeywords.Install(stream);
            break;
        case kEnd: return result;
        default: stream.UnreadToken(); return -1;
        }
    }
}
