// The main menu over the real profile and save managers: the buttons with
// and without profiles, resuming, the keys, the quit and delete questions
// and the options applied when the menu is left.
#include "app/windows/MainMenuWnd.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "VyxLib/options/GameOptions.h"
#include "app/tests/windows/FrontEndFixture.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "platform/window/VirtualKeys.h"

namespace {

using frontendtest::kProfileTime;
using frontendtest::SSave;

// Drives the real main menu by clicks and keys, then checks the numbers of the commands it posts,
// whether it hides itself and which buttons it enables. A test first sets up profiles and saves on
// disk, then opens the menu, which takes its list and button states from the profile manager.
// Commands() empties the harness's queue, so each check sees just what was posted since the one
// before. Questions the menu asks must have their answer queued before the click that raises them.
class MainMenuTest : public frontendtest::CFrontEndTest {
protected:
    // The resume test calls this again while the menu is still visible, after rewriting the save
    // files, so Show and the frames after it must bring the buttons up to date without a Hide in
    // between.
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
        // Three of the four buttons hide the menu, so it is shown again before each click.
        Open();
        ASSERT_TRUE(harness->Click(c.button)) << c.button;
        EXPECT_EQ(Commands(), std::vector<int>{c.command}) << c.button;
        EXPECT_EQ(menu.IsHidden(), c.hides) << c.button;
    }
}

TEST_F(MainMenuTest, ResumeIsOfferedForTheSaveOfTheProfilesLastTimeAndPostsItsType)
{
    MakeTwoProfiles();
    // With the profile stamped 1000, a lone save of time 999 cannot be resumed. Adding one of time
    // 1000 makes resuming possible and posts 38 for its type 0, while a save of type 1 posts 42.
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
        // WriteSaves replaces the list but deletes no archives, so the files of the case before
        // would otherwise stay in the folder.
        std::filesystem::remove_all("Profiles/Ann/Saves");
        WriteSaves("Ann", c.saves);
        CMainMenuWnd& menu = Open();
        EXPECT_TRUE(IsEnabled(&menu, "ButtonLoad"));
        EXPECT_TRUE(IsEnabled(&menu, "ButtonDelete"));
        EXPECT_EQ(IsEnabled(&menu, "ButtonResume"), c.resumable) << c.saves.size();
        // Enter is pressed in the case without a resumable save too, where it must post nothing.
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
    // A result of 0 means the key was handled and 1 that it was not. L gives 0 even when it can do
    // nothing, whereas X gives 1.
    EXPECT_EQ(menu.OnKeyDown('L', 1, 0), 0) << "Load is disabled without profiles";
    EXPECT_EQ(Commands(), std::vector<int>{});
    EXPECT_FALSE(menu.IsHidden());
    EXPECT_EQ(menu.OnKeyDown('X', 1, 0), 1);
    EXPECT_EQ(menu.OnKeyDown('N', 1, 0), 0);
    EXPECT_EQ(Commands(), std::vector<int>{17});
    EXPECT_TRUE(menu.IsHidden());

    MakeTwoProfiles();
    // Time 1 is far from the profile's 1000, so this save cannot be resumed, yet it is enough for
    // L to post 37.
    WriteSaves("Ann", {{u"one", 1, 0, "one", 0}});
    Open();
    EXPECT_EQ(menu.OnKeyDown('L', 1, 0), 0);
    EXPECT_EQ(Commands(), std::vector<int>{37});
    EXPECT_TRUE(menu.IsHidden());
}

TEST_F(MainMenuTest, OnlyYesToTheQuitQuestionLeaves)
{
    const struct {
        const char* answer;  // a button of the question, or null for Escape
        std::vector<int> posted;
    } cases[] = {{"ButtonNo", {}}, {nullptr, {}}, {"ButtonYes", {1}}};
    for (const auto& c : cases) {
        const char* name = c.answer ? c.answer : "Escape";
        CMainMenuWnd& menu = Open();
        std::string asked;
        // The answer is queued first because the question is asked and answered within the click
        // on ButtonQuit. Escape goes through AnswerWithKey, which reads no text, so `asked` stays
        // empty in that case.
        if (c.answer)
            AnswerDialog(c.answer, &asked);
        else
            harness->AnswerWithKey(plat::VK_ESCAPE);
        ASSERT_TRUE(harness->Click("ButtonQuit"));
        // An answer still waiting here would mean that the question never appeared.
        EXPECT_FALSE(harness->HasPendingAnswers()) << name;
        EXPECT_EQ(asked, c.answer ? DialogText("ID_EXIT_CONFIRM_BODY") : "") << name;
        EXPECT_EQ(Commands(), c.posted) << name;
        EXPECT_EQ(menu.IsHidden(), !c.posted.empty()) << name;
    }
}

TEST_F(MainMenuTest, DeletingTheCurrentProfileTakesYesAndLeavesNoRowSelected)
{
    MakeTwoProfiles();
    WriteSaves("Ann", {{u"last", kProfileTime, 0, "last", 0}});
    CMainMenuWnd& menu = Open();
    const std::vector<std::string> both = RowNames(List());
    ASSERT_EQ(both.size(), 2u);
    // MakeTwoProfiles leaves Ann current, so this is the index of the profile that ButtonDelete
    // acts on.
    const int ann = Profiles().GetCurrentIndex();
    ASSERT_GE(ann, 0);

    std::string asked;
    AnswerDialog("ButtonNo", &asked);
    ASSERT_TRUE(harness->Click("ButtonDelete"));
    EXPECT_EQ(asked, DialogText("MSG_PROFILE_DELETION"));
    EXPECT_EQ(RowNames(List()), both) << "No deletes nothing";
    EXPECT_EQ(Profiles().GetCurrentIndex(), ann);
    EXPECT_TRUE(IsEnabled(&menu, "ButtonResume"));
    EXPECT_TRUE(std::filesystem::exists("Profiles/Ann/Saves/last.vfs"));

    AnswerDialog("ButtonYes");
    ASSERT_TRUE(harness->Click("ButtonDelete"));
    EXPECT_FALSE(harness->HasPendingAnswers());
    // Rows follow the order of the profiles, so the survivor is the other of the two: if Ann was
    // at 0, Bob's row both[1] remains.
    EXPECT_EQ(RowNames(List()), std::vector<std::string>{both[ann == 0 ? 1 : 0]});
    EXPECT_FALSE(std::filesystem::exists("Profiles/Ann"));
    // The selection does not move on to Bob, so a second click on Delete cannot remove him by
    // accident.
    EXPECT_EQ(Profiles().GetCurrentIndex(), -1);
    EXPECT_EQ(List()->GetSelectedIndex(), -1);
    for (const char* button : {"ButtonResume", "ButtonLoad", "ButtonDelete"}) EXPECT_FALSE(IsEnabled(&menu, button));
    EXPECT_EQ(Commands(), std::vector<int>{});

    ASSERT_TRUE(harness->Click("GameProfile"));
    EXPECT_EQ(Profiles().GetCurrentIndex(), 0) << "the player selects the profile left";
    // Bob has no saves, which shows that Delete needs just a selected profile.
    EXPECT_TRUE(IsEnabled(&menu, "ButtonDelete"));
}

TEST_F(MainMenuTest, LeavingAppliesTheOptionsOfTheProfileSelectedMeanwhile)
{
    CNewSoundEngine* sound = manager->GetSoundEngine();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->Start(nullptr, false)) << "OpenAL's null back-end opens";
    MakeTwoProfiles();
    // Each profile's own options file with its own master volume.
    const struct {
        const char16_t* name;
        float volume;
    } volumes[] = {{u"Bob", 0.3f}, {u"Ann", 0.8f}};
    for (const auto& profile : volumes) {
        // The options are one shared object and WritePersonalFiles stores them for the current
        // profile, so selecting has to come before setting the volume. Ann is written last and
        // therefore stays current with 0.8.
        Profiles().SelectProfile(Profiles().FindProfileByName(savetest::Name(profile.name)));
        GetGameOptions()->masterVolume = profile.volume;
        ASSERT_EQ(manager->WritePersonalFiles(), 0);
    }
    // The engine starts at Ann's volume, so the later 0.3 can come from nothing but Bob's options.
    sound->SetMasterVolume(0.8f);
    CMainMenuWnd& menu = Open();
    const int bob = Profiles().FindProfileByName(savetest::Name(u"Bob"));
    List()->SelectItem(bob, true);
    EXPECT_EQ(Profiles().GetCurrentIndex(), bob);
    // Selecting the row loads Bob's options at once; the sound engine follows when the menu is
    // hidden.
    EXPECT_FLOAT_EQ(GetGameOptions()->masterVolume, 0.3f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.8f) << "nothing reaches the engine while the menu is shown";
    menu.Hide();
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.3f);
    sound->Stop();
}

}  // namespace
