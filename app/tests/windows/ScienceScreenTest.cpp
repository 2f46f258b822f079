// The research and manufacture windows in the running program: a new
// campaign without the opening battle (command 20) ends on the globe; the
// navigation button "ButtonResearch" opens the research window on its
// laboratory with a queued project, and "ButtonManufacture" the manufacture
// window, where an item dragged from the catalogue onto the queue is drawn
// in the next frame. Each frame is read back: the rows are drawn in their
// faces of the window file, not left blank.
#include <gtest/gtest.h>

#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace {

using gametest::kListRowFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr SPixel kHandleFace = {72, 88, 120};

class ScienceScreenTest : public gametest::CGameRunTest {
protected:
    // `window` exists, is shown and is the current strategic window.
    static bool IsCurrent(CGUIWnd* window)
    {
        return window && !window->IsHidden() && CStratWindowSwitch::Get().GetCurrentWindow() == window;
    }
};

TEST_F(ScienceScreenTest, TheNavigationButtonsOpenTheWindowsAndTheirRowsAreDrawn)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CGeosphereWnd* globe = nullptr;
    CResearchWnd* research = nullptr;
    CManufactureWnd* manufacture = nullptr;
    int queuedSlot = -1;

    screen.WaitFor([&] { return manager->GetStateMachine().GetState() == asGeosphere && !globe->IsHidden(); });
    for (int frame = 0; frame <= CGeosphereWnd::kSkipFramesAfterShow; ++frame) screen.Then([] {});
    screen.Then([&] {
        std::vector<int> offered;
        GResearchManager()->ListAvailable(offered);
        ASSERT_FALSE(offered.empty());
        GResearchManager()->groups.front().Append(offered.front());
        CGUIButton* button = GetButton(globe, "ButtonResearch");
        globe->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        research = static_cast<CResearchWnd*>(manager->GetWindowByKind(4, true));
        return IsCurrent(research);
    });
    screen.Then([] {});
    screen.Shoot("research_window");
    screen.Check("research_window", [&](const SScreenshot& shot) {
        CGUIControl* lab = research->listLabs->GetItem(0);
        ASSERT_NE(lab, nullptr);
        // The people box covers most of the row; its face shows above and
        // below the box.
        EXPECT_GT(screen.ShareNear(shot, *lab, kListRowFace, 2), 0.1) << "the laboratory's row";
        CGUIControl* project = research->listResearch->GetItem(0);
        ASSERT_NE(project, nullptr);
        EXPECT_FALSE(project->IsHidden());
        EXPECT_GT(screen.ShareNear(shot, *FindControl(project, "ControlItemResearch"), kHandleFace, 1) +
                      screen.ShareNear(shot, *project, kListRowFace, 2),
                  0.3)
            << "the queue's first project";
        EXPECT_FALSE(wndtest::ShownText(FindControl(project, "LabelResearchText")).empty());
    });
    screen.Then([&] {
        CGUIButton* button = GetButton(research, "ButtonManufacture");
        research->OnNotify(button->GetName(), gnButtonClicked, button);
    });
    screen.WaitFor([&] {
        manufacture = static_cast<CManufactureWnd*>(manager->GetWindowByKind(5, true));
        return IsCurrent(manufacture);
    });
    screen.Then([&] {
        // The engine's drop of a catalogue picture onto the queue.
        CGUIControl* row = manufacture->listItems->GetItem(0);
        ASSERT_NE(row, nullptr);
        CGUIControl* picture = GetControl(row, "ControlItemPic");
        manufacture->SetDraggedControl(picture, true);
        manufacture->OnNotify(manufacture->listManufact->GetName(), gnDropped, manufacture->listManufact);
        queuedSlot = GManufactureManager()->groups.front().GetFirstIndex();
    });
    screen.Then([] {});
    screen.Shoot("manufacture_window");
    screen.Check("manufacture_window", [&](const SScreenshot& shot) {
        ASSERT_GE(queuedSlot, 0);
        CGUIControl* order = manufacture->listManufact->GetItem(0);
        ASSERT_NE(order, nullptr);
        EXPECT_FALSE(order->IsHidden());
        EXPECT_EQ(GetListRowValue(*order), queuedSlot);
        EXPECT_GT(screen.ShareNear(shot, *FindControl(order, "ControlManufactItemPic"), kHandleFace, 1) +
                      screen.ShareNear(shot, *order, kListRowFace, 2),
                  0.3)
            << "the new order's row";
    });
    screen.Quit();

    const int code = PlayANewCampaign(screen, [&](CGameWndManager& game) {
        manager = &game;
        globe = game.GetGeosphereWnd();
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
