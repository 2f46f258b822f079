// The developers' menu from the shipped menu file: the condition mark-up,
// the items following the modes, the handlers of the fixed items and the
// option items with their dialogs.
#include "VyxLib/editor/EditorMenuWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/editor/MenuItemCondition.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/strings/MLString.h"

namespace {

constexpr const char* kMenuFile = "Interface/Configs/Editor/EditorMenuWnd.txt";

TEST(MenuItemCondition, Grammar)
{
    struct SCase {
        const char* condition;
        bool editorMode;
        bool hidden, disabled;
    } cases[] = {
        {"e", true, false, false},      {"e", false, true, true},     // shown only in editor mode
        {"G", true, false, true},       {"G", false, false, false},   // always shown, usable in game mode
        {"^e", true, true, true},       {"^e", false, false, false},  // shown only outside editor mode
        {"e&^t", true, false, false},   {"e&^t", false, true, true},  // the third state is always off
        {"&e", true, true, true},       {"&e", false, true, true},    // starts false, combined by AND
        {"T", true, false, true},       {"T", false, false, true},    // always disabled
        {"", true, false, false},       {"x", true, true, true},      // any other letter is false
        {"X", true, false, true},       {"eg", false, false, false},  // OR without "&"
        {"^eG", false, false, false},   {"^e&G", false, false, true},  // each expression on its own letters
        {"^^e", true, true, true},      {"e G", true, false, true},    // other characters are skipped
    };
    for (const SCase& c : cases) {
        const SMenuItemCondition result = EvaluateMenuItemCondition(c.condition, {c.editorMode, !c.editorMode, false});
        EXPECT_EQ(result.hidden, c.hidden) << "\"" << c.condition << "\" editor " << c.editorMode;
        EXPECT_EQ(result.disabled, c.disabled) << "\"" << c.condition << "\" editor " << c.editorMode;
    }
    EXPECT_FALSE(EvaluateMenuItemCondition(nullptr, {true, false, false}).hidden);
}

tvk::CMLString Ready(const char* text)
{
    tvk::CMLString ready(text);
    ready.WidenPlain();
    return ready;
}

std::string Narrow(const tvk::CMLString& text)
{
    tvk::CString narrow;
    text.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

class EditorMenuTest : public ::testing::Test {
protected:
    EditorMenuTest()
    {
        harness.MouseTo(640, 480);
        menu = new CEditorMenuWnd(kMenuFile, &harness.GetDesktop());
        menu->Show();
        StepRefresh();
    }

    // Long enough for the menu to read the modes again.
    void StepRefresh() { harness.StepFrames(CEditorMenuWnd::kRefreshMs / wndtest::CWindowHarness::kFrameMs); }

    CGUIMenuItem* Item(const char* name) { return dynamic_cast<CGUIMenuItem*>(FindControlIn(menu, name)); }
    static CGUIWnd* FindControlIn(CGUIWnd* window, const char* name)
    {
        for (int index = 0; index < window->GetChildCount(); ++index) {
            auto* child = dynamic_cast<CGUIWnd*>(window->GetChild(index));
            if (!child) continue;
            if (child->GetName() == name) return child;
            if (CGUIWnd* found = FindControlIn(child, name)) return found;
        }
        return nullptr;
    }
    // The player opens the bar's menu and clicks the item.
    bool Choose(const char* barItem, const char* item)
    {
        return harness.Click(barItem) && harness.Click(item);
    }
    // The click on an item that opens a dialog, as the item reports it (the
    // harness's clicks cannot run a modal loop inside their release).
    void ChooseWithDialog(const char* item) { menu->OnNotify(item, 5, Item(item)); }
    std::vector<int> TakeCommands()
    {
        std::vector<int> commands;
        for (const SGUICommand& command : harness.TakeCommands()) {
            EXPECT_EQ(command.target, menu);
            commands.push_back(command.command);
        }
        return commands;
    }
    // The message the next modal run shows, closed with its OK button.
    void ReadMessage(std::string& shown)
    {
        harness.AnswerWith([this, &shown] {
            CGUIDialogWnd* dialog = harness.GetManager().GetDialog(CGUIWndManager::kMessageDialog);
            shown = Narrow(dialog->GetCaption());
        });
        harness.AnswerWithClick("ButtonConfirm");
    }
    // The input dialog shows `prefill`; `typed` replaces it, then OK (or
    // Cancel when `typed` is null).
    void Answer(std::string& prefill, const char* typed)
    {
        harness.AnswerWith([this, &prefill, typed] {
            CGUIWnd* edit = harness.Find("EditBox");
            ASSERT_NE(edit, nullptr);
            prefill = Narrow(edit->GetCaption());
            if (typed) edit->SetCaption(Ready(typed), false);
        });
        harness.AnswerWithClick(typed ? "ButtonConfirm" : "ButtonCancel");
    }
    ConfigFile& Options() { return *harness.GetManager().GetOptions()->GetNode(); }

    wndtest::CWindowHarness harness;
    CVyxBasicWndManager* manager = &harness.GetManager();
    CEditorMenuWnd* menu = nullptr;  // the GUI manager's
};

TEST_F(EditorMenuTest, ItemsFollowTheModeWithinHalfASecond)
{
    EXPECT_EQ(menu->GetPosX(), 0);
    EXPECT_EQ(menu->GetWidth(), menu->GetMenu()->GetWidth());
    EXPECT_TRUE(Item("GameMode")->IsHidden()) << "\"e\" in game mode";
    EXPECT_FALSE(Item("EditorMode")->IsHidden()) << "\"^e\" in game mode";
    EXPECT_TRUE(Item("OptionGamma")->IsDisabled()) << "\"E\" in game mode";
    const bool separatorDisabled = Item("FileSeparator")->IsDisabled();

    ASSERT_TRUE(Choose("ModeMenu", "EditorMode"));
    EXPECT_EQ(TakeCommands(), std::vector<int>{2});
    manager->RunCommand(2, menu, 0);
    StepRefresh();
    EXPECT_FALSE(Item("GameMode")->IsHidden());
    EXPECT_TRUE(Item("EditorMode")->IsHidden());
    EXPECT_FALSE(Item("OptionGamma")->IsDisabled());
    EXPECT_FALSE(Item("OptionAntialiasing")->IsHidden()) << "\"e&^t\" in editor mode";
    EXPECT_EQ(Item("FileSeparator")->IsDisabled(), separatorDisabled) << "\"G\" on a separator";

    ASSERT_TRUE(Choose("ModeMenu", "GameMode"));
    EXPECT_EQ(TakeCommands(), std::vector<int>{3});
    manager->RunCommand(3, menu, 0);
    StepRefresh();
    EXPECT_TRUE(Item("GameMode")->IsHidden());
    EXPECT_TRUE(Item("OptionAntialiasing")->IsHidden());
}

TEST_F(EditorMenuTest, TheFixedItems)
{
    ASSERT_TRUE(Choose("FileMenu", "Exit"));
    EXPECT_EQ(TakeCommands(), std::vector<int>{1});

    manager->EnterEditorMode();
    StepRefresh();
    ASSERT_TRUE(Choose("FileMenu", "SavePersonalOptions"));
    EXPECT_EQ(harness.GetConfig().GetInt("editor/desktopWidth"), wndtest::CWindowHarness::kGuiWidth);

    // The bar hides itself; its item's mark follows.
    ASSERT_TRUE(Choose("FileMenu", "WindowMenu"));
    EXPECT_TRUE(menu->IsHidden());
    EXPECT_FALSE(Item("WindowMenu")->IsChecked());

    // A click on the bar suspends its mouse activation until it is left.
    menu->Show();
    menu->OnNotify("MainMenu", 18, menu->GetMenu());
    EXPECT_TRUE(menu->IsActivationSuspended());
    EXPECT_EQ(menu->GetMouseOverActivation(), 0);
    menu->OnNotify("MainMenu", 18, menu->GetMenu());
    menu->OnNotify("MainMenu", 17, menu->GetMenu());
    EXPECT_FALSE(menu->IsActivationSuspended());
    EXPECT_EQ(menu->GetMouseOverActivation(), 2);
}

TEST_F(EditorMenuTest, OptionItemsEditTheirOptions)
{
    manager->EnterEditorMode();
    StepRefresh();
    CSystemOptions& system = *harness.GetManager().GetOptions()->system;
    const struct {
        const char* item;
        const char* typed;  // null: cancelled
        const char* prefill;
        const char* error;  // "" none
    } cases[] = {
        {"OptionGamma", "abc", "0.500000", "Bad float value! Option was not set."},
        {"OptionGamma", "2.5x", "0.500000", ""},
        {"OptionGamma", "", "2.500000", ""},  // an empty text changes nothing
        {"OptionGamma", nullptr, "2.500000", ""},
        {"OptionAntialiasing", "4", "0", ""},
        {"OptionAntialiasing", "four", "4", "Bad integer value! Option was not set."},
        {"OptionShaders", "low", "high", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.typed ? c.typed : "(cancel)"));
        std::string prefill, error;
        Answer(prefill, c.typed);
        if (*c.error) ReadMessage(error);
        ChooseWithDialog(c.item);
        EXPECT_EQ(prefill, c.prefill);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(harness.HasPendingAnswers());
    }
    EXPECT_FLOAT_EQ(system.gamma, 2.5f) << "the options read the tree again";
    EXPECT_EQ(system.antialiasing, 4);
    EXPECT_STREQ(system.shaders.CStr(), "low");

    // A boolean follows the item's mark, which the click toggles.
    bool& tooltips = harness.GetManager().GetOptions()->game->tooltips;
    ASSERT_TRUE(tooltips);
    ASSERT_TRUE(Choose("OptionsMenu", "OptionTooltips"));
    EXPECT_FALSE(Item("OptionTooltips")->IsChecked());
    EXPECT_FALSE(tooltips);
    EXPECT_FALSE(Options().GetBool("game/misc/tooltips"));
}

TEST_F(EditorMenuTest, TheCheckMarkFollowsABooleanChangedElsewhere)
{
    CGUIMenuItem* item = Item("OptionTooltips");
    ASSERT_TRUE(item->IsChecked());
    harness.GetManager().GetOptions()->game->tooltips = false;
    menu->Refresh(false);
    EXPECT_FALSE(item->IsChecked());
    harness.GetManager().GetOptions()->game->tooltips = true;
    StepRefresh();
    menu->OnNotify("MainMenu", 18, menu->GetMenu());
    EXPECT_TRUE(item->IsChecked());
}

TEST_F(EditorMenuTest, OptionItemsThatCannotBeEdited)
{
    // Items read into the options menu: without OPTION, naming a structure
    // and naming nothing.
    CGUIMenu* options = Item("OptionsMenu")->GetSubmenu();
    const struct {
        const char* name;
        const char* option;
        const char* error;
    } cases[] = {
        {"NoOption", "", "Menu item has no set option string,\nor serve function is not implemented."},
        {"Structure", "game/misc", "Unknown option type. Cannot process"},
        {"Missing", "game/misc/noSuchOption", "Option doesn't exist"},
    };
    int y = options->GetHeight();
    for (const auto& c : cases) {
        auto* item = new CGUIMenuItem(options);
        const std::string text = std::string("\"") + c.name + "\"\n PROPERTIES\n" +
                                 (*c.option ? std::string("  OPTION \"") + c.option + "\"\n" : "") +
                                 "  POSX 0\n  POSY " + std::to_string(y) +
                                 "\n  WIDTH 200\n  HEIGHT 20\n END_OF_PROPERTIES\nEND_OF_GUI_COMPONENT \"" + c.name + "\"\n";
        ASSERT_EQ(item->LoadFromString(text.c_str()), 0) << c.name;
        options->AddChild(item, true);
        y += 20;
    }
    options->SetHeight(y, false);
    for (const auto& c : cases) {
        std::string error;
        ReadMessage(error);
        ChooseWithDialog(c.name);
        EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_TRUE(Options().HasEntry("game/misc", cftStruct) != cftNone);
}

}  // namespace
