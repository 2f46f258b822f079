// A new campaign as a player starts it in the running program: the main
// menu, the new game window, the first battle (its window is not built
// yet, so the battle is ended by its command), then the globe with the
// geosphere window's controls drawn over it and taking the keys. The frames
// are kept as "campaign_start_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/windows/NewGameWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

using gametest::SPixel;
using gametest::SScreenshot;

// The face of the geosphere window file's buttons.
constexpr SPixel kButtonFace = {96, 104, 120};

class CampaignStartScreenTest : public gametest::CGameRunTest {};

TEST_F(CampaignStartScreenTest, TheMainMenuGivesWayToTheGlobe)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto state = [&] { return manager->GetStateMachine().GetState(); };

    // Input queued before a window's registration is dropped: the key waits for the menu's first frames.
    int frames = 0;
    screen.WaitFor([&] { return manager->GetMainMenuWindow()->IsActive() && ++frames > 10; },
                   [&] { screen.PostKey('N'); });
    screen.WaitFor([&] { return state() == asNewGame; },
                   [&] {
                       CNewGameWnd* window = manager->GetNewGameWindow();
                       window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
                   });
    screen.WaitFor([&] { return state() == asTacticalGame; }, [&] { manager->GetDesktop()->PostCommand(64, nullptr); });
    screen.WaitFor([&] { return state() == asGeosphere; });
    screen.Shoot("campaign_start_globe");
    screen.Check("campaign_start_globe", [&](const SScreenshot& shot) {
        EXPECT_TRUE(manager->GetMainMenuWindow()->IsHidden());
        ASSERT_FALSE(manager->GetGeosphereWnd()->IsHidden());
        EXPECT_TRUE(manager->GetGeosphereWnd()->IsActive()) << "the globe takes the keys";
        for (const char* button : {"ButtonGlobe", "ButtonSystem"})
            EXPECT_GT(screen.ShareNear(shot, *FindControl(manager->GetGeosphereWnd(), button), kButtonFace, 3), 0.5)
                << button << " is drawn over the globe";
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
