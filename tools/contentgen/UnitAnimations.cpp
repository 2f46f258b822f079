#include "UnitAnimations.h"

#include "UnitRagdolls.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "anim/frames/Frame.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "anim/system/AnimSystem.h"
#include "anim/tests/types/SyntheticType.h"
#include "anim/types/ComputedType.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace contentgen {

namespace {

constexpr float kRadiansPerDegree = 0.0174533f;
constexpr char kAnimFolder[] = "Units/Anims/";

struct SBoneDef {
    const char* name;
    int parent;
    float x, y, z;  // relative to the parent
};

// A body 180 high: the pelvis at 90, the legs from the hips through the
// knees to the toes on the ground either side, the arms from the shoulders
// through the elbows to the hands that hold the weapon.
const std::vector<SBoneDef> kHumanoidBones = {
    {"Bip01", -1, 0, 0, 90},
    {"Bip01 L Thigh", 0, -10, 2, -2},
    {"Bip01 L Calf", 1, -1, 0, -40},
    {"Bip01 L Toe0", 2, -1, 6, -48},
    {"Bip01 R Thigh", 0, 10, 2, -2},
    {"Bip01 R Calf", 4, 1, 0, -40},
    {"Bip01 R Toe0", 5, 1, 6, -48},
    {"Bip01 Spine1", 0, 0, 0, 20},
    {"Bip01 Spine2", 7, 0, 0, 20},
    {"Bip01 Head", 8, 0, 0, 40},
    {"Bip01 R UpperArm", 8, 20.5f, 0, 13},
    {"Bip01 R Forearm", 10, 2, 3, -22},
    {"Bip01 R Finger0", 11, 2.5f, 7, 9},
    {"Bip01 L UpperArm", 8, -20.5f, 0, 13},
    {"Bip01 L Forearm", 13, -2, 3, -22},
    {"Bip01 L Hand", 14, -2.5f, 7, 9},
};
// The humanoid bones by their place in the list above.
enum EHumanoidBone {
    kAnimPelvis,
    kAnimLeftThigh,
    kAnimLeftCalf,
    kAnimLeftToe,
    kAnimRightThigh,
    kAnimRightCalf,
    kAnimRightToe,
    kAnimLowerSpine,
    kAnimUpperSpine,
    kAnimHead,
    kAnimRightUpperArm,
    kAnimRightForearm,
    kAnimRightHand,
    kAnimLeftUpperArm,
    kAnimLeftForearm,
    kAnimLeftHand
};

// A walker's hull on four legs whose hips lie 58 over the ground. The root
// lies on the ground between the feet: the battle stands a non-humanoid's
// root bone on the ground (with its hover height), so a root up in the hull
// would sink the walker into the ground to its hull, below every sight.
const std::vector<SBoneDef> kRobotBones = {
    {"Bip01", -1, 0, 0, 0},     {"Bip01 Spine1", 0, 0, 0, 80}, {"Bip01 Head", 1, 0, 10, 20}, {"Leg FL", 0, 18, 18, 58},
    {"Leg FR", 0, -18, 18, 58}, {"Leg BL", 0, 18, -18, 58},    {"Leg BR", 0, -18, -18, 58},
};
const std::vector<SBoneDef> kRifleBones = {{"Bip01", -1, 0, 0, 0}, {"Slide", 0, 0, 20, 5}};

// A turn of one bone about the x (across the body: legs swing forward,
// knees and elbows bend) or the z axis (up: the body turns), in degrees,
// relative to its parent bone: a turned bone carries its children along.
struct SBoneTurn {
    int bone;
    char axis;
    float degrees;
};
// The pose at `time` (0 the start, 1 the end) with the root moved by
// `moveX`, `moveY` from where the animation starts.
struct SKeyPose {
    float time;
    std::vector<SBoneTurn> turns;
    float moveX, moveY;
};
struct SAnimDef {
    std::string name;
    std::vector<SKeyPose> keys;
};

// An animation from rest to `turns`, the root moved to `move`.
SAnimDef ToPose(const std::string& name, const std::vector<SBoneTurn>& turns, float moveX = 0, float moveY = 0)
{
    return {name, {{0.0f, {}, 0.0f, 0.0f}, {1.0f, turns, moveX, moveY}}};
}

struct SInfoDef {
    std::string anim;
    std::string params;
};
struct SFolderDef {
    std::string name;
    std::string diffBy;
    std::vector<SInfoDef> infos;
};

bool WriteText(const std::string& path, const std::string& text)
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    const int handle = files ? files->Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate) : -1;
    const int size = static_cast<int>(text.size());
    const bool written = handle > 0 && files->Write(handle, text.data(), size) == size;
    if (handle > 0 && files->Close(handle) == 0 && written) return true;
    std::fprintf(stderr, "contentgen: \"%s\": can't write the file\n", path.c_str());
    return false;
}

void BuildSkeleton(ZYMO::CSkeleton& skeleton, const std::vector<SBoneDef>& bones, const char* name)
{
    skeleton.name.Assign(name);
    for (const SBoneDef& def : bones) {
        auto* bone = def.parent < 0 ? new ZYMO::CBone(&skeleton) : new ZYMO::CBone(skeleton.GetBone(def.parent));
        bone->name.Assign(def.name);
        bone->pivot.Set(def.x, def.y, def.z);
    }
}

// a then b: the rotation b applied in a's frame.
jrx::SQuat Product(const jrx::SQuat& a, const jrx::SQuat& b)
{
    jrx::SQuat r = a;
    r *= b;
    return r;
}

// A skeleton turns a bone by the conjugate of a frame's quaternion (its
// matrix convention): a turn about x is written so that positive degrees
// swing a downward part forward (+y) and a forward part up. Turns about z
// keep the sense the turn and walk animations have always had.
jrx::SQuat TurnOf(const SBoneTurn& turn)
{
    const float half = turn.degrees * 0.5f * kRadiansPerDegree;
    const float s = std::sin(half);
    return turn.axis == 'x' ? jrx::SQuat{-s, 0.0f, 0.0f, std::cos(half)} : jrx::SQuat{0.0f, 0.0f, s, std::cos(half)};
}

// Frames hold model-space rotations: each bone's is its parent's followed
// by its own turns (parents come first in the bone list).
void PoseFrame(ZYMO::CFrame& frame, const std::vector<SBoneDef>& bones, const SKeyPose& key)
{
    for (size_t j = 0; j < bones.size(); ++j) {
        jrx::SQuat local{0.0f, 0.0f, 0.0f, 1.0f};
        for (const SBoneTurn& turn : key.turns)
            if (turn.bone == static_cast<int>(j)) local = Product(TurnOf(turn), local);
        const int parent = bones[j].parent;
        jrx::SQuat model = parent < 0 ? local : Product(frame.Joint(parent).rotation, local);
        model.Normalize();
        frame.Joint(static_cast<int>(j)).id = static_cast<int>(j);
        frame.Joint(static_cast<int>(j)).rotation = model;
    }
    frame.rootPosition.Set(key.moveX, key.moveY, 0.0f);
}

bool WriteAnimation(ZYMO::CSkeleton& skeleton, const std::vector<SBoneDef>& bones, const std::string& folder,
                    const SAnimDef& def)
{
    ZYMO::CAnimation animation(&skeleton);
    animation.Reserve(static_cast<int>(def.keys.size()));
    ZYMO::CFrame frame(&skeleton);
    frame.Resize(skeleton.GetBoneCount(), false);
    for (const SKeyPose& key : def.keys) {
        PoseFrame(frame, bones, key);
        animation.AddFrame(frame, key.time);
    }
    animation.length = 800;
    animation.SetName(tvk::CString(def.name.c_str()));
    const std::string path = folder + def.name;
    std::unique_ptr<jrx::CSaveStream> stream(jrx::CSaveStream::CreateSaveStream(nullptr, path.c_str(), false, false));
    if (stream && animation.Write(*stream) == 0) return true;
    std::fprintf(stderr, "contentgen: \"%s\": can't write the animation\n", path.c_str());
    return false;
}

std::string FolderText(const SFolderDef& folder, bool humanoid)
{
    const std::string type = humanoid ? "HUMANOID_ANIM_TYPE" : "ANIM_TYPE";
    const std::string info = humanoid ? "HUMANOID_ANIM_INFO" : "ANIM_INFO";
    std::string text = "  " + type + " DIFF_BY " + folder.diffBy + " NAME " + folder.name + " ANIMS\n";
    for (const SInfoDef& i : folder.infos)
        text += "    " + info + " NAME " + i.anim + " " + i.params + " END_OF_" + info + "\n";
    return text + "  END_OF_ANIMS END_OF_" + type + "\n";
}

std::vector<SRestBone> RestBones(const std::vector<SBoneDef>& bones);

constexpr char kRagdollFile[] = "ragdoll.txt";

struct STypeDef {
    std::string name;  // the folder below "Units/Anims/"
    const std::vector<SBoneDef>* bones;
    bool humanoid;
    const ERagdollShape* ragdoll;    // the body the type falls with; null for none
    std::vector<std::string> masks;  // mask name, then the bone it weighs fully
    std::vector<SAnimDef> anims;
    std::vector<SFolderDef> folders;
};

bool WriteType(const STypeDef& def)
{
    const std::string folder = kAnimFolder + def.name + "/";
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    if (!files || files->MakePath((folder + "_Masks/").c_str()) != 0) {
        std::fprintf(stderr, "contentgen: \"%s\": can't make the folder\n", folder.c_str());
        return false;
    }
    ZYMO::CSkeleton skeleton;
    BuildSkeleton(skeleton, *def.bones, def.name.c_str());
    if (!WriteText(folder + "skeleton.txt", anim_synth::SkeletonText(skeleton))) return false;
    for (const SAnimDef& anim : def.anims)
        if (!WriteAnimation(skeleton, *def.bones, folder, anim)) return false;
    if (def.ragdoll && !WriteRagdoll(folder + kRagdollFile, *def.ragdoll, RestBones(*def.bones), def.name.c_str()))
        return false;
    std::string masks;
    for (size_t i = 0; i + 1 < def.masks.size(); i += 2) {
        masks += " MASK " + def.masks[i];
        const std::string text =
            "SKELETON_MASK NAME " + def.masks[i] + " JOINT \"" + def.masks[i + 1] + "\" 1 END_OF_SKELETON_MASK\n";
        if (!WriteText(folder + "_Masks/" + def.masks[i] + ".txt", text)) return false;
    }
    const std::string kind = def.humanoid ? "HUMANOID_SKELETON_TYPE" : "SKELETON_TYPE";
    const std::string body = def.ragdoll ? std::string("\n PHYSBODY_FILENAME ") + kRagdollFile : std::string();
    std::string text = kind + "\n NAME " + def.name + "\n JRXFILENAME skeleton.txt" + body + "\n MASKS" + masks +
                       " END_OF_MASKS\n ANIM_TYPES\n";
    for (const SFolderDef& f : def.folders) text += FolderText(f, def.humanoid);
    if (!WriteText(folder + "source.txt", text + " END_OF_ANIM_TYPES\nEND_OF_" + kind + "\n")) return false;
    if (ComputeSkeletonType((def.name + "/source.txt").c_str(), (def.name + "/computed.txt").c_str()) == 0) return true;
    std::fprintf(stderr, "contentgen: \"%scomputed.txt\": can't compute the skeleton type\n", folder.c_str());
    return false;
}

// Both legs: LEG 0 plays `left`, LEG 1 `right`.
SFolderDef ByLeg(const std::string& name, const std::string& left, const std::string& right)
{
    return {name, "LEG", {{left, "PARAM LEG 0"}, {right, "PARAM LEG 1"}}};
}

// A walk: each measured direction turns the body so that its feet stand
// apart along and across the way, and moves it `stride` that way.
SFolderDef Walk(const std::string& name, const std::string& prefix)
{
    SFolderDef folder{name, "STEP_DIRECTION", {}};
    for (int direction : {0, 90, 180, 270})
        folder.infos.push_back({prefix + std::to_string(direction) + ".anim",
                                "PARAM STEP_DIRECTION " + std::to_string(direction) + " PARAM LEG 0"});
    return folder;
}

// One step of a walk or a run: the leg that steps swings forward and bends
// at the knee half way, the other pushes back, the arms swing against the
// legs; the body ends `moveX`, `moveY` on, turned `turn` degrees.
SAnimDef Step(const std::string& name, float lift, float turn, float moveX, float moveY)
{
    const std::vector<SBoneTurn> halfWay = {
        {kAnimPelvis, 'z', turn * 0.5f},       {kAnimLeftThigh, 'x', lift},
        {kAnimLeftCalf, 'x', -2.0f * lift},    {kAnimLeftToe, 'x', 0.6f * lift},
        {kAnimRightThigh, 'x', -0.4f * lift},  {kAnimRightCalf, 'x', -0.3f * lift},
        {kAnimRightForearm, 'x', 0.5f * lift}, {kAnimLeftForearm, 'x', -0.3f * lift},
    };
    return {name,
            {{0.0f, {}, 0.0f, 0.0f},
             {0.5f, halfWay, moveX * 0.5f, moveY * 0.5f},
             {1.0f, {{kAnimPelvis, 'z', turn}}, moveX, moveY}}};
}

std::vector<SAnimDef> HumanoidAnims()
{
    std::vector<SAnimDef> anims = {
        ToPose("still_l.anim", {{kAnimLowerSpine, 'z', 3.0f}}),
        ToPose("still_r.anim", {{kAnimLowerSpine, 'z', -3.0f}}),
        ToPose("crawl.anim", {}, -40, 0),
        ToPose("turn_l.anim", {{kAnimPelvis, 'z', 45.0f}}),
        ToPose("turn_r.anim", {{kAnimPelvis, 'z', -45.0f}}),
        ToPose("shift_l.anim", {}, -10, 0),
        ToPose("shift_r.anim", {}, 10, 0),
        // Handling an item: the chest turns and both elbows bend.
        ToPose("act_l.anim",
               {{kAnimUpperSpine, 'z', 20.0f}, {kAnimRightForearm, 'x', 25.0f}, {kAnimLeftForearm, 'x', 15.0f}}),
        ToPose("act_r.anim",
               {{kAnimUpperSpine, 'z', -20.0f}, {kAnimRightForearm, 'x', 15.0f}, {kAnimLeftForearm, 'x', 25.0f}}),
    };
    // Walks and runs: forward (0) and back (180) along y, the sides along x;
    // the body turns 30 degrees to the sides so that the feet part along.
    const struct {
        const char* prefix;
        float stride, lift;
    } gaits[] = {{"walk", 70.0f, 28.0f}, {"run", 140.0f, 45.0f}};
    for (const auto& gait : gaits) {
        const std::string p = gait.prefix;
        anims.push_back(Step(p + "0.anim", gait.lift, 0.0f, 0, gait.stride));
        anims.push_back(Step(p + "180.anim", gait.lift, 0.0f, 0, -gait.stride));
        anims.push_back(Step(p + "90.anim", gait.lift, 30.0f, gait.stride, 0));
        anims.push_back(Step(p + "270.anim", gait.lift, -30.0f, -gait.stride, 0));
    }
    return anims;
}

std::vector<SFolderDef> HumanoidFolders()
{
    std::vector<SFolderDef> folders = {Walk("MoveWalkMil/", "walk"),
                                       Walk("MoveWalkCiv/", "walk"),
                                       Walk("MoveRun/", "run"),
                                       ByLeg("MoveCrawl/", "crawl.anim", "crawl.anim"),
                                       ByLeg("TurnMil/", "turn_l.anim", "turn_r.anim"),
                                       ByLeg("TurnCiv/", "turn_l.anim", "turn_r.anim"),
                                       ByLeg("StanceStandCiv/", "shift_l.anim", "shift_r.anim")};
    const char* const still[] = {"StanceStandMil/",
                                 "StanceStandMilIdle/",
                                 "StanceStandCivIdle/",
                                 "IdleLook/",
                                 "StanceProne/",
                                 "StanceKneel/",
                                 "ChangeKneelToProne/",
                                 "ChangeStandToKneel/",
                                 "StanceStandMilCarry/",
                                 "StanceKneelCarry/",
                                 "StanceStandCivCarry/",
                                 "FireTrans/",
                                 "FireAim/",
                                 "StandUp/"};
    for (const char* name : still) folders.push_back(ByLeg(name, "still_l.anim", "still_r.anim"));
    const char* const actions[] = {"FireShot/",  "EquipEquip/", "EquipReload/", "EquipPickStand/", "EquipPick/",
                                   "EquipSwap/", "Operate/",    "Throw/",       "Melee/",          "MeleeSaw/"};
    for (const char* name : actions) folders.push_back(ByLeg(name, "act_l.anim", "act_r.anim"));
    return folders;
}

STypeDef Humanoid(const std::string& name)
{
    static constexpr ERagdollShape kHumanoidBody = ERagdollShape::Humanoid;
    return {name,
            &kHumanoidBones,
            true,
            &kHumanoidBody,
            {"UpperBodyMask", "Bip01 Spine1", "UpperBodyMask2", "Bip01 Spine2"},
            HumanoidAnims(),
            HumanoidFolders()};
}

STypeDef Robot()
{
    static constexpr ERagdollShape kWalkerBody = ERagdollShape::Walker;
    STypeDef def{"VyxRobot",
                 &kRobotBones,
                 false,
                 &kWalkerBody,
                 {"UpperBodyMask", "Bip01 Spine1"},
                 {ToPose("rest.anim", {}), ToPose("busy.anim", {{1, 'z', 25.0f}}), ToPose("walk.anim", {}, 0, 60)},
                 {}};
    const char* const names[] = {"Stance/", "Move/",   "StanceCarry/", "FireTrans/", "FireAim/", "FireShot/",
                                 "Turn/",   "Attack/", "Idle/",        "Death/",     "Equip/",   "StandUp/"};
    for (const char* name : names) {
        const char* second = std::string(name) == "Move/" ? "walk.anim" : "busy.anim";
        def.folders.push_back({name, "TYPE", {{"rest.anim", "PARAM TYPE 0"}, {second, "PARAM TYPE 1"}}});
    }
    return def;
}

STypeDef Rifle()
{
    return {"VyxRifle",
            &kRifleBones,
            false,
            nullptr,
            {},
            {ToPose("shot.anim", {})},
            {{"FireShot/", "NO_PARAM", {{"shot.anim", "PARAM WEAPON_MODE 0"}}}}};
}

// At rest no bone turns: each sits at its parent's place moved by its pivot.
std::vector<SRestBone> RestBones(const std::vector<SBoneDef>& bones)
{
    std::vector<jrx::SVec3> places;
    std::vector<SRestBone> rest;
    for (const SBoneDef& def : bones) {
        const jrx::SVec3 base = def.parent < 0 ? jrx::SVec3{0.0f, 0.0f, 0.0f} : places[size_t(def.parent)];
        places.push_back(base + jrx::SVec3{def.x, def.y, def.z});
        jrx::SMat4_4 matrix;
        matrix.SetIdentity();
        matrix.SetTranslation(places.back());
        rest.push_back({def.name, matrix});
    }
    return rest;
}

}  // namespace

std::vector<SRestBone> HumanoidRestBones() { return RestBones(kHumanoidBones); }

std::vector<SRestBone> RobotRestBones() { return RestBones(kRobotBones); }

int WriteUnitAnimations()
{
    // The parameter file is staged before the generated content is made.
    CAnimSystemHandle system;
    if (system.Open(kAnimFolder, "AnimParams.txt", 0, nullptr) != 0) {
        std::fprintf(stderr, "contentgen: \"%sAnimParams.txt\": can't read the parameters\n", kAnimFolder);
        return -1;
    }
    for (const STypeDef& def : {Humanoid("VyxHumanoid"), Humanoid("VyxWoman"), Robot(), Rifle()})
        if (!WriteType(def)) return -1;
    return 0;
}

}  // namespace contentgen
