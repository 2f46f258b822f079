/*
 * Checks keyframe animations built so that expected values can be worked out by hand. PoseBones
 * puts the frame's angle into the root's x, and Build uses the frame number as the angle, so a
 * sampled x tells which frames were blended and how far: 1.5 is halfway from frame 1 to frame 2.
 * The tests sample by phase and by time, edit whole animations, count memory, and send records
 * through text and binary streams. The fixture's skeleton has three bones, and a record that names
 * another skeleton is refused.
 */
#include "anim/sources/Animation.h"

#include <cmath>

#include "anim/skeleton/SkeletonMask.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/memory/MemoryStats.h"

namespace {

using ZYMO::CAnimation;
using ZYMO::CFrame;

// A frame of `bones` joints turned by `angle` about z, root at (angle, 0, 0).
void PoseBones(CFrame& frame, int bones, float angle)
{
    frame.Resize(bones, false);
    for (int i = 0; i < bones; ++i) {
        frame.Joint(i).id = i;
        // The factor i + 1 makes the joints of one frame differ, so mixed-up joints show: in frame
        // 2 they turn by 2, 4 and 6 radians.
        frame.Joint(i).rotation.FromAxisAngle({0.0f, 0.0f, 1.0f}, angle * static_cast<float>(i + 1));
    }
    frame.rootPosition.Set(angle, 0.0f, 0.0f);
}

// An animation of 3 bones with one frame per time; frame k turned by k.
void Build(CAnimation& animation, std::initializer_list<float> times)
{
    int k = 0;
    for (const float t : times) {
        CFrame frame;
        PoseBones(frame, 3, static_cast<float>(k++));
        animation.AddFrame(frame, t);
    }
    // Milliseconds, and the same whatever the times are, so a phase of 0.25 stands for 500 ms.
    animation.length = 2000;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { anim_test::BuildChain(skeleton, {-1, 0, 1}); }
    ZYMO::CSkeleton skeleton;
};

TEST_F(AnimationTest, FindFramesAndPhases)
{
    CAnimation animation(&skeleton);
    Build(animation, {0.0f, 0.5f, 1.0f});
    // The fraction is measured between the two chosen times: 0.75 lies between 0.5 and 1, giving
    // (0.75 - 0.5) / 0.5 = 0.5. Phase 1 yields the last pair with fraction 1, so the second index
    // stays inside the array. Phases outside 0 to 1 are clamped, and NaN counts as 0.
    const struct {
        float phase;
        int first, second;
        float fraction;
    } cases[] = {{1.0f, 1, 2, 1.0f},  {0.0f, 0, 1, 0.0f}, {0.25f, 0, 1, 0.5f}, {0.75f, 1, 2, 0.5f},
                 {-3.0f, 0, 1, 0.0f}, {7.0f, 1, 2, 1.0f}, {NAN, 0, 1, 0.0f}};
    for (const auto& c : cases) {
        // Starting values that no case expects, so an output left unwritten fails the check.
        int a = -1, b = -1;
        float fraction = -1.0f;
        animation.FindFrames(c.phase, a, b, fraction);
        EXPECT_EQ(a, c.first) << c.phase;
        EXPECT_EQ(b, c.second) << c.phase;
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.phase;
    }
    CFrame out;
    animation.SetPhase(1.0f, &out);
    EXPECT_EQ(out.Joint(2).rotation, animation.GetFrame(2)->Joint(2).rotation);
    EXPECT_EQ(out.rootPosition, animation.GetFrame(2)->rootPosition);
    EXPECT_EQ(out.skeleton, &skeleton);
    jrx::SVec3 root;
    animation.GetRootPosition(0.75f, root);
    anim_test::ExpectNear(root, {1.5f, 0.0f, 0.0f}, 1e-6f);

    // Equal neighbouring times give the fraction 0 rather than 0 / 0.
    CAnimation still(&skeleton);
    Build(still, {0.0f, 0.5f, 0.5f});
    int a, b;
    float fraction;
    // 0.6 is past the last time, so the last pair is taken, and its times are both 0.5.
    still.FindFrames(0.6f, a, b, fraction);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(fraction, 0.0f);
}

TEST_F(AnimationTest, OneFrameTwoFramesAndNone)
{
    CAnimation one(&skeleton);
    Build(one, {0.0f});
    CFrame out;
    for (const float phase : {0.0f, 0.3f, 1.0f}) {
        // Emptied before each pass, so the three joints can only come from this call and not from
        // the previous phase.
        out.Resize(0, false);
        one.SetPhase(phase, &out);
        EXPECT_EQ(out.GetCount(), 3);
        EXPECT_EQ(out.Joint(1).rotation, one.GetFrame(0)->Joint(1).rotation);
    }
    CAnimation two(&skeleton);
    Build(two, {0.0f, 1.0f});
    // Without an output frame the result goes to the animation's own currentFrame.
    two.SetPhase(0.5f, nullptr);
    EXPECT_NEAR(two.currentFrame->rootPosition.x, 0.5f, 1e-6f);

    CAnimation none(&skeleton);
    // The 9 is a marker: with no frames to sample, neither call may touch its output.
    PoseBones(out, 3, 9.0f);
    none.SetPhase(0.5f, &out);
    jrx::SVec3 root{1.0f, 2.0f, 3.0f};
    none.GetRootPosition(0.5f, root);
    EXPECT_EQ(out.rootPosition.x, 9.0f);
    EXPECT_EQ(root, (jrx::SVec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(none.GetFrame(0), nullptr);
    CAnimation unbound;
    unbound.SetPhase(0.5f, nullptr);  // no current frame: nothing
}

TEST_F(AnimationTest, FrameAccessAndDurations)
{
    CAnimation animation(&skeleton);
    Build(animation, {0.0f, 0.25f, 1.0f});
    EXPECT_EQ(animation.GetFrame(-1), nullptr);
    EXPECT_EQ(animation.GetFrame(3), nullptr);
    animation.SetFrame(1);
    EXPECT_EQ(animation.currentFrame->rootPosition.x, 1.0f);
    // An index out of range is ignored, and the pose of frame 1 stays current.
    animation.SetFrame(7);
    EXPECT_EQ(animation.currentFrame->rootPosition.x, 1.0f);
    // A frame lasts until the next one starts: frame 1 takes (1 - 0.25) * 2000 = 1500 ms. The last
    // frame has no successor and gets 0, while an index out of range gives the whole length.
    const struct {
        int index;
        float ms;
    } cases[] = {{0, 500.0f}, {1, 1500.0f}, {2, 0.0f}, {3, 2000.0f}, {-1, 2000.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(animation.GetFrameDuration(c.index), c.ms) << c.index;

    // Reserve also drops the frames and the length, so it has to come before any frames that are
    // to be kept. It is no upper limit: adding three frames afterwards raises the capacity from 2
    // to 3.
    animation.Reserve(2);
    EXPECT_EQ(animation.GetFrameCount(), 0);
    EXPECT_EQ(animation.GetCapacity(), 2);
    EXPECT_EQ(animation.length, 0u);
    Build(animation, {0.0f, 0.5f, 1.0f});
    EXPECT_EQ(animation.GetCapacity(), 3);
    EXPECT_EQ(animation.GetTime(2), 1.0f);
}

TEST_F(AnimationTest, TimeAndPoseSkeleton)
{
    CAnimation animation(&skeleton);
    Build(animation, {0.0f, 1.0f});
    CFrame out;
    // 500 of 2000 ms is phase 0.25, a quarter of the way from x = 0 to x = 1.
    animation.SetTime(500, &out);
    EXPECT_NEAR(out.rootPosition.x, 0.25f, 1e-6f);
    // Without length the source is a still pose, evaluated where asked.
    animation.length = 0;
    PoseBones(out, 3, 5.0f);
    // The marker 5 gives way to the 0 of the first frame, so a length of 0 leads to phase 0 and
    // not to a division by it.
    animation.SetTime(1234, &out);
    EXPECT_EQ(out.rootPosition.x, 0.0f);

    // Values the animation does not hold, set to show that posing clears the skeleton's earlier
    // offset and heading.
    skeleton.offset.Set(1.0f, 1.0f, 1.0f);
    skeleton.heading = 2.0f;
    animation.PoseSkeleton(skeleton, 1.0f, true);
    EXPECT_EQ(skeleton.offset, (jrx::SVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(skeleton.heading, 0.0f);
    EXPECT_EQ(skeleton.rootPosition, (jrx::SVec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(skeleton.GetBone(2)->rotation, animation.GetFrame(1)->Joint(2).rotation);
    anim_test::ExpectNear(skeleton.GetBone(0)->worldMatrix.GetTranslation(), {1.0f, 0.0f, 0.0f}, 1e-6f);
}

TEST_F(AnimationTest, WholeAnimationEditsAndMemory)
{
    CAnimation animation(&skeleton);
    Build(animation, {0.0f, 1.0f});
    const jrx::SQuat before = animation.GetFrame(1)->Joint(0).rotation;
    animation.RotateAllFrames(0.5f);
    // The comparison is exact, so the expected value repeats the same float operation: the root
    // joint's rotation multiplied by the turn about z.
    jrx::SQuat turn, expected = before;
    turn.FromAxisAngle({0.0f, 0.0f, 1.0f}, 0.5f);
    expected *= turn;
    EXPECT_EQ(animation.GetFrame(1)->Joint(0).rotation, expected);
    animation.OffsetAllRoots({0.0f, 1.0f, 0.0f});
    // x is still 1 after the turn above: RotateAllFrames changes the root's rotation and leaves
    // its position alone.
    EXPECT_EQ(animation.GetFrame(1)->rootPosition, (jrx::SVec3{1.0f, 1.0f, 0.0f}));

    CMemoryStats stats;
    animation.AddMemoryStats(stats);
    ASSERT_EQ(stats.GetEntries().size(), 2u);
    // 64 bytes for the animation and 4 for each of its two frames, 72 in all; the frames
    // themselves are counted under their own entry.
    EXPECT_EQ(stats.Find("ZYMO::CAnimation")->bytes, 64 + 4 * 2);
    EXPECT_EQ(stats.Find("ZYMO::CFrame")->blocks, 2);

    CSkeletonMask mask(&skeleton);
    mask.SetAll(1.0f);
    // Weight 0 removes the joint from every frame. The rest move up, so slot 0 then holds the
    // joint with id 1, and a slot number no longer equals a bone id.
    mask.SetWeight(0, 0.0f);
    animation.ApplyMask(mask);
    EXPECT_EQ(animation.GetFrame(0)->GetCount(), 2);
    EXPECT_EQ(animation.GetFrame(1)->Joint(0).id, 1);

    EXPECT_EQ(animation.GetKind(), 4);
    for (const int kind : {0, 3, 4}) EXPECT_TRUE(animation.IsKindOf(kind)) << kind;
    for (const int kind : {1, 2, 6}) EXPECT_FALSE(animation.IsKindOf(kind)) << kind;
}

TEST_F(AnimationTest, RecordRoundTripAndLength)
{
    // Set before writing, because reading compares the skeleton name in the record.
    skeleton.name.Assign("Human");
    CAnimation animation(&skeleton);
    Build(animation, {0.0f, 0.4f, 1.0f});
    // The space checks that a name of two words comes back whole.
    animation.SetName("walk fast");
    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { animation.Write(s); });

    CAnimation read(&skeleton);
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(read.Read(*stream), 0) << text;
    EXPECT_STREQ(read.name.CStr(), "walk fast");
    EXPECT_EQ(read.length, 2000u);
    ASSERT_EQ(read.GetFrameCount(), 3);
    // Exact equality: the text must carry enough digits to restore the same float, here and for
    // the rotations.
    EXPECT_EQ(read.GetTime(1), 0.4f);
    EXPECT_EQ(read.GetFrame(2)->Joint(1).rotation, animation.GetFrame(2)->Joint(1).rotation);
    EXPECT_EQ(read.GetFrame(2)->skeleton, &skeleton);

    // The length is read as a real number and its fraction is cut off, not rounded: 999.9 becomes
    // 999.
    const std::string truncated = "ANIMATION LENGTH 999.9 END_OF_ANIMATION";
    auto lengthStream = anim_test::ReadText(truncated);
    ASSERT_EQ(read.Read(*lengthStream), 0);
    EXPECT_EQ(read.length, 999u);
}

TEST_F(AnimationTest, DamagedRecordsFail)
{
    skeleton.name.Assign("Human");
    // Among the cases are lengths that do not fit 32 unsigned bits (5e9 exceeds 4294967295) or are
    // not finite, counts that disagree with the values or frames that follow, keywords out of
    // place, and a record that just stops. Each must fail and leave no frames.
    const char* const cases[] = {
        "",
        "NAME x END_OF_ANIMATION",
        "ANIMATION LENGTH -1 END_OF_ANIMATION",
        "ANIMATION LENGTH 5e9 END_OF_ANIMATION",
        "ANIMATION LENGTH nan END_OF_ANIMATION",
        "ANIMATION LENGTH inf END_OF_ANIMATION",
        "ANIMATION FRAME_TIMES -1 END_OF_ANIMATION",
        "ANIMATION FRAME_TIMES 2000000000 0 1 END_OF_ANIMATION",
        "ANIMATION FRAME_TIMES 2 0 1 FRAMES FRAME END_OF_FRAME END_OF_FRAMES END_OF_ANIMATION",
        "ANIMATION FRAME_TIMES 1 0 FRAMES FRAME END_OF_FRAME END_OF_ANIMATION",
        "ANIMATION ANIMATION END_OF_ANIMATION",
        "ANIMATION END_OF_FRAMES END_OF_ANIMATION",
        "ANIMATION FRAME_TIMES 1 0",
    };
    for (const char* text : cases) {
        CAnimation animation(&skeleton);
        animation.length = 77;
        const std::string copy(text);
        auto stream = anim_test::ReadText(copy);
        EXPECT_EQ(animation.Read(*stream), -1) << text;
        EXPECT_EQ(animation.GetFrameCount(), 0) << text;
    }
    // Another skeleton's record fails but keeps what was read.
    const std::string other = "ANIMATION FRAME_TIMES 1 0 FRAMES FRAME END_OF_FRAME END_OF_FRAMES SKELETON Dog";
    CAnimation animation(&skeleton);
    auto stream = anim_test::ReadText(other);
    EXPECT_EQ(animation.Read(*stream), -1);
    // Callers must therefore go by the return value, as a frame count above 0 does not prove
    // success.
    EXPECT_EQ(animation.GetFrameCount(), 1);
}

}  // namespace

namespace {

TEST(AnimationBinaryForm, RecordRoundTripThroughABinaryFile)
{
    anim_test::CFolderFixture files;
    files.Write("walk.bin", "");  // removed by the fixture
    ZYMO::CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 1});
    skeleton.name.Assign("Human");
    ZYMO::CAnimation animation(&skeleton);
    Build(animation, {0.0f, 0.3f, 1.0f});
    animation.SetName("walk");
    {
        // The inner block destroys the save stream, and so finishes the file, before the load
        // stream opens it.
        std::unique_ptr<jrx::CSaveStream> out(jrx::CSaveStream::CreateSaveStream(nullptr, "walk.bin", true, false));
        ASSERT_NE(out, nullptr);
        out->WriteHeader("ANIMATION");
        animation.Write(*out);
    }
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(nullptr, "walk.bin"));
    ASSERT_NE(in, nullptr);
    ZYMO::CAnimation read(&skeleton);
    ASSERT_EQ(read.Read(*in), 0);
    ASSERT_EQ(read.GetFrameCount(), 3);
    EXPECT_EQ(read.GetTime(1), 0.3f);
    EXPECT_EQ(read.GetFrame(1)->Joint(2).rotation, animation.GetFrame(1)->Joint(2).rotation);
    EXPECT_STREQ(read.name.CStr(), "walk");
}

}  // namespace
