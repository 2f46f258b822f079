// The humanoid's whole-body requests (queue 0): stance shifts, turns,
// steps and crawling, kneeling, lying down and standing up. Each writes
// its parameters into a fresh set, asks its folder for a selection and
// places the request so that the named bones meet their targets.
#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Angles.h"

namespace {

// Where the root of a prone body lies above its step, and of a body
// getting up above its pose.
const jrx::SVec3 kProneRoot{0.0f, 0.0f, 20.0f};
const jrx::SVec3 kLyingRoot{0.0f, 0.0f, 30.0f};
// The second selection of a stand-up joins at this share of it.
constexpr float kStandUpJoin = 0.4f;
constexpr int kCosineLift = 1;

// An angle brought once into -180..180 degrees.
float WrapOnceDegrees(float angle)
{
    // One correction is enough for the difference of two angles that each lie within -180..180:
    // 170 - (-170) = 340 becomes -20. An angle further out stays out, so 900 returns 540.
    if (angle > 180.0f) return angle - 360.0f;
    if (angle < -180.0f) return angle + 360.0f;
    return angle;
}

float WrapOnceRadians(float angle)
{
    if (angle > jrx::kPi) return angle - 2.0f * jrx::kPi;
    if (angle < -jrx::kPi) return angle + 2.0f * jrx::kPi;
    return angle;
}

// A quaternion stores half the angle, so a heading of pi/2 about the z axis gives z and w of about
// 0.707 each.
jrx::SQuat Heading(float radians) { return {0.0f, 0.0f, std::sin(radians / 2.0f), std::cos(radians / 2.0f)}; }

const jrx::SQuat kIdentity{0.0f, 0.0f, 0.0f, 1.0f};

void SetStartEnd(CAnimRequest& request, const jrx::SQuat& start, const jrx::SQuat& end)
{
    request.hasStartEndRotation = true;
    request.startRotation = start;
    request.endRotation = end;
}

}  // namespace

// Returns null when NewRequest makes none, so callers test the result before they place or enqueue
// it.
std::unique_ptr<CAnimRequest> HumanoidAnimSubject::Single(CAnimType* folder, const AnimParams& params, bool inverted,
                                                          int32_t start, int32_t duration) const
{
    std::unique_ptr<CAnimRequest> request = NewRequest(Select(folder, params), inverted, 0.0f, 1.0f, 1.0f);
    if (request) SetSpan(*request, start, duration);
    return request;
}

std::unique_ptr<CAnimRequest> HumanoidAnimSubject::Blend(CAnimType* a, const AnimParams& pa, CAnimType* b,
                                                         const AnimParams& pb, float parentStartB, int32_t start,
                                                         int32_t duration) const
{
    std::unique_ptr<CAnimRequest> request = NewBlendRequest(Select(a, pa), Select(b, pb), 2, parentStartB, 1.0f);
    if (request) SetSpan(*request, start, duration);
    return request;
}

// Poses the request at `phase` without translation and takes what the bone misses as the
// translation: a bone at (10, 0, 5) with target (110, 50, 5) gives (100, 50, 0). Set the rotations
// first, since the pose is computed from the request as it stands. If the bone is not found the
// translation keeps its value.
void HumanoidAnimSubject::FitTranslationAt(CAnimRequest& request, int bone, const jrx::SVec3& target, float phase) const
{
    jrx::SVec3 at;
    if (BoneOf(PoseAt(request, phase, jrx::SVec3{0.0f, 0.0f, 0.0f}, false), bone, at))
        request.translation = target - at;
}

// `pos` goes in as the place of the standing foot (1 - leg) and comes out as the place where the
// foot of `leg` ends, so a caller can go on from there. Without a request or either foot bone it
// keeps its value.
void HumanoidAnimSubject::PlayStanceShift(jrx::SVec3& pos, int leg, float heading, float height, int32_t start,
                                          int32_t duration)
{
    // Any value but 1 becomes 0, so that 1 - leg below is always the other leg; a 2 would
    // otherwise give -1.
    leg = leg == 1 ? 1 : 0;
    AnimParams a;
    SetParamInt(a, kStepLeg, leg);
    SetParamFloat(a, kStepHeight, height);
    AnimParams b;
    SetParamInt(b, kStepLeg, 1 - leg);
    SetParamFloat(b, kStepHeight, -height);
    CAnimType* folder = GetSlot(kStandCiv);
    std::unique_ptr<CAnimRequest> request = Blend(folder, a, folder, b, 0.0f, start, duration);
    if (!request) return;
    request->rotation = heading;
    FitTranslationAt(*request, FootBone(1 - leg), pos, 0.0f);
    // Posed with the translation just fitted, so the fit must come first; what the feet still miss
    // at the end becomes the lift.
    ZYMO::CSkeleton* end = PoseAt(*request, 1.0f, request->translation, false);
    jrx::SVec3 other;
    jrx::SVec3 stepping;
    if (BoneOf(end, FootBone(1 - leg), other) && BoneOf(end, FootBone(leg), stepping)) {
        // Horizontally the lift brings the standing foot back over pos, vertically it brings the
        // stepping foot to pos.z + height. With pos.z 100, height 10 and the stepping foot at 104
        // the lift is 6 and pos.z leaves as 110.
        request->SetLift(jrx::SVec3{pos.x - other.x, pos.y - other.y, pos.z + height - stepping.z});
        pos = stepping + request->lift;
    }
    request->liftWeightType = kCosineLift;
    Enqueue(0, std::move(request));
}

// The foot of s2 is placed at the start and the foot of s4 at the end; s1 and s3 serve only the
// heights. The angle is in degrees and is wrapped before its sign picks the leg: 270 becomes -90
// and so takes leg 1.
void HumanoidAnimSubject::PlayTurnSteps(CAnimType* folder, const FootStep& s1, const FootStep& s2, const FootStep& s3,
                                        const FootStep& s4, float angle, int32_t start, int32_t duration)
{
    if (angle == 0.0f) return;
    angle = WrapOnceDegrees(angle);
    const int leg = angle > 0.0f ? 0 : 1;
    const float heightA = s2.plantedPosition.z - s1.basePosition.z;
    const float heightB = s4.plantedPosition.z - s3.plantedPosition.z;
    AnimParams a;
    SetParamInt(a, kAnimParamStance, 0);
    SetParamInt(a, kStepLeg, leg);
    AnimParams b = a;
    // The heights belong to the feet of s2 and s4, but the selection wants them for the turning
    // leg, so the sign flips when the two differ. If s2 is leg 1 and rises by 8, a turn with leg 0
    // asks for -8.
    SetParamFloat(a, kStepHeight, leg == LegOf(s2) ? heightA : -heightA);
    SetParamFloat(b, kStepHeight, leg == LegOf(s4) ? heightB : -heightB);
    std::unique_ptr<CAnimRequest> request = Blend(folder, a, folder, b, 0.0f, start, duration);
    if (!request) return;
    // The base rotation is the heading of s2; the turn goes to the animation separately, in
    // radians, so 90 degrees become about 1.571.
    request->rotation = s2.heading;
    request->GetAnimation()->SetRotation(angle * jrx::kSixDigitRadiansPerDegree, 0.0f, 1.0f);
    FitPlacement(*request, FootBone(LegOf(s2)), s2.plantedPosition, FootBone(LegOf(s4)), s4.plantedPosition);
    request->liftWeightType = kCosineLift;
    Enqueue(0, std::move(request));
}

// The caller's heights count for the opposite foot here, so the sign flips when the turning leg is
// the step's own: heightA 5 with both on leg 0 asks for -5. The foot of s1 is fitted at both ends,
// first to s1's place, then to s2's.
void HumanoidAnimSubject::PlayTurnKneeling(CAnimType* folder, const FootStep& s1, const FootStep& s2, float heightA,
                                           float heightB, float angle, int32_t start, int32_t duration)
{
    if (angle == 0.0f) return;
    angle = WrapOnceDegrees(angle);
    const int leg = angle > 0.0f ? 0 : 1;
    AnimParams a;
    SetParamInt(a, kAnimParamStance, 1);
    SetParamInt(a, kStepLeg, leg);
    AnimParams b = a;
    SetParamFloat(a, kStepHeight, leg == LegOf(s1) ? -heightA : heightA);
    SetParamFloat(b, kStepHeight, leg == LegOf(s2) ? -heightB : heightB);
    std::unique_ptr<CAnimRequest> request = Blend(folder, a, folder, b, 0.0f, start, duration);
    if (!request) return;
    request->rotation = s1.heading;
    request->GetAnimation()->SetRotation(angle * jrx::kSixDigitRadiansPerDegree, 0.0f, 1.0f);
    const int foot = FootBone(LegOf(s1));
    FitPlacement(*request, foot, s1.plantedPosition, foot, s2.plantedPosition);
    Enqueue(0, std::move(request));
}

// The angle only chooses the leg; how far the body turns comes from the body rotations of the two
// steps. Bone 0 is placed instead of a foot, 20 above each step, so a step at height 100 puts it
// at 120.
void HumanoidAnimSubject::PlayTurnProne(CAnimType* folder, const FootStep& s1, const FootStep& s2, float angle,
                                        int32_t start, int32_t duration)
{
    if (angle == 0.0f) return;
    angle = WrapOnceDegrees(angle);
    AnimParams params;
    SetParamInt(params, kAnimParamStance, 2);
    SetParamInt(params, kStepLeg, angle > 0.0f ? 0 : 1);
    SetParamFloat(params, kStepHeight, 0.0f);
    std::unique_ptr<CAnimRequest> request = Single(folder, params, false, start, duration);
    if (!request) return;
    SetStartEnd(*request, s1.bodyRotation, s2.bodyRotation);
    FitPlacement(*request, 0, s1.plantedPosition + kProneRoot, 0, s2.plantedPosition + kProneRoot);
    request->liftWeightType = kCosineLift;
    Enqueue(0, std::move(request));
}

// Here `leg` only names the foot that is fitted to startPos and endPos; the selection sees nothing
// but `params`.
void HumanoidAnimSubject::PlayFromParams(CAnimType* folder, int leg, const jrx::SVec3& startPos,
                                         const jrx::SVec3& endPos, const AnimParams& params, float heading,
                                         int32_t start, int32_t duration, bool inverted)
{
    std::unique_ptr<CAnimRequest> request = Single(folder, params, inverted, start, duration);
    if (!request) return;
    request->rotation = heading;
    FitPlacement(*request, FootBone(leg), startPos, FootBone(leg), endPos);
    Enqueue(0, std::move(request));
}

// The foot of `step` is fitted to the same place at both ends and so stays planted, while the leg
// parameter names the other leg. With `inverted` the selection runs backwards, from kneeling to
// standing.
void HumanoidAnimSubject::PlayStandToKneel(const FootStep& step, float height, int32_t start, int32_t duration,
                                           bool inverted)
{
    AnimParams params;
    if (GetSlot(kKneel)) SetCarryWeaponParams(params);
    SetParamInt(params, kStepLeg, 1 - LegOf(step));
    SetParamFloat(params, kStepHeight, height);
    std::unique_ptr<CAnimRequest> request = Single(GetSlot(kStandToKneel), params, inverted, start, duration);
    if (!request) return;
    request->rotation = step.heading;
    const int foot = FootBone(LegOf(step));
    FitPlacement(*request, foot, step.plantedPosition, foot, step.plantedPosition);
    request->liftWeightType = kCosineLift;
    Enqueue(0, std::move(request));
}

// Only the start is fitted: the foot of `step` meets its place at the first moment and the
// animation decides the rest.
void HumanoidAnimSubject::PlayKneel(const FootStep& step, float height, int32_t start, int32_t duration)
{
    AnimParams params;
    SetParamInt(params, kStepLeg, 1 - LegOf(step));
    SetParamFloat(params, kStepHeight, height);
    std::unique_ptr<CAnimRequest> request = Single(GetSlot(kKneel), params, false, start, duration);
    if (!request) return;
    request->rotation = step.heading;
    FitStartTranslation(*request, FootBone(LegOf(step)), step.plantedPosition);
    Enqueue(0, std::move(request));
}

void HumanoidAnimSubject::PlayRestPose(int32_t start)
{
    if (std::unique_ptr<CAnimRequest> request = Single(GetSlot(kRestPose), AnimParams{}, false, start, 0))
        Enqueue(0, std::move(request));
}

// Plays a stand-up backwards, chosen by the parameters stored in `pose`. The ends are therefore
// those of PlayStandUp exchanged: a planted foot at the start, bone 0 over the lying place at the
// end.
void HumanoidAnimSubject::PlayLieDown(const FootStep& step, const FootStep& pose, int32_t start, int32_t duration)
{
    std::unique_ptr<CAnimRequest> request = Single(GetSlot(kStandUp), pose.params, true, start, duration);
    if (!request) return;
    SetStartEnd(*request, Heading(step.heading), pose.bodyRotation);
    request->rotation = step.heading;
    FitPlacement(*request, FootBone(LegOf(step)), step.plantedPosition, 0, pose.unitPosition + kLyingRoot);
    Enqueue(0, std::move(request));
}

// The stand-up is chosen by type alone; the animation of s2 that joins it also gets the leg of s1
// and the height from s2 up to s1, so s1 at 105 and s2 at 100 give 5.
void HumanoidAnimSubject::PlayStandUp(int type, const FootStep& pose, const FootStep& s1, const FootStep& s2,
                                      int32_t start, int32_t duration)
{
    AnimParams a;
    SetParamInt(a, kAnimParamType, type);
    AnimParams b = a;
    SetParamInt(b, kStepLeg, LegOf(s1));
    SetParamFloat(b, kStepHeight, s1.plantedPosition.z - s2.plantedPosition.z);
    std::unique_ptr<CAnimRequest> request = Blend(GetSlot(kStandUp), a, s2.animType, b, kStandUpJoin, start, duration);
    if (!request) return;
    SetStartEnd(*request, pose.bodyRotation, Heading(pose.heading));
    request->rotation = pose.heading;
    FitPlacement(*request, 0, pose.unitPosition + kLyingRoot, FootBone(LegOf(s2)), s2.plantedPosition);
    request->liftWeightType = kCosineLift;
    Enqueue(0, std::move(request));
}

// Unlike in PlayStandUp, both selections share one parameter set, rootTarget is used as given
// without kLyingRoot, and the turn goes to the animation instead of start and end rotations.
void HumanoidAnimSubject::PlayStandUpTurning(int type, const jrx::SVec3& rootTarget, float heading, const FootStep& s1,
                                             const FootStep& s2, int32_t start, int32_t duration)
{
    AnimParams params;
    SetParamInt(params, kAnimParamType, type);
    SetParamInt(params, kStepLeg, LegOf(s1));
    SetParamFloat(params, kStepHeight, s1.plantedPosition.z - s2.plantedPosition.z);
    std::unique_ptr<CAnimRequest> request =
        Blend(GetSlot(kStandUp), params, s2.animType, params, kStandUpJoin, start, duration);
    if (!request) return;
    // std::remainder of an infinite or NaN heading is NaN, which would spread into the placement,
    // so such a heading counts as 0.
    if (!std::isfinite(heading)) heading = 0.0f;
    // Folds any number of whole turns, unlike the single correction of WrapOnceRadians: 7.0
    // becomes about 0.717.
    request->rotation = std::remainder(heading, 2.0f * jrx::kPi);
    request->GetAnimation()->SetRotation(WrapOnceRadians(heading - s2.heading), 0.0f, 0.5f);
    FitPlacement(*request, 0, rootTarget, FootBone(LegOf(s2)), s2.plantedPosition);
    request->liftRelStart = 0.0f;
    request->liftRelEnd = 0.5f;
    Enqueue(0, std::move(request));
}

// The step length is the distance in space, height included: a travel of (30, 40, 0) is 50 long.
// The direction parameter stays 0; the way the body points comes from the body rotations.
void HumanoidAnimSubject::PlayCrawlStep(const FootStep& s1, const FootStep& s2)
{
    const jrx::SVec3 travel = s2.plantedPosition - s1.plantedPosition;
    AnimParams params;
    SetParamInt(params, kStepLeg, LegOf(s2));
    SetParamFloat(params, kStepHeight, travel.z);
    SetParamFloat(params, kStepLength, travel.Length());
    SetParamFloat(params, kStepDirection, 0.0f);
    const int32_t lng = static_cast<int32_t>(s2.length);
    std::unique_ptr<CAnimRequest> request = Single(GetSlot(kCrawl), params, false, StartOf(s2.endTime, s2.length), lng);
    if (!request) return;
    SetStartEnd(*request, s1.bodyRotation, s2.bodyRotation);
    AddModifier(*request, MakeRotationModifier(s1.upperBodyRotation, s2.upperBodyRotation, humanoid->upperBodyMask));
    FitPlacement(*request, 0, s1.plantedPosition + kProneRoot, 0, s2.plantedPosition + kProneRoot);
    Enqueue(0, std::move(request));
}

// With a single step both rotations are the same, so the body does not turn while it lies there.
void HumanoidAnimSubject::PlayProneStep(const FootStep& step)
{
    AnimParams params;
    SetParamInt(params, kStepLeg, LegOf(step));
    const int32_t lng = static_cast<int32_t>(step.length);
    std::unique_ptr<CAnimRequest> request =
        Single(GetSlot(kProne), params, false, StartOf(step.endTime, step.length), lng);
    if (!request) return;
    SetStartEnd(*request, step.bodyRotation, step.bodyRotation);
    AddModifier(*request, MakeFixedRotationModifier(step.upperBodyRotation, humanoid->upperBodyMask));
    // Phase 1 makes bone 0 meet the step at the end of the request, not at its start.
    FitTranslationAt(*request, 0, step.plantedPosition + kProneRoot, 1.0f);
    Enqueue(0, std::move(request));
}

// Shared by both directions between kneeling and lying. s1 gives the foot planted while kneeling,
// s2 the leg parameter and the heading, `pose` the lying place and its rotations.
void HumanoidAnimSubject::PlayKneelProneChange(const FootStep& s1, const FootStep& s2, const FootStep& pose,
                                               float height, int32_t start, int32_t duration, bool toProne)
{
    AnimParams params;
    SetCarryWeaponParams(params);
    SetParamInt(params, kStepLeg, LegOf(s2));
    SetParamFloat(params, kStepHeight, height);
    // Getting up plays the lying down backwards: the same placements, the
    // ends exchanged.
    std::unique_ptr<CAnimRequest> request = Single(GetSlot(kKneelToProne), params, !toProne, start, duration);
    if (!request) return;
    const jrx::SQuat kneeling = Heading(s2.heading);
    const jrx::SVec3 lying = pose.plantedPosition + kProneRoot;
    const int foot = FootBone(LegOf(s1));
    // Rotations, modifier and placement must all run the same way as the inverted flag above, so a
    // change in one branch needs its mirror image in the other.
    if (toProne) {
        SetStartEnd(*request, kneeling, pose.bodyRotation);
        AddModifier(*request, MakeRotationModifier(kIdentity, pose.upperBodyRotation, humanoid->upperBodyMask));
        FitPlacement(*request, foot, s1.plantedPosition, 0, lying);
    } else {
        SetStartEnd(*request, pose.bodyRotation, kneeling);
        AddModifier(*request, MakeRotationModifier(pose.upperBodyRotation, kIdentity, humanoid->upperBodyMask));
        FitPlacement(*request, 0, lying, foot, s1.plantedPosition);
    }
    request->liftWeightType = kCosineLift;
    Enqueue(0, std::move(request));
}

void HumanoidAnimSubject::PlayProneToKneel(const FootStep& s1, const FootStep& s2, const FootStep& pose, float height,
                                           int32_t start, int32_t duration)
{
    PlayKneelProneChange(s1, s2, pose, height, start, duration, false);
}

void HumanoidAnimSubject::PlayKneelToProne(const FootStep& s1, const FootStep& s2, const FootStep& pose, float height,
                                           int32_t start, int32_t duration)
{
    PlayKneelProneChange(s1, s2, pose, height, start, duration, true);
}
