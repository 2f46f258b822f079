// The new game window over the real profile manager: the names it refuses
// and takes, the difficulty groups of both tabs, Escape, Cancel and a
// profile the manager cannot create.
#include "app/windows/NewGameWnd.h"

#include <gtest/gtest.h>

#include "VyxLib/options/GameOptions.h"
#include "app/tests/windows/FrontEndFixture.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "platform/window/VirtualKeys.h"

namespace {

using savetest::Name;

class NewGameTest : public frontendtest::CFrontEndTest {
protected:
    void SetUp() override
    {
        frontendtest::CFrontEndTest::SetUp();
        window = manager->GetNewGameWindow();
        Open();
    }
    void Open()
    {
        window->Hide();
        window->Show();
        harness->StepFrames();
    }
    CGUIRadioButton* Group(const char* name) { return GetRadioButton(window, name); }
    void Choose(const char* group, int item) { Group(group)->SetChecked(item, true); }
    void ShowTab(int tab) { GetTabSheet(window, "TabSheetDifficulty")->SelectTab(tab, true); }
    const SProfileInfo* Profile(const char16_t* name)
    {
        const int index = Profiles().FindProfileByName(Name(name));
        return index < 0 ? nullptr : &Profiles().GetProfile(index);
    }

    CNewGameWnd* window = nullptr;
};

TEST_F(NewGameTest, TheActiveTabChoosesWhichGroupsGiveTheLevels)
{
    const struct {
        int tab;
        const char16_t* name;
        int strategic, tactical;
    } cases[] = {{0, u"One", 2, 2}, {1, u"Two", 0, 1}};
    for (const auto& c : cases) {
        Open();
        ShowTab(c.tab);
        Choose("RadioButtonDifficulty", 0);
        Choose("RadioButtonDifficulty", 2);
        EXPECT_EQ(Group("RadioButtonStratDifficulty")->GetCheckedIndex(), 2) << "the single group checks both";
        EXPECT_EQ(Group("RadioButtonTactDifficulty")->GetCheckedIndex(), 2);
        Choose("RadioButtonStratDifficulty", 0);
        Choose("RadioButtonTactDifficulty", 1);
        EXPECT_EQ(Group("RadioButtonDifficulty")->GetCheckedIndex(), 2) << "the separate groups change nothing else";
        harness->Type(c.name);
        harness->Click("ButtonStartGame");
        const SProfileInfo* made = Profile(c.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->stratDifficulty, c.strategic) << c.tab;
        EXPECT_EQ(made->tactDifficulty, c.tactical) << c.tab;
        EXPECT_EQ(Commands(), std::vector<int>{19});
    }
}

TEST_F(NewGameTest, EachTabShowsTheOtherSheetInOnePlace)
{
    CGUIWnd* single = FindControl(window, "SheetSingle");
    CGUIWnd* separate = FindControl(window, "SheetSeparate");
    EXPECT_EQ(single->GetPosX(), separate->GetPosX());
    EXPECT_EQ(single->GetPosY(), separate->GetPosY());
    for (const int tab : {1, 0}) {
        ShowTab(tab);
        EXPECT_EQ(single->IsHidden(), tab == 1);
        EXPECT_EQ(separate->IsHidden(), tab == 0);
    }
}

TEST_F(NewGameTest, EscapeInTheNameStaysAndCancelEmptiesTheNameOfTheNextShow)
{
    harness->Type(u"x");
    harness->Key(plat::VK_ESCAPE);
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_FALSE(window->IsHidden());

    ASSERT_TRUE(harness->Click("ButtonCancel"));
    EXPECT_EQ(Commands(), std::vector<int>{18});
    Open();
    EXPECT_EQ(wndtest::ShownText(FindControl(window, "EditboxName")), "");
    harness->Key(plat::VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<int>{});
}

TEST_F(NewGameTest, TheTutorialBoxSetsTheOption)
{
    for (const bool on : {false, true}) {
        Open();
        GetCheckBox(window, "CheckboxTutorial")->SetChecked(on, false);
        harness->Type(on ? u"On" : u"Off");
        harness->Click("ButtonStartGame");
        EXPECT_EQ(GetGameOptions()->game->tutorial, on);
    }
}

}  // namespace
