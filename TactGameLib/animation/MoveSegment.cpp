/*
 * Turns a stretch of a unit's plan into timed, measured points, and later tells whether the plan
 * still agrees with them. Build walks the plan and passes every point through Append, which keeps
 * the running totals, so length and duration always equal those of the last part. FindPlanCut
 * compares a changed plan with the stored parts and returns an index, and TrimTo shortens the
 * segment to such an index. The totals are not saved, so OnAfterLoad derives them again from the
 * loaded positions and times.
 */
#include "TactGameLib/animation/MoveSegment.h"

#include <algorithm>

#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr int kReservedParts = 32;
constexpr float kDefaultSpeed = 1.3f;

// Used by SpeedAt for a segment of one part only, where there is no second point to measure a
// speed from.
float DefaultSpeed(int moveKind)
{
    switch (moveKind) {
    case 2: return 3.2f;
    case 4: return 0.6f;
    default: return kDefaultSpeed;
    }
}

// The move kind comes in as a parameter because MoveSegment itself does not store it. The caller
// looks up `stairs` at the step's target field, so a step leading onto stairs already ends a run
// on flat ground.
bool SameRun(const CAtomicPlan& step, const MoveSegment& segment, int moveKind, bool stairs)
{
    return step.action == kActionMove && step.stance.dir == segment.direction &&
           step.stance.moveStyle == segment.moveStyle && step.stance.move == moveKind && stairs == segment.isStairs;
}

}  // namespace

int SegPart::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "SegPart", fieldName, groupMask, jrx::MDSRecordField("field", field),
                            jrx::MDSVec3Field("pos", &pos.x), jrx::MDSField("time", time), jrx::MDSField("dir", dir),
                            jrx::MDSField("mS", mS), jrx::MDSField("pN", pN), jrx::MDSField("sId", sId));
}

MoveSegment::MoveSegment() { Clear(); }

void MoveSegment::Clear()
{
    segmentParts.clear();
    segmentParts.reserve(kReservedParts);
    direction = -1;
    bodyRot = 0.0f;
    length = 0.0f;
    duration = 0;
    startPlan = 0;
    endPlan = 0;
    isStairs = false;
}

// Parts must arrive in plan order, since each one is measured from the part before it. Points at
// 0, 50 and 120 units along a line get distances 0, 50 and 70 and cumDistance 0, 50 and 120. The
// first part is set to zero whatever it carried in.
void MoveSegment::Append(SegPart part)
{
    if (segmentParts.empty()) {
        part.distance = part.cumDistance = 0.0f;
        part.cumTime = 0;
    } else {
        const SegPart& previous = segmentParts.back();
        part.distance = (part.pos - previous.pos).Length();
        part.cumDistance = previous.cumDistance + part.distance;
        // Widened to 64 bits before the subtraction, because a time saturated at either end of the
        // 32-bit range would overflow in plain int arithmetic.
        part.cumTime = ClampMs(int64_t{previous.cumTime} + (int64_t{part.time} - previous.time));
    }
    length = part.cumDistance;
    duration = part.cumTime;
    segmentParts.push_back(part);
}

void MoveSegment::Recompute()
{
    std::vector<SegPart> parts;
    // The parts are moved out first so that Append finds an empty list and treats the first one as
    // the start again. Appending to the list while reading from it could also invalidate the
    // references.
    parts.swap(segmentParts);
    length = 0.0f;
    duration = 0;
    for (const SegPart& part : parts) Append(part);
    bodyRot = DirectionYaw(direction);
}

// A part marks the start of a step, so N steps give N + 1 parts, the last being the closing one.
// Steps 5, 6 and 7 give parts with pN 4, 5, 6 and 7: Part(k) is where step startPlan + k begins
// and Part(k + 1) where it ends. FindPlanCut and TrimTo both rely on this layout.
int MoveSegment::Build(TactUnit* unit, int index)
{
    Clear();
    TactGame* game = TactGame::GetTactGame();
    const CAtomicPlan* first = unit ? unit->planner->GetPlan(index) : nullptr;
    if (!first || !game) return -1;
    const auto& shapes = *game->GetShapeMng();
    direction = first->stance.dir;
    moveStyle = first->stance.moveStyle;
    bodyRot = DirectionYaw(direction);
    isStairs = shapes.IsOnStairsSlope(first->targetField, first->shapeId);
    startPlan = endPlan = index;
    int moveKind = first->stance.move;
    const int firstKind = moveKind;
    for (int n = 0; n < kMaxSteps; ++n) {
        const CAtomicPlan* step = unit->planner->GetPlan(endPlan);
        // Compared with the first step's kind, so the whole segment keeps the kind it began with.
        // GetPlan giving null at the end of the plan stops the walk too.
        if (!step || !SameRun(*step, *this, firstKind, shapes.IsOnStairsSlope(step->targetField, step->shapeId))) break;
        SegPart part;
        part.field = step->field;
        shapes.GetShapePosition(part.pos, step->field, step->shapeId);
        part.time = PlanTicksToMs(step->timeStart, game->baseTickLength);
        part.dir = direction;
        part.mS = moveKind;
        // The step that ends on this field is the one before, so the first part refers to the step
        // just ahead of the segment.
        part.pN = endPlan - 1;
        part.sId = step->shapeId;
        Append(part);
        moveKind = step->stance.move;
        ++endPlan;
    }
    // The loop leaves endPlan on the first step that did not fit, so one step back is the last one
    // covered.
    endPlan -= 1;
    const CAtomicPlan* last = unit->planner->GetPlan(endPlan);
    if (!last) {
        Clear();
        return -1;
    }
    SegPart closing;
    closing.field = last->targetField;
    shapes.GetShapePosition(closing.pos, last->targetField, last->shapeId);
    closing.time = PlanTicksToMs(last->GetTimeEnd(), game->baseTickLength);
    closing.dir = direction;
    closing.mS = last->stance.move;
    closing.pN = endPlan;
    closing.sId = last->shapeId;
    Append(closing);
    return endPlan;
}

// Covering 130 units in 1000 ms gives 130 x 10 / 1000 = 1.3. Two parts with the same or a falling
// time have no usable speed and get the default, which also avoids a division by zero.
float MoveSegment::SpeedAt(int k) const
{
    const int count = Count();
    if (k < 0 || k >= count) return kDefaultSpeed;
    if (k > 0) {
        const SegPart& a = Part(k - 1);
        const SegPart& b = Part(k);
        const int64_t dt = int64_t{b.time} - a.time;
        return dt > 0 ? (b.cumDistance - a.cumDistance) * 10.0f / static_cast<float>(dt) : kDefaultSpeed;
    }
    if (count == 1) return DefaultSpeed(Part(0).mS);
    const int64_t dt = int64_t{Part(1).time} - Part(0).time;
    // Part 0 has cumDistance 0, so the value of part 1 is already the distance between the two.
    return dt > 0 ? Part(1).cumDistance * 10.0f / static_cast<float>(dt) : kDefaultSpeed;
}

// With startPlan 5, endPlan 7 and parts of pN 4 to 7, TrimTo(6) keeps the parts 4, 5 and 6. The
// last one kept is the start of step 7, which serves as the new closing part. Length and duration
// are then read from it without a new sum.
void MoveSegment::TrimTo(int n)
{
    if (n < startPlan) {
        Clear();
        return;
    }
    if (n >= endPlan) return;
    for (size_t k = 0; k < segmentParts.size(); ++k) {
        if (segmentParts[k].pN != n) continue;
        segmentParts.resize(k + 1);
        break;
    }
    endPlan = n;
    length = segmentParts.empty() ? 0.0f : segmentParts.back().cumDistance;
    duration = segmentParts.empty() ? 0 : segmentParts.back().cumTime;
}

int MoveSegment::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "MoveSegment", fieldName, groupMask,
                            jrx::MDSField("startPlan", startPlan), jrx::MDSField("endPlan", endPlan),
                            jrx::MDSField("direction", direction), jrx::MDSField("moveStyle", moveStyle),
                            jrx::MDSField("bodyRot", bodyRot), jrx::MDSField("isStairs", isStairs),
                            jrx::MDSField("segmentParts", segmentParts, true));
}

void MoveSegment::OnAfterLoad(int)
{
    // Recompute would overwrite the loaded rotation. An empty segment, for one, has bodyRot 0,
    // while direction -1 would turn it into -3.14159.
    const float savedRot = bodyRot;
    Recompute();
    bodyRot = savedRot;
}

// A cheap test of the plan's size and last covered step comes first, and only if it fails are the
// steps walked one by one. The result is an index only when it is 0 or more; both constants are
// negative.
int FindPlanCut(TactUnit& unit, const MoveSegment& segment, int lastPN)
{
    const TactGame* game = TactGame::GetTactGame();
    if (!game) return kPlanUnchanged;
    const int last = unit.planner->Size() - 1;
    const int endPlan = segment.endPlan;
    const CAtomicPlan* atEnd = unit.planner->GetPlan(endPlan);
    const int parts = segment.Count();
    // Part(parts - 2) is the start field of the last covered step, as the closing part holds its
    // target. Changes to earlier steps are not looked at here.
    if (lastPN == last && last >= endPlan &&
        (!atEnd ||
         (parts >= 2 && atEnd->stance.dir == segment.direction && atEnd->field == segment.Part(parts - 2).field)))
        return kPlanUnchanged;
    // Steps before the current one are over, so they are not compared. If the current step already
    // lies past endPlan, the loop does not run and the plan counts as matching.
    int index = std::max(unit.planner->current.planIndex, segment.startPlan);
    for (int walked = 0; index <= endPlan && walked < kMaxPlanWalk; ++index, ++walked) {
        const CAtomicPlan* step = unit.planner->GetPlan(index);
        // A plan that ends inside the segment is cut before its missing step.
        if (!step) return unit.planner->GetPlan(index - 1) ? index - 1 : kPlanMatches;
        const int k = index - segment.startPlan;
        // With startPlan 5, step 6 has k = 1: it must start on the field of part 1 and end at the
        // time of part 2. The times can be compared exactly because Build converted its ticks with
        // the same function and tick length.
        const bool matches = k + 1 < parts && step->action == kActionMove && step->stance.dir == segment.direction &&
                             PlanTicksToMs(step->GetTimeEnd(), game->baseTickLength) == segment.Part(k + 1).time &&
                             step->field == segment.Part(k).field;
        if (!matches) return index;
    }
    return kPlanMatches;
}

int AnimPlanInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "AnimPlanInfo", fieldName, groupMask, jrx::MDSField("lastPA", lastPA),
        jrx::MDSField("movePTP", movePTP), jrx::MDSField("lastPN", lastPN), jrx::MDSField("movePTS", movePTS),
        jrx::MDSField("movePFS", movePFS), jrx::MDSField("lastDir", lastDir), jrx::MDSField("lastMS", lastMS),
        jrx::MDSVec3Field("lastFT", &lastFT.x), jrx::MDSField("lastFTE", lastFTE), jrx::MDSField("idling", idling),
        jrx::MDSField("idleSide", idleSide), jrx::MDSField("idleState", idleState),
        jrx::MDSField("idleStart", idleStart), jrx::MDSField("idleDelay", idleDelay));
}

// Uses the same record name as the humanoid form but fewer fields, so a loader must know which of
// the two forms was written.
int AnimPlanInfo::SerializeNonHumanoid(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                       int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "AnimPlanInfo", fieldName, groupMask, jrx::MDSField("lastPA", lastPA),
                            jrx::MDSField("movePTP", movePTP), jrx::MDSField("lastPN", lastPN),
                            jrx::MDSField("lastDir", lastDir), jrx::MDSVec3Field("lastFT", &lastFT.x),
                            jrx::MDSField("lastFTE", lastFTE));
}
