// The developers' menu: the condition mark-up, the item states it drives
// from the application window manager and the handlers of the fixed items,
// whose commands that manager runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/editor/MenuItemCondition.h"
#include "VyxLib/services/EditorMenuWnd.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

TEST(MenuItemCondition, Grammar)
{
    struct SCase {
        const char* condition;
        bool editorMode;
        bool hidden, disabled;
    } cases[] = {
        {"g&^e", false, false, false},                             // shown exactly when the editor mode is off
        {"g&^e", true, true, true},    {"E", true, false, false},  // always shown, usable in editor mode
        {"E", false, false, true},     {"t", true, true, true},    // the third state is always off
        {"t", false, true, true},      {"x", true, true, true},    // an unknown letter is a false term
        {"X", true, false, true},      {"", true, false, false},
        {"e", false, true, true},      {"eg", false, false, false},  // terms combine by OR without "&"
        {"e&g", true, true, true},     {"^e", true, true, true},
        {"^eG", false, false, false},  // each expression on its own letters
        {"^e&G", false, false, true},  // "&" on an expression still false
        {"^^e", true, true, true},     // a second "^" does not cancel the first
        {"e G", true, false, true},    // other characters are skipped
        {"&e", true, true, true},      // the expression starts false
    };
    for (const SCase& c : cases) {
        const SMenuItemCondition result = EvaluateMenuItemCondition(c.condition, {c.editorMode, !c.editorMode, false});
        EXPECT_EQ(result.hidden, c.hidden) << "\"" << c.condition << "\" editor " << c.editorMode;
        EXPECT_EQ(result.disabled, c.disabled) << "\"" << c.condition << "\" editor " << c.editorMode;
    }
    EXPECT_FALSE(EvaluateMenuItemCondition(nullptr, {true, false, false}).hidden);
}

CEditorMenuItem& AddItem(CEditorMenu& menu, const char* name, const char* condition)
{
    menu.items.push_back(std::make_unique<CEditorMenuItem>());
    CEditorMenuItem& item = *menu.items.back();
    item.name = name;
    item.condition = condition;
    return item;
}

// The application window manager, recording the saves that would write
// files or walk windows.
class CRecordingManager : public CVyxBasicWndManager {
public:
    CRecordingManager() : CVyxBasicWndManager("", "") {}
    void SaveAllWindowPlacements() override { saves.push_back("placements"); }
    int WritePersonalFiles() override
    {
        saves.push_back("personal files");
        return 0;
    }
    std::vector<std::string> saves;
};

// The menu on a desktop whose window manager is the application's.
class EditorMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager->BindConfiguration(&config);
        manager->Init(&desktop, &config);
        desktop.GetGUI()->GetCommandQueue().Clear();
    }
    void TearDown() override { desktop.Destroy(); }

    // Runs the queued command as the window manager's dispatch does.
    void RunQueuedCommand()
    {
        CGUICommandQueue& queue = desktop.GetGUI()->GetCommandQueue();
        ASSERT_EQ(queue.Size(), 1);
        const SGUICommand command = *queue.Front();
        queue.PopFront();
        manager->RunCommand(command.command, command.target, command.argument);
    }

    ConfigFile config;
    CRecordingManager* manager = new CRecordingManager;  // owned by the desktop
    DesktopWnd desktop{manager, nullptr, nullptr, 0, 0, 320, 240};
    CEditorMenuWnd menu{&desktop, manager};
};

TEST_F(EditorMenuTest, ItemsFollowTheWindowManagersModes)
{
    CEditorMenuItem& editorOnly = AddItem(menu.menuBar, "Editor", "e");
    CEditorMenuItem& tools = AddItem(menu.menuBar, "Tools", "E");
    tools.submenu = std::make_unique<CEditorMenu>();
    CEditorMenuItem& nested = AddItem(*tools.submenu, "Play", "g");
    CEditorMenuItem& exempt = AddItem(*tools.submenu, "Pinned", "E");
    exempt.exempt = 1;

    EXPECT_TRUE(menu.PollStates()) << "game mode is a change from the cleared states";
    EXPECT_FALSE(menu.PollStates());
    EXPECT_TRUE(menu.ApplyItemConditions(nullptr));
    EXPECT_TRUE(editorOnly.hidden);
    EXPECT_TRUE(editorOnly.disabled);
    EXPECT_FALSE(tools.hidden);
    EXPECT_TRUE(tools.disabled);
    EXPECT_FALSE(nested.hidden);
    EXPECT_FALSE(exempt.disabled) << "an exempt item keeps its enabled state";
    EXPECT_FALSE(menu.ApplyItemConditions(nullptr)) << "nothing changes twice";

    // The menu's own "EditorMode" item switches the manager.
    menu.OnEditorMode();
    RunQueuedCommand();
    EXPECT_TRUE(manager->IsEditorMode());
    EXPECT_TRUE(menu.PollStates());
    EXPECT_TRUE(menu.ApplyItemConditions(nullptr));
    EXPECT_FALSE(editorOnly.hidden);
    EXPECT_FALSE(tools.disabled);
    EXPECT_TRUE(nested.hidden) << "submenus follow too";

    menu.OnGameMode();
    RunQueuedCommand();
    EXPECT_TRUE(menu.PollStates());
    EXPECT_EQ(menu.editorMode, 0);
    EXPECT_EQ(menu.gameMode, 1);
    EXPECT_EQ(menu.thirdState, 0);
}

TEST_F(EditorMenuTest, EachHandlerDoesItsOneThing)
{
    CGUICommandQueue& queue = desktop.GetGUI()->GetCommandQueue();
    const struct {
        void (CEditorMenuWnd::*handler)();
        int command;
    } posts[] = {{&CEditorMenuWnd::OnExit, 1}, {&CEditorMenuWnd::OnEditorMode, 2}, {&CEditorMenuWnd::OnGameMode, 3}};
    for (const auto& post : posts) {
        (menu.*post.handler)();
        ASSERT_EQ(queue.Size(), 1) << post.command;
        EXPECT_EQ(queue.Front()->command, post.command);
        EXPECT_EQ(queue.Front()->target, &menu);
        queue.PopFront();
    }

    menu.OnSavePersonalOptions();
    EXPECT_EQ(manager->saves, (std::vector<std::string>{"placements", "personal files"}));
    EXPECT_EQ(config.GetInt("editor/desktopWidth"), 320);
    EXPECT_EQ(config.GetInt("editor/desktopHeight"), 240);

    menu.value = 4;
    menu.OnMainMenuRestore();
    EXPECT_EQ(menu.value, 4) << "nothing kept yet";
    menu.OnMainMenuSave();
    menu.value = 9;
    menu.OnMainMenuRestore();
    EXPECT_EQ(menu.value, 4);
    menu.value = 9;
    menu.OnMainMenuRestore();
    EXPECT_EQ(menu.value, 9) << "a kept value comes back once";

    CEditorToggledWindow console;
    CEditorMenuItem& item = AddItem(menu.menuBar, "Console", "");
    item.window = &console;
    menu.OnWindowItem(item);
    EXPECT_TRUE(console.IsVisible());
    EXPECT_TRUE(item.submenuOpen);
    menu.OnCloseMenus();
    EXPECT_FALSE(item.submenuOpen);
    menu.OnWindowItem(item);
    EXPECT_FALSE(console.IsVisible());
    EXPECT_FALSE(item.submenuOpen);
}

}  // namespace
