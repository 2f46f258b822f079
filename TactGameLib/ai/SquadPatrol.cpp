// The squad's roles at green and orange: walking the logic node graph or
// keeping to assigned nodes or areas, following a unit, and handing the
// squad task out to the units.
#include <algorithm>
#include <cmath>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/AIMath.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"

namespace {

bool ContainsId(const std::vector<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Rates a node as the squad's next goal from its visit memory and from how many other squads of
// the same side are bound for it or stand in it. An index without an entry in nodeInfos is rated
// with the default record, as if it had last been visited at tick -1000.
int32_t SquadAI::NodeScore(int32_t nodeIndex) const
{
    const NodeInfo info = nodeIndex >= 0 && nodeIndex < static_cast<int32_t>(nodeInfos.size())
                              ? nodeInfos[static_cast<size_t>(nodeIndex)]
                              : NodeInfo{};
    int32_t crowding = 0;
    if (const SquadMng* squads = TactGame::GetSquadMng()) {
        for (const std::unique_ptr<TactSquad>& other : squads->squads) {
            if (!other || other.get() == &squad || !other->AI || other->GetSide() != squad.GetSide()) continue;
            // A squad that both stands in the node and targets it counts once.
            if (other->AI->task.targetNodeId == nodeIndex || other->AI->actNodeId == nodeIndex) ++crowding;
        }
    }
    return aimath::NodeScore(aictx::Now(), info.lastVisited, info.lastFailedToVisit, info.lastSteppedOn, crowding);
}

// Picks a neighbour of the squad's node by weighted chance, then a random open passage to it. Both
// outputs stay -1 when it returns false, because nodeIndex is written only after a passage was
// found. A success may also move curPatrolNodeId.
bool SquadAI::ChooseNextNode(int32_t& nodeIndex, int32_t& passageIndex)
{
    nodeIndex = passageIndex = -1;
    if (!aictx::Node(actNodeId)) FindActNode();
    const LogicNode* act = aictx::Node(actNodeId);
    if (!act) return false;
    const AlertLevelParams& params = CurrentParams();
    const bool restricted = params.patrolType == kPatrolNode && !params.assignedLogicNodesIds.empty();
    const LogicNode* curPatrol = aictx::Node(curPatrolNodeId);
    const auto withinAssigned = [&](const LogicNode* node) {
        for (int32_t id : params.assignedLogicNodesIds)
            if (const LogicNode* assigned = aictx::Node(id); assigned && LogicNode::IsInside(node, assigned))
                return true;
        return false;
    };
    const uint32_t now = static_cast<uint32_t>(aictx::Now());
    const PassageGroup* best = nullptr;
    int64_t bestProduct = 0;
    for (const std::unique_ptr<PassageGroup>& group : act->passageGroups) {
        if (!group || !group->to) continue;
        // With assigned nodes, a step must end inside the current patrol node or inside one of the
        // assigned ones; this keeps the squad from wandering off its ground.
        if (restricted && !(curPatrol && LogicNode::IsInside(group->to, curPatrol)) && !withinAssigned(group->to))
            continue;
        const bool open = std::any_of(group->passages.begin(), group->passages.end(),
                                      [&](const auto& p) { return p && !p->IsBlockedAt(now); });
        if (!open) continue;
        // The factor runs from 5 to 10, so the better node is likely but not certain to win. A
        // score of 60 can reach 600 and beat a score of 100 that drew 5 and got 500. The product
        // is 64 bits wide so that a large score cannot overflow.
        const int64_t product = int64_t{NodeScore(group->to->index)} * (aictx::NRand(6) + 5);
        // The first open group is taken whatever its product, so zero or negative scores still
        // yield a choice. On a tie the earlier group stays.
        if (!best || product > bestProduct) {
            best = group.get();
            bestProduct = product;
        }
    }
    if (!best) return false;
    const int32_t count = static_cast<int32_t>(best->passages.size());
    // The draws are random and may repeat, hence the limit of count + 1: three draws for two
    // passages. If all of them hit blocked passages, the call fails. The count is at least 1,
    // because only a group with an open passage can be best.
    for (int32_t attempt = 0; attempt <= count && passageIndex < 0; ++attempt) {
        const Passage* p = best->passages[static_cast<size_t>(aictx::NRand(count))].get();
        if (p && !p->IsBlockedAt(now)) passageIndex = p->index;
    }
    if (passageIndex < 0) return false;
    nodeIndex = best->to->index;
    // Stepping from the current patrol node onto other assigned ground makes the entered node the
    // patrol node and restarts the time that ChancePassed measures.
    if (!(curPatrol && LogicNode::IsInside(best->to, curPatrol)) && withinAssigned(best->to)) {
        curPatrolNodeId = nodeIndex;
        lastPatrolNodeOrAreaTime = aictx::NowMs();
    }
    return true;
}

// Tells whether the squad can cross at once or has to approach first. Every active unit must be
// within 500 of the passage's first field on the ground (250000 is 500 squared) and within 150 in
// height. Without active units the distance test holds.
bool SquadAI::IsAtPassage(const Passage& passage) const
{
    if (passage.fields.empty()) return false;
    // A squad that last came through the opposite passage already stands at this entrance, so the
    // distances are not looked at.
    if (const Passage* last = aictx::GetPassage(actPassageId); last && passage.IsReverseOf(*last)) return true;
    const jrx::SVec3 first = aictx::FieldPosition(*passage.fields.front());
    for (const TactUnit* unit : activeUnits) {
        const jrx::SVec3 at = unit->GetPosition();
        const float dx = at.x - first.x, dy = at.y - first.y;
        if (std::fabs(at.z - first.z) > 150.0f || dx * dx + dy * dy > 250000.0f) return false;
    }
    return true;
}

// The unit with the largest shape stands for the whole squad when a place is sought. A missing
// shape counts as size 0, ties keep the earlier unit, and without active units the result is 0.
int32_t SquadAI::LargestShape() const
{
    int32_t best = 0, bestSize = -1;
    for (const TactUnit* unit : activeUnits) {
        const SShape* shape = unit->GetShape();
        const int32_t size = shape ? shape->cols * shape->rows : 0;
        if (size > bestSize) {
            bestSize = size;
            best = unit->GetShapeId();
        }
    }
    return best;
}

// Sums a penalty per unit for being too near or too far; between r and 2000 a place is free. With
// r = 1000, a unit at 500 adds 1 and one at 0 adds 4, while a unit at 4000 adds 1. Low cost
// therefore means a real change of place that is still in reach.
float SquadAI::PlaceCost(const Field& field, float r) const
{
    const jrx::SVec3 at = aictx::FieldPosition(field);
    float cost = 0.0f;
    for (const TactUnit* unit : activeUnits) {
        const float d = Distance(unit->GetPosition(), at);
        if (d < r)
            cost += ((r - d) / (r / 2.0f)) * ((r - d) / (r / 2.0f));
        else if (d > 2000.0f)
            cost += ((d - 2000.0f) * 0.0005f) * ((d - 2000.0f) * 0.0005f);
    }
    return cost;
}

// Samples random stand fields and keeps the one with the lowest PlaceCost. At least 25 are tried,
// more in large nodes: 400 fields give 40 tries. The radius follows the node's mean side, so a
// side of 60 gives about 500. Returns false and leaves out untouched when no field was found.
bool SquadAI::ChoosePlaceInNode(const LogicNode& node, bool children, SFieldId& out) const
{
    const int32_t tries = std::max(25, static_cast<int32_t>(2.0f * std::sqrt(static_cast<float>(node.fieldCount))));
    float r = static_cast<float>((node.sizeX + node.sizeY) / 2) * 8.333333f;
    // Keeps the near radius below the 2000 where the far penalty starts, so a band without cost
    // remains.
    if (r >= 2000.0f) r = 1900.0f;
    const int32_t shape = LargestShape();
    const Field* best = aictx::SmallestOf(
        tries, [&] { return node.GetRandomStandField(shape, 180, children, 5); },
        [&](const Field& field) { return PlaceCost(field, r); });
    if (best) out = aictx::IdOf(*best);
    return best != nullptr;
}

// Works like ChoosePlaceInNode, but an area has no side lengths, so the root of its field count
// stands in: 3600 fields give 60 and a radius of about 500.
bool SquadAI::ChoosePlaceInArea(const CArea& area, SFieldId& out) const
{
    const int32_t n = area.GetFieldCount();
    const int32_t tries = std::max(25, static_cast<int32_t>(2.0f * std::sqrt(static_cast<float>(n))));
    float r = std::sqrt(static_cast<float>(n)) * 8.333333f;
    if (r >= 2000.0f) r = 1900.0f;
    // The search below asks for a field for the first active unit, so there must be one.
    if (activeUnits.empty()) return false;
    const Field* best = aictx::SmallestOf(
        tries, [&] { return area.FindStandField(*activeUnits.front(), false); },
        [&](const Field& field) { return PlaceCost(field, r); });
    if (best) out = aictx::IdOf(*best);
    return best != nullptr;
}

// An approach targets the node the passage leaves from, a crossing the node it leads to. The given
// nodeIndex is used only when that end has no node. An unknown passage leaves the task as it was.
void SquadAI::SetPassageTask(int32_t nodeIndex, int32_t passageIndex, int32_t moveType)
{
    const Passage* passage = aictx::GetPassage(passageIndex);
    if (!passage) return;
    const bool cross = IsAtPassage(*passage);
    const LogicNode* node = cross ? passage->to : passage->from;
    task.SetPassage(cross ? kSquadCrossPassage : kSquadApproachPassage, passageIndex, node ? node->index : nodeIndex,
                    moveType);
}

bool SquadAI::DispatchWalk(int32_t moveType)
{
    int32_t nodeIndex = -1, passageIndex = -1;
    if (ChooseNextNode(nodeIndex, passageIndex)) {
        SetPassageTask(nodeIndex, passageIndex, moveType);
        return true;
    }
    // With no way onward the squad moves to another place within its own node instead.
    const LogicNode* act = aictx::Node(actNodeId);
    SFieldId place;
    if (!act || !ChoosePlaceInNode(*act, false, place)) return false;
    task.SetGoToPlace(actNodeId, -1, place, moveType);
    return true;
}

int32_t SquadAI::BestAssignedNode(const AlertLevelParams& params) const
{
    const LogicNode* current = aictx::Node(curPatrolNodeId);
    int32_t best = -1;
    int64_t bestProduct = 0;
    for (int32_t id : params.assignedLogicNodesIds) {
        const LogicNode* node = aictx::Node(id);
        // Nodes inside the current patrol node are passed over, so a repick leads elsewhere. If
        // nothing else is assigned the result is -1.
        if (!node || (current && LogicNode::IsInside(node, current))) continue;
        const int64_t product = int64_t{NodeScore(id)} * (aictx::NRand(6) + 5);
        if (best < 0 || product > bestProduct) {
            best = id;
            bestProduct = product;
        }
    }
    return best;
}

// The chance depends on the milliseconds since the patrol node or area last changed, so every
// place that sets a new one must also stamp lastPatrolNodeOrAreaTime.
bool SquadAI::ChancePassed()
{
    return aictx::FRand() < aimath::RepickChance(aictx::NowMs() - lastPatrolNodeOrAreaTime);
}

// Keeps the squad on its assigned nodes: it settles on a patrol node, then tries a passage, and
// only without one looks for a place inside the patrol node.
bool SquadAI::DispatchNodes(const AlertLevelParams& params)
{
    // The patrol node may have left the list, or ChooseNextNode may have set one that lies inside
    // an assigned node without being listed itself. Either way it is chosen anew.
    if (!ContainsId(params.assignedLogicNodesIds, curPatrolNodeId)) curPatrolNodeId = -1;
    if (curPatrolNodeId < 0) {
        const LogicNode* act = aictx::Node(actNodeId);
        // An assigned node the squad already stands in comes first, in list order; only otherwise
        // do the scores decide.
        for (int32_t id : params.assignedLogicNodesIds)
            if (const LogicNode* node = aictx::Node(id); act && node && LogicNode::IsInside(act, node)) {
                curPatrolNodeId = id;
                break;
            }
        if (curPatrolNodeId < 0) curPatrolNodeId = BestAssignedNode(params);
        if (curPatrolNodeId < 0) return false;
        lastPatrolNodeOrAreaTime = aictx::NowMs();
    }
    int32_t nodeIndex = -1, passageIndex = -1;
    if (ChooseNextNode(nodeIndex, passageIndex)) {
        SetPassageTask(nodeIndex, passageIndex, params.squadMoveType);
        return true;
    }
    if (ChancePassed()) {
        const int32_t repick = BestAssignedNode(params);
        if (repick >= 0 && repick != curPatrolNodeId) {
            curPatrolNodeId = repick;
            lastPatrolNodeOrAreaTime = aictx::NowMs();
        }
    }
    const LogicNode* node = aictx::Node(curPatrolNodeId);
    SFieldId place;
    if (!node || !ChoosePlaceInNode(*node, true, place)) return false;
    task.SetGoToPlace(curPatrolNodeId, -1, place, params.squadMoveType);
    return true;
}

// The list must not be empty, since a random index into it is drawn; PatrolDispatch checks that
// before calling.
bool SquadAI::DispatchAreas(const AlertLevelParams& params)
{
    const std::vector<int32_t>& areas = params.assignedAreasIds;
    if (!ContainsId(areas, curPatrolAreaId)) curPatrolAreaId = -1;
    if (curPatrolAreaId < 0) {
        for (int32_t id : areas) {
            const CArea* area = aictx::Area(id);
            // The test for a negative curPatrolAreaId keeps the first area found, although both
            // loops run on to their end.
            for (const TactUnit* unit : activeUnits)
                if (area && curPatrolAreaId < 0 && area->ContainsField(unit->GetFieldId())) curPatrolAreaId = id;
        }
        if (curPatrolAreaId < 0)
            curPatrolAreaId = areas[static_cast<size_t>(aictx::NRand(static_cast<int32_t>(areas.size())))];
        lastPatrolNodeOrAreaTime = aictx::NowMs();
    }
    if (ChancePassed()) {
        const int32_t repick = areas[static_cast<size_t>(aictx::NRand(static_cast<int32_t>(areas.size())))];
        if (repick != curPatrolAreaId) {
            curPatrolAreaId = repick;
            lastPatrolNodeOrAreaTime = aictx::NowMs();
        }
    }
    const CArea* area = aictx::Area(curPatrolAreaId);
    SFieldId place;
    if (!area || !ChoosePlaceInArea(*area, place)) return false;
    // Passing the area index makes HandOutTask give the units the area form of the order instead
    // of the node form.
    task.SetGoToPlace(aictx::NodeOfField(place), curPatrolAreaId, place, params.squadMoveType);
    return true;
}

bool SquadAI::PatrolDispatch()
{
    if (alertLevel > kOrange) return false;
    const AlertLevelParams& params = CurrentParams();
    // A place in an assigned area is chosen among the area's own fields and
    // reached by the path search alone: a squad that stands on ground no
    // logic node covers (a prebuilt scene's floor) still makes for it.
    if (params.patrolType == kPatrolArea && !params.assignedAreasIds.empty()) return DispatchAreas(params);
    if (!aictx::Node(actNodeId)) FindActNode();
    if (!aictx::Node(actNodeId)) return false;
    switch (params.patrolType) {
    case kPatrolNode:
        return params.assignedLogicNodesIds.empty() ? DispatchWalk(params.squadMoveType) : DispatchNodes(params);
    case kPatrolArea:
        return params.assignedAreasIds.empty() ? DispatchWalk(params.squadMoveType) : DispatchAreas(params);
    // No new squad task is set, yet this counts as dispatched: the type stays kSquadNone, for
    // which HandOutTask leaves the units' tasks alone.
    case kPatrolPlace: return true;
    default: return DispatchWalk(params.squadMoveType);
    }
}

void SquadAI::MarkFailed(int32_t nodeIndex)
{
    if (nodeIndex >= 0 && nodeIndex < static_cast<int32_t>(nodeInfos.size()))
        nodeInfos[static_cast<size_t>(nodeIndex)].lastFailedToVisit = aictx::Now();
}

// Reads the targets of the finished or failed crossing, so it must run before the task is
// replaced. The passage is remembered for IsAtPassage, which recognises the way back by it.
void SquadAI::AfterCrossing()
{
    actNodeId = task.targetNodeId;
    if (!aictx::Node(actNodeId)) FindActNode();
    actPassageId = task.targetPassageId;
}

// The pause is two random draws plus a fixed part, in whole seconds: 1 to 5 normally, and 5 to 13
// when a squad with a patrol assignment failed to reach its place.
void SquadAI::SetWaitAfterPlace(bool failed)
{
    const int32_t tps = aictx::TicksPerSecondInt();
    const bool assigned = failed && CurrentParams().patrolType != kPatrolAll;
    const int32_t l = assigned ? 5 : 3;
    const int32_t a = assigned ? 5 * tps : tps;
    const int32_t first = tps * aictx::NRand(l);
    task.SetWait(first + tps * aictx::NRand(l) + a);
}

// Advances the patrol by one state. From none, a dispatch leads to approach, cross and none again,
// or to a place, a wait and none. The finished and failed states it reacts to come from
// UpdateTaskState.
void SquadAI::PatrolStep()
{
    switch (task.type) {
    case kSquadNone:
        if (PatrolDispatch())
            HandOutTask();
        else
            task.SetNone(30);
        // Handed out (or nothing to hand out): a failed dispatch now waits
        // its count instead of running again every tick.
        task.changed = false;
        break;
    case kSquadApproachPassage:
        if (task.finished) {
            task.SetPassage(kSquadCrossPassage, task.targetPassageId, task.targetNodeId, task.moveType);
            // The approach aimed at the near node; the crossing must aim at the far one, which
            // AfterCrossing then takes as the squad's node.
            if (const Passage* passage = aictx::GetPassage(task.targetPassageId); passage && passage->to)
                task.targetNodeId = passage->to->index;
            HandOutTask();
        } else if (task.HasFailed()) {
            MarkFailed(task.targetNodeId);
            task.SetNone(30);
            repeatRoleStep = true;
        }
        break;
    case kSquadCrossPassage:
        if (task.finished) {
            AfterCrossing();
            task.SetNone(30);
        } else if (task.HasFailed()) {
            MarkFailed(task.targetNodeId);
            // A failed crossing also moves actNodeId to the target node; the failure mark goes on
            // that node first, while the task still names it.
            AfterCrossing();
            task.SetNone(30);
            repeatRoleStep = true;
        }
        break;
    case kSquadGoToPlace:
        if (task.finished || task.HasFailed()) {
            SetWaitAfterPlace(!task.finished);
            // A wait is not handed to the units, so the flag that HandOutTask would clear is
            // cleared here.
            task.changed = false;
        }
        break;
    case kSquadWait:
        if (task.finished || task.HasFailed()) {
            task.SetNone(30);
            repeatRoleStep = true;
        }
        break;
    default: break;
    }
}

// Follows the assigned unit and, when that one is dead or off the map, the first living placed
// member of its squad. The replacement is stored in the level's parameters, so later steps keep to
// it.
void SquadAI::FollowStep()
{
    AlertLevelParams& params = alertLevelParams[static_cast<size_t>(alertLevel)];
    TactUnit* followed = aictx::Unit(params.assignedUnitId);
    if (!followed) return;
    if (!followed->IsAlive() || !followed->placed) {
        if (const TactSquad* other = followed->GetSquad()) {
            for (int32_t id : other->unitIds)
                if (TactUnit* unit = aictx::Unit(id); unit && unit->placed && unit->IsAlive()) {
                    params.assignedUnitId = id;
                    followed = unit;
                    break;
                }
        }
        // Nobody of that squad is left to follow: the dead unit stays assigned, no task is set.
        if (!followed->IsAlive() || !followed->placed) return;
    }
    if (!aictx::Node(actNodeId)) FindActNode();
    if (!aictx::Node(actNodeId)) return;
    // Indexed by alert level: 2 at green, 4 at orange.
    static constexpr int32_t kStances[kAlertLevels] = {2, 4, 3, 3};
    const int32_t stance = kStances[alertLevel];
    if (task.type == kSquadNone) {
        task.SetFollow(params.assignedUnitId, stance);
        HandOutTask();
    } else if (task.type == kSquadFollowUnit && task.moveType != stance) {
        task.SetNone(30);
        repeatRoleStep = true;
    }
}

// Derives the squad task's result from the units' tasks and stamps the current node as visited.
void SquadAI::UpdateTaskState()
{
    if (aictx::NodeCount() > 0 && actNodeId >= 0 && actNodeId < static_cast<int32_t>(nodeInfos.size()))
        nodeInfos[static_cast<size_t>(actNodeId)].lastVisited = aictx::Now();
    if (task.type == kSquadNone) {
        task.finished = true;
        return;
    }
    // These tasks have no end that the units' results could signal, so they run until something
    // else replaces them.
    if (task.type == kSquadFollowUnit || task.type == kSquadFight || task.type == kSquadFlee) return;
    bool allDone = true, anyFailed = false;
    for (const TactUnit* unit : activeUnits) {
        const UnitAI* ai = unit->GetAI();
        if (!ai) continue;
        // A unit whose task is still marked as changed does not count as done, even if its
        // finished flag is set. With no active unit nothing contradicts allDone, and the task
        // finishes.
        allDone = allDone && ai->squadTask.finished && !ai->squadTask.changed;
        anyFailed = anyFailed || ai->squadTask.HasFailed();
    }
    // Success is tested first. Otherwise a single failed unit fails the whole squad task, by
    // raising its failure points to the limit.
    if (allDone)
        task.finished = true;
    else if (anyFailed)
        task.failurePoints = task.maxFailurePoints;
}

// Ranks the active units by their distance to the field, 0 being the nearest. If the field does
// not resolve, the rank is the unit's position in the squad's list, inactive units included.
void SquadAI::SetSquadOrder(const SFieldId& field)
{
    const Field* cell = aictx::GetField(field);
    if (!cell) {
        for (size_t i = 0; i < squad.unitIds.size(); ++i)
            if (UnitAI* ai = aictx::Unit(squad.unitIds[i]) ? aictx::Unit(squad.unitIds[i])->GetAI() : nullptr)
                ai->squadTask.squadOrder = static_cast<int32_t>(i);
        return;
    }
    const jrx::SVec3 at = aictx::FieldPosition(*cell);
    std::vector<std::pair<int64_t, TactUnit*>> ranked;
    for (TactUnit* unit : activeUnits) {
        const jrx::SVec3 p = unit->GetPosition();
        const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
        ranked.emplace_back(static_cast<int64_t>(dx * dx + dy * dy + dz * dz), unit);
    }
    // The stable sort keeps units with equal distance in the order of activeUnits, so the ranks
    // are the same for the same positions.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < ranked.size(); ++i)
        if (UnitAI* ai = ranked[i].second->GetAI()) ai->squadTask.squadOrder = static_cast<int32_t>(i);
}

// Translates the squad task into one task per active unit. The ranks must be set before the loop,
// because the loop reads them for the distances.
void SquadAI::HandOutTask()
{
    const int32_t stance = aimath::MoveTypeStance(task.moveType);
    const int32_t members = static_cast<int32_t>(squad.unitIds.size());
    const Passage* passage = aictx::GetPassage(task.targetPassageId);
    const bool passageTask = task.type == kSquadApproachPassage || task.type == kSquadCrossPassage;
    // The middle field stands for the passage: index 2 of 5 fields.
    if (passageTask && passage && !passage->fields.empty())
        SetSquadOrder(aictx::IdOf(*passage->fields[passage->fields.size() / 2]));
    if (task.type == kSquadGoToPlace) SetSquadOrder(task.targetField);
    for (TactUnit* unit : activeUnits) {
        UnitAI* ai = unit->GetAI();
        if (!ai) continue;
        SquadUnitTask& t = ai->squadTask;
        // Read before Set and written back afterwards, so the rank survives whatever Set resets.
        const int32_t order = t.squadOrder;
        switch (task.type) {
        case kSquadApproachPassage:
        case kSquadCrossPassage:
            t.Set(task.type == kSquadApproachPassage ? kUnitApproachPassage : kUnitCrossPassage);
            t.targetPassageId = task.targetPassageId;
            t.targetNodeId = task.targetNodeId;
            t.idealDist = task.type == kSquadApproachPassage ? aimath::ApproachDistance(members, order)
                                                             : aimath::CrossDistance(order);
            break;
        case kSquadGoToPlace:
            t.Set(task.targetAreaId >= 0 ? kUnitNearFieldInArea : kUnitNearFieldInNode);
            t.targetAreaId = task.targetAreaId;
            t.targetNodeId = task.targetNodeId;
            t.targetField = task.targetField;
            t.idealDist = 100.0f;
            break;
        case 5:
        case 6:
            t.Set(kUnitGoToNode);
            t.targetNodeId = task.targetNodeId;
            break;
        case kSquadFollowUnit: {
            t.Set(kUnitFollow);
            t.targetUnitId = task.targetUnitId;
            const TactUnit* followed = aictx::Unit(task.targetUnitId);
            // A follower takes the stance of the unit it follows, and the task's own only when
            // that unit is gone. The case ends with continue because the common lines below would
            // overwrite this stance and the higher failure limit of 500.
            t.moveStance = followed ? followed->GetMoveStance() : stance;
            t.idealDist = 300.0f;
            t.maxFailurePoints = 500;
            t.squadOrder = order;
            continue;
        }
        // For the remaining types, such as none and wait, the units keep the task they have.
        default: continue;
        }
        t.moveStance = stance;
        t.squadOrder = order;
        t.maxFailurePoints = 100;
    }
    // The units have taken the task over: its wait count runs from now on.
    task.changed = false;
}
