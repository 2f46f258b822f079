// Skeleton structure, placement, updates and copies.
#include "anim/frames/Frame.h"
#include "anim/spatial/DoubleMatrix.h"
#include "anim/spatial/QuatMatrix.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

using ZYMO::CBone;
using ZYMO::CSkeleton;

TEST(Skeleton, PlacementIsRotationScaleThenOffset)
{
    anim_test::CRandom rnd;
    CSkeleton skeleton;
    skeleton.orientation = rnd.UnitQuat();
    skeleton.rootHeading = 0.7f;
    skeleton.scale = 2.0f;
    skeleton.rootPosition.Set(1.0f, -2.0f, 3.0f);
    skeleton.offset.Set(10.0f, 20.0f, 30.0f);
    skeleton.ComputePlacement(true);

    // R = turn by the heading about z, then the orientation.
    jrx::SQuat heading;
    heading.FromAxisAngle({0.0f, 0.0f, 1.0f}, -0.7f);
    jrx::SMat4_4 turn, orientation, R;
    ZYMO::QuatToMatrix(heading, turn);
    ZYMO::QuatToMatrix(skeleton.orientation, orientation);
    orientation.Multiply(turn, R);
    for (int i = 0; i < 20; ++i) {
        const jrx::SVec3 v = rnd.Vec(5.0f);
        jrx::SVec3 expected;
        R.RotateVectorTo((v + skeleton.rootPosition) * 2.0f, expected);
        expected += skeleton.offset;
        anim_test::ExpectNear(skeleton.placementMatrix.TransformPoint(v), expected, 1e-4f);
    }
    // Without the scale, only the scale is missing.
    skeleton.ComputePlacement(false);
    jrx::SVec3 unscaled;
    R.RotateVectorTo(skeleton.rootPosition, unscaled);
    anim_test::ExpectNear(skeleton.placementMatrix.TransformPoint({0.0f, 0.0f, 0.0f}), unscaled + skeleton.offset,
                          1e-4f);
}

TEST(Skeleton, PoseFollowsRotationsAndPivots)
{
    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 1, 0});
    // The root turned a quarter about x takes the child's pivot (0, 0, 1)
    // to -y under the engine convention; rotations are not chained.
    skeleton.GetBone(0)->rotation.FromAxisAngle({1.0f, 0.0f, 0.0f}, 1.5707964f);
    skeleton.rootPosition.Set(0.0f, 0.0f, 100.0f);
    skeleton.UpdatePose(true, true);
    jrx::SVec3 p;
    skeleton.GetBoneWorldPosition(1, p, false);
    anim_test::ExpectNear(p, {0.0f, 1.0f, 100.0f}, 1e-5f);
    skeleton.GetBoneWorldPosition(2, p, false);
    anim_test::ExpectNear(p, {0.0f, 1.0f, 101.0f}, 1e-5f);
    skeleton.GetBoneModelPosition(2, p, false);
    anim_test::ExpectNear(p, {0.0f, 1.0f, 1.0f}, 1e-5f);

    // UpdateBone brings one bone and its ancestors up to date.
    skeleton.GetBone(0)->rotation.SetIdentity();
    skeleton.GetBoneWorldPosition(2, p, true);
    anim_test::ExpectNear(p, {0.0f, 0.0f, 102.0f}, 1e-5f);
    skeleton.UpdateBone(2, false);
    anim_test::ExpectNear(skeleton.GetBone(2)->worldMatrix.GetTranslation(), {0.0f, 0.0f, 102.0f}, 1e-5f);
    skeleton.UpdateBone(99, true);  // out of range: nothing

    // Scale 2 doubles positions only when the placement applies it.
    skeleton.scale = 2.0f;
    skeleton.UpdatePose(true, false);
    skeleton.GetBoneWorldPosition(2, p, false);
    anim_test::ExpectNear(p, {0.0f, 0.0f, 102.0f}, 1e-5f);
    skeleton.UpdatePose(true, true);
    skeleton.GetBoneWorldPosition(2, p, false);
    anim_test::ExpectNear(p, {0.0f, 0.0f, 204.0f}, 1e-4f);
}

TEST(Skeleton, LinkingByNames)
{
    CSkeleton skeleton;
    const char* const names[][2] = {{"root", ""},        {"leg", "hip"},   {"hip", "root"}, {"hip", "root"},
                                    {"stray", "nobody"}, {"self", "self"}, {"x", "y"},      {"y", "x"}};
    for (const auto& n : names) {
        CBone* bone = new CBone(&skeleton);
        bone->name.Assign(n[0]);
        bone->parentName.Assign(n[1]);
    }
    skeleton.LinkParents();
    EXPECT_EQ(skeleton.FindBone("hip"), 2);
    EXPECT_EQ(skeleton.FindBone("nothing"), -1);
    EXPECT_EQ(skeleton.GetBone(1)->GetParent(), skeleton.GetBone(2));  // the first "hip"
    EXPECT_EQ(skeleton.GetBone(3)->GetParent(), skeleton.GetBone(0));
    EXPECT_EQ(skeleton.GetBone(0)->GetChildCount(), 2);
    EXPECT_EQ(skeleton.GetBone(4)->GetParent(), nullptr);
    EXPECT_STREQ(skeleton.GetBone(4)->GetParentName().CStr(), "nobody");
    // A bone naming itself, or two naming each other, leave a root behind.
    EXPECT_EQ(skeleton.GetBone(5)->GetParent(), nullptr);
    EXPECT_NE(skeleton.GetBone(6)->GetParent() == nullptr, skeleton.GetBone(7)->GetParent() == nullptr);
    skeleton.UpdatePose(true, true);  // terminates

    // A bone outside the root's tree keeps its last model matrix.
    skeleton.GetBone(4)->modelMatrix.SetTranslation({5.0f, 0.0f, 0.0f});
    skeleton.rootPosition.Set(0.0f, 0.0f, 1.0f);
    skeleton.UpdatePose(true, true);
    anim_test::ExpectNear(skeleton.GetBone(4)->worldMatrix.GetTranslation(), {5.0f, 0.0f, 1.0f}, 1e-6f);
}

TEST(Skeleton, CopyIsIndependentAndDepthFirst)
{
    CSkeleton source;
    anim_test::BuildChain(source, {-1, 0, 0, 1});  // b3 below b1: depth-first is b0 b1 b3 b2
    source.name.Assign("S");
    source.scale = 1.5f;
    source.GetBone(3)->rotation.FromAxisAngle({0.0f, 1.0f, 0.0f}, 0.5f);
    source.UpdatePose(true, true);

    CSkeleton copy(source);
    ASSERT_EQ(copy.GetBoneCount(), 4);
    EXPECT_STREQ(copy.name.CStr(), "S");
    EXPECT_EQ(copy.scale, 1.5f);
    const char* const order[] = {"b0", "b1", "b3", "b2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(copy.GetBone(i)->name.CStr(), order[i]);
        EXPECT_NE(copy.GetBone(i), source.GetBone(i));
    }
    EXPECT_EQ(copy.GetBone(2)->GetParent(), copy.GetBone(1));
    EXPECT_EQ(copy.GetBone(2)->rotation, source.GetBone(3)->rotation);
    anim_test::ExpectNear(copy.GetBone(2)->worldMatrix, source.GetBone(3)->worldMatrix, 0.0f);

    copy.GetBone(2)->rotation.SetIdentity();
    EXPECT_NE(source.GetBone(3)->rotation, copy.GetBone(2)->rotation);

    // Assigning over bones replaces them.
    CSkeleton other;
    anim_test::BuildChain(other, {-1});
    copy.Assign(other);
    EXPECT_EQ(copy.GetBoneCount(), 1);
}

TEST(Skeleton, BoneLinksSurviveRemovals)
{
    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 0, 0});
    CBone* root = skeleton.GetBone(0);
    {
        CBone loose;
        root->AddChild(&loose);
        EXPECT_EQ(root->GetChildCount(), 4);
    }
    EXPECT_EQ(root->GetChildCount(), 3);
    root->RemoveChild(skeleton.GetBone(2));
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(root->GetChild(1), skeleton.GetBone(3));
    root->RemoveChild(skeleton.GetBone(2));  // not a child any more: nothing
    skeleton.GetBone(3)->Detach();
    EXPECT_EQ(root->GetChildCount(), 1);
    skeleton.GetBone(1)->AddChild(skeleton.GetBone(3));
    EXPECT_EQ(skeleton.GetBone(3)->GetParent(), skeleton.GetBone(1));
}

TEST(Skeleton, ApplyFrameSetsBonesAndRoot)
{
    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0});
    ZYMO::CFrame frame;
    frame.Resize(1, false);
    frame.Joint(0).id = 1;
    frame.Joint(0).rotation.FromAxisAngle({0.0f, 0.0f, 1.0f}, 1.0f);
    frame.rootPosition.Set(4.0f, 5.0f, 6.0f);
    frame.heading = 0.25f;
    skeleton.ApplyFrame(frame);
    EXPECT_EQ(skeleton.GetBone(1)->rotation, frame.Joint(0).rotation);
    EXPECT_EQ(skeleton.rootPosition, frame.rootPosition);
    EXPECT_EQ(skeleton.rootHeading, 0.25f);
}

}  // namespace

namespace {

// Damaged or hostile files can chain many bones; nothing walks the tree by
// recursion, so a long chain neither exhausts the stack nor takes long.
TEST(Skeleton, LongChainsLinkPoseAndCopy)
{
    constexpr int kChain = 20000;
    ZYMO::CSkeleton skeleton;
    for (int i = 0; i < kChain; ++i) {
        ZYMO::CBone* bone = new ZYMO::CBone(&skeleton);
        bone->name.Assign(std::to_string(i).c_str());
        // Listed child first: bone i names bone i + 1 as its parent.
        if (i + 1 < kChain) bone->parentName.Assign(std::to_string(i + 1).c_str());
        bone->worldMatrix.SetTranslation({0.0f, 0.0f, static_cast<float>(kChain - i)});
        bone->pivot.Set(0.0f, 0.0f, 1.0f);
    }
    skeleton.LinkParents();
    EXPECT_EQ(skeleton.GetBone(0)->GetParent(), skeleton.GetBone(1));
    ZYMO::CBone* top = skeleton.GetBone(kChain - 1);
    EXPECT_EQ(top->GetParent(), nullptr);
    top->ComputeLocalFromAbsolute(DMat4());
    anim_test::ExpectNear(skeleton.GetBone(0)->pivot, {0.0f, 0.0f, 1.0f}, 1e-3f);
    top->UpdateModelMatrices();
    skeleton.UpdateBone(0, false);
    anim_test::ExpectNear(skeleton.GetBone(0)->modelMatrix.GetTranslation(),
                          {0.0f, 0.0f, static_cast<float>(kChain - 1)}, 1e-2f);
    ZYMO::CSkeleton copy(skeleton);  // bone 0 is a root of its own: one bone
    EXPECT_EQ(copy.GetBoneCount(), 1);
}

}  // namespace
