/*
 * Exercises the ragdoll body as a container: sizing its state, adding joints and bones, selecting
 * a range of joints, and deriving collision pairs, fixed joints and scaled values from them. A
 * body is sized first, then grows by alternating CreateJoint on a parent bone with CreateBone on
 * the new joint; most tests leave that to BuildChain. BuildChain starts with a six-DOF joint at
 * the root and adds one joint per list entry, 1 for a hinge and 2 for a ball joint. Joints take
 * consecutive entries of the shared state arrays, so many expected numbers are sums of 7, 1 and 4.
 */
#include "anim/ragdoll/RagdollBody.h"

#include <gtest/gtest.h>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/tests/ragdoll/BodyBuilder.h"

namespace {

using jrx::SVec3;

TEST(RagdollBody, NewBodyDefaults)
{
    CRagdollBody body;
    EXPECT_EQ(body.BoneCount(), 0);
    EXPECT_EQ(body.JointCount(), 0);
    EXPECT_EQ(body.ApplicableForces(), 189u);
    EXPECT_EQ(body.LodLevel(), 6);
    EXPECT_FLOAT_EQ(body.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(body.driveStrength, phys::kPhysDriveStrength);
    EXPECT_EQ(body.System(), nullptr);
    EXPECT_EQ(body.RegistrationIndex(), -1);
    EXPECT_EQ(body.RootBone().kind, CRagdollBone::kRootBone);
    // An index outside the table yields null, whether the table is empty or the index is negative.
    EXPECT_EQ(body.GetBone(0), nullptr);
    EXPECT_EQ(body.GetJoint(-1), nullptr);
}

TEST(RagdollBody, JointsTakeTheirEntriesInCreationOrder)
{
    CRagdollBody body;
    // Exactly enough for the three joints: 1 for the hinge, 4 for the ball joint's quaternion and
    // 7 for the six-DOF joint, a quaternion plus a translation. They therefore start at 0, 1 and
    // 5, and the translation occupies 9 to 11.
    ASSERT_TRUE(body.SetDofCount(12));
    CRagdollJoint* hinge = body.CreateJoint(&body.RootBone(), CRagdollJoint::kHinge);
    ASSERT_NE(hinge, nullptr);
    CRagdollBone* b0 = body.CreateBone(hinge);
    CRagdollJoint* ball = body.CreateJoint(b0, CRagdollJoint::kBallSocket);
    CRagdollBone* b1 = body.CreateBone(ball);
    CRagdollJoint* free = body.CreateJoint(b1, CRagdollJoint::kSixDof);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(hinge->firstDof, 0);
    EXPECT_EQ(ball->firstDof, 1);
    EXPECT_EQ(free->firstDof, 5);
    EXPECT_EQ(body.UsedDof(), 12);
    EXPECT_EQ(body.GetState().QuaternionStarts(), (std::vector<int>{1, 5}));
    // Tolerances: angles, quaternions, then the free joint's translation.
    EXPECT_FLOAT_EQ(body.CoordinateTolerance()[0], 0.01f);
    EXPECT_FLOAT_EQ(body.VelocityTolerance()[0], phys::kPhysHingeRateTolerance);
    EXPECT_FLOAT_EQ(body.VelocityTolerance()[2], phys::kPhysQuatRateTolerance);
    EXPECT_FLOAT_EQ(body.CoordinateTolerance()[9], phys::kPhysTranslationTolerance);
    EXPECT_FLOAT_EQ(body.VelocityTolerance()[11], phys::kPhysLinearRateTolerance);
    EXPECT_EQ(free->lodLevel, 0);
    EXPECT_EQ(hinge->lodLevel, 6);
    // The state is full now.
    EXPECT_EQ(body.CreateJoint(b1, CRagdollJoint::kHinge), nullptr);

    CRagdollBody small;
    // Hinge and ball joint use 5 of the 11 entries. The 6 left are one short of a six-DOF joint,
    // so its creation must fail rather than run past the arrays.
    ASSERT_TRUE(small.SetDofCount(11));
    CRagdollJoint* h = small.CreateJoint(&small.RootBone(), CRagdollJoint::kHinge);
    ASSERT_NE(h, nullptr);
    CRagdollBone* sb = small.CreateBone(h);
    EXPECT_EQ(small.CreateJoint(sb, CRagdollJoint::kBallSocket) != nullptr, true);
    EXPECT_EQ(small.CreateJoint(sb, CRagdollJoint::kSixDof), nullptr);
}

TEST(RagdollBody, SizingRejectsCountsOutsideTheIntegratorsReach)
{
    CRagdollBody body;
    EXPECT_FALSE(body.SetDofCount(0));
    EXPECT_FALSE(body.SetDofCount(-3));
    EXPECT_FALSE(body.SetDofCount(CRagdollBody::kMaxDof + 1));
    EXPECT_TRUE(body.SetDofCount(CRagdollBody::kMaxDof));
    EXPECT_TRUE(body.GetState().IsShapeFixed());
    // Joints view the arrays: once there are joints the size stays.
    ASSERT_NE(body.CreateJoint(&body.RootBone(), CRagdollJoint::kHinge), nullptr);
    // A refused resize leaves the earlier size in place.
    EXPECT_FALSE(body.SetDofCount(12));
    EXPECT_EQ(body.DofCount(), CRagdollBody::kMaxDof);
}

TEST(RagdollBody, BaseJointOutsideTheTableSelectsJointZero)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 2, 1}));
    // The nearest invalid index on either side of the table; both fall back to the whole body.
    for (int j : {-1, body.JointCount()}) {
        body.SetBaseJoint(j);
        EXPECT_EQ(body.FirstJoint(), 0);
        EXPECT_EQ(body.FirstDof(), 0);
        // The Last values are exclusive ends: four joints give LastJoint 4, and 13 entries give
        // LastDof 13.
        EXPECT_EQ(body.LastDof(), 7 + 1 + 4 + 1);
        EXPECT_EQ(body.LastJoint(), 4);
        EXPECT_EQ(body.LastBone(), 4);
    }
    // Joint 2 begins after the root's 7 entries and the hinge's 1, hence 8. The state's own range
    // has to move along with the body's.
    body.SetBaseJoint(2);
    EXPECT_EQ(body.FirstDof(), 8);
    EXPECT_EQ(body.LastDof(), 13);
    EXPECT_EQ(body.FirstBone(), 2);
    EXPECT_EQ(body.LastJoint(), 4);
    EXPECT_EQ(body.GetState().RangeFirst(), 8);
}

TEST(RagdollBody, CollisionPairsOnlyBeyondTreeDistanceThree)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 1, 1, 1}));
    // Sharing one group lets the bones pass the group rule, so tree distance alone decides which
    // pairs remain.
    for (int i = 0; i < body.BoneCount(); ++i) body.GetBone(i)->collisionGroup = 5;
    EXPECT_EQ(body.BoneTreeDistance(body.GetBone(0), body.GetBone(3)), 3);
    // Distance counts the joints on the path. The chain has five bones, 0 to 4, so only its two
    // ends are more than 3 apart.
    EXPECT_EQ(body.BoneTreeDistance(body.GetBone(4), body.GetBone(0)), 4);
    EXPECT_EQ(body.BoneTreeDistance(body.GetBone(1), &body.RootBone()), 2);
    CRagdollBody other;
    ASSERT_TRUE(body_builder::BuildChain(other, {}));
    // Bones of different bodies have no connecting path, which is reported as -1.
    EXPECT_EQ(body.BoneTreeDistance(body.GetBone(1), other.GetBone(0)), -1);

    body.RebuildCollisionPairs();
    ASSERT_EQ(body.CollisionPairs().size(), 1u);
    const auto& pair = body.CollisionPairs()[0];
    // Equal masses: bone j first.
    EXPECT_EQ(pair.firstIndex, 4);
    EXPECT_EQ(pair.secondIndex, 0);

    // Groups 1 and 5 do not match, so the one remaining pair drops out when the list is rebuilt.
    body.GetBone(4)->collisionGroup = 1;
    body.RebuildCollisionPairs();
    EXPECT_TRUE(body.CollisionPairs().empty());
}

TEST(RagdollBody, CollisionGroupRule)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    CRagdollBone& a = *body.GetBone(0);
    CRagdollBone& b = *body.GetBone(1);
    const struct {
        int ga, gb;
        // Group 0 refuses even 127, while 127 accepts both 5 and 1. Group 1 refuses itself, and
        // the ordinary groups 3 and 4 need equal numbers. The two bones are neighbours, so
        // CanCollide leaves tree distance to the pair list.
        bool collide;
    } cases[] = {{0, 127, false}, {127, 5, true}, {1, 1, false}, {1, 127, true}, {3, 3, true}, {3, 4, false}};
    for (const auto& c : cases) {
        a.collisionGroup = c.ga;
        b.collisionGroup = c.gb;
        EXPECT_EQ(a.CanCollide(b), c.collide) << c.ga << " " << c.gb;
    }
    a.collisionGroup = b.collisionGroup = 127;
    a.isOn = false;
    EXPECT_FALSE(a.CanCollide(b));
}

TEST(RagdollBody, LodLevelsFixJointsAboveTheLevel)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1, 2, 1}));
    body.GetJoint(1)->lodLevel = 0;
    body.GetJoint(2)->lodLevel = 6;
    body.GetJoint(3)->lodLevel = 7;
    // The levels were written straight into the joints, so the fixed flags have to be refreshed
    // before they are read. SetLodLevel below does this itself.
    body.UpdateJointFixes();
    // A joint is fixed when its level is above the body's. At the default 6, level 6 still moves
    // and level 7 does not.
    EXPECT_FALSE(body.GetJoint(2)->isFixed);
    EXPECT_TRUE(body.GetJoint(3)->isFixed);
    // Level 7 is out of range and leaves the body at 6.
    body.SetLodLevel(7);
    EXPECT_EQ(body.LodLevel(), 6);
    body.SetLodLevel(0);
    EXPECT_FALSE(body.GetJoint(0)->isFixed);
    EXPECT_FALSE(body.GetJoint(1)->isFixed);
    EXPECT_TRUE(body.GetJoint(2)->isFixed);
    // Joint 3's level of 7 does not count toward the maximum, nor its entry toward DofAtLod(6).
    // Both results are independent of the body's current level, which is 0 here.
    EXPECT_EQ(body.MaxJointLod(), 6);
    EXPECT_EQ(body.DofAtLod(0), 7 + 1);
    EXPECT_EQ(body.DofAtLod(6), 7 + 1 + 4);
}

TEST(RagdollBody, RescaleScalesBonesJointsAndDrive)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    const float mass = body.TotalMass();
    const float friction = body.GetJoint(1)->friction;
    // A factor this close to 1 is ignored, so neither the scale nor the mass changes.
    body.Rescale(1.005f);
    EXPECT_FLOAT_EQ(body.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(body.TotalMass(), mass);
    body.Rescale(2.0f);
    EXPECT_FLOAT_EQ(body.Scale(), 2.0f);
    // Powers of the factor 2 differ by quantity: lengths double, mass and drive strength grow by
    // 2^3 = 8, and friction by 2^5 = 32, like mass times length squared.
    EXPECT_FLOAT_EQ(body.driveStrength, phys::kPhysDriveStrength * 8.0f);
    EXPECT_FLOAT_EQ(body.TotalMass(), mass * 8.0f);
    EXPECT_FLOAT_EQ(body.GetJoint(1)->friction, friction * 32.0f);
    EXPECT_FLOAT_EQ(body.GetJoint(1)->frameFromParent.t.x, 20.0f);
    auto* bone = static_cast<CCapsuleBone*>(body.GetBone(1));
    EXPECT_FLOAT_EQ(bone->radius, 4.0f);
    EXPECT_FLOAT_EQ(bone->axisLength, 20.0f);
    // A factor of 20 is refused and the body keeps its scale of 2.
    body.Rescale(20.0f);
    EXPECT_FLOAT_EQ(body.Scale(), 2.0f);
}

TEST(RagdollBody, ClearEmptiesTablesAndStates)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {2}));
    // A value other than the default shows that Clear keeps this setting while it empties the
    // tables.
    body.SetApplicableForces(0x3);
    body.Clear();
    EXPECT_EQ(body.BoneCount(), 0);
    EXPECT_EQ(body.JointCount(), 0);
    EXPECT_EQ(body.DofCount(), 0);
    EXPECT_EQ(body.GetState().Count(), 0);
    // The root bone outlives Clear but must let go of its children, since their joints are gone.
    EXPECT_EQ(body.RootBone().GetChildCount(), 0);
    EXPECT_EQ(body.ApplicableForces(), 0x3u);
    // Usable again.
    ASSERT_TRUE(body_builder::BuildChain(body, {1}));
    EXPECT_EQ(body.JointCount(), 2);
}

TEST(RagdollBody, CapsuleDefaultsAndMass)
{
    CRagdollBody body;
    ASSERT_TRUE(body.SetDofCount(7));
    CCapsuleBone* bone = body.CreateBone(body.CreateJoint(&body.RootBone(), CRagdollJoint::kSixDof));
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->kind, CRagdollBone::kCapsuleBone);
    EXPECT_EQ(bone->axis, (SVec3{0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(bone->radius, 1.0f);
    EXPECT_FALSE(bone->collisionSpring.kcPrimary);
    EXPECT_FLOAT_EQ(bone->collisionSpring.GetRigidity(), phys::kPhysCollisionRigidity);
    EXPECT_FLOAT_EQ(bone->collisionSpring.GetMass(), bone->mass);
    // The default axis has length 1 and is centred on the bone, which puts this end at half of it,
    // -0.5 along z.
    EXPECT_EQ(bone->capEnd1, (SVec3{0.0f, 0.0f, -0.5f}));
    bone->radius = 2.0f;
    bone->SetAxis({0.0f, 10.0f, 0.0f});
    bone->SetMassFromDensity(phys::kPhysBoneDensity);
    // Mass is density times the cylinder's volume, pi r^2 L with r = 2 and L = 10, about 0.044.
    // The rounded caps add nothing.
    EXPECT_FLOAT_EQ(bone->mass, static_cast<float>(0.00035 * 3.141592653589793 * 4 * 10));
    bone->radius = 0.0f;
    bone->SetAxis({0.0f, 0.0f, 0.0f});
    bone->SetMassFromDensity(phys::kPhysBoneDensity);
    // With radius and axis both zero the volume vanishes, and the mass becomes 1 instead of 0.
    EXPECT_FLOAT_EQ(bone->mass, 1.0f);
}

// Counts what a debug view draws.
class CRecorder : public CPhysDebugSink {
public:
    void Line(const SVec3&, const SVec3&, const SVec3&) override { ++lines; }
    void Cylinder(const SVec3& base, const SVec3& axis, float r, const SVec3& colour) override
    {
        cylinderBase = base;
        cylinderAxis = axis;
        radius = r;
        cylinderColour = colour;
    }
    // Later calls overwrite earlier ones, so the test sees the last sphere drawn; it expects that
    // one at the far end, base plus axis.
    void Sphere(const SVec3& centre, float, const SVec3& colour) override
    {
        sphereCentre = centre;
        sphereColour = colour;
    }
    int lines = 0;
    float radius = 0.0f;
    SVec3 cylinderBase{}, cylinderAxis{}, cylinderColour{}, sphereCentre{}, sphereColour{};
};

TEST(RagdollBody, CapsuleDebugViewFollowsThePose)
{
    CRagdollBody body;
    ASSERT_TRUE(body_builder::BuildChain(body, {}));
    body.SetRootPosition({0.0f, 0.0f, 50.0f});
    // The new root position reaches the bone's world pose through this call, so it has to come
    // before drawing.
    body.UpdateTransforms();
    CRecorder recorder;
    body.GetBone(0)->DebugDraw(recorder, true, false, false);
    EXPECT_EQ(recorder.cylinderBase, (SVec3{0.0f, 0.0f, 50.0f}));
    EXPECT_EQ(recorder.cylinderAxis, (SVec3{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(recorder.radius, 2.0f);
    EXPECT_EQ(recorder.sphereCentre, (SVec3{10.0f, 0.0f, 50.0f}));
    EXPECT_EQ(recorder.cylinderColour, (SVec3{0.4f, 0.0f, 0.9f}));
    EXPECT_EQ(recorder.sphereColour, (SVec3{0.2f, 0.0f, 0.9f}));
    // The solid view draws no lines, so the count for the next view starts from zero.
    EXPECT_EQ(recorder.lines, 0);
    // Axes: two lines per axis and the segment; links: origin to centre.
    body.GetBone(0)->DebugDraw(recorder, false, true, true);
    EXPECT_EQ(recorder.lines, 7 + 1);
}

TEST(RagdollBody, RootBoneFitsToItsChildren)
{
    CRagdollBody body;
    body.RootBone().FitToChildren();
    // Without children the centre falls back to a fixed point at x = 5.
    EXPECT_EQ(body.RootBone().centerOfMass, (SVec3{5.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(body_builder::BuildChain(body, {}));
    body.GetJoint(0)->frameFromParent.t = {4.0f, 2.0f, 0.0f};
    body.RootBone().FitToChildren();
    // With a single child the centre lies halfway to the child's joint: (4, 2, 0) gives (2, 1, 0).
    EXPECT_EQ(body.RootBone().centerOfMass, (SVec3{2.0f, 1.0f, 0.0f}));
}

}  // namespace
