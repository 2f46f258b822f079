// Humanoid subjects: head tracking, breathing, step and walk requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/StepDirection.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/subjects/SubjectFixture.h"

namespace {

using anim_test::kHead;
using anim_test::kSpine2;

class HumanoidTest : public anim_test::CSubjectTest {
protected:
    void SetUp() override
    {
        CSubjectTest::SetUp();
        held = std::make_unique<CHumanoidSubject>();
        ASSERT_EQ(held->SetSkeletonTypeObject(type, true), 0);
        held->SetQueueCount(2);
    }
    void TearDown() override
    {
        held.reset();  // before the skeleton manager goes
        CSubjectTest::TearDown();
    }
    void Add(const char* animType, uint32_t start, uint32_t length)
    {
        ASSERT_NE(held->AddRequest(0, Desc(Type(animType), start, length), false, true), nullptr);
    }
    // The head's turn about x and its elevation, measured in the spine's
    // space from the pose.
    void MeasureHead(float& direction, float& elevation) const
    {
        const ZYMO::CSkeleton& pose = held->GetPose();
        jrx::SMat4_4 toSpine;
        pose.GetBone(kSpine2)->worldMatrix.InverseAffine(toSpine);
        const jrx::SMat4_4& head = pose.GetBone(kHead)->worldMatrix;
        const jrx::SVec3 v = toSpine.TransformPoint(head.TransformPoint({0.0f, 1.0f, 0.0f})) -
                             toSpine.TransformPoint(head.GetTranslation());
        direction = std::atan2(v.z, v.y);
        elevation = std::acos(v.x / v.Length());
    }
    FootStep Step(float speed, int leg, const jrx::SVec3& planted, uint32_t end, uint32_t length) const
    {
        FootStep step;
        step.animType = Type("Walk");
        step.params = Speed(speed);
        CHumanoidSubject::SetFootstepLeg(step, leg);
        step.plantedPosition = planted;
        step.basePosition = planted;
        step.endTime = end;
        step.length = length;
        return step;
    }
    std::unique_ptr<CHumanoidSubject> held;
};

TEST_F(HumanoidTest, HeadFollowsTheAnimationAtLimitedSpeed)
{
    Add("Stand", 0, 1020);
    Add("Look", 1020, 4000);
    float direction = 0.0f;
    float elevation = 0.0f;
    held->Update(1000, true, false);
    EXPECT_FALSE(held->firstInit);
    MeasureHead(direction, elevation);
    EXPECT_NEAR(direction, 0.0f, 1e-5f);
    held->Update(1010, true, false);
    // The animation turns the head by 1 radian at 1020; the tracker follows
    // at 0.03 * 0.2 radians per ms, about 167 ms.
    for (uint32_t t = 1020; t <= 1200; t += 10) {
        held->Update(t, true, false);
        const float expected = std::min(1.0f, 0.006f * static_cast<float>(t - 1010));
        MeasureHead(direction, elevation);
        EXPECT_NEAR(std::fabs(direction), expected, 2e-3f) << t;
        EXPECT_NEAR(std::fabs(held->direction), expected, 2e-3f) << t;
    }
    EXPECT_LT(std::fabs(0.006f * 160.0f), 1.0f);
    // A repeated time holds the head.
    const float kept = held->direction;
    held->Update(1200, true, false);
    EXPECT_EQ(held->direction, kept);
}

TEST_F(HumanoidTest, TargetsAreClampedToTheHeadsRange)
{
    Add("Stand", 0, 200000);
    held->breathing = false;
    held->Update(1000, true, false);
    const jrx::SMat4_4 spine = held->GetPose().GetBone(kSpine2)->worldMatrix;
    const jrx::SVec3 eyes{14.0f, 0.0f, 20.0f};
    struct SCase {
        jrx::SVec3 toward;           // from the eyes, in the spine's space
        float elevation, direction;  // direction NaN: undefined straight ahead
    };
    const float any = std::nanf("");
    const SCase cases[] = {
        {{100.0f, 0.0f, 0.0f}, 1.0471967f, any},        {{-100.0f, 0.0f, 0.0f}, 2.3561926f, any},
        {{0.0f, 0.0f, 100.0f}, 1.5707964f, 1.1344631f}, {{0.0f, 0.0f, -100.0f}, 1.5707964f, -1.1344631f},
        {{0.0f, 100.0f, 0.0f}, 1.5707964f, 0.0f},
    };
    for (const SCase& c : cases) {
        held->alpha = 1.0f;
        held->target = spine.TransformPoint(eyes + c.toward);
        held->Update(1000, true, false);
        held->lastTime = 1;  // far behind: no speed limit
        held->Update(1000, true, false);
        EXPECT_NEAR(held->elevation, c.elevation, 1e-4f) << c.toward.x << " " << c.toward.z;
        if (!std::isnan(c.direction)) {
            EXPECT_NEAR(held->direction, c.direction, 1e-4f) << c.toward.x << " " << c.toward.z;
        }
    }
    // The first update only records the animated head, whatever the target.
    held->firstInit = true;
    held->Update(1000, true, false);
    float direction = 1.0f;
    float elevation = 0.0f;
    MeasureHead(direction, elevation);
    EXPECT_NEAR(direction, 0.0f, 1e-4f);
    EXPECT_NEAR(elevation, 1.5707964f, 1e-4f);
}

TEST_F(HumanoidTest, ChestBreathesWithinThreePercent)
{
    Add("Stand", 0, 10000);
    float least = 2.0f;
    float most = 0.0f;
    for (uint32_t t = 10; t <= 2010; t += 5) {
        held->Update(t, true, false);
        const jrx::SMat4_4& chest = held->GetPose().GetBone(kSpine2)->modelMatrix;
        const float scale = std::sqrt(chest.m[0] * chest.m[0] + chest.m[1] * chest.m[1] + chest.m[2] * chest.m[2]);
        least = std::min(least, scale);
        most = std::max(most, scale);
    }
    EXPECT_NEAR(least, 0.97f, 1e-4f);
    EXPECT_NEAR(most, 1.03f, 1e-4f);
    held->breathing = false;
    held->Update(2100, true, false);
    const jrx::SMat4_4& chest = held->GetPose().GetBone(kSpine2)->modelMatrix;
    EXPECT_NEAR(chest.m[0], 1.0f, 1e-6f);
}

TEST_F(HumanoidTest, StepsKeepTheStandingFootWhereThePreviousStepPutIt)
{
    FootStep previous = Step(0.0f, 0, {5.0f, 7.0f, -88.0f}, 1000, 1000);
    previous.basePosition.Set(5.0f, 7.0f, 0.0f);
    const FootStep step = Step(0.0f, 1, {10.0f, 60.0f, -88.0f}, 2000, 1000);
    CAnimRequest* request = held->AddStepRequest(previous, step);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->startTime, 1000u);
    EXPECT_EQ(request->endTime, 2000u);
    held->Update(1000, false, false);
    const jrx::SMat4_4& toe = held->GetPose().GetBone(anim_test::kSLeftToe)->worldMatrix;
    anim_test::ExpectNear(toe.GetTranslation(), previous.basePosition, 1e-3f);
    // A step that overlaps the last one is refused.
    EXPECT_EQ(held->AddStepRequest(previous, Step(0.0f, 1, {0.0f, 0.0f, 0.0f}, 1500, 1000)), nullptr);
}

TEST_F(HumanoidTest, WalksBlendTwoStridesOrMoveBetweenTwoFrames)
{
    // Speed 1.8 extrapolates past walk1: weight 1.8, an overshoot of 0.8,
    // so a 6-unit walk is too short to blend.
    const FootStep previous = Step(1.8f, 0, {0.0f, 0.0f, 0.0f}, 1500, 500);
    FootStep step = Step(1.8f, 1, {3.0f, 0.0f, 0.0f}, 2000, 500);
    step.basePosition.Set(-99.0f, -99.0f, -99.0f);
    const FootStep next = Step(1.8f, 0, {6.0f, 0.0f, 0.0f}, 2500, 500);
    CAnimRequest* request = held->AddWalkRequest(previous, step, next, false, false, 0.0f);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->startTime, 2000u);
    EXPECT_EQ(request->endTime, 2500u);
    ASSERT_EQ(request->GetAnimation()->GetCount(), 1);
    const auto* between = dynamic_cast<const ZYMO::CAnimation*>(request->GetAnimation()->GetEntry(0).source);
    ASSERT_NE(between, nullptr);
    EXPECT_STREQ(between->name.CStr(), "#DONT_PERSIST");
    EXPECT_EQ(between->GetFrameCount(), 2);
    EXPECT_EQ(between->length, 65u);  // 6 * 2.5 + 0 degrees + 50
    EXPECT_NE(step.basePosition.x, -99.0f);

    const FootStep far = Step(0.5f, 0, {0.0f, 200.0f, 0.0f}, 3000, 500);
    FootStep stride = Step(0.5f, 1, {0.0f, 100.0f, 0.0f}, 2500, 500);
    CAnimRequest* walk = held->AddWalkRequest(next, stride, far, false, false, 0.0f);
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->GetAnimation()->GetCount(), 2);
    EXPECT_EQ(walk->GetAnimation()->GetEntry(0).weightType, 1);
    EXPECT_EQ(walk->GetAnimation()->GetEntry(1).weightType, 2);
    FootStep none = stride;
    none.animType = nullptr;
    EXPECT_EQ(held->AddWalkRequest(next, none, far, false, false, 0.0f), nullptr);
}

// Far from the world's origin, as on a battle map, the body walks where its
// footsteps are: the stride's end lands on the next footstep, and the step
// out of a footstep keeps the standing foot where the footstep put it.
TEST_F(HumanoidTest, WalksFarFromTheOriginLandOnTheirFootsteps)
{
    const jrx::SVec3 far{900.0f, 2300.0f, 0.0f};
    const FootStep previous = Step(0.5f, 0, far, 3000, 500);
    FootStep stride = Step(0.5f, 1, far + jrx::SVec3{0.0f, 100.0f, 0.0f}, 3500, 500);
    const FootStep next = Step(0.5f, 0, far + jrx::SVec3{0.0f, 200.0f, 0.0f}, 4000, 500);
    CAnimRequest* walk = held->AddWalkRequest(previous, stride, next, false, false, 0.0f);
    ASSERT_NE(walk, nullptr);
    EXPECT_LT(walk->lift.Length(), 100.0f) << "the lift closes a gap within a stride";
    held->Update(4000, false, false);
    const jrx::SMat4_4& toe = held->GetPose().GetBone(anim_test::kSLeftToe)->worldMatrix;
    anim_test::ExpectNear(toe.GetTranslation(), next.plantedPosition, 1e-2f);

    FootStep from = Step(0.0f, 0, far, 5000, 1000);
    const FootStep turned = [&] {
        FootStep step = Step(0.0f, 1, far + jrx::SVec3{10.0f, 60.0f, 0.0f}, 6000, 1000);
        step.heading = 1.0f;
        return step;
    }();
    ASSERT_NE(held->AddStepRequest(from, turned), nullptr);
    held->Update(5000, false, false);
    anim_test::ExpectNear(held->GetPose().GetBone(anim_test::kSLeftToe)->worldMatrix.GetTranslation(),
                          from.basePosition, 1e-2f);
}

TEST_F(HumanoidTest, ShortWalksChooseForwardStridesWhereverTheFootstepsLie)
{
    // The footsteps go backwards: the strides chosen for them step back
    // (root to -28 at speed 1.8), but a walk this short moves between the
    // ends of forward strides (root to +28).
    auto stride = [this](int leg, float y, uint32_t end) {
        FootStep step = Step(1.8f, leg, {0.0f, y, 0.0f}, end, 500);
        step.animType = Type("Stride");
        return step;
    };
    const FootStep previous = stride(0, 0.0f, 1500);
    FootStep step = stride(1, -3.0f, 2000);
    const FootStep next = stride(0, -6.0f, 2500);
    CAnimRequest* request = held->AddWalkRequest(previous, step, next, false, false, 0.0f);
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->GetAnimation()->GetCount(), 1);
    const auto* between = dynamic_cast<const ZYMO::CAnimation*>(request->GetAnimation()->GetEntry(0).source);
    ASSERT_NE(between, nullptr);
    ASSERT_EQ(between->GetFrameCount(), 2);
    EXPECT_NEAR(between->GetFrame(0)->rootPosition.y, 28.0f, 1e-3f);
    EXPECT_NEAR(between->GetFrame(1)->rootPosition.y, 0.0f, 1e-3f);

    // A long backward walk keeps the backward strides.
    const FootStep farBack = stride(0, -200.0f, 3500);
    FootStep back = stride(1, -100.0f, 3000);
    CAnimRequest* walk = held->AddWalkRequest(next, back, farBack, false, false, 0.0f);
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->GetAnimation()->GetCount(), 2);
    auto* first = dynamic_cast<CCustomAnimation*>(walk->GetAnimation()->GetEntry(0).source);
    ASSERT_NE(first, nullptr);
    first->SetPhase(1.0f, nullptr);
    ASSERT_NE(first->currentFrame, nullptr);
    EXPECT_NEAR(first->currentFrame->rootPosition.y, -28.0f, 1e-3f);
}

TEST_F(HumanoidTest, WalkStepsOnTheWrongSideOfTheirLineTurnBy15Degrees)
{
    // Footsteps along +y (heading 0 looks along +y, pi looks back).
    struct SCase {
        int legs[3];
        float fx;  // f's side of the line x = 0
        float fy;  // f's place along it (p at 0, n at 100)
        float fHeading, nHeading;
        float correction;
    };
    const float back = 3.14159265f;
    const SCase cases[] = {
        // A left step right of the line, looking back, the next looking on.
        {{1, 0, 1}, 10.0f, 50.0f, back, 0.0f, 15.0f},
        // Mirrored: a right step left of the line.
        {{0, 1, 0}, -10.0f, 50.0f, back, 0.0f, -15.0f},
        // On its own side, looking along the step, or the next looking back.
        {{1, 0, 1}, -10.0f, 50.0f, back, 0.0f, 0.0f},
        {{1, 0, 1}, 10.0f, 50.0f, 0.0f, 0.0f, 0.0f},
        {{1, 0, 1}, 10.0f, 50.0f, back, back, 0.0f},
        // Not between two steps of the other leg.
        {{0, 0, 1}, 10.0f, 50.0f, back, 0.0f, 0.0f},
        {{1, 0, 2}, 10.0f, 50.0f, back, 0.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        FootStep steps[3];
        const float ys[3] = {0.0f, c.fy, 100.0f};
        const float headings[3] = {0.0f, c.fHeading, c.nHeading};
        for (int i = 0; i < 3; ++i) {
            CHumanoidSubject::SetFootstepLeg(steps[i], c.legs[i]);
            steps[i].plantedPosition.Set(i == 1 ? c.fx : 0.0f, ys[i], 0.0f);
            steps[i].heading = headings[i];
        }
        EXPECT_EQ(step_direction::WalkCorrection(steps[0], steps[1], steps[2]), c.correction)
            << c.legs[1] << " " << c.fx << " " << c.fHeading << " " << c.nHeading;
    }
    // A line of zero length gives no correction.
    FootStep same[3];
    CHumanoidSubject::SetFootstepLeg(same[0], 1);
    CHumanoidSubject::SetFootstepLeg(same[1], 0);
    CHumanoidSubject::SetFootstepLeg(same[2], 1);
    same[1].plantedPosition.Set(10.0f, -5.0f, 0.0f);
    EXPECT_EQ(step_direction::WalkCorrection(same[0], same[1], same[2]), 0.0f);
    // The correction shifts the measured angle before it is rounded: 20
    // degrees rounds to 0, 35 to 45, -25 to 315; an index given by the planner
    // wins.
    const jrx::SVec3 travel{std::sin(20.0f / 57.295826f), std::cos(20.0f / 57.295826f), 0.0f};
    EXPECT_EQ(step_direction::Measure(-1, travel, 0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(step_direction::Measure(-1, travel, 0.0f, 0.0f, 15.0f), 45.0f);
    EXPECT_EQ(step_direction::Measure(-1, travel, 0.0f, 0.0f, -45.0f), 315.0f);
    EXPECT_EQ(step_direction::Measure(3, travel, 0.0f, 0.0f, 15.0f), 135.0f);
}

// A walker saved between two frames and loaded into a fresh subject plays
// on the pose the saved one plays: the strides queued ahead, the one under
// way, the head turning toward its target and the breath all go on alike.
TEST_F(HumanoidTest, WalkersSavedMidStrideWalkOnInTheSamePose)
{
    const jrx::SVec3 far{900.0f, 2300.0f, 40.0f};
    std::vector<FootStep> steps;
    for (int i = 0; i < 7; ++i) {
        // Long strides blend two animations; the fourth one is short and
        // moves between two frames.
        const float y = i < 4 ? 100.0f * static_cast<float>(i) : 300.0f + 6.0f + 100.0f * static_cast<float>(i - 4);
        steps.push_back(Step(i == 3 ? 1.8f : 0.5f, i % 2, far + jrx::SVec3{0.0f, y, 0.0f},
                             1500u + 500u * static_cast<uint32_t>(i), 500));
    }
    for (size_t i = 1; i + 1 < steps.size(); ++i)
        ASSERT_NE(held->AddWalkRequest(steps[i - 1], steps[i], steps[i + 1], false, false, 0.0f), nullptr) << i;
    SAnimRequestDesc wave = Desc(Type("Wave"), 2000, 900);
    wave.mask = type->FindMask("UpperBodyMask");
    ASSERT_NE(held->AddRequest(1, wave, false, true), nullptr);
    held->alpha = 0.6f;
    held->target = far + jrx::SVec3{300.0f, 400.0f, 90.0f};

    auto saveMidWalk = [&](uint32_t savedAt) {
        std::unique_ptr<CHumanoidSubject> loaded;
        for (uint32_t t = 2000; t <= savedAt; t += 70) held->Update(t, true, true);
        const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { EXPECT_EQ(held->Save(s), 0); });
        loaded = std::make_unique<CHumanoidSubject>();
        auto stream = anim_test::ReadText(text);
        EXPECT_EQ(loaded->Load(*stream, true), 0) << text;
        return loaded;
    };
    std::unique_ptr<CHumanoidSubject> loaded = saveMidWalk(2700);
    ASSERT_NE(loaded, nullptr);
    for (uint32_t t = 2770; t <= 4300; t += 70) {
        held->Update(t, true, true);
        loaded->Update(t, true, true);
        const ZYMO::CSkeleton& a = held->GetPose();
        const ZYMO::CSkeleton& b = loaded->GetPose();
        ASSERT_EQ(a.GetBoneCount(), b.GetBoneCount());
        for (int i = 0; i < a.GetBoneCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "time " << t << " bone " << i);
            anim_test::ExpectNear(a.GetBone(i)->worldMatrix, b.GetBone(i)->worldMatrix, 1e-3f);
        }
        if (HasFailure()) return;
    }
}

}  // namespace
