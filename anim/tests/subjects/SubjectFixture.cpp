/*
 * Generates, as text, all the files a small humanoid skeleton type needs, then opens the animation
 * system on them and loads the type for the tests. The skeleton text comes from one bone table and
 * serves twice: it is read into subjectSkeleton, against which the poses are written, and stored
 * as the type's own skeleton file. The order in SetUp therefore matters: skeleton first, then the
 * animations, then opening the system, then fetching the type. TearDown goes the other way and
 * gives the type back while the system still exists.
 */
#include "anim/tests/subjects/SubjectFixture.h"

#include <cmath>

#include "anim/sources/Animation.h"
#include "anim/system/AnimParams.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeRegistry.h"

namespace anim_test {

namespace {

// One row of the skeleton table, with the parent given as an index into the same table and -1 for
// the root.
struct SBoneDef {
    const char* name;
    int parent;
    jrx::SVec3 pivot;  // relative to the parent
};
// Rows stand in the order of ESubjectBone, because parents, pose rotations and joint ids all use
// the enum value as the row number. A bone added to one must be added at the same place in the
// other. Pivots add up along the parents: the head lies 10 + 10 + 20 = 40 above the root.
const SBoneDef kBones[kSubjectBoneCount] = {
    {"Bip01", -1, {0.0f, 0.0f, 0.0f}},
    {"Bip01 Spine1", kSRoot, {0.0f, 0.0f, 10.0f}},
    {"Bip01 Spine2", kSpine1, {0.0f, 0.0f, 10.0f}},
    {"Bip01 Head", kSpine2, {0.0f, 0.0f, 20.0f}},
    {"Bip01 L Toe0", kSRoot, {-10.0f, 5.0f, -88.0f}},
    {"Bip01 R Toe0", kSRoot, {10.0f, 30.0f, -88.0f}},
    {"Bip01 R Finger0", kSpine2, {30.0f, 0.0f, 10.0f}},
    {"Bip01 L Hand", kSpine2, {-30.0f, 0.0f, 10.0f}},
};

// Builds the type file from two small lambdas, one for an animation entry and one for a type.
// Since a type takes its entries as ready text, types nest by passing one as the entries of
// another, as Stride does with a SPEED type for each step length.
std::string TypeText(bool withBody)
{
    auto info = [](const char* name, const char* params) {
        return std::string("      HUMANOID_ANIM_INFO NAME ") + name + " " + params + " END_OF_HUMANOID_ANIM_INFO\n";
    };
    // An empty name: a nested type.
    auto type = [](const char* name, const char* diffBy, const char* flags, const std::string& infos) {
        // The first character is tested, so an unnamed type is given as an empty string, not as
        // null.
        const std::string named = *name ? std::string("\n      NAME ") + name : std::string();
        return std::string("    HUMANOID_ANIM_TYPE\n      DIFF_BY ") + diffBy + named + "\n" + flags + "      ANIMS\n" +
               infos + "      END_OF_ANIMS\n    END_OF_HUMANOID_ANIM_TYPE\n";
    };
    return std::string("HUMANOID_SKELETON_TYPE\n  NAME Subj\n  JRXFILENAME subj.skel\n") +
           (withBody ? "  PHYSBODY_FILENAME subj.body\n" : "") +
           "  MASKS\n    MASK UpperBodyMask\n    MASK UpperBodyRightHandGuardMask\n  END_OF_MASKS\n"
           "  ANIM_TYPES\n" +
           type("Walk", "SPEED", "      FLAG WALK\n",
                info("walk0.anim", "PARAM SPEED 0 PARAM LEG 1") + info("walk1.anim", "PARAM SPEED 1 PARAM LEG 1")) +
           type("Stride", "STEP_LENGTH", "",
                type("", "SPEED", "",
                     info("back0.anim", "PARAM SPEED 0 PARAM STEP_LENGTH -20") +
                         info("back1.anim", "PARAM SPEED 1 PARAM STEP_LENGTH -20")) +
                    type("", "SPEED", "",
                         info("fore0.anim", "PARAM SPEED 0 PARAM STEP_LENGTH 20") +
                             info("fore1.anim", "PARAM SPEED 1 PARAM STEP_LENGTH 20"))) +
           type("Stand", "NO_PARAM", "", info("stand.anim", "PARAM LEG 0")) +
           type("Bow", "NO_PARAM", "", info("bow.anim", "PARAM LEG 0")) +
           type("Tilt", "NO_PARAM", "", info("tilt.anim", "PARAM LEG 0")) +
           type("Wave", "NO_PARAM", "", info("wave.anim", "PARAM LEG 0")) +
           type("Look", "NO_PARAM", "", info("look.anim", "PARAM LEG 0")) +
           "  END_OF_ANIM_TYPES\nEND_OF_HUMANOID_SKELETON_TYPE\n";
}

}  // namespace

// The index is the body's bone and the value the subject's, so entry 9 holds kSFinger, which is 6.
const int kSubjectBodyMap[15] = {kSRoot, kSpine1,  kSpine2, -1,        kHead, -1, -1,        kSLeftHand,
                                 -1,     kSFinger, -1,      kSLeftToe, -1,    -1, kSRightToe};

std::string SubjectBodyText()
{
    // Each joint line is found by its old number and rewritten to the mapped one. The line end
    // belongs to the search text, so 1 does not match 10. The '#' keeps a rewritten line from
    // matching the search for a later i, which matters as soon as an entry maps to a number above
    // its own index.
    std::string text = body_fixtures::Humanoid15();
    for (int i = 0; i < 15; ++i) {
        const std::string from = "ANIM_JOINT_INDEX " + std::to_string(i) + "\n";
        const std::string to = "ANIM_JOINT_INDEX #" + std::to_string(kSubjectBodyMap[i]) + "\n";
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    // The marks go only after all 15 lines are done. This removes every '#' in the text, so the
    // body text cannot carry one of its own.
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#')) text.erase(at, 1);
    // The free root joint moves without friction: the body falls freely.
    const std::string root = "TRANSFORM_FROM_PARENT 1 0 0 0 0 0 95\n";
    text.insert(text.find(root) + root.size(), "FRICTION 0\n");
    return text;
}

// The components are x, y, z, w with half the angle in them: 0.5236 radians, or 30 degrees, gives
// x = 0.2588 and w = 0.9659. The angle is in radians here, whereas TurnZ is called with degrees.
jrx::SQuat TurnX(float radians) { return {std::sin(radians / 2.0f), 0.0f, 0.0f, std::cos(radians / 2.0f)}; }

std::string CSubjectTest::SubjectSkeletonText()
{
    std::vector<int> parents;
    std::vector<jrx::SVec3> pivots;
    for (const SBoneDef& bone : kBones) {
        parents.push_back(bone.parent);
        pivots.push_back(bone.pivot);
    }
    // All rotations are identity, so the bind pose is given by the pivots alone.
    const std::vector<jrx::SQuat> rotations(kSubjectBoneCount, jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f});
    const std::vector<jrx::SMat4_4> matrices = AbsolutePose(parents, rotations, pivots);
    std::string text = "SKELETON Subj\n";
    for (int i = 0; i < kSubjectBoneCount; ++i) {
        text += std::string("BONE \"") + kBones[i].name + "\"\n  PIVOT" + RowByRow(matrices[static_cast<size_t>(i)]);
        // The root's parent of -1 must not be used as an index, so the root gets no PARENT line.
        if (kBones[i].parent >= 0) text += std::string("\n  PARENT \"") + kBones[kBones[i].parent].name + "\"";
        text += std::string("\nEND_OF_BONE \"") + kBones[i].name + "\"\n";
    }
    return text + "END_OF_SKELETON\n";
}

// Builds the animation with the engine's own classes and returns what they write, so the text
// follows the engine's format. subjectSkeleton must have been read before the call. Pose times run
// from 0 to 1 over the length.
std::string CSubjectTest::PoseText(const char* name, const std::vector<SBonePose>& frames, uint32_t length) const
{
    // The method is const, but the animation and the frame are built on a non-const skeleton
    // pointer.
    auto* target = const_cast<ZYMO::CSkeleton*>(&subjectSkeleton);
    ZYMO::CAnimation animation(target);
    animation.Reserve(static_cast<int>(frames.size()));
    ZYMO::CFrame frame(target);
    frame.Resize(kSubjectBoneCount, false);
    for (const SBonePose& pose : frames) {
        // One frame object serves all poses, so each joint goes back to identity first; otherwise
        // a bone turned in one pose would stay turned in the next.
        for (int i = 0; i < kSubjectBoneCount; ++i) {
            frame.Joint(i).id = i;
            frame.Joint(i).rotation = {0.0f, 0.0f, 0.0f, 1.0f};
        }
        for (const auto& [bone, rotation] : pose.rotations) frame.Joint(bone).rotation = rotation;
        frame.rootPosition = pose.rootPosition;
        animation.AddFrame(frame, pose.time);
    }
    animation.length = length;
    animation.SetName(tvk::CString(name));
    return WriteText([&animation](jrx::CSaveStream& stream) { animation.Write(stream); });
}

void CSubjectTest::SetUp()
{
    CAnimTreeTest::SetUp();
    const std::string skeletonText = SubjectSkeletonText();
    auto stream = ReadText(skeletonText);
    ASSERT_EQ(subjectSkeleton.ReadExport(*stream), 0);
    const jrx::SQuat still{0.0f, 0.0f, 0.0f, 1.0f};
    Write("Units/Anims/AnimParams.txt", ParamFile());
    // The physics pointer decides both whether the type names a body file and whether that file is
    // written, so the two agree.
    Write("Units/Anims/Subj.txt", TypeText(physics != nullptr));
    if (physics) Write("Units/Anims/Subj/subj.body", SubjectBodyText());
    Write("Units/Anims/Subj/subj.skel", skeletonText);
    // The left hand has weight 0.5 so that a test can tell a partial mask weight from a full one:
    // a 90 degree turn has to arrive there as 45.
    Write("Units/Anims/Subj/_Masks/UpperBodyMask.txt",
          "SKELETON_MASK NAME UpperBodyMask JOINT \"Bip01 Head\" 1 JOINT \"Bip01 R Finger0\" 1 "
          "JOINT \"Bip01 L Hand\" 0.5 END_OF_SKELETON_MASK\n");
    Write("Units/Anims/Subj/_Masks/UpperBodyRightHandGuardMask.txt",
          "SKELETON_MASK NAME UpperBodyRightHandGuardMask JOINT \"Bip01 R Finger0\" 1 END_OF_SKELETON_MASK\n");
    Write("Units/Anims/Subj/walk0.anim", PoseText("walk0.anim", {{0.0f, {0, 0, 0}, {}}, {1.0f, {0, 50, 0}, {}}}));
    Write("Units/Anims/Subj/walk1.anim", PoseText("walk1.anim", {{0.0f, {0, 0, 0}, {}}, {1.0f, {0, 20, 0}, {}}}));
    // The first pair spells out its type, which gives the list its element type; the braced pairs
    // after it rely on that.
    for (const auto& [name, y] :
         {std::pair{"back0.anim", -10}, {"back1.anim", -20}, {"fore0.anim", 10}, {"fore1.anim", 20}})
        Write(std::string("Units/Anims/Subj/") + name,
              PoseText(name, {{0.0f, {0, 0, 0}, {}}, {1.0f, {0, static_cast<float>(y), 0}, {}}}));
    Write("Units/Anims/Subj/stand.anim", PoseText("stand.anim", {{0.0f, {0, 0, 0}, {}}, {1.0f, {0, 0, 0}, {}}}));
    Write("Units/Anims/Subj/bow.anim", PoseText("bow.anim", {{0.0f, {0, 0, 0}, {{kSpine2, still}}},
                                                             {1.0f, {0, 0, 0}, {{kSpine2, TurnX(0.5236f)}}}}));
    // Both frames get the same rotations here, as in wave and look below, so the pose is the same
    // at whatever time a test samples it.
    const std::vector<std::pair<int, jrx::SQuat>> tilt = {{kSRoot, TurnX(0.7f)}};
    Write("Units/Anims/Subj/tilt.anim", PoseText("tilt.anim", {{0.0f, {0, 0, 0}, tilt}, {1.0f, {0, 0, 0}, tilt}}));
    const std::vector<std::pair<int, jrx::SQuat>> hands = {
        {kSFinger, TurnZ(90)}, {kSLeftHand, TurnZ(90)}, {kHead, TurnZ(20)}};
    Write("Units/Anims/Subj/wave.anim", PoseText("wave.anim", {{0.0f, {0, 0, 0}, hands}, {1.0f, {0, 0, 0}, hands}}));
    const std::vector<std::pair<int, jrx::SQuat>> look = {{kHead, TurnX(1.0f)}};
    Write("Units/Anims/Subj/look.anim", PoseText("look.anim", {{0.0f, {0, 0, 0}, look}, {1.0f, {0, 0, 0}, look}}));
    // Opening reads the parameter file, so that file has to be in place by now.
    ASSERT_EQ(Open(1, physics), 0);
    type = system->GetRegistry()->GetSkeletonType(tvk::CString("Subj.txt"), true);
    ASSERT_NE(type, nullptr);
    type->Prepare();
}

void CSubjectTest::TearDown()
{
    // GoogleTest runs TearDown even when an assertion stopped SetUp, so either pointer can still
    // be null. The release needs the registry and so comes before the base class's TearDown.
    if (type && system) system->GetRegistry()->Release(&type);
    CAnimTreeTest::TearDown();
}

// Gives null both for an unknown name and for a type that is not a CAnimType.
CAnimType* CSubjectTest::Type(const char* name) const { return dynamic_cast<CAnimType*>(type->FindAnimType(name)); }

// Fills in only the type and the span; a caller that needs parameters or a mask sets them on the
// result.
SAnimRequestDesc CSubjectTest::Desc(CAnimType* animType, uint32_t start, uint32_t length)
{
    SAnimRequestDesc desc;
    desc.animType = animType;
    desc.startTime = start;
    desc.length = length;
    return desc;
}

// The parameter index is looked up by name in the loaded definitions, so the system must be open.
AnimParams CSubjectTest::Speed(float value)
{
    AnimParams params;
    params.SetFloat(FindAnimParam("SPEED"), value, 1, false);
    return params;
}

}  // namespace anim_test
