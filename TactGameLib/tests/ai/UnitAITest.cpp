// The unit AI on the test battle: its decision rhythm, failure points,
// go-to tasks finishing, attacks out of range, the "done" wait rule and
// confused units.
#include <gtest/gtest.h>

#include <algorithm>

#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/tests/ai/AIBattle.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {
namespace {

// Drives a single unit's AI by hand, calling PreStep, UpdateTask, ExecuteTask or Think directly so
// that each stage can be checked alone. ExecuteTask turns the unit's own task into orders for its
// planner and sets how long to wait, PreStep finishes the task or charges it with failure points,
// and UpdateTask reports a failure to the squad's task. The two tasks are tied by the fromSquad
// flag, which FromSquad sets without running the squad's AI. The guard at (1,1) is the unit under
// test; the raider at (6,6) serves as its target.
class UnitAITest : public AIBattle {
protected:
    void SetUp() override
    {
        AIBattle::SetUp();
        guard = &AddMember(*guards, 1, 1);
        raider = &AddMember(*raiders, 6, 6);
        ai = guard->GetAI();
    }
    // The squad hands the unit a task that its own task already serves.
    void FromSquad(int32_t kind)
    {
        ai->squadTask.Set(kind);
        // The order is marked as already taken over and the unit's own task as serving it; through
        // that link a finish or a failure reaches squadTask. Tests fill in the own task after this
        // call and count on the flag surviving.
        ai->squadTask.changed = false;
        ai->task.fromSquad = true;
    }

    TactUnit* guard = nullptr;
    TactUnit* raider = nullptr;
    UnitAI* ai = nullptr;
};

TEST_F(UnitAITest, DecidesAtOnceThenEveryTenToNineteenTicks)
{
    std::vector<int> decisions;
    for (int tick = 0; tick < 300; ++tick) {
        const int32_t before = ai->thinkDelay;
        ai->Think();
        // A delay of 1 or less before the call means that this Think decides and draws a new
        // delay. With 10 drawn at tick 0, ticks 1 to 9 count it down to 1 and tick 10 decides, a
        // gap of ten.
        if (before <= 1) decisions.push_back(tick);
        ASSERT_GE(ai->thinkDelay, 1);
        ASSERT_LE(ai->thinkDelay, 19);
    }
    // Even at the longest gap of 19 ticks, 300 ticks hold 16 decisions, so more than ten is a
    // loose bound.
    ASSERT_GT(decisions.size(), 10u);
    EXPECT_EQ(decisions.front(), 0) << "a new unit decides in its first think";
    for (size_t i = 1; i < decisions.size(); ++i) {
        EXPECT_GE(decisions[i] - decisions[i - 1], 10);
        EXPECT_LE(decisions[i] - decisions[i - 1], 19);
    }
}

TEST_F(UnitAITest, IdleTicksChargeTheTaskAndPassItOnAsAHundred)
{
    struct Case {
        const char* what;
        int32_t kind;
        int ticks;
    };
    // A move is given ten idle ticks before it has failed, an attack just one.
    const Case cases[] = {{"a move", kTaskGoToField, 10}, {"an attack", kTaskAttack, 1}};
    for (const Case& c : cases) {
        FromSquad(kUnitGoToField);
        if (c.kind == kTaskGoToField)
            ai->task.SetGoToField(SFieldId{4, 4, 0}, 1, -1);
        else
            ai->task.SetAttack(raider->id);
        // Cleared so that the 100 points below come from the idle ticks alone.
        ai->task.hypFailurePoints = 0;
        for (int i = 0; i < c.ticks; ++i) {
            EXPECT_FALSE(ai->task.HasFailed()) << c.what << " after " << i;
            ai->PreStep();
        }
        EXPECT_EQ(ai->task.failurePoints, 100) << c.what;
        ai->UpdateTask();
        EXPECT_EQ(ai->squadTask.failurePoints, 100) << c.what;
        EXPECT_FALSE(ai->task.fromSquad) << c.what << ": dropped";
        EXPECT_EQ(ai->task.type, kTaskNone) << c.what << ": no new task for a failed squad task";
    }
}

TEST_F(UnitAITest, TheOwnFieldFinishesAGoToTask)
{
    FromSquad(kUnitGoToField);
    // The guard already stands on the target field, so the pre-step finishes the task without any
    // order being given, and the squad's task along with it.
    ai->task.SetGoToField(guard->GetFieldId(), 1, -1);
    ai->PreStep();
    EXPECT_TRUE(ai->task.finished);
    EXPECT_TRUE(ai->squadTask.finished) << "the squad's task is done with it";

    ai->task.SetGoToField(SFieldId{3, 3, 0}, 1, -1);
    ai->ExecuteTask();
    EXPECT_EQ(ai->task.waitType, kWaitBusy) << "planned: wait while busy";
    ai->task.SetGoToField(guard->GetFieldId(), 1, -1);
    ai->ExecuteTask();
    EXPECT_TRUE(ai->task.finished) << "a move answering 5 finishes at once";
    EXPECT_EQ(ai->task.waitType, kWaitAlways);
}

TEST_F(UnitAITest, AFailedMoveWaitsThreeSecondsAndNotesFiftyPoints)
{
    ai->task.SetGoToField(SFieldId{30, 30, 0}, 1, -1);  // outside the grid: no path
    ai->ExecuteTask();
    EXPECT_EQ(ai->task.hypFailurePoints, 50);
    EXPECT_EQ(ai->task.waitType, kWaitBusy);
}

TEST_F(UnitAITest, AnAttackTheUnitManagerRefusesWaitsTenTicks)
{
    // The test guard lacks the skill for its rifle: the unit manager answers 12.
    ArmLoaded(*guard);
    ai->task.SetAttack(raider->id);
    ai->ExecuteTask();
    // The refused order left nothing in the task list, so a busy wait would have nothing to wait
    // for; the unit waits a fixed ten ticks instead.
    EXPECT_TRUE(guard->planner->taskList.taskList.empty());
    EXPECT_EQ(ai->task.waitType, kWaitTime);
    EXPECT_EQ(ai->task.waitTime, 10);
}

TEST_F(UnitAITest, AnAttackPlannedKeepsItsShot)
{
    // Moving the rifle to the common handling group lets the guard use it, which it could not in
    // the refused attack above.
    data->itemTemplate.list[itemtest::kRifle].equiphandlinggroupIndex = itemtest::kCommonGroup;
    ArmLoaded(*guard);
    // The test map's units have no body models: the first order caches the
    // guard's views of the raider, which then show the whole raider.
    ai->task.SetAttack(raider->id);
    ai->ExecuteTask();
    SetCachedViews(*raider, TactUnitParams::kAllParts);
    // The first order's steps are thrown away, so the item use found below must come from the
    // second order.
    guard->planner->plan.Clear();
    ai->task.SetAttack(raider->id);
    ai->ExecuteTask();
    const std::vector<CAtomicPlan>& steps = guard->planner->plan.atomicPlans;
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const CAtomicPlan& step) {
        return step.action == kActionItemUse;
    })) << "no wait cuts the shot away";
    EXPECT_EQ(ai->task.waitType, kWaitBusy);
    EXPECT_EQ(ai->task.waitTime, 0);
}

TEST_F(UnitAITest, ADoneTaskIsNeverCarriedOutAgain)
{
    const TaskList& tasks = guard->planner->taskList;
    ai->task.SetGoToField(guard->GetFieldId(), 1, -1);
    for (int i = 0; i < 5; ++i) ai->ExecuteTask();
    EXPECT_EQ(tasks.Count(), 0) << "nothing to walk";
    EXPECT_EQ(ai->task.waitType, kWaitAlways);
    // Setting a new target lifts the endless wait left by the finished task, so the next
    // ExecuteTask plans exactly one walk.
    ai->task.SetGoToField(SFieldId{2, 2, 0}, 1, -1);
    ai->ExecuteTask();
    ASSERT_EQ(tasks.Count(), 1) << "until the task changes";
    EXPECT_EQ(tasks.taskList.back().target.centerFieldId, (SFieldId{2, 2, 0}));
}

TEST_F(UnitAITest, AConfusedUnitKeepsItsTasks)
{
    guard->isConfused = true;
    FromSquad(kUnitGoToField);
    ai->task.SetGoToField(SFieldId{4, 4, 0}, 1, -1);
    // Twenty pre-steps are twice what fails an idle move, so the zero points below show that
    // confusion stops the charging altogether.
    for (int i = 0; i < 20; ++i) ai->PreStep();
    EXPECT_EQ(ai->task.failurePoints, 0);
    EXPECT_FALSE(ai->task.finished);
    EXPECT_FALSE(ai->squadTask.finished);
}

TEST_F(UnitAITest, SquadOrderRanksByDistance)
{
    // At (5,5) the second guard is nearer to (6,6) than the first at (1,1), so ranking by distance
    // must reverse the order in which they joined.
    TactUnit& second = AddMember(*guards, 5, 5);
    AI(*guards).Think();
    AI(*guards).SetSquadOrder(SFieldId{6, 6, 0});
    EXPECT_EQ(second.GetAI()->squadTask.squadOrder, 0) << "the nearest first";
    EXPECT_EQ(ai->squadTask.squadOrder, 1);
    AI(*guards).SetSquadOrder(SFieldId{99, 99, 0});
    EXPECT_EQ(ai->squadTask.squadOrder, 0) << "no such field: the squad's own order";
    EXPECT_EQ(second.GetAI()->squadTask.squadOrder, 1);
}

}  // namespace
}  // namespace battletest
