#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/MergeAccumulator.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/RagdollJoint.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/ragdoll/BodyBuilder.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "anim/tests/ragdoll/BodyText.h"

namespace {

using jrx::SVec3;

using anim_test::WriteBody;

std::unique_ptr<CRagdollBody> ReadBody(const std::string& text)
{
    auto body = std::make_unique<CRagdollBody>();
    auto stream = anim_test::ReadText(text);
    EXPECT_EQ(body->Read(*stream), 0);
    return body;
}

CCapsuleBone& Capsule(CRagdollBody& body, int i) { return static_cast<CCapsuleBone&>(*body.GetBone(i)); }

void ExpectVec(const SVec3& a, const SVec3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A free capsule along x (level 0) with a rigid hinge (level 6) to a second
// capsule along x: at level 0 the two merge.
std::unique_ptr<CRagdollBody> TwoInLine()
{
    auto body = std::make_unique<CRagdollBody>();
    body_builder::Build(*body, {{3, -1, {0, 0, 0}, {10, 0, 0}, 2}, {1, 0, {10, 0, 0}, {10, 0, 0}, 2}});
    body->GetJoint(0)->lodLevel = 0;
    body->GetJoint(1)->lodLevel = 6;
    return body;
}

TEST(BodyCopy, ExactCopiesWriteTheSameBodyFile)
{
    for (const std::string& text : {body_fixtures::Humanoid15(), std::string(body_fixtures::kPendulum)}) {
        auto source = ReadBody(text);
        const CRagdollBody copy(*source, 1.0f);
        EXPECT_EQ(WriteBody(copy), WriteBody(*source));
        EXPECT_EQ(copy.DofCount(), source->DofCount());
        EXPECT_EQ(copy.UsedDof(), source->UsedDof());
        EXPECT_FLOAT_EQ(copy.TotalMass(), source->TotalMass());
        EXPECT_EQ(copy.CollisionPairs().size(), source->CollisionPairs().size());
    }
    // A scaled copy is the exact copy rescaled.
    auto source = ReadBody(body_fixtures::Humanoid15());
    const CRagdollBody big(*source, 2.0f);
    EXPECT_FLOAT_EQ(big.Scale(), 2.0f);
    EXPECT_NEAR(big.TotalMass(), 8.0f * source->TotalMass(), 1e-3f * big.TotalMass());
}

TEST(BodyCopy, LevelZeroMergesTheBonesOfRigidJoints)
{
    auto source = ReadBody(body_fixtures::Humanoid15());
    CRagdollBody reduced(0, *source);
    // Spine, chest, neck, left hand and right foot have joints above level
    // 0: they become parts of pelvis, left forearm and right shin.
    EXPECT_EQ(reduced.BoneCount(), 10);
    EXPECT_EQ(reduced.JointCount(), 10);
    EXPECT_EQ(reduced.DofCount(), source->DofAtLod(0));
    EXPECT_EQ(reduced.UsedDof(), reduced.DofCount());
    const char* const names[] = {"pelvis",    "head",    "l_upperarm", "l_forearm", "r_upperarm",
                                 "r_forearm", "l_thigh", "l_shin",     "r_thigh",   "r_shin"};
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(reduced.GetBone(i)->name.CStr(), names[i]) << i;
    EXPECT_EQ(reduced.GetBone(0)->GetChildCount(), 5);
    EXPECT_NEAR(reduced.TotalMass(), source->TotalMass(), 1e-4f * source->TotalMass());
    // The merged pelvis reaches from the pelvis's start to the neck's end
    // (joints sit at their offset from the parent's centre of mass: 0 to 75
    // along z), with the chest's radius 13.
    const CCapsuleBone& pelvis = Capsule(reduced, 0);
    EXPECT_NEAR(pelvis.axisLength, 75.0f, 1e-3f);
    EXPECT_NEAR(pelvis.radius, 13.0f, 1e-4f);
    EXPECT_EQ(pelvis.collisionGroup, 127);
    // The head's joint sits in the merged pelvis where it was on the neck:
    // 6 above the neck's centre at 72.
    const CRagdollJoint& head = *reduced.GetJoint(1);
    ExpectVec(head.frameFromParent.t, {0, 0, 78}, 1e-3f);
    EXPECT_EQ(head.animJointIndex, 4);
    // A reduced copy simulates: it is a body like any other.
    reduced.UpdateTransforms();
    reduced.ComputeAccelerations();
    EXPECT_NEAR(reduced.GetState().Accelerations()[6], -0.00098f, 1e-6f);
}

TEST(BodyCopy, MergedCapsuleOfSpheresOnALineIsExact)
{
    auto source = TwoInLine();
    CRagdollBody reduced(0, *source);
    ASSERT_EQ(reduced.BoneCount(), 1);
    const CCapsuleBone& merged = Capsule(reduced, 0);
    ExpectVec(merged.axis, {20, 0, 0});
    ExpectVec(merged.centerOfMass, {10, 0, 0});
    ExpectVec(merged.capEnd1, {0, 0, 0});
    ExpectVec(merged.capEnd2, {20, 0, 0});
    EXPECT_FLOAT_EQ(merged.radius, 2.0f);
    EXPECT_FLOAT_EQ(merged.mass, source->GetBone(0)->mass + source->GetBone(1)->mass);
}

TEST(BodyCopy, MergedSpringsAndGroups)
{
    struct SCase {
        float rigidityA, rigidityB, rigidity;
        int groupA, groupB, group;
    };
    const SCase cases[] = {
        {1.2f, 0.8f, 1.2f, 3, 5, 127},
        {0.5f, 0.7f, 1.0f, 1, 4, 4},
        {2.0f, 2.0f, 2.0f, 2, 2, 2},
        {0.9f, 1.1f, 1.1f, 0, 6, 6},
    };
    for (const SCase& c : cases) {
        auto source = TwoInLine();
        Capsule(*source, 0).SetCollisionRigidity(c.rigidityA);
        Capsule(*source, 1).SetCollisionRigidity(c.rigidityB);
        Capsule(*source, 0).SetCollisionDamping(0.2f);
        Capsule(*source, 1).SetCollisionDamping(0.4f);
        source->GetBone(0)->collisionGroup = c.groupA;
        source->GetBone(1)->collisionGroup = c.groupB;
        CRagdollBody reduced(0, *source);
        const CCapsuleBone& merged = Capsule(reduced, 0);
        EXPECT_FLOAT_EQ(merged.GetCollisionRigidity(), c.rigidity) << c.rigidityA << " " << c.rigidityB;
        EXPECT_FLOAT_EQ(merged.GetCollisionDamping(), 0.3f);
        EXPECT_EQ(merged.collisionGroup, c.group) << c.groupA << " " << c.groupB;
    }
}

TEST(BodyCopy, AMergedBoneKeepsAtMostEightChildren)
{
    // Bone 0 keeps five hinges and its rigid child bone 1 four: nine for the
    // merged bone.
    std::vector<body_builder::SLink> links{{3, -1, {0, 0, 0}, {10, 0, 0}, 2}, {1, 0, {10, 0, 0}, {10, 0, 0}, 2}};
    for (int i = 0; i < 5; ++i) links.push_back({1, 0, {0, 0, static_cast<float>(i)}, {0, 5, 0}, 1});
    for (int i = 0; i < 4; ++i) links.push_back({1, 1, {0, 0, static_cast<float>(i)}, {0, 5, 0}, 1});
    CRagdollBody source;
    ASSERT_TRUE(body_builder::Build(source, links));
    for (int j = 0; j < source.JointCount(); ++j) source.GetJoint(j)->lodLevel = j == 1 ? 6 : 0;
    CRagdollBody reduced;
    EXPECT_FALSE(reduced.CopyFrom(source, 0));
    EXPECT_EQ(reduced.GetBone(0)->GetChildCount(), 8);
    EXPECT_EQ(reduced.BoneCount(), 9);
    // Eight exactly is fine.
    CRagdollBody fewer;
    links.pop_back();
    ASSERT_TRUE(body_builder::Build(fewer, links));
    for (int j = 0; j < fewer.JointCount(); ++j) fewer.GetJoint(j)->lodLevel = j == 1 ? 6 : 0;
    CRagdollBody copy;
    EXPECT_TRUE(copy.CopyFrom(fewer, 0));
    EXPECT_EQ(copy.GetBone(0)->GetChildCount(), 8);
}

TEST(CapsuleEditing, StepsAlongTheAxis)
{
    auto body = TwoInLine();
    CCapsuleBone& bone = Capsule(*body, 0);
    bone.ExtendEnd();
    ExpectVec(bone.axis, {11, 0, 0});
    ExpectVec(bone.centerOfMass, {5.5f, 0, 0});
    ExpectVec(bone.capEnd1, {0, 0, 0});
    bone.ExtendStart();
    ExpectVec(bone.capEnd1, {-1, 0, 0});
    ExpectVec(bone.capEnd2, {11, 0, 0});
    bone.ShortenStart();
    bone.ShortenEnd();
    ExpectVec(bone.capEnd1, {0, 0, 0});
    ExpectVec(bone.capEnd2, {10, 0, 0});
    EXPECT_FLOAT_EQ(bone.axisLength, 10.0f);

    bone.SetAxis({1.5f, 0, 0});
    bone.ShortenEnd();
    bone.ShortenStart();
    // An axis below twice the step stays.
    ExpectVec(bone.axis, {1.5f, 0, 0});

    bone.radius = 2.0f;
    bone.GrowRadius();
    EXPECT_FLOAT_EQ(bone.radius, 2.5f);
    for (int i = 0; i < 10; ++i) bone.ShrinkRadius();
    EXPECT_FLOAT_EQ(bone.radius, 0.5f);

    bone.SetAxis({0, 0, 3});
    bone.RotateAxis({0, 0.7071068f * 2.0f, 0, 0.7071068f * 2.0f});
    ExpectVec(bone.axis, {3, 0, 0});
    bone.RotateAxis({0, 0, 0, 0});
    ExpectVec(bone.axis, {3, 0, 0});
}

TEST(CapsuleEditing, SnapAxisPicksACoordinateAxis)
{
    struct SCase {
        SVec3 axis, snapped;
    };
    const SCase cases[] = {
        {{1, 5, 3}, {0, 5.9160798f, 0}},  // x < z, y > z
        {{1, 2, 3}, {0, 0, 3.7416574f}},  // x < z otherwise
        {{3, 4, 1}, {0, 5.0990195f, 0}},  // x >= z, y > x
        {{4, 3, 1}, {5.0990195f, 0, 0}},  // otherwise
        {{-4, 0, -3}, {0, 5, 0}},         // signed: x < z, y > z
    };
    auto body = TwoInLine();
    CCapsuleBone& bone = Capsule(*body, 0);
    for (const SCase& c : cases) {
        bone.SetAxis(c.axis);
        bone.SnapAxis();
        ExpectVec(bone.axis, c.snapped);
        EXPECT_NEAR(bone.axisLength, c.axis.Length(), 1e-5f);
    }
}

}  // namespace
