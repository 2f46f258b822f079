// The content check of the shipped strategic test window and developers'
// menu: each built from the packed content and driven through its main
// handlers with the check installed; nothing may stand in for a missing
// control and no control may be of the wrong kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/editor/EditorMenuWnd.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "tvk/strings/MLString.h"

namespace {

using Reports = std::vector<std::string>;

TEST(StratWindowContent, TheStrategicTestWindow)
{
    // The switch is one object shared by the whole process, so whatever an earlier test left in it
    // is cleared before the windows are used.
    CStratWindowSwitch::Get().Reset();
    auto* manager = new wndtest::CStratTestManager;  // the desktop's
    wndtest::CWindowHarness harness(manager);
    // The check has to exist before the window is requested, so that it also covers the controls
    // looked up while the window is built.
    wndtest::CWindowContentCheck check;
    // The cast holds because this manager fills its slots with CTestStratWnd objects only. The
    // false asks for the window to be created.
    auto& globe = *static_cast<wndtest::CTestStratWnd*>(manager->GetWindowByKind(mwsGlobe, false));
    globe.Show();
    check.CheckTexts(globe, *harness.GetDesktop().GetLocalizationPack());
    for (const char* name : {"ButtonGlobe", "ButtonBase", "ButtonOverview", "ButtonResearch", "ButtonManufacture",
                             "ButtonStorage", "ButtonPeople", "ButtonSquads", "ButtonEquipment", "ButtonDiplomacy",
                             "ButtonLibrary"})
        EXPECT_NE(GetButton(&globe, name), nullptr) << name;
    // The names that follow are looked up inside this control rather than in the whole window, so
    // it must be found first.
    CGUIWnd* bossInfo = FindControl(&globe, "ControlBossInfo");
    ASSERT_NE(bossInfo, nullptr);
    for (const char* name : {"ControlBossVideo", "LabelVideoTitle", "LabelVideoName"})
        EXPECT_NE(GetControl(bossInfo, name), nullptr) << name;
    tvk::CMLString text("An advisor's report");
    text.WidenPlain();
    EXPECT_NE(SetSingleRowText(GetListBox(bossInfo, "ListboxBossText"), "ControlBossText", text), nullptr);
    // The click only starts the change of window. The commands waiting in the harness are dropped
    // and the switch is continued by hand, after which the current kind must be the base.
    ASSERT_TRUE(harness.Click("ButtonBase"));
    harness.TakeCommands();
    CStratWindowSwitch::Get().ContinueSwitch();
    harness.StepFrames(1);
    EXPECT_EQ(CStratWindowSwitch::Get().GetCurrentKind(), mwsBase);
    // The reports are read last, so that they cover building, the texts, the lookups and the
    // switch together.
    EXPECT_EQ(check.Reports(), Reports{});
}

TEST(StratWindowContent, TheDevelopersMenu)
{
    wndtest::CWindowHarness harness;
    wndtest::CWindowContentCheck check;
    auto* menu = new CEditorMenuWnd("Interface/Configs/Editor/EditorMenuWnd.txt", &harness.GetDesktop());
    ASSERT_NE(menu->GetMenu(), nullptr);
    // The cast gives null both for a missing control and for one that is not a menu item, so a
    // single check covers the two.
    for (const char* name : {"Exit", "EditorMode", "GameMode", "SavePersonalOptions", "WindowMenu"})
        EXPECT_NE(dynamic_cast<CGUIMenuItem*>(FindControl(menu, name)), nullptr) << name;
    menu->Show();
    harness.StepFrames(30);
    // The menu is refreshed after thirty frames on show, so lookups made while it runs and while
    // it refreshes are both in the reports.
    menu->Refresh(true);
    EXPECT_EQ(check.Reports(), Reports{});
}

}  // namespace
