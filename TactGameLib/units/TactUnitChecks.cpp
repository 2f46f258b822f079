// What a unit does around the playing of its plan: the check before the
// next step (is the next field free, can the shot still hit, is any plan
// left), the reactions the game options ask for and its tick.
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/combat/GroundMaterialIndex.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/AttackCheckCodes.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/animation/AnimPlannerBase.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "VyxLib/animation/BoneImpactList.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/units/VYXUnit.h"
#include "tvk/object/RandomLcg.h"

namespace {

// The door on `cell` (for any shape), null for none.
Door* DoorOn(const Field* cell)
{
    DoorMng* doors = TactGame::Exists() ? TactGame::GetDoorMng() : nullptr;
    return doors && cell ? doors->GetDoor(doors->FindDoorByField(cell)) : nullptr;
}

// The ids of every other placed conscious unit.
std::vector<int> OtherConsciousUnits(const TactUnit& unit)
{
    std::vector<int> ids;
    if (const UnitMng* units = BattleUnits())
        for (const std::unique_ptr<TactUnit>& other : units->GetUnits())
            if (other.get() != &unit && other->placed && other->IsConscious()) ids.push_back(other->id);
    return ids;
}

// The step PlaceAt starts a unit's plan with: the only wait that heads
// an order.
bool IsPlacementWait(const CAtomicPlan& step) { return step.action == kActionWait && step.headAction; }

}  // namespace

STactEventSwitches TactUnit::EventSwitches(int32_t event)
{
    const CGameOptions* options = GetGameOptions();
    const CTactOptions* tact = options && options->game ? options->game->tact : nullptr;
    if (!tact || event < 0 || event >= kTactEventCount) return {};
    return tact->events[event];
}

bool TactUnit::CheckPlan(bool quiet, TTick tick)
{
    if (!planner || !planner->GetCurrentStep()) return false;
    if (!quiet && (pendingReaction == 1 || pendingReaction == 2)) {
        SelectBySlot(pendingReaction == 2);
        pendingReaction = 0;
        return false;
    }
    bool report = true;
    if (tick == kTickNever) tick = AddTime(planner->current.tick, 1);
    const CAtomicPlan* step = planner->GetCurrentStep();
    if (step->GetTimeEnd() == kTickNever || step->GetTimeEnd() != tick) return true;
    const CAtomicPlan* next = planner->GetPlan(planner->current.planIndex + 1);
    if (!next) return false;
    switch (next->action) {
    case kActionMove: return placed ? CheckMove(quiet, *next, report) : true;
    case kActionItemUse: return CheckUse(quiet, *next, report);
    case kActionWaitForOrders:
    case kActionUndefined: {
        const CAttackParam* aim = step->action == kActionAim ? step->GetAttackParam() : nullptr;
        if (aim && aim->isDelayedAttack && BattleUnits() && BattleUnits()->PlanDelayedAttack(id, aim) == 0) return true;
        const bool result = ReactToEvent(quiet, true, EventSwitches(teFinished), report, true, true);
        // The one-tick wait a unit is placed with is no order of the
        // player's: it ends as any plan does, but the log does not report
        // it, so a battle does not open with every soldier reporting orders
        // finished that nobody gave.
        if (report && !IsPlacementWait(*step) && TactGame::Exists())
            TactGame::GetTactGame()->LogUnitEvent("UNIT_NO_PLAN", *this);
        return result;
    }
    default: return true;
    }
}

bool TactUnit::IsStepFree(const CAtomicPlan& next)
{
    FieldMng* grid = TactGame::GetFieldMng();
    const Field* cell = grid ? grid->GetField(next.field) : nullptr;
    if (!cell) return false;
    const int32_t height = static_cast<int32_t>(GetHeightInStance(next.stance.stand));
    const Field* neighbour = nullptr;
    const bool passable =
        next.stance.move == PathFinder::kCrawlStance
            ? FieldMng::CanStepAnyDirection(*cell, next.prevShapeId, next.stance.dir, height, neighbour)
            : FieldMng::CanStep(*cell, next.prevShapeId, next.stance.dir, height, neighbour);
    if (!passable) return false;
    const Field* target = grid->GetField(next.targetField);
    PathFinder* paths = TactGame::GetPathFinder();
    if (!target || !paths) return false;
    const std::vector<int> others = OtherConsciousUnits(*this);
    if (paths->WaitForShape(next.shapeId, target, next.timeStart, next.timeLength, others, true) == 0) return true;
    const TactSquad* squad = GetSquad();
    Door* door = DoorOn(target);
    if (!squad || !squad->aiControlled || !door || door->GetStateAt(next.timeStart) != Door::kClosed) return false;
    door->ScheduleState(Door::kOpen, next.timeStart, id);
    return paths->WaitForShape(next.shapeId, target, next.timeStart, next.timeLength, others, false) == 0;
}

bool TactUnit::CheckMove(bool quiet, const CAtomicPlan& next, bool& report)
{
    if (IsStepFree(next)) return true;
    UnitMng* units = BattleUnits();
    bool result = false;
    bool replanned = false;
    if (quiet) {
        result = ReactToEvent(true, true, EventSwitches(teFailure), report, false, false);
    } else if (units) {
        units->StopUnit(id, true, false);
        units->PlanWaitForever(id, false, true, false);
        replanned = units->ReplanTasks(id, 1);
        if (replanned) {
            result = ReactToEvent(false, false, EventSwitches(teChanged), report, false, false);
            PlaySpeech(kSpeechChanged, 1.0f, true, true);
        } else {
            result = ReactToEvent(false, true, EventSwitches(teFailure), report, false, false);
        }
    }
    if (report && TactGame::Exists())
        TactGame::GetTactGame()->LogUnitEvent(replanned ? "UNIT_PLAN_CHANGED" : "UNIT_OBSTACLE", *this);
    return result;
}

int32_t TactUnit::WhyAttackImpossible(const CAtomicPlan& next)
{
    const CAttackParam* attack = next.GetAttackParam();
    // The planned state is the plan's end: a thrown weapon that is its own
    // ammunition has left the hand there already, so the throw about to be
    // made is checked on the state the unit is in now.
    int32_t mode = 1;
    const CItem* item = GetHandItem(kWeaponHand, 1);
    if (const CItem* held = GetHandItem(kWeaponHand, 0); !item && held && held->IsSelfAmmo()) {
        mode = 0;
        item = held;
    }
    if (!attack || !item) return kCheckNoTool;
    // Planning the attack again discards this step's parameters: what the
    // last check needs is read now.
    const int32_t sniperTargetId = attack->sniperTargetId;
    const int32_t sniperTargetItemId = attack->sniperTargetItemId;
    TactUnit* target = attack->targetUnit;
    jrx::SVec3 point = attack->targetPoint;
    if (attack->toDo == CAttackParam::kField || attack->toDo == 13)
        point = TactGame::GetFieldMng()->GetFieldPositionById(attack->targetField);
    else if (target && target->placed && attack->toDo != CAttackParam::kPoint)
        point = GetAimPoint(target, mode, attack->sniperTargetId, attack->sniperTargetItemId);
    std::vector<jrx::SVec3> path;
    if (const int32_t check = CheckAttack(target, point, mode, path, false, false, false, -1); check != kCheckPossible)
        return check;
    const SubWAM* fireMode = item->weapon.GetCurrentMode();
    if (!fireMode) return kCheckNoModes;
    const bool placedTarget = target && target->placed;
    bool replanned = false;
    if (placedTarget && CItem::IsCloseCombatMode(item, -1, vyxUnit)) {
        if (!fireMode->closeCombat) return kCheckNoModes;
        if (GetDistanceTo(target->id) > CloseCombatRange * 100.0f) {
            if (!planner->ContinueAttack(next, false, false)) return kCheckCannotAttack;
            replanned = true;
        }
    } else if (placedTarget && fireMode->attackKind == kAttackArea && !fireMode->autonom &&
               !CanHitFrom(target, item, next.targetField, next.stance.stand)) {
        if (!planner->ContinueAttack(next, false, false)) return kCheckCannotAttack;
        replanned = true;
    }
    if (replanned) {
        item = GetHandItem(kWeaponHand, mode);
        fireMode = item ? item->weapon.GetCurrentMode() : nullptr;
        if (!fireMode) return kCheckNoModes;
    }
    // The shot would strike only others: from here the soldier has no
    // chance at the enemy, which is the reason the player is given.
    if (fireMode->autonom || !target ||
        TactGame::GetUnitMng()->CanHitAnEnemy(*this, target, sniperTargetId, sniperTargetItemId, mode))
        return kCheckPossible;
    return kCheckNoChance;
}

bool TactUnit::CheckUse(bool quiet, const CAtomicPlan& next, bool& report)
{
    const int32_t why = WhyAttackImpossible(next);
    if (why == kCheckPossible) return true;
    const bool result = ReactToEvent(quiet, true, EventSwitches(teFailure), report, false, true);
    // The log names the reason the check found, not only that the attack
    // failed: a player who clicks again otherwise gets the same line again.
    if (report && TactGame::Exists()) {
        TactGame& game = *TactGame::GetTactGame();
        if (why == kCheckNoChance)
            game.LogUnitEvent("UNIT_ATTACK_NO_CHANCE", *this);
        else if (!game.LogAttackCheck(why, this))
            game.LogUnitEvent("UNIT_ATTACK_CANNOT_ATTACK", *this);
    }
    return result;
}

bool TactUnit::ReactToEvent(bool quiet, bool stop, const STactEventSwitches& event, bool& report, bool finished,
                            bool speak)
{
    if (quiet) {
        report = false;
        return false;
    }
    if (speak && !isConfused) PlaySpeech(finished ? kSpeechFinished : kSpeechFailed, 1.0f, true, true);
    if (stop && BattleUnits()) {
        BattleUnits()->StopUnit(id, true, false);
        BattleUnits()->PlanWaitForever(id, false, true, false);
    }
    if (mindControllInfo.mindControllsUnit != -1 || isConfused) {
        report = false;
        return true;
    }
    if (event.pause) SelectBySlot(event.center);
    report = true;
    return !event.pause;
}

void TactUnit::SelectBySlot(bool centre)
{
    TactGame* game = TactGame::GetTactGame();
    if (!game) return;
    if (!TactGame::GetSelection()->IsSelected(id)) {
        game->SelectSlot(slot, false, false);
        PlaySpeech(kSpeechSelected, 1.0f, true, true);
    }
    // An event centres the view only for the automatic camera: a free
    // camera stays where the player flew it.
    if (centre && TactGame::GetCameraMng()) TactGame::GetCameraMng()->FocusOnUnit(this, false, false);
}

void TactUnit::SetPendingReaction(const STactEventSwitches& event)
{
    if (!placed || !IsInPlayerSquad()) return;
    if (event.pause && pendingReaction == 0) pendingReaction = 1;
    if (event.center && pendingReaction == 1) pendingReaction = 2;
}

bool TactUnit::PlayHitFlinch(const jrx::SVec3& point, float strength) const
{
    constexpr int kSubRaceRobotMech = 11;
    // The planners take an unknown bone for the skeleton's default one.
    constexpr int kDefaultBone = -1;
    const SubSubrace* subRace = vyxUnit ? vyxUnit->GetSubRace() : nullptr;
    if (subRace && subRace->kind == kSubRaceRobotMech) return false;
    if (!IsInPlayerSquad() && !visMng->IsSeenByPlayer()) return false;
    if (animPlanner) animPlanner->ApplyHit(GetAnimationTime(), point, kDefaultBone, strength);
    return true;
}

bool TactUnit::IsSpeechEnabled(int32_t kind) const
{
    switch (kind) {
    case 1:
    case 2:
    case 24: return true;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 18: return EventSwitches(teUnitAttacked).speech;
    case 8:
    case 9:
    case 19: return EventSwitches(teUnitKilled).speech;
    case 10:
    case 12:
    case 13:
    case 14: return EventSwitches(teConfirmation).speech;
    case 11:
    case 16: return EventSwitches(teFailure).speech;
    case 15: return EventSwitches(teFinished).speech;
    case 17: return EventSwitches(teHostilesSpotted).speech;
    case 20: return EventSwitches(teEnemyKilled).speech;
    case 21:
    case 22: return EventSwitches(teDangerDetected).speech;
    case 23: return EventSwitches(teChanged).speech;
    default: return false;
    }
}

void TactUnit::Tick()
{
    planner->Update(0);
    params->UpdateCurrentSpeed();
    params->Regenerate();
    effectDriver->StepEffects();
    UpdatePetrified();
}

void TactUnit::AdvanceAnimationQueue()
{
    const int32_t time = GetAnimationTime();
    if ((lastUpdateAnimationTime == 0 || lastUpdateAnimationTime != time) && model && model->GetSceneObject())
        model->UpdateAnimation(time, true, true, true);
    lastUpdateAnimationTime = time;
}

void TactUnit::UpdateAnimation()
{
    AdvanceAnimationQueue();
    if (fallMng->fallState == CUnitFallMng::kFalling || fallMng->fallState == CUnitFallMng::kLying)
        PlayFallContactSound(GetAnimationTime());
    fallMng->UpdateFrame();
    UpdateDisplays();
}

void TactUnit::PlayFallContactSound(int32_t time)
{
    // The ragdoll's strongest bone contact since the last one is taken
    // once: a body sliding along the ground does not sound every frame.
    UnitAnimSubject* subject = GetSubject();
    BoneImpactList* impacts = subject ? subject->GetBoneImpactList() : nullptr;
    if (!impacts || !impacts->TakeStrongest(time)) return;
    const int32_t material = GetFieldMaterialIndex(GetField());
    if (material >= 0 && sounds) sounds->PlayBodyFallSound(material, 1.0f);
}

void TactUnit::CloseDoorBehind()
{
    const CAtomicPlan* step = planner->GetCurrentStep();
    FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    DoorMng* doors = grid ? TactGame::GetDoorMng() : nullptr;
    if (!step || !doors || step->field == step->targetField) return;
    Door* door = doors->GetDoor(doors->FindDoorTouchingShape(step->field, step->shapeId));
    if (!door || doors->FindDoorTouchingShape(step->targetField, step->shapeId) != -1) return;
    const TTick end = step->GetTimeEnd();
    if (door->GetStateAt(end) != Door::kOpen || door->IsOccupied(id)) return;
    door->ScheduleState(Door::kClosed, end, id);
}
