// The new game window over the real profile manager: the names it refuses
// and takes, the start button following the name, the difficulty groups of
// both tabs, Escape, Cancel and a profile the manager cannot create.
#include "app/windows/NewGameWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VyxLib/options/GameOptions.h"
#include "app/tests/windows/FrontEndFixture.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "platform/window/VirtualKeys.h"

namespace {

using savetest::Name;

// Types names into the real new game window, starts or cancels, and checks the posted command (19
// for a start, 18 for Cancel) together with the profiles that exist afterwards. SetUp shows the
// window, and tests that try several cases reopen it for each one. A refused start raises a
// message, posts nothing and leaves the window open, so its answer has to be queued before the
// click or key that starts. Typing needs no click first, because the name edit takes the keys once
// the window is shown.
class NewGameTest : public frontendtest::CFrontEndTest {
protected:
    // The base SetUp creates the manager that owns the window, so it has to run before the window
    // is fetched.
    void SetUp() override
    {
        frontendtest::CFrontEndTest::SetUp();
        window = manager->GetNewGameWindow();
        Open();
    }
    // A refused name leaves the window visible with its text. Hiding it first makes every call a
    // new visit with an empty name; otherwise "alice" typed after a refused "Alice" would be added
    // to the old text.
    void Open()
    {
        window->Hide();
        window->Show();
        harness->StepFrames();
    }
    CGUIRadioButton* Group(const char* name) { return GetRadioButton(window, name); }
    void Choose(const char* group, int item) { Group(group)->SetChecked(item, true); }
    void ShowTab(int tab) { GetTabSheet(window, "TabSheetDifficulty")->SelectTab(tab, true); }
    // Gives null when no profile has the name, so callers check for that before reading the
    // levels.
    const SProfileInfo* Profile(const char16_t* name)
    {
        const int index = Profiles().FindProfileByName(Name(name));
        return index < 0 ? nullptr : &Profiles().GetProfile(index);
    }

    CNewGameWnd* window = nullptr;
};

TEST_F(NewGameTest, TheActiveTabChoosesWhichGroupsGiveTheLevels)
{
    // Both cases make the same choices: 2 in the single group, then 0 and 1 in the separate ones.
    // Tab 0 takes the single group, giving 2 and 2; tab 1 takes the separate groups, giving 0 and
    // 1.
    const struct {
        int tab;
        const char16_t* name;
        int strategic, tactical;
    } cases[] = {{0, u"One", 2, 2}, {1, u"Two", 0, 1}};
    for (const auto& c : cases) {
        Open();
        ShowTab(c.tab);
        // Choosing 0 first makes the following 2 a real change, even if the group already stood at
        // 2.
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
    // The sheets lie on top of each other, so exactly one of them may be visible at a time.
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
    harness->Key(plat::VK_ESCAPE, 27);
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_FALSE(window->IsHidden());

    // After a visit left with a name typed, both ways of starting refuse
    // the empty name of the next.
    for (const bool enter : {true, false}) {
        Open();
        harness->Type(u"x");
        ASSERT_TRUE(harness->Click("ButtonCancel"));
        // Taking the 18 here also empties the queue, so the check after the refused start sees
        // nothing left over from Cancel.
        EXPECT_EQ(Commands(), std::vector<int>{18});
        Open();
        EXPECT_EQ(wndtest::ShownText(FindControl(window, "EditboxName")), "");
        // The typed x had enabled the button, and it stays so although the name is now empty. The
        // click therefore gets through, and the start itself has to refuse the empty name.
        EXPECT_TRUE(IsEnabled(window, "ButtonStartGame")) << "emptying the name on Show does not notify";
        std::string asked;
        AnswerDialog("ButtonOk", &asked);
        if (enter)
            harness->Key(plat::VK_RETURN, u'\r');
        else
            ASSERT_TRUE(harness->Click("ButtonStartGame"));
        EXPECT_FALSE(harness->HasPendingAnswers()) << enter;
        EXPECT_EQ(asked, DialogText("MSG_MISSING_PROFILE_NAME")) << enter;
        EXPECT_EQ(Commands(), std::vector<int>{}) << enter;
        EXPECT_EQ(Profiles().GetProfileCount(), 0) << enter;
        EXPECT_FALSE(window->IsHidden()) << enter;
    }
}

TEST_F(NewGameTest, ErasingTheNameTurnsStartOffAgain)
{
    harness->Type(u"ab");
    EXPECT_TRUE(IsEnabled(window, "ButtonStartGame"));
    // Two letters need two backspaces: after the first, "a" is left and the button must still be
    // enabled.
    harness->Key(plat::VK_BACK, u'\b');
    EXPECT_TRUE(IsEnabled(window, "ButtonStartGame"));
    harness->Key(plat::VK_BACK, u'\b');
    EXPECT_EQ(wndtest::ShownText(FindControl(window, "EditboxName")), "");
    EXPECT_FALSE(IsEnabled(window, "ButtonStartGame"));
    // Enter in the empty edit neither starts nor asks (an unanswered
    // question would fail the test).
    harness->Key(plat::VK_RETURN, u'\r');
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_EQ(Profiles().GetProfileCount(), 0);
}

TEST_F(NewGameTest, TheNameOfAProfileIsRefusedUpToTheCaseOfAToZ)
{
    ASSERT_TRUE(Profiles().CreateProfile(Name(u"Alice"), 1, 1, false));
    ASSERT_TRUE(Profiles().CreateProfile(Name(u"\u00e9lise"), 1, 1, false));
    const struct {
        const char16_t* name;
        const char* refusal;  // null: a new profile
    } cases[] = {
        {u"Alice", "MSG_PROFILE_EXISTS"},
        {u"alice", "MSG_PROFILE_EXISTS"},
        {u"ALICE", "MSG_PROFILE_EXISTS"},
        {u"\u00e9LISE", "MSG_PROFILE_EXISTS"},
        {u"\u00c9lise", nullptr},
        {u"Alice ", nullptr},
    };
    for (const auto& c : cases) {
        Open();
        const std::string shown = wndtest::ShownText(Name(c.name));
        const int before = Profiles().GetProfileCount();
        harness->Type(c.name);
        // Confirms that the edit holds exactly the typed name, with its trailing space and nothing
        // from the case before.
        ASSERT_EQ(GetEdit(window, "EditboxName")->GetWideText(), c.name) << shown;
        std::string asked;
        // An answer is queued only where a message is due; for an accepted name it would stay
        // pending and fail the check below.
        if (c.refusal) AnswerDialog("ButtonOk", &asked);
        ASSERT_TRUE(harness->Click("ButtonStartGame")) << shown;
        EXPECT_FALSE(harness->HasPendingAnswers()) << shown;
        EXPECT_EQ(asked, c.refusal ? DialogText(c.refusal) : "") << shown;
        EXPECT_EQ(Commands(), c.refusal ? std::vector<int>{} : std::vector<int>{19}) << shown;
        EXPECT_EQ(Profiles().GetProfileCount(), before + (c.refusal ? 0 : 1)) << shown;
        if (c.refusal) {
            EXPECT_FALSE(window->IsHidden()) << shown;
            EXPECT_EQ(GetEdit(window, "EditboxName")->GetWideText(), c.name) << "the window stays unchanged";
        } else {
            EXPECT_NE(Profile(c.name), nullptr) << shown;
        }
    }
}

TEST_F(NewGameTest, AProfileThatCannotBeMadeIsReportedAndNothingStarts)
{
    // A plain file where the profiles' folder belongs: no profile folder can
    // be made inside it, whoever runs the test.
    std::filesystem::remove_all("Profiles");
    vfstest::WritePlain("Profiles", "");
    // The name is neither empty nor taken, so it passes both name checks and the start fails at
    // creating the profile.
    harness->Type(u"Carl");
    std::string asked;
    AnswerDialog("ButtonOk", &asked);
    ASSERT_TRUE(harness->Click("ButtonStartGame"));
    EXPECT_FALSE(harness->HasPendingAnswers());
    EXPECT_EQ(asked, DialogText("MSG_PROFILE_NOT_CREATED"));
    EXPECT_EQ(Commands(), std::vector<int>{});
    // The failed attempt must leave no entry in the list and no current profile.
    EXPECT_EQ(Profiles().GetProfileCount(), 0);
    EXPECT_EQ(Profiles().GetCurrentIndex(), -1);
    EXPECT_FALSE(window->IsHidden());
}

TEST_F(NewGameTest, TheTutorialBoxSetsTheOption)
{
    // Trying both values shows that the option follows the box, since a fixed value could match
    // just one of them.
    for (const bool on : {false, true}) {
        Open();
        GetCheckBox(window, "CheckboxTutorial")->SetChecked(on, false);
        // The names differ because a second profile of the same name would be refused before
        // anything starts.
        harness->Type(on ? u"On" : u"Off");
        harness->Click("ButtonStartGame");
        EXPECT_EQ(GetGameOptions()->game->tutorial, on);
    }
}

}  // namespace
