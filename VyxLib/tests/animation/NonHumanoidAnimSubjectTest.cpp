/*
 * Checks which body settings a non-humanoid subject takes from its unit's sub-race kind, how
 * binding another unit replaces them, and how a stand-up turns into a timed request on queue 0.
 * The fixture first writes one small animation type to the test world and then creates the
 * animation system, and units are built against that type. Make keeps the units in a list and
 * holds one subject at a time, so a reference it returned ends with the next Make. The rebind test
 * builds its own subject without a unit to follow the path in which driver and unit arrive
 * separately.
 */
#include "VyxLib/animation/NonHumanoidAnimSubject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/tests/animation/RecordingDriver.h"
#include "VyxLib/tests/animation/AnimWorld.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/types/SkeletonType.h"

namespace animtest {
namespace {

class NonHumanoidTest : public AnimWorld {
protected:
    void SetUp() override
    {
        AnimWorld::SetUp();
        WriteType("TestBeast", {Still("Stance/"), Still("Move/"), Still("StandUp/")}, true);
        CBasicAnimSystem::Create(false);
    }
    void TearDown() override
    {
        // The subject goes while its unit and the animation world still exist; the units
        // themselves last until the fixture is destroyed.
        subject.reset();
        AnimWorld::TearDown();
    }
    NonHumanoidAnimSubject& Make(int kind)
    {
        units.push_back(MakeAnimUnit(kind, "TestBeast.txt"));
        subject = std::make_unique<NonHumanoidAnimSubject>(units.back().get(), nullptr, nullptr);
        return *subject;
    }

    // Declared before the subject, so the units outlive it when the fixture's members are
    // destroyed in reverse order.
    std::vector<std::unique_ptr<CVYXUnit>> units;
    std::unique_ptr<NonHumanoidAnimSubject> subject;
};

TEST_F(NonHumanoidTest, BodySettingsFollowTheSubRaceKind)
{
    struct SCase {
        int kind;
        float hover;
        bool fivePoint, moveInPlace, idleVariation, animPosAttack, stanceBlend, upperMask, secondOption;
    };
    // A row is one kind with its expected settings. The values are independent of each other: the
    // wheeled robot keeps the upper mask but loses stance blending and the second option, while
    // the levitating one is the reverse.
    const SCase cases[] = {
        {kKindRobotWalking, 0.0f, true, false, false, false, true, true, true},
        {kKindRobotLevitating, 5.0f, true, false, true, true, true, false, true},
        {kKindRobotWheeled, 0.0f, true, false, false, false, false, true, false},
        {kKindRobotGreatSpider, 0.0f, true, false, false, false, true, true, true},
        {kKindRobotMech, 5.0f, false, false, false, false, true, true, true},
        {kKindWormSub, 5.0f, true, false, false, false, false, true, true},
        {kKindSpiderSub, 0.0f, true, false, false, false, true, true, true},
        {kKindBossSub, -75.0f, false, false, false, false, true, true, true},
        {kKindFireballSub, 0.0f, false, false, false, false, false, true, true},
        {kKindPlantPetSub, 5.0f, true, false, false, false, true, true, true},
        {kKindOther, 5.0f, false, false, false, false, true, true, true},
    };
    for (const SCase& c : cases) {
        const NonHumanoidAnimSubject& s = Make(c.kind);
        EXPECT_EQ(s.hoverHeight, c.hover) << c.kind;
        EXPECT_EQ(s.fivePointGround, c.fivePoint) << c.kind;
        EXPECT_FALSE(s.longBodyGround) << c.kind;
        EXPECT_EQ(s.moveInPlace, c.moveInPlace) << c.kind;
        EXPECT_EQ(s.idleVariation, c.idleVariation) << c.kind;
        EXPECT_EQ(s.animPosAttack, c.animPosAttack) << c.kind;
        EXPECT_EQ(s.stanceBlend, c.stanceBlend) << c.kind;
        EXPECT_EQ(s.upperBodyMask != nullptr, c.upperMask) << c.kind;
        EXPECT_EQ(s.rearBodyMask, nullptr) << c.kind;
        EXPECT_TRUE(s.assemblyOption1) << c.kind;
        EXPECT_EQ(s.assemblyOption2, c.secondOption) << c.kind;
        EXPECT_NE(s.GetFolder(NonHumanoidAnimSubject::kMove), nullptr);
        // TestBeast was written with stance, move and stand-up folders, so a slot without a folder
        // reads as null rather than falling back to another.
        EXPECT_EQ(s.GetFolder(NonHumanoidAnimSubject::kAttack), nullptr);
    }
}

TEST_F(NonHumanoidTest, ARebindKeepsTheTypeAndAppliesTheNewUnit)
{
    // Starts without a unit, so attaching the driver must work before InitFromUnit has supplied
    // any settings.
    NonHumanoidAnimSubject tactical;
    RecordingAnimDriver driver(&tactical);
    tactical.SetDriver(&driver, false);
    EXPECT_EQ(driver.Count(RecordingAnimDriver::kAttach), 1);
    units.push_back(MakeAnimUnit(kKindBossSub, "TestBeast.txt"));
    tactical.InitFromUnit(units.back().get());
    EXPECT_EQ(tactical.hoverHeight, -75.0f);
    units.push_back(MakeAnimUnit(kKindRobotLevitating, "TestBeast.txt"));
    tactical.RebindUnit(units.back().get());
    EXPECT_EQ(tactical.hoverHeight, 5.0f);
    EXPECT_TRUE(tactical.idleVariation);
    // The driver is declared after the subject and is destroyed first, so it is taken off while
    // both are alive.
    tactical.SetDriver(nullptr, false);
    EXPECT_EQ(driver.Count(RecordingAnimDriver::kDetach), 1);
}

TEST_F(NonHumanoidTest, StandUpBringsTheHeadingIntoOneTurn)
{
    NonHumanoidAnimSubject& beast = Make(kKindSpiderSub);
    // Emptied first, so that the single request counted below can come from PlayStandUp alone.
    beast.GetSkeletalSubject()->GetQueue(0)->Clear(true);
    NonHumanoidAnimSubject::SPose pose;
    pose.unitPosition.Set(10.0f, 20.0f, 0.0f);
    const jrx::SVec3 pos{5.0f, 5.0f, 0.0f};
    beast.PlayStandUp(2, pos, 7.0f, pose, 100, 300);
    CAnimQueue& queue = *beast.GetSkeletalSubject()->GetQueue(0);
    ASSERT_EQ(queue.GetRequestCount(), 1);
    auto& request = *static_cast<CAnimRequest*>(queue.GetFirst());
    // 7.0 rad is more than one turn, so about 0.717 is expected. The unreduced angle would give
    // the same rotation with both quaternion parts negated (sine -0.351 instead of 0.351), which
    // the checks on z and w would catch.
    const float heading = 7.0f - 2.0f * 3.14159265f;
    EXPECT_TRUE(request.hasStartEndRotation);
    EXPECT_NEAR(request.startRotation.z, std::sin(heading / 2.0f), 1e-5f);
    EXPECT_NEAR(request.startRotation.w, std::cos(heading / 2.0f), 1e-5f);
    EXPECT_EQ(request.startTime, 100u);
    // The last two arguments are a start and a length: 100 + 300 ends at 400.
    EXPECT_EQ(request.endTime, 400u);
    jrx::SVec3 at;
    // Evaluated at the very start of the request, where bone 0 has to lie at the position passed
    // in, not at the pose's unit position of (10, 20, 0).
    ASSERT_TRUE(beast.EvaluateBoneAt(request, 0, 0.0f, request.translation, at));
    EXPECT_NEAR(at.x, pos.x, 0.01f);
    EXPECT_NEAR(at.y, pos.y, 0.01f);
    EXPECT_NEAR(at.z, pos.z, 0.01f);
}

}  // namespace
}  // namespace animtest
