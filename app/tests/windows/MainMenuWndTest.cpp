// The main menu over the real profile and save managers: the buttons with
// and without profiles, resuming and the keys.
#include "app/windows/MainMenuWnd.h"

#include <gtest/gtest.h>

#include "app/tests/windows/FrontEndFixture.h"
#include "platform/window/VirtualKeys.h"

namespace {

using frontendtest::kProfileTime;
using frontendtest::SSave;

class MainMenuTest : public frontendtest::CFrontEndTest {
protected:
    CMainMenuWnd& Open()
    {
        CMainMenuWnd& menu = *manager->GetMainMenuWindow();
        menu.Show();
        harness->StepFrames();
        return menu;
    }
    CGUIListBox* List() { return GetListBox(manager->GetMainMenuWindow(), "ListboxGames"); }
};

TEST_F(MainMenuTest, WithoutProfilesOnlyTheProfileButtonsAreDisabled)
{
    CMainMenuWnd& menu = Open();
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(List()->GetSelectedIndex(), -1);
    for (const char* button : {"ButtonResume", "ButtonLoad", "ButtonDelete"}) EXPECT_FALSE(IsEnabled(&menu, button));
    const struct {
        const char* button;
        int command;
        bool hides;
    } cases[] = {{"ButtonNewGame", 17, true}, {"ButtonOptions", 14, false}, {"ButtonCredits", 13, true},
                 {"ButtonVideo", 12, true}};
    for (const auto& c : cases) {
        Open();
        ASSERT_TRUE(harness->Click(c.button)) << c.button;
        EXPECT_EQ(Commands(), std::vector<int>{c.command}) << c.button;
        EXPECT_EQ(menu.IsHidden(), c.hides) << c.button;
    }
}

TEST_F(MainMenuTest, ResumeIsOfferedForTheSaveOfTheProfilesLastTimeAndPostsItsType)
{
    MakeTwoProfiles();
    const struct {
        std::vector<SSave> saves;
        bool resumable;
        std::vector<int> posted;
    } cases[] = {
        {{{u"older", kProfileTime - 1, 0, "older", 0}}, false, {}},
        {{{u"older", kProfileTime - 1, 0, "older", 0}, {u"last", kProfileTime, 0, "last", 0}}, true, {38}},
        {{{u"battle", kProfileTime, 0, "battle", 1}}, true, {42}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all("Profiles/Ann/Saves");
        WriteSaves("Ann", c.saves);
        CMainMenuWnd& menu = Open();
        EXPECT_TRUE(IsEnabled(&menu, "ButtonLoad"));
        EXPECT_TRUE(IsEnabled(&menu, "ButtonDelete"));
        EXPECT_EQ(IsEnabled(&menu, "ButtonResume"), c.resumable) << c.saves.size();
        harness->Key(plat::VK_RETURN);
        EXPECT_EQ(Commands(), c.posted) << "Enter resumes";
        if (c.resumable) {
            ASSERT_TRUE(harness->Click("ButtonResume"));
            EXPECT_EQ(Commands(), c.posted);
            EXPECT_FALSE(menu.IsHidden()) << "the command's handler hides the menu";
        }
    }
}

TEST_F(MainMenuTest, TheLettersLAndNAreAlwaysHandled)
{
    CMainMenuWnd& menu = Open();
    EXPECT_EQ(menu.OnKeyDown('L', 1, 0), 0) << "Load is disabled without profiles";
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_FALSE(menu.IsHidden());
    EXPECT_EQ(menu.OnKeyDown('X', 1, 0), 1);
    EXPECT_EQ(menu.OnKeyDown('N', 1, 0), 0);
    EXPECT_EQ(Commands(), std::vector<int>{17});
    EXPECT_TRUE(menu.IsHidden());

    MakeTwoProfiles();
    WriteSaves("Ann", {{u"one", 1, 0, "one", 0}});
    Open();
    EXPECT_EQ(menu.OnKeyDown('L', 1, 0), 0);
    EXPECT_EQ(Commands(), std::vector<int>{37});
    EXPECT_TRUE(menu.IsHidden());
}

}  // namespace
