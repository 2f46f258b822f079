// GUI timers on a hand-stepped clock: periods per firing, one-shot timers,
// and timers killed by their own handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/tests/ManualCounter.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

class GUITimerTest : public testing::Test {
protected:
    GUITimerTest()
    {
        gui.SetClock(&clock);
        gui.SetFrameLimit(0);
    }

    // One frame of `ms` milliseconds.
    void Frame(int64_t ms)
    {
        counter.Step(ms);
        gui.FrameTick(clock);
    }
    bool OwnerLists(int id) const
    {
        const std::vector<int32_t>& ids = owner->GetTimerIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    guitest::ManualCounter counter;
    jrx::CTimer clock{&counter};
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& gui = *desktop.GetGUI();
    std::unique_ptr<CGUIWnd> owner = std::make_unique<CGUIWnd>(&desktop);
    std::vector<int> periods;  // what each handler call received
};

TEST_F(GUITimerTest, ALongFrameGivesOneCallWithEveryWholePeriod)
{
    const int id = owner->AddTimer(100, "Scroll_system_timer", [this](CGUICmdTarget* target, int count) {
        EXPECT_EQ(target, owner.get());
        periods.push_back(count);
    });
    Frame(350);
    EXPECT_EQ(periods, std::vector<int>{3});
    Frame(40);  // 50 + 40: not yet a period
    Frame(20);
    EXPECT_EQ(periods, (std::vector<int>{3, 1}));
    EXPECT_EQ(gui.GetTimerRunningTime(id), 410u);
    EXPECT_TRUE(owner->HasTimer(id));
}

TEST_F(GUITimerTest, AOneShotTimerRunsOnceAndGoes)
{
    const int id = owner->AddTimerOnce(100, "DoubleClick_system_timer",
                                       [this](CGUICmdTarget*, int count) { periods.push_back(count); });
    EXPECT_TRUE(OwnerLists(id));
    Frame(350);
    Frame(350);
    EXPECT_EQ(periods, std::vector<int>{3});
    EXPECT_FALSE(owner->HasTimer(id));
    EXPECT_FALSE(gui.HasTimerEntry(id));
    EXPECT_FALSE(OwnerLists(id)) << "the owner was told to forget the id";
    EXPECT_EQ(clock.GetTimerCount(), 0) << "the clock entry went with it";
}

TEST_F(GUITimerTest, ATimerKilledInItsOwnHandler)
{
    for (const bool repeating : {true, false}) {
        SCOPED_TRACE(repeating);
        periods.clear();
        int id = -1;
        auto handler = [this, &id](CGUICmdTarget* target, int count) {
            periods.push_back(count);
            target->KillTimer(id);
            // The handler still runs with its captures after the kill.
            periods.push_back(count * 10);
        };
        id = repeating ? owner->AddTimer(100, "Cursor timer", handler) : owner->AddTimerOnce(100, "Once", handler);
        const int other = owner->AddTimer(100, "Other", nullptr);
        Frame(150);
        Frame(150);
        EXPECT_EQ(periods, (std::vector<int>{1, 10}));
        EXPECT_FALSE(gui.HasTimerEntry(id));
        EXPECT_FALSE(OwnerLists(id));
        EXPECT_TRUE(owner->HasTimer(other)) << "other timers keep running";
        owner->KillTimer(other);
    }
    EXPECT_EQ(clock.GetTimerCount(), 0);
}

TEST_F(GUITimerTest, StoppedRestartedAndDeletedOwners)
{
    const int id =
        owner->AddTimer(100, "Scroll_system_timer", [this](CGUICmdTarget*, int count) { periods.push_back(count); });
    Frame(50);
    owner->StopTimer(id);
    EXPECT_FALSE(owner->HasTimer(id));
    EXPECT_TRUE(OwnerLists(id)) << "a stopped timer stays listed";
    Frame(500);
    EXPECT_TRUE(periods.empty());
    EXPECT_EQ(gui.GetTimerRunningTime(id), 50u);
    owner->RestartTimerOnce(200, id);
    Frame(150);
    EXPECT_TRUE(periods.empty()) << "the period counts from the restart";
    Frame(100);
    EXPECT_EQ(periods, std::vector<int>{1});
    EXPECT_FALSE(gui.HasTimerEntry(id)) << "restarted as a one-shot timer";

    const int kept = owner->AddTimer(100, "Scroll_system_timer", nullptr);
    owner.reset();
    EXPECT_FALSE(gui.HasTimerEntry(kept)) << "a deleted window kills its timers";
    EXPECT_EQ(clock.GetTimerCount(), 0);
}

}  // namespace
