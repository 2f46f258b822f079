// The credits window from the shipped window file: the pause at the top,
// the scrolling rate, a scroll bar moved by hand and the ways back.
#include "VyxLib/windows/CreditsWnd.h"

#include <gtest/gtest.h>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

constexpr const char* kCreditsFile = "Interface/Configs/Common/CreditsWnd_opt.txt";
// A fraction step of one pixel of the list below.
constexpr float kPixel = 0.001f;

class CreditsWndTest : public ::testing::Test {
protected:
    CreditsWndTest() : window(new CCreditsWnd(kCreditsFile, &harness.GetDesktop()))
    {
        // Credits long enough to scroll whatever the fonts lay out here.
        CGUIListBox* list = window->GetCreditsList();
        for (int row = 0; row < 4; ++row)
            if (CGUIControl* item = list->AddItem("ItemCredits", false)) item->SetHeight(1000, false);
        list->UpdateLayout(false, false);
    }

    float Fraction() const { return window->GetCreditsList()->GetScrollFraction(); }
    // One frame after `ms` milliseconds of GUI time.
    void FrameAfter(int ms)
    {
        harness.GetManager().AdvanceGuiTime(uint32_t(ms - wndtest::CWindowHarness::kFrameMs));
        harness.StepFrames(1);
    }

    wndtest::CWindowHarness harness;
    CCreditsWnd* window;  // the GUI manager's
};

TEST_F(CreditsWndTest, TheCreditsRestFiveSecondsThenScrollAtTheirRate)
{
    ASSERT_GT(window->GetCreditsList()->GetContentSize(), window->GetCreditsList()->GetVisibleSize());
    window->Show();
    FrameAfter(100);  // the first update: the pause starts here
    FrameAfter(4900);
    EXPECT_EQ(Fraction(), 0.0f) << "4.9 s into the pause";
    FrameAfter(100);
    EXPECT_EQ(Fraction(), 0.0f) << "the pause is over; the scroll starts from here";
    FrameAfter(2000);
    EXPECT_NEAR(Fraction(), 0.025f, kPixel);
    FrameAfter(100000);
    EXPECT_EQ(Fraction(), 1.0f) << "the end holds";
}

TEST_F(CreditsWndTest, MovingTheListByHandStopsTheScrollUntilTheNextShowing)
{
    window->Show();
    FrameAfter(100);
    FrameAfter(5000);
    FrameAfter(2000);
    window->GetCreditsList()->SetScrollFraction(0.5f);
    FrameAfter(2000);
    FrameAfter(2000);
    EXPECT_NEAR(Fraction(), 0.5f, kPixel);
    EXPECT_FALSE(window->IsAutoScrolling());
    window->Hide();
    window->Show();
    EXPECT_EQ(Fraction(), 0.0f);
    FrameAfter(100);
    FrameAfter(5000);
    FrameAfter(2000);
    EXPECT_NEAR(Fraction(), 0.025f, kPixel);
}

TEST_F(CreditsWndTest, EscapeAndTheBackButtonReturnToTheMainMenu)
{
    window->Show();
    harness.Key(plat::VK_ESCAPE);
    harness.Click("ButtonBack");
    harness.Key('A', u'a');
    const std::vector<SGUICommand> posted = harness.TakeCommands();
    ASSERT_EQ(posted.size(), 2u);
    for (const SGUICommand& command : posted) {
        EXPECT_EQ(command.command, CCreditsWnd::kBackCommand);
        EXPECT_EQ(command.target, window);
    }
    EXPECT_EQ(window->OnKeyDown('A', 1, 0), 1);
}

}  // namespace
