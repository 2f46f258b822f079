// The tutorial window from the shipped window file over rows of the
// tutorial table: where it puts its container and arrow, the hide box and
// the queue, and the rows it refuses.
#include "VyxLib/windows/TutorialWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

constexpr const char* kFile = "Interface/Configs/Common/TutorialWnd_opt.txt";

// A snapshot taken during the run. ShowTutorial returns only after the window has closed and
// hidden itself, when the placement on show can no longer be observed.
struct SPlacement {
    std::vector<int> arrows;  // the shown arrows
    int left = 0, top = 0, right = 0, bottom = 0;
    bool shown = false;
};

class TutorialWndTest : public ::testing::Test {
protected:
    TutorialWndTest()
    {
        CreateSharedData(nullptr);
        // Tutorials have to be on, since a request made while they are off shows nothing. The
        // shared data comes first because it holds the table that the rows are added to.
        harness.GetManager().GetOptions()->game->tutorial = true;
        window = new CTutorialWnd(kFile, &harness.GetDesktop());
    }
    ~TutorialWndTest() override { DestroySharedData(); }

    // The reference is good only until the next AddRow, as the vector may move its rows when it
    // grows. The row index is the position in the table, while the name counts from 1: the first
    // row is "row1" with index 0.
    SubTutorialWindow& AddRow(int corner, int x, int y, bool arrowVisible)
    {
        std::vector<SubTutorialWindow>& rows = GSharedData()->tutorialWindow.list;
        SubTutorialWindow& row = rows.emplace_back();
        row.name = ("row" + std::to_string(rows.size())).c_str();
        row.rowIndex = int(rows.size()) - 1;
        row.arrowdirectiontype = corner;
        row.arrowx = x;
        row.arrowy = y;
        row.isarrowvisible = arrowVisible;
        row.text = "A hint";
        return row;
    }
    // What the window shows while its run waits; then Ok closes it.
    void RecordAndClose(SPlacement& seen)
    {
        // The answers are used in the order they are queued: the first records the placement, the
        // second presses Ok and ends the run. The snapshot is held by reference, so it must
        // outlive the ShowTutorial call that follows.
        harness.AnswerWith([this, &seen] {
            const CGUIControl* container = window->GetContainer();
            seen.shown = !window->IsHidden();
            seen.left = container->GetAbsoluteX();
            seen.top = container->GetAbsoluteY();
            seen.right = seen.left + container->GetWidth();
            seen.bottom = seen.top + container->GetHeight();
            for (int corner = 1; corner <= 4; ++corner)
                if (!window->GetArrow(corner)->IsHidden()) seen.arrows.push_back(corner);
        });
        harness.AnswerWithClick("ButtonOk");
    }

    wndtest::CWindowHarness harness;
    TutorialManager tutorials;
    CTutorialWnd* window = nullptr;  // the manager's
    const jrx::SVec3 origin{0.0f, 0.0f, 0.0f};
};

TEST_F(TutorialWndTest, TheArrowsCornerLiesOnThePoint)
{
    AddRow(CTutorialWnd::cTopLeft, 0, 0, true);
    AddRow(CTutorialWnd::cTopRight, 700, 300, false);
    AddRow(CTutorialWnd::cBottomLeft, 200, 600, true);
    struct SCase {
        int row;
        bool place;
        int x, y;
        std::vector<int> arrows;
        int cornerX, cornerY;  // the container corner expected on the point
        bool right, bottom;
    };
    // With place set, the given point replaces the row's own and its quarter of the screen picks
    // the corner. At 1000, 800 that is corner 4: the container's right bottom corner lies on the
    // point and the container extends up and to the left, into the screen. Without place, the
    // row's corner and point are used.
    const SCase cases[] = {
        {0, true, 1000, 800, {4}, 1000, 800, true, true},  // lower right quarter
        {0, true, 100, 100, {1}, 100, 100, false, false},  // upper left
        {0, true, 900, 200, {2}, 900, 200, true, false},
        {2, false, 0, 0, {3}, 200, 600, false, true},  // the row's own corner and point
        {1, false, 0, 0, {}, 700, 300, true, false},   // no arrow, still placed by its corner
    };
    for (const SCase& c : cases) {
        // Row 0 serves three cases, so its mark is taken off each time. Otherwise the check after
        // the run would pass on the mark of an earlier case.
        GSharedData()->tutorialWindow.list[size_t(c.row)].processed = false;
        SPlacement seen;
        RecordAndClose(seen);
        window->ShowTutorial(c.row, false, c.place, c.x, c.y);
        EXPECT_TRUE(seen.shown) << c.row;
        EXPECT_EQ(seen.arrows, c.arrows) << c.x << "," << c.y;
        // Only the two edges that meet at the chosen corner are compared. The opposite ones depend
        // on the container's size, which the window file decides.
        EXPECT_EQ(c.right ? seen.right : seen.left, c.cornerX) << c.x << "," << c.y;
        EXPECT_EQ(c.bottom ? seen.bottom : seen.top, c.cornerY) << c.x << "," << c.y;
        EXPECT_TRUE(window->IsHidden());
        EXPECT_TRUE(GSharedData()->tutorialWindow.list[size_t(c.row)].processed);
    }
}

TEST_F(TutorialWndTest, HidingDropsTheQueueAndUnmarksItsRows)
{
    AddRow(CTutorialWnd::cTopLeft, 100, 100, true);
    AddRow(CTutorialWnd::cTopLeft, 100, 100, true);
    AddRow(CTutorialWnd::cTopLeft, 100, 100, true);
    // These two rows wait in the queue and are marked as processed at once, before they have been
    // on the screen. That early mark is what hiding has to take back.
    ASSERT_EQ(tutorials.ShowRow(1, false, 0, 0, false, -1, origin, 0), 0);
    ASSERT_EQ(tutorials.ShowRow(2, false, 0, 0, false, -1, origin, 0), 0);
    ASSERT_TRUE(GSharedData()->tutorialWindow.list[1].processed);

    harness.StepFrames(5);
    // The box is ticked while the hint of row 0 is on show, and Ok then closes it. By the time
    // ShowTutorial returns, tutorials are off and the queue is empty. Rows 1 and 2 are unmarked,
    // so they do not count as seen.
    harness.AnswerWithClick("CheckboxHide");
    harness.AnswerWithClick("ButtonOk");
    window->ShowTutorial(0, false, false, 0, 0);
    EXPECT_FALSE(CTutorialWindowList::AreTutorialsEnabled());
    EXPECT_TRUE(tutorials.GetQueue().empty());
    EXPECT_FALSE(GSharedData()->tutorialWindow.list[1].processed);
    EXPECT_FALSE(GSharedData()->tutorialWindow.list[2].processed);
    EXPECT_TRUE(GSharedData()->tutorialWindow.list[0].processed) << "the hint shown stays shown";
    EXPECT_EQ(tutorials.referenceTime, int(harness.GetManager().GetGuiTime()));

    // No answer is queued for this call. Row 1 staying unmarked shows that the request ended
    // before the window was run.
    window->ShowTutorial(1, false, false, 0, 0);  // tutorials are off: nothing runs
    EXPECT_FALSE(GSharedData()->tutorialWindow.list[1].processed);
}

TEST_F(TutorialWndTest, RefusedRequestsAndEscape)
{
    AddRow(CTutorialWnd::cTopLeft, 100, 100, true).processed = true;
    // A processed row is refused only when the second argument asks for such rows to be skipped.
    // Index 1 is just past the single row, so the upper bound is tested at its edge and -1 tests
    // the lower one.
    EXPECT_FALSE(window->CanShowTutorial(0, true));
    EXPECT_TRUE(window->CanShowTutorial(0, false));
    EXPECT_FALSE(window->CanShowTutorial(1, false)) << "no such row";
    EXPECT_FALSE(window->CanShowTutorial(-1, false));
    // Skipping a processed row, rows outside the table and ids without a
    // row show nothing (a run would wait for an answer and fail).
    window->ShowTutorial(0, true, false, 0, 0);
    window->ShowTutorial(7, false, false, 0, 0);
    window->ShowTutorialById(kUnknownTutorialId, false, false, 0, 0);
    EXPECT_TRUE(window->IsHidden());

    // The row is already processed but may be shown again, as skipping is not asked for. Escape
    // closes the hint as Ok does and leaves tutorials switched on.
    harness.AnswerWithKey(plat::VK_ESCAPE);
    window->ShowTutorial(0, false, false, 0, 0);
    EXPECT_TRUE(window->IsHidden()) << "Escape closed it";
    EXPECT_TRUE(CTutorialWindowList::AreTutorialsEnabled());
}

}  // namespace
