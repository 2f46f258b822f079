// The timer component: periodic notifications to its parent while it and
// its ancestors are visible and enabled.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/gui/controls/GUITimerComponent.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"
#include "jrxkit/gui/tests/controls/PointerFixture.h"

namespace {

constexpr int kTick = CGUITimerComponent::kTickNotification;

// A window holding a container "Panel" with the timer component "Tick"
// (`properties` in its PROPERTIES block), on a clock the test steps.
struct STicking : guitest::SPointer {
    explicit STicking(const std::string& properties)
    {
        window = std::make_unique<guitest::CTestWnd>(&desktop);
        // "Panel" sits between window and timer, which gives the tests an ancestor they can hide
        // without touching either.
        const std::string controls =
            "CONTAINER \"Panel\" PROPERTIES WIDTH 100 HEIGHT 100 END_OF_PROPERTIES CONTROLS "
            "TIMER \"Tick\" PROPERTIES " +
            properties +
            " END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Tick\" END_OF_CONTROLS "
            "END_OF_GUI_COMPONENT \"Panel\"";
        result = window->LoadFromString(guitest::WindowText(controls).c_str());
        panel = static_cast<CGUIControl*>(window->FindChild("Panel"));
        // The cast gives null when "Tick" was loaded as another class, and a missing panel gives
        // null too. The tests assert on the pointer before they use it.
        timer = panel ? dynamic_cast<CGUITimerComponent*>(panel->FindChild("Tick")) : nullptr;
    }
    // The ticks the window heard of.
    int Ticks() const
    {
        // The log is never emptied here, so the result is a running total and the tests compare
        // totals, not the ticks of the last frame. Checking the sender keeps other controls'
        // notifications out.
        int count = 0;
        for (const guitest::SNote& note : window->log.notes)
            if (note.code == kTick && note.sender == timer) ++count;
        return count;
    }

    // Being a member of the derived struct, the window is destroyed before the desktop it was made
    // on, which belongs to the base.
    std::unique_ptr<guitest::CTestWnd> window;
    CGUIControl* panel = nullptr;
    CGUITimerComponent* timer = nullptr;
    int result = -1;
};

}  // namespace

TEST(TimerComponent, OneNotificationPerExpiryOrOnePerPeriod)
{
    for (const bool eachPeriod : {false, true}) {
        SCOPED_TRACE(eachPeriod);
        STicking ticking("PERIOD 100");
        ASSERT_EQ(ticking.result, 0);
        ASSERT_NE(ticking.timer, nullptr);
        ticking.timer->SetNotifyEachPeriod(eachPeriod);
        // One frame of 350 ms covers the expiries at 100, 200 and 300 ms. GetLastCount reports 3
        // in both modes; the mode decides only whether that arrives as one notification or three.
        ticking.Frame(350);
        EXPECT_EQ(ticking.timer->GetLastCount(), 3);
        EXPECT_EQ(ticking.Ticks(), eachPeriod ? 3 : 1);
        ticking.Frame(40);
        EXPECT_EQ(ticking.Ticks(), eachPeriod ? 3 : 1) << "390 ms: the fourth period has not passed";
        // The remainder of 50 ms must have been kept: 350 + 40 + 20 = 410 ms passes the 400 ms
        // mark, one period, so the last count drops to 1.
        ticking.Frame(20);
        EXPECT_EQ(ticking.timer->GetLastCount(), 1);
        EXPECT_EQ(ticking.Ticks(), eachPeriod ? 4 : 2);
    }
}

TEST(TimerComponent, SilentWhileAnAncestorIsHiddenOrDisabled)
{
    struct SCase {
        const char* what;
        void (*silence)(STicking&);
        void (*resume)(STicking&);
    };
    // The cases cover the parent, the window above it and the timer itself. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const SCase cases[] = {
        {"hidden panel", [](STicking& t) { t.panel->Hide(); }, [](STicking& t) { t.panel->Show(); }},
        {"disabled window", [](STicking& t) { t.window->Disable(false); }, [](STicking& t) { t.window->Enable(); }},
        {"hidden component", [](STicking& t) { t.timer->Hide(); }, [](STicking& t) { t.timer->Show(); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        STicking ticking("PERIOD 100");
        ASSERT_NE(ticking.timer, nullptr);
        c.silence(ticking);
        // Two periods pass here in silence, and they must not be delivered later.
        ticking.Frame(250);
        EXPECT_EQ(ticking.Ticks(), 0);
        c.resume(ticking);
        EXPECT_EQ(ticking.Ticks(), 0) << "nothing until the next expiry";
        // The total is now 350 ms, so one more expiry is due and just that one is heard.
        ticking.Frame(100);
        EXPECT_EQ(ticking.Ticks(), 1);
    }
}

TEST(TimerComponent, PeriodDefaultsToASecondAndRestartsWhenSet)
{
    STicking ticking("");
    ASSERT_EQ(ticking.result, 0);
    ASSERT_NE(ticking.timer, nullptr);
    EXPECT_EQ(ticking.timer->GetPeriod(), 1000);
    EXPECT_EQ(ticking.timer->GetWidth(), 20);
    // 900 ms stays just short of the default second. Had this time been kept when the period
    // changed, the 150 ms frame below would tick at once against a period of 200.
    ticking.Frame(900);
    EXPECT_EQ(ticking.Ticks(), 0);
    ticking.timer->SetIntProperty("Period (ms)", 200);  // counts from zero again
    EXPECT_EQ(ticking.timer->GetPeriod(), 200);
    ticking.Frame(150);
    EXPECT_EQ(ticking.Ticks(), 0);
    // 150 + 60 = 210 ms since the new period was set, which passes 200 once.
    ticking.Frame(60);
    EXPECT_EQ(ticking.Ticks(), 1);
    // A second timer left running beside the first would tick as well and bring the total to 3.
    ticking.timer->Reinitialize();
    ticking.Frame(210);
    EXPECT_EQ(ticking.Ticks(), 2) << "loading again keeps one timer";
    // The point lies one pixel inside the corner and is still refused, so the component does not
    // catch the mouse.
    EXPECT_FALSE(ticking.timer->HitTest(ticking.timer->GetAbsoluteX() + 1, ticking.timer->GetAbsoluteY() + 1, true));
}
