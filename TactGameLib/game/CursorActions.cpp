// The cursor of the battle: what a click at the cursor would mean (an
// action code, a cursor picture and an order preview) and, on the order
// button, the order itself; the unit pick, the ground point, the field
// under the cursor, the select button and the facing drag.
#include <algorithm>
#include <cmath>
#include <string>

#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/game/UnitPick.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/ThrowArcPreview.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "VyxLib/items/Item.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace {

// The facing drag shows a facing beyond this length and turns the units on
// release beyond the shorter one.
constexpr float kDragShowLength = 45.0f;
constexpr float kDragTurnLength = 30.0f;
constexpr int32_t kModeAttack = 0, kModeMove = 1, kModeInteract = 2, kModeAutomatic = 4;
constexpr int32_t kCursorShotOrdinary = 1, kCursorShotSpecialA = 2, kCursorShotSpecialB = 3, kCursorShotSpecialC = 4,
                  kCursorShotArea = 5, kCursorShotAutonomous = 6;

// The pick ray of window pixel (x, y): the scene takes points of the
// window as fractions of its size, y from the top.
bool CursorRay(const TactControlState& window, int32_t x, int32_t y, jrx::SVec3& start, jrx::SVec3& end)
{
    const TactScene* scene = TactGame::GetEngineScene() ? TactGame::GetTactScene() : nullptr;
    if (!scene || window.windowWidth <= 0 || window.windowHeight <= 0) return false;
    return scene->PickPoint(window.ViewFractionX(x), static_cast<float>(y) / static_cast<float>(window.windowHeight),
                            start, end);
}

// The main unit's height for its planned stand stance.
int PlannedStandHeight(const TactUnit& unit)
{
    const UnitPredictData* planned = unit.GetPredictData(1);
    const int32_t stance = planned ? planned->stance.stand : 0;
    return static_cast<int>(unit.GetHeightInStance(stance));
}

// The main unit's default footprint can stand on the field at that height.
bool CanStandOn(const TactUnit& unit, const Field& field)
{
    return field.CanStand(unit.defaultShapeId, PlannedStandHeight(unit));
}

// Where a move to the cursor goes: the field under it when the unit can
// stand there. Where the ray met the scene and no field lies under it (the
// land drawn beyond the grid's edge, the top of a crate) the player still
// points at ground: the nearest field the unit can stand on; not so where
// he points at a unit (`onUnit`). Null otherwise.
const Field* MoveFieldAt(const FieldMng* grid, const TactUnit& unit, const TactGame::SCursorPicks& picks, bool onUnit)
{
    if (picks.field) return CanStandOn(unit, *picks.field) ? picks.field : nullptr;
    if (!grid || !picks.hitNode || onUnit || unit.IsHomingMissile()) return nullptr;
    return grid->FindStandableNear(picks.hitPoint, unit.defaultShapeId, PlannedStandHeight(unit));
}

// The action on a living unit under the cursor for the shot kind; 0 when
// the kind has none.
int32_t UnitAction(int32_t shotKind, int32_t aimTarget)
{
    switch (shotKind) {
    case kCursorShotOrdinary: return aimTarget == -1 ? TactGame::kActionAttackUnit : TactGame::kActionAimedAttack;
    case kCursorShotSpecialA: return TactGame::kActionUseItemOnUnit;
    case kCursorShotSpecialB:
    case kCursorShotSpecialC: return TactGame::kActionUseSpecialOnUnit;
    default: return 0;
    }
}

// The item of the unit's active hands for `modifier`: its weapon hand in
// the state the modifier plans from.
const CItem* ActiveHandItem(const TactUnit& unit, int32_t modifier)
{
    return unit.GetHandItem(TactUnit::kWeaponHand, CSelection::AppendFlag(unit, modifier));
}

// The ground slot of the field holds at least one item.
bool ItemsLieOn(const GroundMng* ground, const SFieldId& field)
{
    const GroundSlot* slot = ground ? ground->GetGround().GetSlot(field) : nullptr;
    return slot && !slot->IsEmpty();
}

}  // namespace

TactGame::SCursorPicks TactGame::CastCursorRays(int32_t x, int32_t y) const
{
    SCursorPicks picks;
    picks.hasRay = CursorRay(controlState, x, y, picks.rayStart, picks.rayEnd);
    if (!picks.hasRay) return picks;
    const TactScene& scene = *tactScene;
    // The ray goes on through the walls cut away from the view to what the
    // player sees behind them.
    const CutAwayWalls& cut = scene.GetCutAwayWalls();
    const jrx::SVec3 way = picks.rayEnd - picks.rayStart;
    const SeeThrough onTheWalls = [&](const jrx::SVec3& point, jrx::SVec3& beyond) {
        return cut.Passes(point, way, picks.hitNode, beyond);
    };
    const bool met = CastPast(
        picks.rayStart, picks.hitPoint,
        [&](const jrx::SVec3& start, jrx::SVec3& point) {
            int nodeId = -1;
            picks.hitNode = scene.RayCast(start, picks.rayEnd, point, nodeId, doorPickClasses, 0);
            return picks.hitNode != nullptr;
        },
        onTheWalls);
    if (!met) picks.hitNode = nullptr;
    if (!picks.hitNode) picks.hitPoint = {kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    if (fieldMng)
        picks.field = fieldMng->GetFieldUnderCursor(
            scene, controlState.ViewFractionX(x), static_cast<float>(y) / static_cast<float>(controlState.windowHeight),
            // The field's ray passes what the cursor's passed: not a door
            // drawn in a wall cut away, which the cursor stopped at.
            [&](const jrx::SVec3& point, jrx::SVec3& beyond) {
                return (!picks.hitNode ||
                        picks.rayStart.DistanceSq(point) < picks.rayStart.DistanceSq(picks.hitPoint)) &&
                       cut.Passes(point, way, nullptr, beyond);
            });
    return picks;
}

int32_t TactGame::AnalyseCursor(int32_t modifier, int32_t x, int32_t y, SCursorTarget& target)
{
    return AnalysePicks(modifier, CastCursorRays(x, y), target);
}

int32_t TactGame::AnalysePicks(int32_t modifier, const SCursorPicks& picks, SCursorTarget& target)
{
    target = SCursorTarget();
    if (picks.hitNode) {
        target.doorId = doorMng ? doorMng->FindDoorByModel(picks.hitNode) : -1;
        target.nodeInfo = nodesInfoMng ? nodesInfoMng->NodeOfModel(picks.hitNode, false) : nullptr;
        target.point = picks.hitPoint;
    }
    int32_t unitIndex = -1;
    if (picks.hasRay && PickUnitOnRay(picks.rayStart, picks.rayEnd, unitIndex, true)) {
        TactUnit* unit = unitMng->GetUnit(unitIndex);
        if (unit && unit->IsVisibleToPlayer()) target.unit = unit;
    }
    bool itemsOnGround = false;
    if (picks.field && fieldMng) {
        if (target.doorId == -1 && doorMng) target.doorId = doorMng->FindDoorByField(picks.field);
        target.field = fieldMng->GetId(*picks.field);
        if (debugInfo.placeUnitArmed) return kActionPlaceConsoleUnit;
        itemsOnGround = ItemsLieOn(groundMng.get(), target.field);
    }
    const TactUnit* main = playerSelection.GetMainUnit();
    if (!main) return kActionNothing;

    const CItem* item = ActiveHandItem(*main, modifier);
    const int32_t shotKind = CItem::GetShotKind(item);
    const Field* moveField = MoveFieldAt(fieldMng.get(), *main, picks, target.unit != nullptr);
    const auto moveThere = [&] {
        target.field = fieldMng->GetId(*moveField);
        return kActionMove;
    };
    if (moveField && cursorMode == kModeMove) return moveThere();
    const bool canUse = main->CanManipulate();
    if (cursorMode == kModeInteract && canUse) {
        if (target.doorId != -1) return kActionUseDoor;
        if (itemsOnGround) return kActionPickUp;
    }
    if (cursorMode == kModeAttack) {
        if (shotKind == kCursorShotArea && target.PointSet()) return kActionAttackPoint;
        if (shotKind == kCursorShotOrdinary && target.PointSet() && main->planingAttackMode == 1)
            return kActionAttackPoint;
        if (shotKind == kCursorShotAutonomous && picks.field) return kActionPlaceAutonomous;
    }
    if (target.unit && target.unit->IsAlive() && item) {
        target.aimTarget = main->GetSniperTargetIndex(item, target.unit);
        const bool enemy = target.unit->IsHostileToPlayer();
        int32_t action = 0;
        if (cursorMode == kModeAttack) action = UnitAction(shotKind, target.aimTarget);
        if (cursorMode == kModeAutomatic)
            action = enemy || shotKind != kCursorShotOrdinary ? UnitAction(shotKind, target.aimTarget) : 0;
        if (action != 0) return action;
    }
    if (cursorMode == kModeAutomatic && target.doorId != -1 && canUse) return kActionUseDoor;
    if (cursorMode == kModeAttack && shotKind == kCursorShotOrdinary && target.PointSet()) return kActionAttackPoint;
    if (cursorMode != kModeAutomatic) return kActionNothing;
    if (itemsOnGround && canUse) return kActionPickUp;
    return moveField ? moveThere() : kActionNothing;
}

void TactGame::ChooseCursorShape(int32_t action, const SFieldId& hovered)
{
    cursorShape = 1;
    if (dragActive) {
        cursorShape = 12;
        return;
    }
    const TactUnit* main = playerSelection.GetMainUnit();
    // Orders from the planned state queue behind the plan; their pictures
    // are the next ones.
    const int32_t queued = main && CSelection::AppendFlag(*main, planModifier) == 1 ? 1 : 0;
    switch (action) {
    case kActionAttackPoint: cursorShape = 16 + queued; break;
    case kActionAttackUnit:
    case kActionAimedAttack: cursorShape = 14 + queued; break;
    case kActionMove: {
        const Field* field = fieldMng ? fieldMng->GetField(hovered) : nullptr;
        if (!main || !field || !CanStandOn(*main, *field)) {
            cursorShape = 3;
            break;
        }
        // The stance all selected units share is the main unit's; where
        // they differ the main unit's counts too.
        switch (main->planingMoveStanceMode) {
        case 2: cursorShape = 4 + queued; break;
        case 3: cursorShape = 6 + queued; break;
        case 4: cursorShape = 8 + queued; break;
        default: cursorShape = 10 + queued; break;
        }
        break;
    }
    case kActionUseDoor:
    case kActionPickUp: cursorShape = 22 + queued; break;
    case kActionUseItemOnUnit: cursorShape = 18 + queued; break;
    case kActionUseSpecialOnUnit: cursorShape = 20 + queued; break;
    case kActionPlaceAutonomous: cursorShape = 24 + queued; break;
    default: break;
    }
}

void TactGame::UpdateCursor()
{
    if (controlState.pointerOverPanel) {
        if (aimTargetChosen && aimTargetIndex != -1 && aimTargetUnitId != -1 && aimTargetPart != -1 &&
            ShowAttackPreview(kActionAimedAttack, kUnsetPoint, SFieldId{}, aimTargetUnitId, aimTargetIndex,
                              aimTargetPart))
            return;
        ClearAttackPreviews();
        return;
    }
    SCursorTarget target;
    const int32_t action = AnalyseCursor(planModifier, controlState.pointerX, controlState.pointerY, target);
    hoveredField[0] = debugInfo.cursorField[0] = target.field.x;
    hoveredField[1] = debugInfo.cursorField[1] = target.field.y;
    hoveredField[2] = debugInfo.cursorField[2] = target.field.posInList;
    hoveredUnitIndex = target.unit ? target.unit->id : -1;
    ChooseCursorShape(action, target.field);

    // A facing the drag showed stays while the drag lasts.
    if (unitMng && !dragActive)
        for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) unit->HideFacingPreview();
    if (planMarkers) planMarkers->HideMarkers();
    const TactUnit* main = playerSelection.GetMainUnit();
    if (action == kActionMove && !debugInfo.drawShapeUnderCursor) ShowShapeAtCursor(main ? main->defaultShapeId : 0);

    const bool onPlace = action == kActionAttackPoint || action == kActionPlaceAutonomous;
    const bool onUnit = target.unit && (action == kActionAttackUnit || action == kActionAimedAttack ||
                                        action == kActionUseItemOnUnit || action == kActionUseSpecialOnUnit);
    if (onPlace && ShowAttackPreview(action, target.point, target.field, -1, -1, -1)) return;
    if (onUnit && ShowAttackPreview(action, target.point, target.field, target.unit->id, -1, -1)) return;
    ClearAttackPreviews();
}

bool TactGame::ShowAttackPreview(int32_t action, const jrx::SVec3& point, const SFieldId& field, int32_t unitId,
                                 int32_t sniperTarget, int32_t sniperItem)
{
    if (!playerSelection.ComputeLinesOfFire(action, point, field, unitId, true, true)) return false;
    playerSelection.ComputeAttackForecast(action, point, field, unitId, sniperTarget, sniperItem);
    return true;
}

void TactGame::ClearAttackPreviews()
{
    if (!unitMng) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        unit->canFire = false;
        if (CThrowArcPreview* arc = unit->GetThrowArc()) arc->Hide();
    }
    unitMng->ClearForecastFlags();
}

void TactGame::OrderAtCursor(int32_t x, int32_t y, int32_t modifier)
{
    if (suspended || !unitMng || unitMng->GetUnitCount() == 0) return;
    SCursorTarget target;
    const int32_t action = AnalyseCursor(modifier, x, y, target);
    const TactUnit* main = playerSelection.GetMainUnit();
    const bool delayed = main && main->planingAttackMode == 2;
    switch (action) {
    case kActionPlaceAutonomous: playerSelection.Attack(-1, -1, -1, nullptr, &target.field, modifier, false); break;
    case kActionAttackPoint: playerSelection.Attack(-1, -1, -1, &target.point, nullptr, modifier, false); break;
    case kActionAttackUnit:
    case kActionUseItemOnUnit:
    case kActionUseSpecialOnUnit:
        if (target.unit) playerSelection.Attack(target.unit->id, -1, -1, nullptr, nullptr, modifier, delayed);
        break;
    case kActionAimedAttack:
        // The battle window asks for the body part next and sets the rest.
        aimTargetIndex = target.aimTarget;
        aimTargetUnitId = target.unit ? target.unit->id : -1;
        aimTargetPart = -1;
        aimTargetChosen = false;
        return;
    case kActionMove: {
        // A group ends anywhere near the field it is sent to; a soldier alone
        // must reach it, else he goes as near as he gets.
        const bool alone = main && playerSelection.GetUnitCount() == 1;
        playerSelection.MoveTo(alone ? ReachableMoveField(*main, target.field, modifier) : target.field, modifier,
                               SFormationInfo{true, 0, true, -1}, false, -1, false, true);
        break;
    }
    case kActionUseDoor: playerSelection.UseDoor(target.doorId, modifier); break;
    case kActionPlaceConsoleUnit:
        PlaceConsoleUnit(target.field);
        debugInfo.placeUnitArmed = false;
        break;
    case kActionPickUp: playerSelection.PickUpItems(target.field, modifier); break;
    default: TellWhyNoMove(main, target.field); break;
    }
    aimTargetIndex = aimTargetUnitId = aimTargetPart = -1;
    aimTargetChosen = false;
}

SFieldId TactGame::ReachableMoveField(const TactUnit& main, const SFieldId& field, int32_t modifier)
{
    const Field* goal = fieldMng ? fieldMng->GetField(field) : nullptr;
    if (!goal || !pathFinder) return field;
    const bool append = CSelection::AppendFlag(main, modifier) == 1;
    const UnitPredictData* from = main.GetPredictData(append ? 1 : 0);
    const SFieldId start = append ? main.planner->GetPlanEndField() : main.GetFieldId();
    const TTick tick = from ? from->tick : 0;
    // A way there keeps the field, also one another unit holds: a homing
    // missile steered at an enemy flies into him.
    Target there;
    there.centerFieldId = field;
    std::vector<Field*> way;
    if (pathFinder->FindPath(start, there, tick, way, main.id, main.planingMoveStanceMode)) return field;
    pathFinder->FindReachable(start, tick, kTickNever, main.id, main.planingMoveStanceMode);
    const std::vector<Field*>& reached = pathFinder->ReachableFields();
    if (reached.empty()) return field;
    const jrx::SVec3 aim = fieldMng->GetFieldPosition(*goal);
    const auto nearer = [&](const Field* a, const Field* b) {
        return (fieldMng->GetFieldPosition(*a) - aim).LengthSq() < (fieldMng->GetFieldPosition(*b) - aim).LengthSq();
    };
    return fieldMng->GetId(**std::min_element(reached.begin(), reached.end(), nearer));
}

void TactGame::TellWhyNoMove(const TactUnit* main, const SFieldId& field) const
{
    const Field* cell = fieldMng ? fieldMng->GetField(field) : nullptr;
    if (!main || !cell || (cursorMode != kModeMove && cursorMode != kModeAutomatic) || CanStandOn(*main, *cell)) return;
    ShowPlanResultMessage(UnitMng::kCannotStand, *main, nullptr);
}

bool TactGame::PickUnit(int32_t x, int32_t y, int32_t& unitIndex, bool visibleOnly)
{
    jrx::SVec3 start, end;
    return CursorRay(controlState, x, y, start, end) && PickUnitOnRay(start, end, unitIndex, visibleOnly);
}

// A unit without a physical body counts as hit where the coarse test
// found it.
bool TactGame::PickUnitOnRay(const jrx::SVec3& start, const jrx::SVec3& end, int32_t& unitIndex, bool visibleOnly) const
{
    if (!unitMng) return false;
    const jrx::SVec3 ray = end - start;
    const float rayLength = ray.Length();
    std::vector<SUnitPick> picks;
    for (int i = 0; i < unitMng->GetUnitCount(); ++i) {
        const TactUnit& unit = *unitMng->GetUnit(i);
        if (!unit.placed || (visibleOnly && !unit.IsVisibleToPlayer())) continue;
        float coarse = 0.0f;
        if (!unit.IsHitByRay(start, ray, coarse)) continue;
        SUnitPick pick{i, true, coarse};
        SPhysHitResult fine;
        if (unit.TestRayAgainstBody(start, ray, fine)) {
            pick.hit = fine.hit;
            pick.distance = fine.t * rayLength;
            pick.missDistance = fine.hit ? -1.0f : fine.distance;
        }
        picks.push_back(pick);
    }
    const int32_t best = ChooseUnitPick(picks);
    if (best == -1) return false;
    unitIndex = best;
    return true;
}

bool TactGame::PickGroundPoint(int32_t x, int32_t y, float height, jrx::SVec3& point) const
{
    jrx::SVec3 start, end;
    if (!CursorRay(controlState, x, y, start, end)) return false;
    const jrx::SVec3 direction = end - start;
    if (direction.z == 0.0f) return false;
    const float t = (height - start.z) / direction.z;
    point = start + t * direction;
    point.z = height;
    return true;
}

bool TactGame::FieldUnderCursor(int32_t x, int32_t y, int32_t shape, SFieldId& field) const
{
    if (!shapeMng || !shapeMng->GetShape(shape)) return false;
    const SCursorPicks picks = CastCursorRays(x, y);
    if (!picks.field) return false;
    field = fieldMng->GetId(*picks.field);
    return true;
}

void TactGame::SelectAtCursor(int32_t x, int32_t y, bool add, bool toggle)
{
    if (suspended || !unitMng || unitMng->GetUnitCount() == 0) return;
    int32_t index = -1;
    if (!PickUnit(x, y, index, true)) return;
    const TactUnit* unit = unitMng->GetUnit(index);
    if (!unit || !unit->IsVisibleToPlayer()) return;
    if (unit->slot < 0) {
        InspectUnit(index);
        return;
    }
    const TactUnit* only = playerSelection.GetUnitCount() == 1 ? playerSelection.GetFirstUnit() : nullptr;
    if (only && only->slot == unit->slot)
        SelectSlotAndFocus(unit->slot);
    else
        SelectSlot(unit->slot, add, toggle);
}

void TactGame::MoveUnitToCursor(int32_t x, int32_t y)
{
    TactUnit* unit = GetActiveUnit();
    SFieldId field;
    if (!unit || !FieldUnderCursor(x, y, unit->defaultShapeId, field)) return;
    if (unit->Place(field, std::max(unit->GetDirection(), 0), false, false)) unitMng->RefreshAll();
}

void TactGame::StartFacingDrag(int32_t x, int32_t y)
{
    dragActive = true;
    // The scene point under the cursor; where the ray meets no scene
    // geometry, its point on the ground plane z 0.
    const SCursorPicks picks = CastCursorRays(x, y);
    dragPoint = picks.hitPoint;
    if (!picks.hitNode && !PickGroundPoint(x, y, 0.0f, dragPoint)) dragPoint = {0.0f, 0.0f, 0.0f};
    dragStart = dragPoint;
    dragFacing = -1;
    dragDirection = {0.0f, 0.0f, 0.0f};
    dragAngle = prevDragAngle = 0;
}

void TactGame::MoveFacingDrag(int32_t x, int32_t y)
{
    PickGroundPoint(x, y, dragStart.z, dragPoint);
    const jrx::SVec3 d = dragPoint - dragStart;
    dragFacing = -1;
    dragAngle = 0;
    dragDirection = {0.0f, 0.0f, 0.0f};
    if (d.Length() > kDragShowLength) {
        constexpr float kDegreesPerRadian = 57.29578f;
        dragFacing = DirectionFromDegrees(std::atan2(d.x, -d.y) * kDegreesPerRadian);
        dragAngle = static_cast<int32_t>(DirectionDegrees(dragFacing));
        dragDirection = d;
        jrx::NormalizeVec3(&dragDirection);
    }
    const int32_t selected = playerSelection.GetUnitCount();
    if (selected > 0 && dragFacing != -1) {
        for (int32_t i = 0; i < selected; ++i)
            if (TactUnit* unit = playerSelection.GetUnitAt(i)) unit->ShowFacingPreview(dragFacing);
        if (dragAngle != prevDragAngle && selected > 1) playerSelection.RotateFormation(dragDirection);
    }
    prevDragAngle = dragAngle;
}

void TactGame::EndFacingDrag(int32_t x, int32_t y)
{
    if (!dragActive) return;
    PickGroundPoint(x, y, dragStart.z, dragPoint);
    const jrx::SVec3 d = dragPoint - dragStart;
    constexpr float kDegreesPerRadian = 57.29578f;
    dragFacing = d.Length() > kDragTurnLength ? DirectionFromDegrees(std::atan2(d.x, -d.y) * kDegreesPerRadian) : -1;
    dragActive = false;
    if (unitMng && unitMng->GetUnitCount() > 0 && dragFacing != -1) playerSelection.TurnTo(dragFacing);
}
