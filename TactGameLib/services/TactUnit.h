#pragma once
// Stand-ins of the unit's planner, fall manager and visibility tracker
// (tactical units and orders: TactUnitPlanner, CUnitFallMng and
// UnitVisibilityMng, replaced by "Building plans, equipment transactions
// and items on the ground", "Carrying out plans: execution and prediction,
// task planning, plan checks, unit update and falls" and "Perception and
// attack mathematics: seen tables, detection, line of sight, ..."; the last
// of them to land deletes this file). The plan, the task list and the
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

class UnitVisibilityMng {
public:
    explicit UnitVisibilityMng(TactUnit& owner) : unit(owner) {}
    bool IsSeenByPlayer() const { return seenByPlayer; }
    // Seen by squad `squadId` in an enabled visibility type.
    bool IsSeenBySquad(int32_t /*squadId*/) const { return knownToSquads; }
    void Refresh();
    // `point` lies in the unit's view cone and the line of sight is clear up
    // to `margin` before it: the `sees` answer, false without one.
    bool SeesPoint(const jrx::SVec3& point, float margin) const { return sees && sees(point, margin); }

    bool seenByPlayer = false;
    // The body parts of this unit that others see (bits 0..5) and the
    // number of line-of-sight tests made of them.
    int32_t visibleParts = 0x3F;
    mutable int partTests = 0;
    bool knownToSquads = true;  // to every squad
    // The visibility types the unit sees in (its detection).
    std::vector<int32_t> visionTypes;
    // The view cone and line of sight answer; none sees nothing.
    std::function<bool(const jrx::SVec3& point, float margin)> sees;

private:
    TactUnit& unit;
};

// The body parts of `target` visible from `eyes` (bits 0..5 body, head,
// hands, legs): the target's `visibleParts`; each call counts as a test.
int32_t VisibleBodyParts(const TactUnit& target, const jrx::SVec3& eyes);
