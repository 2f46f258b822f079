#pragma once
// Stand-ins of the unit's planner and fall manager (tactical units and
// orders: TactUnitPlanner and CUnitFallMng, replaced by "Building plans,
// equipment transactions and items on the ground" and "Carrying out plans:
// execution and prediction, task planning, plan checks, unit update and
// falls"; the last of them to land deletes this file), and of the body-part
// line-of-sight test. The plan, the task list and the
// predicted data they hold are the real ones; the planner writes plain
// steps, tests and benchmarks fill the plan themselves. Times are plan
// ticks. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TaskList.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "jrxkit/core/math/Vector.h"

class TactUnitPlanner {
public:
    explicit TactUnitPlanner(TactUnit& owner);
    TactUnitPlanner(const TactUnitPlanner&) = delete;
    TactUnitPlanner& operator=(const TactUnitPlanner&) = delete;

    // The plan step with absolute index `index`; null outside the plan.
    CAtomicPlan* GetPlan(int index) { return plan.GetAt(index); }
    const CAtomicPlan* GetPlan(int index) const { return plan.GetAt(index); }
    // The step the current data stands in, null for none.
    CAtomicPlan* GetCurrentStep() { return plan.GetAt(current.planIndex); }
    const CAtomicPlan* GetCurrentStep() const { return plan.GetAt(current.planIndex); }
    int Size() const { return plan.Size(); }

    // A fresh plan: the steps go (their reservations released).
    void ResetPlan();
    // The unit stands on `field` facing `direction` from the current tick
    // with an endless wait for orders; the planned data follows.
    void SetField(const SFieldId& field, int32_t direction);
    // The plan and the field are forgotten (Unplace).
    void ForgetPlanAndField();
    // The predicted data moves to `index` at its start tick and the
    // subject's driver is notified with the animation time.
    void NotifyStepBegin(int index);
    // The field reservations of every plan step go and come back (as a unit
    // of the player's squad or not, whichever it is at the moment); recorded.
    void ReleaseAll();
    void ReserveAll();
    void CopyCurrentToPlanned() { planned = current; }
    // Whether the unit's planned state still has plan to run: false without
    // that data's step; with the step ending at the next tick, true when a
    // next step follows that is no Undefined or WaitForOrders; with an
    // open-ended step, true when it begins at the next tick; true otherwise.
    bool IsBusy() const;

    // The plan operations the unit manager's stop, wait and death use:
    // plain steps at the end of the plan from the current tick, recorded as
    // "TactUnitPlanner <operation> <unit id>".
    void TruncateAtNextTick(bool cutTasks);
    void CutPlan(bool append, bool cutTasks);
    bool ChangeStance(int32_t standStance);
    bool ChangeStanceToWaiting();
    void AppendWait(TTick ticks);
    void AppendWaitForOrders();
    void AppendDying();
    void AppendDead();

    // The unit's plan check before a tick: false when the unit needs the
    // player (`refusesPlan`).
    bool CheckPlan(bool /*quiet*/, TTick /*tick*/) const { return !refusesPlan; }
    // The unit's tick (the plan played, derived values, effects); counted.
    void Tick() { ++ticks; }
    // "step i of n".
    std::string DescribePlan() const;

    UnitPlan plan;
    TaskList taskList;
    UnitPredictData current;
    UnitPredictData planned;
    bool refusesPlan = false;
    // The unit update's answers and counts: whether the fall animation has
    // ended, the animation advances of placed conscious units, the model
    // refreshes after drops.
    bool fallAnimationEnded = false;
    int animationAdvances = 0;
    int modelUpdates = 0;
    int ticks = 0;

private:
    CAtomicPlan& AppendStep(int32_t action, TTick length);

    TactUnit& unit;
};

class CUnitFallMng {
public:
    enum EState { kNormal = 0, kFalling = 1, kLying = 2, kGettingUp = 3 };
    explicit CUnitFallMng(TactUnit& owner) : unit(owner) {}

    bool CanUsePhysics() const;
    void StartFall();
    // An attack throws the unit down, pushed away from `source` with
    // `strength`: the request is kept for the fall phase; recorded as
    // "CUnitFallMng RequestFall <unit id>".
    void RequestFall(const jrx::SVec3& source, float strength);
    // Noted; the body is put back on the ground under it.
    void ReplaceUnderBody() { ++replacedUnderBody; }
    // Whether the body may be at `position` (the acceptor, else always);
    // an accepted position becomes the last valid one.
    bool AcceptRootPosition(const jrx::SVec3& position);
    int GetFacingAfterFall() const { return facingAfterFall; }

    int32_t state = kNormal;  // the fall state
    int32_t animFallState = kNormal;
    bool fallRequest = false;
    jrx::SVec3 requestedSource{0.0f, 0.0f, 0.0f};
    float requestedStrength = 1.0f;
    SFieldId fieldAfterFall;
    int32_t dirAfterFall = -1;
    int32_t counter = 0;
    jrx::SVec3 lastValidPosition{0.0f, 0.0f, 0.0f};
    int32_t rootValue = 0;  // the value of the last root test
    bool bodyFlagged = false;
    int32_t facingAfterFall = 0;
    int replacedUnderBody = 0;
    std::function<bool(const jrx::SVec3&)> acceptor;

private:
    TactUnit& unit;
};

// What the stand-in line-of-sight test of body parts answers for a unit
// until the battle's units carry models with their body-part helpers
// (replaced by the real test of the visibility step once the unit models
// join the battle): the parts seen (bits 0..5) and the number of tests made.
struct SBodyPartSight {
    int32_t visibleParts = 0x3F;
    int partTests = 0;
};
// The unit's entry, made on first use; ResetBodyPartSight forgets them all
// (the test battle does so between battles).
SBodyPartSight& BodyPartSightOf(const TactUnit& unit);
void ResetBodyPartSight();

// The body parts of `target` visible from `eyes` (bits 0..5 body, head,
// hands, legs): the target's BodyPartSightOf entry; each call counts as a test.
int32_t VisibleBodyParts(const TactUnit& target, const jrx::SVec3& eyes);
