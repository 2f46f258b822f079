/*
 * Drives CPhysSystemBase, and CPhysSystem where the two differ, through registration, starting,
 * advancing, blending, following and saving a free capsule. Registration returns an index that the
 * later calls take, and a start call must come before an advance can integrate. Progress is read
 * from the entry behind the index, whose t0 and t1 bound the last step, and from the body's old
 * and archive states at those two times. Each test declares its system before its bodies, so the
 * bodies are destroyed first, while the system they are registered with still exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/tests/physics/PhysTestBodies.h"

namespace {

using jrx::SVec3;
using phys_test::FreeCapsule;
using phys_test::Pose;
using phys_test::RootPosition;

// Drops the result of SaveBodyState, so callers judge a save by its text alone; the refusal of a
// bad index is checked on a direct call instead.
std::string SaveSystem(const CPhysSystemBase& system, int index)
{
    return anim_test::WriteText([&](jrx::CSaveStream& s) { system.SaveBodyState(index, s); });
}

// Returns the answer of LoadBodyState unchanged: 0 for a record that was accepted, -1 for one that
// was refused.
int Load(CPhysSystemBase& system, int index, const std::string& text)
{
    auto stream = anim_test::ReadText(text);
    return system.LoadBodyState(index, *stream);
}

TEST(PhysSystem, ABodyDeletedWhileRegisteredLeavesItsSystem)
{
    CPhysSystem system;
    auto kept = FreeCapsule({0, 0, 10});
    auto gone = FreeCapsule({0, 0, 10});
    EXPECT_EQ(system.RegisterBody(kept.get()), 0);
    EXPECT_EQ(system.RegisterBody(gone.get()), 1);
    gone.reset();
    EXPECT_EQ(system.GetBody(1), nullptr);
    EXPECT_EQ(system.GetBody(0), kept.get());
    // Slot 1 is now vacant rather than renumbered: index 0 still finds its body, while advancing
    // index 1 is refused instead of reaching a deleted body.
    EXPECT_EQ(system.AdvanceBody(1, 1.0f), kPhysBadIndex);
}

TEST(PhysSystem, RegistrationReusesTheLastFreedIndex)
{
    CPhysSystemBase system;
    auto a = FreeCapsule({0, 0, 10}), b = FreeCapsule({0, 0, 10}), c = FreeCapsule({0, 0, 10}),
         d = FreeCapsule({0, 0, 10});
    EXPECT_EQ(system.RegisterBody(a.get()), 0);
    EXPECT_EQ(system.RegisterBody(b.get()), 1);
    EXPECT_EQ(system.RegisterBody(c.get()), 2);
    // A null body is refused without using up a slot, which is why 3 still counts as a bad index
    // in the loop below.
    EXPECT_EQ(system.RegisterBody(nullptr), -1);
    EXPECT_EQ(system.RemoveBody(1), kPhysDone);
    // Removal has to clear both sides of the link. A body that kept its system pointer or index
    // would still claim a slot that d takes over a few lines later.
    EXPECT_EQ(b->System(), nullptr);
    EXPECT_EQ(b->RegistrationIndex(), -1);
    EXPECT_EQ(system.RemoveBody(1), kPhysBadIndex);
    EXPECT_EQ(system.RegisterBody(d.get()), 1);
    EXPECT_EQ(d->System(), &system);
    EXPECT_EQ(system.GetBody(1), d.get());
    // Slots 0 to 2 have been handed out, so these values test just below the range, the first
    // index past it and one far beyond.
    for (const int bad : {-1, 3, 99}) {
        EXPECT_EQ(system.GetBody(bad), nullptr);
        EXPECT_EQ(system.AdvanceBody(bad, 1.0f), kPhysBadIndex);
        EXPECT_EQ(system.StartFromCurrentPose(bad, 0.0f, true), kPhysBadIndex);
        EXPECT_EQ(system.SaveBodyState(bad, *std::make_unique<jrx::CMemSaveStream>(false)), -1);
    }
    CPhysSystem terrain;
    EXPECT_EQ(terrain.RemoveBody(0), kPhysBadJoint) << "the terrain layer answers 8 for an invalid index";
}

TEST(PhysSystem, FreeFallFollowsTheParabolaWithGrowingSteps)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 500});
    const int index = system.RegisterBody(body.get());
    const float v0 = 0.05f;
    body->SetRootVelocity({0, 0, v0});
    // Started with false as the last argument, this body takes a first step of 40; the
    // interpolation test below passes true and its first step is 8.
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, false), kPhysDone);
    CPhysBodyEntry& entry = *system.GetEntry(index);
    // The step ends fall at 40, 90, 140 and 190. At 40 the height is 500 + 0.05 * 40 - 0.00098 *
    // 1600 / 2 = 501.216 and the velocity is 0.05 - 0.0392 = 0.0108.
    const float expectedSteps[] = {40.0f, 50.0f, 50.0f, 50.0f};
    for (int k = 0; k < 4; ++k) {
        int steps = 0;
        // Asking for just 1 past t1 forces exactly one step, and the integrator picks its size
        // freely, so t1 ends well beyond the time asked for.
        ASSERT_EQ(system.AdvanceBody(index, entry.t1 + 1.0f, 1, 0, &steps), kPhysDone);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(system.lastStepSize, expectedSteps[k]) << "step " << k;
        EXPECT_TRUE(system.limitedByV);
        EXPECT_EQ(system.limitingIndexV, -1) << "nothing limits a free fall";
        const double t = entry.t1;
        const CBodyState& archive = body->GetArchiveState();
        const double z = 500.0 + v0 * t - 0.00098 * t * t / 2.0;
        // Entry 6 is the last of the seven entries of the free root joint and holds its height.
        EXPECT_NEAR(archive.Coordinates()[6], z, 2e-6 * 500.0) << "t " << t;
        EXPECT_NEAR(archive.Velocities()[6], v0 - 0.00098 * t, 1e-6) << "t " << t;
    }
    EXPECT_EQ(system.smallestStepSize, 40.0f);
}

TEST(PhysSystem, AdvanceAnswersAndInterpolatesInsideTheLastStep)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 500});
    const int index = system.RegisterBody(body.get());
    // Before any start the entry answers as if its interval lay between -1.5 and -0.5, so both
    // later times count as beyond it and only -1.5 as before it.
    EXPECT_EQ(system.AdvanceBody(index, -0.5f), kPhysBeyondInterval) << "never started";
    EXPECT_EQ(system.AdvanceBody(index, 100.0f), kPhysBeyondInterval);
    EXPECT_EQ(system.AdvanceBody(index, -1.5f), kPhysBeforeInterval);

    ASSERT_EQ(system.StartFromCurrentPose(index, 100.0f, true), kPhysDone);
    CPhysBodyEntry& entry = *system.GetEntry(index);
    // One step of 8 reaches 108; asking for 110 with one step allowed ends
    // short, and the pose is the step's end.
    int steps = 0;
    float reached = 0.0f;
    // Running out of allowed steps still answers kPhysDone. A caller that needs the exact time has
    // to compare the reached time, here 108, with the 110 it asked for.
    ASSERT_EQ(system.AdvanceBody(index, 110.0f, 1, 0, &steps, &reached), kPhysDone);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(entry.t0, 100.0f);
    EXPECT_EQ(entry.t1, 108.0f);
    EXPECT_EQ(reached, 108.0f);
    // The old state belongs to t0 and the archive state to t1; the pose in between is blended from
    // these two.
    const float z0 = body->GetOldState().Coordinates()[6];
    const float z1 = body->GetArchiveState().Coordinates()[6];
    // Inside the step: no integration, linear interpolation.
    ASSERT_EQ(system.AdvanceBody(index, 102.0f, 0, 0, &steps, &reached), kPhysDone);
    // The count was 1 from the call before, so this also shows that it is written when no step is
    // taken. The blend weight below is (102 - 100) / 8 = 0.25.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(reached, 102.0f);
    EXPECT_FLOAT_EQ(RootPosition(*body).z, z0 + 0.25f * (z1 - z0));
    EXPECT_EQ(system.AdvanceBody(index, 99.0f), kPhysBeforeInterval);

    // A stopped body keeps its last interval readable.
    system.DeactivateBody(index);
    // 104 lies inside 100 to 108 and needs no integration. 200 would need new steps, which an
    // inactive entry does not take.
    EXPECT_EQ(system.AdvanceBody(index, 104.0f), kPhysDone);
    EXPECT_EQ(system.AdvanceBody(index, 200.0f), kPhysBeyondInterval);
}

TEST(PhysSystem, StartVelocityComesFromAQueuedFrameHalfAMillisecondOrMoreBefore)
{
    struct SCase {
        float gap;
        float rise;
        int result;
        float velocity;
    };
    // The start velocity is rise over gap. A gap of 0.4 is too short and gives 0; 0.5 / 0.5 gives
    // 1; 1.5 / 0.5 would give 3, which is refused and leaves the velocity at 0.
    const SCase cases[] = {
        {0.4f, 0.5f, kPhysDone, 0.0f},
        {0.5f, 0.5f, kPhysDone, 1.0f},
        {0.5f, 1.5f, kPhysStartTooFast, 0.0f},
    };
    for (const SCase& c : cases) {
        CPhysSystemBase system;
        auto body = FreeCapsule({0, 0, 50});
        const int index = system.RegisterBody(body.get());
        ASSERT_EQ(system.QueueFrame(index, Pose(*body, {0, 0, 50}, 10.0f)), kPhysDone);
        EXPECT_EQ(system.StartFromFrame(index, Pose(*body, {0, 0, 50 + c.rise}, 10.0f + c.gap)), c.result);
        EXPECT_NEAR(body->GetJoint(0)->velocities[6], c.velocity, 1e-4f) << c.gap << " " << c.rise;
        // These hold for all three cases: even a start answered with kPhysStartTooFast activates
        // the body, uses up the queued frame and opens an interval of zero length at the start
        // time.
        const CPhysBodyEntry& entry = *system.GetEntry(index);
        EXPECT_TRUE(entry.active);
        EXPECT_FALSE(entry.framePending);
        EXPECT_EQ(entry.t0, 10.0f + c.gap);
        EXPECT_EQ(entry.t1, 10.0f + c.gap);
        // An active entry refuses a queued frame but accepts a new start, which it reports as
        // kPhysRestarted instead of kPhysDone.
        EXPECT_EQ(system.QueueFrame(index, Pose(*body, {0, 0, 50}, 20.0f)), kPhysQueuedOnActive);
        EXPECT_EQ(system.StartFromFrame(index, Pose(*body, {0, 0, 50}, 30.0f)), kPhysRestarted);
    }
}

TEST(PhysSystem, BlendingNeedsBlendModeAndMovesTowardTheFrame)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 500});
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFromFrame(index, Pose(*body, {0, 0, 500}, 0.0f)), kPhysDone);
    const SBodyPoseSnapshot target = Pose(*body, {0, 0, 500}, 40.0f);
    EXPECT_EQ(system.BlendToFrame(index, 40.0f, target, target, 0.01f), kPhysNotBlending);
    EXPECT_EQ(system.GetEntry(index)->t1, 0.0f) << "not advanced";

    // The plain start above left the entry active, so a successful blend start answers
    // kPhysRestarted here.
    ASSERT_EQ(system.StartBlendFromFrame(index, Pose(*body, {0, 0, 500}, 0.0f)), kPhysRestarted);
    // A time only 0.0005 past t1 does not count as an advance and is answered as lying before the
    // interval.
    EXPECT_EQ(system.BlendToFrame(index, 0.0005f, target, target, 0.01f), kPhysBeforeInterval);
    ASSERT_EQ(system.BlendToFrame(index, 40.0f, target, target, 0.01f), kPhysDone);
    EXPECT_EQ(system.GetEntry(index)->t1, 40.0f) << "blending ends each step on the time asked";
    // Free fall over 40 would drop the body by 0.00098 * 1600 / 2 = 0.784, to 499.216. The blend
    // must end above that without overshooting the frame at 500.
    const float fallen = 500.0f - 0.00098f * 40.0f * 40.0f / 2.0f;
    const float z = RootPosition(*body).z;
    EXPECT_GT(z, fallen) << "pulled back toward the frame";
    EXPECT_LE(z, 500.0f);
    EXPECT_TRUE(system.GetEntry(index)->target.frameValid);
    EXPECT_EQ(system.StopBlend(index), kPhysDone);
    // 80 lies after t1, so the refusal comes from the mode that StopBlend cleared and not from the
    // time.
    EXPECT_EQ(system.BlendToFrame(index, 80.0f, target, target, 0.01f), kPhysNotBlending);
}

TEST(PhysSystem, FollowStartTakesTheRootTarget)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 50});
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFollowFromFrame(index, Pose(*body, {3, 4, 50}, 7.0f)), kPhysDone);
    // A reference into the system, so the last check reads the live flag after StopFollow.
    const CPhysBodyEntry& entry = *system.GetEntry(index);
    EXPECT_TRUE(entry.followMode);
    EXPECT_FALSE(entry.blendMode);
    EXPECT_TRUE(entry.target.rootTargetValid);
    EXPECT_EQ(entry.target.rootX, 3.0f);
    EXPECT_EQ(entry.target.rootY, 4.0f);
    EXPECT_EQ(entry.target.rootTime, 7.0f);
    EXPECT_EQ(system.StopFollow(index), kPhysDone);
    EXPECT_FALSE(entry.followMode);
}

TEST(PhysSystem, BodyStateRecordsRoundTripAndRefuseBadStepSizes)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 500});
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
    ASSERT_EQ(system.AdvanceBody(index, 100.0f), kPhysDone);
    const std::string saved = SaveSystem(system, index);
    EXPECT_EQ(saved.find("BEGIN_PHYS_SYS_BODY_STATE"), 0u) << saved;

    // The copy starts at another height and is never started itself, so matching text afterwards
    // shows that the record carried the body's state and not just the step size.
    auto copy = FreeCapsule({0, 0, 0});
    const int other = system.RegisterBody(copy.get());
    ASSERT_EQ(Load(system, other, saved), 0) << saved;
    EXPECT_EQ(system.GetEntry(other)->stepSize, system.GetEntry(index)->stepSize);
    EXPECT_EQ(SaveSystem(system, other), saved);

    // The body state block may be left out; a record with just a step size is complete.
    ASSERT_EQ(Load(system, other, "BEGIN_PHYS_SYS_BODY_STATE LAST_DT 12.5 END_PHYS_SYS_BODY_STATE"), 0);
    EXPECT_EQ(system.GetEntry(other)->stepSize, 12.5f);
    const char* const bad[] = {
        "LAST_DT 12.5 END_PHYS_SYS_BODY_STATE",
        "BEGIN_PHYS_SYS_BODY_STATE LAST_DT 0.0009 END_PHYS_SYS_BODY_STATE",
        "BEGIN_PHYS_SYS_BODY_STATE LAST_DT 50.1 END_PHYS_SYS_BODY_STATE",
        "BEGIN_PHYS_SYS_BODY_STATE LAST_DT nan END_PHYS_SYS_BODY_STATE",
        "BEGIN_PHYS_SYS_BODY_STATE LAST_DT END_PHYS_SYS_BODY_STATE",
        "BEGIN_PHYS_SYS_BODY_STATE BEGIN_BODY_STATE STATE BEGIN_STATE END_BODY_STATE END_PHYS_SYS_BODY_STATE",
        "BEGIN_PHYS_SYS_BODY_STATE LAST_DT 10 GARBAGE",
        "BEGIN_PHYS_SYS_BODY_STATE LAST_DT 10",
    };
    for (const char* text : bad) {
        EXPECT_EQ(Load(system, other, text), -1) << text;
        // The last two records fail only after their LAST_DT has been read, and the 10 stays in
        // the entry: a failed load does not roll back. The test picks them by position, so keep
        // them at indices 6 and 7.
        EXPECT_EQ(system.GetEntry(other)->stepSize, text == bad[6] || text == bad[7] ? 10.0f : 12.5f) << text;
        // Puts the starting value back, so that a 10 left by one record is not taken for the
        // result of the next.
        system.GetEntry(other)->stepSize = 12.5f;
    }
}

TEST(PhysSystem, ABodyAtRestOnTheGroundStopsByItself)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 2.5f});
    // FreeCapsule sets gravity alone. Ground and drag forces are added so that the capsule can
    // land and lose its speed; with radius 2 its underside starts at height 0.5.
    body->SetApplicableForces(CRagdollBody::kForceGravity | CRagdollBody::kForceGround | CRagdollBody::kForceDrag);
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
    CPhysBodyEntry& entry = *system.GetEntry(index);
    entry.autoStopTime = 200.0f;
    float t = 0.0f;
    // The limit of 5000 turns a body that never settles into a failed check instead of an endless
    // loop.
    for (; t < 5000.0f && entry.active; t += 16.0f) ASSERT_EQ(system.AdvanceBody(index, t), kPhysDone) << t;
    EXPECT_FALSE(entry.active);
    // The body may not stop before a full autoStopTime has passed.
    EXPECT_GT(entry.t1, 200.0f);
    EXPECT_LT(t, 5000.0f);
}

}  // namespace
