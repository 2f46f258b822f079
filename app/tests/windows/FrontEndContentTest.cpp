// The content of the front-end windows: every control the code looks up
// exists with its kind, every text of the window files and of the rows is
// in the localisation pack, the new game window's tab sheet has exactly two
// sheets and each of its radio groups a checked item, the save rows carry
// their four labels and the sort group its four items, and the message
// dialog finds every text the windows ask with.
#include <gtest/gtest.h>

#include <algorithm>

#include "VyxLib/tests/support/WindowContentCheck.h"
#include "app/tests/windows/FrontEndFixture.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"

namespace {

using Reports = std::vector<std::string>;

class FrontEndContentTest : public frontendtest::CFrontEndTest {
protected:
    const LocalizationPack& Pack() { return *harness->GetDesktop().GetLocalizationPack(); }
};

TEST_F(FrontEndContentTest, EveryWindowHasItsControlsAndTexts)
{
    wndtest::CWindowContentCheck check;
    MakeTwoProfiles();
    WriteSaves("Ann", {{u"strategic", 1, 0, "strategic", 0}, {u"tactical", 2, 0, "tactical", 1}});
    // Fresh windows, so the check hears every lookup.
    CGUIWnd* windows[] = {
        new CMainMenuWnd("Interface/Configs/Common/MainMenuWnd_opt.txt", &harness->GetDesktop()),
        new CNewGameWnd("Interface/Configs/Common/NewGameWnd_opt.txt", &harness->GetDesktop()),
        new CLoadWnd("Interface/Configs/Common/LoadWnd_opt.txt", &harness->GetDesktop()),
        new CSaveWnd("Interface/Configs/Common/SaveWnd_opt.txt", &harness->GetDesktop()),
    };
    for (CGUIWnd* window : windows) {
        manager->RegisterWindow(window);
        window->Show();
        harness->StepFrames();
        check.CheckTexts(*window, Pack());
        window->Hide();
    }
    EXPECT_EQ(check.Reports(), Reports{});

    auto* list = GetListBox(windows[0], "ListboxGames");
    std::vector<std::string> profiles = RowNames(list);
    std::sort(profiles.begin(), profiles.end());
    EXPECT_EQ(profiles, (std::vector<std::string>{"Ann", "Bob"}));
    for (CGUIWnd* window : {windows[2], windows[3]}) {
        EXPECT_EQ(GetRadioButton(window, "RadioButtonSort")->GetChildCount(), 4);
        auto* rows = dynamic_cast<CSaveListWnd*>(window)->GetList();
        ASSERT_EQ(rows->GetItemCount(), 2);
        for (const char* label : {"LabelName", "LabelType", "LabelSystemTime", "LabelGameTime"})
            EXPECT_NE(FindControl(rows->GetItem(0), label), nullptr) << label;
        EXPECT_EQ(wndtest::ShownText(FindControl(rows->GetItem(0), "LabelType")), "T") << "the tactical letter";
        EXPECT_EQ(wndtest::ShownText(FindControl(rows->GetItem(1), "LabelType")), "S");
    }
    CGUITabSheet* tabs = GetTabSheet(windows[1], "TabSheetDifficulty");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSheetList()->GetChildCount(), 2);
    for (const char* group : {"RadioButtonDifficulty", "RadioButtonStratDifficulty", "RadioButtonTactDifficulty",
                              "RadioButtonOptions"})
        EXPECT_GE(GetRadioButton(windows[1], group)->GetCheckedIndex(), 0) << group;
    EXPECT_EQ(check.Reports(), Reports{});

    tvk::CWString text;
    for (const char* key : {"MSG_CAPTION_WARNING", "MSG_PROFILE_DELETION", "ID_EXIT_CONFIRM_CAPTION3",
                            "ID_EXIT_CONFIRM_BODY", "MSG_CAPTION_ERROR", "MSG_MISSING_PROFILE_NAME",
                            "MSG_PROFILE_EXISTS", "MSG_PROFILE_NOT_CREATED", "ID_MSG_DELETE_SAVE",
                            "ID_CAPTION_OVER_SAVE", "ID_BODY_TEXT_OVER_SAVE"})
        EXPECT_TRUE(Pack().Lookup("VYXDialogWnd", key, text, false)) << key;
    for (const char* section : {"LoadWnd", "SaveWnd"})
        for (const char* key : {"TD_TACTICAL_LETTER", "ID_STRATEGIC_LETTER"})
            EXPECT_TRUE(Pack().Lookup(section, key, text, false)) << section << " " << key;
}

}  // namespace
