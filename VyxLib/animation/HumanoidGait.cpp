// The humanoid's gait: what its skeleton's walk, run, crawl and stance
// folders measure, and the step geometry the planners ask for.
#include <algorithm>
#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/types/AnimType.h"
#include "jrxkit/core/math/Angles.h"

namespace {

// Stride lengths a skeleton without the folder gets.
constexpr float kDefaultStride = 25.0f;
constexpr float kDefaultCrawlStride = 40.0f;
// The four measured walking directions in degrees, by measure k.
constexpr float kWalkAngles[4] = {0.0f, 180.0f, 270.0f, 90.0f};
// Angles of the direction codes 0 to 7.
constexpr float kCodeAngles[8] = {180.0f, 135.0f, 90.0f, 45.0f, 0.0f, 315.0f, 270.0f, 225.0f};
// Measures in a table row: k * 2 for the four walks, then run and crawl.
constexpr int kRunMeasure = 8;
// Every measure fills two columns, one for each stance set, so crawling in set 1 lands in column
// 11, the last of a row of 12.
constexpr int kCrawlMeasure = 10;

// Rounding picks the nearest whole number of turns, so the result lies between -180 and 180; 270
// loses one turn and becomes -90.
float Wrap180(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

float KindAdjustment(int kind)
{
    switch (kind) {
    case 2: return 90.0f;
    case 4: return 180.0f;
    case 6: return -90.0f;
    default: return 0.0f;
    }
}

// (x, y) turned by `degrees` about the vertical axis.
jrx::SVec3 Turn(const jrx::SVec3& v, float degrees)
{
    const float a = degrees * jrx::kSixDigitRadiansPerDegree;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.y * std::cos(a) + v.x * std::sin(a), v.z};
}

// Codes outside 0 to 7 never index the table. Callers pass the current direction as the fallback
// to treat an unknown previous one as no turn.
float CodeAngle(int code, float fallback) { return code >= 0 && code < 8 ? kCodeAngles[code] : fallback; }

// Within [lo, hi]; a value that is not a number gives lo.
float ClampNumber(float v, float lo, float hi) { return v > hi ? hi : (v >= lo ? v : lo); }

}  // namespace

int HumanoidAnimSubject::LegOf(const FootStep& step) { return GetParamInt(step.params, kStepLeg, 0) == 1 ? 1 : 0; }

bool HumanoidAnimSubject::HasAnimations(int slot) const
{
    const CAnimType* folder = GetSlot(slot);
    return folder && folder->GetChildCount() > 0;
}

// Poses the folder with one fixed step, lengths -70 and 70, and reads the stride off the skeleton.
// Crawling takes the negated x of bone 0; other folders take the distance between the feet, along
// x for 0 and 180 degrees and along y otherwise. A bone that is not found gives 0.
float HumanoidAnimSubject::Measure(CAnimType* folder, int leg, float angle)
{
    AnimParams params;
    SetParamFloat(params, kStepLength, -70.0f);
    SetParamFloat(params, kStepNextLength, 70.0f);
    SetParamFloat(params, kStepWidth, 0.0f);
    SetParamFloat(params, kStepNextWidth, 0.0f);
    SetParamFloat(params, kStepHeight, 0.0f);
    SetParamFloat(params, kStepDirection, angle);
    SetParamFloat(params, kStepNextDirection, angle);
    SetParamInt(params, kStepLeg, leg);
    SetParamInt(params, kAnimParamArmor, 0);
    ZYMO::CSkeleton* pose = PoseFolder(folder, params, 1.0f, 0.0f);
    jrx::SVec3 p{0.0f, 0.0f, 0.0f};
    jrx::SVec3 q = p;
    if (folder == GetSlot(kCrawl)) return BoneOf(pose, 0, p) ? -p.x : 0.0f;
    if (!BoneOf(pose, FootBone(leg), p) || !BoneOf(pose, FootBone(1 - leg), q)) return 0.0f;
    return angle == 0.0f || angle == 180.0f ? std::fabs(p.x - q.x) : std::fabs(p.y - q.y);
}

// Fills the columns of one stance set for both legs. Run and crawl use the same folder in both
// sets but are stored in each, so StrideLength needs just one column formula.
void HumanoidAnimSubject::MeasureGait(int stanceSet)
{
    CAnimType* walk = GetSlot(stanceSet == 0 ? kWalkMil : kWalkCiv);
    for (int leg = 0; leg < 2; ++leg) {
        std::array<float, 12>& row = strideTable[static_cast<size_t>(leg)];
        for (int k = 0; k < 4; ++k)
            row[static_cast<size_t>(stanceSet + 2 * k)] = walk ? Measure(walk, leg, kWalkAngles[k]) : kDefaultStride;
        row[static_cast<size_t>(stanceSet + kRunMeasure)] =
            HasAnimations(kRun) ? Measure(GetSlot(kRun), leg, 0.0f) : kDefaultStride;
        row[static_cast<size_t>(stanceSet + kCrawlMeasure)] =
            HasAnimations(kCrawl) ? Measure(GetSlot(kCrawl), leg, 0.0f) : kDefaultCrawlStride;
    }
    MeasureStance(stanceSet);
}

void HumanoidAnimSubject::MeasureStance(int stanceSet)
{
    const size_t set = static_cast<size_t>(stanceSet);
    // Zeroed first, so that a pose lacking either foot leaves no offsets from an earlier
    // measuring; forwardFoot then keeps its previous value.
    firstFootOffset[set].Set(0.0f, 0.0f, 0.0f);
    secondFootOffset[set].Set(0.0f, 0.0f, 0.0f);
    AnimParams params;
    SetParamInt(params, kStepLeg, 0);
    SetParamFloat(params, kStepHeight, 0.0f);
    ZYMO::CSkeleton* pose = PoseFolder(GetSlot(stanceSet == 0 ? kStandMil : kStandCiv), params, 0.0f, jrx::kPi);
    jrx::SVec3 f0;
    jrx::SVec3 f1;
    if (!BoneOf(pose, FootBone(0), f0) || !BoneOf(pose, FootBone(1), f1)) return;
    // Offsets count from the midpoint of the feet and are therefore opposite. Feet at y 10 and -6
    // have their midpoint at 2 and get 8 and -8, which makes leg 0 the forward foot.
    const jrx::SVec3 m = (f0 + f1) * 0.5f;
    firstFootOffset[set] = f0 - m;
    secondFootOffset[set] = f1 - m;
    forwardFoot[set] = secondFootOffset[set].y >= firstFootOffset[set].y ? 1 : 0;
}

// Folders other than the two of set 1 count as set 0, null included; the null test keeps null from
// matching an empty slot.
int HumanoidAnimSubject::StanceSetOf(const CAnimType* animType) const
{
    return animType && (animType == GetSlot(kWalkCiv) || animType == GetSlot(kStandCiv)) ? 1 : 0;
}

// The order of the tests matters: running wins over crawling, and the direction kind counts only
// for move style 1. Without its folder, a run or crawl falls through to the walking measures.
float HumanoidAnimSubject::StrideLength(const CAnimType* animType, int leg, int kind, int moveStyle, int stance) const
{
    const std::array<float, 12>& row = strideTable[leg == 1 ? 1 : 0];
    const int i = StanceSetOf(animType);
    auto at = [&row, i](int measure) { return row[static_cast<size_t>(i + measure)]; };
    if (moveStyle == 2 && GetSlot(kRun)) return at(kRunMeasure);
    if ((moveStyle == 4 || stance == 2) && GetSlot(kCrawl)) return at(kCrawlMeasure);
    if (moveStyle == 1) {
        // Columns 6, 2 and 4 hold the walks measured at 90, 180 and 270 degrees, matching the
        // turns KindAdjustment gives these kinds.
        if (kind == 2) return at(6);
        if (kind == 4) return at(2);
        if (kind == 6) return at(4);
    }
    return at(0);
}

// Signed distance of the foot from the unit along the moving direction. A stride of 60 with kind 0
// gives 30 for leg 0 and -30 for leg 1, and kind 4 exchanges them. Crawling gives both legs the
// positive half.
float HumanoidAnimSubject::HalfStride(const CAnimType* animType, int leg, int kind, int moveStyle, int stance) const
{
    const float half = StrideLength(animType, leg, kind, moveStyle, stance) / 2.0f;
    if (moveStyle == 4 || stance == 2) return half;
    // In kinds 2 and 6 the body's y axis lies along the move, so the foot with the greater y
    // decides the sign, not the leg number.
    const bool forward = leg == forwardFoot[static_cast<size_t>(StanceSetOf(animType))];
    switch (kind) {
    case 0: return leg == 1 ? -half : half;
    case 2: return forward ? -half : half;
    case 4: return leg == 0 ? -half : half;
    case 6: return forward ? half : -half;
    default: return half;
    }
}

// Finds the sideways shift that leaves the foot its half stride along dirA and also puts it the
// other half stride along dirB. With both halves 30, dirA 45 and dirB 0, o is 45 and the shift is
// 42.4 - 30 = 12.4. FootPosition applies it along the turned negative y axis.
float HumanoidAnimSubject::TurnStrideCorrection(const CAnimType* animType, int leg, float dirA, int kindA,
                                                int moveStyleA, float dirB, int kindB, int moveStyleB) const
{
    if (moveStyleA == 4) return 0.0f;
    const float h = HalfStride(animType, leg, kindA, moveStyleA, 0);
    const float l = HalfStride(animType, leg, kindB, moveStyleB, 0);
    const float o = Wrap180(90.0f - (dirA - dirB));
    // Within a degree of equal or opposite directions the cosine nears 0 and the quotient would
    // explode, so no shift is made. The negated comparison also catches a value that is not a
    // number.
    if (!(std::fabs(std::fabs(o) - 90.0f) >= 1.0f)) return 0.0f;
    const float r = o * jrx::kSixDigitRadiansPerDegree;
    return l / std::cos(r) - h * std::tan(r);
}

float HumanoidAnimSubject::TurnStrideCorrectionByCode(const CAnimType* animType, int leg, int codeA, int kindA,
                                                      int moveStyleA, int codeB, int kindB, int moveStyleB) const
{
    const float dirA = CodeAngle(codeA, 0.0f);
    // An unknown second code takes the first direction, which makes the angle 90 and the
    // correction 0.
    return TurnStrideCorrection(animType, leg, dirA, kindA, moveStyleA, CodeAngle(codeB, dirA), kindB, moveStyleB);
}

float HumanoidAnimSubject::StepTurnCorrection(const FootStep& step, int prevCode, int prevKind, int prevMoveStyle) const
{
    return TurnStrideCorrectionByCode(step.animType, LegOf(step), step.unitDirection, step.moveDirKind, step.moveStyle,
                                      prevCode, prevKind, prevMoveStyle);
}

// Offset of the standing foot across the moving direction, positive the same way as the shift of
// TurnStrideCorrection. Each case is the negated y after the kind's turn: kind 2 turns (x, y) into
// (-y, x), hence -x.
float HumanoidAnimSubject::StanceFootOffset(const FootStep& step) const
{
    if (step.moveStyle == 4 || step.stance == 2) return 0.0f;
    const size_t set = static_cast<size_t>(StanceSetOf(step.animType));
    const jrx::SVec3& foot = LegOf(step) == 1 ? secondFootOffset[set] : firstFootOffset[set];
    switch (step.moveDirKind) {
    case 0: return -foot.y;
    case 2: return -foot.x;
    case 4: return foot.y;
    case 6: return foot.x;
    default: return 0.0f;
    }
}

jrx::SVec3 HumanoidAnimSubject::FootPosition(const CAnimType* animType, int leg, const jrx::SVec3& base, float dir,
                                             int kind, int moveStyle, int stance, bool correct, float prevDir,
                                             int prevKind) const
{
    // A standing unit uses the measured stance, turned with the body. With stance 2 the foot is
    // placed by the crawl half stride instead.
    if (moveStyle == 0 && stance != 2) {
        const size_t set = static_cast<size_t>(StanceSetOf(animType));
        const jrx::SVec3& foot = leg == 1 ? secondFootOffset[set] : firstFootOffset[set];
        return base + Turn(foot, dir + KindAdjustment(kind));
    }
    jrx::SVec3 v = Turn(jrx::SVec3{HalfStride(animType, leg, kind, moveStyle, stance), 0.0f, 0.0f}, dir);
    if (moveStyle != 0 && correct && (dir != prevDir || kind != prevKind)) {
        const float t = TurnStrideCorrection(animType, leg, dir, kind, moveStyle, prevDir, prevKind, moveStyle);
        v += Turn(jrx::SVec3{0.0f, -1.0f, 0.0f}, dir) * t;
    }
    return base + v;
}

void HumanoidAnimSubject::PlaceStep(FootStep& step, float dir, float prevDir, int prevKind, bool correct) const
{
    step.plantedPosition = FootPosition(step.animType, LegOf(step), step.unitPosition, dir, step.moveDirKind,
                                        step.moveStyle, step.stance, correct, prevDir, prevKind);
    step.basePosition = step.plantedPosition;
}

void HumanoidAnimSubject::PlaceStepByCode(FootStep& step, int prevCode, int prevKind, bool correct) const
{
    const float dir = CodeAngle(step.unitDirection, 0.0f);
    PlaceStep(step, dir, CodeAngle(prevCode, dir), prevKind, correct);
}

void HumanoidAnimSubject::PlanStride(int leg, int moveKind, int pace, int dirKind, float speedFactor, float speed,
                                     float& length, float& timeFactor, CAnimType*& animType) const
{
    // Without a unit the three outputs stay as the caller left them, so they need usable values
    // beforehand.
    if (!unit) return;
    timeFactor = 1.0f;
    float g = unit->GetCombatValues().GetBaseStride();
    if ((moveKind == 2 && !GetSlot(kRun)) || (moveKind == 4 && !GetSlot(kCrawl))) moveKind = 1;
    int slot = kWalkCiv;
    float f = 1.0f;
    float e = 1.3f;
    switch (moveKind) {
    case 1: f = pace != 0 ? 0.85f : 0.7f; break;
    case 2:
        slot = pace == 2 ? kRun : kWalkCiv;
        f = pace == 2 ? 1.9f : 1.0f;
        e = 3.2f;
        break;
    case 3:
        slot = kWalkMil;
        f = pace != 0 ? 1.0f : 0.85f;
        break;
    case 4:
        g = 30.0f;
        slot = kCrawl;
        e = 0.6f;
        break;
    default: break;
    }
    animType = GetSlot(slot);
    if (!animType) animType = GetSlot(kWalkMil);
    // The stride grows with the square root of the speed: for speedFactor 1 and e 1.3, speed 1.3
    // gives 1, while 5.2 gives 2 and is cut to 1.6. A negative speed has no root and ends at 0.4.
    const float s = ClampNumber(speedFactor * std::sqrt(speed / e), 0.4f, 1.6f);
    length = s * f * g;
    const float r = static_cast<float>(strideRandom.Next()) / 32768.0f;
    length *= 0.95f + 0.1f * r;
    const bool forward = leg == forwardFoot[static_cast<size_t>(StanceSetOf(animType))];
    if (dirKind == 6 || dirKind == 2) {
        // The forward foot takes the short stride when going left; right
        // exchanges the two.
        if (forward == (dirKind == 6)) {
            length = std::trunc(length / 6.0f);
            timeFactor *= 1.3f;
        } else {
            timeFactor *= 0.7f;
            length = std::trunc(length * 0.75f);
        }
    }
    // Clamping comes last and can override the sideways split: a stride of 60 becomes 10 for the
    // short foot and rises to 35, while the other foot keeps its 45.
    length = ClampNumber(length, 35.0f, 200.0f);
}

std::unique_ptr<FootStep> HumanoidAnimSubject::NewFootStep(CAnimType* animType, const jrx::SVec3& pos, int leg,
                                                           int32_t time, int32_t lng, float dirDeg, int kind,
                                                           int moveStyle, int stance) const
{
    auto step = std::make_unique<FootStep>();
    SetParamInt(step->params, kStepLeg, leg);
    SetParamInt(step->params, kAnimParamArmor, 0);
    SetParamFloat(step->params, kAnimParamDamage, 0.0f);
    step->unitPosition = step->plantedPosition = step->basePosition = pos;
    step->animType = animType;
    float heading = -(dirDeg + KindAdjustment(kind)) * jrx::kSixDigitRadiansPerDegree - jrx::kPi;
    // Keeps the heading between -pi and pi, so PlayStepTriple can correct a difference with a
    // single full turn. Direction 90 with kind 0 gives -1.5 pi and ends as 0.5 pi.
    step->heading = std::isfinite(heading) ? std::remainder(heading, 2.0f * jrx::kPi) : 0.0f;
    step->direction = step->nextDirection = kind;
    step->endTime = AnimSubject::ToAnimTime(time);
    step->length = AnimSubject::ToAnimTime(lng);
    step->moveStyle = moveStyle;
    step->stance = stance;
    step->moveDirKind = kind;
    // Inverse of kCodeAngles, whose codes step down by 45 from 180; the extra 22.5 centres each
    // sector on its angle. For 90 degrees, 112.5 / 45 is 2.5, so the code is 2.
    float wrapped = std::fmod(202.5f - dirDeg, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which would give 8, so the
    // code is capped at 7. Converting a non-finite value to int is undefined, hence the separate
    // 0.
    step->unitDirection = std::isfinite(wrapped) ? std::min(7, static_cast<int>(wrapped / 45.0f)) : 0;
    return step;
}

std::unique_ptr<FootStep> HumanoidAnimSubject::NewFootStepByCode(CAnimType* animType, const jrx::SVec3& pos, int leg,
                                                                 int32_t time, int32_t lng, int code, int kind,
                                                                 int moveStyle, int stance) const
{
    return NewFootStep(animType, pos, leg, time, lng, CodeAngle(code, 0.0f), kind, moveStyle, stance);
}
