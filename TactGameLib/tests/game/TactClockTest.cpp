// The battle clock on a fake application time, with
// DEFAULT_GAME_SPEED 10: tick lengths 400, 100 and 50 ms at speeds 1, 2, 3.
#include <cmath>
#include <limits>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/script/ScriptManager.h"

namespace battletest {
namespace {

// Feeds FrameUpdate chosen times in milliseconds and checks how many ticks run, what fraction of a
// tick is left and which speed is current. RunAt starts the clock at a speed, and from there the
// given times alone decide what happens, with no real waiting. Later tests look inside a tick: a
// script or a unit's plan can stop the clock halfway, and what has or has not run by then shows
// the order of the work.
class Clock : public Battle {};

// Registered as a Lua function, so that the pause comes from inside a running tick. The 0 tells
// Lua that there are no results.
int PauseFromScript(lua_State*)
{
    TactGame::GetTactGame()->Pause();
    return 0;
}

TEST_F(Clock, AGapOfTenTicksRunsOneFourOrEightAndDropsTheRest)
{
    struct SCase {
        int32_t speed;
        int32_t tickLength;
        int32_t ticks;
    };
    // Each limit comes to the same 400 ms of ticks in one frame: 1 x 400, 4 x 100 or 8 x 50.
    for (const SCase c : {SCase{1, 400, 1}, SCase{2, 100, 4}, SCase{3, 50, 8}}) {
        // New managers set the tick count back to 0, so each case counts from the start.
        game->CreateManagers(0);
        RunAt(c.speed, 1000);
        ASSERT_EQ(game->tickLength, c.tickLength) << c.speed;
        game->FrameUpdate(1000 + 10 * c.tickLength);
        EXPECT_EQ(game->gameTick, c.ticks) << c.speed;
        EXPECT_EQ(game->tickRatio, 0.0f) << c.speed;
        // Half a tick later, 200 ms at speed 1, only the fraction moves. Had the surplus been
        // kept, more ticks would run here.
        game->FrameUpdate(1000 + 10 * c.tickLength + c.tickLength / 2);
        EXPECT_EQ(game->gameTick, c.ticks) << "the surplus is not caught up later, speed " << c.speed;
        EXPECT_FLOAT_EQ(game->tickRatio, 0.5f) << c.speed;
    }
}

TEST_F(Clock, LessThanOneTickRunsNoneAndKeepsTheFraction)
{
    RunAt(2);
    game->FrameUpdate(99);
    EXPECT_EQ(game->gameTick, 0);
    EXPECT_FLOAT_EQ(game->tickRatio, 0.99f);
    game->SetSpeed(3);
    EXPECT_EQ(game->tickLength, 50);
    // 0.99 of the new 50 ms tick is 49.5, cut to 49, so the tick counts as begun at 50. Without
    // this shift the 99 ms already passed would be nearly two ticks at the new length.
    EXPECT_EQ(game->lastTickTime, 99 - 49) << "the shown part of the tick is kept across the change";
}

TEST_F(Clock, SetSpeedResumesTheSpeedBeforeThePause)
{
    RunAt(3);
    game->SetSpeed(0);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->tickLength, 0);
    // 4 is no speed of its own here but asks for the one before the pause, so 3 comes back.
    game->SetSpeed(4);
    EXPECT_TRUE(game->running);
    EXPECT_EQ(game->gameSpeed, 3);
    EXPECT_EQ(game->tickRate, 20.0f);
    // Set to a value that differs from the current speed, so that a write by SetSpeed would show.
    game->gameSpeedBeforePause = 1;
    game->SetSpeed(3);
    EXPECT_EQ(game->gameSpeedBeforePause, 1) << "the current speed changes nothing";
}

TEST_F(Clock, PauseWhilePausedKeepsThePauseTime)
{
    RunAt(2, 100);
    game->Pause();
    EXPECT_EQ(game->pauseTime, 100);
    EXPECT_EQ(game->gameSpeedBeforePause, 2);
    game->FrameUpdate(500);
    // Storing again here would put 500 into the pause time and 0 into the speed to resume, leaving
    // TogglePause nothing to go back to.
    game->Pause();
    EXPECT_EQ(game->pauseTime, 100);
    EXPECT_EQ(game->gameSpeedBeforePause, 2);
    game->TogglePause();
    EXPECT_TRUE(game->running);
    EXPECT_EQ(game->gameSpeed, 2);
}

TEST_F(Clock, FrozenTimeOnlyStops)
{
    struct SCase {
        const char* what;
        int32_t speedBefore;
        void (*change)(TactGame&);
        int32_t speedAfter;
        bool runningAfter;
    };
    // A change gets through only if it ends at 0. SlowDown from 3 would end at 2 and is refused,
    // while SlowDown from 1 ends at 0 and works.
    const SCase cases[] = {
        {"SetSpeed 2 while paused", 0, [](TactGame& g) { g.SetSpeed(2); }, 0, false},
        {"Unpause", 0, [](TactGame& g) { g.Unpause(); }, 0, false},
        {"SpeedUp from 0", 0, [](TactGame& g) { g.SpeedUp(); }, 0, false},
        {"SpeedUp from 1", 1, [](TactGame& g) { g.SpeedUp(); }, 1, true},
        {"SlowDown from 3", 3, [](TactGame& g) { g.SlowDown(); }, 3, true},
        {"SetSpeed 4", 0, [](TactGame& g) { g.SetSpeed(4); }, 0, false},
        {"SetSpeed 0", 2, [](TactGame& g) { g.SetSpeed(0); }, 0, false},
        {"SlowDown from 1", 1, [](TactGame& g) { g.SlowDown(); }, 0, false},
    };
    for (const SCase& c : cases) {
        game->ResetClock(0);
        if (c.speedBefore != 0) game->SetSpeed(c.speedBefore);
        // Frozen only after the starting speed is set, because frozen time would refuse that too.
        game->debugInfo.timeFrozen = true;
        c.change(*game);
        EXPECT_EQ(game->gameSpeed, c.speedAfter) << c.what;
        EXPECT_EQ(game->running, c.runningAfter) << c.what;
        game->debugInfo.timeFrozen = false;
    }
}

TEST_F(Clock, SpeedUpAndSlowDownWalkTheSpeeds)
{
    // The last value repeats because a step past the top speed stays there; the list going down
    // does the same at 0.
    const int32_t up[] = {1, 2, 3, 3};
    for (const int32_t speed : up) {
        game->SpeedUp();
        EXPECT_EQ(game->gameSpeed, speed);
        EXPECT_TRUE(game->running);
    }
    const int32_t down[] = {2, 1, 0, 0};
    for (const int32_t speed : down) {
        game->SlowDown();
        EXPECT_EQ(game->gameSpeed, speed);
    }
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->gameSpeedBeforePause, 1) << "a slow-down to a stop resumes slowly";
    game->Unpause();
    EXPECT_EQ(game->gameSpeed, 1);
}

TEST_F(Clock, MainRunsEveryTenTicks)
{
    ASSERT_TRUE(game->GetScriptMng()->RunString("runs = 0 function main() runs = runs + 1 end"));
    RunAt(2);
    struct SCase {
        int32_t ticks;
        int32_t scriptTick;
    };
    // main runs in the ticks numbered 0, 10 and 20. After 10 ticks number 10 is still to come, so
    // the second run shows only after the 11th.
    for (const SCase c : {SCase{1, 1}, SCase{10, 1}, SCase{11, 2}, SCase{20, 2}, SCase{21, 3}}) {
        while (game->gameTick < c.ticks) game->FrameUpdate(game->lastFrameTime + 100);
        EXPECT_EQ(game->scriptTick, c.scriptTick) << "after " << c.ticks << " ticks";
    }
    // A failing Lua assert makes RunString return false, which brings the script's own count into
    // the test.
    ASSERT_TRUE(game->GetScriptMng()->RunString("assert(runs == 3)"));
}

TEST_F(Clock, AMainThatPausesEndsTheFrame)
{
    game->GetScriptMng()->RegisterFunction("pause", PauseFromScript);
    ASSERT_TRUE(game->GetScriptMng()->RunString("function main() pause() end"));
    RunAt(2);
    // Points at the unit added next, so a frame that ran to its end would highlight it.
    game->hoveredUnitIndex = 0;
    const TactUnit& unit = AddPlayerUnit();
    // Long enough for four ticks at speed 2, yet the pause ends the frame inside the first.
    game->FrameUpdate(400);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->gameTick, 0) << "the tick did not end";
    EXPECT_EQ(game->scriptTick, 1);
    EXPECT_EQ(unit.planner->current.tick, 0u) << "the units' update did not run";
    EXPECT_EQ(game->highlightedUnitId, -1) << "the frame's work is skipped";
}

TEST_F(Clock, APlayerUnitRefusingItsPlanPauses)
{
    // A pending reaction makes the loud plan check ask for the player.
    AddPlayerUnit().pendingReaction = 1;
    RunAt(2);
    game->FrameUpdate(400);
    EXPECT_FALSE(game->running);
    EXPECT_EQ(game->gameTick, 0);
    // Together with the test before, this fixes the order in a tick: squad AI, the units' plan
    // check, main, then the units' update.
    EXPECT_EQ(game->scriptTick, 0) << "main is not reached";
    EXPECT_TRUE(TactGame::GetSquadMng()->GetSquad(0)->AI->initialized) << "the phases and the AI ran";
}

TEST_F(Clock, TheSuitCheckRunsAtTickZeroAndEverySecond)
{
    game->missionSuitRequirement = 3;
    // The constant is global, so it is put back at the end for the tests that follow.
    const float previous = AutoSuitDamage;
    AutoSuitDamage = 10.0f;  // 10^2 x 0.01: damaged at every check
    TactUnit& unit = AddPlayerUnit();
    // Below the mission's requirement of 3, which is what exposes the unit to the damage.
    unit.GetEffectDriver()->suitLevel = 1;
    RunAt(2);
    std::vector<int32_t> damagedAt;
    for (int32_t tick = 0; tick < 25; ++tick) {
        // 100 ms is exactly one tick at speed 2, so the loop counter is the number of the tick
        // just run.
        game->FrameUpdate(game->lastFrameTime + 100);
        if (unit.GetEffectDriver()->HasEffect("DamagedSuit")) damagedAt.push_back(tick);
        // Removed after every tick, so finding the effect means that this tick put it there.
        unit.GetEffectDriver()->RemoveEffects(data->effect.damagedSuitIndex);
    }
    EXPECT_EQ(damagedAt, (std::vector<int32_t>{0, 10, 20}));
    AutoSuitDamage = previous;
}

TEST_F(Clock, AGameSpeedBelowOneRunsTenTicksASecond)
{
    // NaN is listed because it answers false to every comparison, so a plain check for below one
    // would let it pass.
    for (const float bad : {0.0f, -1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        DEFAULT_GAME_SPEED = bad;
        game->CreateManagers(0);
        EXPECT_EQ(game->baseTickRate, 10.0f) << bad;
        EXPECT_EQ(game->tickLength, 100) << bad;
        game->SetSpeed(2);
        game->FrameUpdate(100);
        EXPECT_EQ(game->gameTick, 1) << bad;
        EXPECT_EQ(TactGame::GetGameTimeMs(), 100) << bad;
    }
}

TEST_F(Clock, TheGameTimeOfATickCountPastTheMillisecondsIsHeldAtTheirEnd)
{
    RunAt(2);  // 10 ticks a second
    // At 100 ms a tick this is about 2.1 x 10^11 ms, some hundred times what int32_t holds.
    game->gameTick = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(TactGame::GetGameTimeMs(), std::numeric_limits<int32_t>::max());
    game->gameTick = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(TactGame::GetGameTimeMs(), std::numeric_limits<int32_t>::min());
}

TEST_F(Clock, TheFrameOrderOfTheManagers)
{
    RunAt(2);
    game->FrameUpdate(100);
    EXPECT_TRUE(TactGame::GetSquadMng()->GetSquad(0)->AI->initialized) << "the computer squad thought first";
    EXPECT_EQ(game->gameTick, 1);
}

TEST_F(Clock, NothingRunsWhileSuspendedOrWithoutUnits)
{
    RunAt(2);
    game->Suspend();
    game->FrameUpdate(1000);
    // The frame returns before it even notes the time, so 1000 is not stored.
    EXPECT_EQ(game->lastFrameTime, 0) << "suspended";
    game->mission = &mission;  // Suspend forgot it
    game->UnSuspend();
    // Suspending freed the managers, so they are made again before the clock is set going and they
    // are taken away a second time.
    game->CreateManagers(0);
    game->SetSpeed(2);
    game->DestroyManagers();
    game->FrameUpdate(100);
    EXPECT_FALSE(game->running) << "no unit manager: paused";
}

}  // namespace
}  // namespace battletest
