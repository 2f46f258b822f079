// The same game played twice in one process, as a player plays it, from
// the same seed on the fixed frame clock and by the same input: the
// opening battle won by the order script, then thirty days on the globe at
// the fastest speed. Both runs must end the battle in the same tick with
// the same battle (every unit's place, health and plan, the battle log, the
// generators' states) and reach the thirtieth day with the same campaign
// (the strategic game's record, the shared state, the generators). Each run
// plays in a process of its own, as a player's two starts of the game do,
// with its own writable root; the test reads the game's model but never
// moves it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <filesystem>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GameStateText.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;
using gametest::Now;

using gametest::kSecondsPerDay;
constexpr int32_t kDays = 30;
// At most 400 game seconds a frame: a day takes 216 frames at least, and
// the game stops itself now and then for what the player must see.
constexpr int kThirtyDaysFrames = 20000;

// What a run leaves to compare.
struct SRunEnd {
    std::string battle;
    int32_t battleTicks = -1;
    std::string campaign;
    uint32_t strategicTicks = 0;
};

// What a run leaves, through a file: the ticks on a line, then each state
// after its length in bytes.
void WriteEnd(const std::filesystem::path& file, const SRunEnd& end)
{
    std::ofstream out(file, std::ios::binary);
    out << end.battleTicks << ' ' << end.strategicTicks << '\n'
        << end.battle.size() << '\n'
        << end.battle << end.campaign.size() << '\n'
        << end.campaign;
}

bool ReadEnd(const std::filesystem::path& file, SRunEnd& end)
{
    std::ifstream in(file, std::ios::binary);
    size_t length = 0;
    if (!(in >> end.battleTicks >> end.strategicTicks >> length) || in.get() != '\n') return false;
    end.battle.resize(length);
    if (!in.read(end.battle.data(), std::streamsize(length)) || !(in >> length) || in.get() != '\n') return false;
    end.campaign.resize(length);
    return bool(in.read(end.campaign.data(), std::streamsize(length)));
}

class SameGameTest : public gametest::CCampaignRunTest {
protected:
    // One whole run with its own root `root`.
    void PlayOnce(const std::string& root, SRunEnd& end);
    // The same in a child process of its own, which a game never shares
    // with an earlier one; its report goes to the test's output.
    void PlayInAProcessOfItsOwn(const std::string& root, SRunEnd& end);
};

// Thirty days at the fastest speed from the end of the opening meeting:
// the player sets the speed again whenever the game stopped itself and
// confirms the dialogs it shows. The state is taken in the first frame of
// the thirtieth day's end.
void ScriptThirtyDays(CPlayer& player, SRunEnd& end)
{
    CGameScreen& screen = player.screen;
    gametest::ScriptTheOpeningMeetingEnded(player);
    screen.Step("thirty days at the fastest speed", kThirtyDaysFrames);
    auto start = std::make_shared<int32_t>(-1);
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&player, &end, start, frames] {
        if (*start < 0) *start = Now();
        if (Now() >= *start + kDays * kSecondsPerDay) {
            end.campaign = gametest::CampaignStateText();
            end.strategicTicks = GetStratTick();
            return true;
        }
        if (++*frames % CPlayer::kRetryFrames != 0) return false;
        player.KeepTheGlobeAtTheFastestSpeed();
        return false;
    });
}

void SameGameTest::PlayOnce(const std::string& root, SRunEnd& end)
{
    setenv("XDG_DATA_HOME", (dir / root).c_str(), 1);
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    gametest::ScriptTheWayIntoTheOpeningBattle(player, false);
    gametest::ScriptTheBattleWonByOrders(player, "opening battle: won by orders", [&end] {
        end.battle = gametest::BattleStateText();
        end.battleTicks = TactGame::GetTactGame()->gameTick;
    });
    screen.Step("opening battle over: the globe", 3000);
    player.WaitForState(asGeosphere);
    ScriptThirtyDays(player, end);
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

void SameGameTest::PlayInAProcessOfItsOwn(const std::string& root, SRunEnd& end)
{
    const std::filesystem::path file = dir / (root + ".end");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork";
    if (child == 0) {
        PlayOnce(root, end);
        WriteEnd(file, end);
        std::fflush(nullptr);
        _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << root << ": the run failed, as reported above";
    ASSERT_TRUE(ReadEnd(file, end)) << root << ": what the run left";
}

TEST_F(SameGameTest, TheOpeningBattleAndThirtyDaysOnTheGlobePlayTheSameTwice)
{
    std::array<SRunEnd, 2> runs;
    PlayInAProcessOfItsOwn("xdg-first", runs[0]);
    ASSERT_FALSE(HasFailure()) << "the first run";
    PlayInAProcessOfItsOwn("xdg-second", runs[1]);
    ASSERT_FALSE(HasFailure()) << "the second run";
    EXPECT_EQ(runs[1].battleTicks, runs[0].battleTicks) << "the battle's ticks";
    gametest::ExpectSameState(runs[0].battle, runs[1].battle, "the battle at its end");
    EXPECT_EQ(runs[1].strategicTicks, runs[0].strategicTicks) << "the strategic ticks";
    gametest::ExpectSameState(runs[0].campaign, runs[1].campaign, "the campaign on its thirtieth day");
}

}  // namespace
