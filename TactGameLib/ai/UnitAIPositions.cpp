// Where a computer unit goes: a random field of a node, a field near a
// passage, near a field of a node or area, a reposition or flight field, a
// field near a followed unit; each spaced from its squad mates' planned
// footprints.
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/AIMath.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"

namespace {

// Used both when drawing stand fields from a node and when FollowUnit tests a field itself, so
// both ways ask for the same room.
constexpr int32_t kClearance = 180;

// Ideal-distance score: 1 at the ideal distance, growing either way.
float RatioScore(float d, float ideal)
{
    // Lower is better, and the score is the same at half and at twice the ideal: for 200, both 100
    // and 400 score 2. The guards avoid dividing by zero; a distance of 0 scores so badly that
    // nearly anything else is preferred.
    if (d > ideal) return ideal > 0.0f ? d / ideal : d;
    return d > 0.0f ? ideal / d : 1e30f;
}

// A random candidate, removed from the list (the last one takes its place).
Field* TakeRandom(std::vector<Field*>& candidates)
{
    if (candidates.empty()) return nullptr;
    // Taking the field out means repeated draws never return the same entry. Filling the gap from
    // the end is quick but changes the order, so callers must not rely on it.
    const size_t i = static_cast<size_t>(aictx::NRand(static_cast<int32_t>(candidates.size())));
    Field* field = candidates[i];
    candidates[i] = candidates.back();
    candidates.pop_back();
    return field;
}

}  // namespace

// Compares footprints as squares on the ground plane, at the place where each mate's plan ends and
// not where it is now. A unit without a squad gets false for any field.
bool UnitAI::IsFieldFreeOfMates(const Field& field) const
{
    const TactSquad* squad = unit.GetSquad();
    if (!squad) return false;
    const jrx::SVec3 own = aictx::ShapePositionOn(unit, field);
    const float r1 = aictx::ShapeRadius(unit);
    for (int32_t id : squad->unitIds) {
        const TactUnit* mate = aictx::Unit(id);
        if (!mate || mate == &unit || !mate->placed || !mate->planner) continue;
        const Field* end = aictx::GetField(mate->planner->GetPlanEndField());
        // A mate whose plan ends on no known field is taken to stay where it stands.
        const jrx::SVec3 at = end ? aictx::ShapePositionOn(*mate, *end) : mate->GetPosition();
        const float reach = r1 + aictx::ShapeRadius(*mate);
        // Both axes must overlap for a clash. With radii 40 and 50 the reach is 90: a mate 80 away
        // in x and 100 in y leaves the field free. Height is ignored.
        if (std::fabs(own.x - at.x) < reach && std::fabs(own.y - at.y) < reach) return false;
    }
    return true;
}

void UnitAI::GoToNode()
{
    const LogicNode* node = aictx::Node(squadTask.targetNodeId);
    const Field* field = node ? node->GetRandomStandField(unit.GetShapeId(), kClearance, false, 10) : nullptr;
    if (field)
        Go(*field, squadTask.moveStance);
    else
        Fail(500);
}

// Draws stand fields from the target node and takes the one whose distance to the passage is
// closest in ratio to the ideal, while keeping a minimum distance and clear of mates.
void UnitAI::GoNearPassage()
{
    const LogicNode* node = aictx::Node(squadTask.targetNodeId);
    const Passage* passage = aictx::GetPassage(squadTask.targetPassageId);
    if (!node || !passage) return Fail(100);
    const float r = aictx::ShapeRadius(unit);
    // Falls from 1 towards 0 as failures add up, which shrinks the minimum distance so that a
    // crowded passage becomes easier to satisfy. With no failure limit it is 0, and so is the
    // minimum.
    const float share = squadTask.maxFailurePoints > 0
                            ? 1.0f - static_cast<float>(squadTask.failurePoints) / squadTask.maxFailurePoints
                            : 0.0f;
    // For a radius of 40 this is 160, or 210 when crossing; after half the allowed failures it is
    // 80 or 105.
    const float minimum =
        (1.5f * r + 100.0f + (squadTask.type == kUnitCrossPassage ? 50.0f : 0.0f)) * std::max(share, 0.0f);
    const Field* best = nullptr;
    float bestScore = 0.0f;
    // A budget, not a count of tries. A failed draw or a scored field costs 2, a field that is too
    // close or crowded costs 1, so rejected fields leave room for more draws. Each path must spend
    // something or the loop would not end.
    for (int32_t slots = aimath::PassageSlots(node->fieldCount); slots > 0;) {
        const Field* field = node->GetRandomStandField(unit.GetShapeId(), kClearance, false, 10);
        if (!field) {
            slots -= 2;
            continue;
        }
        const float d = passage->DistanceToUnit(aictx::IdOf(*field), unit.GetShapeId());
        if (d < minimum || !IsFieldFreeOfMates(*field)) {
            slots -= 1;
            continue;
        }
        slots -= 2;
        const float score = RatioScore(d, squadTask.idealDist);
        if (!best || score < bestScore) {
            best = field;
            bestScore = score;
        }
    }
    if (!best) return Fail(100);
    Go(*best, squadTask.moveStance);
    const Field* own = unit.GetField();
    const LogicNode* at = own ? own->logicNode : nullptr;
    // Applies only when the unit is already inside one of the two nodes the passage joins: the
    // task is then given both as enter-only nodes. This follows Go, so that it applies to the new
    // task.
    if (at && ((passage->from && LogicNode::IsInside(at, passage->from)) ||
               (passage->to && LogicNode::IsInside(at, passage->to)))) {
        if (passage->from) task.AddEnterOnlyNode(passage->from->index);
        if (passage->to) task.AddEnterOnlyNode(passage->to->index);
    }
}

// Makes up to `tries` draws and returns the field whose distance to the target deviates least from
// the ideal. For an ideal of 200, fields at 100 and at 300 both deviate by 0.5. Null if no draw
// gave a field free of mates.
const Field* UnitAI::NearestToIdeal(int32_t tries, const Field& target, const std::function<const Field*()>& draw) const
{
    const jrx::SVec3 p = aictx::ShapePositionOn(unit, target);
    // Kept at 1 or more because it is a divisor below.
    const float ideal = std::max(squadTask.idealDist, 1.0f);
    return aictx::SmallestOf(
        tries,
        [&]() -> const Field* {
            const Field* field = draw();
            return field && IsFieldFreeOfMates(*field) ? field : nullptr;
        },
        [&](const Field& field) { return std::fabs(Distance(aictx::FieldPosition(field), p) - ideal) / ideal; });
}

void UnitAI::GoNearFieldInNode()
{
    const LogicNode* node = aictx::Node(squadTask.targetNodeId);
    const Field* target = aictx::GetField(squadTask.targetField);
    if (!node || !target) return Fail(100);
    const Field* best = NearestToIdeal(aimath::NearFieldTries(node->fieldCount), *target, [&] {
        return node->GetRandomStandField(unit.GetShapeId(), kClearance, true, 10);
    });
    if (!best) return Fail(100);
    Go(*best, squadTask.moveStance);
    const Field* own = unit.GetField();
    // As in GoNearPassage, the node is added only if the unit is already inside it; from outside,
    // the way there has to cross other nodes.
    if (own && own->logicNode && LogicNode::IsInside(own->logicNode, node)) task.AddEnterOnlyNode(node->index);
}

void UnitAI::GoNearFieldInArea()
{
    const CArea* area = aictx::Area(squadTask.targetAreaId);
    const Field* target = aictx::GetField(squadTask.targetField);
    if (!area || !target) return Fail(100);
    const Field* best = NearestToIdeal(aimath::NearFieldTries(area->GetFieldCount()), *target,
                                       [&]() -> const Field* { return area->FindStandField(unit, false); });
    if (best)
        Go(*best, squadTask.moveStance);
    else
        Fail(100);
}

// Lists the fields the unit can get to within four seconds from now. The list is empty when no
// game runs or the unit is on no known field. Callers have their own list and may remove entries
// while drawing.
void UnitAI::ReachableFields(std::vector<Field*>& out) const
{
    out.clear();
    PathFinder* finder = TactGame::Exists() ? TactGame::GetPathFinder() : nullptr;
    const Field* start = aictx::GetField(unit.GetFieldId());
    if (!finder || !start) return;
    const TTick now = static_cast<TTick>(aictx::Now());
    const TTick end = AddTime(now, static_cast<TTick>(aictx::TicksPerSecond() * 4.0f));
    finder->FindReachable(unit.GetFieldId(), now, end, unit.id, 2);
    out = finder->ReachableFields();
}

// A squad bound to its assigned ground draws from an assigned area, or from an assigned node if it
// has no areas, or gets null. In these cases `candidates` is neither read nor changed. Only a free
// squad draws from the reachable fields, which uses them up.
const Field* UnitAI::PickRepositionField(std::vector<Field*>& candidates) const
{
    const SquadAI* squadAI = GetSquadAI();
    if (squadAI && !squadAI->canMoveFreelyWhenRedAlert && !squadAI->IsUnrestricted()) {
        const SquadAI::AlertLevelParams& params = squadAI->CurrentParams();
        if (!params.assignedAreasIds.empty()) {
            const int32_t pick = aictx::NRand(static_cast<int32_t>(params.assignedAreasIds.size()));
            const CArea* area = aictx::Area(params.assignedAreasIds[static_cast<size_t>(pick)]);
            return area ? area->GetRandomField() : nullptr;
        }
        if (!params.assignedLogicNodesIds.empty()) {
            const int32_t pick = aictx::NRand(static_cast<int32_t>(params.assignedLogicNodesIds.size()));
            const LogicNode* node = aictx::Node(params.assignedLogicNodesIds[static_cast<size_t>(pick)]);
            return node ? node->GetRandomField(true) : nullptr;
        }
        return nullptr;
    }
    return TakeRandom(candidates);
}

// For k from 1 to 4 it takes the candidate farthest in one map direction: largest y, largest x,
// smallest y, smallest x. Advance thereby samples the edges of the reachable ground and not a
// random cluster. Other values of k give a random field.
const Field* UnitAI::PickField(int32_t k, bool free, std::vector<Field*>& candidates) const
{
    if (!free) return PickRepositionField(candidates);
    int32_t kept = -1;
    if (k >= 1 && k <= 4) {
        for (size_t i = 0; i < candidates.size(); ++i) {
            const int32_t draw = aictx::NRand(10);
            if (kept < 0) {
                kept = static_cast<int32_t>(i);
                continue;
            }
            const Field& a = *candidates[i];
            const Field& b = *candidates[static_cast<size_t>(kept)];
            const int32_t av = (k == 1 || k == 3) ? a.y : a.x;
            const int32_t bv = (k == 1 || k == 3) ? b.y : b.x;
            const bool better = k <= 2 ? av > bv : av < bv;
            // On equal coordinates the later candidate replaces the kept one on a draw below 5, so
            // a row of equal fields does not always yield its first.
            if (better || (av == bv && draw < 5)) kept = static_cast<int32_t>(i);
        }
    }
    if (kept < 0) return TakeRandom(candidates);
    Field* field = candidates[static_cast<size_t>(kept)];
    candidates[static_cast<size_t>(kept)] = candidates.back();
    candidates.pop_back();
    return field;
}

// Among a limited number of draws it goes to the field farthest from where the unit stands, so
// that it really changes place.
void UnitAI::Reposition()
{
    if (!GetSquadAI()) return;
    std::vector<Field*> candidates;
    ReachableFields(candidates);
    if (candidates.empty()) {
        task.SetNone();
        task.waitType = kWaitAlways;
        task.waitTime = 0;
        return;
    }
    const jrx::SVec3 own = unit.GetPosition();
    const Field* best = nullptr;
    float bestScore = 0.0f;
    for (int32_t i = aimath::SearchTries(static_cast<int32_t>(candidates.size())); i > 0; --i) {
        const Field* field = PickRepositionField(candidates);
        // A draw without a result still uses up a try, so a squad without assigned ground ends in
        // the timed wait below.
        if (!field) continue;
        const jrx::SVec3 at = aictx::FieldPosition(*field);
        const float score =
            (at.x - own.x) * (at.x - own.x) + (at.y - own.y) * (at.y - own.y) + (at.z - own.z) * (at.z - own.z);
        if (!best || score > bestScore) {
            best = field;
            bestScore = score;
        }
    }
    if (best) {
        Go(*best, 3);
        task.waitType = kWaitBusy;
        task.waitTime = 0;
    } else {
        task.SetNone();
        task.waitType = kWaitTime;
        task.waitTime = 30;
    }
}

// Picks, among random reachable fields, the one with the greatest sum of square roots of the
// distances to known enemies. `out` is written only on success.
bool UnitAI::FindFleeField(SFieldId& out)
{
    const SquadAI* squadAI = GetSquadAI();
    if (!squadAI || (!aictx::GetField(unit.GetTargetFieldId()) && !aictx::GetField(unit.GetFieldId()))) return false;
    std::vector<Field*> candidates;
    ReachableFields(candidates);
    if (candidates.size() <= 4) return false;
    const Field* best = nullptr;
    float bestSum = 0.0f;
    for (int32_t i = aimath::SearchTries(static_cast<int32_t>(candidates.size())); i > 0; --i) {
        const Field* field = TakeRandom(candidates);
        if (!field) break;
        const jrx::SVec3 at = aictx::FieldPosition(*field);
        float sum = 0.0f;
        // The root favours keeping away from all enemies over being very far from one: distances
        // 100 and 900 give 40, while 500 and 500 give about 44.7.
        for (const TactUnit* enemy : squadAI->Enemies()) sum += std::sqrt(Distance(at, enemy->GetPosition()));
        if (!best || sum > bestSum) {
            best = field;
            bestSum = sum;
        }
    }
    if (best) out = aictx::IdOf(*best);
    return best != nullptr;
}

void UnitAI::Flee()
{
    SFieldId field;
    if (FindFleeField(field)) {
        task.SetGoToField(field, 2, -1);
        task.fromSquad = true;
        task.waitType = kWaitBusy;
    } else {
        task.SetNone();
        task.waitType = kWaitAlways;
    }
    task.waitTime = 0;
}

// Spreads outwards from the field the followed unit is heading for, then picks a free stand field
// that is near the ideal distance from that unit and short to reach.
void UnitAI::FollowUnit()
{
    const TactUnit* followed = aictx::Unit(squadTask.targetUnitId);
    Field* start = followed ? aictx::GetField(followed->GetTargetFieldId()) : nullptr;
    if (!start) {
        task.SetNone();
        return;
    }
    // The fields connected to the followed unit's destination within 600 units.
    const jrx::SVec3 centre = aictx::FieldPosition(*start);
    std::vector<Field*> connected{start};
    std::deque<Field*> open{start};
    while (!open.empty() && connected.size() < 100000) {
        Field* field = open.front();
        open.pop_front();
        for (int d = 0; d < kDirectionCount; ++d) {
            Field* next = field->GetNeighbour(d);
            if (!next || std::find(connected.begin(), connected.end(), next) != connected.end()) continue;
            // A field out of range is not spread from either, so ground within range that connects
            // only through outside fields is not found.
            if (Distance(aictx::FieldPosition(*next), centre) > 600.0f) continue;
            connected.push_back(next);
            open.push_back(next);
        }
    }
    const jrx::SVec3 f = followed->GetPosition();
    const jrx::SVec3 o = unit.GetPosition();
    // At least 1, as it is the divisor of the ratio below and both units may share a position.
    const float fo = std::max(Distance(f, o), 1.0f);
    const float ideal = squadTask.idealDist;
    const Field* best = nullptr;
    float bestScore = 0.0f;
    for (const Field* field : connected) {
        if (!field->CanStand(unit.GetShapeId(), kClearance) || !IsFieldFreeOfMates(*field)) continue;
        const jrx::SVec3 c = aictx::ShapePositionOn(*followed, *field);
        const float ratio = Distance(c, o) / fo;
        // The first term rates the way to go, the second the distance kept. With the units 400
        // apart and an ideal of 200, a field halfway scores 0.125 + 1, while one 200 beyond the
        // followed unit scores 1.125 + 1, so the near side wins.
        const float score = 0.5f * ratio * ratio + RatioScore(Distance(c, f), ideal);
        if (!best || score < bestScore) {
            best = field;
            bestScore = score;
        }
    }
    if (best)
        Go(*best, squadTask.moveStance);
    else
        task.SetNone();
}
