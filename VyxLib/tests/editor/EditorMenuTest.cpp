// The developers' menu: the condition mark-up, the item states it drives
// and the handlers of the fixed items.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/editor/MenuItemCondition.h"
#include "VyxLib/services/EditorMenuWnd.h"
#include "VyxLib/services/EditorShellStates.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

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

TEST(EditorMenuStates, ItemsFollowTheWindowManagersStates)
{
    CEditorShellStates shell;
    CEditorMenuWnd menu(nullptr, &shell);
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

    shell.editorMode = true;
    EXPECT_TRUE(menu.PollStates());
    EXPECT_TRUE(menu.ApplyItemConditions(nullptr));
    EXPECT_FALSE(editorOnly.hidden);
    EXPECT_FALSE(tools.disabled);
    EXPECT_TRUE(nested.hidden) << "submenus follow too";
}

TEST(EditorMenuHandlers, EachHandlerDoesItsOneThing)
{
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 32, 32);
    CEditorShellStates shell;
    CEditorMenuWnd menu(&desktop, &shell);
    CGUICommandQueue& queue = desktop.GetGUI()->GetCommandQueue();
    queue.Clear();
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
    EXPECT_EQ(shell.layoutSaves, 1);
    EXPECT_EQ(shell.desktopSizePrefix, "editor/");
    EXPECT_EQ(shell.personalOptionSaves, 1);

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
    desktop.Destroy();
}

}  // namespace
