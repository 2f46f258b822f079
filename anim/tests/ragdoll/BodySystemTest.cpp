// A body's calls into its physics system, hits and impulses applied to its
// bones, and its stepping operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "anim/ragdoll/BodyPoseSnapshot.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HammerForce.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/ImpulseForce.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/ragdoll/BodyBuilder.h"

namespace {

using anim_test::ExpectNear;
using jrx::SVec3;

// Records the calls and applies one impulse as the attached force.
class CFakeSystem : public CPhysSystemLink {
public:
    // Accepts only registration index 3, and only the body that the test has put in held. With
    // held still null no body matches, so AttachToSystem is refused until the test sets it.
    bool HoldsBody(int index, const CRagdollBody* body) const override { return index == 3 && body == held; }
    // The comma counts the call and then answers false. The counters show that a call reached the
    // system, while no contact is ever reported back to the body.
    bool CollideBone(CCapsuleBone&) override { return ++groundBones, false; }
    bool AnyBoneInContact(CRagdollBody&) override { return ++groundCalls, false; }
    bool ConstrainRoot(const SVec3& p, int, void*, SVec3& corrected) override
    {
        // The ground is the plane z = 0. At or above it the answer is false and corrected stays
        // unwritten; below it only z is lifted, so (1, 2, -2) becomes (1, 2, 0).
        if (p.z >= 0.0f) return false;
        corrected.Set(p.x, p.y, 0.0f);
        return true;
    }
    bool ProjectRootVelocity() const override { return project; }
    void CollideGroupMembers(int) override { ++groupCalls; }
    void ApplyAttachedForces(int, CRagdollBody& body) override
    {
        ++forceCalls;
        // The impulse is optional: with a null pointer the call is only counted. Its Update has to
        // be called by the test, since nothing here moves it on in time.
        if (impulse) impulse->Apply(body);
    }
    float DragCoefficient() const override { return phys::kPhysDragCoefficient; }
    void AbortStep() override { ++aborts; }

    // Neither held nor impulse is owned. Both point at objects of the running test, which have to
    // live as long as the system may be called.
    const CRagdollBody* held = nullptr;
    CImpulseForce* impulse = nullptr;
    bool project = false;
    int groundBones = 0, groundCalls = 0, groupCalls = 0, forceCalls = 0, aborts = 0;
};

// The two refusals differ: first the index is right but held is null, then held is right but the
// index is 2. After both the body has to be without a system, so the next pass can touch no
// counter.
TEST(BodySystem, OutsideASystemNoSystemForceActs)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    CFakeSystem system;
    EXPECT_FALSE(body.AttachToSystem(&system, 3));
    system.held = &body;
    EXPECT_FALSE(body.AttachToSystem(&system, 2));
    EXPECT_EQ(body.System(), nullptr);

    body.SetApplicableForces(CRagdollBody::kForceAll);
    // Every force bit is set, so zero counters can only come from the absent system and not from a
    // switched-off force.
    body.ComputeAccelerations();
    EXPECT_EQ(system.groundCalls + system.groupCalls + system.forceCalls, 0);
    EXPECT_FALSE(static_cast<CCapsuleBone*>(body.GetBone(0))->TouchGround());

    ASSERT_TRUE(body.AttachToSystem(&system, 3));
    EXPECT_EQ(body.RegistrationIndex(), 3);
    body.ComputeAccelerations();
    EXPECT_EQ(system.groundCalls, 1);
    EXPECT_EQ(system.groupCalls, 1);
    EXPECT_EQ(system.forceCalls, 1);
    static_cast<CCapsuleBone*>(body.GetBone(0))->TouchGround();
    // One call in all: the TouchGround made before attaching did not reach the system, or the
    // count would be 2.
    EXPECT_EQ(system.groundBones, 1);
    // Only the force bits that are set reach the system.
    body.SetApplicableForces(CRagdollBody::kForceGravity | CRagdollBody::kForceGround);
    body.ComputeAccelerations();
    // Ground goes from 1 to 2 because its bit is still set; the group count stays at 1 because its
    // bit is not.
    EXPECT_EQ(system.groundCalls, 2);
    EXPECT_EQ(system.groupCalls, 1);
    // Attaching to null is the way to detach. It succeeds, and the index falls back to -1 whatever
    // index was passed.
    EXPECT_TRUE(body.AttachToSystem(nullptr, 0));
    EXPECT_EQ(body.RegistrationIndex(), -1);
}

// The impulse starts at 2, holds its full force until 5 and fades linearly to nothing at 10. At
// 7.5 that gives (10 - 7.5) / (10 - 5) = 0.5. The end itself still counts as acting, with a force
// of zero, so the return value and the size of the force are checked separately.
TEST(BodySystem, ImpulseHoldsFadesAndStops)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {}));
    const SVec3 F{0.0f, 0.0f, 0.002f};
    CImpulseForce impulse(0, 2.0f, 5.0f, 10.0f, 0, F, SVec3{0.0f, 0.0f, 0.0f});
    CRagdollBone& bone = *body.GetBone(0);
    const struct {
        float t;
        bool acts;
        float fraction;
    } cases[] = {{3.0f, true, 1.0f}, {7.5f, true, 0.5f}, {10.0f, true, 0.0f}, {11.0f, false, 0.0f}};
    for (const auto& c : cases) {
        // Forces add up in the bone, so each case starts from zero. For the refused case at 11
        // this also shows that nothing was added.
        bone.ClearForces();
        impulse.Update(c.t);
        EXPECT_EQ(impulse.Apply(body), c.acts) << c.t;
        ExpectNear(bone.accumulatedForce.b, F * c.fraction, 1e-9f);
    }
    // The last Apply was refused, yet the bone found by the earlier ones is still remembered.
    EXPECT_EQ(impulse.appliedBone, &bone);
    // Back to a time at which the force acts in full, so that the refusal below is due to the bone
    // being off and not to the clock.
    impulse.Update(3.0f);
    bone.isOn = false;
    EXPECT_FALSE(impulse.Apply(body));
    // The chain has a single bone, so the one this impulse asks for does not exist. Apply has to
    // answer false although the time lies in the holding phase.
    CImpulseForce lost(1, 2.0f, 5.0f, 10.0f, 7, F, SVec3{0.0f, 0.0f, 0.0f});
    lost.Update(3.0f);
    EXPECT_FALSE(lost.Apply(body));
}

TEST(BodySystem, AttachedImpulseAcceleratesTheBody)
{
    // The body leaves the system as it goes: the system outlives it.
    CFakeSystem system;
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {}));
    system.held = &body;
    ASSERT_TRUE(body.AttachToSystem(&system, 3));
    // Scaling the force by the mass makes the expected acceleration 0.001 whatever the capsule
    // weighs.
    const float mass = body.GetBone(0)->mass;
    // At the centre of mass: a pure push.
    CImpulseForce impulse(0, 0.0f, 5.0f, 10.0f, 0, SVec3{0.0f, mass * 0.001f, 0.0f}, SVec3{5.0f, 0.0f, 0.0f});
    // Time 1 lies in the holding phase from 0 to 5, so the full force acts.
    impulse.Update(1.0f);
    system.impulse = &impulse;
    body.SetApplicableForces(CRagdollBody::kForceGravity | CRagdollBody::kForceAttached);
    body.ComputeAccelerations();
    const float* a = body.GetState().Accelerations();
    // The root's seven variables are four of rotation and then x, y, z, so [5] is y and [6] is z.
    // The push shows up in y alone and gravity in z alone, which lets one pass check both.
    EXPECT_NEAR(a[5], 0.001f, 1e-8f);
    EXPECT_NEAR(a[6], -phys::kPhysGravity, 1e-8f);
}

// The hit capsule lies 3 above bone 0's axis while the radii add up to 2 + 2 = 4, so they overlap
// by 1 and the bone is pushed down, away from the hit. Bone 1 is out of reach, and the root bone
// refuses hits outright.
TEST(BodySystem, HitPushesOverlappingCapsulesButNeverTheRoot)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    body.ComputeAccelerations();  // world shapes
    CHammerForce hit(0);
    hit.time0 = 0.0f;
    hit.time1 = 1.0f;
    hit.endTime = 10.0f;
    hit.radius = 2.0f;
    // Across bone 0 (x from 0 to 10), touching it from above.
    hit.base0.Set(5.0f, -5.0f, 3.0f);
    hit.axis0.Set(0.0f, 10.0f, 0.0f);
    hit.Update(0.5f);
    // Cleared after the acceleration pass and before the hit, so that the sums checked below come
    // from the hit alone.
    for (int i = 0; i < body.BoneCount(); ++i) body.GetBone(i)->ClearForces();
    body.RootBone().ClearForces();
    EXPECT_TRUE(hit.Apply(body));
    EXPECT_LT(body.GetBone(0)->accumulatedForce.b.z, 0.0f);
    EXPECT_EQ(body.GetBone(1)->accumulatedForce.b, (SVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(body.RootBone().accumulatedForce.b, (SVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(body.RootBone().TouchHammer(hit));
    // Far away: the coarse test refuses.
    hit.base0.Set(500.0f, 0.0f, 0.0f);
    hit.Update(0.7f);
    EXPECT_FALSE(hit.Apply(body));
    hit.Update(20.0f);
    EXPECT_FALSE(hit.Apply(body));
}

TEST(BodySystem, HingeBeyondItsMaximumGetsTheLimitTorque)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    auto& hinge = static_cast<CHingeJoint&>(*body.GetJoint(1));
    // 100 degrees, about 1.745 rad, which has to lie above the joint's angleMax for the limit to
    // act.
    const float theta = 100.0f * 3.14159f / 180.0f;
    hinge.coordinates[0] = theta;
    hinge.velocities[0] = 0.001f;
    // With only the limit bit set, neither gravity nor friction adds to the torque or to the
    // acceleration checked below.
    body.SetApplicableForces(CRagdollBody::kForceLimits);
    // The coordinate was written straight into the joint, so the transforms derived from it have
    // to be marked stale before the next pass.
    body.InvalidateTransforms();
    body.ComputeAccelerations();
    // A spring on the overshoot plus damping on the rate. The first term is negative beyond the
    // maximum, and the positive rate, still moving outwards, makes the torque more negative.
    const float expected = (hinge.angleMax - theta) * hinge.angleSpring.GetK() - 0.001f * hinge.angleSpring.GetC();
    EXPECT_FLOAT_EQ(hinge.torque[0], expected);
    EXPECT_LT(hinge.accelerations[0], 0.0f);
}

TEST(BodySystem, FrictionAndDragOpposeMotion)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    body.GetJoint(1)->velocities[0] = 0.01f;
    body.SetApplicableForces(CRagdollBody::kForceJoint);
    body.ComputeAccelerations();
    EXPECT_LT(body.GetJoint(1)->accelerations[0], 0.0f);
    // Friction is not a motor torque here: it arrives as a moment on the child bone about x, the
    // hinge axis, equal to minus the friction coefficient times the rate.
    EXPECT_FLOAT_EQ(body.GetBone(1)->accumulatedForce.a.x, -body.GetJoint(1)->friction * 0.01f);

    // The hinge is stopped first, so the drag comes from the root's motion alone.
    body.GetJoint(1)->velocities[0] = 0.0f;
    body.SetRootVelocity({0.0f, 0.0f, 0.1f});
    body.SetApplicableForces(CRagdollBody::kForceDrag);
    body.ComputeAccelerations();
    EXPECT_LT(body.GetState().Accelerations()[6], 0.0f);
    EXPECT_FLOAT_EQ(body.RootSpeed(), 0.1f);
}

TEST(BodySystem, PoseDriveActsOnlyWithGoals)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    body.SetApplicableForces(CRagdollBody::kForcePoseDrive);
    // The goals are taken from the body as it stands, with the hinge at 0. Moving the hinge to 0.5
    // afterwards creates the error that the drive works against.
    body.StorePoseTargets(0);
    EXPECT_TRUE(body.goalsSet);
    auto& hinge = *body.GetJoint(1);
    hinge.coordinates[0] = 0.5f;
    body.InvalidateTransforms();
    body.ComputeAccelerations();
    EXPECT_LT(hinge.torque[0], 0.0f);
    // The drive is bounded: however far the joint is from its goal, the torque does not go past
    // driveStrength.
    EXPECT_GE(hinge.torque[0], -body.driveStrength);
    // The angle is still 0.5 away from the goal, so the zero torque comes from the flag alone.
    body.goalsSet = false;
    body.ComputeAccelerations();
    EXPECT_EQ(hinge.torque[0], 0.0f);
}

// A root with 7 variables and a ball joint with 4 give the 11 used here. The step takes z from 1
// to -2, the system lifts it back to 0, and since the system does not ask for projection the
// horizontal velocity is dropped while the vertical one stays.
TEST(BodySystem, IncrementsRootConstraintAndInterpolation)
{
    CFakeSystem system;
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {2}));
    system.held = &body;
    ASSERT_TRUE(body.AttachToSystem(&system, 3));
    body.SetRootConstrained(true);
    body.SetRootPosition({0.0f, 0.0f, 1.0f});
    body.GetState().time = 10.0f;
    // Saved with z = 1 and time 10: this is the early end of the interpolation further down.
    body.SaveOldState();

    float dq[11] = {}, dv[11] = {};
    dq[6] = -3.0f;  // through the ground
    dv[4] = 0.5f;
    dv[6] = -0.2f;
    body.ApplyIncrement(dq, dv, 4.0f, 11);
    // Both pointers lead into the current state, so the later checks see each change without
    // fetching them again.
    const float* q = body.GetState().Coordinates();
    const float* v = body.GetState().Velocities();
    EXPECT_FLOAT_EQ(body.GetState().time, 14.0f);
    EXPECT_EQ(q[6], 0.0f);
    EXPECT_EQ(v[4], 0.0f);  // no projection: horizontal velocity gone
    EXPECT_EQ(v[6], -0.2f);
    body.ApplyIncrement(dq, dv, 4.0f, 10);  // beyond the capacity: nothing
    EXPECT_FLOAT_EQ(body.GetState().time, 14.0f);

    // Interpolation between the old state (t 10) and the archive (t 14).
    body.ArchiveState();
    body.SetTimeByInterpolation(12.0f);
    // Time 12 is halfway between 10 and 14, so z is halfway between 1 and 0. Times outside that
    // span take the nearer end instead of extrapolating: 20 gives 0, and 0 gives 1.
    EXPECT_FLOAT_EQ(q[6], 0.5f);
    EXPECT_FLOAT_EQ(body.GetState().time, 12.0f);
    body.SetTimeByInterpolation(20.0f);
    EXPECT_EQ(q[6], 0.0f);
    body.SetTimeByInterpolation(0.0f);
    EXPECT_EQ(q[6], 1.0f);
    // The coordinates are held at the old state, but the clock still takes the requested time.
    EXPECT_EQ(body.GetState().time, 0.0f);

    // Made non-zero first, so that the zeros below show that the velocities were written and not
    // just left alone.
    body.GetState().Velocities()[4] = 1.0f;
    body.VelocitiesFromDifference(0.0005f);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(v[i], 0.0f);
}

// The frame covers joints 0 and 1 of three. Covered joints take its values; joint 2 has to return
// to its rest rotation, not keep what it had.
TEST(BodySystem, PosesFromSnapshots)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 2}));
    SBodyPoseSnapshot frame;
    frame.Reset(0, 2);
    frame.time = 40.0f;
    frame.positions[0].Set(1.0f, 2.0f, 3.0f);
    jrx::SQuat turn;
    turn.FromAxisAngle({1.0f, 0.0f, 0.0f}, 0.3f);
    frame.rotations[1] = turn;
    body.GetJoint(2)->coordinates[0] = 0.5f;  // not covered: reset
    body.SetPoseAndSaveOld(frame);
    const auto& root = static_cast<const CSixDofJoint&>(*body.GetJoint(0));
    EXPECT_EQ(root.Translation(), (SVec3{1.0f, 2.0f, 3.0f}));
    // Only the size of the angle is checked, as its sign depends on which way round the joint
    // stores its rotation.
    EXPECT_NEAR(std::fabs(body.GetJoint(1)->coordinates[0]), 0.3f, 1e-5f);
    // The identity quaternion with its scalar part first: the 0.5 written above is gone.
    EXPECT_EQ(body.GetJoint(2)->coordinates[0], 1.0f);
    EXPECT_EQ(body.GetOldState().time, 40.0f);
}

}  // namespace

namespace {

// A pose for a body of a root and one hinge: joint 1 turns about x, the axis of the hinges in
// these chains, and the root keeps what Reset gives it.
SBodyPoseSnapshot HingePose(float time, float angle)
{
    SBodyPoseSnapshot frame;
    frame.Reset(0, 2);
    frame.time = time;
    frame.rotations[1].FromAxisAngle({1.0f, 0.0f, 0.0f}, angle);
    return frame;
}

TEST(BodySystem, BlendTowardsMovesPartWayToTheTarget)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    const SBodyPoseSnapshot from = HingePose(0.0f, 0.0f), to = HingePose(20.0f, 0.6f);
    CRagdollBody reference;
    ASSERT_TRUE(body_builder::BuildChain(reference, {1}));
    // The target angle is read from a second body given the same pose, so the checks below do not
    // depend on how a rotation becomes a hinge coordinate.
    reference.SetPose(to, CRagdollBody::kPoseAll);
    const float targetAngle = reference.GetJoint(1)->coordinates[0];

    body.GetState().time = 10.0f;
    body.SaveOldState();
    // With a strength of 0 the target gets no weight, so the body stays where it is.
    body.BlendTowards(from, to, 10.0f, 0.0f);
    EXPECT_EQ(body.GetJoint(1)->coordinates[0], 0.0f);
    // No time to blend over: nothing (the weights would be 0/0).
    body.BlendTowards(from, to, 0.0f, 0.1f);
    EXPECT_EQ(body.GetJoint(1)->coordinates[0], 0.0f);
    // d 10, a = 0.1 x 10: h = 1 / 11 of the target, the rest the old and
    // current states (both at angle 0).
    body.BlendTowards(from, to, 10.0f, 0.1f);
    EXPECT_NEAR(body.GetJoint(1)->coordinates[0], targetAngle / 11.0f, 1e-6f);
    EXPECT_EQ(body.GetState().time, 10.0f);
    // The old state is kept.
    EXPECT_EQ(body.GetOldState().Coordinates()[7], 0.0f);
    // At or past the target's time the body takes the target.
    body.GetState().time = 25.0f;
    body.BlendTowards(from, to, 10.0f, 0.1f);
    EXPECT_NEAR(body.GetJoint(1)->coordinates[0], targetAngle, 1e-6f);
    // The rate comes from the two frames, not from the body's own clock: the angle changes by
    // targetAngle over the 20 between their times.
    EXPECT_NEAR(body.GetJoint(1)->velocities[0], targetAngle / 20.0f, 1e-6f);
}

// Joints are paired by animJointIndex, not by their place in the body. The ball joint is joint 2
// in the detailed body and joint 1 in the coarse one, so a copy by position would take the hinge's
// value.
TEST(BodySystem, StatesCopiedByAnimationJoint)
{
    CRagdollBody detailed, coarse;
    ASSERT_TRUE(body_builder::BuildChain(detailed, {1, 2, 1}));
    ASSERT_TRUE(body_builder::BuildChain(coarse, {2}));
    const int detailedIndex[] = {0, 1, 2, 3};
    const int coarseIndex[] = {0, 2};
    for (int j = 0; j < 4; ++j) detailed.GetJoint(j)->animJointIndex = detailedIndex[j];
    for (int j = 0; j < 2; ++j) coarse.GetJoint(j)->animJointIndex = coarseIndex[j];
    // Each variable holds its own index, so a copied value tells which slot it came from. These
    // are not unit quaternions: the copy has to pass them on without normalising.
    for (int i = 0; i < detailed.DofCount(); ++i) detailed.GetState().Coordinates()[i] = static_cast<float>(i);
    detailed.GetState().time = 7.0f;
    coarse.CopyStatesByOtherJoints(detailed);
    // The ball joint (index 2) sits at 8..11 in the detailed body, 7..10 here.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(coarse.GetState().Coordinates()[7 + k], static_cast<float>(8 + k));
    EXPECT_EQ(coarse.GetState().Coordinates()[4], 4.0f);
    EXPECT_EQ(coarse.GetState().time, 7.0f);
    CRagdollBody other;
    ASSERT_TRUE(body_builder::BuildChain(other, {2}));
    other.GetJoint(1)->animJointIndex = 2;
    other.CopyStatesByOwnJoints(detailed);
    EXPECT_EQ(other.GetState().Coordinates()[7], 8.0f);
}

}  // namespace

namespace {

// Bone 0 follows the key poses instead of being simulated. Halfway between the keys at times 0 and
// 10 it is at x = 5, moving at 10 / 10 = 1 and turning at 0.2 / 10 = 0.02.
TEST(BodySystem, KeyPosesMoveTheBaseBoneKinematically)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 1}));
    body.SetBaseJoint(1);
    SBodyPoseSnapshot frame;
    frame.Reset(0, 1);
    frame.time = 0.0f;
    body.SetKeyPose(frame);  // ignored: rewinding is off
    // Has to be on before the keys go in, as a key given earlier is dropped. The two keys that
    // follow span the time used below.
    body.rewindEnabled = true;
    body.SetKeyPose(frame);
    frame.time = 10.0f;
    frame.positions[0].Set(10.0f, 0.0f, 0.0f);
    jrx::SQuat turn;
    turn.FromAxisAngle({0.0f, 0.0f, 1.0f}, 0.2f);
    frame.rotations[0] = turn.Conjugate();  // the joint stores the conjugate
    body.SetKeyPose(frame);

    body.GetState().time = 5.0f;
    body.InvalidateTransforms();
    body.ComputeAccelerations();
    const CRagdollBone& base = *body.GetBone(0);
    ExpectNear(base.pose.t, SVec3{5.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(base.worldVelocity.b, SVec3{1.0f, 0.0f, 0.0f}, 1e-6f);
    ExpectNear(base.worldVelocity.a, SVec3{0.0f, 0.0f, 0.02f}, 1e-6f);
    // Half the turn: bone 0's x axis points 0.1 rad round z.
    ExpectNear(base.ToWorldDirection({1.0f, 0.0f, 0.0f}), SVec3{std::cos(0.1f), std::sin(0.1f), 0.0f}, 1e-5f);
    // The simulated bones ride along.
    EXPECT_GT(body.GetBone(1)->worldVelocity.b.x, 0.9f);
    // A point 10 along bone 0 is carried sideways at 0.02 x 10 = 0.2. With the bone turned by 0.1
    // rad that makes about 0.98 in x and 0.199 in y, so both bounds leave some room.
    EXPECT_GT(body.GetBone(1)->worldVelocity.b.y, 0.15f);
}

}  // namespace

namespace {

// Two capsules of one body placed by hand: bone 0 along x at the origin,
// bone 1 along `axis` from `start`, both at rest.
void PlaceCapsules(CRagdollBody& body, const SVec3& start, const SVec3& axis)
{
    auto& a = static_cast<CCapsuleBone&>(*body.GetBone(0));
    auto& b = static_cast<CCapsuleBone&>(*body.GetBone(1));
    a.SetPoseAndVelocity(SpatialTransform(), SpatialVector());
    SpatialTransform pose;
    pose.t = start;
    b.SetAxis(axis);
    // The centre of mass is kept at the middle of the new axis.
    b.SetCenterOfMass(axis * 0.5f);
    b.SetPoseAndVelocity(pose, SpatialVector());
    // The same body is placed several times in one test, so the forces of the previous contact
    // have to go.
    a.ClearForces();
    b.ClearForces();
}

TEST(BodySystem, CapsuleContactPushesBothBonesApart)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    auto& a = static_cast<CCapsuleBone&>(*body.GetBone(0));
    auto& b = static_cast<CCapsuleBone&>(*body.GetBone(1));
    // Radii 2 + 2, axes 3 apart: 1 of overlap along z.
    PlaceCapsules(body, {5.0f, -5.0f, 3.0f}, {0.0f, 10.0f, 0.0f});
    EXPECT_TRUE(a.TouchBone(b));
    // The softer of the two springs decides. With an overlap of 1 and both bones at rest the force
    // is K itself, up on the upper capsule and equally down on the lower one.
    const float K = std::min(a.collisionSpring.GetK(), b.collisionSpring.GetK());
    ExpectNear(b.accumulatedForce.b, SVec3{0.0f, 0.0f, K}, 1e-9f);
    ExpectNear(a.accumulatedForce.b, SVec3{0.0f, 0.0f, -K}, 1e-9f);
    // Apart: no contact.
    PlaceCapsules(body, {5.0f, -5.0f, 4.5f}, {0.0f, 10.0f, 0.0f});
    // The axes are 4.5 apart, more than the 4 of both radii together.
    EXPECT_FALSE(a.TouchBone(b));
    // Axes that cross (distance 0) push the testing capsule (a, through
    // b's TouchBone) along +z instead of 0/0.
    PlaceCapsules(body, {5.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 0.0f});
    EXPECT_TRUE(b.TouchBone(a));
    EXPECT_GT(a.accumulatedForce.b.z, 0.0f);
    EXPECT_LT(b.accumulatedForce.b.z, 0.0f);
}

}  // namespace
