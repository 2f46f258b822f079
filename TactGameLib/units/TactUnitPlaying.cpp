// Carrying a plan out: the four phases of every step and the handlers of
// the step kinds, for the real state (mode 0, once per battle tick) and for
// the planned state of the player's units (mode 1, ahead of time).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/combat/AutonomWeaponMng.h"
#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/AttackCheckCodes.h"
#include "TactGameLib/combat/GroundMaterialIndex.h"
#include "TactGameLib/units/HandWeapon.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// The phases come in this order over a step's life. A step of length 4 starting at tick 100 gets
// First at 101 and Middle at 102. A step of length 1 gets Begin, First and Middle within one
// Update when it follows a step that ends at its start, so the handlers must not rely on time
// passing between phases.
constexpr int32_t kPhaseBegin = 0, kPhaseFirst = 1, kPhaseMiddle = 2, kPhaseEnd = 3;
constexpr int32_t kHomingLauncherClass = 15;
// The enemy-unit template a homing launcher makes its missiles of.
constexpr const char* kMissileTemplate = "Fireball";
constexpr int32_t kTutorialEquip1 = tiTEquip, kTutorialEquip2 = tiTDragItem, kTutorialKill = tiTAttack;
// The objective the kill window gives: the marked robot is the target.
constexpr const char* kTutorialKillObjective = "Obj_tut_kill1";
// The windows after an attack: on a robot of the tutorial's enemy, and the
// first attack on a unit of race kind 11.
constexpr int32_t kTutorialRobotAttacked = tiTDamage, kTutorialRaceElevenAttacked = tiTElemental;
constexpr int32_t kRaceKindEleven = 11;

// The weapon-mode table's index of its entry "None", -1 without one: a
// heal or repair mode without a close-combat part repeats only in it.
int NoneWeaponModeIndex()
{
    const CWeaponModeList* modes = GetWeaponModeList();
    return modes ? modes->FindIndex("None") : -1;
}

// Without a battle grid the origin is returned, so callers cannot tell a lacking grid from a field
// that lies at the origin.
jrx::SVec3 FieldPosition(const SFieldId& field)
{
    const FieldMng* grid = BattleFields();
    return grid ? grid->GetFieldPositionById(field) : jrx::SVec3{0.0f, 0.0f, 0.0f};
}

// The point an attack parameter aims at for the facings (toDo 1 the target
// field, 2 the point, 3 and 11 the target unit); false for other targets.
bool FacingTarget(const CAttackParam& attack, jrx::SVec3& out)
{
    // When false is returned, out is left as it was. Callers therefore have to test the result
    // before they use the point.
    switch (attack.toDo) {
    case CAttackParam::kField: out = FieldPosition(attack.targetField); return true;
    case CAttackParam::kPoint: out = attack.targetPoint; return true;
    case CAttackParam::kUnit:
    case 11:
        if (!attack.targetUnit) return false;
        out = attack.targetUnit->GetPosition();
        return true;
    default: return false;
    }
}

// An item without a template counts as no homing launcher, and FireRound then handles it like an
// ordinary shot.
bool IsHomingLauncher(const CItem& weapon)
{
    const SubItemTemplate* itemTemplate = weapon.GetTemplate();
    return itemTemplate && itemTemplate->typeIndex == kHomingLauncherClass;
}

}  // namespace

// Returns the facing 0 to 7 nearest to the direction from one point to the other, in the ground
// plane only; z plays no part. It measures the signed angle between the old facing and the target
// and applies it to the old facing. Example: dir 0 looks along +y; a target straight along +x is
// 90 degrees to the side, so 180 - 90 = 90, 202.5 - 90 = 112.5, and 112.5 / 45 = 2.5 gives facing
// 2.
int32_t FacingTowards(int32_t dir, const jrx::SVec3& from, const jrx::SVec3& to)
{
    constexpr float kBase[8] = {180.0f, 135.0f, 90.0f, 45.0f, 0.0f, 315.0f, 270.0f, 225.0f};
    // An unknown facing is handed back unchanged, which also keeps the table index below within
    // its eight entries.
    if (dir < 0 || dir > 7) return dir;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A point straight above or below the unit gives no direction: keep it.
    if (length == 0.0f) return dir;
    const float angle = static_cast<float>(dir) * 0.78539816f;
    const float vx = std::sin(angle), vy = std::cos(angle);
    // The sign of the cross product tells on which side of the old facing the target lies, since
    // acos alone gives 0 to 180 degrees without a side. A target exactly ahead or behind counts as
    // the positive side.
    const float side = dx * vy - dy * vx >= 0.0f ? 1.0f : -1.0f;
    // Rounding can push the quotient slightly past 1, for which acos would return NaN.
    const float cosine = std::clamp((dx * vx + dy * vy) / length, -1.0f, 1.0f);
    const float between = std::acos(cosine) * 57.295826f;
    float facing = kBase[dir] - side * between;
    if (facing < 0.0f) facing += 360.0f;
    if (facing >= 360.0f) facing -= 360.0f;
    // The 202.5 is 180 plus half a sector, so each facing covers 22.5 degrees to both sides of its
    // centre: straight ahead in dir 0 gives 22.5, which is 0.5 sectors and truncates to 0.
    float turned = 202.5f - facing;
    if (turned < 0.0f) turned += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would give 8; the cap keeps
    // the result a valid facing.
    return std::min(7, static_cast<int32_t>(turned * 0.022222223f));
}

void TactUnitPlanner::UpdatePrediction() { Update(1); }

// The result is null when the plan holds no step at that index, so callers have to check it.
CAtomicPlan* TactUnitPlanner::GetCurrentStep(int32_t mode) { return plan.GetAt(GetData(mode).planIndex); }

// Advances one state by one tick and fires the phases that fall on the tick being entered. If a
// step ends there, its End runs first, then the index moves on and the next step gets its Begin,
// so two steps can be handled in one call.
void TactUnitPlanner::Update(int32_t mode)
{
    UnitPredictData& data = GetData(mode);
    // The real state takes its tick from the battle clock on each call, while the planned state
    // counts on from its own last tick and so can run ahead.
    if (mode == 0) data.tick = CurrentTick();
    const TTick next = AddTime(data.tick, 1);
    const CAtomicPlan* step = plan.GetAt(data.planIndex);
    if (step && next == step->GetTimeEnd()) {
        const TactSquad* squad = unit.GetSquad();
        if (mode == 0 && squad && squad->aiControlled) unit.CloseDoorBehind();
        // End has to run before the index moves on, because RunPhase looks up its step by that
        // index. For the real state it also removes the finished step, so the old step pointer is
        // dead after this call.
        RunPhase(kPhaseEnd, mode);
        ++data.planIndex;
        if (mode == 0) taskList.RemoveFinished(data.planIndex);
        RunPhase(kPhaseBegin, mode);
    }
    // The step is looked up again here and after each phase below, since a phase handler can
    // change the plan and leave an earlier pointer stale.
    step = plan.GetAt(data.planIndex);
    if (step) {
        const TTick start = step->timeStart;
        // First normally falls one tick after the start. A step of length 1 is over by then, so it
        // gets First on its start tick instead.
        if (next == AddTime(start, 1) || (next == start && step->timeLength == 1)) RunPhase(kPhaseFirst, mode);
        step = plan.GetAt(data.planIndex);
        // The half is an integer division: length 5 gives Middle two ticks after the start, and
        // length 1 gives it on the start tick itself.
        if (step && next == AddTime(step->timeStart, step->timeLength / 2)) RunPhase(kPhaseMiddle, mode);
        step = plan.GetAt(data.planIndex);
        // The landing sound is tried once per step, DEFAULT_GAME_SPEED ticks after its start, and
        // just for the real state. The kTickNever tests keep a step without a set start out of the
        // subtraction.
        if (mode == 0 && step && step->timeStart != kTickNever && next != kTickNever &&
            next - step->timeStart == static_cast<TTick>(DEFAULT_GAME_SPEED))
            CheckLanding();
    }
    data.tick = AddTime(data.tick, 1);
    ++data.planTick;
}

// Runs the handler of the step's kind for one phase. For the real state it then sends out the
// notifications and, after End, drops the step, so a caller must not keep a reference to the step
// across an End.
void TactUnitPlanner::RunPhase(int32_t phase, int32_t mode)
{
    UnitPredictData& data = GetData(mode);
    CAtomicPlan* step = plan.GetAt(data.planIndex);
    if (!step) return;
    if (phase == kPhaseBegin) {
        // The state takes over the step's values at Begin, and the switch below goes by this copy.
        // A state whose index was moved without a Begin would still run the handlers of its former
        // action.
        data.action = step->action;
        data.stance = step->stance;
        data.field = step->field;
        data.shapeId = step->shapeId;
        data.targetField = step->targetField;
    }
    switch (data.action) {
    case kActionEquip: RunEquip(*step, phase, mode); break;
    case kActionUseDoor: RunDoor(*step, phase, mode); break;
    case kActionStandUp: RunStandUp(phase, mode); break;
    case kActionDeploy:
        if (mode == 1) return;
        if (phase == kPhaseBegin) FaceTarget(*step);
        break;
    case kActionAim: RunAim(*step, phase, mode); break;
    case kActionItemUseBegin: RunUseBegin(*step, phase, mode); break;
    case kActionItemUse:
        if (phase == kPhaseMiddle) RunUse(*step, mode);
        break;
    case kActionItemUseEnd: RunUseEnd(*step, phase, mode); break;
    case kActionChangeMode:
        if (phase == kPhaseBegin) RunChangeMode(*step, mode);
        break;
    default: break;
    }
    if (mode != 0) return;
    // This has to come before the steps are removed, as NotifyPhase looks up the finished step by
    // its index.
    NotifyPhase(phase);
    // The finished step (and any step before it) leaves the plan, so the
    // first held step is always the current one.
    if (phase == kPhaseEnd)
        while (!plan.IsEmpty() && plan.beginIndex <= current.planIndex) plan.PopFront();
}

// Runs for the real state after the step's own handler, so at Middle the equipment has already
// changed hands and the shot has already been fired when the model and sounds are brought up to
// date.
void TactUnitPlanner::NotifyPhase(int32_t phase)
{
    CAtomicPlan* step = plan.GetAt(current.planIndex);
    if (!step) return;
    if (phase == kPhaseBegin) {
        if (UnitAnimSubject* subject = unit.GetSubject()) subject->NotifyDriver(unit.GetAnimationTime());
    }
    // The finished step's markers go: the path walked is no longer shown.
    if (phase == kPhaseEnd) {
        // The finished step is still in the plan here, so beginIndex is the index of the oldest
        // step about to be dropped.
        if (PlanDisplay* display = unit.GetPlanDisplay()) display->RemoveUpTo(plan.beginIndex);
    }
    if (step->action == kActionEquip && phase == kPhaseMiddle) {
        const CEquipParam* equip = step->GetEquipParam();
        // The transaction has run by now, so the sound is that of the weapon the hand holds after
        // the reload.
        if (equip && equip->transaction.type == CEquipTransaction::kReload) PlayReloadSound();
        RefreshModel();
    }
    if (step->action == kActionItemUse) {
        CAttackParam* attack = step->GetAttackParam();
        if (attack && phase == kPhaseMiddle) RefreshModel();
        // Shoot and Throw collected these handles at Middle; an effect still running is ended
        // together with the use step.
        if (attack && phase == kPhaseEnd) StopUseEffects(*attack);
    }
}

void TactUnitPlanner::StopUseEffects(CAttackParam& attack)
{
    // A handle whose emitter went on to another effect is ignored by the
    // manager, so stopping a finished effect is harmless.
    if (CGameParticleManager* effects = GetGameParticleManager())
        for (const int32_t handle : attack.effectHandles)
            effects->StopEffect(handle, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
    attack.effectHandles.clear();
}

void TactUnitPlanner::RefreshModel()
{
    // The counter goes up even if there is no model or no scene object to update, so it counts
    // requests and not updates done.
    ++modelUpdates;
    if (CUnitModel* model = unit.GetModel(); model && model->GetSceneObject()) model->UpdateModel();
}

void TactUnitPlanner::PlayReloadSound()
{
    const CItem* weapon = HandWeapon(unit, TactUnit::kWeaponHand, 0);
    const CSoundSet* sound = weapon ? weapon->weapon.GetReloadSound() : nullptr;
    if (!sound) return;
    jrx::SVec3 point;
    // Play gets a pointer to the first coordinate, from which it reads the position; point must
    // therefore be filled before the call.
    unit.GetWeaponFirePoint(point, TactUnit::kWeaponHand, 0);
    // The database keeps its sound sets const; playing one only advances
    // its instance choice.
    const_cast<CSoundSet*>(sound)->Play(SFXVolumeReload, true, &point.x);
}

// Plays the body's impact for a unit the player sees. While a physical fall is still active
// nothing is played here, and a field without a known material (a negative index) stays silent.
void TactUnitPlanner::CheckLanding()
{
    if (current.action != kActionFall || !unit.GetVisMng()->IsSeenByPlayer()) return;
    const CUnitFallMng* fall = unit.GetFallMng();
    if (fall && fall->IsPhysicalFallActive()) return;
    const int material = GetFieldMaterialIndex(unit.GetField());
    if (material < 0) return;
    unit.GetSounds()->PlayBodyFallSound(material, 1.0f);
}

// Turns a step towards its attack's target at Begin, when the real position of a target unit is
// known. The target may have moved since the plan was made, so the facing stored then can be out
// of date.
void TactUnitPlanner::FaceTarget(CAtomicPlan& step)
{
    const CAttackParam* attack = step.GetAttackParam();
    jrx::SVec3 target;
    if (!attack || !FacingTarget(*attack, target)) return;
    if (!TurnFromStep(step, FacingTowards(step.stance.dir, unit.GetPosition(), target))) return;
    // The planned state was predicted with the old facing.
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    // The flag puts off the new prediction until the tick is done, instead of rebuilding the
    // planned state while the real one is in the middle of a phase.
    if (units && unit.placed && unit.IsInPlayerSquad()) units->repredictAfterTick = true;
}

// Gives the step and the steps after it the same facing and reports whether this changed anything,
// so that FaceTarget asks for a new prediction just when one is needed. Both the facing before and
// the facing after each following step are set; otherwise a step would begin with a turn back to
// the old one.
bool TactUnitPlanner::TurnFromStep(CAtomicPlan& step, int32_t dir)
{
    bool turned = step.stance.dir != dir;
    step.stance.dir = dir;
    int index = current.planIndex;
    for (CAtomicPlan* following = plan.GetAt(++index); following; following = plan.GetAt(++index)) {
        // A move has its own direction, so the new facing stops before it.
        if (following->action == kActionMove) break;
        turned = turned || following->prevStance.dir != dir || following->stance.dir != dir;
        following->prevStance.dir = dir;
        following->stance.dir = dir;
        // The end of the use is still turned, but nothing after it: later steps belong to another
        // action.
        if (following->action == kActionItemUseEnd) break;
    }
    return turned;
}

// Carries out the exchange at Middle for both states, each on its own inventory and ground list,
// so the planned state already shows the items where the real ones will be later. Sound and
// tutorial windows belong to the real state alone.
void TactUnitPlanner::RunEquip(CAtomicPlan& step, int32_t phase, int32_t mode)
{
    const CEquipParam* equip = step.GetEquipParam();
    if (phase != kPhaseMiddle || !equip) return;
    Inventory* inventory = unit.GetInventory(mode);
    Inventory* store = unit.GetSecondInventory(mode);
    Ground* ground = unit.GetGroundList(mode);
    const FieldMng* grid = BattleFields();
    if (!inventory || !ground || !grid || !grid->GetField(step.field)) return;
    // The items on the ground that the unit may use are those within reach of the step's field,
    // which for the planned state can differ from where the unit stands now.
    const std::vector<SFieldId> reach =
        GetReachFields(*grid, *TactGame::GetShapeMng(), step.field, unit.defaultShapeId);
    ExecuteEquipTransaction(&unit, mode == 0, equip->transaction, inventory, store, ground, reach);
    if (mode != 0) return;
    if (equip->transaction.animType != CEquipTransaction::kAnimGround &&
        (unit.IsInPlayerSquad() || unit.GetVisMng()->IsSeenByPlayer()))
        PlayEquipSound();
    ShowEquipTutorials();
}

void TactUnitPlanner::PlayEquipSound()
{
    TactGame* game = TactGame::GetTactGame();
    if (!game) return;
    const jrx::SVec3 position = unit.GetFieldPosition();
    game->itemSound.Play(SFXVolumeReload, true, &position.x);
}

// The two equip windows are requested after every exchange in a tutorial mission. The kill
// objective is given once, and not before the weapon hand holds something.
void TactUnitPlanner::ShowEquipTutorials()
{
    TactGame* game = TactGame::GetTactGame();
    TutorialManager* tutorials = GetTutorialManager();
    if (!game || !tutorials || !unit.IsInPlayerSquad() || !game->mission || !game->mission->isTutorial) return;
    const jrx::SVec3 none{0.0f, 0.0f, 0.0f};
    tutorials->Show(kTutorialEquip1, false, 0, 0, false, -1, none, 0);
    tutorials->Show(kTutorialEquip2, false, 0, 0, false, -1, none, 0);
    if (game->tutorialKillObjectiveGiven || !unit.GetHandItem(TactUnit::kWeaponHand, 0) ||
        tutorials->IsProcessed(kTutorialKill))
        return;
    // The flag is set before the search below, so the objective counts as given even when no
    // marked robot is in sight.
    game->tutorialKillObjectiveGiven = true;
    game->mission->additionalObjective.Assign(kTutorialKillObjective);
    const TactUnit* robot = nullptr;
    for (const std::unique_ptr<TactUnit>& other : TactGame::GetUnitMng()->GetUnits())
        if (other->placed && other->IsRobot() && !other->IsInPlayerSquad() && other->isMarked &&
            other->GetVisMng()->IsSeenByPlayer()) {
            robot = other.get();
            break;
        }
    // Without a visible marked robot the window is shown all the same, but without a target, as
    // the unit id is then -1.
    tutorials->Show(kTutorialKill, true, 640, 480, robot != nullptr, robot ? robot->id : -1, none, 0);
}

// Begin turns the step towards the door in both states. At Middle the planned state alone enters
// the new door state here, stamped with its planned tick, so that later predictions can ask for
// the door's state at that time.
void TactUnitPlanner::RunDoor(CAtomicPlan& step, int32_t phase, int32_t mode)
{
    const CUseDoorParam* use = step.GetUseDoorParam();
    DoorMng* doors = TactGame::Exists() ? TactGame::GetDoorMng() : nullptr;
    Door* door = use && doors ? doors->GetDoor(use->doorId) : nullptr;
    if (!door) return;
    if (phase == kPhaseBegin)
        step.stance.dir = FacingTowards(step.stance.dir, unit.GetPosition(), door->averageFieldsPoint);
    if (phase != kPhaseMiddle || mode != 1) return;
    const TTick tick = GetData(mode).tick;
    const int32_t state = door->GetStateAt(tick);
    // A door in state 1 is left as it is, and one in state 3 changes only through a step that
    // unlocks. The state is asked for at the planned tick, not the current one, so a change
    // scheduled before that tick counts.
    if (state == 1 || (state == 3 && !use->unlocking)) return;
    door->ScheduleState(use->state, tick, unit.id);
}

// Only the real state is touched. The saved inventory is picked up as the unit starts to rise, and
// the unit stops counting as fallen at the end of the step.
void TactUnitPlanner::RunStandUp(int32_t phase, int32_t mode)
{
    if (mode != 0) return;
    if (phase == kPhaseBegin && unit.savedInventory) {
        Inventory* inventory = unit.GetInventory(0);
        Ground* ground = unit.GetGroundList(0);
        if (inventory && ground)
            PickUpSavedInventory(&unit, *inventory, *ground, unit.savedInventory, GetUnitReachFields(unit, false));
    }
    if (phase == kPhaseEnd) {
        CUnitFallMng* fall = unit.GetFallMng();
        // The logical and the animated fall state are reset together; if one were left, the two
        // would disagree about whether the unit is down.
        fall->fallState = CUnitFallMng::kNormal;
        fall->animFallState = CUnitFallMng::kNormal;
    }
}

void TactUnitPlanner::RunAim(CAtomicPlan& step, int32_t phase, int32_t mode)
{
    const CAttackParam* attack = step.GetAttackParam();
    if (!attack || mode != 0) return;
    if (phase == kPhaseBegin) FaceTarget(step);
    // An aim marked as delayed ends in an attack order of its own, given at End and only if the
    // unit would otherwise wait for orders. Any other following step takes precedence.
    if (phase != kPhaseEnd || !attack->isDelayedAttack) return;
    const CAtomicPlan* following = plan.GetAt(current.planIndex + 1);
    if (following && following->action == kActionWaitForOrders && TactGame::GetUnitMng()) {
        // The order is given from a copy because planning can change the plan that owns this
        // step's parameter.
        const CAttackParam copy(*attack);
        TactGame::GetUnitMng()->PlanDelayedAttack(unit.id, &copy);
    }
}

void TactUnitPlanner::RunUseBegin(CAtomicPlan& step, int32_t phase, int32_t mode)
{
    if (mode != 0 || phase != kPhaseBegin || !step.GetAttackParam()) return;
    if (const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 0)) unit.GetVisMng()->StartGunShining(weapon);
}

// Runs once per use, at Middle. A robot hand fires one round for each item in its slot: three
// items give rounds 0, 1 and 2 of 3. Other units fire the off hand first when they can use two
// weapons, then the weapon hand, with rounds 0 to mark a single shot.
void TactUnitPlanner::RunUse(CAtomicPlan& step, int32_t mode)
{
    if (!step.GetAttackParam()) return;
    if (unit.HasRobotHand()) {
        const InventorySlot* slot = unit.GetHandSlot(TactUnit::kWeaponHand, mode, false);
        const int32_t rounds = slot ? slot->GetCount() : 0;
        // The weapon is fetched anew for each round, because the refill after the last round can
        // take the item out of the hand and release it.
        for (int32_t round = 0; round < rounds; ++round)
            FireRound(HandWeapon(unit, TactUnit::kWeaponHand, mode), TactUnit::kWeaponHand, step, mode, round, rounds);
    } else {
        if (unit.CanDualWield(mode)) FireRound(HandWeapon(unit, 1, mode), 1, step, mode, 0, 0);
        FireRound(HandWeapon(unit, TactUnit::kWeaponHand, mode), TactUnit::kWeaponHand, step, mode, 0, 0);
    }
    // A homing missile is spent by its use.
    if (mode == 0 && unit.IsHomingMissile() && unit.GetVYXUnit()) unit.GetVYXUnit()->GetHealth().Kill();
}

// Fires one round. The planned state goes through the same ammunition and refill steps on its own
// items but launches, places and shoots nothing, so its ammunition count matches the plan without
// any effect on the battle.
void TactUnitPlanner::FireRound(CItem* weapon, int32_t hand, CAtomicPlan& step, int32_t mode, int32_t round,
                                int32_t rounds)
{
    CAttackParam* attack = step.GetAttackParam();
    const SubWAM* fireMode = weapon ? weapon->weapon.GetCurrentMode() : nullptr;
    CItem* ammo = weapon ? weapon->weapon.GetAmmoItem() : nullptr;
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!attack || !fireMode || !ammo || !record) return;
    const int perUse = record->GetCombatValues().GetConsumption(fireMode);
    // Ammunition is taken with round 0 alone: a robot hand firing three rounds at a consumption of
    // 2 uses 2, not 6.
    if (round == 0) {
        // Too few rounds fire nothing and consume nothing.
        if (ammo->ammo.roundCount < perUse) return;
        ammo->ammo.RemoveRounds(perUse);
        if (mode == 0) CountUse(*weapon, *ammo, perUse);
    }
    switch (weapon->weapon.GetCurrentModeKind()) {
    case kAttackRangedArea:
        if (mode == 0) TactGame::GetSlowProjectileMng()->Launch(step, *weapon, hand, round);
        break;
    case kAttackArea:
        // An autonomous weapon is placed on the field and leaves the hand whatever its ammunition
        // count, so the check at the end is bypassed. A thrown attack returns without any refill.
        if (fireMode->autonom) {
            if (mode == 0) TactGame::GetAutonomWeaponMng()->Place(unit.id, weapon->id, AutonomField(*attack));
            RefillHand(weapon, hand, step, mode, round, rounds);
            return;
        }
        if (mode == 0) Throw(*weapon, hand, *attack, round);
        return;
    case kAttackRanged:
    case kAttackCloseCombat:
        if (mode == 0 && IsHomingLauncher(*weapon)) {
            // One missile is launched per use, also when a robot hand fires several rounds.
            if (round == 0) LaunchHomingMissile(step, *attack);
        } else if (mode == 0) {
            Shoot(*weapon, hand, *attack, round);
        }
        break;
    default: return;
    }
    // An item that is its own ammunition is used up at zero rounds and has to leave the hand. In a
    // volley the count is already zero after round 0, so RefillHand itself waits for the last
    // round.
    if (weapon->IsSelfAmmo() && ammo->ammo.roundCount == 0) RefillHand(weapon, hand, step, mode, round, rounds);
}

void TactUnitPlanner::CountUse(const CItem& weapon, const CItem& ammo, int perUse)
{
    TactUnitStats* stats = unit.GetStats();
    if (!stats) return;
    stats->AddScannerUse(&weapon);
    const int capacity = ammo.ammo.GetCapacity();
    // Usage is counted in full loads: 3 rounds from a capacity of 30 add 0.1. The test keeps a
    // capacity of zero out of the division.
    if (capacity > 0) stats->usedAmmo += static_cast<float>(perUse) / static_cast<float>(capacity);
}

SFieldId TactUnitPlanner::AutonomField(const CAttackParam& attack) const
{
    const FieldMng* grid = BattleFields();
    // If the attack's own field is not on the grid, the target field that the current step took
    // over at Begin is used instead.
    return grid && grid->GetField(attack.targetField) ? attack.targetField : current.targetField;
}

// Resolves and carries out the shot at once. Fields and points are attacked as places, without a
// target unit; a unit attack passes on the chosen part or item of the target. An attack on a unit
// that is no longer set does nothing, although its ammunition is already spent.
void TactUnitPlanner::Shoot(CItem& weapon, int32_t hand, CAttackParam& attack, int32_t round)
{
    CAttackResolution resolution;
    const SAttackSource source = MakeSource(weapon, hand, round);
    if (attack.toDo == CAttackParam::kPoint || attack.toDo == CAttackParam::kField) {
        SImpactPoint impact;
        impact.point = attack.toDo == CAttackParam::kPoint ? attack.targetPoint : FieldPosition(attack.targetField);
        PrepareAttackAtPoint(resolution, source, impact, true);
    } else {
        if (!attack.targetUnit) return;
        const SUnitTarget target{attack.targetUnit->id, attack.sniperTargetId, attack.sniperTargetItemId};
        PrepareAttackOnUnit(resolution, source, target, true);
    }
    ExecuteAttack(resolution, true, true);
    // A handle of -1 means that no effect was started. The others are kept with the attack until
    // StopUseEffects ends them.
    if (resolution.effectHandle != -1) attack.effectHandles.push_back(resolution.effectHandle);
}

// Describes the shooter as it is at the current battle tick, with its real stances, so it suits
// the real state and not a prediction. The round index stays 0 except for a robot hand.
SAttackSource TactUnitPlanner::MakeSource(const CItem& weapon, int32_t hand, int32_t round) const
{
    SAttackSource source;
    source.attackerId = unit.id;
    source.itemId = weapon.id;
    source.hand = hand;
    source.roundIndex = unit.HasRobotHand() ? round : 0;
    source.tick = CurrentTick();
    source.standStance = unit.GetStandStance();
    source.moveStance = unit.GetMoveStance();
    source.sourceKind = SAttackSource::kCurrentHead;
    return source;
}

// Throws at the target with a sideways error: the aim is rotated around the thrower by the
// dispersion in degrees, so the distance stays the same and the height is kept. With a target 10
// away along x, a dispersion of 6 degrees puts the impact at about x 9.95, y 1.05.
void TactUnitPlanner::Throw(CItem& weapon, int32_t hand, CAttackParam& attack, int32_t round)
{
    jrx::SVec3 aim;
    if (attack.toDo == CAttackParam::kPoint) {
        aim = attack.targetPoint;
    } else if (attack.toDo == CAttackParam::kField) {
        aim = FieldPosition(attack.targetField);
    } else {
        if (!attack.targetUnit) return;
        aim = unit.GetAimPoint(attack.targetUnit, 0, attack.sniperTargetId, attack.sniperTargetItemId);
    }
    const jrx::SVec3 from = unit.GetPosition();
    const float turn = CloseAreaDispersion(&unit, weapon.id) * 0.017453292f;
    const float dx = aim.x - from.x, dy = aim.y - from.y;
    SImpactPoint impact;
    impact.point = {from.x + dx * std::cos(turn) - dy * std::sin(turn),
                    from.y + dx * std::sin(turn) + dy * std::cos(turn), aim.z};
    CAttackResolution resolution;
    PrepareAttackAtPoint(resolution, MakeSource(weapon, hand, round), impact, true);
    ExecuteAttack(resolution, true, true);
    if (resolution.effectHandle != -1) attack.effectHandles.push_back(resolution.effectHandle);
}

// A homing missile is a unit of its own, created in the squad for missiles and then controlled by
// the launching unit. The field, the template and the squad are all checked before the unit is
// created, so a launch that fails on one of them adds no unit.
void TactUnitPlanner::LaunchHomingMissile(const CAtomicPlan& step, const CAttackParam& attack)
{
    jrx::SVec3 target;
    if (attack.toDo == CAttackParam::kUnit) {
        if (!attack.targetUnit) return;
        target = unit.GetAimPoint(attack.targetUnit, 0, attack.sniperTargetId, attack.sniperTargetItemId);
    } else if (!FacingTarget(attack, target)) {
        return;
    }
    SFieldId field;
    if (!unit.FindMissileField(step.targetField, step.shapeId, CurrentTick(), target, field)) return;
    TactGame* game = TactGame::GetTactGame();
    const CEnemyUnitList* templates = GetEnemyUnitList();
    const int32_t fireball = templates ? templates->FindIndex(kMissileTemplate) : -1;
    const SquadMng* squads = game ? game->GetSquadMng() : nullptr;
    if (fireball < 0 || !squads || squads->homingMissilesSquadIndex < 0) return;
    // The unit count makes the name: with 12 units the missile is called homing_missile_12.
    const std::string name = "homing_missile_" + std::to_string(game->GetUnitMng()->GetUnitCount());
    TactUnit* missile = game->CreateUnit(-1, -1, fireball, squads->homingMissilesSquadIndex, name);
    if (!missile || !missile->Place(field, step.stance.dir, true, false)) return;
    // The missile appeared in the middle of the battle, so its own visibility is built first and
    // the observers are brought up to date before control passes to it.
    missile->GetVisMng()->RebuildVisibilityData();
    missile->GetVisMng()->UpdateAllObservers(true);
    unit.StartMindControl(missile->id);
}

// Takes a used-up weapon out of the hand and, for the real state's weapon hand, may plan to fetch
// a like one. The weapon pointer must not be used by the caller afterwards, as the reference is
// given up here.
void TactUnitPlanner::RefillHand(CItem* weapon, int32_t hand, CAtomicPlan& step, int32_t mode, int32_t round,
                                 int32_t rounds)
{
    // In a volley just the last round goes on: of three rounds that is round 2. Earlier removal
    // would take the weapon away from the rounds still to come.
    if (rounds != 0 && round != rounds - 1) return;
    InventorySlot* slot = unit.GetHandSlot(hand, mode, weapon->IsTwoHanded());
    if (slot) slot->RemoveItemById(weapon->id);
    // Counted from the use step, the next two are normally its recovery and its end, so the third
    // is the first step of whatever comes after the attack. If that is more than waiting, the
    // unit's further orders stand and no refill is planned.
    const CAtomicPlan* third = plan.GetAt(current.planIndex + 3);
    const bool more = third && third->action != kActionWaitForOrders;
    if (mode == 0 && hand == TactUnit::kWeaponHand && !more) PlanLikeItem(*weapon, slot, step);
    CItemManager* items = GetItemManager();
    // The reference is released last, because PlanLikeItem still reads the weapon's mode and
    // template.
    if (items) items->ReleaseItemRef(weapon);
}

// Appends an exchange that brings a similar item into the emptied slot and, if the options say so,
// repeats the attack. A slot that still holds items needs no refill: from a stack of two, one
// remains after the first use and nothing is planned.
void TactUnitPlanner::PlanLikeItem(const CItem& weapon, const InventorySlot* slot, CAtomicPlan& step)
{
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    Inventory* inventory = unit.GetInventory(0);
    if (!units || !inventory || !slot || slot->GetItemCount() != 0) return;
    bool refill = true, repeat = true;
    // The two options start as true and are then set for this weapon and mode by the call.
    TactGame::GetWeaponAutomation(&weapon, weapon.weapon.GetCurrentMode(), refill, repeat);
    if (!refill) return;
    CItem* like = nullptr;
    const SubNormalslot* from = nullptr;
    int column = 0, row = 0;
    if (!inventory->FindUsableWeapon(unit.GetVYXUnit(), weapon.GetTemplate(), like, from, column, row) || !like) return;
    CEquipTransaction transaction;
    SSimpleTransaction move;
    move.itemTagId = like->tagId;
    move.sourceSlot = from;
    move.targetSlot = slot->GetTemplate();
    transaction.Add(move);
    units->PlanEquip(unit.id, transaction, 1);
    // The attack is appended after the exchange, so the new item is in the hand by the time it is
    // used.
    if (repeat) PlanAttackAgain(step, true);
}

// The next attack is decided when the ending step begins, not when it finishes, so it can be
// appended before the unit would start to wait.
void TactUnitPlanner::RunUseEnd(CAtomicPlan& step, int32_t phase, int32_t mode)
{
    const CAttackParam* attack = step.GetAttackParam();
    if (mode != 0 || phase != kPhaseBegin || !attack) return;
    ShowAttackTutorials(*attack);
    ContinueAttack(step, true, true);
}

void TactUnitPlanner::ShowAttackTutorials(const CAttackParam& attack)
{
    TutorialManager* tutorials = GetTutorialManager();
    const TactUnit* target = attack.targetUnit;
    if (!tutorials || !target || !unit.IsInPlayerSquad()) return;
    const jrx::SVec3 none{0.0f, 0.0f, 0.0f};
    const CVYXUnit* record = target->GetVYXUnit();
    const bool raceEleven = record && record->GetRace() && record->GetRace()->raceKind == kRaceKindEleven;
    // This window is tied to no mission kind and stops once it is marked as processed. The robot
    // window below is limited to tutorial missions and targets outside the player's squad.
    if (tutorials->IsEnabled() && raceEleven && !tutorials->IsProcessed(kTutorialRaceElevenAttacked))
        tutorials->Show(kTutorialRaceElevenAttacked, true, 640, 480, true, target->id, none, 0);
    const TactGame* game = TactGame::GetTactGame();
    if (game && game->mission && game->mission->isTutorial && target->IsRobot() && !target->IsInPlayerSquad())
        tutorials->Show(kTutorialRobotAttacked, false, 0, 0, false, -1, none, 0);
}

// Runs for both states, so that steps planned after the change are predicted with the new mode.
void TactUnitPlanner::RunChangeMode(const CAtomicPlan& step, int32_t mode)
{
    const CSimpleActionParam* change = step.GetSimpleParam();
    if (!change) return;
    CItem* weapon = HandWeapon(unit, TactUnit::kWeaponHand, mode);
    CItem* offHand = HandWeapon(unit, 1, mode);
    if (!weapon) return;
    weapon->weapon.SetCurrentMode(change->paramValue);
    // A second weapon follows only if it is interchangeable with the first; for any other weapon
    // the mode index might mean something else.
    if (offHand && offHand->IsInterchangeable(weapon)) offHand->weapon.SetCurrentMode(change->paramValue);
}

// Gives the unit the step's attack order again, either appended to the plan or replacing it. The
// planning calls report success as 0.
bool TactUnitPlanner::PlanAttackAgain(const CAtomicPlan& step, bool append)
{
    const CAttackParam* attack = step.GetAttackParam();
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    if (!attack || !units) return false;
    const int32_t mode = append ? 1 : 0;
    switch (attack->toDo) {
    case CAttackParam::kField: return units->PlanAttackField(unit.id, mode, attack->targetField) == 0;
    case CAttackParam::kPoint: return units->PlanAttackPoint(unit.id, mode, attack->targetPoint) == 0;
    case CAttackParam::kUnit:
        if (attack->targetUnit)
            return units->PlanAttackUnit(unit.id, mode, attack->targetUnit->id, attack->sniperTargetId,
                                         attack->sniperTargetItemId) == 0;
        // There is nothing to plan without a target unit or for another kind of target: this
        // counts as a failure when appending, but as done when replacing.
        return !append;
    default: return !append;
    }
}

// Repeats the attack if nothing but waiting follows it in the plan. Returns true when the attack
// was planned again; a confused unit or an empty weapon hand never repeats.
bool TactUnitPlanner::ContinueAttack(const CAtomicPlan& step, bool append, bool checkOptions)
{
    const CItem* weapon = HandWeapon(unit, TactUnit::kWeaponHand, 0);
    if (unit.isConfused || !step.GetAttackParam() || !weapon) return false;
    const SubWAM* fireMode = weapon->weapon.GetCurrentMode();
    bool reload = true, repeat = true;
    if (checkOptions) TactGame::GetWeaponAutomation(weapon, fireMode, reload, repeat);
    if (!repeat) return false;
    // Finished steps are gone from the plan, so beginIndex is the current step and the walk starts
    // with the one after it. It skips the remaining parts of the same attack to find what comes
    // next.
    int index = plan.beginIndex;
    const CAtomicPlan* reached = plan.GetAt(++index);
    const CAtomicPlan* use = nullptr;
    if (reached && reached->action == kActionItemUseBegin) reached = plan.GetAt(++index);
    if (reached && reached->action == kActionItemUse) {
        use = reached;
        reached = plan.GetAt(++index);
        if (reached && reached->action == kActionItemUseRecover) reached = plan.GetAt(++index);
        if (reached && reached->action == kActionItemUseEnd) reached = plan.GetAt(++index);
    }
    if (!reached) return false;
    // A step with no end is waiting, so the plan is free for a repeat. One exchange before the
    // waiting, such as a reload, is allowed as well. A move or any other finite step means further
    // orders, and these are not followed by an unasked attack.
    const bool open = reached->GetTimeEnd() == kTickNever;
    const CAtomicPlan* after = plan.GetAt(index + 1);
    if (!open && !(reached->action == kActionEquip && after && after->GetTimeEnd() == kTickNever)) return false;
    const int shotKind = CItem::GetShotKind(weapon);
    // For shot kinds 2 and 3 a repeat needs a close-combat mode or the mode named None; in other
    // modes the unit stops after one use.
    if ((shotKind == 2 || shotKind == 3) && fireMode && !fireMode->closeCombat &&
        fireMode->weaponmodeindex != NoneWeaponModeIndex())
        return false;
    // Called before the use has happened, the walk has met the use step itself, and its target is
    // preferred over that of the step passed in.
    return PlanAttackAgain(use ? *use : step, append);
}

// Measures up to the start of the last step, as that step may have no end. At 10 ticks per second
// and a game time of 3000 ms, now is tick 30; a last step starting at tick 50 leaves 2 seconds.
// Now comes from milliseconds, so the value also falls between ticks, and it never goes below
// zero.
float TactUnitPlanner::GetSecondsToPlanEnd() const
{
    const CAtomicPlan* last = plan.Last();
    const TactGame* game = TactGame::GetTactGame();
    if (!last || !game || game->baseTickRate <= 0.0f) return 0.0f;
    const float now = static_cast<float>(TactGame::GetGameTimeMs()) * game->baseTickRate / 1000.0f;
    const float left = static_cast<float>(last->timeStart) - now;
    return left > 0.0f ? left / game->baseTickRate : 0.0f;
}

float TactUnitPlanner::GetSecondsToTaskEnd() const
{
    for (const UnitTask& task : taskList.taskList) {
        // Tasks that have begun are passed over: the current task ends where the first later one
        // starts. Without a later task the end of the plan counts.
        if (task.firstPlanIndex <= current.planIndex) continue;
        const CAtomicPlan* first = plan.GetAt(task.firstPlanIndex);
        const TactGame* game = TactGame::GetTactGame();
        if (!first || !game || game->baseTickRate <= 0.0f) return 0.0f;
        const float now = static_cast<float>(TactGame::GetGameTimeMs()) * game->baseTickRate / 1000.0f;
        const float left = static_cast<float>(first->timeStart) - now;
        return left > 0.0f ? left / game->baseTickRate : 0.0f;
    }
    return GetSecondsToPlanEnd();
}

float TactUnitPlanner::GetTaskProgress() const
{
    for (const UnitTask& task : taskList.taskList) {
        if (current.planIndex < task.firstPlanIndex || current.planIndex > task.lastPlanIndex) continue;
        // Both ticks are widened before the subtraction, so a very large end tick cannot overflow
        // it. A task from tick 100 to 140 gives 0.25 at tick 110.
        const float span = static_cast<float>(int64_t{task.timeEnd} - int64_t{task.timeStart});
        if (span == 0.0f) return 0.0f;
        const float done = static_cast<float>(int64_t{current.tick} - int64_t{task.timeStart}) / span;
        return std::clamp(done, 0.0f, 1.0f);
    }
    // Between tasks, or without any, the progress is zero.
    return 0.0f;
}

void TactUnitPlanner::MoveCurrentStepTo(const SFieldId& field)
{
    const FieldMng* grid = BattleFields();
    CAtomicPlan* step = plan.GetAt(current.planIndex);
    if (!grid || !grid->GetField(field) || !step) return;
    const bool changed = !(step->targetField == field);
    // The old reservation has to be released while the step still names the old field, and the new
    // one made after the change. Done the other way round, the old field would stay reserved.
    if (changed) step->Release(unit);
    step->field = step->targetField = field;
    if (changed) step->Reserve(unit);
    // The state copied these fields at Begin, so it has to be changed along with the step.
    current.field = current.targetField = field;
    if (changed) unit.RefreshPlanDisplay();
}

// ---- the stand-in era's helpers kept for the animation tests ----

void TactUnitPlanner::NotifyStepBegin(int index)
{
    // Sets the real state directly on a step and tells the animation driver, without running any
    // phase handler. The action, field and shape in the state keep their earlier values.
    const CAtomicPlan* step = GetPlan(index);
    if (!step) return;
    current.planIndex = index;
    current.tick = step->timeStart;
    current.stance.dir = step->stance.dir;
    const TactGame* game = TactGame::GetTactGame();
    if (UnitAnimSubject* subject = unit.GetSubject(); subject && game)
        subject->NotifyDriver(PlanTicksToMs(step->timeStart, game->baseTickLength));
}

// Placed units of the player's squad are judged by their planned state, which runs ahead, and all
// others by the real one.
bool TactUnitPlanner::IsBusy() const
{
    const UnitPredictData& data = unit.placed && unit.IsInPlayerSquad() ? planned : current;
    const CAtomicPlan* step = plan.GetAt(data.planIndex);
    if (!step) return false;
    const TTick end = step->GetTimeEnd();
    const TTick next = AddTime(data.tick, 1);
    // A waiting step has no end and counts as busy only on the tick before its start.
    if (end == kTickNever) return step->timeStart == next;
    if (end != next) return true;
    const CAtomicPlan* following = plan.GetAt(data.planIndex + 1);
    // On the last tick of a finite step the unit is busy only if something real follows. For a
    // step ending at 110, tick 105 is busy anyway, while at tick 109 the next step decides.
    return following && following->action != kActionUndefined && following->action != kActionWaitForOrders;
}

std::string TactUnitPlanner::DescribePlan() const
{
    return "step " + std::to_string(current.planIndex) + " of " + std::to_string(Size());
}
