// Animations sampled from skeleton exports with matrix tracks, written here
// from chosen poses.
#include <string>
#include <vector>

#include "anim/types/StdAnimType.h"
#include "anim/sources/Animation.h"
#include "anim/sources/MatrixTracks.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

using ZYMO::CAnimation;

// b0 the root, b1 below b0, b2 below b1, b3 below b0: depth-first order.
const std::vector<int> kParents = {-1, 0, 1, 0};
const std::vector<jrx::SVec3> kAnimationExportPivots = {{0, 0, 90}, {0, 2, 10}, {0, 0, 20}, {5, 0, 8}};

// The pose of frame f: b1 and b3 turn with f, b0 and b2 hold still.
std::vector<jrx::SMat4_4> PoseAt(int f)
{
    std::vector<jrx::SQuat> rotations(4);
    const float a = 0.05f * static_cast<float>(f);
    rotations[0].FromAxisAngle({0.0f, 0.0f, 1.0f}, 0.3f);
    rotations[1].FromAxisAngle({1.0f, 0.0f, 0.0f}, a);
    rotations[2].FromAxisAngle({0.0f, 1.0f, 0.0f}, 0.7f);
    rotations[3].FromAxisAngle({0.0f, 0.6f, 0.8f}, -2.0f * a);
    return anim_test::AbsolutePose(kParents, rotations, kAnimationExportPivots);
}

// A BONE block: its PIVOT (the pose of frame 0) and, with `frames` > 0,
// a track of that many frames.
std::string BoneBlock(int bone, int frames, bool parent = true)
{
    const std::string name = "b" + std::to_string(bone);
    std::string text =
        "BONE \"" + name + "\"\n  PIVOT" + anim_test::RowByRow(PoseAt(0)[static_cast<size_t>(bone)]) + "\n";
    if (parent && kParents[static_cast<size_t>(bone)] >= 0)
        text += "  PARENT \"b" + std::to_string(kParents[static_cast<size_t>(bone)]) + "\"\n";
    if (frames > 0) {
        text += "  ANIMATION " + std::to_string(frames) + "\n";
        for (int f = 0; f < frames; ++f)
            text += "   " + anim_test::RowByRow(PoseAt(f)[static_cast<size_t>(bone)]) + "\n";
        text += "  END_OF_ANIMATION\n";
    }
    return text + "END_OF_BONE \"" + name + "\"\n";
}

std::string Export(const std::string& bones)
{
    return "SKELETON \"Human\"\nEXPORT_VERSION 2\nNORM 1\n" + bones + "END_OF_SKELETON\n";
}

class AnimationExportTest : public ::testing::Test {
protected:
    AnimationExportTest()
    {
        anim_test::BuildChain(skeleton, {-1, 0, 1, 0});
        skeleton.name.Assign("Human");
        // Frames without translations keep the skeleton's own pivots.
        for (int k = 0; k < 4; ++k) skeleton.GetBone(k)->pivot = kAnimationExportPivots[static_cast<size_t>(k)];
    }

    int Read(CAnimation& animation, const std::string& text, const CStdAnimType* node = nullptr)
    {
        auto stream = anim_test::ReadText(text);
        return animation.ReadSkeletonExport(*stream, node);
    }

    // Frame f placed on a copy of the skeleton gives `expected` as world
    // matrices.
    void ExpectPose(CAnimation& animation, int f, const std::vector<jrx::SMat4_4>& expected)
    {
        ZYMO::CSkeleton posed(skeleton);
        animation.GetFrame(f)->ApplyToSkeleton(posed);
        posed.UpdatePose(true, true);
        for (int k = 0; k < 4; ++k)
            anim_test::ExpectNear(posed.GetBone(k)->worldMatrix, expected[static_cast<size_t>(k)], 1e-3f);
    }

    ZYMO::CSkeleton skeleton;
};

TEST_F(AnimationExportTest, TracksAndStaticBonesBecomeFrames)
{
    // A static bone first: its single matrix holds for all 30 frames.
    const std::string text = Export(BoneBlock(0, 0) + BoneBlock(1, 30) + BoneBlock(2, 0) + BoneBlock(3, 30) +
                                    "BONE stranger PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 PARENT b0 ANIMATION 2 "
                                    "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 "
                                    "END_OF_ANIMATION END_OF_BONE stranger\n");
    CAnimation animation(&skeleton);
    ASSERT_EQ(Read(animation, text), 0);
    ASSERT_EQ(animation.GetFrameCount(), 30);
    EXPECT_EQ(animation.length, 40u * 29u);
    EXPECT_FLOAT_EQ(animation.GetTime(29), 1.0f);
    EXPECT_FLOAT_EQ(animation.GetTime(1), 1.0f / 29.0f);
    for (const int f : {0, 13, 29}) {
        std::vector<jrx::SMat4_4> expected = PoseAt(f);
        // The static bone keeps the rotation of its PIVOT matrix and, as the
        // frames carry no translations, its pivot below the moving b1.
        const jrx::SVec3 position = expected[2].GetTranslation();
        expected[2] = PoseAt(0)[2];
        expected[2].SetTranslation(position);
        ExpectPose(animation, f, expected);
        EXPECT_EQ(animation.GetFrame(f)->skeleton, &skeleton);
        EXPECT_FALSE(animation.GetFrame(f)->HasTranslations());
        EXPECT_EQ(animation.GetFrame(f)->heading, 0.0f);
        anim_test::ExpectNear(animation.GetFrame(f)->rootPosition, kAnimationExportPivots[0], 1e-4f);
    }
}

TEST_F(AnimationExportTest, OnlyStaticBonesGiveOneFrame)
{
    CAnimation animation(&skeleton);
    ASSERT_EQ(Read(animation, Export(BoneBlock(0, 0) + BoneBlock(1, 0))), 0);
    ASSERT_EQ(animation.GetFrameCount(), 1);
    EXPECT_EQ(animation.length, 0u);
    EXPECT_EQ(animation.GetTime(0), 0.0f);
}

TEST_F(AnimationExportTest, NormalizationAndTranslations)
{
    CStdAnimType root(nullptr, nullptr);
    root.useTranslations = true;
    CStdAnimType node(nullptr, &root);
    node.normalize = true;
    CAnimation animation(&skeleton);
    animation.useTranslations = node.UsesTranslations();
    ASSERT_EQ(Read(animation, Export(BoneBlock(0, 3) + BoneBlock(1, 3)), &node), 0);
    ASSERT_EQ(animation.GetFrameCount(), 3);
    const ZYMO::CFrame& frame = *animation.GetFrame(2);
    ASSERT_TRUE(frame.HasTranslations());
    EXPECT_EQ(frame.Translation(0), (jrx::SVec3{0.0f, 0.0f, 0.0f}));
    anim_test::ExpectNear(frame.Translation(1), kAnimationExportPivots[1], 1e-4f);
    // Every matrix turned by a half turn about z: the root lands at
    // (-x, -y, z) of its position.
    jrx::SMat4_4 half;
    ZYMO::SMatrixTracks none;
    node.ComputeNormalization("", skeleton, 3, none, half);
    jrx::SMat4_4 expectedRoot;
    PoseAt(2)[0].Multiply(half, expectedRoot);
    anim_test::ExpectNear(frame.rootPosition, expectedRoot.GetTranslation(), 1e-3f);
    jrx::SMat4_4 rotation;
    ZYMO::QuatToMatrix(frame.Joint(0).rotation, rotation);
    expectedRoot.SetTranslation({0.0f, 0.0f, 0.0f});
    anim_test::ExpectNear(rotation, expectedRoot, 1e-4f);
}

TEST_F(AnimationExportTest, DamagedExportsFail)
{
    const std::string identity = " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    const std::string cases[] = {
        // A second animated bone with another frame count.
        Export(BoneBlock(1, 30) + BoneBlock(3, 31)),
        Export(""),
        Export("BONE stranger PIVOT" + identity + " END_OF_BONE stranger\n"),
        "BONE b0 PIVOT" + identity + " END_OF_BONE b0\n",
        // The root has no parent to name.
        Export("BONE b0 PIVOT" + identity + " PARENT nobody END_OF_BONE b0\n"),
        Export("BONE b1 ANIMATION -1 END_OF_ANIMATION END_OF_BONE b1\n"),
        Export("BONE b1 ANIMATION 2000000000" + identity + " END_OF_ANIMATION END_OF_BONE b1\n"),
        Export("BONE b1 ANIMATION 1 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 END_OF_ANIMATION END_OF_BONE b1\n"),
        Export("BONE b1 ANIMATION 1" + identity + " END_OF_BONE b1\n"),
        Export("BONE b1 PIVOT" + identity + " END_OF_BONE\n"),
        Export("BONE b1 FRAMES END_OF_BONE b1\n"),
        Export(BoneBlock(0, 2)).substr(0, 200),
    };
    for (const std::string& text : cases) {
        CAnimation animation(&skeleton);
        EXPECT_EQ(Read(animation, text), -1) << text;
        EXPECT_EQ(animation.GetFrameCount(), 0) << text;
    }
    CAnimation unbound;
    EXPECT_EQ(Read(unbound, Export(BoneBlock(0, 0))), -1);
    CAnimation missing(&skeleton);
    EXPECT_EQ(missing.LoadFromSkeletonExport("no such export.txt", nullptr), -1);
}

}  // namespace
