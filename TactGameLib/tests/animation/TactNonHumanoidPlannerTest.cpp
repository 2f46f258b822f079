// The tactical planner of units without two legs: moves as body positions,
// the three ground probe patterns, turns, aiming and saving.
#include "VyxLib/animation/UnitModel.h"
#include "TactGameLib/animation/TactNonHumanoidAnimPlanner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PoseMatcher.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "TactGameLib/tests/animation/TactWorld.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimRequest.h"
#include "anim/requests/SubjectRequest.h"
#include "anim/types/SkeletonType.h"

namespace animtest {
namespace {

// Runs the shared world of TactWorld with its unit swapped for a beast. The humanoid is kept aside
// rather than destroyed, because the inherited `subject` and `planner` still point into it and
// some tests use them. Those two mean the humanoid here; the beast is reached through `beast` and
// `beastPlanner`.
class TactNonHumanoidTest : public TactWorld {
protected:
    void SetUp() override
    {
        // The base builds the game, the ground and the squad first; the beast takes its squad id
        // from the unit made there.
        TactWorld::SetUp();
        WriteType("TactBeast",
                  {Still("Stance/"), Still("Move/"), Still("Turn/"), Still("FireAim/"), Still("FireTrans/"),
                   Still("Idle/"), Still("StandUp/")},
                  true);
        beastRecord = MakeAnimUnit(kKindVeskaranSub, "TactBeast.txt");
        // The plan helpers write to `unit`: it becomes the beast.
        humanoidUnit = std::move(unit);
        unit = std::make_unique<TactUnit>(0, beastRecord.get(), "beast", -1);
        unit->placed = true;
        unit->planner->plan.Clear();  // the tests write the plan from its first step
        unit->actSquadId = humanoidUnit->actSquadId;
        // The subject goes in before the planner is created, and both pointers are fetched only
        // afterwards. The casts are unchecked, so they rely on the beast's record leading to the
        // non-humanoid planner.
        unit->GetModel()->SetSubject(std::make_unique<NonHumanoidAnimSubject>(beastRecord.get(), nullptr, nullptr));
        unit->CreateAnimPlanner();
        beast = static_cast<NonHumanoidAnimSubject*>(unit->GetSubject());
        beastPlanner = static_cast<TactNonHumanoidAnimPlanner*>(unit->GetAnimPlanner());
        // The set-aside humanoid gets no driver, so its planner stays out of play until a test
        // attaches it again.
        subject->SetDriver(nullptr, true);
        // With the flags off, each test switches on just the ground pattern or option it is about.
        beast->fivePointGround = beast->longBodyGround = beast->moveInPlace = beast->animPosAttack = false;
        beast->upperBodyMask = nullptr;
    }
    void TearDown() override
    {
        // The assignment destroys the beast while its record and the game still exist, then hands
        // the humanoid back for the base to release. `beast` and `beastPlanner` dangle from here
        // until the next SetUp.
        unit = std::move(humanoidUnit);
        TactWorld::TearDown();
    }
    // The pointers stay owned by the planner, so the list is good only until the planner drops or
    // resets its positions.
    std::vector<AnimPos*> Positions()
    {
        std::vector<AnimPos*> out;
        for (int i = 0; i < beastPlanner->GetAnimPoses().Count(); ++i)
            out.push_back(beastPlanner->GetAnimPoses().At(i));
        return out;
    }
    // Puts a loose position through the planner's ground placement without adding it to the
    // planned ones. Height, rotations and mask are read from the copy returned.
    AnimPos Probed(const jrx::SVec3& at, int direction)
    {
        AnimPos pos;
        pos.unitPosition = at;
        pos.unitDirection = direction;
        pos.field = Field(1, 1);
        beastPlanner->PlaceOnGround(pos, false);
        return pos;
    }

    std::unique_ptr<CVYXUnit> beastRecord;
    std::unique_ptr<TactUnit> humanoidUnit;
    NonHumanoidAnimSubject* beast = nullptr;             // owned by the beast's model
    TactNonHumanoidAnimPlanner* beastPlanner = nullptr;  // owned by the beast
};

TEST_F(TactNonHumanoidTest, MovesTakeWholeStridesAlongTheSegment)
{
    const float stride = beastRecord->GetCombatValues().GetBaseStride();
    ASSERT_FLOAT_EQ(stride, 70.0f);
    struct SCase {
        int fields;
        float climb;  // per unit northward
        int strides;
    };
    // 0.71, 1.43, 2.14 and 2.86 strides on flat ground; up a ramp two
    // fields are 125 long, 1.79 strides, over the limit of one stride.
    const SCase cases[] = {{1, 0.0f, 1}, {2, 0.0f, 1}, {3, 0.0f, 2}, {4, 0.0f, 2}, {2, 0.75f, 2}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fields << " fields, climb " << c.climb);
        ShapeGround([&](float, float y) { return y * c.climb; });
        // The cases share one unit, so positions, plan and current state are wiped; otherwise the
        // count below would include the previous case.
        beastPlanner->Reset();
        unit->planner->plan.Clear();
        unit->planner->current = {};
        // Each move lasts 20 ticks, which is 1000 ms, so three fields end at 3000.
        AddMoves(Field(0, 0), 0, 1, c.fields, 4, 1, 20);
        Enter(0);
        const std::vector<AnimPos*> positions = Positions();
        ASSERT_EQ(static_cast<int>(positions.size()), 1 + c.strides) << "the stance and the moves";
        const AnimPos& last = *positions.back();
        EXPECT_EQ(last.time, c.fields * 1000);
        // Three fields of 50 end at y = 150, the edge of the last field, not at its centre at 175.
        EXPECT_NEAR(last.unitPosition.y, static_cast<float>(c.fields) * FieldMng::kCellSize, 0.01f)
            << "a \"2x2\" unit stands on the corner south-east of its field's centre";
        EXPECT_TRUE(last.playSound);
        // Position 0 is the stance and 1 the first stride, so the comparison starts with the
        // second stride: each one begins when the one before it ends. A case with a single stride
        // skips the loop.
        for (size_t i = 2; i < positions.size(); ++i)
            EXPECT_EQ(positions[i]->length, positions[i]->time - positions[i - 1]->time);
    }
}

TEST_F(TactNonHumanoidTest, ThreeGroundProbePatterns)
{
    // Ground rising 0.2 a unit northward (+y); direction 4 faces +y.
    ShapeGround([](float, float y) { return y * 0.2f; });
    const jrx::SVec3 at{90.0f, 90.0f, 0.0f};

    const AnimPos centre = Probed(at, 4);
    // With both flags off only the height follows the ground: 90 x 0.2 = 18, plus the hover
    // height.
    EXPECT_NEAR(centre.unitPosition.z, 18.0f + beast->hoverHeight, 1e-3f);

    beast->fivePointGround = true;
    // A shape id of -1 means no shape, which selects the fixed probe distance.
    unit->planner->current.shapeId = -1;
    const AnimPos five = Probed(at, 4);
    // Without a shape the probes lie 50 to either side along y, turned by
    // minus the yaw of direction 4 (half a turn): the back ones lie 20
    // higher than the front ones.
    jrx::SQuat expected;
    expected.FromEuler(std::atan2(20.0f, 100.0f), 0.0f, DirectionYaw(4));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(five.bodyRotation.Dot(expected)), 1.0f, 1e-4f);
    EXPECT_NEAR(five.unitPosition.z, 18.0f + beast->hoverHeight, 1e-3f) << "the centre and the diagonals agree";

    unit->planner->current.shapeId = 3;  // "crawlN": 2 columns by 4 rows
    const AnimPos shaped = Probed(at, 4);
    // Four rows give 50 x 0.3 x 4 = 60 to either side, so the probes lie 120 apart and differ by
    // 24 in height. That is again a slope of 0.2, a tilt of about 11.3 degrees.
    expected.FromEuler(std::atan2(0.2f * 120.0f, 120.0f), 0.0f, DirectionYaw(4));
    EXPECT_NEAR(std::fabs(shaped.bodyRotation.Dot(expected)), 1.0f, 1e-4f) << "probes 50 x 0.3 x size away";

    beast->fivePointGround = false;
    beast->longBodyGround = true;
    const AnimPos longBody = Probed(at, 4);
    // The rear body's rotation is expected as pitch alone, without the yaw of direction 4 that the
    // two cases above include: 18 up over 90 along.
    expected.FromEuler(std::atan2(18.0f, 90.0f), 0.0f, 0.0f);
    EXPECT_NEAR(std::fabs(longBody.rearRotation.Dot(expected)), 1.0f, 1e-4f);
    EXPECT_NEAR(longBody.unitPosition.z, 18.0f + beast->hoverHeight, 1e-3f);
    EXPECT_EQ(longBody.mask, beast->rearBodyMask);
}

TEST_F(TactNonHumanoidTest, TurnsLeadWithTheLegOfTheirSide)
{
    // The wait supplies the direction the turn starts from, since a step takes its starting stance
    // from the step before it.
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 0);
    AddPlan(kActionRotate, 20, Field(1, 1), Field(1, 1), 4);
    Enter(0);
    Enter(1);
    const AnimPos& turn = *beastPlanner->GetAnimPoses().Last();
    // The default of -1 makes a missing leg parameter fail the test instead of passing for a leg.
    EXPECT_EQ(GetParamInt(turn.params, kStepLeg, -1), 1) << "180 to 0 degrees wraps to -180";
    // `time` is the end of a position: the wait fills 0 to 1000 ms and the turn 1000 to 2000.
    EXPECT_EQ(turn.time, 2000);
    EXPECT_EQ(turn.length, 1000);
    EXPECT_EQ(turn.unitDirection, 4);
}

TEST_F(TactNonHumanoidTest, ALongAimIsPlannedOverThreeSeconds)
{
    AddPlan(kActionWait, 20, Field(1, 1), Field(1, 1), 4);
    AddPlan(kActionAim, 100, Field(1, 1), Field(1, 1), 4);
    Enter(0);
    Enter(1);
    const AnimPos& aim = *beastPlanner->GetAnimPoses().Last();
    EXPECT_EQ(aim.animType, beast->GetFolder(NonHumanoidAnimSubject::kFireAim));
    // The step lasts 100 ticks, 5000 ms from 1000 to 6000, but the position is only 3000 long. It
    // keeps the step's end, so it covers 3000 to 6000.
    EXPECT_EQ(aim.length, 3000);
    EXPECT_EQ(aim.time, 6000);

    // With an upper body of its own the aim is a request of that body.
    beast->upperBodyMask = beast->GetSkeletalSubject()->GetSkeletonType()->FindMask("UpperBodyMask");
    ASSERT_NE(beast->upperBodyMask, nullptr);
    // Entering the same step again plans the aim anew, now with the mask set.
    Enter(1);
    const CAnimQueue& upper = *beast->GetSkeletalSubject()->GetQueue(1);
    ASSERT_EQ(upper.GetRequestCount(), 1);
    // On the upper body's queue the three seconds count from the start of the step, 1000 to 4000,
    // rather than back from its end.
    EXPECT_EQ(upper.GetRequest(0)->startTime, 1000u);
    EXPECT_EQ(upper.GetRequest(0)->endTime, 4000u);
}

TEST_F(TactNonHumanoidTest, DuePositionsPlayAndSavedOnesReturn)
{
    data->material.list.emplace_back().kind = 2;
    // The recording engine is in place before the armour gets its step sounds and before anything
    // plays, so the plays of the run are counted.
    soundtest::CMainRecordingEngine sound;
    GiveStepSounds({0});
    Cell(0, 2).mat = 2;
    AddMoves(Field(0, 0), 0, 1, 3, 4, 1, 20);
    AddPlan(kActionWait, 40, Field(0, 3), Field(0, 3), 4);
    Enter(0);
    // The run stops halfway through the second of three moves, so the queue still holds requests
    // and positions that are not yet due remain to be saved.
    Run(0, 1500, 50);
    EXPECT_GT(beast->GetSkeletalSubject()->GetQueue(0)->GetRequestCount(), 0);
    EXPECT_GT(BodySounds(sound.Engine()), 0u) << "a step on the material is heard";

    std::string text;
    ASSERT_EQ(db::SaveRecordText(*beastPlanner, text, jrx::kMDSGroup), 0);
    // A second planner on the same beast and unit receives the text. It starts without the first
    // one's positions, so whatever matches below came through the record.
    TactNonHumanoidAnimPlanner loaded(beast, unit.get());
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    ASSERT_EQ(loaded.GetAnimPoses().Count(), beastPlanner->GetAnimPoses().Count());
    for (int i = 0; i < loaded.GetAnimPoses().Count(); ++i) {
        EXPECT_EQ(loaded.GetAnimPoses().At(i)->animType, beastPlanner->GetAnimPoses().At(i)->animType);
        EXPECT_EQ(loaded.GetAnimPoses().At(i)->time, beastPlanner->GetAnimPoses().At(i)->time);
    }
    EXPECT_EQ(loaded.GetPlanInfo().movePTP, beastPlanner->GetPlanInfo().movePTP);
}

// Both planners leave a subject they stop driving with empty queues and
// without the assembly times of their own animation.
TEST_F(TactNonHumanoidTest, DetachingClearsTheSubjectForTheNextDriver)
{
    AddMoves(Field(0, 0), 0, 1, 2, 4, 1, 20);
    Enter(0);
    Run(0, 1500, 50);
    // Run drives only the beast, so the humanoid's planner is bound to the beast's unit and
    // updated by hand to fill its own queue.
    planner->Rebind(subject, unit.get());  // the humanoid's planner reads the same plan
    subject->SetDriver(planner, true);
    planner->Update(1000);
    const std::pair<AnimPlannerBase*, CSubject*> drivers[] = {{beastPlanner, beast->GetSkeletalSubject()},
                                                              {planner, subject->GetSkeletalSubject()}};
    for (const auto& [driver, skeletal] : drivers) {
        // The queue must hold something and the times must be non-zero beforehand, or the zeros
        // after detaching would prove nothing.
        ASSERT_GT(skeletal->GetQueue(0)->GetRequestCount(), 0);
        skeletal->lastAssemblyTime = 500;
        skeletal->maxAllowedAssemblyTime = 400;
        skeletal->lastDiff = 300;
        driver->OnDetach();
        EXPECT_EQ(skeletal->GetQueue(0)->GetRequestCount(), 0);
        EXPECT_EQ(skeletal->lastAssemblyTime, 0u);
        EXPECT_EQ(skeletal->maxAllowedAssemblyTime, 0u);
        EXPECT_EQ(skeletal->lastDiff, 0u);
    }
}

// The stand-up of a beast is matched as a humanoid's, on its own skeleton.
TEST_F(TactNonHumanoidTest, TheStandUpPoseMatchesTheBeastsBody)
{
    CAnimType* standUp = beast->GetFolder(NonHumanoidAnimSubject::kStandUp);
    ASSERT_NE(standUp, nullptr);
    // A matcher is valid only if its bones are found in the subject's skeleton; the second one
    // names bones this skeleton lacks.
    const PoseMatcher matcher(*beast, "Bip01", "Bip01 R Finger0", "Bip01 L Hand");
    ASSERT_TRUE(matcher.IsValid());
    EXPECT_FALSE(PoseMatcher(*beast, "bo_spine1", "bo_spine2hrudnik", "bo_spine3ramena").IsValid());
    SAnimRequestDesc desc;
    desc.animType = standUp;
    desc.length = 1000;
    // The body is posed by the very animation it is matched against, so the distance should be
    // close to zero. The initial -1 lies outside the tolerance and exposes a result that was not
    // written.
    beast->GetSkeletalSubject()->AddRequest(0, desc, false, false);
    beast->SetTime(1, true);
    float distance = -1.0f;
    int32_t offset = -1;
    EXPECT_EQ(matcher.Match(*beast, standUp, distance, offset), 0);
    EXPECT_NEAR(distance, 0.0f, 0.5f);
}

// Leaving the stance blends the stance animation into the first stride
// when the subject asks for it; otherwise the stride plays alone.
TEST_F(TactNonHumanoidTest, LeavingTheStanceBlendsIntoTheStride)
{
    for (const bool stanceBlend : {true, false}) {
        SCOPED_TRACE(stanceBlend);
        // Each pass gets a fresh world. The pair is called in this order because the framework has
        // already run SetUp once and will run TearDown once more at the end.
        TearDown();
        SetUp();
        beast->stanceBlend = stanceBlend;
        AddMoves(Field(0, 0), 0, 1, 3, 4, 1, 20);
        Enter(0);
        Run(0, 100, 50);
        ASSERT_GE(Positions().size(), 2u);
        ASSERT_EQ(Positions()[0]->animType, beast->GetFolder(NonHumanoidAnimSubject::kStance));
        const CAnimQueue& legs = *beast->GetSkeletalSubject()->GetQueue(0);
        ASSERT_GT(legs.GetRequestCount(), 0);
        // The queue hands out base requests; the cast gives null for a kind that carries no
        // animation of its own.
        const auto* first = dynamic_cast<const CAnimRequest*>(legs.GetRequest(0));
        ASSERT_NE(first, nullptr);
        // Two animations in one request are the stance and the stride blended; one is the stride
        // by itself.
        EXPECT_EQ(first->GetAnimation()->GetCount(), stanceBlend ? 2 : 1);
    }
}

}  // namespace
}  // namespace animtest
