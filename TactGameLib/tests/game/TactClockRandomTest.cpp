// 100,000 frames of random time gaps (backwards and huge), speed, pause and
// freeze calls and constant values: the clock never breaks its invariants.
#include <cmath>
#include <limits>
#include <random>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/database/GameConstants.h"

namespace battletest {
namespace {

// Drives the battle clock through random time gaps and random calls, and checks its limits after
// every frame. Each round moves the time with Gap, may change the game through CallAnything, then
// runs FrameUpdate. One generator with a fixed seed feeds both helpers, so a failure comes back at
// the same frame number.
class RandomClock : public Battle {};

constexpr float kGameSpeeds[] = {10.0f,
                                 20.0f,
                                 1.0f,
                                 0.5f,
                                 0.0f,
                                 -1.0f,
                                 1000.0f,
                                 1.0e6f,
                                 1.0e12f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()};

// A gap in ms: mostly a frame, sometimes backwards, sometimes a long stall.
int32_t Gap(std::mt19937& random)
{
    switch (random() % 8) {
    // The remainder is made signed before the minus, since negating the unsigned value would wrap
    // round.
    case 0: return -static_cast<int32_t>(random() % 5000);
    case 1: return static_cast<int32_t>(random() % 100000000);
    default: return static_cast<int32_t>(random() % 120);
    }
}

void CallAnything(TactGame& game, std::mt19937& random, int32_t time)
{
    // Only 0 to 8 do something, so about 31 frames in 40 run with no call before them.
    switch (random() % 40) {
    // Gives -1 to 5, past both ends of the 0 to 3 that the test allows for gameSpeed.
    case 0: game.SetSpeed(static_cast<int32_t>(random() % 7) - 1); break;
    case 1: game.Pause(); break;
    case 2: game.Unpause(); break;
    case 3: game.TogglePause(); break;
    case 4: game.SpeedUp(); break;
    case 5: game.SlowDown(); break;
    case 6: game.debugInfo.timeFrozen = !game.debugInfo.timeFrozen; break;
    case 7: game.debugInfo.aiEnabled = !game.debugInfo.aiEnabled; break;
    case 8:
        // With the outer draw this is one frame in 2000, about 50 rebuilds in the whole run.
        if (random() % 50 == 0) {
            DEFAULT_GAME_SPEED = kGameSpeeds[random() % std::size(kGameSpeeds)];
            // Comes after the new constant, from which it works out the tick rate. The new unit
            // manager has no units, so three are added again.
            game.CreateManagers(time);
            std::vector<std::unique_ptr<TactUnit>>& units = game.GetUnitMng()->units;
            for (int i = 0; i < 3; ++i) {
                TactUnit& unit = *units.emplace_back(std::make_unique<TactUnit>());
                // The id is the unit's index in the list.
                unit.id = static_cast<int32_t>(units.size()) - 1;
                unit.isConfused = i == 1;
            }
        }
        break;
    default: break;
    }
}

TEST_F(RandomClock, AHundredThousandFramesKeepTheClockWhole)
{
    std::mt19937 random(121);
    for (int i = 0; i < 3; ++i) AddPlayerUnit(i, i).isConfused = i == 1;
    int32_t time = 0;
    for (int frame = 0; frame < 100000; ++frame) {
        // The bounds keep the time well inside int32_t. Long stalls push it to the upper one,
        // where it stays until a backwards gap.
        time = std::clamp<int64_t>(static_cast<int64_t>(time) + Gap(random), -1000000000, 1000000000);
        CallAnything(*game, random, time);
        game->FrameUpdate(time);
        // A NaN fails both comparisons, so it is caught here too.
        ASSERT_TRUE(game->tickRatio >= 0.0f && game->tickRatio < 1.0f) << "frame " << frame;
        ASSERT_GE(game->gameSpeed, 0);
        ASSERT_LE(game->gameSpeed, 3);
        ASSERT_GE(game->gameTick, 0);
        ASSERT_TRUE(std::isfinite(game->baseTickLength) && game->baseTickLength > 0.0f);
    }
}

}  // namespace
}  // namespace battletest
