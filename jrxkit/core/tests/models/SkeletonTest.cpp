/*
 * Checks skeletons and bones: reading a two-bone rig from text, the order in which a bone chooses
 * its matrix, saving and loading in both stream forms, and refusal of damaged input. The rig's key
 * rows are printed from sines and cosines, while the expected matrices are built through SMat4_4,
 * so reader and matrix class are held against each other. The round trip replaces the global file
 * system while it runs and restores the previous one afterwards. The last test expects the process
 * to end when a skeleton still referenced is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "tvk/tests/StderrReport.h"

namespace jrx {
namespace {

// Rows of a matrix turning by `degrees` about z and moving to (10, 20, 30).
std::string TurnRows(int degrees)
{
    const double r = degrees * 3.14159265358979 / 180.0;
    char text[256];
    // Nine significant digits are enough to bring a float back unchanged. At 90 degrees the cosine
    // prints as a tiny number instead of 0, which the tolerance of the comparisons absorbs.
    std::snprintf(text, sizeof(text), "%.9g %.9g 0 10\n%.9g %.9g 0 20\n0 0 1 30\n0 0 0 1\n", std::cos(r), -std::sin(r),
                  std::sin(r), std::cos(r));
    return text;
}

// Two bones, the child first; the parent's pivot is asymmetric so a row and
// column slip shows.
std::string RigText()
{
    return "SKELETON \"Rig\"\n"
           "  EXPORT_VERSION 3\n"
           "  SOURCE_FILE \"rig.src\"\n"
           "  BONE \"Forearm\"\n"
           "    PARENT \"Upper\"\n"
           "    PIVOT\n" +
           TurnRows(0) + "    ANIMATION 3\n" + TurnRows(0) + TurnRows(45) + TurnRows(90) +
           "    END_OF_ANIMATION\n"
           "  END_OF_BONE \"Forearm\"\n"
           "  BONE \"Upper\"\n"
           "    PIVOT\n"
           "    1 0 0 5\n"
           "    0 0 -1 -7\n"
           "    0 1 0 2\n"
           "    0 0 0 1\n"
           "  END_OF_BONE \"Upper\"\n"
           "END_OF_SKELETON\n";
}

// The matrix TurnRows prints, made without going through text. If the reader swapped rows and
// columns, the rotation would turn the other way and the comparison would fail.
SMat4_4 Turn(float degrees)
{
    SMat4_4 m;
    m.SetRotationDeg(degrees, {0.0f, 0.0f, 1.0f});
    m.SetTranslation({10.0f, 20.0f, 30.0f});
    return m;
}

int LoadTextSkeleton(Skeleton& skeleton, const std::string& text)
{
    return skeleton.LoadFromText(tvk::CString(text.c_str()));
}

TEST(Skeleton, ReadsBonesLinksParentsListedLaterAndAnimates)
{
    Skeleton skeleton;
    ASSERT_EQ(LoadTextSkeleton(skeleton, RigText()), 0);
    EXPECT_STREQ(skeleton.GetName(), "Rig");
    ASSERT_EQ(skeleton.GetBoneCount(), 2);
    BasicBone* forearm = skeleton.FindBone("Forearm");
    BasicBone* upper = skeleton.FindBone("Upper");
    ASSERT_TRUE(forearm && upper);
    EXPECT_EQ(skeleton.FindBoneIndex("Upper"), 1);
    EXPECT_EQ(skeleton.FindBone("upper"), nullptr);  // exact names
    // "Upper" comes after "Forearm" in the text, so the parent cannot be found while the child is
    // being read. The name has to be kept until the parent exists.
    EXPECT_EQ(forearm->GetParent(), upper);
    EXPECT_EQ(upper->GetParent(), nullptr);
    EXPECT_EQ(upper->GetParentName(), nullptr);

    // This bone has no animation, so any time gives its pivot. The text row "1 0 0 5" ends up with
    // its 5 in m[12]: storage runs column by column, while Get takes row and column.
    const SMat4_4& pivot = upper->GetMatrix(0.5f);
    EXPECT_FLOAT_EQ(pivot.m[12], 5.0f);
    EXPECT_FLOAT_EQ(pivot.m[13], -7.0f);
    EXPECT_FLOAT_EQ(pivot.Get(1, 2), -1.0f);  // row 1, column 2
    EXPECT_FLOAT_EQ(pivot.Get(2, 1), 1.0f);
    EXPECT_EQ(&upper->GetRelativeMatrix(0.5f), &pivot);  // a root answers its own matrix

    const struct {
        float time;
        float degrees;
    } keys[] = {{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}};
    // Three keys spread evenly over times 0 to 1, so 0.5 falls exactly on the middle key and needs
    // no blending.
    for (const auto& k : keys) {
        EXPECT_TRUE(forearm->GetMatrix(k.time).EqualsWithin(Turn(k.degrees), 1e-5f)) << k.time;
        SMat4_4 parentInverse, expected = Turn(k.degrees);
        pivot.Inverse(parentInverse);
        // The bone's matrix times the inverse of its parent's, in this class's operand order.
        // Multiplying the relative matrix by the parent's pivot below cancels the inverse and must
        // restore the bone.
        expected *= parentInverse;
        EXPECT_TRUE(forearm->GetRelativeMatrix(k.time).EqualsWithin(expected, 1e-5f)) << k.time;
        SMat4_4 rebuilt;  // parent * relative gives the bone back
        forearm->GetRelativeMatrix(k.time).Multiply(pivot, rebuilt);
        EXPECT_TRUE(rebuilt.EqualsWithin(Turn(k.degrees), 1e-5f)) << k.time;
    }
}

TEST(Skeleton, BoneAnswersAnimationThenMatrixSourceThenItsOwnMatrix)
{
    Bone bone;
    // Three different angles, so each answer shows which source it came from.
    SMat4_4 own = Turn(10.0f), source = Turn(20.0f), key = Turn(30.0f);
    bone.SetMatrix(own, 0);
    EXPECT_TRUE(bone.GetMatrix(0.0f).EqualsWithin(own, 0.0f));
    bone.SetMatrixSource(&source);
    // Compares addresses: the bone returns the caller's matrix itself, not a copy, so that matrix
    // must outlive its use.
    EXPECT_EQ(&bone.GetMatrix(0.0f), &source);
    auto animation = std::make_unique<Animation>();
    animation->AddKey(key);
    bone.SetAnimation(std::move(animation));
    // One key covers the whole range, so a time between 0 and 1 gives that key unblended. The
    // matrix source is still set, which shows that the animation wins.
    EXPECT_TRUE(bone.GetMatrix(0.3f).EqualsWithin(key, 0.0f));

    BasicBone parent;
    parent.SetMatrix(key, 0);
    bone.SetParent(&parent);
    SMat4_4 identity;
    identity.SetIdentity();
    // Bone and parent now have the same matrix, and a matrix times its own inverse is the
    // identity.
    EXPECT_TRUE(bone.GetRelativeMatrix(0.0f).EqualsWithin(identity, 1e-5f));
}

class SkeletonFileTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The previous file system is saved before the swap; TearDown needs it to leave the global
        // as it was for later tests.
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&fileSystem);
        file = std::string("models_skeleton_") + (GetParam() ? "bin" : "txt") + ".skl";
    }
    void TearDown() override
    {
        // The file is removed before the global is switched back, while the file system that wrote
        // it is still in place.
        fileSystem.Remove(file.c_str());
        tvk::SetGlobalFileSystem(previous);
    }

    tvk::CVirtualFileSystem fileSystem;
    tvk::CVirtualFileSystem* previous = nullptr;
    std::string file;
};

TEST_P(SkeletonFileTest, RoundTripKeepsBonesParentsMatricesAndAnimations)
{
    Skeleton original;
    ASSERT_EQ(LoadTextSkeleton(original, RigText()), 0);
    ASSERT_EQ(original.SaveFile(file.c_str(), GetParam()), 0);

    Skeleton back;
    ASSERT_EQ(back.LoadFile(file.c_str()), 0);
    EXPECT_STREQ(back.GetFileName(), file.c_str());
    // Saving writes a fixed name in place of "Rig", so the name is the one thing here not compared
    // with the original.
    EXPECT_STREQ(back.GetName(), "#JRX Save");
    ASSERT_EQ(back.GetBoneCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const BasicBone* a = original.GetBone(i);
        const BasicBone* b = back.GetBone(i);
        EXPECT_STREQ(a->GetName(), b->GetName());
        EXPECT_EQ(b->GetParent(), i == 0 ? back.FindBone("Upper") : nullptr);
        // The times of the three keys. The parent has no keys and gives its pivot at each of them.
        for (float t : {0.0f, 0.5f, 1.0f})
            EXPECT_TRUE(back.GetBone(i)->GetMatrix(t).EqualsWithin(original.GetBone(i)->GetMatrix(t), 1e-6f)) << i;
    }
    const Bone* forearm = static_cast<const Bone*>(back.GetBone(0));
    ASSERT_NE(forearm->GetAnimation(), nullptr);
    EXPECT_EQ(forearm->GetAnimation()->GetKeyCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, SkeletonFileTest, testing::Bool());

std::string Bones(int count)
{
    std::string text = "SKELETON s\n";
    for (int i = 0; i < count; ++i) text += "BONE b" + std::to_string(i) + " END_OF_BONE b" + std::to_string(i) + "\n";
    return text + "END_OF_SKELETON\n";
}

TEST(Skeleton, DamagedFilesFail)
{
    const std::string rig = RigText();
    // Each text breaks one rule: missing or wrong keywords, an early end, a closing name that
    // differs, a bad key count. The last has one bone more than the 128 that still load below.
    const std::string cases[] = {
        "",
        "BONE \"Upper\" END_OF_BONE \"Upper\"",
        "SKELETON",
        "SKELETON s BONE a END_OF_BONE b",              // closing name differs
        "SKELETON s BONE a PIVOT 1 0 0 END_OF_BONE a",  // short matrix
        "SKELETON s BONE a PARENT",                     // ends inside the bone
        "SKELETON s BONE a",
        "SKELETON s BONE a END_OF_BONE",
        "SKELETON s BONE a SOURCE_FILE x END_OF_BONE a",  // keyword of the wrong table
        "SKELETON s BONE a ANIMATION 1 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 END_OF_BONE a",
        "SKELETON s BONE a ANIMATION -4 END_OF_ANIMATION END_OF_BONE a",
        rig.substr(0, rig.find("END_OF_ANIMATION")),
        rig.substr(0, rig.find("END_OF_BONE \"Forearm\"") + 14),
        Bones(129),
    };
    for (const std::string& text : cases) {
        Skeleton skeleton;
        EXPECT_EQ(LoadTextSkeleton(skeleton, text), -1) << text;
        // Even a failed read must not have stored bones beyond the limit.
        EXPECT_LE(skeleton.GetBoneCount(), Skeleton::kMaxBones);
    }
    Skeleton full;
    EXPECT_EQ(LoadTextSkeleton(full, Bones(128)), 0);
    EXPECT_EQ(full.GetBoneCount(), 128);
    // A full skeleton refuses a further bone with -1, and the last one stored, b127, can still be
    // found.
    EXPECT_EQ(full.AddBone("extra"), -1);
    EXPECT_EQ(full.FindBone("b127"), full.GetBone(127));
}

using tvk::test::PrintReport;

TEST(SkeletonDeathTest, DeletingASkeletonInUseIsFatal)
{
    // The block runs in a child process. AddRef leaves a reference open, so destroying the
    // skeleton must report and exit with 66. Reaching std::exit(0) means the deletion went
    // through, and the wrong code then fails the test.
    EXPECT_EXIT(
        {
            tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
            auto skeleton = std::make_unique<Skeleton>();
            skeleton->SetFileName("units/rig.skl");
            skeleton->AddRef();
            skeleton.reset();
            std::exit(0);
        },
        testing::ExitedWithCode(66), "SkeletonManager: units/rig.skl cannot be deleted, it's in use!");
}

}  // namespace
}  // namespace jrx
