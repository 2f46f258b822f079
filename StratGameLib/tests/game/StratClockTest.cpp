// The clock: scaling, the 400-second cap, ticks past each 100 seconds and a
// pausing tick.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/tests/StratGameFixture.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "lua_utils/lua_utils.h"

namespace strat_test {
namespace {

class StratClockTest : public StratGameTest {};

TEST_F(StratClockTest, TurnsTimerMillisecondsIntoTicksAndGameTime)
{
    GameSpeed1 = 1.0f;
    GameSpeed2 = 2.0f;
    GameSpeed3 = 4.0f;
    const struct {
        const char* name;
        int speed;
        bool paused;
        bool pausingTick;
        std::vector<int> milliseconds;
        std::vector<uint32_t> ticks;  // the tick counter after each call
        std::vector<int32_t> times;   // game seconds after each call
    } cases[] = {
        {"paused", sLow, true, false, {1000}, {0}, {0}},
        {"capped at 400", sLow, false, false, {1000}, {3}, {400}},
        {"3 ticks from 0 then 4 a call", sLow, false, false, {400, 400, 400}, {3, 7, 11}, {400, 800, 1200}},
        {"exactly 100 then 101", sLow, false, false, {100, 1}, {0, 1}, {100, 101}},
        {"medium", sMedium, false, false, {150}, {2}, {300}},
        {"high", sHigh, false, false, {100}, {3}, {400}},
        {"unknown speed unscaled", 7, false, false, {250}, {2}, {250}},
        {"a pausing tick drops the rest", sLow, false, true, {400, 400}, {1, 1}, {200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStratGame game;
        game.SetSpeed(static_cast<ESpeed>(c.speed));
        if (c.paused) game.Pause();
        game.GetFractions()->human.outOfWater = c.pausingTick;
        for (size_t call = 0; call < c.milliseconds.size(); ++call) {
            game.AdvanceClock(c.milliseconds[call]);
            EXPECT_EQ(game.GetTick(), c.ticks[call]) << call;
            EXPECT_EQ(game.GetTime().GetTime(), c.times[call]) << call;
        }
    }
}

TEST_F(StratClockTest, ASavedGameTicksWhereTheSavedOneWould)
{
    // 150 seconds: one tick, 50 seconds on towards the next. Loaded, the
    // game ticks again 50 seconds later, as the saved one does.
    GameSpeed1 = 1.0f;
    // One strategic game at a time, as the program has: its scripts' state
    // is the game's, and a second game beside it would take it over.
    auto game = std::make_unique<CStratGame>();
    game->SetSpeed(sLow);
    game->UnPause();
    game->AdvanceClock(150);
    ASSERT_EQ(game->GetTick(), 1u);
    ASSERT_EQ(game->GetTickAccumulator(), 50);
    std::string text;
    ASSERT_EQ(db::SaveRecordText(*game, text, jrx::kMDSGroup), 0);
    game->AdvanceClock(51);
    const uint32_t ticks = game->GetTick();
    const auto time = game->GetTime().GetTime();
    game.reset();

    auto loaded = std::make_unique<CStratGame>();
    ASSERT_EQ(db::LoadRecordText(*loaded, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(loaded->GetTickAccumulator(), 50);
    loaded->SetSpeed(sLow);
    loaded->UnPause();
    loaded->AdvanceClock(51);
    EXPECT_EQ(loaded->GetTick(), ticks);
    EXPECT_EQ(loaded->GetTime().GetTime(), time);
}

TEST_F(StratClockTest, SpeedFactorsOutsideTheStepRangeNeverTurnTheClockBack)
{
    const struct {
        const char* name;
        float factor;
        int32_t secondsPerCall;
    } cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
        {"beyond the int range", 1e12f, CStratGame::kMaxClockStep},
        {"negative", -1e6f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSpeed1 = c.factor;
        CStratGame game;
        game.SetSpeed(sLow);
        for (int call = 1; call <= 20; ++call) {
            const uint32_t ticksBefore = game.GetTick();
            game.AdvanceClock(10);
            EXPECT_EQ(game.GetTime().GetTime(), c.secondsPerCall * call) << call;
            EXPECT_LE(game.GetTick() - ticksBefore, 4u) << call;
        }
    }
}

TEST_F(StratClockTest, EachTickProcessesTheMessageQueueAfterTheTick)
{
    GameSpeed1 = 1.0f;
    CStratGame game;
    game.UnPause();
    // The script's Tick queues a message; the drain after that tick takes it.
    Write("Record/Tick.lua", "Strat.SendMsgTerritory(-1, 0)");
    Take();
    game.AdvanceClock(101);
    EXPECT_TRUE(game.GetMsgList().IsEmpty());
}

// The end's box runs the program's frames while it is up, and each frame
// the globe's timer steps the clock again, inside the tick that showed the
// box; the date drawn after each of those frames and after the box never
// goes back.
TEST_F(StratClockTest, FramesWhileABoxIsUpNeverTurnTheDateBack)
{
    GameSpeed1 = 1.0f;
    const struct {
        const char* name;
        bool victory, outOfWater;
        std::vector<int> milliseconds;  // the calls before the one whose tick shows the box
    } cases[] = {
        {"the victory box in a call of four ticks", true, false, {50}},
        {"the losing box after calls that left 98 seconds", false, true, {99, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStratGame game;
        game.SetSpeed(sLow);
        game.UnPause();
        for (const int ms : c.milliseconds) game.AdvanceClock(ms);
        game.GetFractions()->ferals.mainBaseOwner = !c.victory;
        game.GetFractions()->human.outOfWater = c.outOfWater;
        std::vector<int32_t> drawn;
        // The game seconds the globe's date is drawn from after each frame.
        const auto draw = [&] { drawn.push_back(game.GetTime().GetTime()); };
        draw();
        int frames = 0;
        shell.whileBoxOpen = [&] {
            for (; frames < 5; ++frames) {
                game.AdvanceClock(CStratGame::kMaxClockStep);
                draw();
            }
        };
        game.AdvanceClock(CStratGame::kMaxClockStep);
        draw();
        shell.whileBoxOpen = nullptr;
        for (int frame = 0; frame < 3; ++frame) {
            game.AdvanceClock(CStratGame::kMaxClockStep);
            draw();
        }
        EXPECT_EQ(frames, 5) << "the box was up";
        for (size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i], drawn[i - 1]) << "frame " << i;
    }
}

TEST_F(StratClockTest, AGamePlaysAVeskarDaySleepsThroughABattleAndEnds)
{
    GameSpeed1 = 1.0f;
    auto game = std::make_unique<CStratGame>();
    game->NewGame();
    game->SetSpeed(sLow);
    while (game->GetTime().GetVeskarDay() < 1) game->AdvanceClock(400);
    EXPECT_EQ(game->GetTime().GetTime(), 88800);
    EXPECT_EQ(game->GetTick(), 886u);  // 887 ticks, the first of them 0
    game->Suspend();
    EXPECT_TRUE(game->IsSuspended());
    game->UnSuspend();
    EXPECT_FALSE(game->IsSuspended());
    game->AdvanceClock(400);
    EXPECT_EQ(game->GetTick(), 890u);
    game.reset();
    EXPECT_EQ(lua_utils::get_state(), nullptr);
}

}  // namespace
}  // namespace strat_test
