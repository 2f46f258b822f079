// The modal loop of a window and double presses.
#include <gtest/gtest.h>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/ModalTestDoubles.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"

namespace {

using guitest::SQuitCountingGUI;

class ModalLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ClearMessageQueue();
        app.SetAnyVisible();
        window = new CGUIWnd(&desktop);
        gui.RegisterWindow(window);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        gui.SetFrameLimit(0);
    }
    void TearDown() override { plat::ClearMessageQueue(); }

    guitest::SteppingCounter counter;
    BasicApp app{nullptr, "", &counter};
    DesktopWnd desktop{new SQuitCountingGUI, nullptr, nullptr, 0, 0, 64, 48};
    SQuitCountingGUI& gui = static_cast<SQuitCountingGUI&>(*desktop.GetGUI());
    CGUIWnd* window = nullptr;
};

}  // namespace

TEST_F(ModalLoopTest, EndModalFromATimerEndsTheLoop)
{
    window->AddTimerOnce(100, "End", [](CGUICmdTarget* owner, int) {
        auto* modal = static_cast<CGUIWnd*>(owner);
        modal->SetModalResult(3);
        modal->EndModal();
    });
    window->Hide();
    EXPECT_EQ(window->DoModal(), 3);
    EXPECT_TRUE(window->IsHidden());
    EXPECT_FALSE(window->HasFocus());
    EXPECT_EQ(gui.GetFocusWindow(), nullptr);
}

TEST_F(ModalLoopTest, TheQuitMessageEndsTheLoopAndStaysQueued)
{
    plat::PostMessage(nullptr, kQuitRunMessage, 0, 0);
    window->ModalLoop();
    plat::Message message;
    ASSERT_TRUE(plat::PeekMessage(message, nullptr, 0, 0, plat::PM_NOREMOVE));
    EXPECT_EQ(message.message, kQuitRunMessage);
}

TEST_F(ModalLoopTest, AQuitMessageInTheLoopIsOneQuitRequest)
{
    window->AddTimerOnce(100, "End", [](CGUICmdTarget* owner, int) { static_cast<CGUIWnd*>(owner)->EndModal(); });
    plat::PostQuitMessage(0);
    window->ModalLoop();
    EXPECT_EQ(gui.quitRequests, 1);
}

TEST_F(ModalLoopTest, DoublePresses)
{
    struct SCase {
        std::vector<int> gaps;  // ms before each press after the first
        std::vector<bool> doubles;
    };
    const SCase cases[] = {
        {{400}, {false, true}},
        {{600}, {false, false}},
        {{100, 100}, {false, true, false}},
    };
    for (const SCase& c : cases) {
        int32_t slot = -1;
        std::vector<bool> seen{window->IsDoubleClick(slot)};
        for (const int gap : c.gaps) {
            counter.now += gap - 10;
            gui.FrameTick(app.GetGuiTimers());
            seen.push_back(window->IsDoubleClick(slot));
        }
        EXPECT_EQ(seen, c.doubles);
        counter.now += 1000;
        gui.FrameTick(app.GetGuiTimers());
    }
}
