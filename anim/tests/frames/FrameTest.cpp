/*
 * Tests CFrame, a list of joints with rotations and optional translations, together with a root
 * position and a heading. The helpers fill frames from a list of ids and one number, so expected
 * values can be worked out by hand. The blending tests take their expected rotations from
 * FastSlerp or the exact Slerp applied to single joints. The other tests cover lookup, resizing,
 * masking, the exchange with a skeleton, the memory figures and the text record.
 */
#include "anim/frames/Frame.h"

#include <vector>

#include "anim/frames/FastQuat.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/tests/AnimTestUtil.h"
#include "jrxkit/core/memory/MemoryStats.h"

namespace {

using ZYMO::CFrame;

jrx::SQuat TurnZ(float angle)
{
    jrx::SQuat q;
    q.FromAxisAngle({0.0f, 0.0f, 1.0f}, angle);
    return q;
}

// Joints with the given ids, joint i turned by 0.1 (i + 1) + `extra` about
// z, translation (i, extra, 0) when asked; root (extra, 0, 0), heading extra.
void FillFrameWith(CFrame& frame, const std::vector<int>& ids, float extra, bool withTranslations)
{
    // The frame is sized first because Joint and Translation index into its storage. Callers pass
    // ascending ids: with {5, 9, 20} and extra 1, index 1 gets id 9 and a turn of 0.2 + 1 = 1.2
    // radians.
    frame.Resize(static_cast<int>(ids.size()), withTranslations);
    for (size_t i = 0; i < ids.size(); ++i) {
        frame.Joint(static_cast<int>(i)).id = ids[i];
        frame.Joint(static_cast<int>(i)).rotation = TurnZ(0.1f * static_cast<float>(i + 1) + extra);
        if (withTranslations) frame.Translation(static_cast<int>(i)).Set(static_cast<float>(i), extra, 0.0f);
    }
    frame.rootPosition.Set(extra, 0.0f, 0.0f);
    frame.heading = extra;
}

// Ids 0 to n - 1, so index and id agree and, for n above 0, the frame holds joint 0, on which
// blending of the root position and heading depends.
std::vector<int> Range(int n)
{
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(i);
    return ids;
}

void ExpectSame(const CFrame& a, const CFrame& b)
{
    // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loop from
    // indexing past the shorter frame. Capacity and the skeleton pointer are not compared.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    ASSERT_EQ(a.HasTranslations(), b.HasTranslations());
    for (int i = 0; i < a.GetCount(); ++i) {
        EXPECT_EQ(a.Joint(i).id, b.Joint(i).id);
        EXPECT_EQ(a.Joint(i).rotation, b.Joint(i).rotation);
        if (a.HasTranslations()) {
            EXPECT_EQ(a.Translation(i), b.Translation(i));
        }
    }
    EXPECT_EQ(a.rootPosition, b.rootPosition);
    EXPECT_EQ(a.heading, b.heading);
}

// FindJoint returns an index, not an id, and -1 when the id is absent: in {0, 2, 5, 9, 10} id 9
// gives 3, while 6 falls in the gap between 5 and 9. Empty and one-joint frames are the smallest
// ranges the search has to handle.
TEST(Frame, FindJointBySortedId)
{
    CFrame empty;
    EXPECT_EQ(empty.FindJoint(0), -1);
    CFrame single;
    FillFrameWith(single, {3}, 0.0f, false);
    const struct {
        int id, index;
    } singleCases[] = {{3, 0}, {2, -1}, {4, -1}};
    for (const auto& c : singleCases) EXPECT_EQ(single.FindJoint(c.id), c.index) << c.id;
    CFrame several;
    FillFrameWith(several, {0, 2, 5, 9, 10}, 0.0f, false);
    const struct {
        int id, index;
    } severalCases[] = {{0, 0}, {2, 1}, {5, 2}, {9, 3}, {10, 4}, {1, -1}, {6, -1}, {11, -1}, {-1, -1}};
    for (const auto& c : severalCases) EXPECT_EQ(several.FindJoint(c.id), c.index) << c.id;
}

TEST(Frame, ResizeGrowsFreshAndKeepsWhenItFits)
{
    CFrame frame;
    FillFrameWith(frame, {0, 1, 2}, 0.5f, false);
    // With extra 0.5 the three joints are turned by 0.6, 0.7 and 0.8 radians. Shrinking to 2
    // lowers the count and leaves the remaining joints as they were.
    frame.Resize(2, false);
    EXPECT_EQ(frame.GetCount(), 2);
    EXPECT_EQ(frame.Joint(1).rotation, TurnZ(0.7f));
    // Three joints still fit the storage, so the third comes back with its old 0.8. A caller that
    // grows a frame again within its capacity must therefore overwrite the joints itself.
    frame.Resize(3, true);
    EXPECT_EQ(frame.Joint(2).rotation, TurnZ(0.8f));
    EXPECT_TRUE(frame.HasTranslations());
    // Four exceed the capacity: the joints start over as identity rotations and nothing is carried
    // across, so values still needed have to be copied out before growing.
    frame.Resize(4, true);
    EXPECT_EQ(frame.GetCapacity(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame.Joint(i).rotation, (jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(frame.HasTranslations());
    frame.Resize(1, false);
    EXPECT_FALSE(frame.HasTranslations());
}

TEST(Frame, InterpolateEndpointsCopyExactly)
{
    CFrame a, b, out;
    FillFrameWith(a, Range(3), 0.0f, true);
    FillFrameWith(b, Range(3), 1.0f, false);
    // Only a has translations. The output gains them at weight 0 and loses them again at weight 1,
    // because an endpoint takes over the whole layout of its source frame.
    out.Interpolate(a, b, 0.0f);
    ExpectSame(out, a);
    out.Interpolate(a, b, 1.0f);
    ExpectSame(out, b);
}

TEST(Frame, InterpolateBlendsJointsRootAndTranslations)
{
    CFrame a, b, out;
    FillFrameWith(a, Range(3), 0.0f, true);
    FillFrameWith(b, Range(3), 1.0f, true);
    // Joint i has the translation (i, 0, 0) in a and (i, 1, 0) in b, so a quarter of the way gives
    // (i, 0.25, 0). Root x and heading run from 0 to 1 and give 0.25 likewise.
    out.Interpolate(a, b, 0.25f);
    for (int i = 0; i < 3; ++i) {
        jrx::SQuat expected;
        ZYMO::FastSlerp(expected, a.Joint(i).rotation, b.Joint(i).rotation, 0.25f);
        EXPECT_EQ(out.Joint(i).rotation, expected);
        anim_test::ExpectNear(out.Translation(i), {static_cast<float>(i), 0.25f, 0.0f}, 1e-6f);
    }
    anim_test::ExpectNear(out.rootPosition, {0.25f, 0.0f, 0.0f}, 1e-6f);
    EXPECT_FLOAT_EQ(out.heading, 0.25f);

    // Beyond the tolerance the exact interpolation is used.
    out.Interpolate(a, b, 1.2f);
    jrx::SQuat exact;
    exact.Slerp(a.Joint(1).rotation, b.Joint(1).rotation, 1.2f);
    EXPECT_EQ(out.Joint(1).rotation, exact);
    // 1.05 overshoots by 0.05, inside the tolerance of 0.1, so the fast form applies again.
    out.Interpolate(a, b, 1.05f);
    jrx::SQuat fast;
    ZYMO::FastSlerp(fast, a.Joint(1).rotation, b.Joint(1).rotation, 1.05f);
    EXPECT_EQ(out.Joint(1).rotation, fast);
}

TEST(Frame, InterpolateBetweenDifferentCountsChangesNothing)
{
    CFrame a, b, out, before;
    FillFrameWith(a, Range(10), 0.0f, false);
    FillFrameWith(b, Range(12), 1.0f, false);
    FillFrameWith(out, Range(4), 3.0f, false);
    before.CopyFrom(out);
    // With 10 joints against 12 the output keeps its own 4 joints, root and heading; it is neither
    // resized nor blended over the ids both frames share.
    out.Interpolate(a, b, 0.5f);
    ExpectSame(out, before);
}

TEST(Frame, FramesWithoutTheRootKeepRootAndHeading)
{
    CFrame a, b, out;
    FillFrameWith(a, {2, 3}, 0.0f, false);
    FillFrameWith(b, {2, 3}, 1.0f, false);
    out.rootPosition.Set(7.0f, 8.0f, 9.0f);
    out.heading = 2.0f;
    // Neither source has joint id 0, so their root values do not count. Had they been blended,
    // root x and heading would both be 0.5 instead of the preset 7 and 2.
    out.Interpolate(a, b, 0.5f);
    EXPECT_EQ(out.rootPosition, (jrx::SVec3{7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(out.heading, 2.0f);
    out.BlendWith(b, 0.5f);
    EXPECT_EQ(out.rootPosition, (jrx::SVec3{7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(out.heading, 2.0f);
}

TEST(Frame, BlendWithAPartialFrameTouchesOnlyItsJoints)
{
    CFrame full, partial, before;
    FillFrameWith(full, Range(12), 0.0f, false);
    FillFrameWith(partial, {5, 9, 20}, 1.0f, false);  // 20 is not in the full frame
    before.CopyFrom(full);
    // Joints are matched by id, not by index: index 0 of the partial frame goes into joint 5 and
    // index 1 into joint 9.
    full.BlendWith(partial, 0.5f);
    for (int i = 0; i < 12; ++i) {
        if (i == 5 || i == 9) {
            jrx::SQuat expected;
            ZYMO::FastSlerp(expected, before.Joint(i).rotation, partial.Joint(i == 5 ? 0 : 1).rotation, 0.5f);
            EXPECT_EQ(full.Joint(i).rotation, expected) << i;
        } else {
            EXPECT_EQ(full.Joint(i).rotation, before.Joint(i).rotation) << i;
        }
    }
    // Root and heading do move, halfway from 0 to 1, although the partial frame has no joint 0;
    // the full frame has one.
    anim_test::ExpectNear(full.rootPosition, {0.5f, 0.0f, 0.0f}, 1e-6f);
    EXPECT_FLOAT_EQ(full.heading, 0.5f);

    // The exact form renormalises its result.
    full.BlendWith(partial, 1.5f);
    // Weight 1.5 is past 1.1, the last weight that takes the fast form. The fast form alone could
    // not meet this 1e-6, as it normalises only approximately.
    EXPECT_NEAR(full.Joint(5).rotation.Dot(full.Joint(5).rotation), 1.0f, 1e-6f);
}

TEST(Frame, BlendWithAFrameOfEqualCount)
{
    CFrame frame, other;
    FillFrameWith(frame, Range(3), 0.0f, true);
    FillFrameWith(other, Range(3), 1.0f, true);
    CFrame unchanged;
    unchanged.CopyFrom(frame);
    // Weight 0 must change nothing, and weight 1 further down must reproduce the other frame even
    // after the half blend has altered this one. Both are compared without a tolerance.
    frame.BlendWith(other, 0.0f);
    ExpectSame(frame, unchanged);
    frame.BlendWith(other, 0.5f);
    anim_test::ExpectNear(frame.Translation(2), {2.0f, 0.5f, 0.0f}, 1e-6f);
    anim_test::ExpectNear(frame.rootPosition, {0.5f, 0.0f, 0.0f}, 1e-6f);
    frame.BlendWith(other, 1.0f);
    ExpectSame(frame, other);
}

// Whole frames run the fast form over blocks of joints: every joint must
// come out as FastSlerp gives it alone, to the bit, for joint counts that
// leave a part block, opposite hemispheres (negative dot) and blends whose
// squared length needs one or two refinements.
TEST(Frame, FastBlendsOfWholeFramesMatchTheSingleJointForm)
{
    // These weights stay within 0.1 of the range 0 to 1, so Interpolate and BlendWith take the
    // fast form. A weight such as 1.2 would select the exact Slerp, and FastSlerp would no longer
    // be the right reference.
    const float times[] = {0.05f, 0.3f, 0.5f, 0.51f, 0.9f, -0.08f, 1.07f};
    for (const int count : {1, 8, 13}) {
        CFrame a, b;
        a.Resize(count, false);
        b.Resize(count, false);
        // The turn between a and b grows by 0.35 per joint to 2.8 radians at joint 8 and starts
        // again from 0 at joint 9, where b is the same rotation with its sign flipped.
        for (int i = 0; i < count; ++i) {
            a.Joint(i).id = b.Joint(i).id = i;
            a.Joint(i).rotation = TurnZ(0.4f * float(i));
            // Up to nearly opposite, and across the hemisphere for odd joints.
            jrx::SQuat q = TurnZ(0.4f * float(i) + 0.35f * float(i % 9));
            // q and -q are the same rotation. For joint 1, turned by 0.4 in a and 0.75 in b, the
            // dot product changes from cos(0.175), about 0.985, to -0.985.
            if (i % 2) q.Set(-q.x, -q.y, -q.z, -q.w);
            b.Joint(i).rotation = q;
        }
        for (const float t : times) {
            CFrame out, blended;
            out.Interpolate(a, b, t);
            // BlendWith overwrites its first operand, so it works on a copy; a is still needed for
            // the expected values and the next weights.
            blended.CopyFrom(a);
            blended.BlendWith(b, t);
            for (int i = 0; i < count; ++i) {
                jrx::SQuat expected;
                ZYMO::FastSlerp(expected, a.Joint(i).rotation, b.Joint(i).rotation, t);
                EXPECT_EQ(out.Joint(i).rotation, expected) << count << " joints, joint " << i << " at " << t;
                EXPECT_EQ(blended.Joint(i).rotation, expected) << count << " joints, joint " << i << " at " << t;
            }
        }
    }
}

TEST(Frame, ApplyMaskDropsJointsOfWeightZero)
{
    ZYMO::CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 1, 2});
    CSkeletonMask mask(&skeleton);

    CFrame frame;
    FillFrameWith(frame, {0, 1, 2, 3, 7}, 0.0f, true);  // 7 lies beyond the mask
    // Weights other than 0 drop nothing, so 0.5 keeps the joints, and id 7, for which the
    // four-bone mask has no weight, stays as well.
    mask.SetAll(0.5f);
    frame.ApplyMask(mask);
    EXPECT_EQ(frame.GetCount(), 5);

    FillFrameWith(frame, {0, 1, 2, 3}, 0.0f, true);
    mask.SetAll(1.0f);
    mask.SetWeight(1, 0.0f);
    mask.SetWeight(3, 0.0f);
    // Joints 1 and 3 go, joints 0 and 2 close up in order, and the capacity shrinks to 2.
    // Translations move with their joints, so (2, 0, 0) of joint 2 is now at index 1.
    frame.ApplyMask(mask);
    ASSERT_EQ(frame.GetCount(), 2);
    EXPECT_EQ(frame.GetCapacity(), 2);
    EXPECT_EQ(frame.Joint(1).id, 2);
    EXPECT_EQ(frame.Translation(1), (jrx::SVec3{2.0f, 0.0f, 0.0f}));

    mask.SetAll(0.0f);
    // When no joint is left, the storage and the translations go too, and a lookup must still
    // answer -1.
    frame.ApplyMask(mask);
    EXPECT_EQ(frame.GetCount(), 0);
    EXPECT_EQ(frame.GetCapacity(), 0);
    EXPECT_FALSE(frame.HasTranslations());
    EXPECT_EQ(frame.FindJoint(0), -1);
}

TEST(Frame, SkeletonTransferBothWays)
{
    ZYMO::CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 1});
    CFrame frame;
    FillFrameWith(frame, {1, 2, 5}, 0.0f, true);  // 5 is not a bone: ignored
    frame.rootPosition.Set(1.0f, 2.0f, 3.0f);
    frame.heading = 0.5f;
    // Only bones whose id is in the frame are written: bone 0 keeps its identity rotation, and
    // bone 2 takes index 1, its translation becoming the pivot. Root position and heading are
    // copied even though this frame has no joint 0.
    frame.ApplyToSkeleton(skeleton);
    EXPECT_EQ(skeleton.GetBone(0)->rotation, (jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(skeleton.GetBone(2)->rotation, frame.Joint(1).rotation);
    EXPECT_EQ(skeleton.GetBone(2)->pivot, frame.Translation(1));
    EXPECT_EQ(skeleton.rootPosition, frame.rootPosition);
    EXPECT_EQ(skeleton.rootHeading, 0.5f);

    CFrame read;
    // Reading gives one joint per bone, so joint 2 returns what index 1 of the first frame wrote.
    // Bone 0 was not written, and its translation is still the pivot BuildChain left there.
    read.ReadFromSkeleton(skeleton, true);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.skeleton, &skeleton);
    EXPECT_EQ(read.Joint(2).id, 2);
    EXPECT_EQ(read.Joint(2).rotation, frame.Joint(1).rotation);
    EXPECT_EQ(read.Translation(0), (jrx::SVec3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(read.heading, 0.5f);
}

TEST(Frame, RotateJointsOffsetRootAndMemory)
{
    CFrame frame;
    FillFrameWith(frame, Range(2), 0.0f, true);
    const jrx::SQuat q = TurnZ(0.3f);
    // Both turns are about z, so joint 1 goes from 0.2 to 0.5 radians. The expected value uses the
    // same product, which permits a comparison without tolerance.
    jrx::SQuat expected = frame.Joint(1).rotation;
    expected *= q;
    frame.RotateJoints(q);
    EXPECT_EQ(frame.Joint(1).rotation, expected);
    frame.OffsetRoot({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(frame.rootPosition, (jrx::SVec3{1.0f, 1.0f, 1.0f}));

    CMemoryStats stats;
    frame.AddMemoryStats(stats);
    const CMemoryStats::SEntry* row = stats.Find("ZYMO::CFrame");
    ASSERT_NE(row, nullptr);
    // The frame is reported as one block whose size covers the object itself plus a rotation entry
    // and a translation for each of the two joints.
    EXPECT_EQ(row->blocks, 1);
    EXPECT_EQ(row->bytes, static_cast<int>(sizeof(CFrame) + 2 * (sizeof(CFrame::SJoint) + sizeof(jrx::SVec3))));
}

TEST(Frame, RecordRoundTrip)
{
    CFrame frame;
    FillFrameWith(frame, {0, 2, 7}, 0.25f, true);
    frame.heading = 1.5f;
    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { frame.Write(s); });
    CFrame read;
    // This old heading must not survive: the record holds none, and Read sets the field to 0.
    read.heading = 3.0f;
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(read.Read(*stream), 0) << text;
    frame.heading = 0.0f;  // not written
    ExpectSame(read, frame);
}

TEST(Frame, DamagedRecordsFail)
{
    // A joint is an id and four rotation numbers, followed by three translation numbers if
    // USE_TRANSLATIONS TRUE came before JOINTS. The faults include a missing FRAME, missing end
    // words, a negative count or id, and ids that repeat (3, 3) or descend (3, 1), since FindJoint
    // needs them sorted.
    const char* const cases[] = {
        "",
        "JOINTS 0 END_OF_JOINTS END_OF_FRAME",
        "FRAME TIME 0 END_OF_FRAME",
        "FRAME JOINTS 1 0 1 0 0 0 END_OF_FRAME",
        "FRAME JOINTS 1 0 1 0 0 0 END_OF_JOINTS",
        // Translations declared after the joints that carry them.
        "FRAME JOINTS 2 0 1 0 0 0 5 5 5 1 1 0 0 0 6 6 6 END_OF_JOINTS USE_TRANSLATIONS TRUE END_OF_FRAME",
        "FRAME JOINTS -1 END_OF_JOINTS END_OF_FRAME",
        "FRAME JOINTS 2 -1 1 0 0 0 0 1 0 0 0 END_OF_JOINTS END_OF_FRAME",
        "FRAME JOINTS 2 3 1 0 0 0 3 1 0 0 0 END_OF_JOINTS END_OF_FRAME",
        "FRAME JOINTS 2 3 1 0 0 0 1 1 0 0 0 END_OF_JOINTS END_OF_FRAME",
        "FRAME JOINTS 2000000000 0 1 0 0 0 END_OF_JOINTS END_OF_FRAME",
        "FRAME TRANSLATION 1 2",
    };
    for (const char* text : cases) {
        CFrame frame;
        const std::string copy(text);
        auto stream = anim_test::ReadText(copy);
        EXPECT_EQ(frame.Read(*stream), -1) << text;
        // No record here holds more than two joints, so a larger capacity would mean that Read had
        // reserved storage for the claimed 2000000000 joints before finding the data missing.
        EXPECT_LE(frame.GetCapacity(), 2) << text;
    }
    // A record that must load: the joint's last three numbers, 5 6 7, are its translation, while
    // the separate TRANSLATION entry sets the root position.
    const std::string good =
        "FRAME USE_TRANSLATIONS TRUE JOINTS 1 0 1 0 0 0 5 6 7 END_OF_JOINTS TRANSLATION 1 2 3 END_OF_FRAME";
    CFrame frame;
    auto stream = anim_test::ReadText(good);
    ASSERT_EQ(frame.Read(*stream), 0);
    EXPECT_EQ(frame.Translation(0), (jrx::SVec3{5.0f, 6.0f, 7.0f}));
    EXPECT_EQ(frame.rootPosition, (jrx::SVec3{1.0f, 2.0f, 3.0f}));
}

}  // namespace
