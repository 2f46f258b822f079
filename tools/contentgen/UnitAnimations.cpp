#include "UnitAnimations.h"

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

// A body 180 high: the pelvis at 90, the toes on the ground either side.
const std::vector<SBoneDef> kHumanoidBones = {
    {"Bip01", -1, 0, 0, 90},           {"Bip01 L Toe0", 0, -12, 8, -90}, {"Bip01 R Toe0", 0, 12, 8, -90},
    {"Bip01 Spine1", 0, 0, 0, 20},     {"Bip01 Spine2", 3, 0, 0, 20},    {"Bip01 Head", 4, 0, 0, 40},
    {"Bip01 R Finger0", 4, 25, 10, 0}, {"Bip01 L Hand", 4, -25, 10, 0},
};
const std::vector<SBoneDef> kRobotBones = {
    {"Bip01", -1, 0, 0, 60},      {"Bip01 Spine1", 0, 0, 0, 20}, {"Bip01 Head", 1, 0, 10, 20},
    {"Leg FL", 0, 30, 30, -60},   {"Leg FR", 0, -30, 30, -60},   {"Leg BL", 0, 30, -30, -60},
    {"Leg BR", 0, -30, -30, -60},
};
const std::vector<SBoneDef> kRifleBones = {{"Bip01", -1, 0, 0, 0}, {"Slide", 0, 0, 20, 5}};

// One two-frame animation: bone `turnBone` turned about z by `turn`
// degrees at the end, the root moved from the origin to `move`.
struct SAnimDef {
    std::string name;
    int turnBone;
    float turn;
    float moveX, moveY;
};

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

bool WriteAnimation(ZYMO::CSkeleton& skeleton, const std::string& folder, const SAnimDef& def)
{
    ZYMO::CAnimation animation(&skeleton);
    animation.Reserve(2);
    ZYMO::CFrame frame(&skeleton);
    const int bones = skeleton.GetBoneCount();
    frame.Resize(bones, false);
    for (int f = 0; f < 2; ++f) {
        const float half = f == 0 ? 0.0f : def.turn * 0.5f * kRadiansPerDegree;
        for (int j = 0; j < bones; ++j) {
            frame.Joint(j).id = j;
            frame.Joint(j).rotation = j == def.turnBone ? jrx::SQuat{0.0f, 0.0f, std::sin(half), std::cos(half)}
                                                        : jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f};
        }
        frame.rootPosition.Set(f == 0 ? 0.0f : def.moveX, f == 0 ? 0.0f : def.moveY, 0.0f);
        animation.AddFrame(frame, static_cast<float>(f));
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

struct STypeDef {
    std::string name;  // the folder below "Units/Anims/"
    const std::vector<SBoneDef>* bones;
    bool humanoid;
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
        if (!WriteAnimation(skeleton, folder, anim)) return false;
    std::string masks;
    for (size_t i = 0; i + 1 < def.masks.size(); i += 2) {
        masks += " MASK " + def.masks[i];
        const std::string text =
            "SKELETON_MASK NAME " + def.masks[i] + " JOINT \"" + def.masks[i + 1] + "\" 1 END_OF_SKELETON_MASK\n";
        if (!WriteText(folder + "_Masks/" + def.masks[i] + ".txt", text)) return false;
    }
    const std::string kind = def.humanoid ? "HUMANOID_SKELETON_TYPE" : "SKELETON_TYPE";
    std::string text =
        kind + "\n NAME " + def.name + "\n JRXFILENAME skeleton.txt\n MASKS" + masks + " END_OF_MASKS\n ANIM_TYPES\n";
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

std::vector<SAnimDef> HumanoidAnims()
{
    std::vector<SAnimDef> anims = {
        {"still_l.anim", 3, 3.0f, 0, 0},  {"still_r.anim", 3, -3.0f, 0, 0}, {"crawl.anim", 0, 0.0f, -40, 0},
        {"turn_l.anim", 0, 45.0f, 0, 0},  {"turn_r.anim", 0, -45.0f, 0, 0}, {"shift_l.anim", 0, 0.0f, -10, 0},
        {"shift_r.anim", 0, 0.0f, 10, 0}, {"act_l.anim", 4, 20.0f, 0, 0},   {"act_r.anim", 4, -20.0f, 0, 0},
    };
    // Walks and runs: forward (0) and back (180) along y, the sides along x;
    // the body turns 30 degrees to the sides so that the feet part along.
    const std::pair<const char*, float> strides[] = {{"walk", 70.0f}, {"run", 140.0f}};
    for (const auto& [prefix, stride] : strides) {
        const std::string p = prefix;
        anims.push_back({p + "0.anim", 0, 0.0f, 0, stride});
        anims.push_back({p + "180.anim", 0, 0.0f, 0, -stride});
        anims.push_back({p + "90.anim", 0, 30.0f, stride, 0});
        anims.push_back({p + "270.anim", 0, -30.0f, -stride, 0});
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
    return {name,
            &kHumanoidBones,
            true,
            {"UpperBodyMask", "Bip01 Spine1", "UpperBodyMask2", "Bip01 Spine2"},
            HumanoidAnims(),
            HumanoidFolders()};
}

STypeDef Robot()
{
    STypeDef def{"VyxRobot",
                 &kRobotBones,
                 false,
                 {"UpperBodyMask", "Bip01 Spine1"},
                 {{"rest.anim", 1, 0.0f, 0, 0}, {"busy.anim", 1, 25.0f, 0, 0}, {"walk.anim", 0, 0.0f, 0, 60}},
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
            {},
            {{"shot.anim", 1, 0.0f, 0, 0}},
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
