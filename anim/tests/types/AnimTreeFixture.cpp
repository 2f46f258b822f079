/*
 * Builds a small animation tree as text files in a temporary folder and points the process at it.
 * SetUp() changes the current directory and installs its own file system and skeleton manager;
 * TearDown() takes this back, which matters because these are global to the process. A derived
 * fixture then calls WriteTree() and Open(), in that order, since the system is opened on the
 * written files. The poses use a few round numbers, so that the values the tests expect can be
 * worked out by hand.
 */
#include "anim/tests/types/AnimTreeFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "anim/sources/Animation.h"
#include "anim/system/AnimParams.h"
#include "anim/tests/AnimTestUtil.h"

namespace anim_test {

namespace {

// Index i stands for the same bone here, in kPivots, in ETestBone and in the parents list of
// SkeletonText(), so a change of order has to be made in all four.
const char* const kBoneNames[kTestBoneCount] = {"Bip01", "Bip01 L Toe0", "Bip01 R Toe0", "Bip01 R Finger0",
                                                "Bip01 L Hand"};
// The toes lie 20 apart in x and 25 in y (30 - 5), and the expected step widths and lengths in the
// tests rest on that.
const jrx::SVec3 kPivots[kTestBoneCount] = {
    {0.0f, 0.0f, 0.0f}, {-10.0f, 5.0f, -88.0f}, {10.0f, 30.0f, -88.0f}, {30.0f, 0.0f, 60.0f}, {-30.0f, 0.0f, 60.0f}};

}  // namespace

jrx::SQuat TurnZ(float degrees)
{
    // A quaternion carries half the turn: for 90 degrees z and w are both about 0.7071.
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

void CAnimTreeTest::SetUp()
{
    saved = std::filesystem::current_path();
    // mkdtemp() replaces the six X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/anim_types_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
    previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&files);
    const std::string text = SkeletonText();
    auto stream = ReadText(text);
    // AnimationText() builds its frames on this skeleton, so it works only after SetUp().
    ASSERT_EQ(skeleton.ReadExport(*stream), 0);
    manager = std::make_unique<jrx::SkeletonManager>();
    g_animSkeletonManager = manager.get();
}

void CAnimTreeTest::TearDown()
{
    // The system goes first, while the skeleton manager and the file system it was opened with are
    // still in place. The global pointer is cleared before the manager behind it is destroyed.
    system.reset();
    g_animSkeletonManager = nullptr;
    manager.reset();
    tvk::SetGlobalFileSystem(previous);
    // Leaves the folder before deleting it; the error code keeps a failed cleanup from throwing.
    std::filesystem::current_path(saved);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void CAnimTreeTest::Write(const std::string& path, const std::string& text)
{
    const std::filesystem::path full = dir / path;
    std::filesystem::create_directories(full.parent_path());
    // Binary mode keeps the bytes of a pack unchanged. The temporary stream closes at the end of
    // the statement, so the file is complete on return; an existing file is replaced.
    std::ofstream(full, std::ios::binary) << text;
}

std::string CAnimTreeTest::ReadFile(const std::string& path) const
{
    std::ifstream in(dir / path, std::ios::binary);
    std::ostringstream out;
    // A file that could not be opened gives an empty string and no error, so a caller has to test
    // for empty itself.
    out << in.rdbuf();
    return out.str();
}

int CAnimTreeTest::Open(int freeUnused, CPhysSystem* physics)
{
    system = std::make_unique<CAnimSystemHandle>();
    return system->Open("Units/Anims/", "AnimParams.txt", freeUnused, physics);
}

std::string CAnimTreeTest::ParamFile()
{
    std::string text = "ANIM_PARAMS\n";
    auto entry = [&text](const char* name, const char* type, const char* interpretation, bool separated = false) {
        text += std::string("ANIM_PARAM NAME ") + name + " TYPE " + type + " INTERPRETATION " + interpretation +
                " PREVNEXT_SEPARATED " + (separated ? "TRUE" : "FALSE") + " SCALABLE FALSE END_OF_ANIM_PARAM\n";
    };
    entry("WEAPON_TYPE", "INT", "MATCH");
    entry("SPEED", "FLOAT", "INTERPOLATION");
    entry("AIM", "FLOAT", "NEAREST", true);
    entry("AIM_NEXT", "FLOAT", "NEAREST");
    entry("LEG", "INT", "MATCH");
    for (const char* name :
         {"HIT_DIRECTION", "HIT_HEIGHT", "HIT_TIME0", "HIT_TIME40", "HIT_TIME80", "STEP_DIRECTION", "STEP_LENGTH",
          "STEP_WIDTH", "STEP_HEIGHT", "NEXT_STEP_LENGTH", "NEXT_STEP_WIDTH", "NEXT_STEP_HEIGHT"})
        entry(name, "FLOAT", "NEAREST");
    return text + "END_OF_ANIM_PARAMS\n";
}

std::string CAnimTreeTest::SkeletonText()
{
    // Bone 0 is the root and the parent of the others. The PARENT line below follows the same rule
    // but is not taken from this list.
    const std::vector<int> parents = {-1, 0, 0, 0, 0};
    const std::vector<jrx::SQuat> rotations(kTestBoneCount, jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f});
    const std::vector<jrx::SVec3> pivots(kPivots, kPivots + kTestBoneCount);
    const std::vector<jrx::SMat4_4> matrices = AbsolutePose(parents, rotations, pivots);
    std::string text = "SKELETON Human\n";
    for (int i = 0; i < kTestBoneCount; ++i) {
        text += std::string("BONE \"") + kBoneNames[i] + "\"\n  PIVOT" + RowByRow(matrices[static_cast<size_t>(i)]);
        if (i > 0) text += "\n  PARENT \"Bip01\"";
        text += std::string("\nEND_OF_BONE \"") + kBoneNames[i] + "\"\n";
    }
    return text + "END_OF_SKELETON\n";
}

std::string CAnimTreeTest::AnimationText(const char* name, const std::vector<SPose>& poses) const
{
    // The casts are needed because this method is const while the animation takes a non-const
    // skeleton.
    ZYMO::CAnimation animation(const_cast<ZYMO::CSkeleton*>(&skeleton));
    animation.Reserve(static_cast<int>(poses.size()));
    ZYMO::CFrame frame(const_cast<ZYMO::CSkeleton*>(&skeleton));
    frame.Resize(kTestBoneCount, false);
    for (const SPose& pose : poses) {
        for (int i = 0; i < kTestBoneCount; ++i) {
            frame.Joint(i).id = i;
            // Turning the root alone swings the other bones rigidly around it: at 90 degrees the
            // finger at (30, 0, 60) stands at (0, 30, 60).
            frame.Joint(i).rotation = i == kRoot ? pose.rootRotation : jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f};
        }
        frame.rootPosition = pose.rootPosition;
        animation.AddFrame(frame, pose.time);
    }
    animation.length = 1000;
    animation.SetName(tvk::CString(name));
    return WriteText([&animation](jrx::CSaveStream& stream) { animation.Write(stream); });
}

// Some entries lead nowhere: missing.anim has no file, FRAME 9 lies beyond the four frames of
// aim.anim, and UNKNOWN is not in ParamFile(). The text of extraTypes lands inside the ANIM_TYPES
// block, so it has to consist of complete type records.
std::string CAnimTreeTest::TypeFile(const std::string& extraTypes)
{
    return "HUMANOID_SKELETON_TYPE\n"
           "  NAME Human\n"
           "  JRXFILENAME human.skel\n"
           "  MASKS\n    MASK UpperBodyMask\n  END_OF_MASKS\n"
           "  ANIM_TYPES\n"
           "    HUMANOID_ANIM_TYPE\n"
           "      DIFF_BY SPEED\n      NAME Walk/Slow\n      MEASURABLE 1\n      FLAG WALK\n"
           "      USE_TRANSLATIONS FALSE\n"
           "      ANIMS\n"
           "        HUMANOID_ANIM_INFO NAME walk0.anim PARAM SPEED 0 PARAM LEG 1 END_OF_HUMANOID_ANIM_INFO\n"
           "        HUMANOID_ANIM_INFO NAME walk1.anim PARAM SPEED 1 PARAM LEG 1 PARAM STEP_DIRECTION 90"
           " END_OF_HUMANOID_ANIM_INFO\n"
           "        HUMANOID_ANIM_INFO NAME missing.anim PARAM SPEED 2 PARAM LEG 1 END_OF_HUMANOID_ANIM_INFO\n"
           "      END_OF_ANIMS\n"
           "    END_OF_HUMANOID_ANIM_TYPE\n"
           "    HUMANOID_ANIM_TYPE\n"
           "      DIFF_BY AIM\n      NAME Aim\n      FRAME_SET aim.anim\n      FLAG STANCE\n"
           "      ANIMS\n"
           "        HUMANOID_ANIM_INFO FRAME 0 PARAM AIM -10 PARAM LEG 0 END_OF_HUMANOID_ANIM_INFO\n"
           "        HUMANOID_ANIM_TYPE\n"
           "          DIFF_BY NO_PARAM\n          COPY_FRAME_SET\n          MASK UpperBodyMask\n"
           "          ANIMS\n"
           "            HUMANOID_ANIM_INFO FRAME 2 PARAM AIM 10 PARAM LEG 1 END_OF_HUMANOID_ANIM_INFO\n"
           "            HUMANOID_ANIM_INFO FRAME 9 PARAM AIM 20 PARAM LEG 1 END_OF_HUMANOID_ANIM_INFO\n"
           "          END_OF_ANIMS\n"
           "        END_OF_HUMANOID_ANIM_TYPE\n"
           "      END_OF_ANIMS\n"
           "    END_OF_HUMANOID_ANIM_TYPE\n"
           "    HUMANOID_ANIM_TYPE\n"
           "      DIFF_BY WEAPON_TYPE\n      NAME Attack\n      FLAG ATTACK\n"
           "      ANIMS\n"
           "        HUMANOID_ANIM_INFO NAME sweep.anim PARAM WEAPON_TYPE 3 PARAM HIT_DIRECTION 90"
           " PARAM HIT_HEIGHT 60 PARAM UNKNOWN 7 END_OF_HUMANOID_ANIM_INFO\n"
           "      END_OF_ANIMS\n"
           "    END_OF_HUMANOID_ANIM_TYPE\n" +
           extraTypes +
           "  END_OF_ANIM_TYPES\n"
           "END_OF_HUMANOID_SKELETON_TYPE\n";
}

void CAnimTreeTest::WriteTree(const std::string& typeFile)
{
    const jrx::SQuat still{0.0f, 0.0f, 0.0f, 1.0f};
    Write("Units/Anims/AnimParams.txt", ParamFile());
    Write("Units/Anims/Human.txt", typeFile);
    Write("Units/Anims/Human/human.skel", SkeletonText());
    Write("Units/Anims/Human/_Masks/UpperBodyMask.txt",
          "SKELETON_MASK NAME UpperBodyMask JOINT \"Bip01 R Finger0\" 1 JOINT \"Bip01 L Hand\" 1 "
          "END_OF_SKELETON_MASK\n");
    // The walk moves the root 50 along y: the right toe steps from
    // (10, 30, -88) to (10, 80, -88) past the left toe at (-10, 5, -88).
    Write("Units/Anims/Human/walk0.anim",
          AnimationText("walk0.anim", {{0.0f, still, {0, 0, 0}}, {1.0f, still, {0, 50, 0}}}));
    // The root moves by (0, 20, 4), so the right toe ends at (10, 50, -84), which is (20, 45, 4)
    // from the left toe. STEP_DIRECTION 90 turns that into (-45, 20, 4): width, length and height
    // of the next step.
    Write("Units/Anims/Human/walk1.anim",
          AnimationText("walk1.anim", {{0.0f, still, {0, 0, 0}}, {1.0f, still, {0, 20, 4}}}));
    // Four frames for the frame set, root raised by 10 per frame.
    Write("Units/Anims/Human/aim.anim", AnimationText("aim.anim", {{0.0f, still, {0, 0, 0}},
                                                                   {0.25f, still, {0, 0, 10}},
                                                                   {0.5f, still, {0, 0, 20}},
                                                                   {1.0f, still, {0, 0, 30}}}));
    // The finger (30, 0, 60 from the root) points along +x at phases 0.25
    // and 0.75 and sideways in between: the hit line along +x at height 60
    // is met twice.
    Write("Units/Anims/Human/sweep.anim", AnimationText("sweep.anim", {{0.0f, TurnZ(-90), {0, 0, 0}},
                                                                       {0.25f, TurnZ(0), {0, 0, 0}},
                                                                       {0.5f, TurnZ(90), {0, 0, 0}},
                                                                       {0.75f, TurnZ(0), {0, 0, 0}},
                                                                       {1.0f, TurnZ(-90), {0, 0, 0}}}));
}

}  // namespace anim_test
