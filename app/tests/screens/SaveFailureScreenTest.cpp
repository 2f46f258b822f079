// Saves into a saves folder that takes no file (its list file's temporary
// cannot be made, as on a full disk) in the running program: the automatic
// save that opens the first battle, a quick save by its key and a save from
// the battle's save window each end in the game's message dialog, drawn on
// top, saying the game was not saved and naming the save; the battle goes
// on under it. Once the folder takes files again the quick save is made
// and says nothing. The frames are kept as "save_failure_*.tga".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "app/windows/NewGameWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;
using gametest::CGameScreen;
using gametest::SPixel;
using gametest::SScreenshot;

using gametest::kDialogFace;
using gametest::kButtonFace;
constexpr const char* kSaves = "Profiles/Ann/Saves/";
// The battle window's commands: its system menu, the menu's save window and
// the way back from the menu.
constexpr int kCloseMenu = 30;
using gametest::kOpenSaveCommand;
using gametest::kSystemMenuCommand;
// The quick-save key of the key mapping.
constexpr int kF5 = plat::VK_F1 + 4;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class SaveFailureScreenTest : public gametest::CGameRunTest {
protected:
    CVYXDialogWnd* Dialog() const { return dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(3)); }
    bool FailureShown() const
    {
        const CVYXDialogWnd* dialog = Dialog();
        const CGUIWnd* caption = dialog ? FindControl(dialog, "_Caption") : nullptr;
        return dialog && !dialog->IsHidden() && caption &&
               std::u16string(caption->GetCaption().GetWide().CStr()) == u"Save failed";
    }
    // Waits for the failure's dialog, keeps its frame as `name`, checks what
    // it draws and closes it with its button; `under` must stay shown
    // beneath.
    void ExpectFailureShown(CGameScreen& screen, const std::string& name, const std::string& archive,
                            std::function<const CGUIWnd*()> under)
    {
        screen.Step(name);
        // The frame once the dialog has stood a few frames.
        auto shown = std::make_shared<int>(0);
        screen.WaitFor([this, shown] { return FailureShown() && ++*shown > 3; });
        screen.Shoot("save_failure_" + name);
        screen.Check("save_failure_" + name, [this, &screen, name, archive, under](const SScreenshot& shot) {
            const CVYXDialogWnd& dialog = *Dialog();
            const CGUIWnd& body = *FindControl(&dialog, "LabelBodyText");
            const CGUIWnd& caption = *FindControl(&dialog, "_Caption");
            EXPECT_EQ(std::u16string(body.GetCaption().GetWide().CStr()),
                      u"The game could not be saved; the previous save stays as it was: " +
                          Wide(std::string(kSaves) + archive))
                << name;
            EXPECT_GT(screen.CountApart(shot, body, kDialogFace), 200) << name << ": the body text is drawn";
            EXPECT_GT(screen.CountApart(shot, caption, kDialogFace), 40) << name << ": and the caption";
            const CGUIWnd& ok = *FindControl(&dialog, "ButtonOk");
            EXPECT_GT(screen.ShareNear(shot, ok, kButtonFace, 3), 0.5) << name << ": its button lies on top";
            EXPECT_GE(dialog.GetAbsoluteX(), 0);
            EXPECT_GE(dialog.GetAbsoluteY(), 0);
            EXPECT_LE(dialog.GetAbsoluteX() + dialog.GetWidth(), shot.width) << name << ": inside the screen";
            EXPECT_LE(dialog.GetAbsoluteY() + dialog.GetHeight(), shot.height) << name;
            const CGUIWnd* beneath = under();
            EXPECT_TRUE(beneath && !beneath->IsHidden()) << name << ": the game stays under the message";
        });
        screen.Click([this]() -> const CGUIWnd* { return FindControl(Dialog(), "ButtonOk"); });
        // The same dialog may show the next message at once (the battle's objectives).
        screen.WaitFor([this] { return !FailureShown(); });
    }
    int32_t State() const { return manager->GetStateMachine().GetState(); }

    CGameWndManager* manager = nullptr;
};

TEST_F(SaveFailureScreenTest, EveryFailedSaveIsShownAndTheGameGoesOn)
{
    CGameScreen screen;
    const auto battle = [this]() -> const CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto save = [this]() -> CGUIWnd* { return manager->GetSaveWindow(); };
    const fs::path blocked = run / kSaves / "savenfo.txt.tmp";

    // The new game's first battle saves itself as it starts.
    // Input queued before a window's registration is dropped: the key waits for the menu's first frames.
    int menuFrames = 0;
    screen.WaitFor([&] { return manager->GetMainMenuWindow()->IsActive() && ++menuFrames > 10; },
                   [&screen] { screen.PostKey('N'); });
    screen.WaitFor(
        [this] { return State() == asNewGame; },
        [this] { manager->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, manager->GetNewGameWindow()); });
    ExpectFailureShown(screen, "automatic", "Autosave.vfs", battle);
    screen.WaitFor([this] { return State() == asTacticalGame; });
    // The battle opens with its objectives; Enter closes them.
    screen.WaitFor([this] { return manager->IsDialogRunning(); }, [&screen] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([this] { return !manager->IsDialogRunning(); });
    gametest::CloseTutorialPages(screen, manager);

    screen.Then([&screen] { screen.PostKey(kF5); });
    ExpectFailureShown(screen, "quick", "quicksave.vfs", battle);

    screen.Then([this] { manager->GetDesktop()->PostCommand(kSystemMenuCommand, nullptr); });
    screen.WaitFor([this] { return State() == asTacticalSystemMenu; },
                   [this] { manager->GetDesktop()->PostCommand(kOpenSaveCommand, nullptr); });
    screen.WaitFor([this] { return State() == asTacticalSave; });
    gametest::CloseTutorialPage(screen, manager);
    screen.ClickAtRest(save, "Editbox");
    for (const char c : std::string("Fight")) screen.Then([&screen, c] { screen.PostCharacter(c); });
    screen.ClickAtRest(save, "ButtonSave");
    ExpectFailureShown(screen, "named", "Fight.vfs", save);
    screen.Step("the save window stays for another try");
    screen.WaitFor([&] { return !save()->IsHidden() && State() == asTacticalSave; },
                   [&screen] { screen.PostKey(plat::VK_ESCAPE); });
    screen.WaitFor([this] { return State() == asTacticalSystemMenu; },
                   [this] { manager->GetDesktop()->PostCommand(kCloseMenu, nullptr); });

    screen.Step("a quick save once the folder takes files");
    screen.WaitFor([this] { return State() == asTacticalGame && !manager->IsDialogRunning(); },
                   [&] {
                       fs::remove(blocked);
                       screen.PostKey(kF5);
                   });
    screen.WaitFor([&] { return fs::exists(run / kSaves / "quicksave.vfs"); });
    screen.Then([this] { EXPECT_FALSE(manager->IsDialogRunning()) << "a save that is made says nothing"; });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
        fs::create_directories(blocked);
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(run / kSaves / "Fight.vfs"));
    EXPECT_FALSE(fs::exists(run / kSaves / "Autosave.vfs"));
}

}  // namespace
