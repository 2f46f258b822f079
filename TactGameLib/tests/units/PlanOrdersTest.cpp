// The unit manager's orders with their result codes and tasks, the plan
// checks with their reactions, and the unit's speech.
#include <gtest/gtest.h>

#include <algorithm>

#include "TactGameLib/tests/units/ExecutionFixture.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace exectest {
namespace {

// Adds only small helpers to the battle fixture. Its tests give orders through the unit manager,
// then read back three things: the returned code, the steps in the unit's plan and the entries in
// its task list.
class Orders : public ExecutionBattle {
protected:
    // Sets only the centre field, always on level 0; the rest of the target keeps its defaults.
    static Target To(int x, int y)
    {
        Target target;
        target.centerFieldId = SFieldId{x, y, 0};
        return target;
    }
    // A placed unit of a computer squad on (x, y).
    TactUnit& Computer(int x, int y) { return Foe(x, y); }
};

TEST_F(Orders, PlanningAnswersItsCodes)
{
    TactUnit& walker = Soldier(1, 1);
    // The walker already stands on the goal, so the order adds no task and the plan still ends in
    // waiting for orders.
    EXPECT_EQ(Units().PlanMove(walker.id, To(1, 1), 0), UnitMng::kNothingToDo) << "already there";
    EXPECT_EQ(Kinds(walker).back(), kActionWaitForOrders);
    EXPECT_EQ(walker.planner->taskList.Count(), 0);
    EXPECT_EQ(Units().PlanMove(walker.id, To(4, 1), 0), UnitMng::kPlanOk);
    // From x = 1 to x = 4 the unit crosses three fields, hence at least three move steps. The
    // bound is a minimum, so a longer path would also pass.
    EXPECT_GE(Count(walker, kActionMove), 3);
    ASSERT_EQ(walker.planner->taskList.Count(), 1);
    EXPECT_EQ(walker.planner->taskList.taskList[0].action, kActionMove);
    EXPECT_EQ(Units().PlanMove(99, To(4, 1), 0), UnitMng::kUnknownUnit);

    TactUnit& shooter = Soldier(1, 5);
    TactUnit& target = Foe(5, 5);
    SetSeenBySquad(target, -1, true);
    CItem& rifle = ArmLoaded(shooter, 3);
    // The mode is reached through a const pointer, so the cast is needed to set the burst length.
    // With 5 rounds wanted and 3 loaded, the plan must hold min(5, 3) = 3 item uses behind a
    // single aim.
    const_cast<SubWAM*>(rifle.weapon.GetCurrentMode())->rounds = 5;
    EXPECT_EQ(Units().PlanAttackUnit(shooter.id, 0, target.id), UnitMng::kPlanOk);
    EXPECT_EQ(Count(shooter, kActionItemUse), 3) << "3 rounds in the clip, a burst of 5";
    EXPECT_EQ(Count(shooter, kActionAim), 1);
    EXPECT_EQ(shooter.planner->taskList.taskList.back().action, kActionItemUse);

    EXPECT_EQ(Units().PlanChangeWeaponMode(shooter.id, 0, 0), UnitMng::kNothingToDo) << "the mode is set";
    EXPECT_EQ(Units().PlanChangeWeaponMode(shooter.id, 7, 0), UnitMng::kUnknownUnit) << "no such mode";

    // Behind cover: the rifle no longer shoots through walls and no part of the target shows.
    Mode(itemtest::kRifle).ranged->isthroughwall = false;
    // Both changes are needed to hide the target: shooting through walls is switched off above,
    // and here the views that observers have of it are dropped.
    target.GetParams()->observerViews.clear();
    // This order differs from the one below only in its last argument. With true the hidden target
    // is accepted and merely aimed at; without it the same attack fails its check. The item uses
    // drop from 3 to 0, so the new order replaces the earlier burst instead of adding to it.
    EXPECT_EQ(Units().PlanAttackUnit(shooter.id, 0, target.id, -1, -1, true), UnitMng::kPlanOk);
    EXPECT_EQ(Count(shooter, kActionAim), 1);
    EXPECT_EQ(Count(shooter, kActionItemUse), 0) << "a delayed attack on an unseen enemy only aims";
    EXPECT_EQ(Units().PlanAttackUnit(shooter.id, 0, target.id), UnitMng::kAttackCheckFailed);

    TactUnit& unarmed = Soldier(6, 1);
    EXPECT_EQ(Units().PlanAttackUnit(unarmed.id, 0, target.id), UnitMng::kNoItem);
    // The unit still has no item, yet the code changes from kNoItem to kCaptured, so captivity
    // takes precedence over the missing weapon.
    unarmed.isCaptured = true;
    EXPECT_EQ(Units().PlanAttackUnit(unarmed.id, 0, target.id), UnitMng::kCaptured);
}

// An empty clip with no other to reload from refuses the shot and says
// why, where the order used to aim and lower the rifle without a shot.
TEST_F(Orders, AShotWithoutRoundsToFireIsRefusedWithItsReason)
{
    struct SCase {
        int rounds;
        int32_t result;
        int shots;
        std::vector<std::string> logged;
    };
    // The two cases lie on either side of the limit: no round refuses the order with one logged
    // reason, while a single round is enough for one shot and logs nothing.
    for (const SCase& c : {SCase{0, UnitMng::kAttackCheckFailed, 0, {"UNIT_ATTACK_NOT_ENOUGH_ROUNDS"}},
                           SCase{1, UnitMng::kPlanOk, 1, {}}}) {
        TactUnit& shooter = Soldier(1, 5);
        TactUnit& target = Foe(5, 5);
        SetSeenBySquad(target, -1, true);
        ArmLoaded(shooter, c.rounds);
        const std::vector<int32_t> before = Kinds(shooter);
        // The log is compared as a whole list below, so events from placing and arming the units
        // must be gone before the order is given.
        game->logger.ClearEvents();
        EXPECT_EQ(Units().PlanAttackUnit(shooter.id, 0, target.id), c.result) << c.rounds << " rounds";
        EXPECT_EQ(Count(shooter, kActionItemUse), c.shots) << c.rounds << " rounds";
        if (c.shots == 0) {
            EXPECT_EQ(Kinds(shooter), before) << "the plan stands";
        }
        EXPECT_EQ(LoggedTypes(), c.logged) << c.rounds << " rounds";
    }
}

TEST_F(Orders, AComputerUnitGetsNoMoveDelayWhileWalking)
{
    // The delay must exceed ten ticks, since a shorter one adds no wait and the two units could
    // not be told apart.
    AverageMovePreDelay = 30.0f;  // 3 s for a skill of 1
    TactUnit& player = Soldier(1, 1);
    TactUnit& computer = Computer(1, 5);
    for (TactUnit* unit : {&player, &computer}) {
        ASSERT_EQ(Units().PlanMove(unit->id, To(3, unit == &player ? 1 : 5), 0), UnitMng::kPlanOk);
        ASSERT_EQ(Units().PlanMove(unit->id, To(6, unit == &player ? 1 : 5), 1), UnitMng::kPlanOk);
    }
    // Both wait before their first walk; only the player's unit waits again
    // before the walk appended while it walks.
    EXPECT_EQ(Count(player, kActionWait), Count(computer, kActionWait) + 1);
}

// A unit's speed follows the step it executes from tick to tick: a walker
// moves, and once it stands it is no moving target any more, though no
// effect changed to recompute its values.
TEST_F(Orders, TheCurrentSpeedFollowsTheWalkAndFallsToZeroWhenTheUnitStands)
{
    TactUnit& walker = Soldier(1, 1);
    walker.GetParams()->Recompute(false);
    EXPECT_EQ(walker.GetParams()->currentSpeed, 0.0f) << "placed and standing";
    ASSERT_EQ(Units().PlanMove(walker.id, To(4, 1), 0), UnitMng::kPlanOk);
    float fastest = 0.0f;
    // The cap of 400 ticks keeps a unit that never arrives from looping for ever; the assertion
    // after the loop then reports it. The highest speed is kept because a single tick could be
    // read while the unit stands.
    for (int tick = 0; tick < 400 && walker.GetFieldId() != SFieldId{4, 1, 0}; ++tick) {
        Tick();
        fastest = std::max(fastest, walker.GetParams()->currentSpeed);
    }
    EXPECT_GT(fastest, 0.0f) << "walking";
    ASSERT_EQ(walker.GetFieldId(), (SFieldId{4, 1, 0}));
    // The loop above stops as soon as the field matches, so these ticks let the rest of the plan
    // run out before the speed is read.
    for (int tick = 0; tick < 40; ++tick) Tick();
    EXPECT_EQ(walker.GetParams()->currentSpeed, 0.0f) << "arrived and standing";
}

// A player's unit waits before its walk only when the delay exceeds ten ticks.
TEST_F(Orders, APreMoveDelayOfMoreThanTenTicksIsWaited)
{
    struct SCase {
        float average;  // ticks for a skill of 1 at ten ticks a second
        TTick wait;     // the wait before the walk, 0 for none
    };
    // The ticks waited before the first move, for the average delay.
    int row = 1;
    // Adds up the wait steps that come before the first move. Each call uses its own row (1, 3, 5,
    // 7), so a walker placed earlier does not stand in the way.
    const auto waitedBeforeWalking = [&](float average) {
        AverageMovePreDelay = average;
        TactUnit& walker = Soldier(1, row);
        EXPECT_EQ(Units().PlanMove(walker.id, To(4, row), 0), UnitMng::kPlanOk);
        row += 2;
        TTick waited = 0;
        for (const CAtomicPlan& step : walker.planner->plan.atomicPlans) {
            if (step.action == kActionMove) break;
            if (step.action == kActionWait) waited += step.timeLength;
        }
        return waited;
    };
    // A run without delay gives the waits that have other causes, and these are subtracted below.
    // A delay of 10 then leaves 0, while 11 leaves the full 11 and not just the part above ten.
    const TTick none = waitedBeforeWalking(0.0f);
    for (const SCase c : {SCase{10.0f, 0}, SCase{11.0f, 11}, SCase{25.0f, 25}}) {
        SCOPED_TRACE(c.average);
        EXPECT_EQ(waitedBeforeWalking(c.average) - none, c.wait);
    }
}

TEST_F(Orders, ReplanningAfterABlockedMoveDropsTheLaterTasks)
{
    TactUnit& unit = Soldier(1, 1);
    ASSERT_EQ(Units().PlanMove(unit.id, To(4, 1), 0), UnitMng::kPlanOk);
    ASSERT_EQ(Units().PlanTurn(unit.id, 4), UnitMng::kPlanOk);
    ASSERT_EQ(unit.planner->taskList.Count(), 2);
    // Editing the stored task directly gets round the checks of PlanMove, so the failure first
    // shows when the tasks are planned again from index 0. The turn behind the move is dropped
    // with it, though it could be carried out by itself.
    unit.planner->taskList.taskList[0].target.centerFieldId = SFieldId{-5, -5, 0};  // nowhere to go now
    EXPECT_FALSE(Units().ReplanTasks(unit.id, 0));
    EXPECT_EQ(unit.planner->taskList.Count(), 0);
    EXPECT_EQ(Count(unit, kActionMove), 0);
    const CAtomicPlan* last = unit.planner->plan.Last();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->timeLength, kTickNever) << "the unit waits";
}

// Adds game options to the fixture, so that a test can set how the game reacts to an event.
class Checks : public Orders {
protected:
    void SetUp() override
    {
        Orders::SetUp();
        // The options are given a pointer to the tree, which is declared before them and so
        // outlives them. They are built after the base fixture and released before it is torn
        // down.
        options = std::make_unique<CGameOptions>(nullptr, &tree);
    }
    void TearDown() override
    {
        options.reset();
        Orders::TearDown();
    }
    // Returns a reference into the live options, so an assignment takes effect at once; it must
    // not be used once the options are reset.
    STactEventSwitches& Event(int event) { return options->game->tact->events[event]; }

    ConfigFile tree;
    std::unique_ptr<CGameOptions> options;
};

TEST_F(Checks, ALoudCheckAtThePlansEndAsksForThePlayerOnce)
{
    Event(teFinished) = STactEventSwitches{true, true, false, false};
    TactUnit& unit = Soldier(1, 1);
    unit.slot = 0;
    SetPlan(unit, {{kActionWait, 0, 5}, {kActionWaitForOrders, 5, kTickNever}});
    // False as first argument makes the check loud, so it may select the unit and log. Tick 5 is
    // where the five-tick wait that began at 0 runs out.
    EXPECT_FALSE(unit.CheckPlan(false, 5));
    EXPECT_TRUE(TactGame::GetSelection()->IsSelected(unit.id));
    EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"UNIT_NO_PLAN"});
    EXPECT_TRUE(unit.CheckPlan(false, kTickNever)) << "the unit now waits for orders: open-ended";

    TactUnit& confused = Soldier(3, 3);
    confused.isConfused = true;
    confused.slot = 1;
    // The plan and the checked tick are the same as for the first unit, so the different answer
    // comes from the confusion.
    SetPlan(confused, {{kActionWait, 0, 5}, {kActionWaitForOrders, 5, kTickNever}});
    EXPECT_TRUE(confused.CheckPlan(false, 5)) << "a confused unit never pauses the game";
    EXPECT_FALSE(TactGame::GetSelection()->IsSelected(confused.id)) << "nor selects itself";
}

TEST_F(Checks, ABlockedComputerUnitWaitsATickWithoutAMessage)
{
    // With every switch on, a missing message cannot be explained by an option that is turned off.
    Event(teFailure) = STactEventSwitches{true, true, true, true};
    TactUnit& walker = Computer(1, 1);
    ASSERT_EQ(Units().PlanMove(walker.id, To(4, 1), 0), UnitMng::kPlanOk);
    TactUnit& blocker = Computer(2, 1);
    UnitPlan& plan = walker.planner->plan;
    // Plan indices count from beginIndex and not from 0, and GetAt gives null past the end, which
    // stops the search.
    int32_t index = plan.beginIndex;
    while (plan.GetAt(index) && plan.GetAt(index)->action != kActionMove) ++index;
    const CAtomicPlan* move = plan.GetAt(index);
    ASSERT_NE(move, nullptr);
    ASSERT_GT(index, plan.beginIndex);
    walker.planner->current.planIndex = index - 1;  // the step before the walk runs
    // The blocker claims the walker's next field for ever.
    SetPlan(blocker, {{kActionWait, 0, kTickNever}});
    // The order matters: the old reservation is released while targetField still names its field,
    // and the new one is made after the field has changed.
    blocker.planner->plan.atomicPlans.front().Release(blocker);
    blocker.planner->plan.atomicPlans.front().targetField = move->targetField;
    blocker.planner->plan.atomicPlans.front().Reserve(blocker);
    const size_t logged = LoggedTypes().size();
    // The game stands one tick before the walk starts, and the unit's own tick must agree. The
    // move pointer leads into the walker's plan, so it is read before Update replaces the steps.
    game->gameTick = move->timeStart - 1;
    walker.planner->current.tick = game->gameTick;
    EXPECT_FALSE(walker.CheckPlan(true, kTickNever));
    EXPECT_EQ(LoggedTypes().size(), logged) << "a quiet check posts nothing";
    Units().Update();
    EXPECT_EQ(Kinds(walker).back(), kActionWaitForOrders);
    EXPECT_EQ(Count(walker, kActionMove), 0) << "a one-tick wait replaces the walk";
}

TEST_F(Checks, SpeechIsThrottledAndVariesItsVariant)
{
    Event(teChanged).speech = true;
    TactUnit& first = Soldier(1, 1);
    TactUnit& second = Soldier(3, 1);
    TactUnitSounds& voice = *first.GetSounds();
    first.PlaySpeech(23, 1.0f, true, true);
    // No time has passed since the first unit spoke, so this call is dropped and leaves the second
    // unit's records untouched. The throttle therefore works across units, for one kind of speech.
    second.PlaySpeech(23, 1.0f, true, true);
    EXPECT_EQ(first.lastSpeechKind, 23);
    EXPECT_EQ(second.lastSpeechKind, 0) << "once within 500 ms";
    EXPECT_EQ(second.GetSounds()->GetLastTime(23), 0);
    // Exactly 500 ms is enough; the limit itself no longer blocks.
    clock.Advance(500);
    second.PlaySpeech(23, 1.0f, true, true);
    EXPECT_EQ(second.lastSpeechKind, 23);

    SetSpeechVariants(23, 4);
    voice.SetLastVariant(23, 0);
    std::vector<int32_t> said;
    // The clock stands still here, yet each call speaks, because false as last argument skips the
    // throttle. Starting from 0 the variant goes to 1, then to one of 2 to 4, then back to 1.
    for (int i = 0; i < 3; ++i) {
        first.PlaySpeech(23, 1.0f, true, false);
        said.push_back(voice.GetLastVariant(23));
    }
    EXPECT_EQ(said[0], 1);
    EXPECT_GE(said[1], 2);
    EXPECT_LE(said[1], 4);
    EXPECT_EQ(said[2], 1);
    Event(teChanged).speech = false;
    // The variant is set back to 0 so that any speech would show as a change; the throttle is
    // skipped as well, which leaves the option as the one thing that can silence the unit.
    voice.SetLastVariant(23, 0);
    first.PlaySpeech(23, 1.0f, true, false);
    EXPECT_EQ(voice.GetLastVariant(23), 0) << "the option turns the kind off";
}

}  // namespace
}  // namespace exectest
