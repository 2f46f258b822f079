/*
 * Turns a time into a blend weight, keeps the last two pushed states, and saves or loads the blend
 * settings. The weight depends only on the two times and the blend function, while dt is just
 * stored and streamed. Read fills in the settings and leaves the states and hasFirstState as they
 * were.
 */
#include "anim/requests/BlendInfo.h"

#include <cmath>

#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

enum EBlendKeyword {
    kBlendInfo = 1,
    kEndOfBlendInfo,
    kDt,
    kBeginTime,
    kEndTime,
    kBlendFunction,
    kHasFirstState,
    kState0,
    kState1
};
const char* const kBlendNames[] = {"BLEND_INFO",     "END_OF_BLEND_INFO", "DT",     "BEGIN_TIME", "END_TIME",
                                   "BLEND_FUNCTION", "HAS_FIRST_STATE",   "STATE0", "STATE1"};
jrx::SKeywordTable<9> gBlendKeywords(kBlendNames);

// A finite time: the weights divide by the span.
bool ReadTime(jrx::CLoadStream& stream, float& out)
{
    // The target is written only after both checks, so a bad number leaves the old time in place.
    bool failed = false;
    const float value = stream.ReadFloat(&failed);
    if (failed || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

CBlendInfo::CBlendInfo()
    : state0(std::make_unique<CPhysAnimStateInfo>()), state1(std::make_unique<CPhysAnimStateInfo>())
{}

// From 1000 to 3000, time 1500 gives 0.25, or 0.75 with function 1. The clamp comes after the
// reversal: time 3500 gives 1.25, which function 1 turns into -0.25 and then 0.
float CBlendInfo::GetWeight(float time) const
{
    float w = 0.0f;
    if (endTime == beginTime)
        w = time < beginTime ? 0.0f : 1.0f;
    else
        w = (time - beginTime) / (endTime - beginTime);
    if (blendFunction == 1) w = 1.0f - w;
    return w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
}

// The newer state moves to state0 before it is overwritten. After the first push only state1 has
// been filled; state0 follows with the second.
void CBlendInfo::PushState(const CPhysAnimStateInfo& state)
{
    if (hasFirstState) state0->Assign(*state1);
    state1->Assign(state);
    hasFirstState = true;
}

int CBlendInfo::GetState0Time() const { return state0 ? state0->time : -1; }
int CBlendInfo::GetState1Time() const { return state1 ? state1->time : -1; }

int CBlendInfo::Write(jrx::CSaveStream& stream) const
{
    gBlendKeywords.Install(stream);
    stream.WriteKeywordLine(kBlendInfo);
    stream.IndentIn();
    stream.WriteKeywordIntLine(kDt, dt);
    stream.WriteKeywordFloatLine(kBeginTime, beginTime);
    stream.WriteKeywordFloatLine(kEndTime, endTime);
    stream.WriteKeywordIntLine(kBlendFunction, blendFunction);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfBlendInfo);
    return 0;
}

int CBlendInfo::Read(jrx::CLoadStream& stream)
{
    gBlendKeywords.Install(stream);
    if (stream.ReadKeyword() != kBlendInfo) return -1;
    for (;;) {
        gBlendKeywords.Install(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kDt: dt = stream.ReadInt(&failed); break;
        case kBeginTime: failed = !ReadTime(stream, beginTime); break;
        case kEndTime: failed = !ReadTime(stream, endTime); break;
        case kBlendFunction: blendFunction = stream.ReadInt(&failed); break;
        case kEndOfBlendInfo: return 0;
        // The states are not part of the record; HAS_FIRST_STATE, STATE0 and
        // STATE1 fail it like any other keyword.
        default: return -1;
        }
        if (failed) return -1;
    }
}
