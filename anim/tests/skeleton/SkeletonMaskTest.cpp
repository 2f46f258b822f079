/*
 * Checks masks that hold one weight per bone of a skeleton and are read and written as text
 * records. Joints in a record are matched to bones by name, so a record can be read for another
 * skeleton, while the tests look weights up by bone index. A successful read replaces the weights
 * and zeroes the bones it does not name.
 */
#include "anim/skeleton/SkeletonMask.h"

#include "anim/tests/AnimTestUtil.h"

namespace {

using ZYMO::CSkeleton;

int ReadMask(CSkeletonMask& mask, const std::string& text)
{
    auto stream = anim_test::ReadText(text);
    return mask.Read(*stream);
}

TEST(SkeletonMask, ReadSetsNamedWeightsAndZeroesTheRest)
{
    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 1, 1});
    CSkeletonMask mask(&skeleton);
    ASSERT_EQ(mask.GetWeightCount(), 4);
    // Not zero, so bones missing from the record show whether Read clears them.
    mask.SetAll(0.7f);
    const std::string text =
        "SKELETON_MASK\n NAME UpperBodyMask\n JOINT b1 1\n JOINT \"b3\" 0.5\n JOINT unknown 1\n JOINT b3 0.25\n"
        "END_OF_SKELETON_MASK";
    ASSERT_EQ(ReadMask(mask, text), 0);
    EXPECT_STREQ(mask.name.CStr(), "UpperBodyMask");
    // b0 and b2 are not named and fall to zero, the unknown joint is skipped, and b3 appears
    // twice, where the later 0.25 replaces 0.5.
    const float expected[] = {0.0f, 1.0f, 0.0f, 0.25f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mask.GetWeight(i), expected[i]) << i;
    // An index outside the bones reads as zero.
    EXPECT_EQ(mask.GetWeight(4), 0.0f);
    EXPECT_EQ(mask.GetWeight(-1), 0.0f);
}

TEST(SkeletonMask, WriteListsEveryBoneAndReadsBack)
{
    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0, 1});
    // A name with spaces reads back only if Write puts it in quotes.
    skeleton.GetBone(1)->name.Assign("Bip01 R Finger0");
    CSkeletonMask mask(&skeleton);
    mask.SetWeight(1, 0.5f);
    mask.SetWeight(2, -2.0f);
    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { mask.Write(s); });
    CSkeletonMask read(&skeleton);
    read.SetAll(9.0f);
    ASSERT_EQ(ReadMask(read, text), 0) << text;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read.GetWeight(i), mask.GetWeight(i));
    EXPECT_NE(text.find("JOINT \"b0\" 0"), std::string::npos) << text;

    // Read for another skeleton: only matching names keep their weight.
    CSkeleton other;
    anim_test::BuildChain(other, {-1, 0});
    other.GetBone(0)->name.Assign("Bip01 R Finger0");
    CSkeletonMask moved(&other);
    ASSERT_EQ(ReadMask(moved, text), 0);
    // The weight follows the name from bone 1 to bone 0. The record has no b1, since that bone was
    // renamed, so bone 1 gets zero.
    EXPECT_EQ(moved.GetWeight(0), 0.5f);
    EXPECT_EQ(moved.GetWeight(1), 0.0f);
}

TEST(SkeletonMask, DamagedRecordsFail)
{
    CSkeleton skeleton;
    anim_test::BuildChain(skeleton, {-1, 0});
    // In order: no text, no closing keyword, a keyword the record does not know, and a NAME
    // without a value.
    const char* const cases[] = {"", "SKELETON_MASK JOINT b0", "SKELETON_MASK WEIGHT 1 END_OF_SKELETON_MASK",
                                 "SKELETON_MASK NAME"};
    for (const char* text : cases) {
        CSkeletonMask mask(&skeleton);
        EXPECT_EQ(ReadMask(mask, text), -1) << text;
    }
    CSkeletonMask unchanged(&skeleton);
    unchanged.SetAll(1.0f);
    EXPECT_EQ(unchanged.LoadFromFile("missing.mask"), -1);
    EXPECT_EQ(unchanged.GetWeight(1), 1.0f);
    // A mask without a skeleton has no weights but still reads a record to its end. The opening
    // SKELETON_MASK may be left out.
    CSkeletonMask empty(nullptr);
    EXPECT_EQ(empty.GetWeightCount(), 0);
    EXPECT_EQ(ReadMask(empty, "JOINT a 1 END_OF_SKELETON_MASK"), 0);
}

}  // namespace
