#include "app/tests/support/NewGameScript.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/windows/NewGameWnd.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

namespace {

constexpr int kObjectiveDialogKind = 3;
// The face of the game's message dialog, which its texts are drawn on.
constexpr SPixel kObjectiveDialogFace{40, 44, 56};

// The lines of text in a row profile of face pixels: runs of rows with
// fewer face pixels than an empty row has.
int ObjectiveInkLines(const std::vector<int>& faceRows)
{
    const int empty = faceRows.empty() ? 0 : *std::max_element(faceRows.begin(), faceRows.end());
    int lines = 0;
    bool inLine = false;
    for (const int row : faceRows) {
        const bool ink = row < empty - 1;
        if (ink && !inLine) ++lines;
        inLine = ink;
    }
    return lines;
}

}  // namespace

void ScriptTheWayIntoTheFirstBattle(CGameScreen& screen, CGameWndManager*& manager)
{
    const auto state = [&manager] { return manager->GetStateMachine().GetState(); };
    // Input queued before a window's registration is dropped: the key waits for the menu's first frames.
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&manager, frames] { return manager->GetMainMenuWindow()->IsActive() && ++*frames > 10; },
                   [&screen] { screen.PostKey('N'); });
    screen.WaitFor([state] { return state() == asNewGame; },
                   [&manager] {
                       CNewGameWnd* window = manager->GetNewGameWindow();
                       window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
                   });
    screen.WaitFor([state] { return state() == asTacticalGame; });
    // The battle opens with its objectives, which say what to do; Enter closes them.
    screen.WaitFor([&manager] { return manager->IsDialogRunning(); },
                   [&screen] { screen.ShootNextFrame("first_battle_objective"); });
    screen.Check("first_battle_objective", [&manager, &screen](const SScreenshot& shot) {
        const CGUIWnd* body =
            FindControl(dynamic_cast<const CVYXDialogWnd*>(manager->GetDialog(kObjectiveDialogKind)), "LabelBodyText");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(DrawnText(body).find("Beat the ferals"), std::string::npos) << DrawnText(body);
        EXPECT_GE(ObjectiveInkLines(screen.RowProfile(shot, *body, kObjectiveDialogFace)), 3)
            << "the objective type, the caption, the goal";
    });
    screen.Then([&screen] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([&manager] { return !manager->IsDialogRunning(); });
    CloseTutorialPages(screen, manager);
    // The pointer rests over the view, away from the edges that scroll it.
    screen.Then([&screen] { screen.PostMouseTo(640, 400); });
}

void ScriptTheWayToTheGlobe(CGameScreen& screen, CGameWndManager*& manager)
{
    const auto state = [&manager] { return manager->GetStateMachine().GetState(); };
    ScriptTheWayIntoTheFirstBattle(screen, manager);
    screen.Then([&manager] { manager->GetDesktop()->PostCommand(64, nullptr); });
    screen.WaitFor([state] { return state() == asGeosphere; });
}

namespace {

// Clicks the page's ButtonOk on every `retryFrames`th call: a page that
// slides in takes the click once it stands.
void ClickOkEvery(CGameScreen& screen, const CGUIWnd& page, int& frames, int retryFrames)
{
    const CGUIWnd* ok = FindControl(&page, "ButtonOk");
    if (ok && ++frames % retryFrames == 0)
        screen.PostClick(ok->GetAbsoluteX() + ok->GetWidth() / 2, ok->GetAbsoluteY() + ok->GetHeight() / 2);
}

}  // namespace

void CloseTutorialPage(CGameScreen& screen, CGameWndManager*& manager, int retryFrames)
{
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&manager, &screen, frames, retryFrames] {
        const CGUIWnd* page = manager->GetTutorialWindow();
        if (page->IsHidden()) return true;
        ClickOkEvery(screen, *page, *frames, retryFrames);
        return false;
    });
}

void CloseTutorialPages(CGameScreen& screen, CGameWndManager*& manager, int quietFrames)
{
    auto frames = std::make_shared<std::array<int, 2>>();  // shown, hidden
    screen.WaitFor([&manager, &screen, frames, quietFrames] {
        const CGUIWnd* page = manager->GetTutorialWindow();
        if (page->IsHidden()) return ++(*frames)[1] > quietFrames;
        (*frames)[1] = 0;
        ClickOkEvery(screen, *page, (*frames)[0], kTutorialRetryFrames);
        return false;
    });
}

}  // namespace gametest
