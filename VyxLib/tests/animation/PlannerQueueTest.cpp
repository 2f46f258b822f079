// The planners' record queues: trimming after a time, the first records,
// swapping and the processed flags.
#include "VyxLib/animation/PlannerQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::unique_ptr<AnimPos> PosAt(int32_t time)
{
    auto pos = std::make_unique<AnimPos>();
    pos->time = time;
    return pos;
}

std::vector<int32_t> Times(const AnimPosQueue& queue)
{
    std::vector<int32_t> times;
    for (int i = 0; i < queue.Count(); ++i) times.push_back(queue.At(i)->time);
    return times;
}

// The record before the time and the one after it compete to become the last one kept; all later
// records go.
TEST(PlannerQueue, TrimAfterKeepsTheCloserOfTheRecordsAroundTheTime)
{
    struct SCase {
        const char* what;
        int32_t time;
        int32_t minTime;
        std::vector<int32_t> kept;
    };
    // At 290 the distances are 90 and 10, so 300 stays; at 210 they are 10 and 90, so 200 is the
    // last. With minTime 201 the record at 200 is too old to end the queue, and 300 stays although
    // it is farther away. A time before all records still leaves the first.
    const SCase cases[] = {
        {"nothing after the time", 400, 0, {100, 200, 300, 400}},
        {"the later one closer", 290, 0, {100, 200, 300}},
        {"the earlier one closer", 210, 0, {100, 200}},
        {"a tie keeps the earlier", 250, 0, {100, 200}},
        {"the earlier one before minTime", 210, 201, {100, 200, 300}},
        {"before every record", 50, 0, {100}},
    };
    for (const SCase& c : cases) {
        AnimPosQueue queue;
        for (int32_t t : {100, 200, 300, 400}) queue.Add(PosAt(t));
        queue.TrimAfter(c.time, c.minTime);
        EXPECT_EQ(Times(queue), c.kept) << c.what;
    }
}

TEST(PlannerQueue, FirstRecordsSwapAndProcessedFlags)
{
    FootStepQueue steps;
    FootStep* a = nullptr;
    FootStep* b = nullptr;
    FootStep* c = nullptr;
    // A null record is not stored: after the two real steps below, FirstThree still fails.
    EXPECT_EQ(steps.Add(nullptr), 0);
    for (uint32_t t : {10u, 20u}) {
        auto step = std::make_unique<FootStep>();
        step->endTime = t;
        step->processed = true;
        steps.Add(std::move(step));
    }
    EXPECT_FALSE(steps.FirstThree(a, b, c)) << "two steps only";
    EXPECT_TRUE(steps.FirstTwo(a, b));
    steps.SwapLastTwo();
    EXPECT_EQ(steps.At(0)->endTime, 20u);
    EXPECT_EQ(steps.At(1)->endTime, 10u);
    // The queue now reads 20, 10 and a default step, so dropping one at each end later leaves 10.
    steps.Add(std::make_unique<FootStep>());
    ASSERT_TRUE(steps.FirstThree(a, b, c));
    EXPECT_EQ(a->endTime, 20u);
    EXPECT_EQ(c, steps.Last());
    steps.ClearProcessed();
    for (int i = 0; i < steps.Count(); ++i) EXPECT_FALSE(steps.At(i)->processed);
    steps.PopFront();
    steps.PopBack();
    ASSERT_EQ(steps.Count(), 1);
    EXPECT_EQ(steps.At(0)->endTime, 10u);
    steps.Clear();
    // Popping from an empty queue must do nothing.
    steps.PopFront();
    EXPECT_TRUE(steps.IsEmpty());
}

}  // namespace
