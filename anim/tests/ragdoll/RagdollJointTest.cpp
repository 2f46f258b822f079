/*
 * Checks how a ragdoll's joints turn rotations into coordinates, how their limits refuse or clamp
 * a rotation, when renormalising aborts the step, and how scaling changes the limit springs. Each
 * test builds a small chain through body_builder and then works on the joints directly. Joint 0 is
 * the root, and the numbers in the list give the joints from index 1 on: 1 makes a hinge, 2 a ball
 * joint.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/PhysSystemLink.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/tests/ragdoll/BodyBuilder.h"

namespace {

// Answers the body's calls with fixed values and counts the calls to AbortStep, so that a test can
// read from aborts whether a joint gave up the step.
class CAbortCounter : public CPhysSystemLink {
public:
    bool HoldsBody(int, const CRagdollBody*) const override { return true; }
    bool CollideBone(CCapsuleBone&) override { return false; }
    bool AnyBoneInContact(CRagdollBody&) override { return false; }
    bool ConstrainRoot(const jrx::SVec3&, int, void*, jrx::SVec3&) override { return false; }
    bool ProjectRootVelocity() const override { return false; }
    void CollideGroupMembers(int) override {}
    void ApplyAttachedForces(int, CRagdollBody&) override {}
    float DragCoefficient() const override { return 0.0f; }
    void AbortStep() override { ++aborts; }
    int aborts = 0;
};

TEST(RagdollJoint, IdentityRotationGivesZeroCoordinates)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 2}));
    const jrx::SQuat identity{0.0f, 0.0f, 0.0f, 1.0f};
    // A stale angle, so that the zero expected below has to come from SetFromQuaternion and not
    // from the initial state.
    body.GetJoint(1)->coordinates[0] = 0.7f;
    EXPECT_EQ(body.GetJoint(1)->SetFromQuaternion(identity), 0.0f);
    EXPECT_EQ(body.GetJoint(1)->coordinates[0], 0.0f);
    body.GetJoint(2)->SetFromQuaternion(identity);
    const float* c = body.GetJoint(2)->coordinates;
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[1] * c[1] + c[2] * c[2] + c[3] * c[3], 0.0f);
}

TEST(RagdollJoint, BallRotationBeyondTheSwingLimitIsRefused)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {2}));
    auto& ball = static_cast<CBallSocketJoint&>(*body.GetJoint(1));
    ball.swingMax = 0.5f;
    jrx::SQuat small, large;
    small.FromAxisAngle({0.0f, 1.0f, 0.0f}, 0.3f);
    large.FromAxisAngle({0.0f, 1.0f, 0.0f}, 0.9f);
    ball.RotateBy(large);
    // Refused as a whole, not cut back to the limit: w stays 1 instead of becoming cos(0.25).
    EXPECT_EQ(ball.coordinates[0], 1.0f);
    ball.RotateBy(small);
    // w is the cosine of half the angle, so a swing of 0.3 reads as cos(0.15).
    EXPECT_NEAR(ball.coordinates[0], std::cos(0.15f), 1e-6f);
    ball.RotateBy(small);  // 0.6 in all: refused
    EXPECT_NEAR(ball.coordinates[0], std::cos(0.15f), 1e-6f);
}

TEST(RagdollJoint, HingeRotationIsClampedIntoItsRange)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    auto& hinge = static_cast<CHingeJoint&>(*body.GetJoint(1));
    jrx::SQuat q;
    q.FromAxisAngle({1.0f, 0.0f, 0.0f}, 1.0f);
    hinge.RotateBy(q);
    hinge.RotateBy(q);
    // Two turns of 1 radian make 2, beyond the quarter turn of about 1.571, so the angle stops
    // there. The absolute value leaves the sign convention open.
    EXPECT_FLOAT_EQ(std::fabs(hinge.coordinates[0]), 3.14159f / 2.0f);
    hinge.SetSpin(3.0f);
    // The stored rate is a thousandth of the value passed in.
    EXPECT_FLOAT_EQ(hinge.velocities[0], 0.003f);
    // A range read upside down resets to its minimum instead of failing.
    hinge.SetRange(1.0f, -1.0f);
    hinge.ResetCoordinates();
    EXPECT_EQ(hinge.coordinates[0], 1.0f);
}

TEST(RagdollJoint, DriftingQuaternionsAbortTheStep)
{
    // The body leaves the system as it goes: the system outlives it.
    CAbortCounter system;
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {2}));
    ASSERT_TRUE(body.AttachToSystem(&system, 0));
    CRagdollJoint& root = *body.GetJoint(0);
    CRagdollJoint& ball = *body.GetJoint(1);
    root.coordinates[0] = 1.05f;
    // With only w set, this rate runs wholly along the quaternion, so the projection in Normalize
    // has to remove all of it.
    root.velocities[0] = 0.5f;
    root.Normalize();
    EXPECT_EQ(system.aborts, 0);
    EXPECT_FLOAT_EQ(root.coordinates[0], 1.0f);
    EXPECT_NEAR(root.velocities[0], 0.0f, 1e-7f);  // the rate lost its part along q
    root.coordinates[0] = 1.1f;
    root.Normalize();
    EXPECT_EQ(system.aborts, 1);  // six-DOF: 0.1 or more
    // The ball's limit lies between the two lengths tried here: an error of 0.08 passes and one of
    // 0.2 aborts. The count carries on from the root's abort.
    ball.coordinates[0] = 1.08f;
    ball.Normalize();
    EXPECT_EQ(system.aborts, 1);
    ball.coordinates[0] = 1.2f;
    ball.Normalize();
    EXPECT_EQ(system.aborts, 2);
}

TEST(RagdollJoint, ScalingKeepsLimitSpringsRelative)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {2, 1}));
    auto& ball = static_cast<CBallSocketJoint&>(*body.GetJoint(1));
    const float swingMass = ball.swingSpring.GetMass();
    const float rigidity = ball.swingSpring.GetRigidity();
    ball.Scale(2.0f);
    // A moment of inertia grows with the fifth power of length at constant density: mass by 8,
    // squared distance by 4, together 32.
    EXPECT_FLOAT_EQ(ball.swingSpring.GetMass(), swingMass * 32.0f);
    EXPECT_FLOAT_EQ(ball.swingSpring.GetRigidity(), rigidity);
    // Rigidity and damping are the pair that is kept, so the stiffness follows the larger mass.
    EXPECT_FALSE(ball.swingSpring.kcPrimary);
    // Finish gives the limit springs the child's moments about the joint.
    auto& hinge = static_cast<CHingeJoint&>(*body.GetJoint(2));
    EXPECT_FLOAT_EQ(hinge.angleSpring.GetMass(), hinge.childBone->spatialInertia.M00.Get(0, 0));
}

}  // namespace
