// Starting and driving a subject's ragdoll body from animated states: the
// start a physics request asks for, the start between two frames, goal and
// target poses, and the full body following a reduced copy that simulates.
#include <gtest/gtest.h>

#include <memory>

#include "anim/frames/Frame.h"
#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollBone.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/requests/PhysRequest.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/subjects/PhysSubjectFixture.h"

namespace {

using anim_test::kSpine1;

// Drives a subject's ragdoll body through direct calls instead of the subject's own Update. The
// tests build animation states from the pose of `held`, pass them to the start, goal, target and
// step calls, and read the outcome from the body's entry in the physics system and from the
// ragdoll's joints. A start leaves that entry active and changes what the next start returns, so
// the table-driven tests make a fresh subject for each case. The helpers look the body up through
// `held` on every call and so follow that replacement.
class PhysBodyStartTest : public anim_test::CPhysSubjectTest {
protected:
    // The subject's rest pose with the root at `root` and Spine1 turned
    // about x, placed at the origin, at `time`.
    CPhysAnimStateInfo State(const jrx::SVec3& root, float spineTurn, int time) const
    {
        // The whole pose is read first and then partly overwritten, so two states taken from the
        // same pose differ only in root position, Spine1 and time.
        ZYMO::CFrame frame;
        frame.ReadFromSkeleton(held->GetPose(), false);
        frame.rootPosition = root;
        frame.Joint(kSpine1).rotation = anim_test::TurnX(spineTurn);
        jrx::SMat4_4 placement;
        placement.SetIdentity();
        return CPhysAnimStateInfo(frame, 1.0f, placement, time);
    }
    CSubjectPhysBody& Body() const { return *held->GetPhysicsBody(); }
    // Needs a registered body: the entry is found through bodyIndex and dereferenced without a
    // check.
    const CPhysBodyEntry& Entry() const { return *physics->GetEntry(Body().bodyIndex); }
    // The cast is unchecked and relies on joint 0, the root, being the six-degree joint. Other
    // joints must not be read this way.
    jrx::SVec3 RootTranslation() const { return static_cast<CSixDofJoint*>(Body().body->GetJoint(0))->Translation(); }
};

TEST_F(PhysBodyStartTest, RequestsPickTheStartOfTheirMode)
{
    struct SCase {
        bool follow;
        bool blend;
        float speed;  // the queued frame's motion only counts for a plain start
    };
    // All four combinations of follow and blend. Only the one with neither expects the body to
    // start moving.
    const SCase cases[] = {{false, false, 0.3f}, {false, true, 0.0f}, {true, false, 0.0f}, {true, true, 0.0f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "follow " << c.follow << " blend " << c.blend);
        held = MakeSubject();
        CPhysRequest request(held.get());
        request.follow = c.follow;
        if (c.blend) request.SetBlend(1000, 2000, 10, 0);
        // 30 lower 100 ms before the start.
        EXPECT_EQ(Body().QueueFrame(State({5.0f, 6.0f, -30.0f}, 0.0f, 900)), kPhysDone);
        // Paired with the frame queued above, x and y are equal and z rises from -30 to 0 between
        // 900 and 1000, so a plain start gets 30 / 100 = 0.3 units per ms.
        const CPhysAnimStateInfo start = State({5.0f, 6.0f, 0.0f}, 0.0f, 1000);
        EXPECT_EQ(Body().StartFromFrameWithRequest(start, request), kPhysDone);
        const CPhysBodyEntry& entry = Entry();
        EXPECT_TRUE(entry.active);
        EXPECT_EQ(entry.startTime, 1000.0f);
        EXPECT_EQ(entry.blendMode, c.blend);
        EXPECT_EQ(entry.target.frameValid, c.blend);
        EXPECT_EQ(entry.followMode, c.follow);
        EXPECT_EQ(entry.target.rootTargetValid, c.follow);
        // Following sets a root target in x and y with its time. No height is checked.
        if (c.follow) {
            EXPECT_EQ(entry.target.rootX, 5.0f);
            EXPECT_EQ(entry.target.rootY, 6.0f);
            EXPECT_EQ(entry.target.rootTime, 1000.0f);
        }
        EXPECT_NEAR(Body().body->RootSpeed(), c.speed, 1e-4f);
        // The entry is already active here, so the same start reports a restart instead of
        // kPhysDone.
        EXPECT_EQ(Body().StartFromFrameWithRequest(start, request), kPhysRestarted);
    }
}

TEST_F(PhysBodyStartTest, TwoFramesStartBetweenThemWithTheirMotion)
{
    struct SCase {
        float weight;
        float currentZ;
        int code;
        float time, z, turn, speed;
    };
    // From the root at 0 with Spine1 straight at 1000 to the root at
    // currentZ with Spine1 turned 0.6 at 1100.
    const SCase cases[] = {
        {1.0f, 40.0f, kPhysDone, 1100.0f, 40.0f, 0.6f, 0.4f},
        {0.5f, 40.0f, kPhysDone, 1050.0f, 20.0f, 0.3f, 0.4f},
        {2.0f, 40.0f, kPhysDone, 1100.0f, 40.0f, 0.6f, 0.4f},
        // At the previous frame's time the motion is unknown: at rest.
        {0.0f, 40.0f, kPhysDone, 1000.0f, 0.0f, 0.0f, 0.0f},
        // Faster than the start limit: at rest.
        {1.0f, 300.0f, kPhysStartTooFast, 1100.0f, 300.0f, 0.6f, 0.0f},
    };
    // Weight 0.5 gives time 1000 + 0.5 * 100 = 1050, root height 20 and turn 0.3. The speed is
    // that of the whole interval, 40 / 100 = 0.4, whatever the weight above 0. Weight 2 gives the
    // same as weight 1, so the weight is limited to 1. At 300 the speed would be 3 per ms: the
    // call reports it, yet the body is still active and posed at 300, only without motion.
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << " to " << c.currentZ);
        held = MakeSubject();
        const CPhysAnimStateInfo previous = State({0.0f, 0.0f, 0.0f}, 0.0f, 1000);
        const CPhysAnimStateInfo current = State({0.0f, 0.0f, c.currentZ}, 0.6f, 1100);
        // Filled with a root height of -1, which no case expects, so the read-back below passes
        // only if the call writes the start pose into the frame.
        ZYMO::CFrame frame;
        frame.CopyFrom(current.frame);
        frame.rootPosition.Set(0.0f, 0.0f, -1.0f);
        frame.Joint(kSpine1).rotation.SetIdentity();
        EXPECT_EQ(Body().StartFromTwoFrames(previous, current, c.weight, frame), c.code);
        EXPECT_TRUE(Entry().active);
        EXPECT_EQ(Entry().startTime, c.time);
        EXPECT_NEAR(RootTranslation().z, c.z, 1e-3f);
        EXPECT_NEAR(Body().body->RootSpeed(), c.speed, 1e-4f);
        // The start pose, read back.
        anim_test::ExpectNear(frame.rootPosition, {0.0f, 0.0f, c.z}, 1e-3f);
        anim_test::ExpectSameRotation(frame.Joint(kSpine1).rotation, anim_test::TurnX(c.turn), 1e-4f);
    }
}

TEST_F(PhysBodyStartTest, TwoFramesLeaveTheFrameAloneWithoutARegisteredBody)
{
    const CPhysAnimStateInfo previous = State({0.0f, 0.0f, 0.0f}, 0.0f, 1000);
    const CPhysAnimStateInfo current = State({0.0f, 0.0f, 40.0f}, 0.6f, 1100);
    // Holds the previous pose while weight 1 asks for the current one: a frame written despite the
    // error would show a root height of 40 instead of 0. The comparison has zero tolerance.
    Body().Unregister();
    ZYMO::CFrame frame;
    frame.CopyFrom(previous.frame);
    EXPECT_EQ(Body().StartFromTwoFrames(previous, current, 1.0f, frame), kPhysBadIndex);
    anim_test::ExpectNear(frame.rootPosition, {0.0f, 0.0f, 0.0f}, 0.0f);
}

TEST_F(PhysBodyStartTest, GoalPosesSetTheDriveTargetsAndItsRamp)
{
    struct SCase {
        bool timed;
        float start, end;
        int code;
        float halfWay;  // drive strength at 1500
    };
    // Without times the drive has full strength at once. With times it ramps from 1000 to 2000, so
    // 1500 lies half way and 3000 is past the end. A range that ends before it starts is refused,
    // and its halfWay value is not read.
    const SCase cases[] = {
        {false, 0.0f, 0.0f, kPhysDone, phys::kPhysDriveStrength},
        {true, 1000.0f, 2000.0f, kPhysDone, 0.6125f},
        {true, 2000.0f, 1000.0f, kPhysBadTimeRange, 0.0f},
    };
    // Looked up once and reused for the subjects made in the loop, which share the type. It must
    // be above 0 because joint 0 is the root's joint and the casts below expect a ball-and-socket
    // joint.
    const int spine = Body().AnimToPhysBone(kSpine1);
    ASSERT_GT(spine, 0);
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "timed " << c.timed << " from " << c.start);
        held = MakeSubject();
        CRagdollBody& body = *Body().body;
        const CPhysAnimStateInfo goal = State({0.0f, 0.0f, 0.0f}, 0.6f, 1500);
        // The turn the goal asks of the spine's joint.
        SBodyPoseSnapshot snapshot;
        Body().MakeSnapshot(goal, snapshot);
        // A second body takes the goal pose so that the joint rotation it implies can be read
        // without moving the body under test.
        CRagdollBody posed(body, 1.0f);
        posed.SetPose(snapshot, CRagdollBody::kPoseAll);
        const jrx::SQuat turned = static_cast<CBallSocketJoint*>(posed.GetJoint(spine))->Rotation();
        const auto* joint = static_cast<const CBallSocketJoint*>(body.GetJoint(spine));
        // Copied by value before the goal is set; `joint` points into the live body and would show
        // any change.
        const jrx::SQuat before = joint->Rotation();

        const int code = c.timed ? Body().SetGoalPose(goal, c.start, c.end) : Body().SetGoalPose(goal);
        EXPECT_EQ(code, c.code);
        if (code != kPhysDone) continue;
        EXPECT_NEAR(Entry().RampValue(1500.0f), c.halfWay, 1e-5f);
        EXPECT_EQ(Entry().RampValue(3000.0f), phys::kPhysDriveStrength);
        anim_test::ExpectSameRotation(joint->poseTarget, turned, 1e-5f);
        // Only the targets change, not the pose.
        anim_test::ExpectSameRotation(joint->Rotation(), before, 1e-6f);
    }
}

TEST_F(PhysBodyStartTest, TargetPosesPutTheBodyInBlendMode)
{
    const CPhysAnimStateInfo start = State({0.0f, 0.0f, 0.0f}, 0.0f, 1000);
    const CPhysAnimStateInfo later = State({0.0f, 0.0f, 0.0f}, 0.3f, 1100);
    // A plain start leaves blend mode off, so the first BlendToFrame is refused. SetTargetFrame
    // turns it on, and the identical call then succeeds.
    ASSERT_EQ(Body().StartFromFrame(start), kPhysDone);
    EXPECT_EQ(Body().BlendToFrame(1100.0f, later, later, 0.01f), kPhysNotBlending);
    EXPECT_EQ(Body().SetTargetFrame(later), kPhysDone);
    EXPECT_TRUE(Entry().blendMode);
    EXPECT_TRUE(Entry().target.frameValid);
    EXPECT_EQ(Entry().target.frame.time, 1100.0f);
    EXPECT_EQ(Body().BlendToFrame(1100.0f, later, later, 0.01f), kPhysDone);
}

TEST_F(PhysBodyStartTest, TheFullBodyFollowsAReducedCopyAfterEachStep)
{
    CSubjectPhysBody& body = Body();
    // The reduced copy has to exist before the start, since the steps below are measured on it.
    body.SetLod(2);
    ASSERT_NE(body.lodBody, nullptr);
    const CPhysAnimStateInfo start = State({0.0f, 0.0f, 100.0f}, 0.0f, 1000);
    ASSERT_EQ(body.StartFromFrame(start), kPhysDone);
    ZYMO::CFrame frame;
    frame.CopyFrom(start.frame);
    const jrx::SVec3 origin{0.0f, 0.0f, 0.0f};
    ASSERT_EQ(body.Step(frame, 1016, start), kPhysDone);
    // Height after the first 16 ms step, the reference for the fall. The loop goes on in 16 ms
    // steps and its last one is at 1192.
    const float early = body.lodBody->GetBone(0)->ToWorldPoint(origin).z;
    for (uint32_t t = 1032; t <= 1200; t += 16) ASSERT_EQ(body.Step(frame, t, start), kPhysDone) << t;
    const jrx::SVec3 simulated = body.lodBody->GetBone(0)->ToWorldPoint(origin);
    // The copy has fallen (about 16) by then, and the full body with it.
    EXPECT_LT(simulated.z, early - 5.0f);
    anim_test::ExpectNear(body.body->GetBone(0)->ToWorldPoint(origin), simulated, 1e-3f);
}

}  // namespace
