// Skeleton files: the export form written here from chosen poses, the
// joint-tree form, and damaged files of both.
#include <sstream>
#include <string>
#include <vector>

#include "anim/spatial/QuatMatrix.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

using ZYMO::CSkeleton;

// The rotation is absolute, not relative to the parent, while the pivot is an offset that the
// parent's rotation turns.
struct SBoneSpec {
    const char* name;
    const char* parent;  // null for the root
    jrx::SQuat rotation;
    jrx::SVec3 pivot;
};

using anim_test::Turn;

// The bones in file order: the root first, then a child before its parent.
const std::vector<SBoneSpec> kSkeletonFileBones = {
    {"Bip01", nullptr, Turn(0.4f, {0, 0, 1}), {1.0f, 2.0f, 90.0f}},
    {"Bip01 Head", "Bip01 Spine", Turn(2.5f, {1, 2, 3}), {0.0f, 0.5f, 20.0f}},
    {"Bip01 Spine", "Bip01", Turn(-1.2f, {0, 1, 0.2f}), {3.0f, -1.0f, 10.0f}},
    {"Bip01 R Arm", "Bip01 Spine", Turn(3.0f, {-1, 0.1f, 0}), {-12.0f, 0.0f, 15.0f}},
};

// Absolute matrices: each bone's rotation and its joint position, the
// parent's position plus the parent's rotation applied to the pivot.
std::vector<jrx::SMat4_4> AbsoluteMatrices()
{
    std::vector<jrx::SMat4_4> matrices(kSkeletonFileBones.size());
    std::vector<bool> done(kSkeletonFileBones.size(), false);
    // Falls back to the list's size for an unknown name. The result is used as an index at once,
    // so a parent must name a bone in the list.
    auto indexOf = [](const char* name) {
        for (size_t i = 0; i < kSkeletonFileBones.size(); ++i)
            if (std::string(kSkeletonFileBones[i].name) == name) return i;
        return kSkeletonFileBones.size();
    };
    // A child can come before its parent, so the list is walked repeatedly, and as many passes as
    // bones are enough for any order. Here the first pass places Bip01, skips Bip01 Head because
    // its parent is not ready, then places Bip01 Spine and Bip01 R Arm. The second pass places the
    // head.
    for (size_t pass = 0; pass < kSkeletonFileBones.size(); ++pass)
        for (size_t i = 0; i < kSkeletonFileBones.size(); ++i) {
            if (done[i]) continue;
            jrx::SVec3 position = kSkeletonFileBones[i].pivot;
            if (kSkeletonFileBones[i].parent) {
                const size_t p = indexOf(kSkeletonFileBones[i].parent);
                if (!done[p]) continue;
                jrx::SVec3 offset;
                matrices[p].RotateVectorTo(kSkeletonFileBones[i].pivot, offset);
                position = matrices[p].GetTranslation() + offset;
            }
            // The bone's own rotation is stored as it stands and is not multiplied by the
            // parent's.
            ZYMO::QuatToMatrix(kSkeletonFileBones[i].rotation, matrices[i]);
            matrices[i].SetTranslation(position);
            done[i] = true;
        }
    return matrices;
}

std::string ExportText()
{
    const std::vector<jrx::SMat4_4> matrices = AbsoluteMatrices();
    std::ostringstream out;
    // Nine significant digits bring a 32-bit float back exactly, so the text adds no error of its
    // own to the comparisons.
    out.precision(9);
    out << "SKELETON \"Human\"\nEXPORT_VERSION 1.5\nSOURCE_FILE \"c:\\\\art\\\\human.max\"\n";
    for (size_t i = 0; i < kSkeletonFileBones.size(); ++i) {
        out << "BONE \"" << kSkeletonFileBones[i].name << "\"\n  PIVOT";
        // The sixteen numbers go out row by row, in the order that ReadExport has to take them in.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) out << ' ' << matrices[i].Get(row, col);
        out << "\n";
        // The parent is given by name and may come later in the file, as it does for the head.
        if (kSkeletonFileBones[i].parent) out << "  PARENT \"" << kSkeletonFileBones[i].parent << "\"\n";
        out << "END_OF_BONE \"" << kSkeletonFileBones[i].name << "\"\n";
    }
    out << "END_OF_SKELETON\n";
    return out.str();
}

TEST(SkeletonFiles, ExportFormReproducesTheAbsolutePose)
{
    const std::string text = ExportText();
    CSkeleton skeleton;
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(skeleton.ReadExport(*stream), 0);
    EXPECT_STREQ(skeleton.name.CStr(), "Human");
    ASSERT_EQ(skeleton.GetBoneCount(), 4);
    // Bones keep the order of the file and parents are found by name, so bone 1 has bone 2 as its
    // parent.
    EXPECT_EQ(skeleton.GetBone(2)->GetParent(), skeleton.GetBone(0));
    EXPECT_EQ(skeleton.GetBone(1)->GetParent(), skeleton.GetBone(2));
    EXPECT_STREQ(skeleton.GetBone(1)->GetParentName().CStr(), "Bip01 Spine");
    for (size_t i = 0; i < kSkeletonFileBones.size(); ++i) {
        // The file holds neither of these values, only absolute matrices. The reader must undo the
        // work of AbsoluteMatrices, turning the offset between two joints back by the parent's
        // rotation, hence the tolerances.
        anim_test::ExpectSameRotation(skeleton.GetBone(static_cast<int>(i))->rotation, kSkeletonFileBones[i].rotation,
                                      1e-5f);
        anim_test::ExpectNear(skeleton.GetBone(static_cast<int>(i))->pivot, kSkeletonFileBones[i].pivot, 1e-4f);
    }
    // In the export form the root's pivot also places the skeleton. The joint tree form does not
    // do this.
    anim_test::ExpectNear(skeleton.rootPosition, kSkeletonFileBones[0].pivot, 1e-4f);

    const std::vector<jrx::SMat4_4> expected = AbsoluteMatrices();
    // Checked before any UpdatePose, so these are the matrices as the reader left them.
    for (int i = 0; i < 4; ++i) anim_test::ExpectNear(skeleton.GetBone(i)->worldMatrix, expected[i], 1e-4f);
    // Posing again from the rotations and pivots gives the same matrices.
    skeleton.UpdatePose(true, true);
    for (int i = 0; i < 4; ++i) anim_test::ExpectNear(skeleton.GetBone(i)->worldMatrix, expected[i], 1e-4f);
}

TEST(SkeletonFiles, JointTreeFormExample)
{
    // CHILD_JOINTS gives the number of JOINT blocks up to CHILD_JOINTS_END. Line breaks do not
    // matter: Spine is written on a single line.
    const std::string text =
        "SKELETON\n"
        "  NAME Human\n"
        "  JOINTS\n"
        "    JOINT\n"
        "      NAME Root\n"
        "      ROTATION 1 0 0 0\n"
        "      TRANSLATION 0 0 95\n"
        "      CHILD_JOINTS 1\n"
        "        JOINT NAME Spine ROTATION 1 0 0 0 TRANSLATION 0 0 10 JOINT_END\n"
        "      CHILD_JOINTS_END\n"
        "    JOINT_END\n"
        "  JOINTS_END\n"
        "SKELETON_END\n";
    CSkeleton skeleton;
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(skeleton.ReadJointTree(*stream), 0);
    ASSERT_EQ(skeleton.GetBoneCount(), 2);
    EXPECT_STREQ(skeleton.name.CStr(), "Human");
    EXPECT_STREQ(skeleton.GetBone(1)->name.CStr(), "Spine");
    EXPECT_EQ(skeleton.GetBone(1)->GetParent(), skeleton.GetBone(0));
    EXPECT_EQ(skeleton.GetBone(0)->pivot, (jrx::SVec3{0.0f, 0.0f, 95.0f}));
    // The root's translation does not move the skeleton.
    EXPECT_EQ(skeleton.rootPosition, (jrx::SVec3{0.0f, 0.0f, 0.0f}));
    anim_test::ExpectNear(skeleton.GetBone(0)->worldMatrix.GetTranslation(), {0.0f, 0.0f, 0.0f}, 0.0f);
    // This also fixes the order of ROTATION as w first, where 1 0 0 0 is the identity. Read with w
    // last it would be a half turn about x, and Spine would end up at z = -10.
    anim_test::ExpectNear(skeleton.GetBone(1)->worldMatrix.GetTranslation(), {0.0f, 0.0f, 10.0f}, 1e-6f);
}

TEST(SkeletonFiles, DamagedFilesFailAndLeaveNoBones)
{
    const std::string exportText = ExportText();
    // The export cases have, in order, an END_OF_BONE without the bone's name, no END_OF_SKELETON,
    // a PIVOT with 12 numbers instead of 16, a rotation with zero columns, a NAME inside a bone,
    // and a JOINT where a bone belongs.
    const struct {
        const char* text;
        bool jointTree;
    } cases[] = {
        {"BONE a PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 END_OF_BONE END_OF_SKELETON", false},
        {"BONE a PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 END_OF_BONE a", false},
        {"BONE a PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 END_OF_BONE a END_OF_SKELETON", false},
        // A rotation part with a zero column would turn every pose into NaN.
        {"BONE a PIVOT 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 END_OF_BONE a END_OF_SKELETON", false},
        {"BONE a NAME b END_OF_BONE a END_OF_SKELETON", false},
        {"SKELETON x JOINT END_OF_SKELETON", false},
        {"SKELETON JOINTS JOINT NAME a JOINT_END SKELETON_END", true},
        {"SKELETON JOINTS JOINT NAME a END_OF_JOINT JOINTS_END SKELETON_END", true},
        {"SKELETON JOINTS JOINT CHILD_JOINTS -1 CHILD_JOINTS_END JOINT_END JOINTS_END SKELETON_END", true},
        {"SKELETON JOINTS JOINT CHILD_JOINTS 2000000000 JOINT JOINT_END CHILD_JOINTS_END JOINT_END JOINTS_END "
         "SKELETON_END",
         true},
        {"SKELETON JOINTS JOINT CHILD_JOINTS 1 JOINT JOINT_END JOINT_END JOINTS_END SKELETON_END", true},
        {"SKELETON JOINTS JOINT ROTATION 1 0 0", true},
    };
    // The joint tree cases have, in order, no JOINTS_END, a wrong word closing the joint, a
    // negative child count, a count far above the one child present, no CHILD_JOINTS_END, and a
    // ROTATION that ends after three numbers.
    for (const auto& c : cases) {
        CSkeleton skeleton;
        const std::string text(c.text);
        auto stream = anim_test::ReadText(text);
        EXPECT_EQ(c.jointTree ? skeleton.ReadJointTree(*stream) : skeleton.ReadExport(*stream), -1) << c.text;
        // Several cases break off after a bone has begun, so a failing read must also drop what it
        // had built by then.
        EXPECT_EQ(skeleton.GetBoneCount(), 0) << c.text;
    }

    // A first keyword other than SKELETON leaves the bones alone.
    CSkeleton loaded;
    auto stream = anim_test::ReadText(exportText);
    ASSERT_EQ(loaded.ReadExport(*stream), 0);
    const std::string notATree = "JOINTS";
    auto wrong = anim_test::ReadText(notATree);
    // The first keyword is checked before the old bones are cleared, so all four are still there.
    EXPECT_EQ(loaded.ReadJointTree(*wrong), -1);
    EXPECT_EQ(loaded.GetBoneCount(), 4);
    // A file that cannot be opened has to leave the loaded bones alone as well.
    EXPECT_EQ(loaded.LoadExport("no such file.txt"), -1);
    EXPECT_EQ(loaded.LoadJointTree("no such file.txt"), -1);
    EXPECT_EQ(loaded.GetBoneCount(), 4);
}

// Joint blocks nested `depth` levels below the first joint.
std::string NestedTree(int depth)
{
    // The first loop opens the levels and the second closes them from the inside out. A depth of 1
    // gives JOINT CHILD_JOINTS 1 JOINT JOINT_END CHILD_JOINTS_END JOINT_END, so the tree has depth
    // + 1 joints.
    std::string text = "SKELETON JOINTS JOINT";
    for (int i = 0; i < depth; ++i) text += " CHILD_JOINTS 1 JOINT";
    for (int i = 0; i < depth; ++i) text += " JOINT_END CHILD_JOINTS_END";
    return text + " JOINT_END JOINTS_END SKELETON_END";
}

TEST(SkeletonFiles, JointNestingIsLimited)
{
    CSkeleton deep;
    // The deepest nesting accepted: 256 levels below the first joint, hence 257 bones.
    const std::string allowed = NestedTree(256);
    auto stream = anim_test::ReadText(allowed);
    EXPECT_EQ(deep.ReadJointTree(*stream), 0);
    EXPECT_EQ(deep.GetBoneCount(), 257);

    CSkeleton tooDeep;
    // One level more fails the whole read. The tree is not cut off at the limit, and no bones
    // remain.
    const std::string refused = NestedTree(257);
    auto refusedStream = anim_test::ReadText(refused);
    EXPECT_EQ(tooDeep.ReadJointTree(*refusedStream), -1);
    EXPECT_EQ(tooDeep.GetBoneCount(), 0);
}

TEST(SkeletonFiles, SecondJointsBlockIsASecondRootTree)
{
    const std::string text =
        "SKELETON JOINTS JOINT NAME a TRANSLATION 0 0 5 JOINT_END JOINTS_END "
        "JOINTS JOINT NAME b JOINT_END JOINTS_END SKELETON_END";
    CSkeleton skeleton;
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(skeleton.ReadJointTree(*stream), 0);
    ASSERT_EQ(skeleton.GetBoneCount(), 2);
    // The second block does not hang its joint below the first one, so the skeleton has two bones
    // without a parent.
    EXPECT_EQ(skeleton.GetBone(1)->GetParent(), nullptr);
}

}  // namespace
