// The strategic developers' tools in the running program, with
// "enable_system_console" set: a new campaign without the opening battle
// ends on the globe; the system console opened with its key takes
// "full_store", "research_all" and "?" typed into it, and the listing is
// drawn; the developers' menu bar comes and goes with the console, and its
// "Strategic" menu, clicked, draws its three items and "Toggle Show-all"
// shows every territory and then hides again those of others. The
// console's "resolution" and "video_mode" size the window. The frames are
// kept as "strat_console.tga" and "strat_debug_menu.tga" in the tests'
// output folder.
#include <gtest/gtest.h>

#include <string>

#include "StratGameLib/Gui/StratDebugMenuWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::Frames;
using gametest::SScreenshot;

class StratConsoleScreenTest : public gametest::CGameRunTest {
protected:
    StratConsoleScreenTest() { tutorials = false; }

protected:
    void SetUp() override
    {
        CGameRunTest::SetUp();
        arguments += " --option enable_system_console=true";
    }

    void RunCampaign(gametest::CGameScreen& screen)
    {
        const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) { manager = &game; });
        EXPECT_EQ(code, 0);
    }

    // Enters `line` in the system console's terminal, as Enter does.
    void Enter(const char* line) const
    {
        CGUITerminal& terminal = *manager->GetConsoleWindow()->GetTerminal();
        tvk::CMLString typed(line);
        terminal.GetEditLine()->SetCaption(typed.WidenPlain(), false);
        terminal.OnEnter(nullptr);
    }

    int LogLines() const { return manager->GetConsoleWindow()->GetTerminal()->GetMessageLog()->GetItemCount(); }

    bool OnTheGlobe() const
    {
        const CGeosphereWnd* globe = manager->GetGeosphereWnd();
        return manager->GetStateMachine().GetState() == asGeosphere && globe && !globe->IsHidden();
    }

    CGameWndManager* manager = nullptr;
};

TEST_F(StratConsoleScreenTest, TheConsoleOnTheGlobeTakesLinesAndTheDebugMenuShowsItsItems)
{
    gametest::CGameScreen screen;
    SScreenshot opened;
    SScreenshot listing;
    int lines = 0;
    int vests = 0;
    screen.WaitFor([&] { return OnTheGlobe(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    SScreenshot globe;
    screen.Shoot("strat_globe");
    screen.Check("strat_globe", [&](const SScreenshot& shot) { globe = shot; });
    screen.Then([&] { screen.PostKey(plat::VK_OEM_3); });
    screen.WaitFor([&] { return !manager->GetConsoleWindow()->IsHidden(); });
    screen.Then([&] {
        const Store& store = *GStore();
        const int entry = store.FindByTemplateName("LightVest");
        vests = entry < 0 ? 0 : store.GetStoreItem(entry)->count;
        Enter("full_store");
    });
    screen.Then([&] {
        const Store& store = *GStore();
        const int entry = store.FindByTemplateName("LightVest");
        ASSERT_GE(entry, 0);
        EXPECT_EQ(store.GetStoreItem(entry)->count, vests + 25) << "full_store ran on the globe";
        Enter("research_all");
    });
    screen.Then([&] {
        for (int index = 0; CResearch* entry = GResearchManager()->GetResearch(index); ++index)
            EXPECT_TRUE(entry->IsCompleted()) << index;
        lines = LogLines();
    });
    screen.Shoot("strat_console_opened");
    screen.Check("strat_console_opened", [&](const SScreenshot& shot) { opened = shot; });
    screen.Then([&] { Enter("?"); });
    screen.WaitFor([&] { return LogLines() > lines + 1; });
    screen.Shoot("strat_console");
    screen.Check("strat_console", [&](const SScreenshot& shot) {
        const CGUIListBox& log = *manager->GetConsoleWindow()->GetTerminal()->GetMessageLog();
        ASSERT_GE(log.GetItemCount(), 24);
        EXPECT_GT(screen.CountChanged(opened, shot, log), 200) << "the listing's lines are drawn";
        listing = shot;
    });

    // The menu bar came with the console: its four menus are drawn along
    // the top of the globe.
    screen.Check("strat_console_opened", [&](const SScreenshot& shot) {
        const CStratDebugMenuWnd* menu = manager->GetEditorMenuWindow();
        ASSERT_FALSE(menu->IsHidden()) << "the console key shows the menu bar";
        for (const char* item : {"FileMenu", "ModeMenu", "OptionsMenu", "StrategicMenu"}) {
            const CGUIWnd* control = FindControl(menu, item);
            ASSERT_NE(control, nullptr) << item;
            EXPECT_GT(screen.CountChanged(globe, shot, *control), 100) << item << " is drawn";
        }
    });
    // A click on "Strategic" opens its items over the globe and the console;
    // a click on "Toggle Show-all" shows every territory.
    const auto menuItem = [&](const char* name) {
        return [this, name] { return FindControl(manager->GetEditorMenuWindow(), name); };
    };
    screen.Click(menuItem("StrategicMenu"));
    screen.WaitFor([&] { return !menuItem("StrategicItems")()->IsHidden(); });
    Frames(screen, 2);
    screen.Shoot("strat_debug_menu");
    screen.Check("strat_debug_menu", [&](const SScreenshot& shot) {
        for (const char* item : {CStratDebugMenuWnd::kSelectedToPlayer, CStratDebugMenuWnd::kToggleShowAll,
                                 CStratDebugMenuWnd::kMissionGenerator}) {
            const CGUIWnd* control = menuItem(item)();
            ASSERT_NE(control, nullptr) << item;
            EXPECT_GT(screen.CountChanged(listing, shot, *control), 100) << item << " is drawn";
        }
    });
    screen.Click(menuItem(CStratDebugMenuWnd::kToggleShowAll));
    screen.WaitFor([] { return CStratDebugMenuWnd::IsShowAll(); });
    screen.Then([] {
        const CTerritoryList& territories = *GTerritoryList();
        for (unsigned index = 0; index < territories.Size(); ++index)
            EXPECT_EQ(territories.At(index).GetVisibility(), tvVisible) << index;
    });
    // Chosen again, it hides every territory the player does not own.
    screen.Click(menuItem("StrategicMenu"));
    screen.WaitFor([&] { return !menuItem("StrategicItems")()->IsHidden(); });
    screen.Click(menuItem(CStratDebugMenuWnd::kToggleShowAll));
    screen.WaitFor([] { return !CStratDebugMenuWnd::IsShowAll(); });
    screen.Then([] {
        const CTerritoryList& territories = *GTerritoryList();
        for (unsigned index = 0; index < territories.Size(); ++index) {
            const CTerritory& territory = territories.At(index);
            EXPECT_EQ(territory.GetVisibility(), territory.GetOwner() == gsHuman ? tvVisible : tvInvisible) << index;
        }
    });
    // The console key closes the console and takes the bar away with it.
    screen.Then([&] { screen.PostKey(plat::VK_OEM_3); });
    screen.WaitFor([&] { return manager->GetConsoleWindow()->IsHidden(); });
    screen.Then([&] { EXPECT_TRUE(manager->GetEditorMenuWindow()->IsHidden()); });
    // The window's client area follows "resolution", and "video_mode" always
    // asks for 1280 x 960 (in a window only the client area changes).
    screen.Then([&] { Enter("resolution 800 600"); });
    screen.WaitFor(
        [&] { return manager->GetDesktop()->GetWidth() == 800 && manager->GetDesktop()->GetHeight() == 600; });
    screen.Then([&] { Enter("video_mode 640 480 60"); });
    screen.WaitFor(
        [&] { return manager->GetDesktop()->GetWidth() == 1280 && manager->GetDesktop()->GetHeight() == 960; });
    screen.Quit();
    RunCampaign(screen);
}

}  // namespace
