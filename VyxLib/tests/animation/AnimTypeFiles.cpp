/*
 * Writes a small set of animation data whose every number is known, so tests can compare results
 * with values worked out by hand. A fixed bone table becomes a skeleton, a table of yaws and root
 * moves becomes two-frame animations, and a list of folders becomes the type's source text, which
 * ComputeSkeletonType turns into the type file. WriteType ties these steps together for the folder
 * lists built here or by the caller. Paths are relative to the current folder, and the parameter
 * file must be in place before a type is written.
 */
#include "VyxLib/tests/animation/AnimTypeFiles.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "anim/frames/Frame.h"
#include "anim/sources/Animation.h"
#include "anim/system/AnimSystem.h"
#include "anim/types/ComputedType.h"
#include "anim/tests/types/SyntheticType.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace animtest {

namespace {

constexpr int kBones = 8;
struct SBoneDef {
    const char* name;
    int parent;
    jrx::SVec3 local;
};
// Positions are relative to the parent: the toes end at height 90 - 90 = 0 and the head at 90 + 20
// + 20 + 30 = 160. The row number is the bone index that `parent` and the tests use (toes 1 and 2,
// head 7), so moving a row breaks both.
const SBoneDef kSkeleton[kBones] = {
    {"Bip01", -1, {0.0f, 0.0f, 90.0f}},         {"Bip01 L Toe0", 0, {-10.0f, 0.0f, -90.0f}},
    {"Bip01 R Toe0", 0, {10.0f, 0.0f, -90.0f}}, {"Bip01 R Finger0", 0, {20.0f, 0.0f, 50.0f}},
    {"Bip01 L Hand", 0, {-20.0f, 0.0f, 50.0f}}, {"Bip01 Spine1", 0, {0.0f, 0.0f, 20.0f}},
    {"Bip01 Spine2", 5, {0.0f, 0.0f, 20.0f}},   {"Bip01 Head", 6, {0.0f, 0.0f, 30.0f}},
};

// Animations name their skeleton: the name the skeleton text gives it.
void BuildSkeleton(ZYMO::CSkeleton& skeleton)
{
    skeleton.name.Assign("Synth");
    for (const SBoneDef& def : kSkeleton) {
        // A negative parent hangs the bone on the skeleton itself. GetBone is asked while the
        // skeleton is still growing, so a parent's row has to come before its children's.
        auto* bone = def.parent < 0 ? new ZYMO::CBone(&skeleton) : new ZYMO::CBone(skeleton.GetBone(def.parent));
        bone->name.Assign(def.name);
        bone->pivot = def.local;
    }
}

// Two frames: the root yawed by `yaw` degrees, at `from` then `to`.
void WriteAnim(ZYMO::CSkeleton& skeleton, const std::string& path, float yaw, const jrx::SVec3& from,
               const jrx::SVec3& to)
{
    ZYMO::CAnimation animation(&skeleton);
    animation.Reserve(2);
    ZYMO::CFrame frame(&skeleton);
    frame.Resize(kBones, false);
    // A turn about z is the quaternion (0, 0, sin(angle / 2), cos(angle / 2)), hence the half
    // angle in radians. A yaw of 90 gives 0.785, and sine and cosine are then both about 0.707.
    const float half = yaw * 0.5f * 0.0174533f;
    for (int f = 0; f < 2; ++f) {
        // Only the root turns. With no rotation on the other joints the body turns as one rigid
        // piece, which is what keeps the distances between the feet simple to compute.
        for (int j = 0; j < kBones; ++j) {
            frame.Joint(j).id = j;
            frame.Joint(j).rotation =
                j == 0 ? jrx::SQuat{0.0f, 0.0f, std::sin(half), std::cos(half)} : jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f};
        }
        // The yaw is the same in both frames, so the root's path is the only thing that changes
        // between them.
        frame.rootPosition = f == 0 ? from : to;
        animation.AddFrame(frame, static_cast<float>(f));
    }
    animation.length = 1000;
    const std::string name = std::filesystem::path(path).filename().string();
    animation.SetName(tvk::CString(name.c_str()));
    std::unique_ptr<jrx::CSaveStream> stream(jrx::CSaveStream::CreateSaveStream(nullptr, path.c_str(), false, false));
    animation.Write(*stream);
}

// The analytic animations by file name: root yaw and root path.
struct SAnimDef {
    float yaw;
    jrx::SVec3 from;
    jrx::SVec3 to;
};
// The toes are 20 apart, so a yaw of 30 puts them about 17.3 apart across and 10 along, and a yaw
// of 60 the other way round. "still.anim" and "yaw0.anim" hold the same motion under two names.
const std::map<std::string, SAnimDef> kAnims = {
    {"still.anim", {0.0f, {0, 0, 0}, {0, 0, 0}}},  {"yaw0.anim", {0.0f, {0, 0, 0}, {0, 0, 0}}},
    {"yaw30.anim", {30.0f, {0, 0, 0}, {0, 0, 0}}}, {"yaw60.anim", {60.0f, {0, 0, 0}, {0, 0, 0}}},
    {"yaw90.anim", {90.0f, {0, 0, 0}, {0, 0, 0}}}, {"crawl.anim", {0.0f, {0, 0, 0}, {-30, 0, 0}}},
    {"step.anim", {0.0f, {0, 0, 0}, {0, 40, 0}}},
};

// Builds the text of one folder, with one info line per animation. Still("FireShot/") gives
// "HUMANOID_ANIM_TYPE DIFF_BY NO_PARAM NAME FireShot/ ANIMS", then " HUMANOID_ANIM_INFO NAME
// still.anim PARAM LEG 0 END_OF_HUMANOID_ANIM_INFO", then the two closing words. Names and
// parameters go in unquoted, just as given.
std::string FolderText(const SFolder& folder, bool plain)
{
    const std::string type = plain ? "ANIM_TYPE" : "HUMANOID_ANIM_TYPE";
    const std::string info = plain ? "ANIM_INFO" : "HUMANOID_ANIM_INFO";
    std::string text = type + " DIFF_BY " + folder.diffBy + " NAME " + folder.name + " ANIMS\n";
    for (const SInfo& i : folder.infos)
        text += " " + info + " NAME " + i.file + " " + i.params + " END_OF_" + info + "\n";
    return text + "END_OF_ANIMS END_OF_" + type + "\n";
}

}  // namespace

std::string ParamFile(const std::string& missing)
{
    const char* const ints[] = {"WEAPON_TYPE", "WEAPON_MODE", "ARMOR", "IDLE_TYPE", "LADDER_DIRECTION",
                                "STANCE",      "LOCATION",    "TYPE",  "LEG"};
    const char* const floats[] = {"WEAPON_DIRECTION",
                                  "WEAPON_HEIGHT",
                                  "DAMAGE",
                                  "TARGET_HEIGHT",
                                  "STEP_DIRECTION",
                                  "NEXT_STEP_DIRECTION",
                                  "STEP_LENGTH",
                                  "NEXT_STEP_LENGTH",
                                  "STEP_WIDTH",
                                  "NEXT_STEP_WIDTH",
                                  "STEP_HEIGHT",
                                  "NEXT_STEP_HEIGHT",
                                  "SPEED"};
    std::string text = "ANIM_PARAMS\n";
    // An empty `missing` equals none of the names, so the default call writes them all; so does a
    // name that is in neither list.
    for (const char* name : ints)
        if (missing != name)
            text += std::string(" ANIM_PARAM NAME ") + name + " TYPE INT INTERPRETATION MATCH END_OF_ANIM_PARAM\n";
    for (const char* name : floats)
        if (missing != name)
            text += std::string(" ANIM_PARAM NAME ") + name +
                    " TYPE FLOAT INTERPRETATION INTERPOLATION END_OF_ANIM_PARAM\n";
    return text + "END_OF_ANIM_PARAMS\n";
}

// The skeleton, animations and masks that the source text names are written first, and the type is
// computed last from that text. Every type gets the full set of animations, whether or not its
// folders use them.
void WriteType(const std::string& typeName, const std::vector<SFolder>& folders, bool plain)
{
    const std::string dir = "Units/Anims/" + typeName + "/";
    ZYMO::CSkeleton skeleton;
    BuildSkeleton(skeleton);
    anim_synth::WriteText(dir + "test.skel", anim_synth::SkeletonText(skeleton));
    for (const auto& [file, def] : kAnims) WriteAnim(skeleton, dir + file, def.yaw, def.from, def.to);
    anim_synth::WriteText(dir + "_Masks/UpperBodyMask.txt",
                          "SKELETON_MASK NAME UpperBodyMask JOINT \"Bip01 Spine1\" 1 END_OF_SKELETON_MASK\n");
    anim_synth::WriteText(dir + "_Masks/UpperBodyMask2.txt",
                          "SKELETON_MASK NAME UpperBodyMask2 JOINT \"Bip01 Spine2\" 1 END_OF_SKELETON_MASK\n");
    const std::string kind = plain ? "SKELETON_TYPE" : "HUMANOID_SKELETON_TYPE";
    std::string text = kind + " NAME " + typeName +
                       " JRXFILENAME test.skel MASKS MASK UpperBodyMask MASK UpperBodyMask2 END_OF_MASKS ANIM_TYPES\n";
    for (const SFolder& folder : folders) text += FolderText(folder, plain);
    // A type name may contain a folder: "VyxHumanoid/computed" reads
    // "VyxHumanoid/computed.source.txt" and produces "VyxHumanoid/computed.txt".
    const std::string source = typeName + ".source.txt";
    anim_synth::WriteText("Units/Anims/" + source, text + "END_OF_ANIM_TYPES END_OF_" + kind + "\n");
    // Shipped with packs, as the front end loads no single animations; a
    // system of its own when none is open.
    std::unique_ptr<CAnimSystemHandle> own;
    if (!g_animSystem) {
        own = std::make_unique<CAnimSystemHandle>();
        own->Open("Units/Anims/", "AnimParams.txt", 0, nullptr);
    }
    // `own` is released only when the function returns, so a handle made above is still open
    // during this call.
    ComputeSkeletonType(source.c_str(), (typeName + ".txt").c_str());
}

SFolder Still(const std::string& name) { return {name, "NO_PARAM", {{"still.anim", "PARAM LEG 0"}}}; }

std::vector<SFolder> HumanoidFolders()
{
    // The four walks have different yaws so that a mix-up of directions shows in the measured
    // strides: 20 cos(0) = 20 for direction 0, 20 cos(60) = 10 for 180, 20 sin(30) = 10 for 270
    // and 20 sin(90) = 20 for 90.
    return {
        {"MoveWalkMil/",
         "STEP_DIRECTION",
         {{"yaw0.anim", "PARAM STEP_DIRECTION 0"},
          {"yaw90.anim", "PARAM STEP_DIRECTION 90"},
          {"yaw60.anim", "PARAM STEP_DIRECTION 180"},
          {"yaw30.anim", "PARAM STEP_DIRECTION 270"}}},
        {"MoveCrawl/", "NO_PARAM", {{"crawl.anim", "PARAM LEG 0"}}},
        Still("StanceStandMil/"),
        {"StanceStandCiv/", "NO_PARAM", {{"step.anim", "PARAM LEG 0"}}},
        Still("MoveWalkCiv/"),
        Still("StanceStandMilCarry/"),
        Still("StanceStandCivCarry/"),
        Still("StanceKneelCarry/"),
        Still("FireShot/"),
    };
}

std::vector<SFolder> TactHumanoidFolders()
{
    std::vector<SFolder> folders = HumanoidFolders();
    // None of these names is in HumanoidFolders, so no folder is listed twice. "MoveRun/" is here
    // only, which leaves types built from HumanoidFolders alone without a run.
    for (const char* name : {"StanceProne/", "StanceKneel/", "ChangeStandToKneel/", "ChangeKneelToProne/", "TurnMil/",
                             "FireTrans/", "FireAim/", "EquipEquip/", "EquipReload/", "EquipSwap/", "EquipPick/",
                             "Operate/", "Melee/", "MeleeSaw/", "Throw/", "MoveRun/", "EquipPickStand/"})
        folders.push_back(Still(name));
    folders.push_back({"StandUp/", "TYPE", {{"still.anim", "PARAM TYPE 0"}, {"yaw90.anim", "PARAM TYPE 1"}}});
    return folders;
}

void EnterScratchAnimFolder()
{
    // Static because the global pointers set below keep pointing at both objects after the
    // function has returned.
    static tvk::CVirtualFileSystem files;
    static jrx::SkeletonManager skeletons;
    char pattern[] = "/tmp/vyx_unit_anim_XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` must be a writable array and holds the real
    // path when chdir reads it. The folder has to be current before the parameter file is written,
    // as that path is relative.
    if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    tvk::SetGlobalFileSystem(&files);
    g_animSkeletonManager = &skeletons;
    anim_synth::WriteText("Units/Anims/AnimParams.txt", ParamFile());
}

}  // namespace animtest
