// The content check of the shared game windows: each is built from the
// packed content through its own constructor and driven through its main
// handlers with the check installed; nothing may stand in for a missing
// control, no control may be of the wrong kind and every text key must be
// in the window's section of the localisation pack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/TooltipWndVYX.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "platform/window/VirtualKeys.h"

namespace {

using Reports = std::vector<std::string>;

class WindowContentTest : public ::testing::Test {
protected:
    void CheckTexts(const CGUIWnd& window) { check.CheckTexts(window, *harness.GetDesktop().GetLocalizationPack()); }

    wndtest::CWindowHarness harness;
    wndtest::CWindowContentCheck check;
};

TEST_F(WindowContentTest, TheMessageDialog)
{
    auto* dialog = new CVYXDialogWnd(CVyxBasicWndManager::kGameDialogFile, &harness.GetDesktop());
    harness.GetManager().RegisterWindow(dialog);
    EXPECT_TRUE(dialog->IsComplete());
    for (const char* button : {"ButtonOk", "ButtonCancel", "ButtonYes", "ButtonNo", "ButtonConfirm",
                               "ButtonChangeAnyways", "ButtonUnassignOld"}) {
        harness.AnswerWithClick("CheckboxDoNotShowAgain");
        harness.AnswerWithClick(button);
        EXPECT_NE(dialog->DoModal(0x1FC1E, 0, 0, "CAPTION", "BODY", nullptr) & 0x400, 0) << button;
    }
    CheckTexts(*dialog);
    EXPECT_EQ(check.Reports(), Reports{});
}

TEST_F(WindowContentTest, TheTooltip)
{
    CTooltipWndVYX tooltip(CVyxBasicWndManager::kTooltipFile, &harness.GetDesktop());
    EXPECT_TRUE(tooltip.IsComplete());
    harness.MouseTo(640, 480);
    tooltip.SetCaption("A hint", false);
    tooltip.PlaceAtCursor();
    EXPECT_EQ(check.Reports(), Reports{});
}

TEST_F(WindowContentTest, TheTutorialWindow)
{
    CreateSharedData(nullptr);
    harness.GetManager().GetOptions()->game->tutorial = true;
    SubTutorialWindow& row = GSharedData()->tutorialWindow.list.emplace_back();
    row.name = "welcome";
    row.arrowdirectiontype = 1;
    row.isarrowvisible = true;
    row.text = "A hint";
    auto* window = new CTutorialWnd("Interface/Configs/Common/TutorialWnd_opt.txt", &harness.GetDesktop());
    CheckTexts(*window);  // the file's texts; a hint's text is shown as written
    harness.AnswerWithClick("ButtonOk");
    window->ShowTutorial(0, false, false, 0, 0);
    harness.AnswerWithKey(plat::VK_ESCAPE);
    window->ShowTutorial(0, false, true, 900, 700);
    EXPECT_EQ(check.Reports(), Reports{});
    DestroySharedData();
}

}  // namespace
