#pragma once
// The unit's planner (save record "TactUnitPlanner"): it owns the unit's plan,
// task list and predicted data, and builds the plan. Every append works on
// the end of the plan: the new step begins when the last one ends, from the
// stance it ends in, on the field where it ends; appending reserves the
// step's footprint. Operations that can fail answer false and leave the plan
// as it was before them. Carrying the plan out tick by tick (the playing
// operations at the end of the class) is the execution's. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/TaskList.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "jrxkit/core/math/Vector.h"

class CEquipTransaction;
class CItem;
class Inventory;
class InventorySlot;
struct SAttackSource;
class TactUnit;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// The direction 0..7 a unit facing `dir` at `from` turns to for `to`
// (height ignored); `dir` itself when `to` lies straight above or below.
int32_t FacingTowards(int32_t dir, const jrx::SVec3& from, const jrx::SVec3& to);

class TactUnitPlanner {
public:
    // The unit's present on the inventory of its campaign unit (a new empty
    // one when it has none), the active squad's craft storage and the
    // battle's ground.
    explicit TactUnitPlanner(TactUnit& owner);
    TactUnitPlanner(const TactUnitPlanner&) = delete;
    TactUnitPlanner& operator=(const TactUnitPlanner&) = delete;
    virtual ~TactUnitPlanner();

    // Binds the present to `inventory`, the active squad's craft storage and
    // the battle's ground, as a new planner does; a loaded unit binds its
    // campaign unit's inventory so its reloads, swaps, pick-ups and drops
    // are carried out on the live objects.
    void BindLiveObjects(Inventory* inventory);

    // The plan step with absolute index `index`; null outside the plan.
    CAtomicPlan* GetPlan(int index) { return plan.GetAt(index); }
    const CAtomicPlan* GetPlan(int index) const { return plan.GetAt(index); }
    // The step the current data stands in, null for none.
    CAtomicPlan* GetCurrentStep() { return plan.GetAt(current.planIndex); }
    const CAtomicPlan* GetCurrentStep() const { return plan.GetAt(current.planIndex); }
    int Size() const { return plan.Size(); }
    // Mode 0 the current data; 1 the planned data for a placed unit of the
    // player's squad, else the current data.
    UnitPredictData& GetData(int32_t mode);
    // The last step's targetField when it names a field, else its field.
    SFieldId GetPlanEndField() const;

    // Creation and clearing.
    void ClearPlan();
    void ResetToIdle();
    void ResetPlan();
    // The unit stands on `field` facing `dir` from the current tick, then
    // waits for orders.
    void PlaceAt(const SFieldId& field, int32_t dir);
    void SetField(const SFieldId& field, int32_t dir) { PlaceAt(field, dir); }
    // The plan and the field are forgotten (the unit leaves the map).
    void ForgetPlanAndField();
    void CopyCurrentToPlanned() { planned = current; }

    // Cutting and extending; each answers the new end tick.
    TTick TruncateAt(TTick tick, bool truncateTasks);
    TTick TruncateAtNextTick(bool truncateTasks);
    TTick TruncateKeepingMove(bool includeRotations, bool truncateTasks);
    TTick CutPlan(bool append, bool includeRotations, bool truncateTasks);
    void ExtendLastStep(TTick ticks);
    void ReserveAll();
    void ReleaseAll();

    // Appending one step.
    bool AppendWait(TTick length);
    bool AppendWaitForOrders();
    bool AppendDying(const SFieldId& field);
    bool AppendDead(const SFieldId& field);
    bool AppendMove(TTick length, int32_t dir, const SFieldId& fromField, int32_t move, bool headAction);
    bool AppendRotate(TTick length, int32_t dir);
    bool AppendRotateTo(int32_t dir);
    // The transaction is resolved for the unit first.
    bool AppendEquip(CEquipTransaction& transaction);
    bool AppendMoveEnd();
    bool AppendUseDoor(int32_t doorId, int32_t state, bool unlocking);
    bool AppendStandToKneel(int32_t dir);
    bool AppendKneelToStand(int32_t dir);
    bool AppendKneelToProne(int32_t dir);
    bool AppendProneToKneel(int32_t dir);
    bool AppendDeploy(int32_t dir, const CAttackParam& attack);
    bool AppendUndeploy(int32_t dir);
    bool AppendChangeMode(int32_t mode);
    // The steps of an attack with the weapon of hand 2 in the planned
    // state, each with a copy of `attack`. The aim lasts the attack time and
    // the first mode time (at least 20 ticks for a delayed attack; nothing
    // for close combat); a use the second mode time (10 when 0); the
    // recovery the third (plus the first when `moreFollow`, 1 when 0).
    // A placed player unit's use (not a scan) is registered with the
    // battle's registered attacks at once, from its head at the step's
    // stand.
    bool AppendAim(const CAttackParam& attack);
    bool AppendItemUseBegin(const CAttackParam& attack);
    bool AppendItemUse(const CAttackParam& attack);
    bool AppendItemUseRecover(const CAttackParam& attack, bool moreFollow);
    bool AppendItemUseEnd(const CAttackParam& attack);
    // A wait and a fall (or a stand-up) from the current tick; the caller
    // clears the plan first.
    void PlanFall(const jrx::SVec3& sourcePoint, float strength);
    void PlanStandUp(const SFieldId& field, int32_t dir);

    // Stance changes through the allowed transitions; false at the first
    // step that cannot be appended (the steps before it stay).
    bool ChangeStance(const SStance& target, const CAttackParam* attack = nullptr);
    bool ChangeStanceToWaiting();
    bool ChangeStanceToMoving();

    // The length in ticks of the base time `baseTicks` for this unit's
    // walking speed: rounded, at least 1; 0 when it cannot walk.
    TTick ScaledLength(float baseTicks) const;

    // ---- playing the plan (TactUnitPlaying.cpp) ----
    // Advances the data of `mode` (0 current, following the battle's tick;
    // 1 planned) by one tick, running the phases that fall on the new tick:
    // 0 when a step begins (right after phase 3 of the step before), 1 on
    // its first tick, 2 in its middle, 3 on its end tick.
    void Update(int32_t mode);
    void UpdatePrediction();
    // Phase 0 copies the step into the data; then the handler of the data's
    // action runs. In mode 0 the model and display are told, and at phase 3
    // the finished step leaves the plan.
    void RunPhase(int32_t phase, int32_t mode);
    void NotifyPhase(int32_t phase);
    CAtomicPlan* GetCurrentStep(int32_t mode);
    // The step's attack planned once more (appended in the planned state, or
    // from the current one); true when the planning answered 0.
    bool PlanAttackAgain(const CAtomicPlan& step, bool append);
    // Repeats an attack when nothing but an open end follows it.
    bool ContinueAttack(const CAtomicPlan& step, bool append, bool checkOptions);
    // The current step (and the current data) moves to `field`.
    void MoveCurrentStepTo(const SFieldId& field);
    float GetSecondsToPlanEnd() const;
    float GetSecondsToTaskEnd() const;
    float GetTaskProgress() const;
    // The current data moves to step `index` at its start tick and the
    // subject's driver is told (the animation tests drive steps so).
    void NotifyStepBegin(int index);
    // Whether the unit's planned state still has plan to run.
    bool IsBusy() const;
    // "step i of n".
    std::string DescribePlan() const;

    // Save record "TactUnitPlanner": currentData, plan and taskList, each in
    // pointer form; "PTR 0" for one of them fails with -2. Saving first
    // marks every item of the predicted data's containers "putAfterLoad".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    void OnBeforeSave(int objFlags);
    int modelUpdates = 0;

    UnitPlan plan;
    TaskList taskList;
    UnitPredictData current;
    UnitPredictData planned;

private:
    // Enters the use just appended in the registered attacks (see AppendItemUse).
    void RegisterPlannedUse(const CItem& weapon);
    struct SEnd {
        TTick tick;
        SStance stance;
        SFieldId field;
        int32_t shape;
    };
    // The end of the plan (the current data when it is empty).
    SEnd End() const;
    // Builds and appends a step beginning at the end of the plan.
    void Append(int32_t kind, TTick length, std::unique_ptr<CActionParam> parameter, const SStance& stance,
                const SFieldId& targetField, int32_t shape, bool headAction);
    // A step that keeps the end's stance (with `move` cleared when asked),
    // field and shape.
    bool AppendInPlace(int32_t kind, TTick length, std::unique_ptr<CActionParam> parameter, bool stopMoving,
                       bool headAction);
    bool AppendStandChange(int32_t kind, float baseTicks, int32_t stand, int32_t dir);
    // Whether `shape` on `field` is free of other placed units' claims
    // during [start, start + length).
    bool IsFootprintFree(const SFieldId& field, int32_t shape, TTick start, TTick length) const;
    TTick CurrentTick() const;

    // Handlers of the step kinds and the firing of one round.
    void RunEquip(CAtomicPlan& step, int32_t phase, int32_t mode);
    void ShowEquipTutorials();
    // The tutorial windows an attack of a unit of the player's squad opens
    // when its use ends (on a robot of a tutorial's enemy, on a unit of race
    // kind 11 the first time).
    void ShowAttackTutorials(const CAttackParam& attack);
    void RunDoor(CAtomicPlan& step, int32_t phase, int32_t mode);
    void RunStandUp(int32_t phase, int32_t mode);
    void RunAim(CAtomicPlan& step, int32_t phase, int32_t mode);
    void RunUseBegin(CAtomicPlan& step, int32_t phase, int32_t mode);
    void RunUse(CAtomicPlan& step, int32_t mode);
    void RunUseEnd(CAtomicPlan& step, int32_t phase, int32_t mode);
    void RunChangeMode(const CAtomicPlan& step, int32_t mode);
    void FireRound(CItem* weapon, int32_t hand, CAtomicPlan& step, int32_t mode, int32_t round, int32_t rounds);
    void CountUse(const CItem& weapon, const CItem& ammo, int perUse);
    void Shoot(CItem& weapon, int32_t hand, CAttackParam& attack, int32_t round);
    void Throw(CItem& weapon, int32_t hand, CAttackParam& attack, int32_t round);
    void LaunchHomingMissile(const CAtomicPlan& step, const CAttackParam& attack);
    SAttackSource MakeSource(const CItem& weapon, int32_t hand, int32_t round) const;
    SFieldId AutonomField(const CAttackParam& attack) const;
    // The hand gives up its item after the last round and, at the plan's
    // end, the equipping of a like item is planned.
    void RefillHand(CItem* weapon, int32_t hand, CAtomicPlan& step, int32_t mode, int32_t round, int32_t rounds);
    void PlanLikeItem(const CItem& weapon, const InventorySlot* slot, CAtomicPlan& step);
    // Faces the attack's target from phase 0 of a deploy or aim on.
    void FaceTarget(CAtomicPlan& step);
    // True when any step changed its facing.
    bool TurnFromStep(CAtomicPlan& step, int32_t dir);
    void PlayReloadSound();
    void PlayEquipSound();
    // Stops the use's particle effects that still run and forgets them.
    void StopUseEffects(CAttackParam& attack);
    // Rebuilds the unit's model so that moved items show.
    void RefreshModel();
    void CheckLanding();

    std::unique_ptr<Inventory> ownInventory;  // when the campaign unit has none
    TactUnit& unit;
};
