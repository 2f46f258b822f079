/*
 * Tests the animation subjects on small skeleton types that the tests write themselves, so the
 * expected times and distances are known. AnimSubjectTest gives each test a new humanoid subject
 * with a RecordingAnimDriver that counts callbacks; requests enter queue 0 through Add, and
 * SetTime plays them. ItemSubjectTest reuses that world for weapons: it writes a type, then builds
 * an ItemAnimSubject from a template that names it. Steps within a test often share a queue, a
 * list or a driver's counts, so their order matters.
 */
#include "VyxLib/animation/AnimSubject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/BoneImpactList.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/tests/animation/RecordingDriver.h"
#include "VyxLib/tests/animation/AnimWorld.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"

namespace animtest {
namespace {

// The type is written before the subject, which looks it up while being constructed. TearDown
// drops the subject before the base takes down the world it was built in.
class AnimSubjectTest : public AnimWorld {
protected:
    void SetUp() override
    {
        AnimWorld::SetUp();
        WriteType("TestMan", HumanoidFolders());
        CBasicAnimSystem::Create(false);
        unit = MakeAnimUnit(0, "TestMan.txt");
        subject = std::make_unique<HumanoidAnimSubject>(unit.get(), nullptr, &driver);
        ASSERT_NE(subject->GetHumanoid()->GetSkeletonType(), nullptr);
    }
    void TearDown() override
    {
        subject.reset();
        AnimWorld::TearDown();
    }

    // A request of folder `name` over [start, end) on queue 0.
    CAnimRequest* Add(const char* name, int32_t start, int32_t end)
    {
        // The description takes a length rather than an end: Add(name, 100, 200) asks for start
        // 100 and length 100, which the queue shows as endTime 200.
        SAnimRequestDesc desc;
        desc.animType = dynamic_cast<CAnimType*>(subject->GetHumanoid()->GetSkeletonType()->FindAnimType(name));
        desc.startTime = static_cast<uint32_t>(start);
        desc.length = static_cast<uint32_t>(end - start);
        return subject->GetHumanoid()->AddRequest(0, desc, false, true);
    }
    CAnimQueue& Queue(int index) { return *subject->GetHumanoid()->GetQueue(index); }

    RecordingAnimDriver driver{nullptr};
    std::unique_ptr<CVYXUnit> unit;
    std::unique_ptr<HumanoidAnimSubject> subject;
};

// The counts run on through the whole test: 1 after two calls at 50, 2 after the forced one, 4
// after two more at 0.
TEST_F(AnimSubjectTest, SetTimeRunsOncePerTimeAndAlwaysAtZero)
{
    ASSERT_NE(Add("StanceStandMil/", 0, 1000), nullptr);
    subject->SetTime(50, false);
    subject->SetTime(50, false);
    EXPECT_EQ(driver.Count(RecordingAnimDriver::kUpdate), 1);
    EXPECT_EQ(subject->GetHumanoid()->lastAssemblyTime, 50u);
    subject->SetTime(50, true);
    EXPECT_EQ(driver.Count(RecordingAnimDriver::kUpdate), 2) << "forced";
    subject->SetTime(0, false);
    subject->SetTime(0, false);
    EXPECT_EQ(driver.Count(RecordingAnimDriver::kUpdate), 4) << "time 0 always runs";
    EXPECT_EQ(driver.Count(RecordingAnimDriver::kBeforePhysics), 0) << "the planner is not falling";
}

TEST_F(AnimSubjectTest, TrimQueueKeepsWhatPlaysBeforeTheTime)
{
    struct SCase {
        int32_t time;
        std::vector<std::pair<int32_t, int32_t>> spans;
        std::vector<std::pair<uint32_t, uint32_t>> kept;
    };
    // What starts at or after the time goes, what has ended by then stays whole, and what spans it
    // is cut there: trimming at 150 drops 200 to 300 and shortens 100 to 200 into 100 to 150. At
    // time 0 nothing has played yet, so the queue empties.
    const SCase cases[] = {
        {0, {{0, 100}, {100, 200}}, {}},
        {100, {{100, 200}, {200, 300}}, {}},
        {150, {{0, 100}, {100, 200}, {200, 300}}, {{0, 100}, {100, 150}}},
        {100, {{0, 100}, {100, 200}}, {{0, 100}}},
        {50, {{100, 200}}, {}},
    };
    for (const SCase& c : cases) {
        // The cases share queue 0, so leftovers of one would upset the count of the next.
        Queue(0).Clear(true);
        for (const auto& [start, end] : c.spans) ASSERT_NE(Add("StanceStandMil/", start, end), nullptr);
        subject->TrimQueueAt(c.time, 0);
        ASSERT_EQ(Queue(0).GetRequestCount(), static_cast<int>(c.kept.size())) << "trim at " << c.time;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(Queue(0).GetRequest(static_cast<int>(i))->startTime, c.kept[i].first) << c.time;
            EXPECT_EQ(Queue(0).GetRequest(static_cast<int>(i))->endTime, c.kept[i].second) << c.time;
        }
    }
    subject->TrimQueueAt(10, 7);  // a queue that does not exist: nothing
}

TEST_F(AnimSubjectTest, BonePositionsOutsideTheSkeletonGiveTheRoot)
{
    ASSERT_NE(Add("StanceStandMil/", 0, 1000), nullptr);
    subject->SetTime(10, false);
    jrx::SVec3 root;
    subject->GetRootPosition(root);
    const int count = subject->GetHumanoid()->GetPose().GetBoneCount();
    // -1 and count are the nearest indices outside on either side. `out` starts with other values,
    // so that a call leaving it untouched does not pass for the root.
    for (int index : {-1, count}) {
        jrx::SVec3 out{1.0f, 2.0f, 3.0f};
        subject->GetBonePosition(index, out);
        ExpectNear(out, root, "outside");
    }
    EXPECT_FALSE(subject->HasBone(count));
    jrx::SVec3 highest;
    subject->GetHighestBonePosition(highest);
    jrx::SVec3 head;
    subject->GetHeadPosition(head);
    ExpectNear(highest, head, "the head is highest");
}

TEST_F(AnimSubjectTest, ARootBeyondTheWorldOrNotANumberIsLost)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limit holds per axis and includes its own value: (0, -100000, 100000) is some 141421
    // long and still within it. Comparisons with NaN are false, so a bare test for "greater than
    // the limit" would let the last two rows through.
    const std::pair<jrx::SVec3, bool> cases[] = {
        {{100000.0f, 0.0f, 0.0f}, false}, {{0.0f, -100000.0f, 100000.0f}, false},
        {{100000.1f, 0.0f, 0.0f}, true},  {{0.0f, 0.0f, -100000.1f}, true},
        {{nan, 0.0f, 0.0f}, true},        {{0.0f, 0.0f, nan}, true},
    };
    for (const auto& [root, lost] : cases)
        EXPECT_EQ(UnitAnimSubject::IsRootLost(root), lost) << root.x << " " << root.y << " " << root.z;
}

TEST_F(AnimSubjectTest, AimParametersStraightUpAndAhead)
{
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    struct SCase {
        jrx::SVec3 to;
        float yaw, pitch;
    };
    // Straight up the yaw is 90 before both angles are held within 89.
    const SCase cases[] = {{{0, 0, 10}, 89.0f, 89.0f},
                           {{10, 10, 0}, 45.0f, 0.0f},
                           {{-10, 0, -10}, -89.0f, -45.0f},
                           {{0, 0, 0}, 0.0f, 0.0f}};
    // Yaw runs from +y towards +x: (10, 10, 0) gives 45, and (-10, 0, -10) gives -90, held to -89,
    // with a pitch of -45. A target equal to the start has no direction and gives zeros.
    for (const SCase& c : cases) {
        AnimParams params;
        driver.SetAimParams(params, jrx::SVec3{0, 0, 0}, c.to, identity, -1);
        EXPECT_NEAR(params.GetFloat(animParamIndex[kAnimParamWeaponDirection]), c.yaw, 0.01f) << c.to.x;
        EXPECT_NEAR(params.GetFloat(animParamIndex[kAnimParamWeaponHeight]), c.pitch, 0.01f) << c.to.x;
        EXPECT_EQ(params.GetInt(animParamIndex[kAnimParamWeaponType]), 0);
        EXPECT_NE(params.GetMark(animParamIndex[kAnimParamType]), 0);
    }
    AnimParams params;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A target that is not a number must give zero angles as well, not pass NaN on into the
    // parameters.
    driver.SetAimParams(params, jrx::SVec3{0, 0, 0}, jrx::SVec3{nan, 1, nan}, identity, -1);
    EXPECT_EQ(params.GetFloat(animParamIndex[kAnimParamWeaponDirection]), 0.0f);
    EXPECT_EQ(params.GetFloat(animParamIndex[kAnimParamWeaponHeight]), 0.0f);
}

TEST_F(AnimSubjectTest, FitPlacementLandsTheFeetOnTheirTargets)
{
    CAnimType* folder = subject->GetSlot(HumanoidAnimSubject::kStandCiv);
    for (float heading : {0.0f, 0.5f, -2.0f}) {
        std::unique_ptr<CAnimRequest> request =
            subject->NewRequest(subject->Select(folder, AnimParams()), false, 0.0f, 1.0f, 1.0f);
        ASSERT_NE(request, nullptr);
        // The heading is set before the fit, which has to place the feet with the request already
        // turned.
        request->rotation = heading;
        const jrx::SVec3 a{100.0f, 50.0f, 3.0f};
        const jrx::SVec3 b{120.0f, 90.0f, 8.0f};
        // The left toe is fixed at fraction 0 and the right toe at fraction 1. Both checks below
        // pass the same translation, so the (20, 40, 5) between the targets has to come out of
        // this one request.
        subject->FitPlacement(*request, kLeftToe, a, kRightToe, b);
        jrx::SVec3 at;
        ASSERT_TRUE(subject->EvaluateBoneAt(*request, kLeftToe, 0.0f, request->translation, at));
        ExpectNear(at, a, "start");
        ASSERT_TRUE(subject->EvaluateBoneAt(*request, kRightToe, 1.0f, request->translation, at));
        ExpectNear(at, b, "end");
    }
}

TEST_F(AnimSubjectTest, BoneImpactsAreReportedSpacedAndAboveTheirThreshold)
{
    BoneImpactList list;
    list.Add(3, 100.0f);
    list.Add(5, 0.0f);
    list.Add(3, 500.0f);  // already there
    EXPECT_EQ(list.GetCount(), 2);
    // Bone 3 keeps its first threshold of 100, not the later 500; bone 5 was added with 0 and gets
    // the default of 75.
    const float threshold3 = 100.0f * BoneImpactList::kImpactScale;
    EXPECT_FLOAT_EQ(list.Find(3)->threshold, threshold3);
    EXPECT_FLOAT_EQ(list.Find(5)->threshold, 75.0f * BoneImpactList::kImpactScale);
    const jrx::SVec3 p{0, 0, 0};
    list.Report(3, p, p, jrx::SVec3{threshold3, 0, 0}, 2000);
    EXPECT_TRUE(list.IsChanged());
    EXPECT_EQ(list.TakeStrongest(2000), nullptr) << "exactly at its threshold";
    // 0.5 has to exceed both thresholds, which holds while kImpactScale is below 0.005. The equal
    // strengths on bones 3 and 5 set up the tie.
    list.Report(3, p, p, jrx::SVec3{0.5f, 0, 0}, 2000);
    list.Report(5, p, p, jrx::SVec3{0, 0.5f, 0}, 2100);
    list.Report(9, p, p, jrx::SVec3{0, 9.0f, 0}, 2100);  // no entry: ignored
    const BoneImpactList::SEntry* first = list.TakeStrongest(2500);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bone, 3) << "the first wins a tie";
    // The take at 2500 starts a wait of 500, so 2999 is one too early and 3000 is accepted.
    EXPECT_EQ(list.TakeStrongest(2999), nullptr) << "within the spacing";
    EXPECT_NE(list.TakeStrongest(3000), nullptr);
    list.ClearActive();
    EXPECT_EQ(list.TakeStrongest(9000), nullptr);
}

class ItemSubjectTest : public AnimSubjectTest {
protected:
    // `type` is the whole path stored as the weapon's skeleton id, such as
    // "units/anims/GunBoth.txt".
    SubItemTemplate Gun(const char* type)
    {
        SubItemTemplate gun;
        gun.weapon = std::make_shared<Weapon>();
        gun.weapon->g_animationskeletid.Assign(type);
        return gun;
    }
};

TEST_F(ItemSubjectTest, FirePrefersTheShotFolder)
{
    // The stepping animation moves the root by 40 and the still ones leave it in place, so the
    // rise tells which folder was chosen: GunBoth has both and must show 40.
    WriteType("GunBoth", {{"FireShot/", "NO_PARAM", {{"step.anim", "PARAM LEG 0"}}}, Still("Fire/")}, true);
    WriteType("GunFire", {Still("Fire/")}, true);
    WriteType("GunNone", {Still("FireAim/")}, true);
    struct SCase {
        const char* type;
        int requests;
        float rise;  // of the root over the request
    };
    const SCase cases[] = {{"units/anims/GunBoth.txt", 1, 40.0f},
                           {"units/anims/GunFire.txt", 1, 0.0f},
                           {"units/anims/GunNone.txt", 0, 0.0f}};
    for (const SCase& c : cases) {
        const SubItemTemplate gun = Gun(c.type);
        ItemAnimSubject item(&gun, nullptr);
        ItemAnimPlayer player(&item);
        item.SetDriver(&player, true);
        ASSERT_NE(item.GetSkeletalSubject(), nullptr) << c.type;
        // The second argument is a length: 200 plus 800 ends at 1000.
        player.PlayFire(200, 800);
        CAnimQueue& queue = *item.GetSkeletalSubject()->GetQueue(0);
        ASSERT_EQ(queue.GetRequestCount(), c.requests) << c.type;
        if (c.requests == 0) continue;
        auto& request = *static_cast<CAnimRequest*>(queue.GetFirst());
        EXPECT_EQ(request.startTime, 200u);
        EXPECT_EQ(request.endTime, 1000u);
        EXPECT_EQ(request.blendToPrev, 100u);
        jrx::SVec3 start;
        jrx::SVec3 end;
        ASSERT_TRUE(item.EvaluateBoneAt(request, 0, 0.0f, jrx::SVec3{0, 0, 0}, start));
        ASSERT_TRUE(item.EvaluateBoneAt(request, 0, 1.0f, jrx::SVec3{0, 0, 0}, end));
        EXPECT_NEAR((end - start).Length(), c.rise, 0.01f) << c.type;
    }
}

TEST_F(ItemSubjectTest, AnItemWithoutAResolvableTypeHasNoSkeletalSubject)
{
    // The ids fail in different ways: a type that was not written, the folder part with no name
    // after it, and an id shorter than that folder part.
    for (const char* id : {"units/anims/Nope.txt", "units/anims/", "short"}) {
        const SubItemTemplate gun = Gun(id);
        RecordingAnimDriver itemDriver(nullptr);
        ItemAnimSubject item(&gun, &itemDriver);
        EXPECT_EQ(item.GetSkeletalSubject(), nullptr) << id;
        // The driver still gets its update, although there is no skeletal subject to pose.
        item.SetTime(100, false);
        EXPECT_EQ(itemDriver.Count(RecordingAnimDriver::kUpdate), 1);
        ItemAnimPlayer player(&item);
        // Passes by returning: with no skeletal subject there is no queue to take the request.
        player.PlayFire(0, 100);
    }
}

}  // namespace
}  // namespace animtest
