#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/map/PathFinder.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Target.h"
#include "VyxLib/database/GameConstants.h"

namespace {

// What a search asks of its unit: the shape, facing and height of its last
// planned step (its own shape, facing north and 180 high without one).
int PlannedShape(const TactUnit& unit)
{
    const CAtomicPlan* last = unit.planner->plan.Last();
    return last ? last->shapeId : unit.GetShapeId();
}

int PlannedFacing(const TactUnit& unit)
{
    const CAtomicPlan* last = unit.planner->plan.Last();
    return last && IsDirection(last->stance.dir) ? last->stance.dir : 0;
}

int PlannedHeight(const TactUnit& unit)
{
    const CAtomicPlan* last = unit.planner->plan.Last();
    return last ? static_cast<int>(unit.GetHeightInStance(last->stance.stand)) : 180;
}

// The footprint distance between `shape` on the cell nearest `point` and
// the unit's shape on its field is below `limit`.
bool IsFootprintNear(const TactUnit& unit, const jrx::SVec3& point, int shape, float limit)
{
    const FieldMng& grid = *TactGame::GetFieldMng();
    return TactGame::GetShapeMng()->FootprintDistance(grid.GetNearestFieldAtPosition(point), shape,
                                                      grid.GetField(unit.GetFieldId()), unit.GetShapeId()) < limit;
}

// Turn units (2 per eighth of a turn) the first step pays at least, and the
// turn into the last field below which the end field costs a little more.
constexpr int kStartTurnUnits = 8;
constexpr int kEndTurnUnits = 2;
constexpr float kStraightLength = 50.0f;
constexpr float kDiagonalLength = 70.7107f;
// Units of the other side block only this close to the mover's footprint.
constexpr float kBlockingDistance = 250.0f;
// Fields this close to the goal's centre may carry the door mark.
constexpr float kDoorMarkDistance = 250.0f;
constexpr size_t kMarkExpansions = 10000;
constexpr int kExtractMoves = 1000000;

// Ticks as the search counts them: values at or beyond kTickNever (and any
// non-number) are never reached; negative ones are 0.
int32_t ClampTicks(double ticks)
{
    if (!(ticks < kTickNever)) return static_cast<int32_t>(kTickNever);
    return ticks > 0.0 ? static_cast<int32_t>(ticks) : 0;
}

// round(x) of the step times: truncation of x + 0.5.
int32_t RoundTicks(double ticks) { return ClampTicks(ticks + 0.5); }

int32_t StepTime(float defaultTime, float speed, int32_t least)
{
    return std::max(least, RoundTicks(static_cast<double>(defaultTime) / speed));
}

int32_t StraightTicks(float speed) { return StepTime(DEFAULT_STEP_TIME, speed, 2); }
int32_t DiagonalTicks(float speed) { return StepTime(DEFAULT_CROSS_STEP_TIME, speed, 3); }

// min(dx, dy) x R + (max - min) x Q, never beyond kTickNever.
int32_t OctileTicks(int dx, int dy, int32_t straight, int32_t diagonal)
{
    const int64_t shorter = std::min(dx, dy), longer = std::max(dx, dy);
    return static_cast<int32_t>(std::min<int64_t>(shorter * diagonal + (longer - shorter) * straight, kTickNever));
}

int TravelDirection(const Field& cell) { return OppositeDirection(cell.parentDir); }

bool IsSpeed(float speed) { return speed > 0.0f; }

// The pops a search goes on after each better end field: the target's
// counter, or by default twice the region's area in fields.
int64_t GiveUpAfterEntry(const Target& goal)
{
    if (goal.popsToGiveUpAfterEntryToTargetArea >= 0) return goal.popsToGiveUpAfterEntryToTargetArea;
    const double fields = goal.radius / 50.0;
    const double pops = 2.0 * fields * fields;
    constexpr double kEndless = 1e15;
    return pops < kEndless ? static_cast<int64_t>(pops) : static_cast<int64_t>(kEndless);
}

// Distance of two footprint centres; heights closer than 100 count as level.
float ShapeCentreDistance(jrx::SVec3 a, jrx::SVec3 b)
{
    if (std::fabs(a.z - b.z) < 100.0f) a.z = b.z = 0.0f;
    return a.Distance(b);
}

}  // namespace

PathFinder::PathFinder() { touchedFields.reserve(kTouchedRoom); }

void PathFinder::ResetLastSearch(const FieldMng& grid)
{
    for (Field* cell : touchedFields) cell->ResetSearchMarks();
    for (uint32_t slot = 1; slot < openList.Top(); ++slot) openList.At(slot)->ResetSearchMarks();
    touchedFields.clear();
    const auto cells = static_cast<uint32_t>(grid.CellCount());
    // The grid can grow after the first search (a rebuilt map); the room follows it.
    if (!openList.HasStorage() || openList.Capacity() < cells + 1) openList.Init(cells);
    openList.Clear();
}

bool PathFinder::BeginSearch(const TactUnit& unit, int stance, TTick startTick, Field& start, bool forPath)
{
    const float speed = unit.GetSpeed(stance);
    if (!IsSpeed(unit.GetBaseSpeed()) || !IsSpeed(speed)) return false;
    search.speed = speed;
    search.straightTicks = StraightTicks(speed);
    search.diagonalTicks = DiagonalTicks(speed);
    for (int travel = 0; travel < kDirectionCount; ++travel)
        for (int d = 0; d < kDirectionCount; ++d) {
            const int units = TurnCost(travel, d);
            const int32_t ticks = RoundTicks(units / static_cast<double>(speed));
            search.turnTicks[travel][d] = ticks == 0 && units > 0 ? 1 : ticks;
        }
    for (int length = 0; length < 256; ++length) {
        search.moveTicks[0][length] = length / kStraightLength * search.straightTicks;
        search.moveTicks[1][length] = length / kDiagonalLength * search.diagonalTicks;
    }
    search.startTurnTicks = ClampTicks(kStartTurnUnits / static_cast<double>(speed));
    search.crawling = stance == kCrawlStance;
    search.startTick = startTick;
    search.facing = PlannedFacing(unit);
    search.doorFlag = unit.IsInPlayerSquad();
    const int unitShape = PlannedShape(unit);
    CollectBlockingUnits(unit, start, unitShape, forPath);
    const TactDebugInfo& debug = TactGame::GetTactGame()->debugInfo;
    search.shape = debug.debugPathEnabled ? debug.debugPathShapeId : unitShape;
    search.height = debug.debugPathEnabled ? debug.debugPathHeight : PlannedHeight(unit);
    return true;
}

void PathFinder::CollectBlockingUnits(const TactUnit& mover, const Field& start, int moverShape, bool forPath)
{
    blockingUnits.clear();
    const jrx::SVec3 footprint = TactGame::GetShapeMng()->GetShapePositionAtField(&start, moverShape);
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits()) {
        if (unit.get() == &mover || !unit->placed) continue;
        if (forPath ? !unit->IsAlive() : unit->dead) continue;
        if (unit->IsInPlayerSquad() != mover.IsInPlayerSquad() &&
            !IsFootprintNear(*unit, footprint, moverShape, kBlockingDistance))
            continue;
        if (unit->GetVisMng()->IsSeenBySquad(mover.actSquadId)) blockingUnits.push_back(unit->id);
    }
}

void PathFinder::PushStart(Field& start)
{
    start.parentDir = OppositeDirection(search.facing);
    start.searchCost = 0;
    start.searchEstimate = Estimate(start);
    openList.Push(&start);
}

int PathFinder::ShapeOf(const Field& cell) const
{
    if (!search.crawling) return search.shape;
    const int travel = cell.parentDir == kNoDirection ? search.facing : TravelDirection(cell);
    return ShapeMng::kFirstCrawl + travel;
}

TTick PathFinder::TickAt(const Field& cell) const
{
    return AddTime(search.startTick, static_cast<TTick>(cell.searchCost));
}

int32_t PathFinder::Estimate(const Field& cell) const
{
    if (!search.goal) return 0;
    return OctileTicks(std::abs(cell.x - search.goal->x), std::abs(cell.y - search.goal->y), search.straightTicks,
                       search.diagonalTicks);
}

int32_t PathFinder::StepTicks(const Field& from, int d) const
{
    int32_t turn = search.turnTicks[TravelDirection(from)][d];
    if (&from == startField) turn = std::max(turn, search.startTurnTicks);
    const float move = search.moveTicks[IsDiagonal(d) ? 1 : 0][from.stepLength[d]];
    return ClampTicks(static_cast<double>(move) + 0.5 + turn);
}

bool PathFinder::MayStep(Field& from, int d, Field*& next) const
{
    next = from.GetNeighbour(d);
    if (!next) return false;
    if (search.crawling) {
        if (!next->CanStand(ShapeMng::kFirstCrawl + d, search.height)) return false;
    } else {
        const bool knownShape = search.shape >= 0 && search.shape < Field::kShapeWords;
        if (!knownShape || (from.passWord[search.shape] & (1u << d)) == 0) return false;
        if (!next->CanStand(search.shape, search.height)) return false;
    }
    return !search.logic || LogicNodesAllow(*next);
}

bool PathFinder::LogicNodesAllow(const Field& cell) const
{
    auto inside = [&cell](const std::vector<LogicNode*>& nodes) {
        return std::any_of(nodes.begin(), nodes.end(),
                           [&cell](const LogicNode* node) { return LogicNodeTree::IsInside(cell.logicNode, node); });
    };
    const Target& goal = *search.logic;
    if (!goal.enterOnlyLogicNodes.empty() && !inside(goal.enterOnlyLogicNodes)) return false;
    return goal.doNotEnterLogicNodes.empty() || !inside(goal.doNotEnterLogicNodes);
}

bool PathFinder::Expand(Field& cell)
{
    const TTick tick = TickAt(cell);
    for (int d = 0; d < kDirectionCount; ++d) {
        Field* next = nullptr;
        if (!MayStep(cell, d, next)) continue;
        const int32_t step = StepTicks(cell, d);
        if (next->searchCost != -1 && int64_t{cell.searchCost} + step >= next->searchCost) continue;
        const int stepShape = search.crawling ? ShapeMng::kFirstCrawl + d : search.shape;
        const TTick wait =
            WaitForShape(stepShape, next, tick, static_cast<TTick>(step), blockingUnits, search.doorFlag);
        if (wait == kTickNever) continue;
        // Waiting for the next field means staying on this one meanwhile.
        if (wait > 0 && WaitForShape(ShapeOf(cell), &cell, tick, wait, blockingUnits, search.doorFlag) != 0) continue;
        if (!Reach(*next, d, int64_t{cell.searchCost} + step + wait, wait)) return false;
    }
    return true;
}

bool PathFinder::Reach(Field& next, int d, int64_t cost, TTick wait)
{
    // A cost this high is never reached; it would also leave the 32 bits.
    if (cost >= kTickNever) return true;
    const bool firstReach = next.searchCost == -1;
    if (!firstReach && cost >= next.searchCost) return true;
    next.searchCost = static_cast<int32_t>(cost);
    next.searchWait = static_cast<int32_t>(wait);
    next.parentDir = OppositeDirection(d);
    if (!firstReach) {
        // A field that already left the open list keeps its place out of it.
        if (next.heapIndex != -1) openList.Update(&next);
        return true;
    }
    next.searchEstimate = Estimate(next);
    if (openList.Push(&next)) return true;
    // Not in the open list, so no later reset would find it.
    next.ResetSearchMarks();
    return false;
}

TTick PathFinder::WaitForShape(int shape, const Field* field, TTick from, TTick duration, std::span<const int> units,
                               bool doorFlag)
{
    if (!field) return kTickNever;
    // Without units to count and closed doors, no reservation counts.
    if (units.empty() && !doorFlag) return 0;
    coveredScratch.clear();
    TactGame::GetShapeMng()->GetCoveredFields(*field, shape, coveredScratch);
    TTick longest = 0;
    for (const Field* covered : coveredScratch) {
        longest = std::max(longest, covered->GetWaitTime(from, duration, units, doorFlag));
        if (longest == kTickNever) break;
    }
    return longest;
}

int PathFinder::EstimateMoveCost(const TactUnit* unit, int stance, const Field* a, const Field* b) const
{
    if (!unit || !a || !b) return 0;
    const float speed = unit->GetSpeed(stance);
    return OctileTicks(std::abs(a->x - b->x), std::abs(a->y - b->y), StraightTicks(speed), DiagonalTicks(speed));
}

bool PathFinder::FindPath(const SFieldId& start, const Target& goal, TTick startTick, std::vector<Field*>& path,
                          int unitIndex, int stance)
{
    FieldMng& grid = *TactGame::GetFieldMng();
    const TactUnit* unit = TactGame::GetUnitMng()->GetUnit(unitIndex);
    Field* startCell = grid.GetField(start);
    Field* goalCell = grid.GetField(goal.centerFieldId);
    if (!unit || !startCell || !goalCell) return false;
    path.clear();
    if (startCell == goalCell) return true;

    Target marked = goal;
    const int unitShape = PlannedShape(*unit);
    ResetLastSearch(grid);
    startField = startCell;
    bestField = nullptr;
    TactGame::GetShapeMng()->ExpandIdsByFootprint(marked.doNotEnterFields, unitShape, false);
    MarkTarget(marked, unitShape);
    search.logic = &goal;
    search.goal = goalCell;
    bool found = BeginSearch(*unit, stance, startTick, *startCell, true) && RunPathSearch(goal, *goalCell);
    if (found) {
        AdjustEndTurn();
        found = ExtractPath(path);
    }
    if (!found) bestField = nullptr;
    ClearTargetMarks(marked);
    return found;
}

bool PathFinder::RunPathSearch(const Target& goal, Field& goalCell)
{
    PushStart(*startField);
    int64_t limit = goal.popsToGiveUp;
    int64_t pops = 0;
    float bestMark = 0.0f;
    while (Field* cell = openList.Pop()) {
        touchedFields.push_back(cell);
        if (++pops > limit) break;
        // The first of equal marks stays: only a better one takes its place.
        if (cell->targetMark > bestMark &&
            WaitForShape(ShapeOf(*cell), cell, TickAt(*cell), kTickNever, blockingUnits, search.doorFlag) == 0) {
            bestField = cell;
            bestMark = cell->targetMark;
            limit = pops + GiveUpAfterEntry(goal);
            if (cell == &goalCell || cell->targetMark == kDoorMark) break;
        }
        if (!Expand(*cell)) return false;
    }
    return bestField != nullptr;
}

void PathFinder::AdjustEndTurn()
{
    const Field* previous = bestField->GetNeighbour(bestField->parentDir);
    if (!previous || previous->parentDir == kNoDirection) return;
    const int turn = TurnCost(TravelDirection(*previous), TravelDirection(*bestField));
    const int32_t ticks = RoundTicks(turn / static_cast<double>(search.speed));
    if (ticks <= kEndTurnUnits / search.speed) bestField->searchCost += kEndTurnUnits - ticks;
}

bool PathFinder::ExtractPath(std::vector<Field*>& out) const
{
    out.clear();
    Field* cell = bestField;
    for (int moves = 0; moves < kExtractMoves; ++moves) {
        out.push_back(cell);
        if (cell == startField) {
            std::reverse(out.begin(), out.end());
            return true;
        }
        // The walk back must retrace the step the search took: a one-way
        // link, or a link back to another floor, would give a path that does
        // not start at the start field or that the unit cannot walk.
        Field* previous = cell->GetNeighbour(cell->parentDir);
        if (!previous || previous->GetNeighbour(OppositeDirection(cell->parentDir)) != cell) break;
        cell = previous;
    }
    out.clear();
    return false;
}

void PathFinder::FindReachable(const SFieldId& start, TTick startTick, TTick deadline, int unitIndex, int stance)
{
    reachableFields.clear();
    FieldMng& grid = *TactGame::GetFieldMng();
    const TactUnit* unit = TactGame::GetUnitMng()->GetUnit(unitIndex);
    Field* startCell = grid.GetField(start);
    if (!unit || !startCell) return;
    ResetLastSearch(grid);
    startField = startCell;
    search.logic = nullptr;
    search.goal = nullptr;
    if (!BeginSearch(*unit, stance, startTick, *startCell, false)) return;
    PushStart(*startCell);
    while (Field* cell = openList.Pop()) {
        touchedFields.push_back(cell);
        const TTick tick = TickAt(*cell);
        if (static_cast<int32_t>(tick) > static_cast<int32_t>(deadline)) break;
        if (WaitForShape(ShapeOf(*cell), cell, tick, kTickNever, blockingUnits, search.doorFlag) == 0)
            reachableFields.push_back(cell);
        if (!Expand(*cell)) {
            reachableFields.clear();
            return;
        }
    }
}

void PathFinder::MarkTarget(const Target& target, int shape)
{
    FieldMng& grid = *TactGame::GetFieldMng();
    const ShapeMng& shapes = *TactGame::GetShapeMng();
    Field* centre = grid.GetField(target.centerFieldId);
    if (!centre) return;
    const Door* door = target.door ? TactGame::GetDoorMng()->GetDoor(target.doorId) : nullptr;
    const jrx::SVec3 centrePosition = grid.GetFieldPosition(*centre);
    const float radiusSq = target.radius * target.radius;
    const jrx::SVec3 centreShape = shapes.GetShapePositionAtField(centre, target.shapeId);
    centre->targetMark = 1.0f;
    float maxMark = 1.0f;
    markedScratch.assign(1, centre);
    // The region query of ClearTargetMarks walks the same links with the same
    // distance test, so it finds every field marked here.
    for (size_t i = 0; target.radius > 0.0f && i < markedScratch.size() && i < kMarkExpansions; ++i) {
        Field& listed = *markedScratch[i];
        for (int d = 0; d < kDirectionCount; ++d) {
            Field* next = listed.GetNeighbour(d);
            if (!next || next->targetMark != 0.0f) continue;
            if (grid.GetFieldPosition(*next).DistanceSq(centrePosition) > radiusSq) continue;
            next->targetMark =
                target.markFieldsByShapeDistance
                    ? ShapeCentreDistance(shapes.GetShapePositionAtField(next, shape), centreShape) + 1.0f
                    : listed.targetMark + (IsDiagonal(d) ? 1.4f : 1.0f);
            maxMark = std::max(maxMark, next->targetMark);
            markedScratch.push_back(next);
        }
    }
    // The centre holds the highest mark, the rim about 1.
    for (Field* listed : markedScratch) listed->targetMark = maxMark + 1.0f - listed->targetMark;
    for (const SFieldId& id : target.doNotEnterFields)
        if (Field* cell = grid.GetField(id)) cell->targetMark = -1.0f;
    if (target.radius <= 0.0f || !door) return;
    for (Field* listed : markedScratch) {
        if (listed->targetMark == -1.0f) continue;
        if (grid.GetFieldPosition(*listed).Distance(centrePosition) >= kDoorMarkDistance) continue;
        if (door->IsNearShape(grid.GetId(*listed), shape)) listed->targetMark = kDoorMark;
    }
}

void PathFinder::ClearTargetMarks(const Target& target)
{
    FieldMng& grid = *TactGame::GetFieldMng();
    if (const Field* centre = grid.GetField(target.centerFieldId)) {
        grid.CollectWithinRadius(*centre, target.radius, regionScratch, true);
        // The region query hands out the cells read-only; they are the battle grid's own.
        for (const Field* cell : regionScratch) const_cast<Field*>(cell)->targetMark = 0.0f;
    }
    for (const SFieldId& id : target.doNotEnterFields)
        if (Field* cell = grid.GetField(id)) cell->targetMark = 0.0f;
}
