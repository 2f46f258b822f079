// The loading screen from the shipped window file: which progress reports it
// shows, the continue step (once per showing, by the mode, after the
// debriefing's confirmation) and the order of its pictures.
#include "VyxLib/windows/LoadingScreenWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

constexpr const char* kLoadingScreenFile = "Interface/Configs/Common/LoadingScreenWnd_opt.txt";

class LoadingScreenWndTest : public ::testing::Test {
protected:
    // The desktop comes from harness, so harness must stay declared above screen: members are
    // built in declaration order, whatever order the initialisers have. The other way round, the
    // window would be given the desktop of a harness not yet built.
    LoadingScreenWndTest() : screen(new CLoadingScreenWnd(kLoadingScreenFile, &harness.GetDesktop()))
    {
        // The texts are looked up as in the program.
        LocalizationPack::InstallLookup();
    }

    // Taking the commands also empties the harness's list, so each call answers only what was
    // posted since the call before. A second call that returns nothing therefore proves that no
    // command was repeated.
    std::vector<int> Posted()
    {
        std::vector<int> commands;
        for (const SGUICommand& command : harness.TakeCommands()) {
            EXPECT_EQ(command.target, screen);
            commands.push_back(command.command);
        }
        return commands;
    }

    wndtest::CWindowHarness harness;
    CLoadingScreenWnd* screen;  // the GUI manager's
};

TEST_F(LoadingScreenWndTest, ShowsTheReportsOfItsJobWithTheBarClampedAndThePercentAsGiven)
{
    screen->SetJobId(0);
    screen->Show();
    const struct {
        int jobId;
        int percent;
        int bar;  // the bar afterwards
        const char* label;
    } reports[] = {
        {0, 45, 45, "45 %"}, {1, 80, 45, "45 %"}, {0, 150, 100, "150 %"}, {1, 10, 100, "150 %"}, {0, -5, 0, "-5 %"}};
    // The showing belongs to job 0, so the report of 80 from job 1 leaves both bar and label at
    // 45. The report of 150 fills the bar to 100 while the label still reads "150 %", and -5
    // empties the bar but is written out as "-5 %".
    for (const auto& report : reports) {
        screen->ReportProgress(report.jobId, report.percent, "ID_LOAD_CREATING_GAME");
        EXPECT_EQ(screen->GetProgressBar()->GetPercent(), report.bar) << report.jobId << " " << report.percent;
        EXPECT_EQ(wndtest::ShownText(screen->GetPercentLabel()), report.label) << report.jobId << " " << report.percent;
    }
    EXPECT_EQ(wndtest::ShownText(screen->GetMessageLabel()), "Creating the game...");
    screen->Hide();
    // The job number matches here and the bar stands at 0 after the last report, so only the
    // hidden state can keep the 70 from appearing.
    screen->ReportProgress(0, 70, "");
    EXPECT_EQ(screen->GetProgressBar()->GetPercent(), 0) << "a hidden screen takes no report";
}

TEST_F(LoadingScreenWndTest, EachModePostsItsCommandOnceAShowing)
{
    // The position in the table is the mode. Modes 0 to 5 post one command each, mode 6 posts
    // none, and mode -1, which cannot be an index, is looked up in the last entry, also empty.
    const std::vector<std::vector<int>> commands = {{21}, {65}, {67}, {70}, {72}, {53}, {}, {}};
    for (int mode = -1; mode <= 6; ++mode) {
        const std::vector<int>& expected = commands[size_t(mode == -1 ? 7 : mode)];
        screen->SetMode(mode);
        // A job run through the screen continues at its end ...
        screen->Show();
        int runs = 0;
        screen->RunBusyJob(1, [&](CLoadingScreenWnd* shown) { return ++runs + (shown == screen ? 0 : 100); });
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(screen->GetJobId(), 1);
        // No frame has run since the job ended, so the command must be posted before RunBusyJob
        // returns. The three frames that follow must not add a second one.
        EXPECT_EQ(Posted(), expected) << mode;
        harness.StepFrames(3);
        EXPECT_EQ(Posted(), std::vector<int>{}) << mode;
        // ... a load run by the handler itself on the first frame after it.
        screen->Hide();
        // Hiding and showing again starts a new showing, which may post once more. Showing alone
        // posts nothing here; the command appears only when frames run.
        screen->Show();
        EXPECT_EQ(Posted(), std::vector<int>{}) << mode;
        harness.StepFrames(3);
        EXPECT_EQ(Posted(), expected) << mode;
        screen->Hide();
    }
}

TEST_F(LoadingScreenWndTest, AJobRunInsideAJobContinuesTheShowingOnce)
{
    screen->SetMode(4);
    screen->Show();
    // The inner job switches to mode 5 before it ends, so the one command is 53 and not the 72 of
    // mode 4. Two job ends happen in the same showing, and a second 53 would mean that the outer
    // end continued it again.
    screen->RunBusyJob(0, [](CLoadingScreenWnd* shown) {
        shown->SetMode(5);
        shown->RunBusyJob(1, [](CLoadingScreenWnd*) { return 0; });
        return 0;
    });
    EXPECT_EQ(Posted(), std::vector<int>{53});
}

TEST_F(LoadingScreenWndTest, EnterIsTakenInAPlainShowing)
{
    screen->Show();
    // Enter gives 0 while Escape and a letter give 1, so a caller can tell the key the screen
    // takes from those it leaves alone.
    EXPECT_EQ(screen->OnKeyDown(plat::VK_RETURN, 1, 0), 0);
    EXPECT_EQ(screen->OnKeyDown(plat::VK_ESCAPE, 1, 0), 1);
    EXPECT_EQ(screen->OnKeyDown('A', 1, 0), 1);
}

TEST_F(LoadingScreenWndTest, TheDebriefingWaitsForOkOrEnterBeforeTheCommand)
{
    // Both passes use the same window. The mode and the debriefing are set again in each, since
    // hiding turns the display back to plain.
    for (const bool byKey : {false, true}) {
        screen->SetMode(4);
        screen->SetDebriefing();
        screen->Show();
        EXPECT_TRUE(screen->GetOkButton()->IsHidden());
        // The answer is queued before the job starts because RunBusyJob itself waits for the
        // confirmation at the end of the job. Queued afterwards, it would come too late to release
        // the wait.
        harness.AnswerWith([&] {
            EXPECT_EQ(Posted(), std::vector<int>{}) << "nothing before the player confirms";
            EXPECT_FALSE(screen->GetOkButton()->IsHidden());
            if (byKey)
                harness.Key(plat::VK_RETURN);
            else
                harness.Click("ButtonOk");
        });
        screen->RunBusyJob(0, [](CLoadingScreenWnd*) { return 0; });
        // The expectations inside the answer count only if the answer ran. An empty queue shows
        // that the wait did happen and used it.
        EXPECT_FALSE(harness.HasPendingAnswers());
        EXPECT_EQ(Posted(), std::vector<int>{72}) << byKey;
        screen->Hide();
        EXPECT_EQ(screen->GetDisplayKind(), CLoadingScreenWnd::dkPlain) << "a hide ends the debriefing";
    }
}

TEST_F(LoadingScreenWndTest, ShowingsWalkThroughTheShuffledPicturesAndShuffleAgain)
{
    std::vector<std::string> shown;
    // Six showings make two full rounds of the three pictures. The picture is read before the
    // hide, while it is on the screen.
    for (int showing = 0; showing < 6; ++showing) {
        screen->Show();
        shown.emplace_back(screen->GetShownPicture().CStr());
        screen->Hide();
    }
    std::vector<std::string> pictures;
    for (const tvk::CHappyString& picture : screen->GetPictures()) pictures.emplace_back(picture.CStr());
    ASSERT_EQ(pictures.size(), 3u);
    // A reverse search limited to position 0 can match only at the start, so this is a test for
    // the folder prefix.
    for (const std::string& picture : pictures) EXPECT_EQ(picture.rfind("Interface/Textures/Loading/", 0), 0u);
    std::sort(pictures.begin(), pictures.end());
    // The rounds start at showings 0 and 3, covering 0 to 2 and 3 to 5. Each is sorted before the
    // comparison, as the shuffled order is free but a picture repeated or left out within a round
    // is not.
    for (const size_t round : {0u, 3u}) {
        std::vector<std::string> walk(shown.begin() + long(round), shown.begin() + long(round) + 3);
        std::sort(walk.begin(), walk.end());
        EXPECT_EQ(walk, pictures) << "each picture once in round " << round / 3;
    }
}

TEST_F(LoadingScreenWndTest, WithoutPicturesTheBackgroundStaysAsItIs)
{
    vfstest::CMemoryFileSystem empty;
    tvk::CVirtualFileSystem* packed = tvk::GetGlobalFileSystem();
    // The empty file system is in place just for Show, where the pictures are looked for; the
    // window itself was already read from the packed content. The packed one goes back before any
    // check, as the empty one lives only as long as this function.
    tvk::SetGlobalFileSystem(&empty);
    screen->Show();
    tvk::SetGlobalFileSystem(packed);
    EXPECT_TRUE(screen->GetPictures().empty());
    EXPECT_STREQ(screen->GetShownPicture().CStr(), "");
    EXPECT_EQ(screen->GetProgressBar()->GetPercent(), 0);
}

}  // namespace
