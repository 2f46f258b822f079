// The ways to lose a campaign besides its water, through the running
// program and its input alone, in one start of it. The opening battle and
// the ferals' clean-up at the base are won by orders and the campaign is
// quick saved; that save, carried on to later days, stands for a player
// who played on (a campaign's day 75 and its day 600 lie beyond what a test
// may play). Quick loaded on the eve of the ferals' attack on the base, the
// globe runs at its fastest speed with the attack left unanswered until the
// base falls; the losing box is drawn with its texts, answered, and the
// losing outro skipped to the main menu. There the save, carried on to the
// last days of the campaign's time, is loaded through the load window and
// the globe runs on to the limit: the losing box of the time run out and
// the outro again. Frames are kept as "e2e_loss_*.tga".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/time/TimeAndDate.h"
#include "app/flow/AppStateMachine.h"
#include "app/save/SaveArchive.h"
#include "app/save/SaveSeal.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignOutro.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/MissionFromTheGlobe.h"
#include "platform/window/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;
using gametest::CGameScreen;
using gametest::CPlayer;

class CampaignLossesTest : public gametest::CCampaignRunTest {};

constexpr int kGlobeQuickSaveKey = plat::VK_F1 + 4;
constexpr int kGlobeQuickLoadKey = plat::VK_F1 + 8;
// The ferals strike at the base on the seventy-fifth day, once nothing
// else is under way there; the defence stands three days before the base
// falls. The first late save stands on the eve of that day.
constexpr int64_t kFeralsAttackTick = 75 * int64_t(CStratGame::kTicksPerDay);
constexpr int64_t kEveOfTheAttackTick = kFeralsAttackTick - CStratGame::kTicksPerDay;
constexpr int kUntilTheBaseFallsFrames = 6000;
// The second stands this many Veskar days before the campaign's last day.
constexpr int kDaysBeforeTheLimit = 3;
constexpr int kUntilTheLimitFrames = 6000;

// The whole number of the field `name` among the fields of the record that
// `header` starts (the record's type and its tag, or a save info's tag) in
// a save entry's text (its lines end in CR LF), behind the tag of its type if it has one: where its
// digits stand and its value; a length of 0 when there is none.
struct SFieldAt {
    size_t at = 0, length = 0;
    int64_t value = -1;
};
SFieldAt FindField(const std::string& text, const char* header, const char* name)
{
    const size_t start = text.find(header);
    for (size_t line = start == std::string::npos ? start : text.find('\n', start); line != std::string::npos;
         line = text.find('\n', line + 1)) {
        std::istringstream words(text.substr(line + 1, text.find('\n', line + 1) - line - 1));
        std::string field, tag, digits;
        words >> field >> tag >> digits;
        if (field.rfind("END_OF_", 0) == 0) return {};
        if (field != name) continue;
        if (digits.empty()) digits = tag;
        if (digits.empty() || digits.find_first_not_of("-0123456789") != std::string::npos) return {};
        const size_t at = text.find(digits, text.find(field, line + 1) + field.size());
        return {at, digits.size(), std::stoll(digits)};
    }
    return {};
}

bool AddToField(std::string& text, const char* after, const char* name, int64_t amount)
{
    const SFieldAt found = FindField(text, after, name);
    if (found.length == 0) return false;
    text.replace(found.at, found.length, std::to_string(found.value + amount));
    return true;
}

// A save later in the campaign, the fixture of a player who has played on:
// the player's own quick save of its first days with the strategic clock
// and its tick count carried on by the fewest whole days after which
// `reached` (the clock's seconds, the tick) holds, sealed again with the
// root's key as the game seals a save. Whole days keep every daily and
// periodic schedule of the campaign in its phase; the story's own timers
// run on from where they stood.
void CarryTheSaveOn(const fs::path& archive, const std::function<bool(int32_t, int64_t)>& reached)
{
    SaveEntries entries;
    ASSERT_EQ(ReadSaveArchive(archive.c_str(), true, entries), 0) << archive;
    std::string& game = entries["strat_game"];
    const SFieldAt seconds = FindField(game, "TimeAndDate RECORD", "time"),
                   tick = FindField(game, "CStratGame RECORD", "tick");
    ASSERT_TRUE(seconds.length && tick.length) << "the save holds the strategic clock";
    constexpr int32_t kDaySeconds = int32_t(CStratGame::kTicksPerDay) * CStratGame::kTickSeconds;
    int32_t days = 0;
    while (!reached(int32_t(seconds.value) + days * kDaySeconds, tick.value + int64_t(days) * CStratGame::kTicksPerDay))
        ++days;
    const int64_t carried = int64_t(days) * kDaySeconds;
    ASSERT_TRUE(AddToField(game, "TimeAndDate RECORD", "time", carried));
    ASSERT_TRUE(AddToField(game, "CStratGame RECORD", "tick", int64_t(days) * CStratGame::kTicksPerDay));
    ASSERT_TRUE(AddToField(entries["info"], "SAVE_INFO", "GAME_TIME", carried));
    SSaveKey key;
    ASSERT_EQ(ReadSaveKey(key), 0);
    entries[kSealEntryName] = ComputeSeal(entries, key);
    ASSERT_EQ(WriteSaveArchiveFile(archive.c_str(), {entries.begin(), entries.end()}), 0);
}

int32_t VeskarDay(int32_t seconds)
{
    CTimeAndDate date;
    date.SetTime(seconds);
    return date.GetVeskarDay();
}

// The opening meeting and any message the game plays have ended.
bool NothingPlays()
{
    return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false);
}

TEST_F(CampaignLossesTest, TheBaseLeftToTheFeralsFallsAndALateCampaignRunsOutOfTime)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    const auto globe = [&manager]() -> CGUIWnd* { return manager->GetGeosphereWnd(); };
    const auto menu = [&manager]() -> CGUIWnd* { return manager->GetMainMenuWindow(); };
    const auto load = [&manager]() -> CGUIWnd* { return manager->GetLoadWindow(); };
    const auto dialog = [&manager]() -> CGUIWnd* { return gametest::EndBox(*manager); };
    const fs::path quickSave = Root() / "Profiles" / gametest::kPlayer / "Saves" / "quicksave.vfs";
    const fs::path early = dir / "early.vfs";
    auto mission = std::make_shared<int>(-1);

    gametest::ScriptTheNewCampaign(player);
    screen.Step("the opening meeting ends", 6000);
    screen.WaitFor(NothingPlays);
    screen.Step("the globe at the fastest speed until the clean-up shows", 3000);
    player.ClickUntil(globe, "CheckboxSpeed3", [mission] { return (*mission = gametest::MissionAtHome()) >= 0; });
    screen.Step("the clean-up's message ends", 3000);
    screen.WaitFor(NothingPlays);
    gametest::ScriptTheMissionSent(player, "loss_cleanup", mission);
    gametest::ScriptTheBattleWonByOrders(player, "the clean-up: won by orders");
    gametest::ScriptTheDebriefingConfirmed(player, "loss_cleanup");
    screen.Step("a quick save by its key");
    screen.WaitFor(NothingPlays, [&screen] { screen.PostKey(kGlobeQuickSaveKey); });
    screen.WaitFor([quickSave] { return fs::exists(quickSave); });
    screen.Then([quickSave, early] {
        ASSERT_LT(GStratGame()->GetTick(), kEveOfTheAttackTick);
        fs::copy_file(quickSave, early);
    });

    screen.Step("the save of the eve of the ferals' attack, quick loaded by its key", 3000);
    screen.Then(
        [quickSave] { CarryTheSaveOn(quickSave, [](int32_t, int64_t tick) { return tick >= kEveOfTheAttackTick; }); });
    screen.Then([&screen] { screen.PostKey(kGlobeQuickLoadKey); });
    screen.WaitFor([&player] {
        return player.State() == asGeosphere && GStratGame() && GStratGame()->GetTick() >= kEveOfTheAttackTick;
    });
    // The ferals' attack on the base is left alone, as everything else is.
    gametest::ScriptTheGlobeLeftUntilTheEnd(player, "the globe at the fastest speed until the base falls",
                                            kUntilTheBaseFallsFrames,
                                            [] { return !GFractions()->human.IsMainBaseOwner(); });
    gametest::ScriptTheEndBoxDrawn(player, "e2e_loss_base", "Defeat", "Our main base has fallen.");
    gametest::ScriptTheEndAnsweredAndItsOutroSkipped(player, dialog, asOutroLose, "e2e_loss_base_outro");

    screen.Step("the save of the campaign's last days");
    screen.Then([quickSave, early] {
        fs::copy_file(early, quickSave, fs::copy_options::overwrite_existing);
        CarryTheSaveOn(quickSave, [](int32_t seconds, int64_t) {
            return VeskarDay(seconds) >= int32_t(MaxGameDays) - kDaysBeforeTheLimit;
        });
    });
    screen.Step("main menu: ButtonLoad");
    player.Click(menu, "ButtonLoad");
    player.WaitForState(asMainLoad);
    screen.Step("load window: the late save's row");
    screen.WaitFor([load] { return gametest::LoadWindowRow(load(), "Quicksave") != nullptr; });
    screen.Click([load] { return gametest::LoadWindowRow(load(), "Quicksave"); });
    screen.Step("load window: ButtonLoad", 3000);
    player.Click(load, "ButtonLoad");
    player.WaitForState(asGeosphere);
    screen.Then([] {
        EXPECT_EQ(GStratGame()->GetTime().GetVeskarDay(), int32_t(MaxGameDays) - kDaysBeforeTheLimit)
            << "the late save is loaded";
    });
    gametest::ScriptTheGlobeLeftUntilTheEnd(player, "the globe at the fastest speed until the time runs out",
                                            kUntilTheLimitFrames,
                                            [] { return GStratGame()->GetTime().GetVeskarDay() > MaxGameDays; });
    gametest::ScriptTheEndBoxDrawn(player, "e2e_loss_time", "Defeat", "Time has run out for the expedition.");
    gametest::ScriptTheEndAnsweredAndItsOutroSkipped(player, dialog, asOutroLose, "e2e_loss_time_outro");
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
