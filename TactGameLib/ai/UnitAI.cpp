/*
 * Runs one unit's side of a two-level plan: the squad's task is turned into a task of the unit's
 * own, and that task into orders for the unit manager. PreStep comes first in a tick, refreshing
 * the busy flag and both tasks' finished and failure state; Think then reads these to decide and
 * act. Think re-decides only when its countdown runs out, but carries out the current task on each
 * call. The link between the levels is task.fromSquad: while it is set, the own task's result
 * counts for the squad task, and once it is cleared the next decision translates the squad task
 * again.
 */
#include "TactGameLib/ai/UnitAI.h"

#include <cmath>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/AIHandOrders.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr float kMoveRadius = 750.0f;

// The unit's hand holds a weapon it can use in some fire mode.
bool HoldsUsableWeapon(const TactUnit& unit)
{
    // An empty hand, an item that is no weapon and a weapon without a fire mode for this unit all
    // give false. Rounds are not looked at here, which is why the pick-up check also asks
    // Armament.
    const CItem* item = unit.GetHandItem(TactUnit::kWeaponHand);
    return item && item->IsWeapon() && item->weapon.CountModesForUnit(unit.GetVYXUnit()) > 0;
}

// The AI move target of the Parts' contract: within 750 of the field, no
// door, never giving up.
// The plan-result code of an attack whose target lies out of reach.
constexpr int32_t kOutOfReach = 6;

Target MoveTarget(const SFieldId& field, const std::vector<int32_t>& enterOnly)
{
    Target target;
    target.centerFieldId = field;
    target.radius = kMoveRadius;
    target.doorId = -1;
    target.popsToGiveUp = 0x7FFFFFFF;
    target.popsToGiveUpAfterEntryToTargetArea = -1;
    target.enterOnlyLogicNodesIds = enterOnly;
    // Ids that name no node are left out of the pointer list but stay in the id list, so the two
    // can differ in length.
    for (int32_t id : enterOnly)
        if (LogicNode* node = aictx::Node(id)) target.enterOnlyLogicNodes.push_back(node);
    return target;
}

}  // namespace

UnitAI::UnitAI(TactUnit& owner) : unit(owner) { squadTask.SetNone(); }

SquadAI* UnitAI::GetSquadAI() const
{
    TactSquad* squad = unit.GetSquad();
    return squad ? squad->AI.get() : nullptr;
}

void UnitAI::ResetTasks()
{
    // With the delay at 0 the next Think calls UpdateTask at once instead of finishing an old
    // countdown.
    thinkDelay = 0;
    squadTask.SetNone();
    squadTask.finished = true;
    squadTask.changed = false;
    task.SetNone();
    task.fromSquad = false;
}

void UnitAI::PreStep()
{
    // For a mind-controlled or confused unit nothing is refreshed: busy and the finished flags
    // keep their values from the last full PreStep.
    if (unit.mindControllInfo.mindControllsUnit != -1 || unit.isConfused) return;
    busy = unit.planner && unit.planner->IsBusy();
    // The unit's state must be brought up to date before the squad's, because UpdateSquadTaskState
    // copies task.finished into squadTask.finished.
    UpdateUnitTaskState();
    UpdateSquadTaskState();
}

void UnitAI::UpdateUnitTaskState()
{
    // The charge for one tick in which the task is neither finished nor being worked on. Zero
    // means the task type is not charged here.
    int32_t step = 0;
    switch (task.type) {
    case kTaskNone: task.finished = true; break;
    case kTaskGoToField:
        task.finished = unit.GetFieldId() == task.targetField;
        step = 10;
        break;
    case kTaskAttack: {
        const TactUnit* target = aictx::Unit(task.targetUnitId);
        // A target that is gone, off the field or dead ends the attack alike, so the task does not
        // run up failure points for an enemy that can no longer be fought.
        task.finished = !target || !target->placed || !target->IsAlive();
        step = 100;
        break;
    }
    case kTaskPickUp:
        // The weapon in hand must fire again: an empty one still there is
        // waiting for the magazine the unit came for, which its plan packs.
        task.finished =
            unit.GetFieldId() == task.targetField && HoldsUsableWeapon(unit) && Armament() == EArmament::kReady;
        step = 100;
        break;
    default: break;
    }
    // A busy unit is not charged. A move that leaves the unit idle for three ticks short of its
    // field is charged 10 three times, an idle attack 100 on each tick.
    if (!task.finished && !busy && step > 0) task.Charge(step);
}

void UnitAI::UpdateSquadTaskState()
{
    const int32_t kind = squadTask.type;
    if (kind == kUnitNone) {
        squadTask.finished = true;
    } else if ((kind >= 3 && kind <= 12) || kind == kUnitAdvance || kind == kUnitPickUp) {
        // The own task's result counts only if it came from this squad task; otherwise the squad
        // task stays unfinished.
        squadTask.finished = task.fromSquad && task.finished;
    } else if (kind == kUnitFollow) {
        // Following has no lasting failure: points that reached the limit are cleared, so
        // UpdateTask goes on translating the task.
        if (squadTask.HasFailed()) squadTask.failurePoints = 0;
        if (squadTask.changed || !task.fromSquad) return;
        const TactUnit* followed = aictx::Unit(squadTask.targetUnitId);
        bool drop = !followed;
        if (followed) {
            const jrx::SVec3 a = followed->GetPosition();
            // The distance is measured from where the unit's plan ends, so a unit already on its
            // way to a good place is not sent off again. Without such a field its present position
            // counts.
            const jrx::SVec3 b = aictx::GetField(unit.planner->GetPlanEndField())
                                     ? aictx::FieldPosition(*aictx::GetField(unit.planner->GetPlanEndField()))
                                     : unit.GetPosition();
            const float d = std::hypot(a.x - b.x, a.y - b.y);
            // The task is kept between half and twice the ideal distance, bounds included. With an
            // ideal of 200, a distance of 100 or 400 keeps it, while 99 or 401 drops it.
            drop = d > 2.0f * squadTask.idealDist || d < 0.5f * squadTask.idealDist;
        }
        if (drop) {
            // Clearing fromSquad as well lets the next UpdateTask pick a new place to follow to.
            task.SetNone();
            task.fromSquad = false;
        }
    }
}

void UnitAI::Think()
{
    // The countdown runs before the test, so a delay of 10 set in one call leads to the next
    // decision ten calls later. The random part keeps units from all deciding on the same tick.
    if (thinkDelay > 0) --thinkDelay;
    if (thinkDelay == 0) {
        thinkDelay = aictx::NRand(10) + 10;
        UpdateTask();
    }
    ExecuteTask();
}

void UnitAI::UpdateTask()
{
    if (task.fromSquad) {
        // A failed own task is passed on as 100 points against the squad task. The own task is
        // dropped only if the squad task has changed or has now failed too.
        if (task.HasFailed()) squadTask.Charge(100);
        if (squadTask.changed || squadTask.HasFailed()) {
            task.SetNone();
            task.fromSquad = false;
        }
    }
    // This second test also sees a task released just above, so a changed squad task is translated
    // in the same call. A failed one is not, and the unit is left without a task.
    if (!task.fromSquad && !squadTask.HasFailed() && squadTask.type != kUnitNone) {
        TranslateSquadTask();
        squadTask.changed = false;
    }
}

void UnitAI::TranslateSquadTask()
{
    task.fromSquad = true;
    switch (squadTask.type) {
    case kUnitGoToField: task.SetGoToField(squadTask.targetField, squadTask.moveStance, -1); break;
    case kUnitGoToNode: GoToNode(); break;
    case kUnitApproachPassage:
    case kUnitCrossPassage: GoNearPassage(); break;
    case kUnitHeal: Heal(); break;
    case kUnitNearFieldInNode: GoNearFieldInNode(); break;
    case kUnitNearFieldInArea: GoNearFieldInArea(); break;
    case kUnitReposition: Reposition(); break;
    case kUnitFlee: Flee(); break;
    case kUnitFollow: FollowUnit(); break;
    case kUnitAdvance: Advance(); break;
    case kUnitHold: Hold(); break;
    case kUnitPickUp:
        // A field that does not exist is charged to the squad task at once, as no own task could
        // reach it.
        if (aictx::GetField(squadTask.targetField))
            task.SetPickUp(squadTask.targetField);
        else
            Fail(100);
        break;
    default: break;
    }
}

void UnitAI::Fail(int32_t points)
{
    squadTask.Charge(points);
    task.SetNone();
}

void UnitAI::Go(const Field& field, int32_t stance)
{
    task.SetGoToField(aictx::IdOf(field), stance, -1);
    task.fromSquad = true;
}

void UnitAI::Stop()
{
    if (UnitMng* units = TactGame::GetUnitMng()) units->PlanWaitForever(unit.id, false, false, true);
}

void UnitAI::ExecuteTask()
{
    // A changed task skips the waiting rule, so new orders replace the old wait immediately.
    // Otherwise the wait time is counted down before MustWait looks at it.
    if (!task.changed) {
        if (task.waitTime > 0) --task.waitTime;
        if (task.MustWait(busy)) return;
    }
    switch (task.type) {
    case kTaskNone:
        Stop();
        task.waitType = kWaitAlways;
        task.waitTime = 0;
        // Clearing the flag makes later calls go through MustWait instead of ordering the same
        // stop again.
        task.changed = false;
        break;
    case kTaskGoToField: ExecuteGoToField(); break;
    case kTaskAttack: ExecuteAttack(); break;
    case kTaskUseItem: ExecuteUse(); break;
    case kTaskPickUp: ExecutePickUp(); break;
    default: break;
    }
}

void UnitAI::ExecuteGoToField()
{
    if (task.finished) {
        Stop();
        task.waitType = kWaitAlways;
        task.waitTime = 0;
        return;
    }
    task.changed = false;
    // Only the moving stance comes from the task; the standing mode is handed back as it was. It
    // is set before the move is planned.
    unit.SetPlanningStances(unit.planingStandStanceMode, task.moveStance);
    UnitMng* units = TactGame::GetUnitMng();
    const int32_t result = units
                               ? units->PlanMove(unit.id, MoveTarget(task.targetField, task.enterOnlyLogicNodesIds), 0)
                               : UnitMng::kUnknownUnit;
    if (result == 0) {
        task.waitType = kWaitBusy;
    } else if (result == 5) {
        // Result 5 is taken as arrival, so the task finishes without a move.
        task.finished = true;
        Stop();
        task.waitType = kWaitAlways;
    } else {
        // Any other refusal adds 50 points and orders a three-second wait, which spaces out the
        // attempts.
        task.hypFailurePoints += 50;
        if (units) units->PlanWait(unit.id, static_cast<TTick>(aictx::TicksPerSecond() * 3.0f), false);
        task.waitType = kWaitBusy;
    }
    task.waitTime = 0;
}

int32_t UnitAI::PlannedStepTarget() const
{
    // Gives -1 unless the current step is an aim or item-use action with attack parameters.
    // Callers compare the result with their target so as not to order again what is already under
    // way.
    const CAtomicPlan* step = unit.GetCurrentPlan();
    if (!step) return -1;
    const int32_t a = step->action;
    if (a != kActionAim && a != kActionItemUseBegin && a != kActionItemUse && a != kActionItemUseEnd) return -1;
    const CAttackParam* attack = step->GetAttackParam();
    return attack ? attack->GetTargetUnitId() : -1;
}

void UnitAI::ExecuteAttack()
{
    TactUnit* target = aictx::Unit(task.targetUnitId);
    if (!target || (!task.changed && busy)) return;
    task.changed = false;
    UnitMng* units = TactGame::GetUnitMng();
    if (PlannedStepTarget() != target->id) {
        // ReadyWeapon must run before the hand item is read, since it may plan another weapon or
        // fire mode. Its result is also passed on to the attack order.
        const bool changed = ReadyWeapon(false);
        const CItem* item = unit.GetHandItem(TactUnit::kWeaponHand, 1);
        int32_t shotKind = 0;
        const int32_t ordered = item && units && unit.IsWeaponUsable(item, item->weapon.currentMode, 1, shotKind)
                                    ? units->PlanAttackUnit(unit.id, changed ? 1 : 0, target->id)
                                    : UnitMng::kNoItem;
        if (ordered == kOutOfReach) {
            // An enemy out of reach is approached by moving towards its present field. The wait of
            // 15 ticks has the attack tried again from the new position.
            const int32_t moved = units->PlanMove(unit.id, MoveTarget(target->GetFieldId(), {}), 1);
            if (moved == 0) {
                task.waitType = kWaitBusyAndTime;
            } else {
                units->PlanWait(unit.id, 15, false);
                task.waitType = kWaitTime;
            }
            task.waitTime = 15;
            return;
        }
        // The attack just planned keeps the unit busy: a wait ordered now
        // would cut it before its first shot.
        if (ordered == UnitMng::kPlanOk) busy = true;
    }
    // True both for a plan already running and for the attack just ordered. Only a unit with
    // neither gets the ten-tick wait below, after which the order is tried again.
    if (busy) {
        task.waitType = kWaitBusy;
        task.waitTime = 0;
        return;
    }
    if (units) units->PlanWait(unit.id, 10, false);
    task.waitType = kWaitTime;
    task.waitTime = 10;
}

void UnitAI::ExecuteUse()
{
    TactUnit* target = aictx::Unit(task.targetUnitId);
    if (!target || (!task.changed && busy)) return;
    task.changed = false;
    if (PlannedStepTarget() != target->id) {
        // Works like ExecuteAttack, but readies an item for use and has no approach: any refused
        // order ends in the ten-tick wait.
        const bool changed = ReadyWeapon(true);
        const CItem* item = unit.GetHandItem(TactUnit::kWeaponHand, 1);
        UnitMng* units = TactGame::GetUnitMng();
        if (item && item->IsWeapon() && units &&
            units->PlanAttackUnit(unit.id, changed ? 1 : 0, target->id) == UnitMng::kPlanOk)
            busy = true;
    }
    if (busy) {
        task.waitType = kWaitBusy;
        task.waitTime = 0;
        return;
    }
    if (UnitMng* units = TactGame::GetUnitMng()) units->PlanWait(unit.id, 10, false);
    task.waitType = kWaitTime;
    task.waitTime = 10;
}

void UnitAI::ExecutePickUp()
{
    if (!unit.CanManageInventory()) return;
    if (task.finished) {
        Stop();
        task.waitType = kWaitAlways;
        task.waitTime = 0;
        return;
    }
    // The ground is searched anew on each attempt, because the item may have been taken since the
    // task was set.
    const int32_t itemId = FindGroundItem(task.targetField);
    if (itemId < 0) {
        task.SetNone();
        return;
    }
    UnitMng* units = TactGame::GetUnitMng();
    const int32_t moved = units ? units->PlanMove(unit.id, MoveTarget(task.targetField, {}), 0) : UnitMng::kUnknownUnit;
    // The move is planned first so that the pick-up follows it. Result 5, which ExecuteGoToField
    // treats as arrival, is accepted too; anything else gives the task up.
    if (moved != 0 && moved != 5) {
        task.SetNone();
        return;
    }
    task.changed = false;
    // Rounds go into the pack, from which the weapon in hand reloads; a
    // weapon goes into the hand.
    const CItem* item = GetGameItem(itemId);
    const bool rounds = item && item->IsAmmo() && !item->IsWeapon();
    const int32_t planned = rounds ? aiorders::PickUpToBag(unit, task.targetField, itemId)
                                   : aiorders::PickUpToHand(unit, task.targetField, itemId);
    if (planned != 0) {
        task.SetNone();
        return;
    }
    task.waitType = kWaitBusy;
    task.waitTime = 0;
}

void UnitAI::AfterLoad()
{
    // Loaded tasks are outside input: targets that name nothing are reset.
    const auto missing = [](int32_t id, auto lookup) { return id != -1 && !lookup(id); };
    // An id of -1 means no target and passes. One dangling id resets the whole squad task, as its
    // other fields make no sense without it.
    if (missing(squadTask.targetNodeId, aictx::Node) || missing(squadTask.targetPassageId, aictx::GetPassage) ||
        missing(squadTask.targetAreaId, aictx::Area) || missing(squadTask.targetUnitId, aictx::Unit)) {
        tvk::LogPrintf("Tactical save: unit %d's squad task names a missing target; it is reset\n", unit.id);
        squadTask.SetNone();
    }
    if (missing(task.targetUnitId, aictx::Unit)) {
        tvk::LogPrintf("Tactical save: unit %d's task names a missing unit; it is reset\n", unit.id);
        task.SetNone();
    }
    std::erase_if(task.enterOnlyLogicNodesIds, [](int32_t id) { return !aictx::Node(id); });
    for (int32_t* id : {&combatData.myNearestEnemyId, &combatData.bestEnemyForCurWeaponId,
                        &combatData.bestEnemyForConsideredWeaponId, &combatData.myBestHealTargetId})
        if (!aictx::Unit(*id)) *id = -1;
    // Thinking only ever sets delays of 10 to 19 and counts them down, so other values cannot be
    // its own. A loaded 25 becomes 0 and the unit decides on its next Think, while a 7 is kept.
    if (thinkDelay < 0 || thinkDelay > 19) thinkDelay = 0;
}
