// The body's accelerations against an independent reference: recursive
// Newton-Euler in world coordinates and double precision, written here with
// Eigen. Its mass matrix (column by column) and bias forces give the joint
// accelerations of M a = -C (no joint torques), which the body's must match.
#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/tests/ragdoll/BodyBuilder.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "anim/tests/ragdoll/NewtonEulerReference.h"

namespace {

using jrx::SVec3;
using newton_euler::Reference;

SVec3 RandomVector(std::mt19937& rng, float size)
{
    std::uniform_real_distribution<float> d(-size, size);
    // Braces evaluate their elements from left to right, so a given seed fills x, y and z in a
    // fixed order. Arguments of a plain function call would not promise that.
    return {d(rng), d(rng), d(rng)};
}

jrx::SQuat RandomQuat(std::mt19937& rng)
{
    std::normal_distribution<float> d(0.0f, 1.0f);
    // Four normal samples scaled to unit length give rotations spread evenly over all directions.
    jrx::SQuat q{d(rng), d(rng), d(rng), d(rng)};
    q.Normalize();
    return q;
}

// A chain on a free root with random joint frames and capsule axes.
void BuildRandomChain(CRagdollBody& body, const std::vector<int>& kinds, std::mt19937& rng)
{
    std::vector<body_builder::SLink> links{{3, -1, {0.0f, 0.0f, 0.0f}, RandomVector(rng, 10.0f), 2.0f}};
    // Link 0 is the root, so the link made from kinds[i] has index i + 1 and hangs on link i.
    for (size_t i = 0; i < kinds.size(); ++i)
        links.push_back({kinds[i], static_cast<int>(i), RandomVector(rng, 10.0f), RandomVector(rng, 10.0f), 1.5f});
    ASSERT_TRUE(body_builder::Build(body, links));
    // Starts at 1: the root joint keeps its own frame.
    for (int j = 1; j < body.JointCount(); ++j) newton_euler::SetFrameRotation(*body.GetJoint(j), RandomQuat(rng));
}

// Random coordinates and consistent rates over the whole state.
void RandomState(CRagdollBody& body, std::mt19937& rng)
{
    std::uniform_real_distribution<float> angle(-1.5f, 1.5f);
    for (int j = 0; j < body.JointCount(); ++j) {
        CRagdollJoint& joint = *body.GetJoint(j);
        // A hinge has one coordinate and one rate, so it is done here; the other kinds start with
        // a quaternion.
        if (joint.kind == CRagdollJoint::kHinge) {
            joint.coordinates[0] = angle(rng);
            joint.velocities[0] = angle(rng) * 0.01f;
            continue;
        }
        // The rate is derived from the quaternion and an angular velocity, not drawn at random.
        // Four free numbers would in general include a change of the quaternion's length, which is
        // no rotation.
        const jrx::SQuat q = RandomQuat(rng);
        newton_euler::StoreQuat(q, joint.coordinates);
        const SVec3 omega = RandomVector(rng, 0.01f);
        // Ball: q-dot = q (0, w) / 2 with w in the child frame; free: q-dot
        // = (0, w) q / 2 with w in the joint frame.
        newton_euler::StoreQuat(newton_euler::QuatRate(q, omega, joint.kind == CRagdollJoint::kBallSocket),
                                joint.velocities);
        // The free joint has its translation behind the quaternion, in places 4 to 6.
        if (joint.kind == CRagdollJoint::kSixDof) {
            const SVec3 t = RandomVector(rng, 20.0f);
            const SVec3 v = RandomVector(rng, 0.1f);
            for (int k = 0; k < 3; ++k) {
                joint.coordinates[4 + k] = t.Get(k);
                joint.velocities[4 + k] = v.Get(k);
            }
        }
    }
    body.InvalidateTransforms();
}

void ExpectMatches(CRagdollBody& body)
{
    // Has to run before BodyAccelerations, which reads the results of this pass out of the body.
    body.ComputeAccelerations();
    const Reference reference(body);
    const Eigen::VectorXd expected = reference.SolveAccelerations();
    const Eigen::VectorXd actual = reference.BodyAccelerations(body);
    // Fatal on purpose: the loop below indexes both vectors by the size of one.
    ASSERT_EQ(expected.size(), actual.size());
    // The tolerance follows the largest acceleration, so small entries are not held to more digits
    // than the float pass can give. With a largest value of 0.01 it is about 1e-6; the 1e-10 keeps
    // it above zero when all are zero.
    const double scale = expected.cwiseAbs().maxCoeff();
    for (Eigen::Index i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4 * scale + 1e-10) << "variable " << i;
}

TEST(DynamicsReference, ChainsOfHingesAndBallJointsOnAFreeRoot)
{
    // One generator runs through all the chains, so adding or moving a chain changes the random
    // bodies of those after it.
    std::mt19937 rng(17);
    const std::vector<std::vector<int>> chains = {
        {1, 1}, {2, 2}, {1, 2, 1}, {2, 1, 2, 1}, {1, 1, 1, 1}, {2, 2, 2, 2}, {2, 1, 1, 2},
    };
    for (const auto& kinds : chains) {
        for (int trial = 0; trial < 4; ++trial) {
            CRagdollBody body;
            BuildRandomChain(body, kinds, rng);
            // Gravity only: the reference knows no joint torques, so limits, friction or drag
            // would make the two differ.
            body.SetApplicableForces(CRagdollBody::kForceGravity);
            RandomState(body, rng);
            SCOPED_TRACE(testing::Message() << "chain of " << kinds.size() + 1 << ", trial " << trial);
            ExpectMatches(body);
        }
    }
}

// Bone 0 carries three subtrees, links 1, 3 and 5, so the inertias and forces of several children
// have to be summed in one parent. The chains above never have more than one child. Each link
// names a parent listed before it.
TEST(DynamicsReference, BranchedTree)
{
    std::mt19937 rng(5);
    CRagdollBody body;
    const std::vector<body_builder::SLink> links = {
        {3, -1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 4.0f},
        {2, 0, {0.0f, 5.0f, 20.0f}, {0.0f, 12.0f, 0.0f}, 2.0f},
        {1, 1, {0.0f, 12.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 1.5f},
        {2, 0, {0.0f, -5.0f, 20.0f}, {0.0f, -12.0f, 0.0f}, 2.0f},
        {1, 3, {0.0f, -12.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, 1.5f},
        {2, 0, {0.0f, 0.0f, 22.0f}, {0.0f, 0.0f, 8.0f}, 3.0f},
    };
    ASSERT_TRUE(body_builder::Build(body, links));
    body.SetApplicableForces(CRagdollBody::kForceGravity);
    for (int trial = 0; trial < 5; ++trial) {
        // Writes the coordinates and rates of every joint, so the same body can be used again
        // without a trace of the last trial.
        RandomState(body, rng);
        ExpectMatches(body);
    }
}

TEST(DynamicsReference, Humanoid15WithEveryJointFree)
{
    CRagdollBody body;
    // Kept in a variable so that the pointer handed to the stream stays valid while the body is
    // read.
    const std::string text = body_fixtures::Humanoid15();
    std::unique_ptr<jrx::CLoadStream> stream(
        jrx::CLoadStream::CreateLoadStream(text.c_str(), static_cast<int>(text.size())));
    ASSERT_EQ(body.Read(*stream), 0);
    // The levels are set first and then turned into fixed or free joints by UpdateJointFixes. The
    // reference solves for every joint, so none may stay fixed.
    for (int j = 0; j < body.JointCount(); ++j) body.GetJoint(j)->lodLevel = 0;
    body.UpdateJointFixes();
    body.SetApplicableForces(CRagdollBody::kForceGravity);
    std::mt19937 rng(23);
    for (int trial = 0; trial < 5; ++trial) {
        RandomState(body, rng);
        ExpectMatches(body);
    }
}

TEST(DynamicsReference, FreeCapsuleFallsWithGravityAlone)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {}));
    body.SetApplicableForces(CRagdollBody::kForceGravity);
    body.ComputeAccelerations();
    const float* a = body.GetState().Accelerations();
    // Exact, not near: nothing but gravity may enter the vertical acceleration of a body at rest.
    EXPECT_EQ(a[6], -phys::kPhysGravity);
    for (int i : {0, 1, 2, 3, 4, 5}) EXPECT_NEAR(a[i], 0.0f, 1e-9f) << i;

    // Without the gravity bit the same body has to stay exactly still. The pointer a still leads
    // into the state, so it shows the new results.
    body.SetApplicableForces(0);
    body.ComputeAccelerations();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a[i], 0.0f) << i;
}

TEST(DynamicsReference, RigidHingePassesItsChildsWholeInertia)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 1}));
    body.SetApplicableForces(CRagdollBody::kForceGravity);
    CRagdollJoint& hinge = *body.GetJoint(1);
    // The rate is set so that the pass has something to remove: a locked hinge must come out with
    // neither velocity nor acceleration.
    hinge.velocities[0] = 0.02f;
    hinge.coordinates[0] = 0.4f;
    hinge.isLocked = true;
    body.InvalidateTransforms();
    body.ComputeAccelerations();
    EXPECT_EQ(hinge.velocities[0], 0.0f);
    EXPECT_EQ(hinge.accelerations[0], 0.0f);
    // A hinge that moves takes away the part of the inertia along its axis before passing the rest
    // to the parent. A locked one gives way nowhere, so what it passes equals the child's
    // articulated inertia exactly.
    const SpatialMatrix& whole = hinge.childBone->articulatedInertia;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(hinge.passedInertia.M00.Get(r, c), whole.M00.Get(r, c));
            EXPECT_EQ(hinge.passedInertia.M11.Get(r, c), whole.M11.Get(r, c));
        }
    // Welded, the three bones fall together like one free body.
    const float* a = body.GetState().Accelerations();
    // Joint 2 is still free, but from rest gravity accelerates all the bones alike and bends
    // nothing. The root therefore falls at plain gravity although the hinge stands at 0.4.
    EXPECT_NEAR(a[6], -phys::kPhysGravity, 1e-9f);
}

}  // namespace
