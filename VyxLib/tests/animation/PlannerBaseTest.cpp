// The humanoid planner base playing its queued steps just in time, and the
// preview planners of the equipment windows.
#include "VyxLib/animation/HumanoidPlannerBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/animation/PreviewPlanners.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/tests/animation/AnimWorld.h"
#include "VyxLib/tests/animation/StepPlanner.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"

namespace animtest {
namespace {

constexpr float kPi = 3.14159265f;

// Fixture with one humanoid unit, its subject and a StepPlanner. The planner is not set as the
// subject's driver here, so steps play when a test calls Update on it with a time of its choice.
class PlannerBaseTest : public AnimWorld {
protected:
    void SetUp() override
    {
        AnimWorld::SetUp();
        std::vector<SFolder> folders = HumanoidFolders();
        folders.push_back(Still("StanceProne/"));
        WriteType("TestMan", folders);
        CBasicAnimSystem::Create(false);
        unit = MakeAnimUnit(kKindMan, "TestMan.txt");
        subject = std::make_unique<HumanoidAnimSubject>(unit.get(), nullptr, nullptr);
        planner = std::make_unique<StepPlanner>(subject.get());
    }
    void TearDown() override
    {
        // Taken down against the order of creation, because the planner was built on the subject
        // and the subject on the unit.
        planner.reset();
        subject.reset();
        AnimWorld::TearDown();
    }

    // A step of `leg` landing at `time` after `lng` ms, `y` along the way;
    // moveStyle 4 crawls.
    FootStep& Step(int leg, int32_t time, int32_t lng, float y, int moveStyle = 1)
    {
        const int slot = moveStyle == 4 ? HumanoidAnimSubject::kCrawl : HumanoidAnimSubject::kWalkMil;
        planner->GetFootSteps().Add(subject->NewFootStep(subject->GetSlot(slot), jrx::SVec3{0.0f, y, 0.0f}, leg, time,
                                                         lng, 0.0f, 0, moveStyle, 0));
        // The queue owns the step, so the reference is good until the step is dropped or the queue
        // is cleared.
        return *planner->GetFootSteps().Last();
    }
    CAnimQueue& Queue(int index) { return *subject->GetHumanoid()->GetQueue(index); }
    // An upper-body request that only a step clearing queue 1 removes.
    void HoldUpperBody()
    {
        subject->PlayCarry(0, 0.0f, 0, 0, 0, 100000, false, 0, 0);
        ASSERT_EQ(Queue(1).GetRequestCount(), 1);
    }

    std::unique_ptr<CVYXUnit> unit;
    std::unique_ptr<HumanoidAnimSubject> subject;
    std::unique_ptr<StepPlanner> planner;
};

TEST_F(PlannerBaseTest, ALoneStepPlaysOnlyWhenProneAndOnlyOnce)
{
    FootStep& walk = Step(1, 1000, 500, 0.0f);
    // The update comes well after the landing at 1000, so it is the missing partner that holds the
    // walk back, not the time.
    planner->Update(2000);
    EXPECT_FALSE(walk.processed);
    EXPECT_EQ(Queue(0).GetRequestCount(), 0);

    planner->GetFootSteps().Clear();
    FootStep& prone = Step(1, 1000, 500, 0.0f, 4);
    // A step starts at its landing time less its length, 1000 - 500 = 500, so 499 is the last
    // millisecond at which it must wait.
    planner->Update(499);
    EXPECT_FALSE(prone.processed) << "its start has not come";
    planner->Update(500);
    EXPECT_TRUE(prone.processed);
    EXPECT_EQ(planner->tilts, 1);
    EXPECT_EQ(Queue(0).GetRequestCount(), 1);
    // Emptied by hand so that a second play of the same step would show up as a new request.
    Queue(0).Clear(true);
    planner->Update(600);
    EXPECT_EQ(Queue(0).GetRequestCount(), 0) << "played once";
    // Setting the flag lifts the processed state for one more play; the play clears it again, so
    // one change gives one replay.
    prone.changed = true;
    planner->Update(700);
    EXPECT_EQ(Queue(0).GetRequestCount(), 1) << "a changed step plays again";
    EXPECT_FALSE(prone.changed);
}

TEST_F(PlannerBaseTest, StepLengthsAreFittedBeforeTheyPlay)
{
    struct SCase {
        const char* what;
        int32_t time;
        uint32_t length;
        uint32_t played;
    };
    // The second step lands at 2000, so a third landing at 2500 has a gap of 500 and a length of
    // 800 is cut to that. Landing at 1900 makes the gap negative and the length 0. The value -5 is
    // stored as 4294967291, which a purely unsigned comparison would cut to 500 instead of 0.
    const SCase cases[] = {
        {"longer than the gap", 2500, 800, 500},
        {"within the gap", 2500, 300, 300},
        {"landing before the previous step", 1900, 300, 0},
        {"negative", 2500, static_cast<uint32_t>(-5), 0},
    };
    for (const SCase& c : cases) {
        planner->GetFootSteps().Clear();
        Step(0, 1000, 500, 0.0f);
        Step(1, 2000, 500, 70.0f);
        FootStep& third = Step(0, c.time, 0, 140.0f);
        // Written after the step is made, so the table's value stands in the field exactly as
        // given when the planner fits it.
        third.length = c.length;
        planner->Update(1000);
        EXPECT_TRUE(third.processed) << c.what;
        EXPECT_EQ(third.length, c.played) << c.what;
    }
}

TEST_F(PlannerBaseTest, AHalfTurnIsPlayedTheWayTheSteppingLegTurns)
{
    // Turning by pi or by -pi ends on the same heading, so the sign can't come from the headings
    // and must come from the legs. With leg 0 in the middle, leg 1 takes the last step and the
    // turn is +pi, seen as a source rotation of -pi; with leg 1 in the middle the signs swap.
    for (const int leg : {1, 0}) {
        planner->GetFootSteps().Clear();
        Queue(0).Clear(true);
        Step(1 - leg, 1000, 500, 0.0f);
        Step(leg, 2000, 500, 70.0f).heading = 0.0f;
        Step(1 - leg, 3000, 500, 140.0f).heading = kPi;
        planner->Update(1000);
        const auto* request = static_cast<const CAnimRequest*>(Queue(0).GetLast());
        ASSERT_NE(request, nullptr) << leg;
        // The walk turns its source back by the turn.
        EXPECT_FLOAT_EQ(request->GetAnimation()->rotation, leg == 0 ? -kPi : kPi) << "leg " << leg;
    }
}

TEST_F(PlannerBaseTest, SoundsWithinAHundredMillisecondsPlayNow)
{
    // The limit is exclusive: a landing 99 ms ahead sounds at once, one exactly 100 ms ahead
    // waits.
    for (const int32_t ahead : {99, 100}) {
        planner->GetFootSteps().Clear();
        planner->sounds.clear();
        Step(1, 1000 + ahead, 500, 0.0f).playSound = true;
        planner->Update(1000);
        EXPECT_EQ(planner->sounds.size(), ahead < 100 ? 1u : 0u) << ahead;
    }
    planner->GetFootSteps().Clear();
    planner->sounds.clear();
    // Two landings are already past and one is 1000 ms ahead. The second update a millisecond
    // later would repeat the first two if the soundPlayed mark were ignored.
    Step(1, 900, 500, 0.0f).playSound = true;
    Step(0, 950, 500, 0.0f).playSound = true;
    Step(1, 2000, 500, 0.0f).playSound = true;
    planner->Update(1000);
    planner->Update(1001);
    EXPECT_EQ(planner->sounds, (std::vector<int32_t>{900, 950})) << "each sound once, in order";
}

TEST_F(PlannerBaseTest, ProneStepsChooseTheCrawlAndLeaveNoCarry)
{
    struct SCase {
        const char* what;
        int secondStyle;
        bool keepUpperBody;
        int tilts;
        int upperRequests;
    };
    // HoldUpperBody puts one request on queue 1 before each case, so the last column tells whether
    // the step left it there (1) or cleared it (0). Only the crawl without keepUpperBody clears
    // it.
    const SCase cases[] = {
        {"a walk pair carries", 1, false, 0, 1},
        {"a prone second step crawls", 4, false, 2, 0},
        {"a crawl keeping the upper body", 4, true, 2, 1},
    };
    for (const SCase& c : cases) {
        planner->GetFootSteps().Clear();
        // The planner adds up its tilt calls, so the count has to start from zero for each case.
        planner->tilts = 0;
        HoldUpperBody();
        Step(0, 1000, 500, 0.0f);
        FootStep& second = Step(1, 2000, 500, 70.0f, c.secondStyle);
        second.keepUpperBody = c.keepUpperBody;
        // The second step starts at 2000 - 500 = 1500, so it is due at 1600.
        planner->Update(1600);
        EXPECT_TRUE(second.processed) << c.what;
        EXPECT_EQ(planner->tilts, c.tilts) << c.what;
        // Queue 0 is not emptied between the cases, so a count of one also shows that the base
        // requests don't pile up.
        EXPECT_EQ(Queue(0).GetRequestCount(), 1) << c.what;
        EXPECT_EQ(Queue(1).GetRequestCount(), c.upperRequests) << c.what;
        // HoldUpperBody expects to find exactly one request after its own, so a request kept by
        // this case must go before the next.
        Queue(1).Clear(true);
    }
}

TEST_F(PlannerBaseTest, OutdatedStepsAreDroppedAndTheNextPlayedAhead)
{
    for (int i = 0; i < 6; ++i) Step(i % 2, 1000 * (i + 1), 500, 70.0f * static_cast<float>(i));
    // The steps land at 1000 to 6000, and 4500 lies between the fourth and the fifth. Those
    // landing at 1000 and 2000 are dropped, leaving 3000, 4000, 5000 and 6000. The one landing at
    // 5000 starts exactly now, and the one landing at 6000 would not start until 5500.
    planner->Update(4500);
    FootStepQueue& steps = planner->GetFootSteps();
    ASSERT_EQ(steps.Count(), 4) << "the steps before the two around now go";
    EXPECT_EQ(steps.At(0)->endTime, 3000u);
    EXPECT_TRUE(steps.At(2)->processed);
    EXPECT_TRUE(steps.At(3)->processed) << "the step after is played ahead";
    planner->Reset();
    EXPECT_TRUE(steps.IsEmpty());
}

TEST_F(PlannerBaseTest, TheHumanoidPreviewShiftsOnceAndCarriesEachNewWeapon)
{
    HumanoidPreviewPlanner preview(subject.get());
    subject->SetDriver(&preview, false);
    EXPECT_FALSE(preview.footOffset[1] == jrx::SVec3(0.0f, 0.0f, 0.0f)) << "the right foot stands in its stance";
    EXPECT_TRUE(preview.footOffset[0] == jrx::SVec3(0.0f, 0.0f, 0.0f));
    // The preview is the subject's driver here, so setting the subject's time is enough to run it.
    subject->SetTime(10, false);
    EXPECT_FALSE(preview.pending);
    EXPECT_EQ(preview.nextLeg, 1);
    EXPECT_EQ(preview.delay, 41 % 8000 + 4000) << "the first draw of seed 1";
    EXPECT_EQ(Queue(0).GetRequestCount(), 1);
    EXPECT_FALSE(preview.footOffset[0] == jrx::SVec3(0.0f, 0.0f, 0.0f)) << "the left foot stands where it stepped";
    // Far beyond the delay of 41 + 4000 = 4041 ms, so a shift that could become pending again
    // would have done so.
    subject->SetTime(60000, false);
    EXPECT_EQ(Queue(0).GetRequestCount(), 1) << "the shift is pending only once";

    EXPECT_EQ(Queue(1).GetRequestCount(), 0) << "no weapon, no carry";
    // The unit holds no weapon, which counts as type 0. Pretending the last type was 3 makes the
    // next update see a change, play one carry and store 0, after which the second update finds
    // nothing new.
    preview.lastWeaponType = 3;
    subject->SetTime(61000, false);
    subject->SetTime(62000, false);
    EXPECT_EQ(Queue(1).GetRequestCount(), 1) << "one carry for the change";
    EXPECT_EQ(preview.lastWeaponType, 0);
    // The preview is a local of this test while the subject lives until TearDown, so it has to be
    // detached here.
    subject->SetDriver(nullptr, false);
    EXPECT_EQ(Queue(0).GetRequestCount(), 0) << "detaching forgets the requests";
}

TEST_F(PlannerBaseTest, TheNonHumanoidPreviewWalksOnTheSpot)
{
    WriteType("TestBeast", {Still("Stance/"), Still("Move/")}, true);
    std::unique_ptr<CVYXUnit> beastUnit = MakeAnimUnit(kKindRobotWalking, "TestBeast.txt");
    NonHumanoidAnimSubject beast(beastUnit.get(), nullptr, nullptr);
    NonHumanoidPreviewPlanner preview(&beast);
    beast.SetDriver(&preview, false);
    beast.SetTime(10, false);
    CAnimQueue& base = *beast.GetSkeletalSubject()->GetQueue(0);
    ASSERT_EQ(base.GetRequestCount(), 1);
    beast.SetTime(20, false);
    EXPECT_EQ(base.GetRequestCount(), 1) << "a new walk only once the queue is empty";
    // Stands in for the walk running out, which is the condition for the next one to be queued.
    base.Clear(true);
    beast.SetTime(30, false);
    EXPECT_EQ(base.GetRequestCount(), 1);
    beast.SetDriver(nullptr, false);
}

}  // namespace
}  // namespace animtest
