/*
 * Keeps a request's animation, root placement, lift, mask and bone modifiers, and saves or loads
 * them as a keyword record. The constructor runs SetOwner first, because SetLength, SetEnd, Write
 * and Read all use the animation it builds. Read hands each keyword to ReadEntry, which passes
 * nested blocks on to their own readers. GetLift stands apart from the stream code and scales the
 * stored lift by the curve weight for a phase.
 */
#include "anim/requests/AnimRequest.h"

#include <cmath>

#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimModifier.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/subjects/Subject.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/StreamVectors.h"

namespace {

// Values start at 1 in the order of kRequestNames: ROTATION has index 3 and kRotation is 4. A new
// keyword needs the same place in both lists and a larger table size.
enum ERequestKeyword {
    kRequestRecord = 1,
    kEndOfRequest,
    kAdvCustomAnimation,
    kRotation,
    kRequestStartRotation,
    kRequestEndRotation,
    kRequestTranslation,
    kRequestStartTime,
    kRequestEndTime,
    kRequestSkeletonMask,
    kBlendToPrev,
    kBlendToNext,
    kLift,
    kLiftWeightType,
    kLiftRelStart,
    kLiftRelEnd,
    kUseTransformations,
    kRequestRotAnimModifier
};
const char* const kRequestNames[] = {"REQUEST",       "END_OF_REQUEST",      "ADV_CUSTOM_ANIMATION",
                                     "ROTATION",      "START_ROTATION",      "END_ROTATION",
                                     "TRANSLATION",   "START_TIME",          "END_TIME",
                                     "SKELETON_MASK", "BLEND_TO_PREV",       "BLEND_TO_NEXT",
                                     "LIFT",          "LIFT_WEIGHT_TYPE",    "LIFT_REL_START",
                                     "LIFT_REL_END",  "USE_TRANSFORMATIONS", "ROT_ANIM_MODIFIER"};
jrx::SKeywordTable<18> gRequestKeywords(kRequestNames);

// Expects x, y, z, w, the order Write uses. q changes only when all four numbers were read.
bool ReadQuat(jrx::CLoadStream& stream, jrx::SQuat& q)
{
    float v[4];
    if (stream.ReadFloats(v, 4) != 4) return false;
    q.Set(v[0], v[1], v[2], v[3]);
    return true;
}

// A millisecond count written as a float: truncated toward zero, kept
// within the unsigned range (NaN and negatives give 0).
uint32_t Milliseconds(float value)
{
    // The negated test also catches NaN, for which each comparison is false.
    if (!(value > 0.0f)) return 0u;
    // As a float the limit rounds up to 4294967296, the first value that no longer fits; casting
    // it would be undefined.
    if (value >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}

// Half a cosine wave: 0, 0.5 and 1 map to themselves and 0.25 becomes about 0.146. The fixed point
// at 0.5 lets GetLiftWeight switch between this curve and the straight line there without a jump.
float SmoothWeight(float w) { return (1.0f - std::cos(w * jrx::kRoundPi)) * 0.5f; }

}  // namespace

CAnimRequest::CAnimRequest(CSubject* subject) : CSubjectRequest(subject) { CAnimRequest::SetOwner(subject); }

CAnimRequest::~CAnimRequest() = default;

// Each call replaces the animation and destroys the old one, so pointers from GetAnimation go
// stale and a length or maxPhase set earlier is lost.
void CAnimRequest::SetOwner(CSubject* subject)
{
    owner = subject;
    CSkeletonType* type = subject ? subject->GetSkeletonType() : nullptr;
    animation = std::make_unique<CAdvCustomAnimation>(type ? type->GetPool() : nullptr, 2);
    animation->SetSkeleton(type ? type->GetSkeleton() : nullptr);
}

void CAnimRequest::SetLength(uint32_t length)
{
    endTime = startTime + length;
    animation->length = length;
}

void CAnimRequest::SetEnd(uint32_t time)
{
    if (time >= endTime) return;
    // Keeps the unsigned subtraction below from wrapping around.
    if (time < startTime) time = startTime;
    // Needs the old end, so it runs before endTime is overwritten. A span from 1000 to 3000 cut at
    // 1500 keeps 500 of 2000 ms, which gives 0.25.
    animation->maxPhase = static_cast<float>(time - startTime) / static_cast<float>(endTime - startTime);
    endTime = time;
}

void CAnimRequest::SetLift(const jrx::SVec3& v)
{
    if (g_animLiftEnabled)
        lift = v;
    else
        lift.Set(0.0f, 0.0f, 0.0f);
}

float CAnimRequest::GetLiftWeight(float phase) const
{
    float w = 0.0f;
    // When the two limits are equal the middle branch takes over, so the last one does not divide
    // by zero.
    if (phase < liftRelStart)
        w = 0.0f;
    else if (phase > liftRelEnd || liftRelEnd <= liftRelStart)
        w = 1.0f;
    else
        w = (phase - liftRelStart) / (liftRelEnd - liftRelStart);
    // With limits 0.2 and 0.6, phase 0.3 gives w = 0.25: types 1 and 2 return about 0.146, type 3
    // and the linear default return 0.25.
    switch (liftWeightType) {
    case 1: return SmoothWeight(w);
    case 2: return w < 0.5f ? SmoothWeight(w) : w;
    case 3: return w < 0.5f ? w : SmoothWeight(w);
    default: return w;
    }
}

void CAnimRequest::GetLift(float phase, jrx::SVec3& out) const
{
    out = lift;
    const float w = GetLiftWeight(phase);
    out.x *= w;
    out.y *= w;
    // The power makes a downward lift lag behind the other axes: at w = 0.25 a z of -8 gives -1,
    // while a z of 8 gives 2.
    out.z *= out.z < 0.0f ? std::pow(w, 1.5f) : w;
}

void CAnimRequest::ClearModifiers() { modifiers.clear(); }

void CAnimRequest::AddModifier(CAnimModifier* modifier)
{
    if (modifier) modifiers.emplace_back(modifier);
}

int CAnimRequest::Write(jrx::CSaveStream& stream, bool)
{
    gRequestKeywords.Install(stream);
    stream.WriteKeywordLine(kRequestRecord);
    stream.IndentIn();
    animation->Write(stream);
    // Nested writers may leave their own keyword table on the stream, so this one is installed
    // again before its keywords are used.
    gRequestKeywords.Install(stream);
    if (hasStartEndRotation) {
        const jrx::SQuat& s = startRotation;
        const jrx::SQuat& e = endRotation;
        stream.WriteKeywordFloat4Line(kRequestStartRotation, s.x, s.y, s.z, s.w);
        stream.WriteKeywordFloat4Line(kRequestEndRotation, e.x, e.y, e.z, e.w);
    } else {
        stream.WriteKeywordFloatLine(kRotation, rotation);
    }
    stream.WriteKeywordFloat3Line(kRequestTranslation, translation.x, translation.y, translation.z);
    stream.WriteKeywordIntLine(kRequestStartTime, static_cast<int>(startTime));
    stream.WriteKeywordIntLine(kRequestEndTime, static_cast<int>(endTime));
    stream.WriteKeywordFloatLine(kBlendToPrev, static_cast<float>(blendToPrev));
    stream.WriteKeywordFloatLine(kBlendToNext, static_cast<float>(blendToNext));
    stream.WriteKeywordFloat3Line(kLift, lift.x, lift.y, lift.z);
    stream.WriteKeywordIntLine(kLiftWeightType, liftWeightType);
    stream.WriteKeywordFloatLine(kLiftRelStart, liftRelStart);
    stream.WriteKeywordFloatLine(kLiftRelEnd, liftRelEnd);
    stream.WriteKeywordBoolLine(kUseTransformations, useTransformations);
    // Written for whichever mask is in use, owned or not; Read brings it back as a mask the
    // request owns.
    if (mask) mask->Write(stream);
    for (const auto& modifier : modifiers) modifier->WriteBlock(stream);
    gRequestKeywords.Install(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfRequest);
    return 0;
}

// Fields without an entry in the record keep their values. The lift, mask and modifiers are
// cleared first; modifiers are appended while reading, so a second read would otherwise add to the
// old ones.
int CAnimRequest::Read(jrx::CLoadStream& stream)
{
    gRequestKeywords.Install(stream);
    if (stream.ReadKeyword() != kRequestRecord) return -1;
    lift.Set(0.0f, 0.0f, 0.0f);
    mask = nullptr;
    ClearModifiers();
    for (;;) {
        gRequestKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfRequest) return 0;
        if (ReadEntry(stream, keyword) != 0) return -1;
    }
}

// Either orientation keyword selects the start and end turn and ROTATION selects the single angle,
// so the last of them in the record decides.
int CAnimRequest::ReadEntry(jrx::CLoadStream& stream, int keyword)
{
    bool failed = false;
    switch (keyword) {
    case kAdvCustomAnimation: return animation->Read(stream);
    case kRotation:
        rotation = stream.ReadFloat(&failed);
        hasStartEndRotation = false;
        break;
    case kRequestStartRotation:
        failed = !ReadQuat(stream, startRotation);
        hasStartEndRotation = true;
        break;
    case kRequestEndRotation:
        failed = !ReadQuat(stream, endRotation);
        hasStartEndRotation = true;
        break;
    case kRequestTranslation: failed = !jrx::ReadVec3(stream, translation); break;
    case kRequestStartTime: startTime = static_cast<uint32_t>(stream.ReadInt(&failed)); break;
    case kRequestEndTime: endTime = static_cast<uint32_t>(stream.ReadInt(&failed)); break;
    case kRequestSkeletonMask: return ReadMask(stream);
    case kBlendToPrev: blendToPrev = Milliseconds(stream.ReadFloat(&failed)); break;
    case kBlendToNext: blendToNext = Milliseconds(stream.ReadFloat(&failed)); break;
    case kLift: failed = !jrx::ReadVec3(stream, lift); break;
    case kLiftWeightType: liftWeightType = stream.ReadInt(&failed); break;
    case kLiftRelStart: liftRelStart = stream.ReadFloat(&failed); break;
    case kLiftRelEnd: liftRelEnd = stream.ReadFloat(&failed); break;
    case kUseTransformations: useTransformations = stream.ReadBool(); break;
    case kRequestRotAnimModifier: return ReadModifier(stream);
    default: return -1;
    }
    return failed ? -1 : 0;
}

int CAnimRequest::ReadMask(jrx::CLoadStream& stream)
{
    CSkeletonType* type = owner ? owner->GetSkeletonType() : nullptr;
    auto fresh = std::make_unique<CSkeletonMask>(type ? type->GetSkeleton() : nullptr);
    if (fresh->Read(stream) != 0) return -1;
    // Reached only after a complete read. The assignment destroys the previous owned mask, so mask
    // must be pointed at the new one right after it.
    ownedMask = std::move(fresh);
    mask = ownedMask.get();
    return 0;
}

int CAnimRequest::ReadModifier(jrx::CLoadStream& stream)
{
    // The block reader takes the opening keyword itself, so the one already consumed goes back
    // first.
    stream.UnreadToken();
    auto modifier = std::make_unique<CRotAnimModifier>();
    if (modifier->ReadBlock(stream) != 0) return -1;
    modifier->ResolveMask(owner ? owner->GetSkeletonType() : nullptr);
    modifiers.push_back(std::move(modifier));
    return 0;
}
