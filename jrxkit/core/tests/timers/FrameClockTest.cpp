#include "jrxkit/core/timers/FrameClock.h"

#include <gtest/gtest.h>

namespace {

// A counter stepped by hand at `rate` counts a second.
class SteppedCounter : public jrx::IPerfCounter {
public:
    explicit SteppedCounter(int64_t rate) : rate(rate) {}
    int64_t Count() const override { return now; }
    int64_t Frequency() const override { return rate; }
    int64_t now = 0;

private:
    int64_t rate;
};

// A timer manager on the frame clock reads exactly the step per frame, for
// counter rates that are and are not multiples of 1000, while its source
// runs at any pace.
TEST(FrameClockTest, EachFrameIsTheStepWhateverTheSourceDid)
{
    for (const int64_t rate : {int64_t{1000}, int64_t{1000000000}, int64_t{32768}}) {
        SteppedCounter source(rate);
        source.now = 777;
        jrx::CFrameClock clock(&source);
        jrx::CTimer timer(&clock);
        clock.SetFixedStep(200);
        timer.Elapsed();
        uint32_t total = 0;
        for (int frame = 0; frame < 50; ++frame) {
            source.now += frame * 977;
            clock.NextFrame();
            total += timer.Elapsed();
            EXPECT_EQ(timer.Elapsed(), 0u) << "the clock stands within a frame";
        }
        EXPECT_EQ(total, 50u * 200u) << "rate " << rate;
    }
}

TEST(FrameClockTest, FollowsItsSourceUntilFixedAndNeverGoesBackAfter)
{
    SteppedCounter source(1000);
    jrx::CFrameClock clock(&source);
    EXPECT_FALSE(clock.IsFixed());
    source.now = 40;
    clock.NextFrame();
    EXPECT_EQ(clock.Count(), 40) << "a following clock reads its source";
    clock.SetFixedStep(100);
    source.now = 45;
    EXPECT_EQ(clock.Count(), 40);
    for (int i = 0; i < 5; ++i) clock.NextFrame();
    EXPECT_EQ(clock.Count(), 540);
    clock.SetFixedStep(0);
    EXPECT_EQ(clock.Count(), 540) << "the source behind the fixed clock is caught up to";
    source.now = 50;
    EXPECT_EQ(clock.Count(), 545);
}

}  // namespace
