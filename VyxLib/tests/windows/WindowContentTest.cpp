// The content check of the shared game windows: each is built from the
// packed content through its own constructor and driven through its main
// handlers with the check installed; nothing may stand in for a missing
// control, no control may be of the wrong kind and every text key must be
// in the window's section of the localisation pack; a text looked up in
// vain and a localised format not taking its values are reported too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/windows/CinematicsWnd.h"
#include "VyxLib/windows/CreditsWnd.h"
#include "VyxLib/windows/LoadingScreenWnd.h"
#include "VyxLib/windows/TooltipWndVYX.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "platform/window/VirtualKeys.h"

namespace {

using Reports = std::vector<std::string>;

class WindowContentTest : public ::testing::Test {
protected:
    static LocalizationPack* Pack() { return CVyxBasicWndManager::Get()->GetDesktop()->GetLocalizationPack(); }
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

TEST_F(WindowContentTest, TextsLookedUpInVainAndFormatsNotTakingTheirValuesAreReported)
{
    struct SCase {
        const char* what;
        std::function<void()> use;
        size_t reports;
    };
    const SCase cases[] = {
        {"a key of the section", [] { tvk::CMLString("OK").Localize("VYXDialogWnd", Pack(), true); }, 0},
        {"a key missing", [] { tvk::CMLString("NO_SUCH_KEY").Localize("VYXDialogWnd", Pack(), true); }, 1},
        {"an empty text", [] { tvk::CMLString("").Localize("VYXDialogWnd", Pack(), true); }, 0},
        {"a format taking its values",
         [] {
             db::FormatChecked(tvk::CWString(u"%d of %s"), {3, u"five"}, "A");
         },
         0},
        {"a text where a number goes", [] { db::FormatChecked(tvk::CWString(u"%d units"), {u"six"}, "B"); }, 1},
        {"a value too many",
         [] {
             db::FormatChecked(tvk::CWString(u"%d units"), {6, 7}, "C");
         },
         1},
    };
    for (const SCase& c : cases) {
        const size_t before = check.Reports().size();
        c.use();
        EXPECT_EQ(check.Reports().size() - before, c.reports) << c.what;
    }
    EXPECT_EQ(check.Reports().back(), "text \"C\": the format \"%d units\" does not take (int, int)");
}

TEST_F(WindowContentTest, TheLoadingScreenWithADebriefing)
{
    CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*GSharedData());
    {
        CBarracks barracks;
        barracks.AddUnit(unittest::MakeBareUnit().release());
        CMission mission;
        mission.loot = true;
        mission.debriefingInfo.unitsInfo.emplace_back().unitId = 0;
        mission.debriefingInfo.unitsInfo[0].killedUnits = {0};
        auto* screen =
            new CLoadingScreenWnd("Interface/Configs/Common/LoadingScreenWnd_opt.txt", &harness.GetDesktop());
        CheckTexts(*screen);
        screen->SetMode(4);
        screen->SetMissionItem(&mission);
        screen->SetDebriefing();
        screen->Show();
        harness.AnswerWithClick("ButtonOk");
        screen->RunBusyJob(0, [](CLoadingScreenWnd* shown) {
            shown->ReportProgress(0, 50, "ID_LOAD_LOADING_ALL_DONE");
            return 0;
        });
        EXPECT_FALSE(screen->GetShownPicture().IsEmpty());
        screen->Hide();
    }
    EXPECT_EQ(check.Reports(), Reports{});
    DestroySharedData();
}

TEST_F(WindowContentTest, TheCinematicsAndTheCredits)
{
    auto* cinematics = new CCinematicsWnd("Interface/Configs/Common/CinematicsWnd.txt", &harness.GetDesktop());
    cinematics->PlayCinematic(CCinematicsWnd::ckIntro);
    EXPECT_EQ(cinematics->GetSubtitles().size(), size_t(CCinematicsWnd::kSubtitleCount));
    cinematics->Show();
    harness.Key(plat::VK_ESCAPE);
    auto* credits = new CCreditsWnd("Interface/Configs/Common/CreditsWnd_opt.txt", &harness.GetDesktop());
    EXPECT_EQ(credits->GetCreditsList()->GetItemCount(), 1) << "the credits row";
    CheckTexts(*credits);
    credits->Show();
    harness.Click("ButtonBack");
    EXPECT_EQ(harness.TakeCommands().size(), 2u);
    EXPECT_EQ(check.Reports(), Reports{});
}

}  // namespace
