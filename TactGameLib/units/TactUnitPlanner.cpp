/*
 * Builds a unit's plan as a chain of timed steps and keeps the predicted data and the task list in
 * line with it. Most appends read the end of the plan, work out length, stance, field and
 * footprint for the new step, and hand it to the plan, so the order of calls is the order in time.
 * Stance changes are composed from the single-step appends, while placing, resetting, falling and
 * standing up write their steps directly and set the current data themselves. Cutting shortens the
 * plan before new orders are appended and reports the tick where they can begin.
 */
#include "TactGameLib/units/TactUnitPlanner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/Stance.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UseDoorParam.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int32_t kProne = 2;
constexpr int32_t kCrawlingMoveMode = 4;
constexpr int32_t kCloseCombatKind = 2;
constexpr TTick kDelayedAimTicks = 20;
constexpr TTick kDefaultUseTicks = 10;
// CItem::GetShotKind of a scanner.
constexpr int kScanShotKind = 5;
// The bone a planned fall is pushed at.
constexpr int32_t kFallHitBone = 5;

// The footprint of a unit lying on its belly facing `dir`.
int32_t CrawlingShape(int32_t dir) { return dir + 3; }

// A moving stance: move 1 while not prone, or move 2 or 3.
bool IsMoving(const SStance& stance)
{
    // Move 1 is excluded for a prone unit, so such a unit gets no move-end step from ChangeStance.
    return (stance.move == 1 && stance.stand != kProne) || stance.move == 2 || stance.move == 3;
}

Ground* BattleGround()
{
    return TactGame::Exists() && TactGame::GetGroundMng() ? &TactGame::GetGroundMng()->GetGround() : nullptr;
}

Inventory* CampaignInventory(const TactUnit& unit)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    return record ? record->GetActiveInventory() : nullptr;
}

// The linked neighbour of `field` in `dir`, none when there is none.
SFieldId Neighbour(const SFieldId& field, int32_t dir)
{
    SFieldId out;
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!grid || !IsDirection(dir) || !grid->GetNeighbourId(field, dir, out)) return SFieldId{};
    return out;
}

// False without a battle or for an unknown field, so a caller then refuses its step. The test
// takes no tick; claims of other units during a period are the matter of IsFootprintFree.
bool CanStandThere(const SFieldId& field, int32_t shape, float height)
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(field) : nullptr;
    return cell && cell->CanStand(shape, static_cast<int>(height));
}

}  // namespace

// The current data starts without live objects, because the inventory to bind is known only in the
// body. A unit without a campaign inventory gets an empty one that the planner itself owns.
TactUnitPlanner::TactUnitPlanner(TactUnit& owner)
    : plan(&owner), taskList(&plan), current(&owner, nullptr, nullptr, nullptr), unit(owner)
{
    Inventory* inventory = CampaignInventory(owner);
    if (!inventory) {
        ownInventory = std::make_unique<Inventory>();
        inventory = ownInventory.get();
    }
    BindLiveObjects(inventory);
}

void TactUnitPlanner::BindLiveObjects(Inventory* inventory)
{
    // Only the current data is bound here; the planned data is left as it is.
    current.SetLiveObjects(inventory, GetActiveSquadCargo(), BattleGround());
}

TactUnitPlanner::~TactUnitPlanner()
{
    // The steps release their reservations while the unit still exists.
    plan.Clear();
}

TTick TactUnitPlanner::CurrentTick() const
{
    return TactGame::Exists() ? static_cast<TTick>(TactGame::GetTactGame()->gameTick) : 0;
}

UnitPredictData& TactUnitPlanner::GetData(int32_t mode)
{
    return mode == 1 && unit.placed && unit.IsInPlayerSquad() ? planned : current;
}

// A step may carry no target field (one coordinate at -1 is enough); then the field it starts on
// counts as the end. With an empty plan the current data's target field answers.
SFieldId TactUnitPlanner::GetPlanEndField() const
{
    const CAtomicPlan* last = plan.Last();
    if (!last) return current.targetField;
    const SFieldId& target = last->targetField;
    return target.x != -1 && target.y != -1 && target.posInList != -1 ? target : last->field;
}

// Read afresh before a step is built, which is what chains the steps: if the last one ends at tick
// 120 in a kneeling stance, the next starts at 120, kneeling. After a clear the chain restarts
// from the current data, so that data must be right before anything is appended.
TactUnitPlanner::SEnd TactUnitPlanner::End() const
{
    if (const CAtomicPlan* last = plan.Last())
        return {last->GetTimeEnd(), last->stance, GetPlanEndField(), last->shapeId};
    return {current.tick, current.stance, current.targetField, current.shapeId};
}

// Zero is kept apart from the minimum of 1 so that callers can refuse a step the unit cannot
// perform. A base of 10 at speed 4 gives 2.5 + 0.5, so 3 ticks; a base of 1 at speed 8 would
// truncate to 0 and is raised to 1.
TTick TactUnitPlanner::ScaledLength(float baseTicks) const
{
    const TactUnitParams* params = unit.GetParams();
    const float speed = params ? params->speed : 0.0f;
    if (speed == 0.0f) return 0;
    return std::max<TTick>(1, static_cast<TTick>(baseTicks / speed + 0.5f));
}

// The step takes over the parameter. Its starting tick, stance, field and shape come from the end
// of the plan, and the arguments describe only what it ends in.
void TactUnitPlanner::Append(int32_t kind, TTick length, std::unique_ptr<CActionParam> parameter, const SStance& stance,
                             const SFieldId& targetField, int32_t shape, bool headAction)
{
    const SEnd end = End();
    CAtomicPlan step;
    step.Init(kind, end.tick, length, std::move(parameter), end.stance, stance, end.field, targetField, end.shape,
              shape, false, headAction);
    plan.Append(std::move(step));
}

bool TactUnitPlanner::AppendInPlace(int32_t kind, TTick length, std::unique_ptr<CActionParam> parameter,
                                    bool stopMoving, bool headAction)
{
    const SEnd end = End();
    SStance stance = end.stance;
    // Clearing the move code makes the plan's end count as standing still; without it ChangeStance
    // would still see a walking unit there.
    if (stopMoving) stance.move = 0;
    Append(kind, length, std::move(parameter), stance, end.field, end.shape, headAction);
    return true;
}

// ---- creation and clearing ----------------------------------------------------------------

void TactUnitPlanner::ClearPlan()
{
    plan.Clear();
    unit.lastNonchangedPlan = 0;
    if (PlanDisplay* display = unit.GetPlanDisplay()) display->Clear();
    taskList.Clear();
}

// The open-ended idle step begins at the data's own tick and names no field; the stance is reset
// only after the step has taken it. Unlike ResetPlan this leaves the data's tick, action and shape
// and the task list alone.
void TactUnitPlanner::ResetToIdle()
{
    plan.Clear();
    CAtomicPlan step;
    step.Init(kActionNothing, current.tick, kTickNever, nullptr, current.stance, current.stance, SFieldId{}, SFieldId{},
              current.shapeId, current.shapeId, false, true);
    plan.Append(std::move(step));
    current.stance = SStance{};
    current.field = current.targetField = SFieldId{};
    // Steps are addressed by absolute index, so the current data has to be pointed at the plan's
    // first step again after the plan is rebuilt.
    current.planIndex = plan.beginIndex;
}

// Restarts the unit at the battle's tick rather than the data's, without a field, and drops its
// tasks as well.
void TactUnitPlanner::ResetPlan()
{
    plan.Clear();
    const TTick now = CurrentTick();
    CAtomicPlan step;
    step.Init(kActionNothing, now, kTickNever, nullptr, SStance{}, SStance{}, SFieldId{}, SFieldId{}, current.shapeId,
              current.shapeId, false, true);
    plan.Append(std::move(step));
    current.stance = SStance{};
    current.field = current.targetField = SFieldId{};
    current.planIndex = plan.beginIndex;
    current.tick = now;
    current.action = 1;
    current.shapeId = unit.defaultShapeId;
    taskList.Clear();
}

void TactUnitPlanner::PlaceAt(const SFieldId& field, int32_t dir)
{
    current.tick = CurrentTick();
    current.shapeId = unit.defaultShapeId;
    plan.Clear();
    SStance stance;
    stance.dir = dir;
    CAtomicPlan step;
    // One tick of waiting puts the unit on the field in the new stance; the open-ended wait for
    // orders appended below then starts from the end of this step.
    step.Init(kActionWait, current.tick, 1, nullptr, stance, stance, field, field, current.shapeId, current.shapeId,
              false, true);
    plan.Append(std::move(step));
    current.stance = stance;
    current.field = current.targetField = field;
    current.planIndex = plan.beginIndex;
    current.action = 2;
    AppendWaitForOrders();
    taskList.Clear();
    // Copied last, so that the planned data starts from the finished placement and not from a
    // half-set one.
    CopyCurrentToPlanned();
}

void TactUnitPlanner::ForgetPlanAndField()
{
    plan.Clear();
    current.field = current.targetField = SFieldId{};
    current.planIndex = plan.beginIndex;
    CopyCurrentToPlanned();
}

// ---- cutting and extending ----------------------------------------------------------------

TTick TactUnitPlanner::TruncateAt(TTick tick, bool truncateTasks)
{
    // The order matters: steps beyond the tick go first, then the remaining last one is ended at
    // the tick, and only then are the last index and the returned end read from it.
    plan.TruncateAfter(tick);
    CAtomicPlan* last = plan.Last();
    if (!last) return current.tick;
    last->SetEnd(tick, unit);
    unit.lastNonchangedPlan = plan.GetLastIndex();
    last->ClearAutoRepeat();
    // The index just past the last step: with beginIndex 7 and 3 steps left, the tasks are cut
    // from index 10.
    if (truncateTasks) taskList.TruncateFrom(plan.beginIndex + plan.Size());
    return last->GetTimeEnd();
}

TTick TactUnitPlanner::TruncateAtNextTick(bool truncateTasks)
{
    return TruncateAt(AddTime(current.tick, 1), truncateTasks);
}

// Cuts off the closing wait and the step that ends a walk, so that a following order can continue
// the walk without a halt. A walk ending at tick 110, a move end from 110 to 114 and a wait from
// 114 give a cut at 110. With includeRotations, turns after the move end are passed over too;
// otherwise the first turn stops the search.
TTick TactUnitPlanner::TruncateKeepingMove(bool includeRotations, bool truncateTasks)
{
    const CAtomicPlan* last = plan.Last();
    if (!last) return TruncateAtNextTick(truncateTasks);
    // A plan cut once already (an order cuts the selection's plans, then
    // each move cuts its unit's plan again) no longer ends in its final
    // wait: its last step is kept and examined like the one before a wait.
    const bool finalWait =
        last->action == kActionWaitForOrders || (last->action == kActionWait && last->timeLength == kTickNever);
    // A final wait has an open end, so its start is the useful cut.
    TTick cut = finalWait ? last->timeStart : last->GetTimeEnd();
    const int32_t lastIndex = plan.GetLastIndex();
    for (int32_t index = finalWait ? lastIndex - 1 : lastIndex; index >= plan.beginIndex; --index) {
        const CAtomicPlan* step = plan.GetAt(index);
        if (includeRotations && step->action == kActionRotate) {
            cut = step->timeStart;
            continue;
        }
        if (step->action == kActionMoveEnd) cut = step->timeStart;
        // The search ends at the first step that is not a skipped rotation, whether or not it was
        // a move end; earlier steps stay in the plan.
        break;
    }
    const TTick next = AddTime(current.tick, 1);
    // The past and the running tick cannot be replanned: at tick 100 the earliest cut is 101.
    if (cut < next) cut = next;
    return TruncateAt(cut, truncateTasks);
}

TTick TactUnitPlanner::CutPlan(bool append, bool includeRotations, bool truncateTasks)
{
    return append ? TruncateKeepingMove(includeRotations, truncateTasks) : TruncateAtNextTick(truncateTasks);
}

void TactUnitPlanner::ExtendLastStep(TTick ticks)
{
    CAtomicPlan* last = plan.Last();
    if (!last) return;
    // The reservation is given back under the old length and taken again under the new one;
    // changing the length first would make the release cover another period than was reserved.
    last->Release(unit);
    last->timeLength = AddTime(last->timeLength, ticks);
    last->Reserve(unit);
}

void TactUnitPlanner::ReserveAll()
{
    for (const CAtomicPlan& step : plan.atomicPlans) step.Reserve(unit);
}

void TactUnitPlanner::ReleaseAll()
{
    for (const CAtomicPlan& step : plan.atomicPlans) step.Release(unit);
}

// ---- appending ----------------------------------------------------------------------------

bool TactUnitPlanner::AppendWait(TTick length) { return AppendInPlace(kActionWait, length, nullptr, true, false); }

// Keeps the end's move code, unlike AppendWait. As its length is open, the plan has to be cut
// before a further step can begin at a useful tick.
bool TactUnitPlanner::AppendWaitForOrders()
{
    return AppendInPlace(kActionWaitForOrders, kTickNever, nullptr, false, false);
}

// The caller names the field, which serves as both start and target whatever the plan's end says;
// the stance and shape still come from the end. AppendDead does the same with an open end.
bool TactUnitPlanner::AppendDying(const SFieldId& field)
{
    const SEnd end = End();
    CAtomicPlan step;
    step.Init(kActionDying, end.tick, static_cast<TTick>(DEFAULT_DYING_TIME), nullptr, end.stance, end.stance, field,
              field, end.shape, end.shape, false, false);
    plan.Append(std::move(step));
    return true;
}

bool TactUnitPlanner::AppendDead(const SFieldId& field)
{
    const SEnd end = End();
    CAtomicPlan step;
    step.Init(kActionDead, end.tick, kTickNever, nullptr, end.stance, end.stance, field, field, end.shape, end.shape,
              false, false);
    plan.Append(std::move(step));
    return true;
}

// The starting field is the caller's, and the direction should have a linked neighbour: without
// one the target names no field and GetPlanEndField falls back to fromField. No standing room or
// claims are tested here.
bool TactUnitPlanner::AppendMove(TTick length, int32_t dir, const SFieldId& fromField, int32_t move, bool headAction)
{
    const SEnd end = End();
    SStance stance = end.stance;
    stance.move = move;
    stance.dir = dir;
    // A lying unit's footprint depends on its facing, so crawling in direction 2 ends in shape 5,
    // while an upright unit keeps its default shape.
    const int32_t shape = end.stance.stand == kProne ? CrawlingShape(dir) : unit.defaultShapeId;
    CAtomicPlan step;
    step.Init(kActionMove, end.tick, length, nullptr, end.stance, stance, fromField, Neighbour(fromField, dir),
              end.shape, shape, false, headAction);
    plan.Append(std::move(step));
    return true;
}

bool TactUnitPlanner::AppendRotate(TTick length, int32_t dir)
{
    const SEnd end = End();
    SStance stance = end.stance;
    stance.dir = dir;
    SFieldId field = end.field;
    int32_t shape = end.shape;
    if (end.stance.stand == kProne) {
        // A prone unit turns about the field behind its body: from facing 0 to 2, go one field in
        // direction 4 and from there one in direction 2. The body therefore ends on another field,
        // with the shape of the new facing.
        const SFieldId behind = Neighbour(end.field, (end.stance.dir + 4) % 8);
        field = Neighbour(behind, dir);
        shape = CrawlingShape(dir);
        if (!IsDirection(end.stance.dir) || field.x == -1) return false;
    }
    if (!CanStandThere(field, shape, unit.GetHeightInStance(stance.stand))) return false;
    Append(kActionRotate, length, nullptr, stance, field, shape, false);
    return true;
}

bool TactUnitPlanner::AppendRotateTo(int32_t dir)
{
    const TTick length = ScaledLength(DEFAULT_ROTATE_TIME);
    return length != 0 && AppendRotate(length, dir);
}

bool TactUnitPlanner::AppendEquip(CEquipTransaction& transaction)
{
    // Resolved before the length is read and the parameter is built, since both take what the
    // transaction holds at that moment.
    transaction.Resolve(&unit);
    const TTick length = transaction.length == 0 ? 1 : transaction.length;
    return AppendInPlace(kActionEquip, length, std::make_unique<CEquipParam>(transaction), false, true);
}

bool TactUnitPlanner::AppendMoveEnd()
{
    // A unit whose speed gives length 0 still gets a one-tick step, so this cannot fail;
    // ChangeStance relies on that and does not look at the answer.
    const TTick length = ScaledLength(DEFAULT_MOVE_END_TIME);
    return AppendInPlace(kActionMoveEnd, length == 0 ? 1 : length, nullptr, true, false);
}

bool TactUnitPlanner::AppendUseDoor(int32_t doorId, int32_t state, bool unlocking)
{
    auto parameter = std::make_unique<CUseDoorParam>();
    parameter->state = state;
    parameter->doorId = doorId;
    parameter->unlocking = unlocking;
    return AppendInPlace(kActionUseDoor, static_cast<TTick>(DEFAULT_USE_DOOR_TIME), std::move(parameter), true, false);
}

// Shared by kneeling down and rising from the knee. Field and shape stay those of the plan's end,
// so no room has to be tested; only a unit without speed is refused.
bool TactUnitPlanner::AppendStandChange(int32_t kind, float baseTicks, int32_t stand, int32_t dir)
{
    const TTick length = ScaledLength(baseTicks);
    if (length == 0) return false;
    const SEnd end = End();
    SStance stance = end.stance;
    stance.stand = stand;
    stance.move = 0;
    stance.dir = dir;
    Append(kind, length, nullptr, stance, end.field, end.shape, false);
    return true;
}

bool TactUnitPlanner::AppendStandToKneel(int32_t dir)
{
    return AppendStandChange(kActionStandToKneel, DEFAULT_KNEEL_TIME, SStance::kKneeling, dir);
}

bool TactUnitPlanner::AppendKneelToStand(int32_t dir)
{
    return AppendStandChange(kActionKneelToStand, DEFAULT_KNEEL_TIME, SStance::kStanding, dir);
}

bool TactUnitPlanner::IsFootprintFree(const SFieldId& field, int32_t shape, TTick start, TTick length) const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    const Field* cell = grid ? grid->GetField(field) : nullptr;
    const UnitMng* units = TactGame::GetUnitMng();
    if (!cell || !units) return false;
    // The unit itself is left out, as the claims of its own earlier steps must not block its next
    // one.
    std::vector<int> others;
    for (int32_t id = 0; id < units->GetUnitCount(); ++id)
        if (const TactUnit* other = units->GetUnit(id); other && other != &unit && other->placed) others.push_back(id);
    std::vector<Field*> covered;
    TactGame::GetShapeMng()->GetCoveredFields(*cell, shape, covered);
    // A single covered field with a waiting time other than 0 makes the whole footprint taken; the
    // unit does not wait for it to clear.
    for (const Field* part : covered)
        if (part && part->GetWaitTime(start, length, others, false) != 0) return false;
    return true;
}

bool TactUnitPlanner::AppendKneelToProne(int32_t dir)
{
    const TTick length = ScaledLength(DEFAULT_PRONE_TIME);
    if (length == 0 || (dir != -1 && !IsDirection(dir))) return false;
    const SEnd end = End();
    // A lying unit is held by the field of its body, one ahead of where it knelt. Kneeling on A
    // and lying down facing 2 ends on A's neighbour in direction 2, and that field must have room
    // and be unclaimed for the length of the step.
    const SFieldId body = dir == -1 ? end.field : Neighbour(end.field, dir);
    const int32_t shape = CrawlingShape(dir);
    if (body.x == -1 || !CanStandThere(body, shape, unit.GetHeight()) ||
        !IsFootprintFree(body, shape, end.tick, length))
        return false;
    SStance stance = end.stance;
    stance.stand = kProne;
    stance.move = 0;
    stance.dir = dir;
    Append(kActionKneelToProne, length, nullptr, stance, body, shape, false);
    return true;
}

bool TactUnitPlanner::AppendProneToKneel(int32_t dir)
{
    const TTick length = ScaledLength(DEFAULT_PRONE_TIME);
    if (length == 0 || !IsDirection(dir)) return false;
    const SEnd end = End();
    // The reverse of lying down: the unit gets up on the field behind its body. Facing 2, that is
    // direction (2 + 4) % 8 = 6, which leads back to the field it knelt on.
    const int32_t back = (dir + 4) % 8;
    const SFieldId cell = Neighbour(end.field, back);
    if (cell.x == -1 || !CanStandThere(cell, CrawlingShape(back), unit.GetHeight()) ||
        !IsFootprintFree(cell, unit.defaultShapeId, end.tick, length))
        return false;
    SStance stance = end.stance;
    stance.stand = SStance::kKneeling;
    stance.move = 0;
    stance.dir = dir;
    Append(kActionProneToKneel, length, nullptr, stance, cell, unit.defaultShapeId, false);
    return true;
}

bool TactUnitPlanner::AppendDeploy(int32_t dir, const CAttackParam& attack)
{
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 1);
    if (!weapon) return false;
    // Stays 1 for a close combat mode, which needs no time to bring the weapon up.
    TTick length = 1;
    if (weapon->weapon.GetCurrentModeKind() != kCloseCombatKind) {
        float tenths = static_cast<float>(weapon->weapon.GetDeployTime());
        const CVYXUnit* record = unit.GetVYXUnit();
        // The cast is needed because the skill list is reached through a non-const record,
        // although it is only read here. A missing record or a value of 0 leaves the time unscaled
        // and avoids dividing by zero.
        const float speed = record ? const_cast<CVYXUnit*>(record)->GetAttrSkillList().GetAtomicSkillValue(
                                         CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kDeploySpeed))
                                   : 0.0f;
        if (speed != 0.0f) tenths /= speed;
        const float ticksPerSecond = TactGame::Exists() ? TactGame::GetTactGame()->baseTickRate : 10.0f;
        // The time is in tenths of a second and is truncated to whole tenths before the
        // conversion: 11 tenths at skill 2 are 5.5, cut to 5, which is 5 ticks at 10 ticks per
        // second.
        length = static_cast<TTick>(std::trunc(tenths) * 0.1f * ticksPerSecond);
        if (length == 0) length = 1;
    }
    const SEnd end = End();
    SStance stance = end.stance;
    // Marks the weapon as deployed at the plan's end; ChangeStance reads this to decide whether to
    // undeploy or deploy.
    stance.attack = 1;
    stance.dir = dir;
    Append(kActionDeploy, length, std::make_unique<CAttackParam>(attack), stance, end.field, end.shape, false);
    return true;
}

bool TactUnitPlanner::AppendUndeploy(int32_t dir)
{
    const CAtomicPlan* last = plan.Last();
    // Carries on with the attack of the step just before when that was a deploy or a use; after
    // another kind of step, or on an empty plan, a default attack is used.
    const CAttackParam* previous =
        last && (last->action == kActionDeploy || last->action == kActionItemUse) ? last->GetAttackParam() : nullptr;
    auto parameter = previous ? std::make_unique<CAttackParam>(*previous) : std::make_unique<CAttackParam>();
    const float ticksPerSecond = TactGame::Exists() ? TactGame::GetTactGame()->baseTickRate : 10.0f;
    const SEnd end = End();
    SStance stance = end.stance;
    stance.attack = 0;
    stance.dir = dir;
    Append(kActionUndeploy, static_cast<TTick>(UndeployTime * 0.1f * ticksPerSecond), std::move(parameter), stance,
           end.field, end.shape, false);
    return true;
}

bool TactUnitPlanner::AppendChangeMode(int32_t mode)
{
    return AppendInPlace(kActionChangeMode, 1, std::make_unique<CSimpleActionParam>(mode), false, true);
}

bool TactUnitPlanner::AppendAim(const CAttackParam& attack)
{
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 1);
    if (!weapon) return false;
    // Succeeds without adding a step, so the caller can go straight on to the use.
    if (weapon->IsWeapon() && weapon->weapon.GetCurrentModeKind() == kCloseCombatKind) return true;
    // With a weapon in hand the unit's params must exist; they are not tested here or in the use
    // and the recovery.
    const TactUnitParams& params = *unit.GetParams();
    TTick length = AddTime(params.GetAttackTime(weapon), params.GetModeTime1(weapon));
    // Attack time 8 and first mode time 6 give 14 ticks, which a delayed attack raises to 20.
    if (attack.isDelayedAttack) length = std::max<TTick>(length, kDelayedAimTicks);
    if (length == 0) return false;
    return AppendInPlace(kActionAim, length, std::make_unique<CAttackParam>(attack), false, false);
}

bool TactUnitPlanner::AppendItemUseBegin(const CAttackParam& attack)
{
    return AppendInPlace(kActionItemUseBegin, 1, std::make_unique<CAttackParam>(attack), false, false);
}

bool TactUnitPlanner::AppendItemUse(const CAttackParam& attack)
{
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 1);
    if (!weapon) return false;
    const TTick time = unit.GetParams()->GetModeTime2(weapon);
    AppendInPlace(kActionItemUse, time == 0 ? kDefaultUseTicks : time, std::make_unique<CAttackParam>(attack), false,
                  true);
    // Has to follow the append, because the registration takes its data from the last step of the
    // plan.
    RegisterPlannedUse(*weapon);
    return true;
}

void TactUnitPlanner::RegisterPlannedUse(const CItem& weapon)
{
    // Only the player's planned shots are forecast for the threat display;
    // a scan threatens nobody.
    CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng();
    CAtomicPlan* step = plan.Last();
    // The step's own parameter is registered, not the caller's attack, so the registered id and
    // data are those the plan will carry out.
    CAttackParam* param = step ? step->GetAttackParam() : nullptr;
    if (!attacks || !param || !unit.placed || !unit.IsInPlayerSquad() || CItem::GetShotKind(&weapon) == kScanShotKind)
        return;
    const jrx::SVec3 from = unit.GetHeadPosition(1, step->stance.stand);
    attacks->Register(param->id, param, unit.id, from, planned.field, static_cast<int32_t>(step->timeStart),
                      TactUnit::kWeaponHand, weapon.id, step->stance.move, step->stance.stand);
}

bool TactUnitPlanner::AppendItemUseRecover(const CAttackParam& attack, bool moreFollow)
{
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, 1);
    if (!weapon) return false;
    const TactUnitParams& params = *unit.GetParams();
    TTick length = params.GetModeTime3(weapon);
    // With a third mode time of 4 and a first of 3, the recovery lasts 7 ticks when another use
    // follows and 4 when none does.
    if (moreFollow) length = AddTime(length, params.GetModeTime1(weapon));
    return AppendInPlace(kActionItemUseRecover, length == 0 ? 1 : length, std::make_unique<CAttackParam>(attack), false,
                         false);
}

bool TactUnitPlanner::AppendItemUseEnd(const CAttackParam& attack)
{
    return AppendInPlace(kActionItemUseEnd, 1, std::make_unique<CAttackParam>(attack), false, false);
}

// Both steps are timed from the current tick and not from the plan's end, hence the need for an
// empty plan: at tick 50 the wait covers 50 and the fall starts at 51. Only facing and move style
// survive from the old stance; the rest returns to its defaults.
void TactUnitPlanner::PlanFall(const jrx::SVec3& sourcePoint, float strength)
{
    SStance stance;
    stance.dir = current.stance.dir;
    stance.moveStyle = current.stance.moveStyle;
    const SFieldId field = current.field;
    CAtomicPlan wait;
    wait.Init(kActionWait, current.tick, 1, nullptr, stance, stance, field, field, unit.defaultShapeId,
              unit.defaultShapeId, false, false);
    plan.Append(std::move(wait));
    current.stance = stance;
    current.planIndex = plan.beginIndex;
    current.action = 2;
    auto parameter = std::make_unique<CFallParam>();
    parameter->hitBoneId = kFallHitBone;
    parameter->sourceOfImpulse = sourcePoint;
    parameter->strengthOfImpulse = strength;
    CAtomicPlan fall;
    // The end of the fall is left open, as its length is not known when it is planned.
    fall.Init(kActionFall, AddTime(current.tick, 1), kTickNever, std::move(parameter), stance, stance, field, field,
              unit.defaultShapeId, unit.defaultShapeId, false, true);
    plan.Append(std::move(fall));
}

// Timed like PlanFall, but the stand-up has a fixed length, so further steps can be appended
// behind it.
void TactUnitPlanner::PlanStandUp(const SFieldId& field, int32_t dir)
{
    SStance stance;
    stance.dir = dir;
    stance.moveStyle = current.stance.moveStyle;
    CAtomicPlan wait;
    wait.Init(kActionWait, current.tick, 1, nullptr, stance, stance, field, field, unit.defaultShapeId,
              unit.defaultShapeId, false, false);
    plan.Append(std::move(wait));
    current.stance = stance;
    // The given field becomes the current one too, so the data and both steps agree on where the
    // unit gets up.
    current.field = current.targetField = field;
    current.planIndex = plan.beginIndex;
    current.action = 2;
    CAtomicPlan standUp;
    standUp.Init(kActionStandUp, AddTime(current.tick, 1), static_cast<TTick>(DEFAULT_STAND_UP_TIME), nullptr, stance,
                 stance, field, field, unit.defaultShapeId, unit.defaultShapeId, false, false);
    plan.Append(std::move(standUp));
}

// ---- stance changes -----------------------------------------------------------------------

bool TactUnitPlanner::ChangeStance(const SStance& target, const CAttackParam* attack)
{
    const bool targetMoving = (target.move == 1 && target.stand != kProne) || target.move == 2 || target.move == 3;
    if (IsMoving(End().stance) && !targetMoving) AppendMoveEnd();
    SStance s = End().stance;
    // A deployed weapon is taken down before any change of stand, even if the target wants it
    // deployed; the last step then deploys it again. A mere turn leaves it deployed.
    if (s.attack == 1 && (target.attack != s.attack || target.stand != s.stand)) {
        if (!AppendUndeploy(s.dir)) return false;
        s = End().stance;
    }
    // A unit that stays standing turns on its feet; one going down turns
    // once it kneels.
    if (s.stand == SStance::kStanding && target.stand == SStance::kStanding && s.dir != target.dir) {
        if (!AppendRotateTo(target.dir)) return false;
        s = End().stance;
    }
    // First half of the way: leaves standing or prone for the knee. A unit that already kneels
    // passes through unchanged.
    if (s.stand != target.stand) {
        if (s.stand == SStance::kStanding && !AppendStandToKneel(s.dir)) return false;
        if (s.stand == kProne && !AppendProneToKneel(s.dir)) return false;
        s = End().stance;
    }
    // Also turns a unit that stays kneeling or prone, not only one on its way between stands.
    if (s.stand != SStance::kStanding && s.dir != target.dir) {
        if (!AppendRotateTo(target.dir)) return false;
        s = End().stance;
    }
    // Second half of the way. A target of kneeling has been reached by now, so nothing is added
    // for it.
    if (s.stand != target.stand) {
        if (target.stand == kProne && !AppendKneelToProne(s.dir)) return false;
        if (target.stand == SStance::kStanding && !AppendKneelToStand(s.dir)) return false;
        s = End().stance;
    }
    if (target.attack == 1 && s.attack == 0) {
        // Stands in when the caller asks for a deployed stance without naming an attack.
        const CAttackParam fallback;
        if (!AppendDeploy(target.dir, attack ? *attack : fallback)) return false;
    }
    return true;
}

bool TactUnitPlanner::ChangeStanceToWaiting()
{
    // Starting from the plan's end keeps the facing, so no turn is added.
    SStance target = End().stance;
    target.stand = unit.planingStandStanceMode;
    target.attack = 0;
    target.move = 0;
    return ChangeStance(target);
}

// The end's move code is kept in the target: an upright walk that stays upright goes on without a
// move end, while a unit walking with move 1 that is to crawl stops first, because move 1 does not
// count as moving when prone.
bool TactUnitPlanner::ChangeStanceToMoving()
{
    SStance target = End().stance;
    target.stand = unit.planingMoveStanceMode == kCrawlingMoveMode ? kProne : SStance::kStanding;
    target.attack = 0;
    return ChangeStance(target);
}
