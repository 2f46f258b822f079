// Saves that load the same game, proved on the running program by the
// player's own keys: the opening battle fought to its end by the order
// script is paused, quick saved and let run a while on its own, then quick
// loaded, every few hundred ticks. The battle's digest after the load
// equals the one taken before the save, the battle run on from the load
// equals the one run on from the save, and the barracks, the item registry
// and the shared state keep their size however often the save is loaded.
// Then the globe runs thirty days at the fastest speed, saved every day
// between messages, run on for a few ticks, loaded and run on again by the
// same clicks and keys, and compared in the same way. Every quick save's
// records are checked against their field list, so that a field a
// serializer drops from both its directions is seen. The test reads the
// game's model but never moves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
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
#include "app/profiles/ProfileManager.h"
#include "app/save/EntryText.h"
#include "app/save/SaveArchive.h"
#include "app/save/SharedEntry.h"
#include "app/save/VyxLoadSave.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/save/RecordFieldList.h"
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
// The strategic ticks each check runs the globe on, from the save and from
// the load.
constexpr uint32_t kCampaignRunOnTicks = 40;
constexpr int kSavedDaysFrames = 30000;
// The entries of a save that hold records.
constexpr const char* kRecordEntries[] = {"shared", "strat_game", "tact_game", "random"};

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

// Every quick save's trees against the field list of their records: a field
// a serializer dropped from both its reading and its writing is missing
// from the text, though the game loads the same without it; a kind of
// record these real saves write and the list does not know fails here,
// since the fast checks ask their small world only for the listed kinds.
class CSavedFieldsCheck {
public:
    CSavedFieldsCheck()
    {
        std::string error;
        EXPECT_TRUE(list.ReadShipped(error)) << error;
    }

    void Check(CGameWndManager& manager, const std::string& what)
    {
        const tvk::CString folder = manager.GetProfileManager().GetLoadSave().GetSavesFolder();
        const std::string path = std::string(folder.GetText()) + "quicksave.vfs";
        SaveEntries entries;
        if (ReadSaveArchive(path.c_str(), true, entries) != 0) {
            ADD_FAILURE() << what << ": \"" << path << "\" does not read";
            return;
        }
        for (const char* entry : kRecordEntries)
            if (entries.count(entry))
                for (const std::string& fault : list.Check(entries[entry], &met))
                    if (reported.insert(fault.substr(0, fault.find(" at line "))).second)
                        ADD_FAILURE() << what << ", " << entry << ": " << fault;
    }

    savetest::MetFields met;

private:
    savetest::CRecordFieldList list;
    std::set<std::string> reported;  // one failure a record's tag
};

// The check's part of each battle frame, as the order script's hold: the
// battle paused by its key, its digest taken, quick saved by its key, run
// on alone, paused, quick loaded by its key, compared, run on alone again
// and compared with the run from the save; then the orders go on.
class CBattleSaveCheck {
public:
    CBattleSaveCheck(CGameScreen& screen, CGameWndManager*& manager, CSavedFieldsCheck& fields)
        : screen(screen), manager(manager), fields(fields)
    {}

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
    CSavedFieldsCheck& fields;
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
        fields.Check(*manager, "the battle saved at tick " + std::to_string(savedTick));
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
// saved, run on alone for a few ticks at the fastest speed, paused, loaded
// and compared, run on again by the same clicks and keys and compared with
// the run from the save.
class CCampaignSaveCheck {
public:
    CCampaignSaveCheck(CGameScreen& screen, CGameWndManager*& manager, CSavedFieldsCheck& fields)
        : screen(screen), manager(manager), fields(fields)
    {}

    // True once the days are done.
    bool Frame();

    int checks = 0;

private:
    enum EPhase { kPlaying, kPausing, kSaving, kRunningOn, kLoading, kRunningOnAgain };

    bool OnTheGlobe() const;
    // Clicks the fastest speed, or presses the pause key, until the globe
    // runs at that speed or stands.
    bool Running(bool running);
    // The run on from the save or from the load: the fastest speed until
    // the ticks are done, then paused; true once it stands.
    bool RunOn();
    void Fail(const std::string& why);

    CGameScreen& screen;
    CGameWndManager*& manager;
    CSavedFieldsCheck& fields;
    EPhase phase = kPlaying;
    int32_t start = -1;
    int32_t nextDay = 1;
    int32_t savedTime = -1;
    uint32_t savedTick = 0;
    int frames = 0;
    int quiet = 0;          // frames the loaded globe has been watched
    int retry = 0;          // frames a key or a click has been waited for
    bool stopping = false;  // the run on is done and the globe is being paused
    std::string saved, fromSave;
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

bool CCampaignSaveCheck::RunOn()
{
    if (GStratGame()->GetTick() < savedTick + kCampaignRunOnTicks) {
        Running(true);
        return false;
    }
    // The pause key goes at once, not on the speed click's retry rhythm.
    if (!stopping) retry = 0;
    stopping = true;
    if (!Running(false)) return false;
    stopping = false;
    return true;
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
    const std::string day = " on day " + std::to_string(nextDay);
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
        // messages are over. A speech queued in a slot behind one that has
        // just ended is not over: it starts in the next frame, paused or
        // not, in the saved game as in the loaded one.
        const CMsgList& messages = GStratGame()->GetMsgList();
        if (!messages.IsEmpty() || messages.IsAnyDialogPlaying(false) || messages.IsAnyPlayWaiting()) {
            Running(true);
            return false;
        }
        if (!Running(false)) return false;
        savedTime = Now();
        savedTick = GStratGame()->GetTick();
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
        ExpectSameDigest(saved, CampaignDigestText(), "the campaign paused and saved" + day);
        fields.Check(*manager, "the campaign saved" + day);
        frames = retry = 0;
        phase = kRunningOn;
        return false;
    case kRunningOn:
        if (!RunOn()) return false;
        fromSave = CampaignDigestText();
        screen.PostKey(kQuickLoadKey);
        frames = quiet = retry = 0;
        phase = kLoading;
        return false;
    case kLoading:
        if (!OnTheGlobe() || Now() != savedTime) return false;
        if (++quiet < kQuietFrames) return false;
        ExpectSameDigest(saved, CampaignDigestText(), "the campaign loaded" + day);
        ExpectSameSizes(sizes, SSizes::Now(), "the campaign loaded" + day);
        frames = retry = 0;
        phase = kRunningOnAgain;
        return false;
    case kRunningOnAgain:
        if (!RunOn()) return false;
        ExpectSameDigest(fromSave, CampaignDigestText(), "the campaign run on from the load" + day);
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
    auto fields = std::make_shared<CSavedFieldsCheck>();
    auto battle = std::make_shared<CBattleSaveCheck>(screen, manager, *fields);
    auto campaign = std::make_shared<CCampaignSaveCheck>(screen, manager, *fields);
    gametest::ScriptTheWayIntoTheOpeningBattle(player, false);
    gametest::ScriptTheBattleWonByOrders(player, "opening battle: won by orders, saved and loaded", {},
                                         [battle] { return battle->Frame(); });
    screen.Then([battle] { EXPECT_GE(battle->checks, 3) << "the battle was saved and loaded"; });
    screen.Step("opening battle over: the globe", 3000);
    player.WaitForState(asGeosphere);
    gametest::ScriptTheOpeningMeetingEnded(player);
    screen.Step("thirty days at the fastest speed, saved and loaded every day", kSavedDaysFrames);
    screen.WaitFor([campaign] { return campaign->Frame(); });
    screen.Then([campaign] { EXPECT_EQ(campaign->checks, kSavedDays) << "the days saved and loaded"; });
    // The records of a battle under way and of a campaign a month on, all
    // checked at least once.
    screen.Then([fields] {
        for (const char* tag :
             {"TactUnit", "TactUnitPlanner", "UnitPlan", "CAtomicPlan", "UnitPredictData", "TaskList", "UnitTask",
              "TactHumanoidAnimPlanner", "FootStep", "TactSquad", "SquadAI", "UnitVisibilityMng", "CRegisteredAttack",
              "Door", "State", "CStratUnit", "CResearch", "CMissionListItem", "LogEvent"})
            EXPECT_EQ(fields->met.count(tag), 1u) << tag << " is in no save";
    });
    screen.Quit();
    EXPECT_EQ(Play(screen, manager), 0);
}

}  // namespace
