/*
 * Reads and writes the time window fields that the force records share, so that each force class
 * handles only its own keywords.
 */
#include "anim/ragdoll/BodyForce.h"

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

int CBodyForce::ReadWindowField(jrx::CLoadStream& stream, int keyword)
{
    // Entries follow the keyword ids from kTime0 on: kEndTime is 5 and kTime0 is 3, so index 2 is
    // endTime.
    float* const times[] = {&time0, &time1, &endTime, &time};
    if (keyword == kIsOn) {
        // A missing value shows as the end of input at the next keyword.
        isOn = stream.ReadBool();
        return 1;
    }
    if (keyword < kTime0 || keyword > kTime) return 0;
    bool failed = false;
    *times[keyword - kTime0] = stream.ReadFloat(&failed);
    return failed ? -1 : 1;
}

void CBodyForce::WriteWindowFields(jrx::CSaveStream& stream) const
{
    stream.WriteKeywordFloatLine(kTime0, time0);
    stream.WriteKeywordFloatLine(kTime1, time1);
    stream.WriteKeywordFloatLine(kTime, time);
    stream.WriteKeywordFloatLine(kEndTime, endTime);
    stream.WriteKeywordBoolLine(kIsOn, isOn);
}
