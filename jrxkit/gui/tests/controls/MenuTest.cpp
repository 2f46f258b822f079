// Menu bars, popup menus and submenus under scripted pointer and keys with
// a hand-stepped clock, their shortcuts, separators and window-file form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"
#include "jrxkit/gui/tests/WindowFileText.h"

namespace {

using guitest::Component;

// Builds the text of one 120 x 20 menu row. `extra` is appended to the properties, while
// `controls` becomes the nested part, which is where an item's submenu goes.
std::string Item(const std::string& name, int y, const std::string& extra = "", const std::string& controls = "")
{
    return Component("MENUITEM", name, "POSY " + std::to_string(y) + " WIDTH 120 HEIGHT 20 " + extra, controls);
}

// Takes no position, because AUTO_MENU_POSITION leaves the placing to the menu code. The height
// isn't derived from `items`, so a caller passes 20 per row: 60 for the three rows of FileMenu.
std::string Submenu(const std::string& name, int height, const std::string& items)
{
    return Component("SUBMENU", name,
                     "VERTICAL TRUE AUTO_MENU_POSITION TRUE WIDTH 120 HEIGHT " + std::to_string(height), items);
}

// In the window at (100, 100): the bar at the top with "File" (100-160)
// and "Edit" (160-220); File's menu drops to (100, 120) with Open, Recent
// (whose menu opens at (220, 140)) and Save (Ctrl+S, checkable); Edit's
// menu at (160, 120) holds A and B of group 3; the popup "Context" at
// (300, 200) holds Cut and Copy.
std::string MenuWindow()
{
    // The text is assembled from the inside out, since each Component call needs its nested
    // controls as a finished string.
    const std::string recent = Submenu("RecentMenu", 20, Item("One", 0));
    const std::string file = Submenu(
        "FileMenu", 60,
        Item("Open", 0) + Item("Recent", 20, "", recent) + Item("Save", 40, "CANCHECK TRUE SHORTCUT \"Ctrl+S\""));
    const std::string edit = Submenu(
        "EditMenu", 40, Item("A", 0, "CANCHECK TRUE GROUP 3 CHECKED TRUE") + Item("B", 20, "CANCHECK TRUE GROUP 3"));
    const std::string bar = Component("MAINMENU", "Bar", "WIDTH 400 HEIGHT 20",
                                      Component("MENUITEM", "File", "WIDTH 60 HEIGHT 20", file) +
                                          Component("MENUITEM", "Edit", "POSX 60 WIDTH 60 HEIGHT 20", edit));
    // The position is relative to the window: 200 + 100 and 100 + 100 put the popup at (300, 200)
    // on screen. Cut then covers y 200 to 220 and Copy 220 to 240, which the click coordinates in
    // the tests rely on.
    const std::string context = Component("POPUPMENU", "Context", "POSX 200 POSY 100 WIDTH 120 HEIGHT 40 VERTICAL TRUE",
                                          Item("Cut", 0) + Item("Copy", 20));
    return Component("WINDOW", "W", "POSX 100 POSY 100 WIDTH 400 HEIGHT 300", bar + context);
}

class MenuTest : public guitest::ControlFixture {
protected:
    MenuTest()
    {
        // EXPECT rather than ASSERT, because the ASSERT macros return from the function and can't
        // be used in a constructor.
        EXPECT_EQ(window->LoadFromString(MenuWindow().c_str()), 0);
        window->PostLoad();
        bar = Find<CGUIMenu>("Bar");
        context = Find<CGUIMenu>("Context");
        context->Hide();
        // A point outside the window, so no test starts with the pointer over a menu. The notes
        // are cleared last, so whatever loading, hiding and this move sent is not counted by
        // Clicks().
        MouseTo(10, 10, false);
        window->notes.clear();
    }
    template <class T>
    T* Find(const char* name) const
    {
        // A control of another type also gives null here, and the failure names the control that
        // was asked for.
        auto* found = dynamic_cast<T*>(window->FindChildRecursive(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool Shown(const char* name) const { return !Find<CGUIWnd>(name)->IsHidden(); }
    void RightClickAt(int x, int y)
    {
        // The button events carry key flags but no coordinates, so the pointer has to be moved
        // first.
        MouseTo(x, y, false);
        desktop.OnRButtonDown(plat::MK_RBUTTON);
        desktop.OnRButtonUp(0);
    }
    void CtrlS()
    {
        // Neither key gets a key-up event. The focus-lost event ends the stroke instead, and tests
        // send several strokes in a row.
        gui.OnEvent(geKeyDown, plat::VK_CONTROL, 1, 0, 0, 1);
        gui.OnEvent(geKeyDown, 'S', 1, 0, 0, 1);
        gui.OnEvent(geFocusLost, 0, 0, 0, 0, 1);
    }
    // The clicks (5) the window heard, by sender name.
    std::vector<std::string> Clicks()
    {
        std::vector<std::string> names;
        for (const guitest::STimedNote& note : window->notes)
            if (note.code == gnMenuItemClicked) names.push_back(static_cast<CGUIWnd*>(note.sender)->GetName().CStr());
        // Emptying the notes makes each call report just the clicks since the previous one. It
        // also drops notes with other codes.
        window->notes.clear();
        return names;
    }

    CGUIMenu* bar = nullptr;
    CGUIMenu* context = nullptr;
};

using tvk::test::PrintReport;

const std::string kLateSubmenu =
    Component("WINDOW", "W", "WIDTH 100 HEIGHT 100",
              Component("POPUPMENU", "P", "WIDTH 50 HEIGHT 50",
                        Component("MENUITEM", "I", "WIDTH 50 HEIGHT 20",
                                  Component("LABEL", "L", "WIDTH 5 HEIGHT 5") + Submenu("S", 20, Item("X", 0)))));

// Meant for the child process of a death test. If the load returns, the exit code is 0 and not the
// expected 66, so a read that is merely refused still fails the test.
void LoadUnderFacility(const std::string& text)
{
    tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 64, 48);
    CGUIWnd window(&desktop);
    window.LoadFromString(text.c_str());
    std::exit(0);
}

}  // namespace

TEST_F(MenuTest, TheBarOpensSwitchesAndClosesItsMenus)
{
    EXPECT_FALSE(Shown("FileMenu"));
    ClickAt(130, 110);
    EXPECT_TRUE(Shown("FileMenu"));
    // Stays 1 across the switch to Edit below: one menu closes as the other opens.
    EXPECT_EQ(bar->GetOpenSubmenus(), 1);
    MouseTo(190, 110, false);  // along the bar while a menu is open
    EXPECT_FALSE(Shown("FileMenu"));
    EXPECT_TRUE(Shown("EditMenu"));
    EXPECT_EQ(bar->GetOpenSubmenus(), 1);
    // Edit was opened by hovering, so the first click on it already counts as the closing one.
    ClickAt(190, 110);  // a second click closes
    EXPECT_FALSE(Shown("EditMenu"));
    EXPECT_EQ(bar->GetOpenSubmenus(), 0);
    MouseTo(130, 110, false);
    EXPECT_FALSE(Shown("FileMenu")) << "a closed bar opens nothing on hover";
}

TEST_F(MenuTest, ASubmenuOpensAndClosesAfterTheDelay)
{
    ClickAt(130, 110);
    MouseTo(150, 150, false);  // Recent
    // 190 ms is too short and 190 + 30 = 220 ms is enough, so the delay is pinned between the two.
    // The closing half of the test uses the same pair.
    Wait(190);
    EXPECT_FALSE(Shown("RecentMenu"));
    Wait(30);
    EXPECT_TRUE(Shown("RecentMenu"));
    MouseTo(150, 130, false);  // Open, a sibling
    Wait(100);
    MouseTo(150, 150, false);  // back in time
    // Well past the delay, which shows that coming back after 100 ms cancelled the closing and
    // didn't just postpone it.
    Wait(300);
    EXPECT_TRUE(Shown("RecentMenu"));
    MouseTo(150, 130, false);
    Wait(190);
    EXPECT_TRUE(Shown("RecentMenu"));
    Wait(30);
    EXPECT_FALSE(Shown("RecentMenu"));
}

TEST_F(MenuTest, TheLeftReleaseClosesThePopupAndTheRightOneLeavesItOpen)
{
    context->Show();
    ClickAt(350, 210);  // Cut
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Cut"}));
    EXPECT_TRUE(context->IsHidden());

    context->Show();
    RightClickAt(350, 230);  // Copy
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Copy"}));
    EXPECT_FALSE(context->IsHidden());
    // (150, 350) lies within the window's 100 to 500 by 100 to 400 but outside the popup's 300 to
    // 420 by 200 to 240.
    ClickAt(150, 350);  // a press in the window outside the popup dismisses it
    EXPECT_TRUE(context->IsHidden());
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(MenuTest, AnItemOfAGroupUnchecksTheOthers)
{
    auto* a = Find<CGUIMenuItem>("A");
    auto* b = Find<CGUIMenuItem>("B");
    ASSERT_TRUE(a->IsChecked());
    ClickAt(190, 110);
    // EditMenu drops to (160, 120), so its second row covers y 140 to 160.
    ClickAt(200, 150);  // B
    // Unchecking A sends the same note as a click, and it arrives before B's own.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    EXPECT_FALSE(Shown("EditMenu")) << "the chain closes";
    // The toggle leaves the check as it is but still sends B's note.
    b->ToggleCheck(true);
    EXPECT_TRUE(b->IsChecked()) << "the checked item of a group stays checked";
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"B"}));
}

TEST_F(MenuTest, BecomingTheActiveWindowIsNotAClick)
{
    // The toolkit activates windows it focuses; for an item that must not
    // count as a release on it.
    auto* save = Find<CGUIMenuItem>("Save");
    // Pressed first, so that a release would matter. Save is checkable, so a mistaken click would
    // show in its check as well as in the notes.
    save->Press();
    static_cast<CGUICmdTarget*>(save)->Activate(false);
    EXPECT_TRUE(save->IsActive());
    EXPECT_FALSE(save->IsChecked());
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(MenuTest, TheShortcutWorksOnAClosedMenuButNotADisabledOne)
{
    auto* save = Find<CGUIMenuItem>("Save");
    auto* fileMenu = Find<CGUIMenu>("FileMenu");
    ASSERT_TRUE(fileMenu->IsHidden());
    CtrlS();
    EXPECT_TRUE(save->IsChecked());
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Save"}));

    // An accepted stroke toggles the check, so Save still being checked means that the stroke was
    // ignored.
    fileMenu->Disable(false);
    CtrlS();
    EXPECT_TRUE(save->IsChecked());
    fileMenu->Enable();

    // Disabling the item itself gives up its hotkey, hence the id of -1. Enabling it again makes
    // the shortcut work once more.
    save->Disable(false);
    EXPECT_EQ(save->GetHotkeyId(), -1);
    CtrlS();
    EXPECT_TRUE(save->IsChecked());
    save->Enable();
    CtrlS();
    EXPECT_FALSE(save->IsChecked());
    // One entry for three strokes: the two ignored ones left no note.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Save"}));
}

TEST_F(MenuTest, SeparatorsThatSeparateNothingAreHidden)
{
    const std::string sep = "SEPARATOR TRUE";
    // S1 has nothing before it, S2 is followed directly by S3, and S4 by the titled T, so these
    // three are hidden. S3 stands between I1 and I2 and stays. T is shown although it comes last,
    // because it has a text.
    const std::string items = Item("S1", 0, sep) + Item("I1", 0) + Item("S2", 0, sep) + Item("S3", 0, sep) +
                              Item("I2", 0) + Item("S4", 0, sep) + Item("T", 0, sep + " TEXT \"Title\" END_OF_TEXT");
    ASSERT_EQ(
        window->LoadFromString(Component("WINDOW", "W", "WIDTH 400 HEIGHT 300",
                                         Component("POPUPMENU", "Seps", "VERTICAL TRUE WIDTH 100 HEIGHT 100", items))
                                   .c_str()),
        0);
    const auto* menu = Find<CGUIMenu>("Seps");
    std::vector<bool> shown;
    for (int i = 0; i < menu->GetItemCount(); ++i) shown.push_back(!menu->GetItem(i)->IsHidden());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, true, false, true}));
}

TEST_F(MenuTest, WindowFileFormAndRefusedWords)
{
    const tvk::CString written = window->WriteToString();
    const std::string text = written.CStr();
    // MenuWindow() never sets BUTTONS_OVER_STATE, so that entry checks a value the menu writes by
    // itself.
    for (const char* expected : {"MAINMENU", "POPUPMENU", "SUBMENU \"FileMenu\"", "MENUITEM \"Save\"",
                                 "SHORTCUT \"Ctrl+S\"", "GROUP 3", "BUTTONS_OVER_STATE SELECT"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    CGUIWnd again(&desktop);
    ASSERT_EQ(again.LoadFromString(written), 0);
    auto* recent = dynamic_cast<CGUIMenu*>(again.FindChildRecursive("RecentMenu"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetMenuType(), mtSub);
    EXPECT_TRUE(recent->Layout().vertical);

    // In turn: a word the over state doesn't accept, one the press state doesn't accept, and a
    // property with no value. Each is read into a fresh window.
    for (const char* look : {"BUTTONS_OVER_STATE PRESSED", "BUTTONS_PRESS_STATE RAISE", "BUTTONS_OVER_STATE"}) {
        CGUIWnd bad(&desktop);
        EXPECT_EQ(
            bad.LoadFromString(Component("WINDOW", "W", "WIDTH 9 HEIGHT 9", Component("POPUPMENU", "P", look)).c_str()),
            -1)
            << look;
    }
    // A menu takes menu items, so a plain button inside one makes the whole read fail.
    CGUIWnd notAnItem(&desktop);
    EXPECT_EQ(notAnItem.LoadFromString(
                  Component("WINDOW", "W", "", Component("MAINMENU", "M", "", Component("BUTTON", "B", ""))).c_str()),
              -1);
}

// googletest runs suites whose names end in DeathTest ahead of the others. EXPECT_EXIT runs the
// load in a child process and matches its exit code and its stderr output.
TEST(MenuDeathTest, ASubmenuAfterAnotherChildIsFatal)
{
    EXPECT_EXIT(LoadUnderFacility(kLateSubmenu), testing::ExitedWithCode(66),
                "SUBMENU must be first control in MENUITEM");
    // Back in the parent process there is no log facility, so the same text ends in an error
    // return and not in an exit.
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 64, 48);
    CGUIWnd window(&desktop);
    EXPECT_EQ(window.LoadFromString(kLateSubmenu.c_str()), -1) << "without a facility the read fails";
}
