// A battle saved mid-move from its system menu's save window and loaded
// from the main menu's load window in the running program: the battle
// comes back at the saved tick with its soldiers where they stood, its
// window draws the unit panel row again and the clock ticks on. The same
// save with one byte changed is refused with its message before a battle
// is made to read it. The frames are kept as "battle_save_*.tga".
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;
using gametest::CGameScreen;
using gametest::SScreenshot;

// Serves three ends that must agree: it is typed into the save window, looked for in the load list
// and, with ".vfs" added, names the archive on disk.
constexpr const char* kSaveName = "Fight";
// The battle window's commands: its system menu, the menu's save window
// and the way back to the main menu.
constexpr int kToMainMenu = 31;
using gametest::kOpenSaveCommand;
using gametest::kSystemMenuCommand;
constexpr int kRetryFrames = 20;

// Where the battle's units stand, one line each.
std::string Positions()
{
    // Units are written in the manager's order and without ids, so two of these texts are equal
    // only if the order of the units came back as well as their fields.
    std::string text;
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits()) {
        const SFieldId field = unit->GetFieldId();
        text += std::to_string(field.x) + "," + std::to_string(field.y) + "," + std::to_string(field.posInList) + "\n";
    }
    return text;
}

// The row of the load window's list that shows the save `name`, or null.
CGUIWnd* SaveRow(const CGUIWnd* window, const char* name)
{
    // A null window or a missing list leaves `list` null, which the loop's condition catches, so a
    // caller may poll this before the window is filled.
    const auto* list = window ? dynamic_cast<const CGUIListBox*>(FindControl(window, "ListboxLoad")) : nullptr;
    // Each char is widened on its own, which is right for ASCII names such as "Fight" but not for
    // UTF-8 ones.
    const std::u16string wanted(name, name + std::char_traits<char>::length(name));
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        const CGUIWnd* label = row ? FindControl(row, "LabelName") : nullptr;
        if (label && std::u16string(label->GetCaption().GetWide().CStr()) == wanted) return row;
    }
    return nullptr;
}

// The script's steps are queued while `manager` is still null or left from an earlier run;
// RunScript sets it before the screen starts. Steps must therefore reach it through `this` when
// they run, not copy it when they are queued.
class BattleSaveScreenTest : public gametest::CGameRunTest {
protected:
    int32_t State() const { return manager->GetStateMachine().GetState(); }
    void WaitForState(CGameScreen& screen, int32_t state)
    {
        screen.WaitFor([this, state] { return State() == state; });
    }
    void CloseTutorialPage(CGameScreen& screen) { gametest::CloseTutorialPage(screen, manager, kRetryFrames); }
    // The main menu's load window, the save's row and its load button.
    void LoadFromTheMainMenu(CGameScreen& screen)
    {
        // Getters rather than pointers, because no window can be asked for until the game runs.
        const auto menu = [this]() -> CGUIWnd* { return manager->GetMainMenuWindow(); };
        const auto load = [this]() -> CGUIWnd* { return manager->GetLoadWindow(); };
        CloseTutorialPage(screen);
        screen.ClickAtRest(menu, "ButtonLoad");
        screen.Step("load window opened");
        WaitForState(screen, asMainLoad);
        screen.Step("load window: the save's row");
        // The row is waited for first, then looked up afresh by the click, so no row pointer is
        // held from one frame to the next.
        screen.WaitFor([load] { return SaveRow(load(), kSaveName) != nullptr; });
        screen.Click([load] { return SaveRow(load(), kSaveName); });
        // Both windows have a control called "ButtonLoad"; the getter decides which is meant, here
        // the load window's.
        screen.ClickAtRest(load, "ButtonLoad");
    }
    // The game run with the script; the first run makes the profile "Ann".
    int RunScript(CGameScreen& screen, bool newProfile)
    {
        // The callback gets the game before its frames run: the profile has to exist and `manager`
        // has to be set before the first step uses them.
        return Run(run, [&, newProfile](CGameWndManager& game) {
            manager = &game;
            if (newProfile) {
                EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
            }
            screen.Start(game);
        });
    }

    CGameWndManager* manager = nullptr;
};

TEST_F(BattleSaveScreenTest, ABattleSavedFromItsSaveWindowLoadsFromTheMainMenuAndGoesOn)
{
    CGameScreen screen;
    const auto battle = [this]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    const auto save = [this]() -> CGUIWnd* { return manager->GetSaveWindow(); };
    const fs::path archive = run / "Profiles/Ann/Saves" / (std::string(kSaveName) + ".vfs");
    // The starting values differ so that a script that stops early fails the checks: -1 is not
    // equal to -2, and -1 does not reach -2 + 10 = 8.
    int32_t savedTick = -1, loadedTick = -2, ranTo = -1;
    std::string savedPositions, loadedPositions;
    int panelPixels = 0;

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    CloseTutorialPage(screen);
    // The first soldier walks off; the battle runs a few ticks.
    screen.Then([&] {
        TactGame& game = *TactGame::GetTactGame();
        const TactUnit* soldier = TactGame::GetUnitMng()->GetUnitBySlot(0);
        ASSERT_NE(soldier, nullptr);
        Target goal;
        goal.centerFieldId = soldier->GetFieldId();
        // Four fields towards the low edge where there is room, otherwise away from it: x = 10
        // gives 6, x = 5 gives 1, x = 4 gives 8. The goal's x thus stays above zero.
        goal.centerFieldId.x = goal.centerFieldId.x > 4 ? goal.centerFieldId.x - 4 : goal.centerFieldId.x + 4;
        EXPECT_EQ(TactGame::GetUnitMng()->PlanMove(soldier->id, goal, 0), UnitMng::kPlanOk);
        // For now this is the tick to run to, five on from here; the tick really saved replaces it
        // just before the save.
        savedTick = game.gameTick + 5;
        game.Unpause();
    });
    screen.WaitFor([&] {
        TactGame& game = *TactGame::GetTactGame();
        // The battle can pause by itself, so it is set going again at each check. The tick is
        // compared with >= because one frame may carry several ticks.
        if (!game.running) game.Unpause();
        return game.gameTick >= savedTick;
    });
    screen.Then([&] { manager->GetDesktop()->PostCommand(kSystemMenuCommand, nullptr); });
    WaitForState(screen, asTacticalSystemMenu);
    screen.Then([&] { manager->GetDesktop()->PostCommand(kOpenSaveCommand, nullptr); });
    WaitForState(screen, asTacticalSave);
    CloseTutorialPage(screen);
    screen.Step("save window: the name typed");
    screen.ClickAtRest(save, "Editbox");
    // One step for each character; `c` is captured by value since the loop is over by the time the
    // steps run.
    for (const char c : std::string(kSaveName)) screen.Then([&screen, c] { screen.PostCharacter(c); });
    screen.Then([&] {
        // Taken after the typing and right before the click on the save button, so that the tick
        // and the positions are those the archive gets. A tick passing in between would break the
        // comparison after the load.
        savedTick = TactGame::GetTactGame()->gameTick;
        savedPositions = Positions();
    });
    screen.Step("save window: ButtonSave");
    screen.ClickAtRest(save, "ButtonSave");
    // The way to the main menu is asked for from the system menu, so the save window has to have
    // given way first.
    WaitForState(screen, asTacticalSystemMenu);
    screen.Step("system menu: to the main menu");
    screen.Then([&] { manager->GetDesktop()->PostCommand(kToMainMenu, nullptr); });
    WaitForState(screen, asMainMenu);

    screen.Step("main menu: the load");
    LoadFromTheMainMenu(screen);
    WaitForState(screen, asTacticalGame);
    screen.Step("the loaded battle");
    screen.Then([&] {
        // Read while the loaded battle has not yet been unpaused by the script; the run to ten
        // ticks later comes after it.
        loadedTick = TactGame::GetTactGame()->gameTick;
        loadedPositions = Positions();
    });
    screen.WaitFor([&] { return !battle()->IsHidden(); });
    screen.Shoot("battle_save_loaded");
    screen.Check("battle_save_loaded", [&](const SScreenshot& shot) {
        const CTactGameWnd& window = *manager->GetTactGameWnd();
        ASSERT_FALSE(window.GetUnitPanels().empty());
        // Hidden panels are left out; in the others the pixels that differ from black are added
        // up, so a row left black gives 0.
        for (const CUnitPanel* panel : window.GetUnitPanels())
            if (!panel->IsHidden()) panelPixels += screen.CountApart(shot, *panel, {0, 0, 0});
    });
    screen.WaitFor([&] {
        TactGame& game = *TactGame::GetTactGame();
        if (!game.running) game.Unpause();
        ranTo = game.gameTick;
        return ranTo >= loadedTick + 10;
    });
    screen.Quit();
    // Everything above only queued steps. They are played here, and the locals they capture by
    // reference hold results only once this returns.
    ASSERT_EQ(RunScript(screen, true), 0);
    EXPECT_EQ(loadedTick, savedTick) << "the battle comes back at the saved tick";
    EXPECT_EQ(loadedPositions, savedPositions) << "with its units where they stood";
    EXPECT_GT(panelPixels, 0) << "the unit panel row is drawn";
    EXPECT_GE(ranTo, loadedTick + 10) << "and the clock ticks on";

    // One byte changed: refused with its message, no battle made.
    ASSERT_TRUE(fs::exists(archive));
    std::string bytes;
    {
        // Binary mode keeps the bytes as they are, and the inner scope closes the file before it
        // is written again.
        std::ifstream file(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The xor flips one bit, so the byte is sure to change while the size stays: in 1001 bytes,
    // the one at index 500, 0x41 becoming 0x61.
    bytes[bytes.size() / 2] ^= 0x20;
    // The temporary stream is flushed and closed at the end of this statement, before the second
    // run reads the archive.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    CGameScreen again;
    std::string shown, refused;
    // Starts as true so that the last check fails if the refusal is never seen.
    bool battleMade = true;
    const auto refusal = [this]() -> CGUIWnd* { return manager->GetDialog(3); };
    again.WaitFor([this] { return manager->GetMainMenuWindow()->IsActive(); });
    LoadFromTheMainMenu(again);
    again.WaitFor([refusal] { return !refusal()->IsHidden(); },
                  [&] {
                      // The texts are read while the dialog is still up, before the Return key
                      // below closes it.
                      shown = gametest::DrawnText(dynamic_cast<CVYXDialogWnd*>(refusal())->GetBodyLabel());
                      refused = gametest::LocalisedText(*manager, "VYXDialogWnd", "ID_MSG_SAVE_REFUSED");
                      battleMade = TactGame::Exists();
                  });
    again.Then([&again] { again.PostKey(plat::VK_RETURN); });
    again.WaitFor([refusal] { return refusal()->IsHidden(); });
    again.Quit();
    // No new profile this time: the second run finds "Ann" and the changed archive that the first
    // left in the run's folder.
    ASSERT_EQ(RunScript(again, false), 0);
    // rfind from position 0 can match only at the very start, so 0 means that the dialog begins
    // with the refusal; more text may follow it.
    EXPECT_EQ(shown.rfind(refused, 0), 0u) << shown << " begins with the refusal's text";
    EXPECT_FALSE(battleMade) << "refused before a battle reads it";
}

}  // namespace
