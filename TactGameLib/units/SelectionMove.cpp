// The selection's moves: to a field (in formation when the selection
// allows it), to a door, to a field to pick up what lies there, and the
// move re-issued with its formation turned.
#include <algorithm>
#include <cmath>

#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "jrxkit/core/math/Angles.h"

namespace {

// The values of formationMoveType that JoinFormation acts on: 1 joins when near a member, 2 joins
// at any distance. A unit with another value is in the formation only as its leader.
constexpr int32_t kJoinNear = 1, kJoinAlways = 2;
constexpr float kJoinDistanceSquared = 160000.0f;  // 400 units
// Added to the move cost of a unit outside the formation, so that members are planned first while
// costs stay below this number: a member with cost 900 comes before an outsider with cost 50,
// whose key is 10000050.
constexpr int64_t kOutsideFormationKey = 10000000;
constexpr float kGroupRadius = 750.0f, kDoorRadius = 375.0f;
constexpr int32_t kDoorGiveUpPops = 30;
constexpr int32_t kMaxPasses = 100;
constexpr float kDoorReach = 90.0f;

// The world position of the unit's planned end field (z kept).
jrx::SVec3 PlanEndPosition(const TactUnit& unit)
{
    const FieldMng* grid = BattleFields();
    return grid ? grid->GetFieldPositionById(unit.planner->GetPlanEndField()) : jrx::SVec3{0.0f, 0.0f, 0.0f};
}

// Height is ignored and no root is taken, so limits must be squared too. Ends 300 and 200 units
// apart on the two axes give 130000, which is under the joining limit of 160000.
float HorizontalDistanceSquared(const jrx::SVec3& a, const jrx::SVec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The speed a member of a formation moves with.
float FormationSpeed(const TactUnit& unit)
{
    // A coefficient already in force wins over the speed of the planned move stance; one of 0 or
    // less does not count.
    if (unit.forceSpeedCoef && unit.forcedSpeedCoef > 0.0f) return unit.forcedSpeedCoef;
    return unit.GetSpeed(unit.planingMoveStanceMode);
}

void Answer(TactUnit* unit, bool succeeded)
{
    if (unit) unit->PlaySpeech(succeeded ? kVoiceDone : kVoiceRefused, 1.0f, true, true);
}

// Whether a field suits the main unit as the approach field of a pick-up:
// its default footprint stands there at its planned stand stance's height.
bool SuitsForApproach(const Field& cell, const TactUnit& unit)
{
    return cell.CanStand(unit.defaultShapeId, static_cast<int>(unit.GetHeightInStance(unit.planingStandStanceMode)));
}

}  // namespace

TactUnit* CSelection::FormationLeader(const SFormationInfo& formation) const
{
    if (TactUnit* named = UnitOf(formation.mainUnitId)) return named;
    if (TactUnit* main = GetMainUnit()) return main;
    return GetFirstUnit();
}

// Sets inFormation afresh on every selected unit and returns how many have it. The leader is
// counted only when it is among the selected units.
int32_t CSelection::JoinFormation(const TactUnit& leader) const
{
    std::vector<TactUnit*> units;
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id)) {
            unit->inFormation = unit == &leader || unit->formationMoveType == kJoinAlways;
            units.push_back(unit);
        }
    // Joining near a member spreads through the selection: as many rounds
    // as there are units reach every chain.
    for (size_t round = 0; round < units.size(); ++round)
        for (TactUnit* unit : units) {
            if (unit->inFormation || unit->formationMoveType != kJoinNear) continue;
            // With the leader at 0 and two near-joining units at 300 and 600 on a line, the second
            // joins through the leader. The third is 600 from the leader, too far, but joins
            // through the second, in a later round if it comes earlier in the list.
            const jrx::SVec3 end = PlanEndPosition(*unit);
            unit->inFormation = std::any_of(units.begin(), units.end(), [&](const TactUnit* member) {
                return member->inFormation &&
                       HorizontalDistanceSquared(PlanEndPosition(*member), end) < kJoinDistanceSquared;
            });
        }
    return static_cast<int32_t>(
        std::count_if(units.begin(), units.end(), [](const TactUnit* u) { return u->inFormation; }));
}

// Finds the slowest speed first and applies it in a second walk, since a speed forced during the
// search would be read back by FormationSpeed. Speeds 1.2, 0.8 and 1.0 give 0.8 to all three.
// FinishMove takes the force off again after planning.
void CSelection::ForceFormationSpeed() const
{
    float slowest = -1.0f;
    for (const int32_t id : unitsIds)
        if (const TactUnit* unit = UnitOf(id); unit && unit->inFormation && unit->CanMove()) {
            // A member that cannot move has no say in the speed, though the result is set on it as
            // well.
            const float speed = FormationSpeed(*unit);
            if (slowest < 0.0f || speed < slowest) slowest = speed;
        }
    if (slowest < 0.0f) return;
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id); unit && unit->inFormation) {
            unit->forcedSpeedCoef = slowest;
            unit->forceSpeedCoef = true;
        }
}

// Returns the units to plan, the lowest key first. A unit filtered out here gets no entry, so it
// is neither recorded as unplanned nor explained in the battle log.
std::vector<CSelection::SMoveEntry> CSelection::BuildMoveList(const SFieldId& target, bool formation) const
{
    std::vector<SMoveEntry> list;
    const FieldMng* grid = BattleFields();
    const PathFinder* paths = TactGame::Exists() ? TactGame::GetPathFinder() : nullptr;
    const Field* goal = grid ? grid->GetField(target) : nullptr;
    for (const int32_t id : unitsIds) {
        const TactUnit* unit = UnitOf(id);
        if (!unit || !unit->IsOrderable() || !unit->CanMove() || !unit->planner->plan.Last()) continue;
        const Field* from = grid ? grid->GetField(unit->planner->GetPlanEndField()) : nullptr;
        if (!from) continue;
        int64_t key = paths ? paths->EstimateMoveCost(unit, unit->planingMoveStanceMode, from, goal) : 0;
        if (formation && !unit->inFormation) key += kOutsideFormationKey;
        // upper_bound puts an equal key behind those already there, so units with the same cost
        // keep the order of their ids.
        const auto at = std::upper_bound(list.begin(), list.end(), key,
                                         [](int64_t k, const SMoveEntry& entry) { return k < entry.key; });
        list.insert(at, SMoveEntry{key, id});
    }
    return list;
}

SFieldId CSelection::FormationField(const TactUnit& unit, const SFieldId& leaderEnd, const SFieldId& target,
                                    int32_t angle) const
{
    // Without a grid no offset can be worked out, and the member heads for the target itself.
    const FieldMng* grid = BattleFields();
    if (!grid) return target;
    return grid->OffsetField(target, leaderEnd, unit.planner->GetPlanEndField(), static_cast<float>(angle));
}

// Last steps starting at 100 and 160 with `latest` 160 give the first unit a wait of 60 and the
// second none.
void CSelection::CommonArrival(const std::vector<int32_t>& planned, uint32_t latest) const
{
    UnitMng* units = Units();
    if (!units) return;
    for (const int32_t id : planned) {
        const TactUnit* unit = UnitOf(id);
        const CAtomicPlan* last = unit ? unit->planner->plan.Last() : nullptr;
        // Besides sparing a needless wait, this keeps the unsigned subtraction below from wrapping
        // around.
        if (!last || last->timeStart >= latest) continue;
        // kTickNever is a mark and not a time, so it is passed on whole; a difference taken from
        // it would lose that meaning.
        units->PlanWait(id, latest == kTickNever ? kTickNever : latest - last->timeStart, true);
    }
}

Target CSelection::MoveGoal(const SMoveOrder& order) const
{
    Target goal;
    goal.centerFieldId = order.target;
    if (order.isDoor) {
        DoorMng* doors = TactGame::GetDoorMng();
        const Door* door = doors ? doors->GetDoor(order.doorIndex) : nullptr;
        if (door) goal.SetDoNotEnterFields(std::span<const Field* const>(door->fields.data(), door->fields.size()));
        goal.door = true;
        goal.doorId = order.doorIndex;
    }
    // One selected unit on a plain move gets radius 0. Two units, or a single one on an approach,
    // get 750, and a door move gets 375 whatever the count.
    const bool single = unitsIds.size() == 1 && !order.isDoor && !order.approach;
    goal.radius = order.isDoor ? kDoorRadius : single ? 0.0f : kGroupRadius;
    if (order.isDoor) goal.popsToGiveUpAfterEntryToTargetArea = kDoorGiveUpPops;
    return goal;
}

// Has to run before SetUpFormation and BuildMoveList: both start from the units' planned end
// fields, which the cut changes. MoveTo has already checked that the unit manager exists.
void CSelection::CutPlansForMove(int32_t queueMode)
{
    ResetPlanFlags();
    // Only a unit that can take the move has its plan cut: cutting a fallen
    // unit's open fall would end it at the next tick with nothing after it.
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id); unit && unit->CanPlan() && unit->CanMove())
            unit->planner->CutPlan(AppendFlag(*unit, queueMode) == 1, false, true);
    UnitMng* units = Units();
    units->RepredictPlayerUnits();
    units->repredictPending = true;
}

// Decides whether the order moves in formation, and who leads. When it returns early,
// order.inFormation stays false and the units are planned one by one towards the common target.
void CSelection::SetUpFormation(SMoveOrder& order)
{
    // Marks left by an earlier order are dropped first, even when this one asks for no formation.
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id)) unit->inFormation = false;
    if (!order.formation.moveInFormation) return;
    order.leader = FormationLeader(order.formation);
    if (!order.leader || !order.leader->planner->plan.Last()) return;
    // Where the leader's plan ends before this order: once the leader is
    // planned its plan ends on the target, and an offset from there would
    // leave every other member where it stands.
    order.leaderEnd = order.leader->planner->GetPlanEndField();
    jrx::SVec3 dir = BattleFields()->GetFieldPositionById(order.target) - PlanEndPosition(*order.leader);
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // When the leader's plan already ends on the target the direction stays zero, and
    // RotateFormation later does nothing for it.
    if (length > 0.0f) dir = dir * (1.0f / length);
    dir.z = 0.0f;
    lastMoveToInfo.dirVec = dir;
    // A leader on its own is no formation. The speed step must follow, because it looks at the
    // marks that JoinFormation sets.
    order.inFormation = JoinFormation(*order.leader) >= 2;
    if (order.inFormation && order.formation.adjustSpeed) ForceFormationSpeed();
}

// Plans one entry and, on success, notes it in the order, the move memory and the success bits.
// The unit needs no null check, as BuildMoveList keeps only ids that name one.
bool CSelection::PlanMoveOf(SMoveEntry& entry, const Target& goal, SMoveOrder& order)
{
    TactUnit* unit = UnitOf(entry.unitId);
    Target unitGoal = goal;
    // Only members other than the leader get a place of their own. The leader, units outside the
    // formation and all units of a door move aim at the target.
    if (order.inFormation && unit->inFormation && unit != order.leader && !order.isDoor)
        unitGoal.centerFieldId = FormationField(*unit, order.leaderEnd, order.target, order.formation.formationAngle);
    const int32_t code = Units()->PlanMove(unit->id, unitGoal, AppendFlag(*unit, order.queueMode));
    entry.code = code;
    // kNothingToDo counts as success too, so such a unit leaves the list and is not retried.
    if (code != UnitMng::kPlanOk && code != UnitMng::kNothingToDo) return false;
    unit->plannedStateChanged = true;
    if (const CAtomicPlan* last = unit->planner->plan.Last(); last && last->timeStart > order.latest)
        order.latest = last->timeStart;
    order.planned.push_back(unit->id);
    lastMoveToInfo.unitInfos.push_back(SUnitInfo{unit->id, code});
    // The ids are sorted, so the search gives the position that the success bit needs: id 8 in 3,
    // 8, 12 sets bit 1.
    SetSuccess(static_cast<int32_t>(std::lower_bound(unitsIds.begin(), unitsIds.end(), unit->id) - unitsIds.begin()));
    return true;
}

std::vector<CSelection::SMoveEntry> CSelection::PlanMovesInPasses(std::vector<SMoveEntry> list, const Target& goal,
                                                                  SMoveOrder& order)
{
    // A refused unit is tried again after others were planned, since their new plans may change
    // the answer. If four units start, three are planned in the first pass and none in the second,
    // the loop ends and one entry is returned with its latest code.
    for (int32_t pass = 0; pass < kMaxPasses && !list.empty(); ++pass) {
        std::vector<SMoveEntry> left;
        for (SMoveEntry& entry : list)
            if (!PlanMoveOf(entry, goal, order)) left.push_back(entry);
        // Compared before the move below, which replaces the old list and its size.
        const bool plannedSome = left.size() < list.size();
        list = std::move(left);
        if (!plannedSome) break;
    }
    return list;
}

void CSelection::FinishMove(const SMoveOrder& order, bool speak)
{
    // Units on a plain move wait for one another. UseDoor lines up its units itself once the door
    // step is planned, and a pick-up approach does not wait.
    if (!order.isDoor && !order.approach) CommonArrival(order.planned, order.latest);
    if (speak) AnswerOrder(true, false);
    // The forced speed has to last until all moves are planned, and is dropped here so that later
    // orders use each unit's own speed.
    if (order.inFormation && order.formation.adjustSpeed)
        for (const int32_t id : unitsIds)
            if (TactUnit* unit = UnitOf(id)) unit->forceSpeedCoef = false;
    Units()->RepredictPlayerUnits();
}

void CSelection::RecordMove(const SMoveOrder& order, const std::vector<SMoveEntry>& unplanned)
{
    lastMoveToInfo.targetField = order.target;
    lastMoveToInfo.targetIsDoor = order.isDoor;
    lastMoveToInfo.doorId = order.doorIndex;
    lastMoveToInfo.formationInfo = order.formation;
    // The request is overwritten with the outcome. RotateFormation checks this flag, so a move
    // that ended without a formation cannot be turned.
    lastMoveToInfo.formationInfo.moveInFormation = order.inFormation;
    lastMoveToInfo.formationInfo.mainUnitId = order.leader ? order.leader->id : -1;
    for (const SMoveEntry& entry : unplanned)
        lastMoveToInfo.unitInfos.push_back(SUnitInfo{entry.unitId, UnitMng::kNoPath});
}

void CSelection::TellWhyUnplanned(const std::vector<SMoveEntry>& unplanned) const
{
    for (const SMoveEntry& entry : unplanned)
        if (const TactUnit* unit = UnitOf(entry.unitId)) ShowPlanResultMessage(entry.code, *unit, nullptr);
}

// The steps depend on one another: plans are cut, then the formation is measured from the
// remaining plan ends, then the list is sorted with formation members first, and only then are
// moves planned.
void CSelection::MoveTo(const SFieldId& target, int32_t queueMode, const SFormationInfo& formation, bool isDoor,
                        int32_t doorIndex, bool approach, bool speak)
{
    // Cleared before the checks, so an order that is turned down leaves no earlier move behind for
    // RotateFormation to repeat.
    lastMoveToInfo.Clear();
    UnitMng* units = Units();
    FieldMng* grid = BattleFields();
    if (unitsIds.empty() || !units || !grid || !grid->GetField(target)) return;

    SMoveOrder order;
    order.target = target;
    order.queueMode = queueMode;
    order.formation = formation;
    order.isDoor = isDoor;
    order.doorIndex = doorIndex;
    order.approach = approach;
    const Target goal = MoveGoal(order);
    CutPlansForMove(queueMode);
    SetUpFormation(order);
    std::vector<SMoveEntry> list = BuildMoveList(target, order.inFormation);
    const TactUnit* first = GetFirstUnit();
    // Starting from the first unit's current tick gives `latest` a value even when no unit can be
    // planned.
    order.latest = first ? first->planner->current.tick : 0;
    const std::vector<SMoveEntry> unplanned = PlanMovesInPasses(std::move(list), goal, order);
    FinishMove(order, speak);
    RecordMove(order, unplanned);
    // A player's order that leaves a unit where it stands says why; the
    // re-issue of a turned formation has said so already.
    if (speak) TellWhyUnplanned(unplanned);
}

void CSelection::RotateFormation(const jrx::SVec3& direction)
{
    if (unitsIds.size() < 2 || !lastMoveToInfo.formationInfo.moveInFormation) return;
    const jrx::SVec3& d = lastMoveToInfo.dirVec;
    const float lengths =
        std::sqrt((d.x * d.x + d.y * d.y + d.z * d.z) *
                  (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z));
    // A zero vector on either side has no direction, and the division below would fail.
    if (lengths == 0.0f) return;
    // Rounding can push the quotient slightly past 1, where acos returns no number.
    const float cosine = std::clamp((d.x * direction.x + d.y * direction.y + d.z * direction.z) / lengths, -1.0f, 1.0f);
    float angle = std::acos(cosine) * jrx::kRoundPiDegreesPerRadian;
    // The sign tells the side of the turn. From (1, 0) to (0, 1) the term is -1 and the angle
    // stays about 90; to (0, -1) it is 1, so -90 becomes about 270.
    if (d.y * direction.x - direction.y * d.x >= 0.0f) angle = -angle;
    if (angle < 0.0f) angle += 360.0f;
    // Snaps to quarter turns. The limits go upwards at 45, 135 and 225, so 45 becomes 90, while
    // exactly 315 still becomes 270.
    const int32_t snapped = angle > 315.0f || angle < 45.0f ? 0 : angle < 135.0f ? 90 : angle < 225.0f ? 180 : 270;
    if (snapped == lastMoveToInfo.formationInfo.formationAngle) return;
    UnitMng* units = Units();
    if (!units) return;
    if (!lastMoveToInfo.unitInfos.empty()) {
        // Only a unit with kPlanOk received a new move. Undoing the others would reach back into
        // an order given before it.
        for (const SUnitInfo& info : lastMoveToInfo.unitInfos)
            if (info.planResult == UnitMng::kPlanOk) units->UndoLastOrder(info.unitId);
        units->RepredictPlayerUnits();
    }
    // A copy is needed because MoveTo begins by clearing lastMoveToInfo, from which its own
    // arguments would otherwise be read.
    const SMoveToInfo last = lastMoveToInfo;
    SFormationInfo turned = last.formationInfo;
    turned.formationAngle = snapped;
    turned.moveInFormation = true;
    MoveTo(last.targetField, kQueueAppend, turned, last.targetIsDoor, last.doorId, false, false);
}

// Works in three stages: the whole selection moves towards the door, one unit is chosen to use it,
// and then the units wait for the latest of them.
void CSelection::UseDoor(int32_t doorIndex, int32_t queueMode)
{
    DoorMng* doors = TactGame::Exists() ? TactGame::GetDoorMng() : nullptr;
    const Door* door = doors ? doors->GetDoor(doorIndex) : nullptr;
    const FieldMng* grid = BattleFields();
    UnitMng* units = Units();
    const Field* middle = door ? door->GetMiddleField() : nullptr;
    if (unitsIds.empty() || !middle || !grid || !units) return;
    MoveTo(grid->GetId(*middle), queueMode, SFormationInfo{}, true, doorIndex, false, true);

    TactUnit* chosen = nullptr;
    TTick earliest = 0;
    for (const int32_t id : unitsIds) {
        TactUnit* unit = UnitOf(id);
        const CAtomicPlan* last = unit && unit->IsOrderable() ? unit->planner->plan.Last() : nullptr;
        if (!last) continue;
        const SFieldId end = unit->planner->GetPlanEndField();
        if (door->DistanceToShape(end, last->shapeId) >= kDoorReach) continue;
        const int32_t state = door->GetStateAt(last->timeStart);
        // When the door is neither closed nor locked at the tick where the unit's last step
        // starts, a unit whose shape touches it there is passed over.
        if (state != Door::kClosed && state != Door::kLocked && door->ShapeTouches(end, last->shapeId)) continue;
        // The earliest arrival wins, and the lower id on a tie: starts at 120, 90 and 90 choose
        // the second unit.
        if (!chosen || last->timeStart < earliest) {
            chosen = unit;
            earliest = last->timeStart;
        }
    }
    const bool planned = chosen && units->PlanUseDoor(chosen->id, doorIndex, 1) == UnitMng::kPlanOk;
    if (planned) chosen->plannedStateChanged = true;
    Answer(planned ? chosen : GetMainUnit(), planned);

    // The wait covers all selected units, including those for which MoveTo planned nothing.
    std::vector<int32_t> all;
    for (const int32_t id : unitsIds)
        if (UnitOf(id)) all.push_back(id);
    const TactUnit* first = GetFirstUnit();
    // Worked out again after the door step, which can give the chosen unit a later last step than
    // the move did.
    uint32_t latest = first ? first->planner->current.tick : 0;
    for (const int32_t id : all)
        if (const CAtomicPlan* last = UnitOf(id)->planner->plan.Last(); last && last->timeStart > latest)
            latest = last->timeStart;
    CommonArrival(all, latest);
    units->RepredictPlayerUnits();
}

namespace {

// The first selected unit that may plan now and covers `cell` in the state
// its append flag selects (`afterMove`: at the end of its new plan).
TactUnit* FindPicker(const CSelection& selection, const Field& cell, int32_t queueMode, bool afterMove)
{
    for (const int32_t id : selection.unitsIds) {
        TactUnit* unit = CSelection::UnitOf(id);
        if (!unit || !unit->CanPlan() || !unit->IsOrderable()) continue;
        // After a move the planned state is asked for whatever the queue mode, because the new end
        // position exists only in the plan.
        if (unit->CoversField(&cell, afterMove ? 1 : CSelection::AppendFlag(*unit, queueMode))) return unit;
    }
    return nullptr;
}

}  // namespace

// A unit that already covers the field picks up at once. Otherwise the selection approaches first
// and the search is repeated, so the picker need not be the main unit; if nobody covers the field
// then, the main unit refuses.
void CSelection::PickUpItems(const SFieldId& field, int32_t queueMode)
{
    FieldMng* grid = BattleFields();
    UnitMng* units = Units();
    Field* cell = grid ? grid->GetField(field) : nullptr;
    if (unitsIds.empty() || !cell || !units) return;
    TactUnit* picker = FindPicker(*this, *cell, queueMode, false);
    if (!picker) {
        TactUnit* main = GetMainUnit();
        if (!main) return;
        const Field* approach = cell;
        // The field itself is preferred, then the first suitable neighbour in direction order. If
        // none of the eight suits, the field stays the goal.
        if (!SuitsForApproach(*cell, *main))
            for (int32_t d = 0; d < 8; ++d) {
                const Field* next = cell->GetNeighbour(d);
                if (next && SuitsForApproach(*next, *main)) {
                    approach = next;
                    break;
                }
            }
        MoveTo(grid->GetId(*approach), queueMode, SFormationInfo{true, 0, true, -1}, false, -1, true, true);
        picker = FindPicker(*this, *cell, queueMode, true);
        if (!picker) {
            Answer(main, false);
            return;
        }
    }
    const int32_t code = units->PlanPickUpAll(picker->id, field, AppendFlag(*picker, queueMode));
    Answer(picker, code == UnitMng::kPlanOk);
}
