/*
 * Turns a subject's head toward a target, makes its chest breathe, and saves and loads the state
 * of both. OnUpdated changes a pose whose bone matrices are already composed, keeping each bone's
 * model and world matrix in step. The look angles and the time of the last update carry over
 * between calls and limit how far the head turns, while the breath follows from the time and its
 * settings alone.
 */
#include "anim/subjects/HumanoidSubject.h"

#include <algorithm>
#include <cmath>

#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/SubjectKeywords.h"
#include "anim/types/SkeletonType.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/Clamp.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/object/RandomLcg.h"

namespace {

constexpr float kMinElevation = 1.0471967f;  // 60 degrees
constexpr float kMaxElevation = 2.3561926f;  // 135 degrees
constexpr float kMaxDirection = 1.1344631f;  // 65 degrees
constexpr float kEyeForward = 14.0f;
constexpr float kBreathShift = 0.6f;
constexpr float kBreathFalloff = 0.7f;


// acos with its argument kept in [-1, 1].
float SafeAcos(float x) { return std::acos(jrx::Clamp(x, -1.0f, 1.0f)); }

// Moves `kept` toward `wanted` by at most `step`.
float Approach(float kept, float wanted, float step)
{
    // Returns `wanted` itself once it is within one step, so the angle settles without
    // overshooting. At the default speed 16 ms allow a step of 0.096 rad: 1.0 toward 1.5 gives
    // 1.096, while 1.45 gives 1.5.
    if (wanted > kept + step) return kept + step;
    if (wanted < kept - step) return kept - step;
    return wanted;
}

// A float written for a millisecond count: truncated, NaN and negatives 0,
// kept within the unsigned range.
uint32_t Truncated(float value)
{
    // The negated test also sends NaN to 0, since any comparison with it is false. The cap comes
    // before the cast because converting a float beyond the unsigned range is undefined.
    if (!(value > 0.0f)) return 0u;
    return value >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

// Moves every bone below `bone` by `offset`, shrinking it per level.
void ShiftChildren(ZYMO::CBone& bone, const jrx::SVec3& offset)
{
    for (int i = 0; i < bone.GetChildCount(); ++i) {
        ZYMO::CBone& child = *bone.GetChild(i);
        for (jrx::SMat4_4* m : {&child.modelMatrix, &child.worldMatrix}) {
            // Elements 12 to 14 are the translation, so the children move without being scaled or
            // turned. Direct children get the whole offset, the next level 0.7 of it, the one
            // after 0.49.
            m->m[12] += offset.x;
            m->m[13] += offset.y;
            m->m[14] += offset.z;
        }
        jrx::SVec3 next = offset;
        next *= kBreathFalloff;
        ShiftChildren(child, next);
    }
}

}  // namespace

// The draw is spread over the default period of 2000 ms, so that subjects need not breathe in
// step; half of kMax gives 1000 ms. The product is taken in 64 bits because a large draw times
// 2000 would overflow 32.
CHumanoidSubject::CHumanoidSubject()
    : breathOffset(
          static_cast<uint32_t>(static_cast<uint64_t>(GetBreathRandom().Next()) * 2000u / tvk::CRandomLcg::kMax))
{}

tvk::CRandomLcg& CHumanoidSubject::GetBreathRandom()
{
    static tvk::CRandomLcg random;
    return random;
}

CHumanoidSubject::~CHumanoidSubject() = default;

int CHumanoidSubject::RecordKeyword() const { return subject_keywords::kHumanoid; }
int CHumanoidSubject::EndRecordKeyword() const { return subject_keywords::kEndOfHumanoid; }

void CHumanoidSubject::SetQueueCount(int n)
{
    // The base class must set the count first: the two pointers are then fetched again, as the
    // earlier ones may no longer be valid. Without a skeleton type the masks keep their old
    // values.
    CSubject::SetQueueCount(n);
    baseQueue = GetQueue(0);
    upperQueue = GetQueue(1);
    if (baseQueue) baseQueue->alwaysReturnRequest = true;
    if (upperQueue) upperQueue->alwaysReturnRequest = true;
    if (CSkeletonType* type = GetSkeletonType()) {
        upperBodyMask = type->FindMask("UpperBodyMask");
        rightHandGuardMask = type->FindMask("UpperBodyRightHandGuardMask");
    }
}

void CHumanoidSubject::FindBones()
{
    // The names are searched again only when the skeleton type changes, or on every call while
    // there is no type.
    if (bonesOf == GetSkeletonType() && bonesOf) return;
    bonesOf = GetSkeletonType();
    const ZYMO::CSkeleton& pose = GetPose();
    headBone = pose.FindBone("Bip01 Head");
    spine2Bone = pose.FindBone("Bip01 Spine2");
    spine1Bone = pose.FindBone("Bip01 Spine1");
}

int CHumanoidSubject::OnUpdated(uint32_t time)
{
    // The head goes first because it measures its look against Spine2's world matrix, which
    // Breathe then scales.
    UpdateHead(time);
    Breathe(time);
    return 0;
}

void CHumanoidSubject::UpdateHead(uint32_t t)
{
    FindBones();
    if (headBone < 0 || spine2Bone < 0) return;
    ZYMO::CBone& head = *GetPose().GetBone(headBone);
    jrx::SMat4_4 toSpine;
    GetPose().GetBone(spine2Bone)->worldMatrix.InverseAffine(toSpine);
    auto inSpine = [&](const jrx::SVec3& p) { return toSpine.TransformPoint(head.worldMatrix.TransformPoint(p)); };
    // The head's y axis as seen from Spine2. Direction is its angle about the spine's x axis,
    // elevation its angle away from that axis.
    const jrx::SVec3 v = inSpine({0.0f, 1.0f, 0.0f}) - inSpine({0.0f, 0.0f, 0.0f});
    const float length = v.Length();
    if (length > 0.0f) {
        actDirection = std::atan2(v.z, v.y);
        actElevation = SafeAcos(v.x / length);
    }
    float wantedElevation = actElevation;
    float wantedDirection = actDirection;
    // The first update adopts the pose's own look and turns nothing, so the head does not swing in
    // from angle 0.
    if (firstInit) {
        elevation = actElevation;
        direction = actDirection;
        firstInit = false;
        lastTime = t;
        return;
    }
    if (alpha > 0.0f) {
        const jrx::SVec3 w = toSpine.TransformPoint(target) - inSpine({kEyeForward, 0.0f, 0.0f});
        const float distance = w.Length();
        if (distance > 0.0f) {
            // Alpha blends the line of sight with the animated look: at 0.25, a target at 0.8 rad
            // and a pose at 0.4 give 0.5. With alpha 0 the pose's own look is wanted, and the head
            // returns to it at the limited speed.
            wantedElevation = alpha * SafeAcos(w.x / distance) + (1.0f - alpha) * actElevation;
            wantedDirection = alpha * std::atan2(w.z, w.y) + (1.0f - alpha) * actDirection;
        }
    }
    wantedElevation = jrx::Clamp(wantedElevation, kMinElevation, kMaxElevation);
    wantedDirection = jrx::Clamp(wantedDirection, -kMaxDirection, kMaxDirection);
    // When time stands still or runs back, the last look is held, yet lastTime still follows t
    // below, so turning resumes from the new time. A lastTime of 0 skips both branches and the
    // head takes the wanted look at once.
    if (lastTime >= t) {
        wantedElevation = elevation;
        wantedDirection = direction;
    } else if (lastTime != 0) {
        const float step = static_cast<float>(t - lastTime) * speed * 0.2f;
        wantedElevation = Approach(elevation, wantedElevation, step);
        wantedDirection = Approach(direction, wantedDirection, step);
    }
    elevation = wantedElevation;
    direction = wantedDirection;
    lastTime = t;
    jrx::SMat4_4 r;
    // The pose already contains the animated look, so only the difference from it is applied.
    r.SetRotationDeg((wantedDirection - actDirection) * jrx::kRoundPiDegreesPerRadian, {1.0f, 0.0f, 0.0f});
    jrx::SMat4_4 turn;
    turn.SetRotationDeg((wantedElevation - actElevation) * jrx::kRoundPiDegreesPerRadian, {0.0f, 0.0f, 1.0f});
    r.PreMultiply(turn);
    head.modelMatrix.PreMultiply(r);
    head.worldMatrix.PreMultiply(r);
}

void CHumanoidSubject::Breathe(uint32_t t)
{
    FindBones();
    if (!breathing || spine2Bone < 0 || spine1Bone < 0 || breathPeriod == 0) return;
    // The 64-bit sum cannot wrap near the end of the 32-bit time. With t 1000, offset 500 and
    // period 2000, p is 0.75 and s about -1: at the default depth the chest shrinks to 0.97 and
    // the belly to 0.985.
    const uint64_t since = (static_cast<uint64_t>(t) + breathOffset) % breathPeriod;
    const float p = static_cast<float>(since) / static_cast<float>(breathPeriod);
    const float s = std::sin(p * 6.28318f);
    const float c = s * breathDepth;
    ZYMO::CBone& chest = *GetPose().GetBone(spine2Bone);
    ZYMO::CBone& belly = *GetPose().GetBone(spine1Bone);
    chest.modelMatrix.ScaleUniform(1.0f + c);
    chest.worldMatrix.ScaleUniform(1.0f + c);
    belly.modelMatrix.ScaleUniform(1.0f + 0.5f * c);
    belly.worldMatrix.ScaleUniform(1.0f + 0.5f * c);
    // Scaling the chest does not reach the already composed matrices below it in the hierarchy, so
    // those bones are shifted separately, out as it swells and back as it shrinks.
    const jrx::SVec3 offset =
        chest.worldMatrix.TransformPoint({kBreathShift * s, 0.0f, 0.0f}) - chest.worldMatrix.GetTranslation();
    ShiftChildren(chest, offset);
}

int CHumanoidSubject::SaveBody(jrx::CSaveStream& stream)
{
    using namespace subject_keywords;
    const int result = CSubject::SaveBody(stream);
    gKeywords.Install(stream);
    stream.WriteKeywordLine(kHead);
    stream.IndentIn();
    stream.WriteKeywordIntLine(kFirstInit, firstInit ? 1 : 0);
    stream.WriteKeywordFloatLine(kElevation, elevation);
    stream.WriteKeywordFloatLine(kDirection, direction);
    stream.WriteKeywordIntLine(kLastTime, static_cast<int>(lastTime));
    stream.WriteKeywordFloatLine(kSpeed, speed);
    stream.WriteKeywordFloat3Line(kTarget, target.x, target.y, target.z);
    stream.WriteKeywordFloatLine(kAlpha, alpha);
    stream.WriteKeywordFloatLine(kRelActLookElevation, actElevation);
    stream.WriteKeywordFloatLine(kRelActLookDirection, actDirection);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfHead);
    stream.WriteKeywordIntLine(kBreathing, breathing ? 1 : 0);
    stream.WriteKeywordLine(kBreath);
    stream.IndentIn();
    stream.WriteKeywordFloatLine(kOffset, static_cast<float>(breathOffset));
    stream.WriteKeywordFloatLine(kPeriod, static_cast<float>(breathPeriod));
    stream.WriteKeywordFloatLine(kDeepness, breathDepth);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfBreath);
    return result;
}

int CHumanoidSubject::LoadBody(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    for (;;) {
        InstallKeywords(stream);
        const int keyword = stream.ReadKeyword();
        // Negative is an error and positive means the field was consumed; on 0 the keyword is
        // tried here.
        const int result = LoadSubjectField(stream, keyword);
        if (result < 0) return -1;
        if (result > 0) continue;
        bool failed = false;
        if (keyword == kHead) {
            failed = ReadHead(stream) != 0;
        } else if (keyword == kBreathing) {
            breathing = stream.ReadInt(&failed) != 0;
        } else if (keyword == kBreath) {
            failed = ReadBreath(stream) != 0;
        } else {
            // An unknown keyword ends the body without error and is put back for the caller.
            // ReadHead and ReadBreath instead fail on one and stop only at their own end keyword.
            stream.UnreadToken();
            return 0;
        }
        if (failed) return -1;
    }
}

int CHumanoidSubject::ReadHead(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    for (;;) {
        InstallKeywords(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kEndOfHead: return 0;
        case kFirstInit: firstInit = stream.ReadInt(&failed) != 0; break;
        case kLastTime: lastTime = static_cast<uint32_t>(stream.ReadInt(&failed)); break;
        case kElevation: elevation = stream.ReadFloat(&failed); break;
        case kDirection: direction = stream.ReadFloat(&failed); break;
        case kSpeed: speed = stream.ReadFloat(&failed); break;
        case kTarget: {
            float xyz[3];
            failed = stream.ReadFloats(xyz, 3) != 3;
            if (!failed) target.Set(xyz[0], xyz[1], xyz[2]);
            break;
        }
        case kAlpha: alpha = stream.ReadFloat(&failed); break;
        case kRelActLookElevation: actElevation = stream.ReadFloat(&failed); break;
        case kRelActLookDirection: actDirection = stream.ReadFloat(&failed); break;
        default: return -1;
        }
        if (failed) return -1;
    }
}

int CHumanoidSubject::ReadBreath(jrx::CLoadStream& stream)
{
    using namespace subject_keywords;
    for (;;) {
        InstallKeywords(stream);
        bool failed = false;
        switch (stream.ReadKeyword()) {
        case kEndOfBreath: return 0;
        case kOffset: breathOffset = Truncated(stream.ReadFloat(&failed)); break;
        case kPeriod:
            // The period divides the time: it must be at least 1 ms.
            breathPeriod = Truncated(stream.ReadFloat(&failed));
            failed = failed || breathPeriod == 0;
            break;
        case kDeepness: breathDepth = stream.ReadFloat(&failed); break;
        default: return -1;
        }
        if (failed) return -1;
    }
}

void CHumanoidSubject::ResetHeadAndBreath()
{
    // Makes the next UpdateHead adopt the pose's look. The breath offset becomes 0 rather than a
    // new draw, so the shared generator does not advance.
    firstInit = true;
    elevation = direction = 0.0f;
    lastTime = 0;
    target.Set(0.0f, 0.0f, 0.0f);
    alpha = actDirection = actElevation = 0.0f;
    breathOffset = 0;
}
