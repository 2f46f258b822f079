// The whole program asked to end from outside (SIGTERM, raised inside the
// running program, whose handler only notes it): at the main menu and
// inside a modal dialog of a battle, the run ends as a quit ends it, with
// code 0 and the profiles written, and nothing more of the script runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/windows/NewGameWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

namespace fs = std::filesystem;

class TerminationRunTest : public gametest::CGameRunTest {};

TEST_F(TerminationRunTest, ASigtermEndsTheRunInOrderAtTheMenuAndInsideADialog)
{
    for (const bool inBattle : {false, true}) {
        SCOPED_TRACE(inBattle ? "inside the battle's objectives" : "at the main menu");
        fs::remove_all(run / "Profiles");
        gametest::CGameScreen screen;
        CGameWndManager* manager = nullptr;
        bool ranOn = false;
        screen.WaitFor([&] { return manager->GetMainMenuWindow()->IsActive(); });
        if (inBattle) {
            screen.Then([&] { manager->GetDesktop()->PostCommand(17, nullptr); });
            screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asNewGame; },
                           [&] {
                               CNewGameWnd* window = manager->GetNewGameWindow();
                               window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
                           });
            screen.Step("the objectives shown", 1200);
            screen.WaitFor([&] { return manager->IsDialogRunning(); });
        }
        screen.Then([] { raise(SIGTERM); });
        gametest::Frames(screen, 3);
        screen.Then([&] { ranOn = true; });
        screen.Quit();
        EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
        EXPECT_FALSE(ranOn) << "the run ended at the request";
        EXPECT_TRUE(fs::exists(run / "Profiles/ProfilesInfo.txt")) << "written as at any end";
    }
}

}  // namespace
