// The unit manager's small services shared by orders, scripts, the
// tactical game and the console: undo and stance orders, falls and
// standing up, placement, footprint distances, the selection by slot, the
// forecast flags and the bodies' debug drawing.
#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "VyxLib/animation/AnimSubject.h"

namespace {

// Upper bound for the search in PlaceUnitAtRandom. A draw that finds no field uses up an attempt
// too, so the loop ends even on a map without room for the unit.
constexpr int32_t kPlaceAttempts = 200;

// Null when no battle runs, when it has no node tree or when no node bears the name. The callers
// rely on this: a node in hand means that TactGame exists.
const LogicNode* FindLogicNode(const std::string& name)
{
    const LogicNodeTree* tree = TactGame::Exists() ? TactGame::GetLogicNodeTree() : nullptr;
    return tree ? tree->FindNodeByName(name) : nullptr;
}

// The node's own fields, then its children's, depth first.
void CollectNodeFields(const LogicNode& node, std::vector<const Field*>& out)
{
    // The order matters to FreeNodeField, which takes the first match and falls back on the front
    // entry, so a node's own fields win over those of its children.
    for (const Field* cell : node.OwnFields()) out.push_back(cell);
    for (const std::unique_ptr<LogicNode>& child : node.children) CollectNodeFields(*child, out);
}

// The free field of the node for the unit: unclaimed from now on, else
// unclaimed within the short window, else the node's first field.
const Field* FreeNodeField(const LogicNode& node, const TactUnit& unit)
{
    // Must only be called with a node found through FindLogicNode, because the grid is
    // dereferenced without a test.
    std::vector<const Field*> cells;
    CollectNodeFields(node, cells);
    const FieldMng& grid = *TactGame::GetFieldMng();
    // The strict pass runs over every field before the lenient one starts. With field A claimed 10
    // ticks ahead and field B claimed 50 ticks ahead, the first pass refuses both and the second
    // takes B, whose claim lies beyond the 30 ticks of the short window.
    for (const bool shortWindow : {false, true})
        for (const Field* cell : cells)
            if (unit.CanStandAt(grid.GetId(*cell), true, shortWindow)) return cell;
    // This last choice has passed no standing test, which is why PlaceUnitInNode answers with the
    // unit's placed flag and not with the mere finding of a field.
    return cells.empty() ? nullptr : cells.front();
}

// The field and shape of the unit in `mode` (see GetUnitDistance); false
// when the data or the plan step is missing.
bool FieldAndShape(const TactUnit& unit, int32_t mode, SFieldId& field, int32_t& shape)
{
    // Planned data is predicted ahead only for placed units of the player's squad. For any other
    // unit in a planned mode the end of its plan has to be read from the last plan step instead.
    if (mode == 0 || (unit.placed && unit.IsInPlayerSquad())) {
        const UnitPredictData* data = unit.GetPredictData(mode);
        if (!data) return false;
        field = data->field;
        shape = data->shapeId;
        return true;
    }
    const CAtomicPlan* last = unit.planner ? unit.planner->plan.Last() : nullptr;
    if (!last) return false;
    // A negative x marks a step without a target field. A last step going from x 4 to x 5 yields
    // the field at x 5, where the unit will end up, while a step that stays in place yields its
    // own field.
    field = last->targetField.x >= 0 ? last->targetField : last->field;
    shape = last->shapeId;
    return true;
}

}  // namespace

int32_t UnitMng::UndoLastOrder(int32_t unitId)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    if (!unit->CanPlan()) return kPlanRefused;
    TactUnitPlanner& planner = *unit->planner;
    const std::vector<CAtomicPlan>& steps = planner.plan.atomicPlans;
    if (steps.empty()) return kPlanOk;
    // The last head step's start, by place in the plan, not by index.
    const auto head =
        std::find_if(steps.rbegin(), steps.rend(), [](const CAtomicPlan& step) { return step.headAction; });
    // Copied by value before CutAndHold changes the plan, since `steps` and `head` refer into that
    // plan. Without a head step the whole plan goes, from its first step on.
    TTick cut = head != steps.rend() ? head->timeStart : steps.front().timeStart;
    const TTick next = AddTime(planner.current.tick, 1);
    // What has already run cannot be undone. At tick 100 an order begun at tick 90 is cut at 101,
    // one that starts at 140 is cut at 140. kTickNever is a marker and not a time, so it is kept
    // out of the comparison.
    if (cut != kTickNever && cut < next) cut = next;
    CutAndHold(*unit, cut);
    return kPlanOk;
}

int32_t UnitMng::TakeStance(int32_t unitId, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    TactUnitPlanner& planner = *unit->planner;
    planner.CutPlan(mode == 1, false, true);
    // Read after the cut, so that the new stance builds on the one the unit holds where the new
    // steps begin. An emptied plan leaves the current stance as the base.
    const CAtomicPlan* last = planner.plan.Last();
    SStance stance = last ? last->stance : planner.current.stance;
    stance.stand = unit->planingStandStanceMode;
    stance.attack = 1;
    stance.move = 0;
    // The result is only reported at the end. Even when the stance cannot be planned, the plan was
    // already cut and still needs its open wait and its closing.
    const bool changed = planner.ChangeStance(stance);
    planner.AppendWait(kTickNever);
    FinishPlanChange(*unit);
    return changed ? kPlanOk : kPlanStanceFailed;
}

int32_t UnitMng::StartFalling(int32_t unitId, const jrx::SVec3& source, float strength)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    // The fall state is read here and in the two tests below before it is overwritten. A lying
    // unit counts as already falling for the choice of speech, yet still has its commanderTime
    // reset, because that test looks at kFalling alone.
    CUnitFallMng& fall = *unit->GetFallMng();
    const bool alreadyFalling = fall.fallState == CUnitFallMng::kFalling || fall.fallState == CUnitFallMng::kLying;
    unit->PlaySpeech(unit->IsAlive() && !alreadyFalling ? kSpeechFall : kSpeechDeath, 1.0f, false, false);
    if (fall.fallState != CUnitFallMng::kFalling) unit->commanderTime = 0;
    fall.fallState = CUnitFallMng::kFalling;
    unit->planner->ClearPlan();
    unit->planner->PlanFall(source, strength);
    FinishPlanChange(*unit);
    return kPlanOk;
}

int32_t UnitMng::StandUp(int32_t unitId, const SFieldId& field, int32_t dir)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    // Tested before anything is touched, so a refused call leaves speech, fall state and plan as
    // they were.
    if (!unit->IsFalling()) return kPlanRefused;
    unit->PlaySpeech(kSpeechStandUp, 1.0f, false, false);
    unit->GetFallMng()->fallState = CUnitFallMng::kGettingUp;
    unit->planner->ClearPlan();
    unit->planner->PlanStandUp(field, dir);
    unit->planner->AppendWait(kTickNever);
    FinishPlanChange(*unit);
    return kPlanOk;
}

void UnitMng::DebugDrawBodies() const
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->placed) unit->DebugDrawSkeleton();
}

bool UnitMng::PlaceUnitAtRandom(int32_t unitId)
{
    TactUnit* unit = GetUnit(unitId);
    FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!unit || !grid) return false;
    // A unit that is already placed skips the loop: it stays where it is and the answer is true.
    for (int32_t attempt = 0; attempt < kPlaceAttempts && !unit->placed; ++attempt) {
        const Field* cell = grid->FindRandomStandable(true, unit->GetShapeId(), static_cast<int>(unit->GetHeight()));
        if (!cell) continue;
        const SFieldId field = grid->GetId(*cell);
        unit->Place(field, ChooseFacing(unit, field), true, false);
    }
    return unit->placed;
}

bool UnitMng::PlaceUnitInNode(int32_t unitId, const std::string& nodeName)
{
    TactUnit* unit = GetUnit(unitId);
    const LogicNode* node = FindLogicNode(nodeName);
    const Field* cell = unit && node ? FreeNodeField(*node, *unit) : nullptr;
    if (!cell) return false;
    const SFieldId field = TactGame::GetFieldMng()->GetId(*cell);
    unit->Place(field, ChooseFacing(unit, field), true, false);
    return unit->placed;
}

bool UnitMng::IsUnitInNode(int32_t unitId, const std::string& nodeName) const
{
    const TactUnit* unit = GetUnit(unitId);
    const LogicNode* node = FindLogicNode(nodeName);
    const Field* cell = unit && unit->placed ? unit->GetField() : nullptr;
    return node && cell && LogicNode::IsInside(cell->logicNode, node);
}

void UnitMng::MoveUnitTo(int32_t unitId, const SFieldId& field)
{
    TactUnit* unit = GetUnit(unitId);
    // Tested while the unit is still placed, so that a refusal leaves it standing where it was.
    // Other units' claims count from now on, without the short window.
    if (!unit || !unit->CanStandAt(field, true, false)) return;
    unit->Unplace();
    unit->Place(field, 0, false, false);
}

float UnitMng::GetUnitDistance(int32_t unitA, int32_t modeA, int32_t unitB, int32_t modeB) const
{
    const TactUnit* a = GetUnit(unitA);
    const TactUnit* b = GetUnit(unitB);
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    SFieldId fieldA, fieldB;
    int32_t shapeA = 0, shapeB = 0;
    // FLT_MAX stands for "no distance", so a caller testing for nearness sees a missing unit as
    // out of reach. The two modes are independent: modes 0 and 1 measure from where A is now to
    // where B's plan leads.
    if (!a || !b || !grid || !shapes || !FieldAndShape(*a, modeA, fieldA, shapeA) ||
        !FieldAndShape(*b, modeB, fieldB, shapeB))
        return FLT_MAX;
    const Field* cellA = grid->GetField(fieldA);
    const Field* cellB = grid->GetField(fieldB);
    return cellA && cellB ? shapes->FootprintDistance(cellA, shapeA, cellB, shapeB) : FLT_MAX;
}

float UnitMng::GetFieldDistance(int32_t unitId, int32_t mode, const SFieldId& field) const
{
    const TactUnit* unit = GetUnit(unitId);
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    SFieldId own;
    int32_t shape = 0;
    if (!unit || !grid || !shapes || !FieldAndShape(*unit, mode, own, shape)) return FLT_MAX;
    const Field* from = grid->GetField(own);
    const Field* to = grid->GetField(field);
    // The shape belongs to the unit's field `from`; the asked field counts as a single field
    // without a footprint.
    return from && to ? shapes->DistanceToFootprint(*to, *from, shape) : FLT_MAX;
}

bool UnitMng::IsUnitInArea(const TactUnit* unit, const CArea* area)
{
    return unit && area && area->ContainsAnyCoveredField(unit->GetField(), unit->GetShapeId());
}

void UnitMng::SelectUnitBySlot(int32_t slot, bool add, bool stampTime, bool speech)
{
    CSelection* selection = BattleSelection();
    // Slot -1 is every unit outside the player's squad: only 0 to 6 select.
    TactUnit* unit = slot >= 0 && slot < TactUnit::kPlayerSlots ? GetUnitBySlot(slot) : nullptr;
    if (!selection || !unit) return;
    if (!unit->placed || !unit->IsAlive() || !unit->IsInPlayerSquad()) {
        // A unit that cannot be selected is dropped whatever `add` says, and the others stay
        // selected. Its marker is touched only if it really was in the selection.
        if (selection->RemoveUnit(unit->id)) unit->SetMarkerState(TactUnit::kMarkerOff);
        return;
    }
    // Three outcomes: a unit not yet selected joins, a selected one with `stampTime` stays and
    // only gets a new time, and a selected one without it leaves.
    if (add) {
        if (!selection->IsSelected(unit->id)) {
            if (stampTime) unit->commanderTime = GetTickCount();
            selection->AddUnit(unit->id);
        } else if (stampTime) {
            unit->commanderTime = GetTickCount();
        } else {
            selection->RemoveUnit(unit->id);
            unit->SetMarkerState(TactUnit::kMarkerOff);
        }
    } else {
        // The markers go off while the ids are still known, as Clear drops them. With units 3 and
        // 5 selected, choosing 5 alone turns both off, and the loop further down turns 5 on again.
        for (const int32_t id : selection->unitsIds)
            if (TactUnit* selected = GetUnit(id)) selected->SetMarkerState(TactUnit::kMarkerOff);
        if (stampTime) unit->commanderTime = GetTickCount();
        selection->Clear();
        selection->AddUnit(unit->id);
    }
    for (const int32_t id : selection->unitsIds)
        if (TactUnit* selected = GetUnit(id)) selected->SetMarkerState(TactUnit::kMarkerOn);
    // Own units and an enemy are not selected together. If the toggle has just emptied the
    // selection, the selected enemy stays.
    if (selection->GetUnitCount() > 0) selectedEnemyId = -1;
    if (speech && selection->GetMainUnit() == unit) unit->PlaySpeech(kSpeechSelected, 1.0f, true, false);
}

void UnitMng::ClearSelection()
{
    CSelection* selection = BattleSelection();
    if (!selection) return;
    // Must come before Clear, which forgets whose markers are on. Selection times and
    // selectedEnemyId are left alone.
    for (const int32_t id : selection->unitsIds)
        if (TactUnit* unit = GetUnit(id)) unit->SetMarkerState(TactUnit::kMarkerOff);
    selection->Clear();
}

void UnitMng::ClearForecastFlags()
{
    // Units without threat slots are skipped. Only the flag is reset; the other contents of a slot
    // stay.
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->threatSlots)
            for (int slot = 0; slot < TactUnit::kPlayerSlots; ++slot) unit->threatSlots[slot].hasDirect = false;
}
