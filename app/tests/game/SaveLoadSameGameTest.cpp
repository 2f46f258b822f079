// Saves that load the same game, proved on the running program by the
// player's own keys: the opening battle fought to its end by the order
// script is paused, quick saved and let run a while on its own, then quick
// loaded, every few hundred ticks. The battle's digest after the load
// equals the one taken before the save, the battle run on from the load
// equals the one run on from the save, and the barracks, the item registry
// and the shared state keep their size however often the save is loaded.
// Then the globe runs thirty days at the fastest speed, saved and loaded
// every day, between messages, and compared in the same way. The test reads the game's model but never
// moves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/CampaignDigest.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "TactGameLib/game/BattleDigest.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/state/StateDigest.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/flow/GameContext.h"
#include "app/save/EntryText.h"
#include "app/save/SharedEntry.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GameScreen.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::CPlayer;

// The shipped key mapping's quick save and quick load, in the battle and
// on the globe alike: F5 and F9.
constexpr int kQuickSaveKey = plat::VK_F1 + 4;
constexpr int kQuickLoadKey = plat::VK_F1 + 8;
// A check every so many ticks of the battle; each runs the battle on for
// so many ticks twice, once from the save and once from the load.
constexpr int32_t kCheckEveryTicks = 200;
constexpr int32_t kRunOnTicks = 60;
// Frames a save or a load may take before the check fails.
constexpr int kSaveLoadFrames = 300;
// Frames the loaded battle is watched for a dialog it should not open.
constexpr int kQuietFrames = 3;
// The days on the globe, and the frames they may take.
constexpr int32_t kSavedDays = 30;
constexpr int kSavedDaysFrames = 30000;

std::string BattleDigestText()
{
    StateDigest digest;
    if (TactGame* game = TactGame::GetTactGame()) DigestBattle(*game, digest);
    return digest.Text();
}

std::string CampaignDigestText()
{
    StateDigest digest;
    if (CStratGame* game = GStratGame()) DigestCampaign(*game, digest);
    return digest.Text();
}

// The sizes a load must leave as the save found them.
struct SSizes {
    int barracks = -1;
    int items = -1;
    size_t shared = 0;
    std::string sharedText;

    static SSizes Now()
    {
        SSizes sizes;
        if (const CBarracks* barracks = GBarracks()) sizes.barracks = barracks->Size();
        if (const CItemManager* items = GetItemManager()) sizes.items = items->Size();
        if (CGameContext* context = GetGameContext())
            sizes.sharedText =
                WriteEntryText([&](jrx::CSaveStream& stream) { SaveSharedEntry(context->vyxGame, &stream); });
        sizes.shared = sizes.sharedText.size();
        return sizes;
    }
};

void ExpectSameDigest(const std::string& before, const std::string& after, const std::string& what);

void ExpectSameSizes(const SSizes& saved, const SSizes& loaded, const std::string& what)
{
    EXPECT_EQ(loaded.barracks, saved.barracks) << what << ": the barracks";
    EXPECT_EQ(loaded.items, saved.items) << what << ": the item registry";
    EXPECT_EQ(loaded.shared, saved.shared) << what << ": the shared entry";
    if (loaded.shared != saved.shared)
        ExpectSameDigest(saved.sharedText, loaded.sharedText, what + ": the shared entry");
}

// Equal digests; else the first line apart, and both kept in the tests'
// output folder as "digest_<n>_before.txt" and "..._after.txt".
void ExpectSameDigest(const std::string& before, const std::string& after, const std::string& what)
{
    static int kept = 0;
    const std::string difference = FirstDifference(before, after);
    if (difference.empty()) return;
    const std::string stem = "digest_" + std::to_string(++kept);
    std::filesystem::create_directories(gametest::TestOutputFolder());
    std::ofstream(gametest::TestOutputFolder() / (stem + "_before.txt"), std::ios::binary) << before;
    std::ofstream(gametest::TestOutputFolder() / (stem + "_after.txt"), std::ios::binary) << after;
    ADD_FAILURE() << what << ": " << difference << " (both kept as " << stem << "_*.txt)";
}

// The check's part of each battle frame, as the order script's hold: the
// battle paused by its key, its digest taken, quick saved by its key, run
// on alone, paused, quick loaded by its key, compared, run on alone again
// and compared with the run from the save; then the orders go on.
class CBattleSaveCheck {
public:
    explicit CBattleSaveCheck(CGameScreen& screen, CGameWndManager*& manager) : screen(screen), manager(manager) {}

    // True while the check has the battle.
    bool Frame();

    int checks = 0;

private:
    enum EPhase { kPlaying, kPausing, kSaving, kRunningOn, kPausingRun, kLoading, kRunningOnAgain, kPausingAgain };

    bool InBattle() const { return manager->GetStateMachine().GetState() == asTacticalGame; }
    // Posts the pause key once the battle runs (or stands) as `running`
    // asks; true once it does.
    bool Running(bool running);
    void Fail(const std::string& why);

    CGameScreen& screen;
    CGameWndManager*& manager;
    EPhase phase = kPlaying;
    int32_t nextTick = kCheckEveryTicks;
    int32_t savedTick = -1;
    int frames = 0;
    int quiet = 0;  // frames the loaded battle has been watched
    int retry = 0;  // frames a key has been waited for
    std::string saved, fromSave;
    SSizes sizes;
};

bool CBattleSaveCheck::Running(bool running)
{
    const TactGame* game = TactGame::GetTactGame();
    if (game && game->running == running) return true;
    if (retry++ % CPlayer::kRetryFrames == 0) screen.PostKey(plat::VK_SPACE);
    return false;
}

void CBattleSaveCheck::Fail(const std::string& why)
{
    ADD_FAILURE() << "check " << checks << " at tick " << savedTick << " (step " << phase << "): " << why;
    phase = kPlaying;
    nextTick = INT32_MAX;
}

bool CBattleSaveCheck::Frame()
{
    TactGame* game = TactGame::GetTactGame();
    if (phase != kLoading && (!game || !InBattle() || game->victoryRequest || game->defeatRequest)) return false;
    if (phase != kPlaying && phase != kLoading && ++frames > kSaveLoadFrames) {
        Fail("the save and load did not finish");
        return false;
    }
    switch (phase) {
    case kPlaying:
        if (game->gameTick < nextTick || manager->IsDialogRunning()) return false;
        frames = retry = 0;
        phase = kPausing;
        return true;
    case kPausing:
        if (!Running(false)) return true;
        savedTick = game->gameTick;
        saved = BattleDigestText();
        sizes = SSizes::Now();
        screen.PostKey(kQuickSaveKey);
        frames = retry = 0;
        phase = kSaving;
        return true;
    case kSaving:
        // The key is taken in the next frame; the battle stands still.
        if (frames < 2) return true;
        if (game->gameTick != savedTick) Fail("the paused battle moved while it was saved");
        ExpectSameDigest(saved, BattleDigestText(), "the battle paused and saved at tick " + std::to_string(savedTick));
        frames = retry = 0;
        phase = kRunningOn;
        return true;
    case kRunningOn:
    case kRunningOnAgain:
        if (game->gameTick < savedTick + kRunOnTicks) {
            Running(true);
            return true;
        }
        frames = retry = 0;
        phase = phase == kRunningOn ? kPausingRun : kPausingAgain;
        return true;
    case kPausingRun:
        if (!Running(false)) return true;
        fromSave = BattleDigestText();
        screen.PostKey(kQuickLoadKey);
        frames = quiet = retry = 0;
        phase = kLoading;
        return true;
    case kLoading:
        if (++frames > kSaveLoadFrames) {
            Fail("the quick load did not bring the battle back");
            return false;
        }
        if (!game || !InBattle() || game->gameTick != savedTick) return true;
        if (manager->IsDialogRunning()) {
            Fail("the loaded battle opened a dialog");
            return false;
        }
        if (++quiet < kQuietFrames) return true;
        ExpectSameDigest(saved, BattleDigestText(), "the battle loaded at tick " + std::to_string(savedTick));
        ExpectSameSizes(sizes, SSizes::Now(), "the battle loaded at tick " + std::to_string(savedTick));
        frames = retry = 0;
        phase = kRunningOnAgain;
        return true;
    case kPausingAgain:
        if (!Running(false)) return true;
        ExpectSameDigest(fromSave, BattleDigestText(),
                         "the battle run on from the load at tick " + std::to_string(savedTick));
        ++checks;
        nextTick = game->gameTick + kCheckEveryTicks;
        phase = kPlaying;
        return false;
    }
    return false;
}

// The same on the globe, once a game day, between messages: paused,
// saved, loaded at once and compared. (The speed a loaded globe runs at is
// the player's to set again, so the days run on without a second run.)
class CCampaignSaveCheck {
public:
    CCampaignSaveCheck(CGameScreen& screen, CGameWndManager*& manager) : screen(screen), manager(manager) {}

    // True once the days are done.
    bool Frame();

    int checks = 0;

private:
    enum EPhase { kPlaying, kPausing, kSaving, kLoading };

    bool OnTheGlobe() const;
    // Clicks the fastest speed, or presses the pause key, until the globe
    // runs at that speed or stands.
    bool Running(bool running);
    void Fail(const std::string& why);

    CGameScreen& screen;
    CGameWndManager*& manager;
    EPhase phase = kPlaying;
    int32_t start = -1;
    int32_t nextDay = 1;
    int32_t savedTime = -1;
    int frames = 0;
    int quiet = 0;  // frames the loaded globe has been watched
    int retry = 0;  // frames a key or a click has been waited for
    std::string saved;
    SSizes sizes;
};

bool CCampaignSaveCheck::OnTheGlobe() const
{
    const CGUIWnd* globe = manager->GetGeosphereWnd();
    return manager->GetStateMachine().GetState() == asGeosphere && globe && !globe->IsHidden();
}

bool CCampaignSaveCheck::Running(bool running)
{
    const CStratGame& game = *GStratGame();
    const bool fast = game.GetSpeed() == sHigh && !game.IsPaused();
    if (running ? fast : game.IsPaused()) return true;
    if (retry++ % CPlayer::kRetryFrames != 0) return false;
    if (manager->IsDialogRunning()) {
        screen.PostKey(plat::VK_RETURN);
        return false;
    }
    if (!running) {
        screen.PostKey(plat::VK_SPACE);
        return false;
    }
    const CGUIWnd* globe = manager->GetGeosphereWnd();
    const CGUIWnd* speed = globe ? FindControl(globe, "CheckboxSpeed3") : nullptr;
    if (speed && OnTheGlobe())
        screen.PostClick(speed->GetAbsoluteX() + speed->GetWidth() / 2, speed->GetAbsoluteY() + speed->GetHeight() / 2);
    return false;
}

void CCampaignSaveCheck::Fail(const std::string& why)
{
    ADD_FAILURE() << "day " << nextDay << " (step " << phase << "): " << why;
    nextDay = kSavedDays + 1;
    phase = kPlaying;
}

bool CCampaignSaveCheck::Frame()
{
    using gametest::kSecondsPerDay;
    using gametest::Now;
    if (start < 0) start = Now();
    if (phase != kPlaying && ++frames > kSaveLoadFrames * 4) {
        Fail("the save and load did not finish");
        return false;
    }
    switch (phase) {
    case kPlaying:
        if (nextDay > kSavedDays) return true;
        Running(true);
        if (Now() < start + nextDay * kSecondsPerDay) return false;
        frames = retry = 0;
        phase = kPausing;
        return false;
    case kPausing: {
        if (!OnTheGlobe()) return false;
        if (manager->IsDialogRunning()) {
            if (frames % CPlayer::kRetryFrames == 0) screen.PostKey(plat::VK_RETURN);
            return false;
        }
        // Saved between messages: a message being played is not part of a
        // save (a load starts with none), so the globe runs on until the
        // messages are over.
        const CMsgList& messages = GStratGame()->GetMsgList();
        if (!messages.IsEmpty() || messages.IsAnyDialogPlaying(false)) {
            Running(true);
            return false;
        }
        if (!Running(false)) return false;
        savedTime = Now();
        saved = CampaignDigestText();
        sizes = SSizes::Now();
        screen.PostKey(kQuickSaveKey);
        frames = retry = 0;
        phase = kSaving;
        return false;
    }
    case kSaving:
        if (frames < 2) return false;
        if (Now() != savedTime) Fail("the paused globe moved while it was saved");
        ExpectSameDigest(saved, CampaignDigestText(),
                         "the campaign paused and saved on day " + std::to_string(nextDay));
        screen.PostKey(kQuickLoadKey);
        frames = quiet = retry = 0;
        phase = kLoading;
        return false;
    case kLoading:
        if (!OnTheGlobe() || Now() != savedTime) return false;
        if (++quiet < kQuietFrames) return false;
        ExpectSameDigest(saved, CampaignDigestText(), "the campaign loaded on day " + std::to_string(nextDay));
        ExpectSameSizes(sizes, SSizes::Now(), "the campaign loaded on day " + std::to_string(nextDay));
        ++checks;
        ++nextDay;
        frames = retry = 0;
        phase = kPlaying;
        return false;
    }
    return false;
}

class SaveLoadSameGameTest : public gametest::CCampaignRunTest {};

TEST_F(SaveLoadSameGameTest, TheOpeningBattleAndThirtyDaysLoadIntoTheSameGameAfterEverySave)
{
    CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CPlayer player(screen, manager);
    auto battle = std::make_shared<CBattleSaveCheck>(screen, manager);
    auto campaign = std::make_shared<CCampaignSaveCheck>(screen, manager);
    gametest::ScriptTheWayIntoTheOpeningBattle(player, false);
    gametest::ScriptTheBattleWonByOrders(player, "opening battle: won by orders, saved and loaded", {},
                                         [battle] { return battle->Frame(); });
    screen.Then([battle] { EXPECT_GE(battle->checks, 3) << "the battle was saved and loaded"; });
    screen.Step("opening battle over: the globe", 3000);
    player.WaitForState(asGeosphere);
    screen.Step("the opening meeting ends", 6000);
    screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
    screen.Step("thirty days at the fastest speed, saved and loaded every day", kSavedDaysFrames);
    screen.WaitFor([campaign] { return campaign->Frame(); });
    screen.Then([campaign] { EXPECT_EQ(campaign->checks, kSavedDays) << "the days saved and loaded"; });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
