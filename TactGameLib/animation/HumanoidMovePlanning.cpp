// Humanoid move planning: the steps that carry a body along a move segment,
// and how a planned foot meets the ground.
#include "TactGameLib/animation/HumanoidMovePlanning.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/units/Stance.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/animation/TactPlannerCommon.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"

namespace {

constexpr float kFootAboveGround = 5.0f;
constexpr float kStairsLift = 20.0f;
constexpr float kBehindStep = 50.0f;
// These values are compared by size as well as for equality: in GenerateSteps a smaller kind above
// 0 counts as slower.
constexpr int kWalk = 1;
constexpr int kRun = 2;

// Probe offsets (side, forward) in the step's frame.
constexpr float kFootProbes[4][2] = {{9.0f, 13.0f}, {-9.0f, 13.0f}, {7.0f, -13.0f}, {-7.0f, -13.0f}};
// The order matters to ComputeBodyTilt: front pair, middle pair, rear pair, with the negative side
// first in each.
constexpr float kCrawlProbes[6][2] = {{-35.0f, 80.0f}, {35.0f, 80.0f},   {-35.0f, 0.0f},
                                      {35.0f, 0.0f},   {-35.0f, -80.0f}, {35.0f, -80.0f}};
// Front pair, then rear pair, negative side first; ComputeStanceTilt indexes them by that order.
constexpr float kStanceProbes[4][2] = {{-35.0f, 80.0f}, {35.0f, 80.0f}, {-35.0f, -80.0f}, {35.0f, -80.0f}};

bool IsCrawlingStep(const FootStep& step) { return step.moveStyle == SStance::kCrawling || step.stance == 2; }

// value / divisor; a zero divisor leaves the value as it is.
float Scaled(float value, float divisor) { return divisor != 0.0f ? value / divisor : value; }

bool IsStairs(const SFieldId& field)
{
    const TactGame* game = TactGame::GetTactGame();
    const Field* cell = game ? game->GetFieldMng()->GetField(field) : nullptr;
    return cell && (cell->mat & Field::kStairsBit) != 0;
}

}  // namespace

// Gives the speed factor for one stride, between 0.4 and 1. A running first step slows for a sharp
// turn unless it sets off from a stop over a full pace length. For example, a first step already
// on the move with turn 90 gets 0.55, slope 45 makes that 0.385, and the floor lifts it to 0.4.
float StrideSpeedFactor(const SStrideSpeed& s)
{
    float v = 1.0f;
    if (s.stepIndex == 0 && (!s.fromStop || s.segmentLength < kFullPaceLength) && s.running) {
        if (s.turn > 130.0f)
            v = 0.4f;
        else if (s.turn > 40.0f)
            v = 0.55f;
    }
    // The second step keeps part of the slowdown, in proportion to the turn: 90 degrees gives 0.85
    // and 180 gives 0.7.
    if (s.stepIndex == 1 && s.running) v = 1.0f - s.turn * 0.0055555557f * 0.3f;
    // Replaces whatever the turn gave, while the slope below still multiplies it.
    if (s.shortRun) v = 0.7f;
    if (!s.crawling && s.slope > 30.0f) v *= s.slope < 60.0f ? 0.7f : 0.6f;
    return std::max(v, 0.4f);
}

// Picks the leg that steps first from the signed angle between the body's facing and the new
// direction. An unset or out-of-range direction gives the default leg. Move styles 2 and 6 mirror
// each other.
int LeadingLegForTurn(int previous, int next, int moveStyle, int defaultLeg)
{
    if (previous < 0 || previous > 7 || next < 0 || next > 7) return defaultLeg;
    // The previous direction plus the move style's offset is where the body faces. A raw
    // difference of 270 is wrapped to -90, which counts as a side turn, so styles 0 and 4 lead
    // with leg 1.
    int d = static_cast<int>(DirectionDegrees(next)) -
            static_cast<int>(DirectionDegrees(previous) + MoveStyleOffset(moveStyle));
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    const int a = d < 0 ? -d : d;
    const bool side = a == 45 || a == 90 || a == 135;
    switch (moveStyle) {
    case 0:
    case 4:
        if (side) return d > 0 ? 0 : 1;
        return defaultLeg;
    case 2:
        if (side || a == 0) return 0;
        return a == 180 ? 1 : defaultLeg;
    case 6:
        if (side || a == 0) return 1;
        return a == 180 ? 0 : defaultLeg;
    default: return defaultLeg;
    }
}

int TactHumanoidAnimPlanner::LeadingLeg(int previous, int next, int moveStyle) const
{
    const FootStep* last = footStepQueue.Last();
    const int set = last ? humanoidSubject->StanceSetOf(last->animType) : 0;
    // The default is the forward foot of the stance set the last step belongs to, or of set 0 when
    // no step is queued.
    return LeadingLegForTurn(previous, next, moveStyle, humanoidSubject->forwardFoot[static_cast<size_t>(set)]);
}

// Plans the whole move segment that begins at index. Steps are first generated as fractions of the
// length, then fitted to the end, then given places and times; each stage uses what the one before
// left in the queue. It returns false when there is no such plan or an earlier segment already
// covers it, and true even if the segment has too few parts to make steps.
bool TactHumanoidAnimPlanner::PlanMove(int index)
{
    const CAtomicPlan* plan = PlanAt(index);
    if (!plan) return false;
    if (PlanAt(animPlanInfo.movePTP) && animPlanInfo.movePTP >= index) return false;
    const bool fromStop = animPlanInfo.lastPA != kActionMove;
    if (fromStop && footStepQueue.Count() > 1) {
        const int leg = LeadingLeg(animPlanInfo.lastDir, plan->stance.dir, plan->stance.moveStyle);
        // Legs alternate, so if the wanted leg was the last one placed, the next step would fall
        // to the other. Swapping the last two steps and flipping currentLeg lets the wanted leg go
        // first.
        if (leg == HumanoidAnimSubject::LegOf(*footStepQueue.Last())) {
            FootStep& a = *footStepQueue.At(footStepQueue.Count() - 2);
            FootStep& b = *footStepQueue.Last();
            // The feet swap their order; the places keep their times and animations.
            std::swap(a.endTime, b.endTime);
            std::swap(a.length, b.length);
            std::swap(a.animType, b.animType);
            footStepQueue.SwapLastTwo();
            currentLeg ^= 1;
        }
    }
    animPlanInfo.movePTP = moveSegment.Build(unit, index);
    // The plan as planned now is what later checks compare with.
    animPlanInfo.lastPN = unit->planner->Size() - 1;
    // The plan behind the segment decides how its last step lands: another move turns the foot
    // towards it, anything else ends in a stance. With no plan there, the segment counts as ending
    // in a stance.
    const CAtomicPlan* after = PlanAt(moveSegment.endPlan + 1);
    if (animPlanInfo.movePTP >= 0 && after) {
        nextDirection = after->stance.dir;
        nextMoveStyle = after->stance.moveStyle;
        animPlanInfo.movePTS = after->action != kActionMove;
    } else {
        animPlanInfo.movePTS = true;
    }
    animPlanInfo.movePFS = fromStop;
    if (moveSegment.Count() >= 2) {
        const float offset = StartOffset();
        // Taken before any step is added, so it marks where this segment's steps begin in the
        // queue.
        const int firstStep = footStepQueue.Count();
        GenerateSteps(offset, firstStep);
        FitSteps(offset, firstStep);
        PlaceSteps(offset, firstStep);
    }
    return true;
}

// Projects the last planted foot onto the segment, as a fraction of it. For a segment of 100 with
// the foot 20 past the start, this is 2000 / 10000 = 0.2. A foot behind the start gives a negative
// value, which is kept; one past the end gives 0.
float TactHumanoidAnimPlanner::StartOffset() const
{
    const FootStep* last = footStepQueue.Last();
    if (!last || IsCrawlingStep(*last) || moveSegment.Count() < 2) return 0.0f;
    const jrx::SVec3 s = moveSegment.Part(0).pos;
    const jrx::SVec3 e = moveSegment.Part(moveSegment.Count() - 1).pos;
    const jrx::SVec3 toFoot = last->plantedPosition - s;
    const jrx::SVec3 back = s - e;
    float a = Scaled(-toFoot.Dot(back), back.Dot(back));
    if (!std::isfinite(a)) a = 0.0f;
    return a > 1.0f ? 0.0f : a;
}

// Lays strides end to end until they cover the segment. The last one may overshoot, which FitSteps
// corrects, and places and times are still empty here. The segment needs at least two parts, which
// PlanMove checks.
void TactHumanoidAnimPlanner::GenerateSteps(float startOffset, int firstStep)
{
    const float length = moveSegment.length;
    const bool hasRun = Slot(HumanoidAnimSubject::kRun) != nullptr;
    const bool runKind = moveSegment.Part(1).mS == kRun;
    TactGame* game = TactGame::GetTactGame();
    SStrideSpeed speed;
    speed.running = hasRun && runKind && length >= kFullPaceLength;
    speed.shortRun = hasRun && runKind && length < kFullPaceLength;
    speed.fromStop = animPlanInfo.movePFS;
    speed.segmentLength = length;
    speed.turn =
        animPlanInfo.lastDir < 0 ? 0.0f : std::fabs(DirectionDifference(animPlanInfo.lastDir, moveSegment.direction));
    float covered = startOffset * length;
    int pace = 0;
    int k = 0;
    int part = 1;
    const int lastPart = moveSegment.Count() - 1;
    // The step limit ends the loop even if strides come back as zero.
    while (covered < length && k < MoveSegment::kMaxSteps) {
        int kind = moveSegment.Part(part).mS;
        // A body without crawl animations walks these parts instead.
        if (kind == SStance::kCrawling && !Slot(HumanoidAnimSubject::kCrawl)) kind = kWalk;
        speed.stepIndex = k;
        speed.crawling = kind == SStance::kCrawling;
        speed.slope = game->GetShapeMng()->GetSlope(moveSegment.Part(part).field, moveSegment.Part(part).sId);
        // Setting off from a stop over a long enough segment starts with pace 0. Later steps take
        // the kind of the step before them as their pace.
        if (k == 0) pace = speed.fromStop && length >= kFullPaceLength ? 0 : kind;
        float v = StrideSpeedFactor(speed);
        float stride = 0.0f;
        float timeFactor = 1.0f;
        CAnimType* animType = nullptr;
        // Asks for stride, time factor and animation with the present v and pace, so it must be
        // called again whenever v or the kind changes.
        const auto ask = [&](int moveKind, float speedAt) {
            stride = 0.0f;
            animType = nullptr;
            humanoidSubject->PlanStride(currentLeg, moveKind, pace, moveSegment.moveStyle, v, speedAt, stride,
                                        timeFactor, animType);
        };
        ask(kind, moveSegment.SpeedAt(part));
        if (speed.running) {
            const float ahead = covered + stride;
            const float left = length - ahead;
            // A run slows as the end comes near. With length 300, covered 200 and stride 60, 40 is
            // left: no less than half a stride, but less than a whole one, so the factor is capped
            // at 0.85. A stride of 70 leaves 30 and is capped at 0.8. The cap can lower v but not
            // raise it.
            const float capped = ahead > length ? 0.7f : (left < stride / 2.0f ? 0.8f : (stride > left ? 0.85f : v));
            if (capped < v) {
                v = capped;
                ask(kind, moveSegment.SpeedAt(part));
            }
        }
        const float stepStart = covered;
        covered += stride;
        for (int n = 0; n < MoveSegment::kMaxSteps && part < lastPart && moveSegment.Part(part).cumDistance < covered;
             ++n) {
            ++part;
            const int slower = moveSegment.Part(part).mS;
            // When the stride reaches into a slower part, it is planned again at that kind and
            // measured from the same start, so covered doesn't keep the longer stride.
            if (slower < kind && slower > 0) {
                kind = slower;
                ask(kind, moveSegment.SpeedAt(part));
                covered = stepStart + stride;
            }
        }
        // Without an animation no step can be made; the steps queued so far stand, and k counts
        // just those.
        if (!animType) break;
        std::unique_ptr<FootStep> step =
            humanoidSubject->NewFootStepByCode(animType, jrx::SVec3{0.0f, 0.0f, 0.0f}, currentLeg, 0, 0,
                                               moveSegment.direction, moveSegment.moveStyle, kind, 0);
        step->relativePosition = Scaled(covered, length);
        step->timeFactor = timeFactor;
        step->playSound = true;
        currentLeg ^= 1;
        footStepQueue.Add(std::move(step));
        pace = kind;
        ++k;
    }
    numStepsInSegment = k;
    (void)firstStep;
}

// How far beyond the segment's end the step should land, as a distance. FitSteps divides it by the
// length to compare it with relative positions.
float TactHumanoidAnimPlanner::ExtraDistance(const FootStep& step) const
{
    if (animPlanInfo.movePTS) return humanoidSubject->StanceFootOffset(step);
    const int lastKind = moveSegment.Part(moveSegment.Count() - 1).mS;
    return humanoidSubject->StepTurnCorrection(step, nextDirection, nextMoveStyle, lastKind);
}

// Shifts the generated steps so that the last lands on the target, spreading the error in
// proportion to each stride. With a = 0, no extra distance and upright steps of one animation at
// 0.4, 0.8 and 1.2, the last is dropped, as the 0.2 left after 0.8 is a quarter of the way
// covered. The other two are then stretched to 0.5 and 1.0.
void TactHumanoidAnimPlanner::FitSteps(float a, int firstStep)
{
    const float length = moveSegment.length;
    int k = numStepsInSegment;
    if (k >= 2) {
        const FootStep& p = *footStepQueue.At(footStepQueue.Count() - 2);
        const FootStep& last = *footStepQueue.Last();
        const float threshold = IsCrawlingStep(p) ? 0.6f : 0.3f;
        const float left = Scaled(ExtraDistance(p), length) + 1.0f - p.relativePosition;
        if (Scaled(left, p.relativePosition - a) < threshold && p.animType == last.animType) {
            footStepQueue.PopBack();
            --k;
            // GenerateSteps flipped the leg for the dropped step, so it is flipped back.
            currentLeg ^= 1;
        }
    }
    numStepsInSegment = k;
    if (k >= 2) {
        const float target = Scaled(ExtraDistance(*footStepQueue.Last()), length) + 1.0f;
        const float t = footStepQueue.Last()->relativePosition;
        float w = a;
        float moved = a;
        for (int i = firstStep; i < footStepQueue.Count(); ++i) {
            FootStep& step = *footStepQueue.At(i);
            const float b = step.relativePosition;
            const float span = b - w;
            // w follows the old positions and moved the new ones; mixing them would feed the
            // correction of one step into the span of the next.
            moved = moved + span + (target - t) * Scaled(span, t - a);
            step.relativePosition = moved;
            w = b;
        }
    } else if (k == 1) {
        FootStep& single = *footStepQueue.Last();
        // A single step has no others to share the error with, so it goes straight to the target.
        single.relativePosition = Scaled(ExtraDistance(single), length) + 1.0f;
    }
}

// Turns the fractions into places, fields and end times. The unit moves along the straight line
// from first to closing part, while times are interpolated between the parts around each step.
void TactHumanoidAnimPlanner::PlaceSteps(float a, int firstStep)
{
    const int count = footStepQueue.Count();
    if (firstStep >= count) return;
    const SegPart& first = moveSegment.Part(0);
    const SegPart& closing = moveSegment.Part(moveSegment.Count() - 1);
    const float length = moveSegment.length;
    const float x = footStepQueue.Last()->relativePosition;
    int32_t previousTime = first.time;
    int part = 1;
    for (int j = firstStep; j < count; ++j) {
        FootStep& step = *footStepQueue.At(j);
        const bool isLast = j == count - 1;
        // Rescales progress so that the start offset is 0 and the last step 1, even when that step
        // lands beyond the segment's end.
        const float m = isLast ? 1.0f : std::clamp(Scaled(step.relativePosition - a, x - a), 0.0f, 1.0f);
        const float w = isLast ? 1.0f : step.relativePosition;
        step.unitPosition = first.pos + (closing.pos - first.pos) * w;
        const float d = m * length;
        while (part < moveSegment.Count() - 1 && moveSegment.Part(part).cumDistance < d) ++part;
        const SegPart& from = moveSegment.Part(part - 1);
        const SegPart& to = moveSegment.Part(part);
        // With parts at distances 0, 100 and 400 and d = 200, the step lies between the last two,
        // a third of the way. If their times are 500 and 1400, it is due at 800 before the time
        // factor is applied.
        const float along = Scaled(d - from.cumDistance, to.distance);
        if (IsCrawlingStep(step)) step.unitPosition.z = from.pos.z + along * (to.pos.z - from.pos.z);
        // The last step ends exactly with the segment, whatever its time factor, so rounding and
        // stretching don't carry over into the next plan.
        int32_t time = closing.time;
        if (!isLast) {
            const double interval =
                from.time + static_cast<double>(along) * (static_cast<double>(to.time) - from.time) - previousTime;
            const double lng = std::trunc(static_cast<double>(step.timeFactor) * interval);
            // Clamped while still a double, because converting an out-of-range value to int32_t is
            // undefined.
            time = static_cast<int32_t>(
                std::clamp(previousTime + lng, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
        }
        step.endTime = AnimSubject::ToAnimTime(time);
        step.length = AnimSubject::ToAnimTime(static_cast<int32_t>(int64_t{time} - previousTime));
        previousTime = time;
        // The last upright step is placed for what follows the segment, the others for the
        // segment's own direction.
        if (isLast && !IsCrawlingStep(step)) {
            if (animPlanInfo.movePTS) step.moveStyle = 0;
            humanoidSubject->PlaceStepByCode(step, nextDirection, nextMoveStyle, true);
        } else {
            humanoidSubject->PlaceStepByCode(step, moveSegment.direction, step.moveDirKind, false);
        }
        step.field = to.field;
    }
}

// Turns each offset by the yaw around the centre and writes one ground height per offset, so
// heights must hold count values. Without a game, the heights come from the centre's z.
void TactHumanoidAnimPlanner::ProbeGround(const SFieldId& field, const jrx::SVec3& centre, float yaw,
                                          const float (*offsets)[2], int count, float* heights) const
{
    const TactGame* game = TactGame::GetTactGame();
    const float c = std::cos(-yaw);
    const float s = std::sin(-yaw);
    const float lift = IsStairs(field) ? kStairsLift : 0.0f;
    for (int i = 0; i < count; ++i) {
        jrx::SVec3 point{centre.x + offsets[i][0] * c - offsets[i][1] * s,
                         centre.y + offsets[i][0] * s + offsets[i][1] * c, centre.z};
        if (game) game->GroundHeightInField(field, point, false);
        heights[i] = point.z + lift;
    }
}

// An upright foot takes the highest of its four probes, so no probed point of the ground rises
// through it: heights 0, 0, 12 and 3 put it at 17. A crawling step has one probe, under the unit's
// position. The step's field and heading must be set beforehand.
void TactHumanoidAnimPlanner::PlaceFootOnGround(FootStep& step)
{
    step.heightComputed = true;
    const TactGame* game = TactGame::GetTactGame();
    if (!game) return;
    if (IsCrawlingStep(step)) {
        jrx::SVec3 ground = step.unitPosition;
        game->GroundHeightInField(step.field, ground, false);
        step.plantedPosition = {step.unitPosition.x, step.unitPosition.y,
                                ground.z + kFootAboveGround + (IsStairs(step.field) ? kStairsLift : 0.0f)};
        return;
    }
    float heights[4];
    const float c = std::cos(-step.heading);
    const float s = std::sin(-step.heading);
    float highest = -3.4e38f;
    for (int i = 0; i < 4; ++i) {
        jrx::SVec3 point{step.plantedPosition.x + kFootProbes[i][0] * c - kFootProbes[i][1] * s,
                         step.plantedPosition.y + kFootProbes[i][0] * s + kFootProbes[i][1] * c, 0.0f};
        game->GroundHeightInField(step.field, point, false);
        heights[i] = point.z;
        highest = std::max(highest, heights[i]);
    }
    step.plantedPosition.z = highest + kFootAboveGround;
}

// Tilts the lower body by the middle and rear probes and the upper body by the front and middle
// ones. The tilt is worked out once per step, so a step moved afterwards keeps the old one.
void TactHumanoidAnimPlanner::ComputeBodyTilt(FootStep& step)
{
    if (step.tiltComputed) return;
    step.tiltComputed = true;
    float z[6];
    ProbeGround(step.field, step.unitPosition, step.heading, kCrawlProbes, 6, z);
    const float left = std::max(z[2], z[4]);
    const float right = std::max(z[3], z[5]);
    const float roll = std::atan2(right - left, 35.0f);
    const float pitch = std::atan2(std::max(z[4], z[5]) - std::max(z[2], z[3]), 80.0f);
    step.bodyRotation.FromEuler(pitch, roll, step.heading);
    // The upper body's angles are relative to the lower body, so the lower pitch and roll are
    // subtracted. With the front at 80 and the middle and rear at 0, the lower pitch is 0 and the
    // upper body bends by -45 degrees.
    step.upperBodyRotation.FromEuler(std::atan2(std::max(z[2], z[3]) - std::max(z[0], z[1]), 80.0f) - pitch,
                                     std::atan2(std::max(z[1], z[3]) - std::max(z[0], z[2]), 35.0f) - roll, 0.0f);
}

// Like ComputeBodyTilt, but one tilt for the whole body from its four corners. Both share
// tiltComputed, so whichever runs first on a step decides its tilt.
void TactHumanoidAnimPlanner::ComputeStanceTilt(FootStep& step)
{
    if (step.tiltComputed) return;
    step.tiltComputed = true;
    float z[4];
    ProbeGround(step.field, step.unitPosition, step.heading, kStanceProbes, 4, z);
    step.bodyRotation.FromEuler(std::atan2(std::max(z[2], z[3]) - std::max(z[0], z[1]), 80.0f),
                                std::atan2(std::max(z[1], z[3]) - std::max(z[0], z[2]), 35.0f), step.heading);
    step.upperBodyRotation.SetIdentity();
}

// Finds the foot height 50 units behind the step by placing a temporary step there; the step
// passed in isn't changed. At heading 0 the offset is (0, -50).
float TactHumanoidAnimPlanner::GetGroundHeightUnderStep(const FootStep& step)
{
    FootStep behind;
    const float c = std::cos(-step.heading);
    const float s = std::sin(-step.heading);
    behind.plantedPosition = step.plantedPosition + jrx::SVec3{kBehindStep * s, -kBehindStep * c, 0.0f};
    // PlaceFootOnGround reads plantedPosition for an upright step and unitPosition for a crawling
    // one, so both are set.
    behind.unitPosition = behind.plantedPosition;
    behind.heading = step.heading;
    behind.field = step.field;
    PlaceFootOnGround(behind);
    return behind.plantedPosition.z;
}

void TactHumanoidAnimPlanner::PlayFootStepSound(FootStep& step)
{
    // Steps made by GenerateSteps ask for a sound. Crawling steps make none, and a step whose
    // soundPlayed is set isn't heard again.
    if (!step.playSound || step.soundPlayed || IsCrawlingStep(step) || !unit) return;
    PlayGroundSound(*unit, step.field, step.materialIndex, step.soundPlayed);
}
