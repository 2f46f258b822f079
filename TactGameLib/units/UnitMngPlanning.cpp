// The orders of UnitMng: every order of the player, the unit AI or a script
// becomes a change of the unit's plan here, with a task that remembers it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/units/AttackCheckCodes.h"
#include "TactGameLib/units/HandWeapon.h"
#include "TactGameLib/units/Stance.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// PlanMove adds a start wait only when the delay is longer than this many ticks; a delay of
// exactly 10 is dropped.
constexpr TTick kLongestPreDelay = 10;
// Task kinds beyond the plan steps' action kinds.
constexpr int32_t kTaskTurn = 33, kTaskReload = 34;
// PlanDelayedAttack turns a held aim into a shot from this estimated chance on, the value itself
// included.
constexpr float kDelayedShotChance = 0.1f;

// Without a running game the rate falls back to 10, so delays can still be worked out.
TTick PlanningTicksPerSecond()
{
    return TactGame::Exists() ? static_cast<TTick>(TactGame::GetTactGame()->baseTickRate) : 10;
}

// The rounds one use of `weapon` takes for the unit.
int RoundsPerUse(const TactUnit& unit, const CItem& weapon)
{
    // Without a current mode or a unit record the answer is 0, which ShotCount and NeedsReload
    // read as "a use takes no rounds": the first then sets no limit by magazine, the second asks
    // only whether an ammo item is there.
    const SubWAM* mode = weapon.weapon.GetCurrentMode();
    const CVYXUnit* record = unit.GetVYXUnit();
    return mode && record ? record->GetCombatValues().GetConsumption(mode) : 0;
}

// The shots an attack with `weapon` plans: the mode's rounds (at least 1),
// fewer when the magazine holds fewer uses.
int32_t ShotCount(const TactUnit& unit, const CItem& weapon)
{
    // Example: a mode of 5 rounds at 3 per use with 7 left in the magazine gives min(5, 7 / 3) = 2
    // shots. With 2 left the result is 0, so callers must be ready for a weapon that cannot fire
    // once. No ammo item, or a use that costs nothing, leaves the mode's count as it is.
    const SubWAM* mode = weapon.weapon.GetCurrentMode();
    int32_t shots = std::max(1, mode ? mode->rounds : 1);
    const CItem* ammo = weapon.weapon.GetAmmoItem();
    const int perUse = RoundsPerUse(unit, weapon);
    if (ammo && perUse >= 1) shots = std::min(shots, ammo->ammo.roundCount / perUse);
    return shots;
}

// Whether `weapon` lacks the rounds of one use.
bool NeedsReload(const TactUnit& unit, const CItem& weapon)
{
    const CItem* ammo = weapon.weapon.GetAmmoItem();
    // A weapon with no ammo item at all also counts as lacking rounds, even if a use costs none.
    // PlanAttack copes with that: when no reload can be planned it goes on with the weapon as it
    // is.
    return !ammo || ammo->ammo.roundCount < RoundsPerUse(unit, weapon);
}

// A unit without a record or a race counts as not human.
bool IsHumanRace(const TactUnit& unit)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    return record && record->GetRace() && record->GetRace()->raceKind == kRaceHuman;
}

// Gives 0 when the unit has no record or the skill's name has no index. PlanMove takes 0 as "no
// start delay" and thereby never divides by it.
float PreDelaySkill(const TactUnit& unit)
{
    CVYXUnit* record = unit.GetVYXUnit();
    const int index = CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kMovePreDelay);
    return record && index >= 0 ? record->GetAttrSkillList().GetAtomicSkillValue(index) : 0.0f;
}

// How far the step in progress has carried an attack on what `attack`
// attacks (the same unit, field or point): nothing, the aim runs, the use
// has begun (its first step or a recovery between shots runs), a shot is
// being fired. An order given again on that target goes on from there.
enum class EAttackUnderWay { kNone, kAiming, kBegun, kFiring };

// PlanAttackSteps passes the last step left after the cut. A null step, a step without attack data
// or one that attacks another kind of target gives kNone, and the attack is then planned from its
// start.
EAttackUnderWay AttackUnderWay(const CAtomicPlan* step, const CAttackParam& attack)
{
    const CAttackParam* running = step ? step->GetAttackParam() : nullptr;
    if (!running || running->toDo != attack.toDo) return EAttackUnderWay::kNone;
    bool same = false;
    switch (attack.toDo) {
    // The null test keeps two attacks without a target unit from counting as the same attack.
    case CAttackParam::kUnit: same = running->targetUnit && running->targetUnit == attack.targetUnit; break;
    case CAttackParam::kField: same = running->targetField == attack.targetField; break;
    // Two clicks on one spot seldom give identical coordinates, so points less than one unit apart
    // count as the same.
    case CAttackParam::kPoint: same = running->targetPoint.DistanceSq(attack.targetPoint) < 1.0f; break;
    default: break;
    }
    if (!same) return EAttackUnderWay::kNone;
    // Other steps, such as the end of a use, leave nothing to go on from even when the target
    // matches.
    switch (step->action) {
    case kActionAim: return EAttackUnderWay::kAiming;
    case kActionItemUseBegin:
    case kActionItemUseRecover: return EAttackUnderWay::kBegun;
    case kActionItemUse: return EAttackUnderWay::kFiring;
    default: return EAttackUnderWay::kNone;
    }
}

// A soldier's move in a tutorial mission explains the plan it shows.
void ShowMoveTutorial(const TactUnit& unit)
{
    constexpr int kMoveTutorial = tiTAdd;
    const TactGame* game = TactGame::Exists() ? TactGame::GetTactGame() : nullptr;
    TutorialManager* tutorials = GetTutorialManager();
    if (!game || !tutorials || !game->mission || !game->mission->isTutorial || !unit.IsInPlayerSquad()) return;
    tutorials->Show(kMoveTutorial, false, 0, 0, false, -1, jrx::SVec3{0.0f, 0.0f, 0.0f}, 0);
}

}  // namespace

// The null test has to come first, and callers may use the unit only after kPlanOk. Attacks, mode
// changes, equipping and reloading ask with testCaptured set; moves, doors, turns and cancelling
// do not, so a captured unit is not refused those here.
int32_t UnitMng::CheckOrderable(const TactUnit* unit, bool testCaptured) const
{
    if (!unit) return kUnknownUnit;
    if (!unit->CanPlan()) return kPlanRefused;
    if (testCaptured && unit->isCaptured) return kCaptured;
    return kPlanOk;
}

// An order that has cut the plan must come through here on its way out, on failure too, or the
// plan would end without its wait for orders. The wait has to be the last step added, because
// AddTask finds the end of a task by counting back from it.
void UnitMng::ClosePlan(TactUnit& unit)
{
    unit.planner->AppendWaitForOrders();
    FinishPlanChange(unit);
}

// Call this after ClosePlan. If an order added steps 5 to 7 and the closing wait is step 8, the
// task covers 5 to 7. If it added nothing and the wait itself is step 5, the maximum keeps the
// range at 5 to 5 instead of letting it end before it starts. The task comes by value, so the
// indices do not reach the caller's own copy.
void UnitMng::AddTask(TactUnit& unit, UnitTask task, int32_t firstIndex)
{
    TactUnitPlanner& planner = *unit.planner;
    task.firstPlanIndex = firstIndex;
    // The task ends before the closing wait, so it is finished once that wait begins.
    task.lastPlanIndex = std::max(firstIndex, planner.plan.GetLastIndex() - 1);
    planner.taskList.Add(task);
}

// The shared course of orders carried out standing still: cut, change to the waiting stance,
// append, close, remember. Mode 1 builds on behind the steps already planned, other modes replace
// them. If the stance change fails, the plan is closed without the order's steps and no task is
// added.
int32_t UnitMng::PlanStill(TactUnit& unit, int32_t mode, const std::function<void(TactUnitPlanner&)>& append,
                           const UnitTask* task)
{
    TactUnitPlanner& planner = *unit.planner;
    planner.CutPlan(mode == 1, false, true);
    // Taken after the cut and before the stance change, so the steps of that change belong to the
    // task as well.
    const int32_t first = planner.plan.GetLastIndex() + 1;
    if (!planner.ChangeStanceToWaiting()) {
        ClosePlan(unit);
        return kPlanStanceFailed;
    }
    // The callback runs before this method returns, so the callers' lambdas may hold references to
    // their local variables.
    append(planner);
    ClosePlan(unit);
    // PlanReload passes no task, because PlanReloadWeapons puts a single one over the reloads of
    // both hands.
    if (task) AddTask(unit, *task, first);
    return kPlanOk;
}

// ---- moves ------------------------------------------------------------------------------

int32_t UnitMng::PlanMove(int32_t unitId, const Target& target, int32_t mode, const CItem* attackItem,
                          const TactUnit* targetUnit)
{
    // Refusals up to CanMove leave the plan alone. After the cut below, each exit closes the plan
    // first, so a move without a path still leaves the unit with a valid, shorter plan.
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, false); refused != kPlanOk) return refused;
    if (!unit->CanMove()) return kCannot;
    TactUnitPlanner& planner = *unit->planner;
    planner.CutPlan(mode == 1, true, true);
    // A failed stance change does not stop the planning: the code is kept and returned at the end,
    // unless one of the returns below comes first.
    int32_t result = planner.ChangeStanceToMoving() ? kPlanOk : kPlanStanceFailed;
    // Read before more steps are added: it tells whether the kept plan ends in a walk. A unit
    // outside the player's squad that is already walking gets no new start delay, while the
    // player's units are tested for one on each move order.
    const CAtomicPlan* last = planner.plan.Last();
    const bool walking = last && last->action == kActionMove;
    const int32_t stance = unit->planingMoveStanceMode;
    std::vector<Field*> path;
    PathFinder* paths = TactGame::Exists() ? TactGame::GetPathFinder() : nullptr;
    // The search starts from the field and the tick at which the kept plan ends, not from where
    // the unit stands now, so an appended move carries on from the orders before it.
    if (!paths || !paths->FindPath(planner.GetPlanEndField(), target, planner.plan.Last()->GetTimeEnd(), path, unit->id,
                                   stance)) {
        ClosePlan(*unit);
        return kNoPath;
    }
    if (attackItem && targetUnit) TrimPathToTarget(*unit, *targetUnit, attackItem, stance, path);
    // Node 0 is the starting field, so a path of one node means the unit is already where it
    // should be, perhaps after trimming.
    if (path.size() < 2) {
        ClosePlan(*unit);
        return kNothingToDo;
    }
    if (unit->IsInPlayerSquad() || !walking) {
        const float skill = PreDelaySkill(*unit);
        if (skill != 0.0f) {
            // A higher skill shortens the delay. At 10 ticks per second, an average 12 times the
            // skill value gives 10 * 12 * 0.1 = 12 ticks and a wait; 8 times gives 8 ticks, which
            // is too short to be planned.
            const TTick delay =
                static_cast<TTick>(static_cast<float>(PlanningTicksPerSecond()) * (AverageMovePreDelay / skill) * 0.1f);
            if (delay > kLongestPreDelay) planner.AppendWait(delay);
        }
    }
    const FieldMng& grid = *TactGame::GetFieldMng();
    const TTick moveEnd = unit->TicksForMoveEnd();
    int32_t firstMove = -1;
    // Each pass plans the step from node i - 1 to node i, so the loop starts at 1.
    for (size_t i = 1; i < path.size(); ++i) {
        const TTick wait = static_cast<TTick>(std::max(0, path[i]->searchWait));
        if (wait > 0) {
            // A long wait in front of a field ends the walk, and the time that takes is part of
            // the wait: with a move end of 4 ticks, a wait of 10 becomes the move end and 6 ticks
            // of waiting. A wait of 4 or less only stretches the step before it.
            if (wait > static_cast<TTick>(moveEnd)) {
                planner.AppendMoveEnd();
                // kTickNever is a marker and not a length, so nothing may be subtracted from it.
                planner.AppendWait(wait == kTickNever ? kTickNever : wait - static_cast<TTick>(moveEnd));
            } else {
                planner.ExtendLastStep(wait);
            }
        }
        // searchCost adds up along the path and includes the waiting. Costs of 20 and 37 with a
        // wait of 5 leave 12 ticks for the step itself. The minimum of 1 below keeps a step from
        // having no length or a negative one.
        const int32_t length = path[i]->searchCost - path[i - 1]->searchCost - static_cast<int32_t>(wait);
        // parentDir leads back to the node the search came from; four of eight directions further
        // is the way the unit walks. The mask keeps the result in 0 to 7: 6 becomes 2, and 1
        // becomes -3 & 7 = 5. The step is given the field it leaves, not the one it enters.
        planner.AppendMove(static_cast<TTick>(std::max(1, length)), (path[i]->parentDir - 4) & 7,
                           grid.GetId(*path[i - 1]), stance, i == 1);
        // The task starts at the first real move step, so the start delay and any wait before that
        // step lie outside it.
        if (firstMove == -1) firstMove = planner.plan.GetLastIndex();
    }
    if (stance != SStance::kCrawling) planner.AppendMoveEnd();
    ClosePlan(*unit);
    // The task keeps the target and not the path, so replanning searches the way afresh from
    // wherever the unit is then.
    UnitTask task;
    task.action = kActionMove;
    task.moveStance = stance;
    task.target = target;
    // ReplanTask forces the speed again when this value is above zero.
    if (unit->forceSpeedCoef) task.unitSpeedCoef = unit->forcedSpeedCoef;
    AddTask(*unit, task, firstMove);
    ShowMoveTutorial(*unit);
    return result;
}

// Cuts the end off a path so that the unit stops where its weapon can first hit the target.
// Without a weapon mode that has a radius the path stays whole.
void UnitMng::TrimPathToTarget(const TactUnit& unit, const TactUnit& target, const CItem* item, int32_t /*stance*/,
                               std::vector<Field*>& path) const
{
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    if (!mode || !mode->radius || path.empty()) return;
    const FieldMng& grid = *TactGame::GetFieldMng();
    const jrx::SVec3 goal = target.GetPosition();
    const float reach = mode->radius->radius * 100.0f;
    // The distance is measured straight through space, height included, and says nothing yet about
    // whether a shot gets through; CanHitFrom decides that below.
    const auto farther = [&](const Field* cell) {
        const jrx::SVec3 d = grid.GetFieldPosition(*cell) - goal;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > reach;
    };
    // The size of the path stands for "no node is out of reach". Scanning from the end finds the
    // last node out of reach, behind which all nodes are within the radius.
    size_t lastFar = path.size();
    for (size_t i = path.size(); i-- > 0;)
        if (farther(path[i])) {
            lastFar = i;
            break;
        }
    // Nothing is trimmed when the whole path is within reach, or when even its last node is too
    // far away.
    if (lastFar == path.size() || lastFar + 1 >= path.size()) return;
    // Halving steps forward from the last far node to the first node that reaches.
    size_t low = lastFar, high = path.size() - 1;
    // low is a node that does not reach, high one that does or the end of the path. The halving
    // counts on later nodes reaching once an earlier one does. With 10 nodes and node 6 the last
    // far one, it tries 7 first; if that hits, high becomes 7 and the path keeps 8 nodes. If no
    // tried node hits, high stays at the end and the path is left whole.
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        if (unit.CanHitFrom(&target, item, grid.GetId(*path[middle]), unit.planingStandStanceMode))
            high = middle;
        else
            low = middle;
    }
    path.resize(high + 1);
}

// ---- attacks ----------------------------------------------------------------------------

int32_t UnitMng::PlanAttackUnit(int32_t unitId, int32_t mode, int32_t targetUnitId, int32_t sniperTarget,
                                int32_t sniperItem, bool delayed)
{
    return PlanAttack(unitId, mode, targetUnitId, nullptr, nullptr, sniperTarget, sniperItem, delayed, false);
}

int32_t UnitMng::PlanAttackField(int32_t unitId, int32_t mode, const SFieldId& field)
{
    // -1 stands for no target unit and no sniper target. Attacks on fields and points are not
    // delayed.
    return PlanAttack(unitId, mode, -1, &field, nullptr, -1, -1, false, false);
}

int32_t UnitMng::PlanAttackPoint(int32_t unitId, int32_t mode, const jrx::SVec3& point)
{
    return PlanAttack(unitId, mode, -1, nullptr, &point, -1, -1, false, false);
}

int32_t UnitMng::PlanAttack(int32_t unitId, int32_t mode, int32_t targetUnitId, const SFieldId* targetField,
                            const jrx::SVec3* targetPoint, int32_t sniperTarget, int32_t sniperItem, bool delayed,
                            bool lenient)
{
    // One attack order can plan a reload, an approach and the attack itself. The first two add
    // their own tasks, so replanning the list repeats them as separate orders before the attack.
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    TactUnit* target = GetUnit(targetUnitId);
    const CItem* weapon = HandWeapon(*unit, TactUnit::kWeaponHand, mode);
    if (!weapon) return kNoItem;
    if (unit->GetVYXUnit() && !unit->GetVYXUnit()->CanUseItem(weapon, unit->IsInPlayerSquad())) return kNoSkill;
    if (CItem::GetShotKind(weapon) == 1 && target == unit && weapon->weapon.GetCurrentModeKind() == kAttackArea)
        return kNonsense;
    if (!weapon->weapon.GetCurrentMode()) return kCannot;
    // A reload that cannot be planned is no refusal: the attack goes on with what is loaded, and
    // the shot count below decides. After a planned reload the mode must become 1, or the attack
    // would cut the reload away again, and the weapon is looked up anew for that mode.
    if (NeedsReload(*unit, *weapon) && PlanReloadWeapons(unitId, mode) == kPlanOk) {
        mode = 1;
        weapon = HandWeapon(*unit, TactUnit::kWeaponHand, mode);
        if (!weapon) return kNoItem;
        if (!weapon->weapon.GetCurrentMode()) return kCannot;
    }
    // A field goes before a point and a point before a unit; with none of them the point stays
    // unset.
    jrx::SVec3 point = kUnsetPoint;
    if (targetField)
        point = TactGame::GetFieldMng()->GetFieldPositionById(*targetField);
    else if (targetPoint)
        point = *targetPoint;
    else if (target)
        point = unit->GetAimPoint(target, mode, sniperTarget, sniperItem);
    std::vector<jrx::SVec3> path;
    const int32_t check = unit->CheckAttack(target, point, mode, path, false, lenient, false, -1);
    // Check code 20 does not stop a delayed order, which may hold its aim until the shot becomes
    // possible. Other codes above or below 0 end the order before the attack's steps are planned.
    if (check != 0 && !(check == 20 && delayed)) {
        if (unit->IsInPlayerSquad() && TactGame::Exists()) TactGame::GetTactGame()->LogAttackCheck(check, unit);
        return kAttackCheckFailed;
    }
    // A weapon without the rounds of one shot and nothing to reload it from
    // would aim and lower again without a shot and without a word.
    if (ShotCount(*unit, *weapon) < 1) {
        if (unit->IsInPlayerSquad() && TactGame::Exists())
            TactGame::GetTactGame()->LogAttackCheck(kCheckNotEnoughRounds, unit);
        return kAttackCheckFailed;
    }
    const SubWAM* fireMode = weapon->weapon.GetCurrentMode();
    const bool closeCombat = fireMode->attackKind == kAttackCloseCombat;
    // The reach is measured between the footprints, from the state the
    // plan leaves: the bodies' centres stand well apart even side by side,
    // and right after the move is planned the unit still stands where it was.
    const float reach = CloseCombatRange * 100.0f;
    if (closeCombat && target && GetUnitDistance(unitId, mode, target->id, 0) > reach) {
        Target approach;
        approach.centerFieldId = target->GetTargetFieldId();
        // The result of the move is not looked at. The distance measured again from the planned
        // state decides whether the attack can follow, and if it cannot, the planned approach
        // stays in the plan.
        PlanMove(unitId, approach, mode);
        mode = 1;
        weapon = HandWeapon(*unit, TactUnit::kWeaponHand, mode);
        if (!weapon) return kNoItem;
        if (GetUnitDistance(unitId, mode, target->id, 0) > reach) return kNoPath;
    }
    CAttackParam attack = target        ? CAttackParam(unit, target, sniperTarget, sniperItem)
                          : targetField ? CAttackParam(unit, *targetField, point)
                          : targetPoint ? CAttackParam(unit, *targetPoint)
                                        : CAttackParam(unit);
    // Close combat and autonomous modes have no aim to hold, so for them the delay is dropped and
    // the use is planned at once.
    attack.isDelayedAttack = delayed && !closeCombat && !fireMode->autonom;
    return PlanAttackSteps(*unit, mode, attack, *weapon, ShotCount(*unit, *weapon), attack.isDelayedAttack);
}

// A full attack of three shots becomes stance, aim, begin, then use and recover three times, then
// end. PlanAttack has already checked the weapon, the reach and that there is at least one shot;
// this method does not repeat those tests.
int32_t UnitMng::PlanAttackSteps(TactUnit& unit, int32_t mode, const CAttackParam& attack, const CItem& weapon,
                                 int32_t shots, bool delayed)
{
    TactUnitPlanner& planner = *unit.planner;
    planner.CutPlan(mode == 1, false, true);
    const SubWAM* fireMode = weapon.weapon.GetCurrentMode();
    const bool autonom = fireMode && fireMode->autonom;
    const int shotKind = CItem::GetShotKind(&weapon);
    const CAtomicPlan* last = planner.plan.Last();
    // Starts from the stance in which the kept plan ends, or from the unit's current one if the
    // plan is empty, and changes only the parts the attack needs.
    SStance stance = last ? last->stance : planner.current.stance;
    if (autonom)
        stance.stand = 1;
    else if (fireMode && fireMode->attackKind == kAttackCloseCombat && shotKind >= 2 && shotKind <= 4)
        stance.stand = IsHumanRace(unit) ? unit.planingStandStanceMode : 0;
    else
        stance.stand = unit.planingStandStanceMode;
    stance.attack = autonom ? 0 : 1;
    stance.move = 0;
    int32_t first = planner.plan.GetLastIndex() + 1;
    // An order on the target the unit already attacks keeps the step that
    // runs and goes on from it: a second click never puts the shot off.
    const EAttackUnderWay underWay =
        mode != 1 && !autonom ? AttackUnderWay(planner.plan.Last(), attack) : EAttackUnderWay::kNone;
    if (!planner.ChangeStance(stance, &attack)) {
        ClosePlan(unit);
        return kPlanStanceFailed;
    }
    // Going on is possible only if the stance change added no step; otherwise the running step is
    // no longer the last and the attack starts anew. Example: an aim at index 4 runs and first is
    // 5. If the last index is still 4, first drops to 4, so the task covers the running aim and no
    // second one is added.
    const bool goesOn = underWay != EAttackUnderWay::kNone && planner.plan.GetLastIndex() + 1 == first;
    if (goesOn) --first;
    if (!autonom && !goesOn) planner.AppendAim(attack);
    // A delayed attack stops at the aim and the closing wait; PlanDelayedAttack decides later
    // about the shot.
    if (!delayed) {
        // What comes before the shots depends on the running step. After an aim, or on a fresh
        // start, the use still has to begin. During a shot, a recovery must follow it before the
        // next one. If the use has begun or is recovering, the shots can come directly.
        if (!goesOn || underWay == EAttackUnderWay::kAiming)
            planner.AppendItemUseBegin(attack);
        else if (underWay == EAttackUnderWay::kFiring)
            planner.AppendItemUseRecover(attack, true);
        // The flag of the recovery tells whether another shot follows, so it is false only after
        // the last one.
        for (int32_t shot = 0; shot < shots; ++shot) {
            planner.AppendItemUse(attack);
            planner.AppendItemUseRecover(attack, shot + 1 < shots);
        }
        planner.AppendItemUseEnd(attack);
    }
    unit.lastAttackKind = shotKind;
    ClosePlan(unit);
    // Target ids and coordinates are stored, which is what ReplanTask hands back to the attack
    // orders. A field attack fills in both the field and the point.
    UnitTask task;
    task.action = kActionItemUse;
    task.unitId = attack.GetTargetUnitId();
    task.sniperTargetId = attack.sniperTargetId;
    task.sniperTargetItemId = attack.sniperTargetItemId;
    task.fieldId = attack.targetField;
    task.point =
        attack.toDo == CAttackParam::kPoint || attack.toDo == CAttackParam::kField ? attack.targetPoint : kUnsetPoint;
    task.isDelayedAttack = delayed;
    AddTask(unit, task, first);
    return kPlanOk;
}

// Decides what becomes of a held aim: a shot if the target can be attacked with a good enough
// chance, otherwise a renewed aim. A target that is dead or out of the squad's sight ends it with
// the plan unchanged.
int32_t UnitMng::PlanDelayedAttack(int32_t unitId, const CAttackParam* attack)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit || !attack) return kUnknownUnit;
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    const CItem* weapon = unit->GetHandItem(TactUnit::kWeaponHand, 0);
    if (!weapon) return kUnknownUnit;
    TactUnit* target = attack->targetUnit;
    if (!target || !target->IsAlive() || !target->IsSeenBySquadOf(unit)) return kCannot;
    // Copied before the plan changes, so that nothing below reads attack data that may belong to a
    // step being cut.
    const CAttackParam aim(*attack);
    const jrx::SVec3 point = unit->GetAimPoint(target, 0, attack->sniperTargetId, attack->sniperTargetItemId);
    std::vector<jrx::SVec3> path;
    // The chance is worked out only when the attack is possible at all. The shot is then planned
    // in mode 1, behind the current plan, and with the delay off, so that it really fires.
    if (unit->CheckAttack(target, point, 0, path, false, false, false, -1) == kCheckPossible &&
        DelayedShotChance(*unit, *target, aim) >= kDelayedShotChance)
        return PlanAttack(unitId, 1, target->id, nullptr, nullptr, aim.sniperTargetId, aim.sniperTargetItemId, false,
                          false);
    TactUnitPlanner& planner = *unit->planner;
    planner.CutPlan(false, false, true);
    CAttackParam keep(aim);
    // The new aim is marked as delayed again, and so is its task; replanning then holds the aim
    // instead of shooting at once.
    keep.isDelayedAttack = true;
    const int32_t first = planner.plan.GetLastIndex() + 1;
    planner.AppendAim(keep);
    ClosePlan(*unit);
    UnitTask task;
    task.action = kActionItemUse;
    task.unitId = target->id;
    task.isDelayedAttack = true;
    AddTask(*unit, task, first);
    return kPlanOk;
}

// Gives 0 without a weapon, or when the shot list does not contain the target. The list can name
// other units too, so the entry is looked for by id and the first match counts.
float UnitMng::DelayedShotChance(const TactUnit& unit, const TactUnit& target, const CAttackParam& attack) const
{
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 0);
    if (!weapon) return 0.0f;
    SShotRequest request;
    request.attackerId = unit.id;
    request.itemId = weapon->id;
    request.targetUnitId = target.id;
    request.sniperTargetId = attack.sniperTargetId;
    request.sniperTargetItemId = attack.sniperTargetItemId;
    // The request stores only the addresses of these two points, so they must live until
    // BuildShotList is done.
    const jrx::SVec3 origin = unit.GetEyesPosition();
    const jrx::SVec3 aim = unit.GetAimPoint(&target, 0, attack.sniperTargetId, attack.sniperTargetItemId);
    request.origin = &origin;
    request.aimPoint = &aim;
    request.tick = TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0;
    ShotList shots;
    BuildShotList(request, shots, false);
    for (const SShotChance& shot : shots)
        if (shot.unitId == target.id) return shot.chance;
    return 0.0f;
}

// ---- doors, turns, modes, equipment -----------------------------------------------------------

int32_t UnitMng::PlanUseDoor(int32_t unitId, int32_t doorId, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    DoorMng* doors = TactGame::Exists() ? TactGame::GetDoorMng() : nullptr;
    Door* door = doors ? doors->GetDoor(doorId) : nullptr;
    if (!unit || !door) return kUnknownUnit;
    if (const int32_t refused = CheckOrderable(unit, false); refused != kPlanOk) return refused;
    if (!unit->CanManipulate()) return kCannot;
    TactUnitPlanner& planner = *unit->planner;
    // The tick at which the kept plan ends. The door is asked for its state at that time and not
    // for its present one, since it may change before the unit gets to it.
    const TTick end = planner.CutPlan(mode == 1, false, true);
    const CAtomicPlan* last = planner.plan.Last();
    // Reach is tested from the field and the body shape the plan ends with, so a door can be
    // ordered right behind the move that leads to it.
    if (!door->IsNearShape(planner.GetPlanEndField(), last ? last->shapeId : unit->defaultShapeId)) {
        ClosePlan(*unit);
        return kDoorOutOfReach;
    }
    const int32_t state = door->GetStateAt(end);
    if (state == Door::kDestroyed || state == Door::kLocked) {
        ClosePlan(*unit);
        return state == Door::kLocked ? kDoorLocked : kDoorBroken;
    }
    // The order toggles: an open door is to be closed, one in another remaining state opened.
    const int32_t wanted = state == Door::kOpen ? Door::kClosed : Door::kOpen;
    const int32_t first = planner.plan.GetLastIndex() + 1;
    if (!planner.ChangeStanceToWaiting()) {
        ClosePlan(*unit);
        return kPlanStanceFailed;
    }
    planner.AppendUseDoor(doorId, wanted, false);
    ClosePlan(*unit);
    UnitTask task;
    task.action = kActionUseDoor;
    task.doorId = doorId;
    AddTask(*unit, task, first);
    return kPlanOk;
}

int32_t UnitMng::PlanTurn(int32_t unitId, int32_t direction)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, false); refused != kPlanOk) return refused;
    TactUnitPlanner& planner = *unit->planner;
    // A turn is added behind the existing plan; it has no mode to choose otherwise.
    planner.CutPlan(true, false, true);
    const int32_t first = planner.plan.GetLastIndex() + 1;
    const CAtomicPlan* last = planner.plan.Last();
    SStance stance = last ? last->stance : planner.current.stance;
    stance.move = 0;
    stance.dir = direction;
    // The stance change is itself the turn, so no further step is appended. The plan is closed
    // before the result is tested, which covers success and failure alike.
    const bool turned = planner.ChangeStance(stance);
    ClosePlan(*unit);
    if (!turned) return kPlanStanceFailed;
    UnitTask task;
    task.action = kTaskTurn;
    task.dir = direction;
    AddTask(*unit, task, first);
    return kPlanOk;
}

int32_t UnitMng::PlanChangeWeaponMode(int32_t unitId, int32_t weaponMode, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    const CItem* weapon = HandWeapon(*unit, TactUnit::kWeaponHand, mode);
    if (!weapon) return kNoItem;
    if (!weapon->weapon.IsValidModeIndex(weaponMode)) return kUnknownUnit;
    const CItem* offHand = HandWeapon(*unit, 1, mode);
    // True when the other hand needs no change: it is empty, holds something not interchangeable
    // with the weapon, or is in the wanted mode already. The order is dropped as needless only if
    // this holds and the weapon hand is set too, and the plan is then left uncut.
    const bool twinSet = !offHand || !offHand->IsInterchangeable(weapon) ||
                         offHand->weapon.GetCurrentMode() == offHand->weapon.GetMode(weaponMode);
    if (weapon->weapon.GetCurrentMode() == weapon->weapon.GetMode(weaponMode) && twinSet) return kNothingToDo;
    UnitTask task;
    task.action = kActionChangeMode;
    task.auxValue = weaponMode;
    return PlanStill(
        *unit, mode, [weaponMode](TactUnitPlanner& planner) { planner.AppendChangeMode(weaponMode); }, &task);
}

int32_t UnitMng::PlanEquip(int32_t unitId, const CEquipTransaction& transaction, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    UnitTask task;
    task.action = kActionEquip;
    task.equipTransaction = transaction;
    unit->plannedStateChanged = true;
    return PlanStill(
        *unit, mode, [&task](TactUnitPlanner& planner) { planner.AppendEquip(task.equipTransaction); }, &task);
}

// Finds ammo in the unit's inventory for this mode and plans its way into the hand as an equip
// step. Refusals up to the ammo search leave the plan unchanged.
int32_t UnitMng::PlanReload(int32_t unitId, int32_t mode, int32_t hand, int32_t* lastIndex, int32_t ammoHint)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    CItem* weapon = HandWeapon(*unit, hand, mode);
    if (!weapon) return kNoItem;
    const CItem* loaded = weapon->weapon.GetAmmoItem();
    // A full magazine is no reason to reload. Weapons that are their own ammo pass this test, but
    // are refused below with kNoAmmo.
    if (loaded && loaded->ammo.IsFull() && !weapon->IsSelfAmmo()) return kNonsense;
    Inventory* inventory = unit->GetInventory(mode);
    if (!inventory) return kUnknownUnit;
    CItem* ammo = nullptr;
    const SubNormalslot* from = nullptr;
    int column = 0, row = 0;
    // A hint of 0 or more asks for ammo of that template; -1 leaves the choice to the search for
    // the best.
    const bool found = ammoHint >= 0 ? inventory->FindAmmoOfTemplate(weapon, ammoHint, ammo, from, column, row)
                                     : inventory->FindBestAmmo(weapon, ammo, from, column, row);
    if (weapon->IsSelfAmmo() || !found || !ammo) return kNoAmmo;
    CEquipTransaction reload;
    reload.type = CEquipTransaction::kReload;
    SSimpleTransaction move;
    move.itemTagId = ammo->tagId;
    move.sourceSlot = from;
    const InventorySlot* hands = unit->GetHandSlot(hand, mode, weapon->IsTwoHanded());
    move.targetSlot = hands ? hands->GetTemplate() : nullptr;
    move.isReload = true;
    move.reloadLength = unit->GetParams()->GetReloadTime(weapon, ammo);
    reload.Add(move);
    unit->plannedStateChanged = true;
    return PlanStill(
        *unit, mode,
        [&reload, lastIndex](TactUnitPlanner& planner) {
            planner.AppendEquip(reload);
            // Written only when the step was really added, so a failed stance change leaves the
            // caller's value as it was.
            if (lastIndex) *lastIndex = planner.plan.GetLastIndex();
        },
        nullptr);
}

int32_t UnitMng::PlanReloadWeapons(int32_t unitId, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, true); refused != kPlanOk) return refused;
    const int32_t first = unit->planner->plan.GetLastIndex() + 1;
    int32_t last = -1;
    int32_t result = PlanReload(unitId, mode, TactUnit::kWeaponHand, &last, -1);
    // The other hand follows in mode 1, so that it does not cut the first reload. Its result is
    // ignored: a second weapon that cannot be reloaded does not spoil the order.
    if (result == kPlanOk && unit->CanDualWield(1)) PlanReload(unitId, 1, 1, &last, -1);
    if (result != kPlanOk) return result;
    UnitTask task;
    task.action = kTaskReload;
    AddTask(*unit, task, first);
    return kPlanOk;
}

// ---- tasks ------------------------------------------------------------------------------

bool UnitMng::ReplanTask(TactUnit& unit, const UnitTask& task, int32_t mode)
{
    // Only a move, or an action not listed here, can report failure. The other orders return true
    // even when they are refused, so ReplanTasks carries on with the tasks after them.
    switch (task.action) {
    case kActionMove: {
        // The speed remembered with the task applies only while this move is planned; the unit's
        // own settings are put back whatever the result.
        const float speed = unit.forcedSpeedCoef;
        const bool forced = unit.forceSpeedCoef;
        if (task.unitSpeedCoef > 0.0f) {
            unit.forceSpeedCoef = true;
            unit.forcedSpeedCoef = task.unitSpeedCoef;
        }
        const int32_t result = PlanMove(unit.id, task.target, mode);
        unit.forceSpeedCoef = forced;
        unit.forcedSpeedCoef = speed;
        return result == kPlanOk || result == kNothingToDo;
    }
    case kActionEquip: PlanEquip(unit.id, task.equipTransaction, mode); return true;
    case kActionUseDoor: PlanUseDoor(unit.id, task.doorId, mode); return true;
    case kActionItemUse:
        // The order of the tests matters: a field attack also carries a point, so the field must
        // be asked first. With no target set nothing is planned.
        if (task.unitId != -1)
            PlanAttackUnit(unit.id, mode, task.unitId, task.sniperTargetId, task.sniperTargetItemId,
                           task.isDelayedAttack);
        else if (task.fieldId.x != -1)
            PlanAttackField(unit.id, mode, task.fieldId);
        else if (task.point.x != UnitTask::kUnsetCoordinate)
            PlanAttackPoint(unit.id, mode, task.point);
        return true;
    case kActionChangeMode: PlanChangeWeaponMode(unit.id, task.auxValue, mode); return true;
    case kTaskTurn: PlanTurn(unit.id, task.dir); return true;
    case kTaskReload: PlanReloadWeapons(unit.id, mode); return true;
    default: return false;
    }
}

bool UnitMng::ReplanTasks(int32_t unitId, int32_t mode)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return false;
    // The loop works on its own list, because each order planned again adds a new task to the
    // planner's list.
    const std::vector<UnitTask> tasks = unit->planner->taskList.TakeList();
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Only the first task uses the caller's mode. The later ones must append, or each would
        // wipe out the one before: three tasks with mode 0 run as 0, 1, 1.
        if (!ReplanTask(*unit, tasks[i], i == 0 ? mode : 1)) {
            // Later tasks build on where the failed one would have ended, so the rest is given up:
            // the unit stops, waits and keeps no tasks.
            StopUnit(unitId, true, true);
            PlanWaitForever(unitId, false, true, true);
            unit->planner->taskList.Clear();
            unit->plannedStateChanged = false;
            return false;
        }
        unit->plannedStateChanged = true;
    }
    return true;
}

int32_t UnitMng::CancelLastTask(int32_t unitId)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, false); refused != kPlanOk) return refused;
    TactUnitPlanner& planner = *unit->planner;
    if (planner.taskList.Count() == 0) return kUnknownUnit;
    // A copy, because the entry is removed from the list before the cut.
    const UnitTask task = planner.taskList.taskList.back();
    // If the task's first step is no longer in the plan, the order is refused and the task stays
    // in the list.
    const CAtomicPlan* first = planner.GetPlan(task.firstPlanIndex);
    if (!first) return kUnknownUnit;
    planner.taskList.RemoveAt(planner.taskList.Count() - 1);
    // Time already played cannot be cut. At tick 100, a task begun at 90 is cut from 101 on, while
    // one due to start at 140 is cut at 140 and the steps before it stay.
    CutAndHold(*unit, std::max(first->timeStart, AddTime(planner.current.tick, 1)));
    return kPlanOk;
}

// After the cut the unit keeps the rest of its last stance but neither aims nor moves, so it does
// not stay frozen in the middle of the cancelled action.
void UnitMng::CutAndHold(TactUnit& unit, TTick tick)
{
    TactUnitPlanner& planner = *unit.planner;
    planner.TruncateAt(tick, true);
    const CAtomicPlan* last = planner.plan.Last();
    SStance stance = last ? last->stance : planner.current.stance;
    stance.attack = 0;
    stance.move = 0;
    planner.ChangeStance(stance);
    ClosePlan(unit);
}

int32_t UnitMng::CancelTasksFrom(int32_t unitId, int32_t taskIndex)
{
    TactUnit* unit = GetUnit(unitId);
    if (const int32_t refused = CheckOrderable(unit, false); refused != kPlanOk) return refused;
    TaskList& tasks = unit->planner->taskList;
    while (tasks.Count() > std::max(0, taskIndex)) tasks.RemoveAt(tasks.Count() - 1);
    // The tasks that remain are planned again from the first on, in mode 0, which replaces the old
    // steps. A negative index counts as 0 and removes all tasks.
    ReplanTasks(unitId, 0);
    return kPlanOk;
}
