// A sealed save that reads only in part, loaded from the main menu's load
// window in the running program: its game's log holds an empty event and
// the record breaks off after it. The refusal is shown over the main menu
// with nothing of the half-read game left (no game, none of its windows),
// and the same process then resumes the last save, loads another one and
// starts a new game. For a battle and for a campaign alike. The frames are
// kept as "refused_load_*.tga".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/flow/GameContext.h"
#include "app/save/SaveArchive.h"
#include "app/save/SaveSeal.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CampaignPlayer.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "app/windows/NewGameWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"

namespace refusedload {

namespace fs = std::filesystem;
using gametest::CGameScreen;

constexpr int kMessageDialog = 3;
constexpr int kRetryFrames = 20;
constexpr const char* kDamagedSave = "Autosave";
constexpr const char* kIntactSave = "Quicksave";

// The entry's text cut inside its first log, after an empty event: the
// events read up to there, then the record breaks off.
std::string WithEmptyEventThenCut(const std::string& text)
{
    const size_t logger = text.find("Logger RECORD");
    const size_t events = text.find("events PARRAY", logger == std::string::npos ? 0 : logger);
    if (logger == std::string::npos || events == std::string::npos) return {};
    return text.substr(0, events) + "events PARRAY 2\n    PTR 0\n    PTR 1\n    LogEvent RECORD\n      type STR";
}

// Rewrites the save's entry `entry` with WithEmptyEventThenCut and seals it
// again with the root's key, as a save edited outside the game is.
void DamageSealed(const fs::path& archive, const char* entry)
{
    SaveEntries entries;
    ASSERT_EQ(ReadSaveArchive(archive.c_str(), true, entries), 0) << archive;
    entries[entry] = WithEmptyEventThenCut(entries[entry]);
    ASSERT_FALSE(entries[entry].empty()) << entry << " has a log";
    SSaveKey key;
    ASSERT_EQ(ReadSaveKey(key), 0);
    entries[kSealEntryName] = ComputeSeal(entries, key);
    ASSERT_EQ(WriteSaveArchiveFile(archive.c_str(), {entries.begin(), entries.end()}), 0);
}

// What differs between a battle and a campaign.
struct SLayer {
    const char* name;
    const char* entry;      // the save's entry that breaks off
    int quickSaveCommand;   // the quick save, the last save made
    int toMainMenuCommand;  // the way from the game to the main menu
    int32_t loadedState;    // where a load of this layer ends
};

const SLayer kBattle{"battle", "tact_game", 61, 31, asTacticalGame};
const SLayer kCampaign{"campaign", "strat_game", 43, 24, asGeosphere};

class RefusedLoadScreenTest : public gametest::CGameRunTest {
protected:
    int32_t State() const { return manager->GetStateMachine().GetState(); }
    void WaitForState(CGameScreen& screen, int32_t state)
    {
        screen.WaitFor([this, state] { return State() == state; });
    }
    CGUIWnd* Menu() const { return manager->GetMainMenuWindow(); }
    CGUIWnd* LoadWindow() const { return manager->GetLoadWindow(); }
    CVYXDialogWnd* Refusal() const { return dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(kMessageDialog)); }

    // Into the first battle (its autosave made), then for a campaign on to
    // the globe (the campaign's autosave replaces the battle's).
    void ScriptTheGame(CGameScreen& screen, const SLayer& layer)
    {
        gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
        if (&layer == &kCampaign) {
            screen.Then([this] { manager->GetDesktop()->PostCommand(64, nullptr); });
            WaitForState(screen, asGeosphere);
        }
        gametest::CloseTutorialPage(screen, manager, kRetryFrames);
    }
    // As a player leaves, never from under a tutorial page or a dialog,
    // whose modal loop would outlive the game the command ends.
    void ToTheMainMenu(CGameScreen& screen, const SLayer& layer)
    {
        gametest::CloseTutorialPage(screen, manager, kRetryFrames);
        screen.WaitFor([this] { return manager->GetTutorialWindow()->IsHidden() && !manager->IsDialogRunning(); },
                       [this, &layer] { manager->GetDesktop()->PostCommand(layer.toMainMenuCommand, nullptr); });
        WaitForState(screen, asMainMenu);
        gametest::CloseTutorialPage(screen, manager, kRetryFrames);
    }
    // The main menu's load window, the save's row and its load button.
    void LoadFromTheMainMenu(CGameScreen& screen, const char* save)
    {
        screen.ClickAtRest([this] { return Menu(); }, "ButtonLoad");
        WaitForState(screen, asMainLoad);
        screen.WaitFor([this, save] { return gametest::LoadWindowRow(LoadWindow(), save) != nullptr; });
        screen.Click([this, save] { return gametest::LoadWindowRow(LoadWindow(), save); });
        screen.ClickAtRest([this] { return LoadWindow(); }, "ButtonLoad");
    }
    // A load that ends in the game of `layer`, which then runs a few frames.
    void ExpectLoaded(CGameScreen& screen, const SLayer& layer, const std::string& what)
    {
        screen.Step(what, 1200);
        WaitForState(screen, layer.loadedState);
        gametest::CloseTutorialPage(screen, manager, kRetryFrames);
        gametest::Frames(screen, 10);
        screen.Then([this, &layer, what] {
            EXPECT_TRUE(HasGameContext()) << what;
            EXPECT_EQ(State(), layer.loadedState) << what;
            loaded.push_back(what);
        });
    }

    void PlayTheRefusal(const SLayer& layer)
    {
        CGameScreen screen;
        const fs::path saves = run / "Profiles/Ann/Saves";
        ScriptTheGame(screen, layer);
        // The last save is the one whose time is the profile's newest:
        // the quick save comes a second after the autosave.
        screen.Then([this] { autosaved = WallSeconds(); });
        screen.WaitFor([this] { return WallSeconds() > autosaved; });
        screen.Then([this, &layer] { manager->GetDesktop()->PostCommand(layer.quickSaveCommand, nullptr); });
        screen.Then([&] {
            ASSERT_TRUE(fs::exists(saves / "quicksave.vfs"));
            DamageSealed(saves / "Autosave.vfs", layer.entry);
        });
        ToTheMainMenu(screen, layer);

        screen.Step("the damaged save loaded");
        LoadFromTheMainMenu(screen, kDamagedSave);
        screen.WaitFor([this] { return !Refusal()->IsHidden(); });
        screen.Shoot(std::string("refused_load_") + layer.name);
        screen.Check(std::string("refused_load_") + layer.name, [&](const gametest::SScreenshot&) {
            shown = gametest::DrawnText(Refusal()->GetBodyLabel());
            refusedText = gametest::LocalisedText(*manager, "VYXDialogWnd", "ID_MSG_SAVE_DAMAGED");
            // Nothing of the half-read game is left behind the dialog.
            gameLeft = HasGameContext() || TactGame::Exists();
            menuShown = !Menu()->IsHidden();
            for (CGUIWnd* window :
                 {static_cast<CGUIWnd*>(manager->GetGeosphereWnd()), static_cast<CGUIWnd*>(manager->GetTactGameWnd()),
                  static_cast<CGUIWnd*>(manager->GetLoadingScreenWindow())})
                windowsLeft += !window->IsHidden();
        });
        screen.ClickAtRest([this] { return Refusal(); }, "ButtonOk");
        screen.WaitFor([this] { return Refusal()->IsHidden(); });
        gametest::Frames(screen, 5);
        screen.Then([this] { stateAfter = State(); });

        screen.Step("resumed");
        screen.ClickAtRest([this] { return Menu(); }, "ButtonResume");
        ExpectLoaded(screen, layer, "resume");
        ToTheMainMenu(screen, layer);
        screen.Step("loaded");
        LoadFromTheMainMenu(screen, kIntactSave);
        ExpectLoaded(screen, layer, "load");
        ToTheMainMenu(screen, layer);
        screen.Step("a new game");
        screen.ClickAtRest([this] { return Menu(); }, "ButtonNewGame");
        WaitForState(screen, asNewGame);
        screen.Then([this] {
            CGUIWnd* window = manager->GetNewGameWindow();
            window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
        });
        ExpectLoaded(screen, kBattle, "new game");
        screen.Quit();

        ASSERT_EQ(PlayOnANewProfile(screen, manager), 0) << layer.name;
    }

    static int64_t WallSeconds()
    {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    CGameWndManager* manager = nullptr;
    int64_t autosaved = 0;
    std::string shown, refusedText;
    bool gameLeft = true, menuShown = false;
    int windowsLeft = -1;
    int32_t stateAfter = -1;
    std::vector<std::string> loaded;
};

TEST_F(RefusedLoadScreenTest, AHalfReadSaveIsRefusedOverTheMainMenuAndTheProcessGoesOn)
{
    for (const SLayer* layer : {&kBattle, &kCampaign}) {
        SCOPED_TRACE(layer->name);
        loaded.clear();
        windowsLeft = 0;
        PlayTheRefusal(*layer);
        EXPECT_FALSE(refusedText.empty());
        EXPECT_EQ(shown.rfind(refusedText, 0), 0u) << shown << " begins with the refusal's text";
        EXPECT_NE(shown.find("Autosave.vfs"), std::string::npos) << shown << " names the file";
        EXPECT_FALSE(gameLeft) << "the half-read game is gone before the dialog draws";
        EXPECT_TRUE(menuShown) << "the refusal runs over the main menu";
        EXPECT_EQ(windowsLeft, 0) << "none of the half-read game's windows is shown";
        EXPECT_EQ(stateAfter, asMainMenu);
        EXPECT_EQ(loaded, (std::vector<std::string>{"resume", "load", "new game"}));
        fs::remove_all(run / "Profiles");
    }
}

}  // namespace refusedload
