/*
 * Checks how a humanoid subject chooses its folders, measures its gait and queues animations,
 * using the analytic skeleton so that each expected value can be computed. The fixture writes one
 * type, creates the animation system and builds a subject on a fresh unit. Most tests then call
 * one Play method and inspect the last request of a queue, or evaluate a bone at its start (0) and
 * end (1). Body motions are read from queue 0 and carry blends from queue 1.
 */
#include "VyxLib/animation/HumanoidAnimSubject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/tests/animation/RecordingDriver.h"
#include "VyxLib/tests/animation/AnimWorld.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"

namespace animtest {
namespace {

constexpr float kRadiansPerDegree = 0.0174533f;

using tvk::test::PrintReport;

class HumanoidTest : public AnimWorld {
protected:
    // The order matters: the base makes the folder and parameter file, WriteType needs them, and
    // Create comes once the type is on disk.
    void SetUp() override
    {
        AnimWorld::SetUp();
        std::vector<SFolder> folders = HumanoidFolders();
        // Turns play the left foot's stride still and the right one's
        // moving 40 along y, so the leg they chose shows.
        folders.push_back({"TurnMil/", "LEG", {{"still.anim", "PARAM LEG 0"}, {"step.anim", "PARAM LEG 1"}}});
        WriteType("TestMan", folders);
        CBasicAnimSystem::Create(false);
    }
    void TearDown() override
    {
        // The subject goes while the animation system still exists, since the base's TearDown
        // destroys that system.
        subject.reset();
        AnimWorld::TearDown();
    }
    // The returned reference is valid until the next Make, which replaces the subject. The units
    // stay in the list because each subject is given only a raw pointer to its unit.
    HumanoidAnimSubject& Make(int kind, const std::string& type = "TestMan.txt")
    {
        units.push_back(MakeAnimUnit(kind, type));
        subject = std::make_unique<HumanoidAnimSubject>(units.back().get(), nullptr, nullptr);
        return *subject;
    }
    CAnimQueue& Queue(int index) { return *subject->GetHumanoid()->GetQueue(index); }
    // The cast is unchecked and the queue must not be empty, so tests assert the request count
    // before they call this.
    CAnimRequest* Last(int index) { return static_cast<CAnimRequest*>(Queue(index).GetLast()); }

    std::vector<std::unique_ptr<CVYXUnit>> units;
    std::unique_ptr<HumanoidAnimSubject> subject;
};

TEST_F(HumanoidTest, FolderSetsFollowTheBodyKind)
{
    using S = HumanoidAnimSubject;
    // The last two rows are numbers outside the known kinds; they must give no set, not a wrong
    // one.
    const std::pair<int, S::EFolderSet> kinds[] = {{kKindMan, S::kSetA},
                                                   {kKindWoman, S::kSetA},
                                                   {kKindFeralMistress, S::kSetA},
                                                   {kKindVorekanRebel, S::kSetB},
                                                   {kKindVorekanOriginal, S::kSetB},
                                                   {kKindVeskaranSub, S::kSetB},
                                                   {kKindFeralSoldier, S::kSetC},
                                                   {kKindFeralMystic, S::kSetC},
                                                   {kKindRobotMech, S::kSetD},
                                                   {kKindRobotWalking, S::kSetNone},
                                                   {kKindRobotLevitating, S::kSetNone},
                                                   {kKindRobotWheeled, S::kSetNone},
                                                   {kKindRobotGreatSpider, S::kSetNone},
                                                   {kKindWormSub, S::kSetNone},
                                                   {kKindOther, S::kSetNone},
                                                   {99, S::kSetNone},
                                                   {-1, S::kSetNone}};
    for (const auto& [kind, set] : kinds) EXPECT_EQ(S::FolderSetOf(kind), set) << kind;
    struct SName {
        S::EFolderSet set;
        int slot;
        const char* name;
    };
    // Null is a valid answer: for slots just outside the range (0 and 39), for slots the set has
    // no folder for, and for the empty set. Two slots may share a folder, as 1 and 4 do in set B.
    const SName names[] = {
        {S::kSetA, 1, "MoveWalkMil/"}, {S::kSetB, 1, "MoveWalk/"}, {S::kSetB, 4, "MoveWalk/"},
        {S::kSetC, 2, "MoveWalk/"},    {S::kSetD, 2, "MoveWalk/"}, {S::kSetA, 3, "MoveCrawl/"},
        {S::kSetB, 3, nullptr},        {S::kSetA, 28, nullptr},    {S::kSetA, 37, nullptr},
        {S::kSetA, 29, "StandUp/"},    {S::kSetD, 29, nullptr},    {S::kSetB, 16, "StanceStandCarry/"},
        {S::kSetA, 0, nullptr},        {S::kSetA, 39, nullptr},    {S::kSetNone, 1, nullptr}};
    for (const SName& n : names) {
        const char* name = S::FolderName(n.set, n.slot);
        if (!n.name)
            EXPECT_EQ(name, nullptr) << n.set << " " << n.slot;
        else
            EXPECT_STREQ(name, n.name) << n.set << " " << n.slot;
    }
}

TEST_F(HumanoidTest, GaitOfAKnownSkeleton)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    ASSERT_NE(man.GetSlot(HumanoidAnimSubject::kWalkMil), nullptr);
    // The type has no "MoveRun/" folder, so the slot stays null and the run entry below keeps its
    // default of 25.
    EXPECT_EQ(man.GetSlot(HumanoidAnimSubject::kRun), nullptr);
    // Walks: the feet apart across by 20 cos(yaw) and along by 20 sin(yaw).
    for (int leg = 0; leg < 2; ++leg) {
        // The even entries hold the walk in four directions, then run and crawl. The two across
        // strides are 20 cos(0) = 20 and 20 cos(60) = 10, the two along are 20 sin(30) = 10 and 20
        // sin(90) = 20.
        const auto& row = man.strideTable[static_cast<size_t>(leg)];
        EXPECT_NEAR(row[0], 20.0f, 0.01f) << "forward, yaw 0";
        EXPECT_NEAR(row[2], 10.0f, 0.01f) << "backward, yaw 60";
        EXPECT_NEAR(row[4], 10.0f, 0.01f) << "at 270, yaw 30";
        EXPECT_NEAR(row[6], 20.0f, 0.01f) << "at 90, yaw 90";
        EXPECT_EQ(row[8], 25.0f) << "no run folder";
        EXPECT_NEAR(row[10], 30.0f, 0.01f) << "the crawl moves the root 30 back";
    }
    // The stance, seen turned half round: the left foot 10 to the right.
    ExpectNear(man.firstFootOffset[0], jrx::SVec3{10.0f, 0.0f, 0.0f}, "first foot");
    ExpectNear(man.secondFootOffset[0], jrx::SVec3{-10.0f, 0.0f, 0.0f}, "second foot");
    EXPECT_EQ(man.headBone, 7);
    EXPECT_NE(man.upperBodyMask, nullptr);
    // Half of a table entry: 20 gives 10, here with a negative sign, and the crawl's 30 gives 15.
    EXPECT_EQ(man.HalfStride(nullptr, 1, 0, 1, 0), -10.0f);
    EXPECT_EQ(man.HalfStride(nullptr, 0, 0, 4, 0), 15.0f) << "crawling";
}

TEST_F(HumanoidTest, RobotsGetNoFoldersAndDefaultStrides)
{
    HumanoidAnimSubject& robot = Make(kKindRobotWalking);
    // The skeleton type itself is loaded; it is the body kind that has no folder set. All strides
    // therefore stay at their defaults, 25 for walk and run and 40 for the crawl, although the
    // type contains the folders.
    ASSERT_NE(robot.GetHumanoid()->GetSkeletonType(), nullptr);
    for (int slot = 1; slot <= HumanoidAnimSubject::kSlotCount; ++slot) EXPECT_EQ(robot.GetSlot(slot), nullptr);
    for (int m : {0, 2, 4, 6, 8}) EXPECT_EQ(robot.strideTable[0][static_cast<size_t>(m)], 25.0f) << m;
    EXPECT_EQ(robot.strideTable[1][10], 40.0f);
    ExpectNear(robot.firstFootOffset[0], jrx::SVec3{0, 0, 0}, "no stance");
    FootStep a;
    FootStep b;
    // Each of these calls lacks the folders it needs and must return without queueing anything,
    // even the carry blend with its force flag set.
    robot.PlayCrawlStep(a, b);
    jrx::SVec3 pos{0, 0, 0};
    robot.PlayStanceShift(pos, 0, 0.0f, 0.0f, 0, 100);
    robot.PlayCarryBlend(0, 1, 0, 0, 2, 0, 0, 0, 0, 100, true);
    EXPECT_EQ(Queue(0).GetRequestCount(), 0);
}

TEST_F(HumanoidTest, AnimationNamesAreCutByLength)
{
    // Each child process runs the fixture again before its statement. Exit code 66 stands for a
    // fatal report, so a 0 in the first case also shows that there was none.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exactly the folder: no type and no report.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
            Make(kKindMan, "");
            std::exit(subject->GetHumanoid()->GetSkeletonType() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The sub-race's path is "units/anims/Nope.txt", yet the report names only "Nope.txt": the
    // folder part is cut off before the lookup.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
            Make(kKindMan, "Nope.txt");
            std::exit(0);
        },
        testing::ExitedWithCode(66), "HumanoidAnimSubject.*Cannot find skeleton type \"Nope.txt\"");
}

// The angle is brought into the half circle by adding or taking 360 once: 190 becomes -170 and
// -190 becomes 170. A wrapped angle above 0 plays the left leg's stride, and 0 or below the right
// leg's. Zero is tested before wrapping, so 0 plays nothing while 360 wraps to 0 and is still
// played.
TEST_F(HumanoidTest, TurnStepsWrapTheAngleOnceAndPickTheLeg)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    CAnimType* turn = dynamic_cast<CAnimType*>(man.GetHumanoid()->GetSkeletonType()->FindAnimType("TurnMil/"));
    ASSERT_NE(turn, nullptr);
    g_animLiftEnabled = false;
    struct SCase {
        float angle;
        bool played;
        float turnDegrees;
        float rise;  // 40 for the right leg's stride
    };
    const SCase cases[] = {{0.0f, false, 0, 0},           {360.0f, true, 0.0f, 40.0f}, {190.0f, true, -170.0f, 40.0f},
                           {-190.0f, true, 170.0f, 0.0f}, {90.0f, true, 90.0f, 0.0f},  {-30.0f, true, -30.0f, 40.0f}};
    FootStep s1, s2, s3, s4;
    for (const SCase& c : cases) {
        // Each case starts from an empty queue, so the count of 0 or 1 below belongs to this angle
        // alone.
        Queue(0).Clear(true);
        man.PlayTurnSteps(turn, s1, s2, s3, s4, c.angle, 0, 500);
        ASSERT_EQ(Queue(0).GetRequestCount(), c.played ? 1 : 0) << c.angle;
        if (!c.played) continue;
        CAnimRequest& request = *Last(0);
        // The animation stores radians, so the case of 190 expects -170 x 0.0174533, about -2.967.
        EXPECT_NEAR(request.GetAnimation()->rotation, c.turnDegrees * kRadiansPerDegree, 1e-4f) << c.angle;
        EXPECT_EQ(request.liftWeightType, 1);
        jrx::SVec3 start;
        jrx::SVec3 end;
        // The root's own stride, without the turn: at 0 and 1 the turn is 0 and whole.
        request.GetAnimation()->SetRotation(0.0f, 0.0f, 1.0f);
        ASSERT_TRUE(man.EvaluateBoneAt(request, 0, 0.0f, jrx::SVec3{0, 0, 0}, start));
        ASSERT_TRUE(man.EvaluateBoneAt(request, 0, 1.0f, jrx::SVec3{0, 0, 0}, end));
        EXPECT_NEAR((end - start).Length(), c.rise, 0.05f) << c.angle;
    }
    // This is a global switch, so it is put back for the tests that follow.
    g_animLiftEnabled = true;
}

TEST_F(HumanoidTest, StridesStayInBoundsAndStartFromSeedOne)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    float length = 0.0f;
    float timeFactor = 0.0f;
    CAnimType* animType = nullptr;
    // This call has to stay the first one in the test: the expected length uses the generator's
    // first draw after the seeding in SetUp. It works out at 52.5 x 0.950125, about 49.88.
    man.PlanStride(0, 1, 0, 0, 1.0f, 1.3f, length, timeFactor, animType);
    // 75 (the stride of a man) x 0.7 x (0.95 + 0.1 x 41 / 32768): the first draw from seed 1 is 41.
    EXPECT_NEAR(length, 52.5f * (0.95f + 0.1f * 41.0f / 32768.0f), 1e-3f);
    EXPECT_EQ(timeFactor, 1.0f);
    EXPECT_EQ(animType, man.GetSlot(HumanoidAnimSubject::kWalkCiv));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative, huge and not-a-number speeds must all end between 35 and 200. A length that
    // was not a number would fail too, as it compares false with both bounds.
    const float speeds[] = {0.0f, 0.5f, 5.0f, 1e30f, nan, -1.0f};
    for (int moveKind = 0; moveKind <= 5; ++moveKind)
        for (int pace = 0; pace <= 2; ++pace)
            for (int dirKind : {0, 2, 4, 6})
                for (float speed : speeds)
                    for (float factor : {0.0f, 1.0f, 100.0f}) {
                        man.PlanStride(moveKind % 2, moveKind, pace, dirKind, factor, speed, length, timeFactor,
                                       animType);
                        EXPECT_GE(length, 35.0f);
                        EXPECT_LE(length, 200.0f);
                        EXPECT_NE(animType, nullptr);
                    }
    // Make destroys the previous subject, so `man` must not be used from here on.
    HumanoidAnimSubject& mech = Make(kKindRobotMech);
    mech.PlanStride(0, 3, 1, 0, 10.0f, 10.0f, length, timeFactor, animType);
    EXPECT_EQ(length, 200.0f) << "1.6 x 130 is capped";
}

TEST_F(HumanoidTest, StanceShiftStandsOnTheOtherFootAndLiftsTheStep)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    for (int leg : {0, 1}) {
        Queue(0).Clear(true);
        const jrx::SVec3 target{100.0f, 50.0f, 2.0f};
        // The position goes in as the place of the foot that stands and comes back as the place
        // where the stepping foot ends, so `target` keeps the original for the comparisons.
        jrx::SVec3 pos = target;
        man.PlayStanceShift(pos, leg, 0.3f, 5.0f, 1000, 500);
        ASSERT_EQ(Queue(0).GetRequestCount(), 1);
        CAnimRequest& request = *Last(0);
        EXPECT_EQ(request.startTime, 1000u);
        EXPECT_EQ(request.endTime, 1500u);
        EXPECT_EQ(request.rotation, 0.3f);
        EXPECT_EQ(request.liftWeightType, 1);
        EXPECT_EQ(request.GetAnimation()->GetCount(), 2) << "a blend of the two feet";
        // Leg 0 steps with the left foot and leg 1 with the right; the opposite toe is the one
        // that must hold its place.
        const int other = leg == 0 ? kRightToe : kLeftToe;
        const int stepping = leg == 0 ? kLeftToe : kRightToe;
        jrx::SVec3 at;
        ASSERT_TRUE(man.EvaluateBoneAt(request, other, 0.0f, request.translation, at));
        ExpectNear(at, target, "the other foot at the start");
        ASSERT_TRUE(man.EvaluateBoneAt(request, other, 1.0f, request.translation, at));
        EXPECT_NEAR(at.x, target.x, 0.05f);
        EXPECT_NEAR(at.y, target.y, 0.05f);
        ASSERT_TRUE(man.EvaluateBoneAt(request, stepping, 1.0f, request.translation, at));
        // With the target at height 2 and a lift of 5, the stepping foot ends at 7. The standing
        // foot's height is checked only at the start; at the end just its x and y are.
        EXPECT_NEAR(at.z, target.z + 5.0f, 0.05f) << "the stepping foot raised";
        ExpectNear(pos, at, "returned: the stepping foot's end");
    }
}

TEST_F(HumanoidTest, CrawlStepIsTimedByTheStepAndPlacesTheRoot)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    FootStep s1;
    FootStep s2;
    s1.plantedPosition.Set(0.0f, 0.0f, 0.0f);
    s2.plantedPosition.Set(30.0f, 40.0f, 0.0f);
    // The second step sets the time: the request ends at its end time, 1000, and starts its length
    // earlier, at 1000 - 400 = 600.
    s2.endTime = 1000;
    s2.length = 400;
    s1.bodyRotation = {0.0f, 0.0f, 0.0f, 1.0f};
    // Half angles again: 0.25 stands for a turn of 0.5 radians about z, and 0.1 on the next line
    // for 0.2 about x. Different axes keep the body's and the upper body's rotation from being
    // confused.
    s2.bodyRotation = {0.0f, 0.0f, std::sin(0.25f), std::cos(0.25f)};
    s2.upperBodyRotation = {std::sin(0.1f), 0.0f, 0.0f, std::cos(0.1f)};
    man.PlayCrawlStep(s1, s2);
    ASSERT_EQ(Queue(0).GetRequestCount(), 1);
    CAnimRequest& request = *Last(0);
    EXPECT_EQ(request.startTime, 600u);
    EXPECT_EQ(request.endTime, 1000u);
    EXPECT_TRUE(request.hasStartEndRotation);
    EXPECT_EQ(request.endRotation, s2.bodyRotation);
    ASSERT_EQ(request.GetModifierCount(), 1);
    // The cast is unchecked; the assertion above guarantees only that there is a modifier to look
    // at.
    auto* modifier = static_cast<CRotAnimModifier*>(request.GetModifier(0));
    EXPECT_TRUE(modifier->animateRotation);
    EXPECT_EQ(modifier->endRotation, s2.upperBodyRotation);
    EXPECT_EQ(modifier->mask, man.GetHumanoid()->upperBodyMask);
    jrx::SVec3 at;
    ASSERT_TRUE(man.EvaluateBoneAt(request, 0, 0.0f, request.translation, at));
    ExpectNear(at, jrx::SVec3{0.0f, 0.0f, 20.0f}, "root above the first step");
    // The two steps are 30 and 40 apart, a distance of 50, while the crawl animation moves its
    // root by 30 along x. The root must still arrive over the second step, so the request's ends
    // follow the steps and not the animation's own move.
    ASSERT_TRUE(man.EvaluateBoneAt(request, 0, 1.0f, request.translation, at));
    ExpectNear(at, jrx::SVec3{30.0f, 40.0f, 20.0f}, "root above the second step");
}

TEST_F(HumanoidTest, CarryBlendCases)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    const CSkeletonMask* upper = man.GetHumanoid()->upperBodyMask;
    // The labels give the meaning of the numbers: weapon 0 is none, 1 a pistol, 2 a rifle. Of the
    // two walking flags, A is the state being entered and B the one being left, so A = 1 with B =
    // 0 is starting to walk.
    struct SCase {
        const char* what;
        int weaponType;
        bool force;
        int kneeling, walkingA, walkingB;
        int entries;  // of the queued request's animation
        uint32_t blendIn;
        const CSkeletonMask* mask;
    };
    // A release is a queued request too, but one whose animation has no entries. The masks differ
    // as well: the blends use the subject's own mask, while the pistol carry uses the humanoid's.
    // The pistol's blend-in of 399 is one less than the duration of 400.
    const SCase cases[] = {
        {"no weapon: released", 0, false, 0, 0, 0, 0, 200, nullptr},
        {"standing rifle: a blend", 2, false, 0, 0, 0, 2, 200, man.upperBodyMask},
        {"kneeling: a blend", 2, false, 1, 1, 1, 2, 200, man.upperBodyMask},
        {"forced without weapon", 0, true, 0, 0, 0, 2, 200, man.upperBodyMask},
        {"pistol walking on: released", 1, false, 0, 1, 1, 0, 0, nullptr},
        {"pistol starting to walk: carry", 1, false, 0, 1, 0, 1, 399, upper},
        {"pistol stopping: released", 1, false, 0, 0, 1, 0, 400, nullptr},
        {"rifle walking: civil carry blend", 2, false, 0, 1, 1, 2, 200, man.upperBodyMask},
    };
    for (const SCase& c : cases) {
        Queue(1).Clear(true);
        man.PlayCarryBlend(0, 1, 1.0f, 2.0f, c.weaponType, c.kneeling, c.walkingA, c.walkingB, 100, 400, c.force);
        ASSERT_EQ(Queue(1).GetRequestCount(), 1) << c.what;
        CAnimRequest& request = *Last(1);
        EXPECT_EQ(request.GetAnimation()->GetCount(), c.entries) << c.what;
        EXPECT_EQ(request.blendToPrev, c.blendIn) << c.what;
        EXPECT_EQ(request.mask, c.mask) << c.what;
        EXPECT_EQ(request.startTime, 100u) << c.what;
        // Start 100 plus duration 400.
        EXPECT_EQ(request.endTime, 500u) << c.what;
    }
}

TEST_F(HumanoidTest, NewFootStepHeadingAndDirectionCode)
{
    HumanoidAnimSubject& man = Make(kKindMan);
    struct SCase {
        float dir;
        int kind;
        int code;
    };
    // The expected codes start at 4 for 0 degrees and fall by one per 45 degrees, wrapping at 8:
    // 90 gives 2, 180 gives 0 and -45 gives 5. At 202.5, halfway between codes 0 and 7, the answer
    // must be 0. The code -1 marks a direction too large for an exact answer.
    const SCase cases[] = {{0.0f, 0, 4}, {180.0f, 0, 0}, {90.0f, 2, 2}, {-45.0f, 4, 5}, {202.5f, 0, 0}, {1e30f, 6, -1}};
    for (const SCase& c : cases) {
        std::unique_ptr<FootStep> step =
            man.NewFootStep(nullptr, jrx::SVec3{1, 2, 3}, 1, 500, 200, c.dir, c.kind, 1, 0);
        if (c.code >= 0) {
            EXPECT_EQ(step->unitDirection, c.code) << c.dir;
        }
        // These ranges are checked for every case, including 1e30: the code stays within 0 to 7
        // and the heading within half a turn either way, in radians.
        EXPECT_GE(step->unitDirection, 0);
        EXPECT_LE(step->unitDirection, 7);
        EXPECT_GE(step->heading, -3.1416f);
        EXPECT_LE(step->heading, 3.1416f);
        EXPECT_EQ(HumanoidAnimSubject::LegOf(*step), 1);
        EXPECT_EQ(step->endTime, 500u);
    }
}

}  // namespace
}  // namespace animtest
