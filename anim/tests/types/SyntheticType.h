/*
 * Builds a complete humanoid type on disk, with its contents computed from bone, frame and
 * animation numbers, so equal arguments give equal files. WriteSyntheticType drives the rest: it
 * writes the optional mask and the parameters, builds one skeleton, and uses that skeleton for
 * both the skeleton file and the animations. The type file comes last and refers to the others by
 * name. Bone names, parameter names and file names are repeated across the functions and have to
 * be changed together.
 */
#pragma once
// A synthetic humanoid skeleton type written into the working folder, for
// the benchmarks and the fuzzer: "Units/Anims/AnimParams.txt", the type file
// "Units/Anims/Synth.txt" (one root type "Walk/Synth", flags WALK and
// ATTACK, one info per animation) and, in "Units/Anims/Synth/", the
// skeleton and `animations` text animations of `bones` bones and `frames`
// frames. Needs the working folder as the global file system.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace anim_synth {

// Bone i of 1 to 4 takes entry i - 1, so the order here decides which bone gets which name.
inline const char* const kEndBones[] = {"Bip01 L Toe0", "Bip01 R Toe0", "Bip01 R Finger0", "Bip01 L Hand"};

inline void WriteText(const std::string& path, const std::string& text)
{
    // An output stream does not create folders, so they are made first. Binary mode keeps each
    // "\n" as it is on every platform, and the temporary stream is closed at the end of the
    // statement.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Defines the parameters that TypeFile uses: LEG as an integer that must match, the others as
// floats that are interpolated. A parameter used there has to be listed here.
inline std::string ParamFile()
{
    std::string text = "ANIM_PARAMS\n";
    const char* const floats[] = {"SPEED",           "HIT_DIRECTION", "HIT_HEIGHT",       "HIT_TIME0",
                                  "HIT_TIME40",      "HIT_TIME80",    "STEP_DIRECTION",   "STEP_LENGTH",
                                  "STEP_WIDTH",      "STEP_HEIGHT",   "NEXT_STEP_LENGTH", "NEXT_STEP_WIDTH",
                                  "NEXT_STEP_HEIGHT"};
    text += " ANIM_PARAM NAME LEG TYPE INT INTERPRETATION MATCH END_OF_ANIM_PARAM\n";
    for (const char* name : floats)
        text +=
            std::string(" ANIM_PARAM NAME ") + name + " TYPE FLOAT INTERPRETATION INTERPOLATION END_OF_ANIM_PARAM\n";
    return text + "END_OF_ANIM_PARAMS\n";
}

// Bones 5 to 7 of the chain, named for the humanoid subjects' head and
// breathing.
inline const char* const kChainNames[] = {"Bip01 Spine1", "Bip01 Spine2", "Bip01 Head"};

// Bone 0 "Bip01", then the four end bones below it, then a chain.
inline void BuildSkeleton(ZYMO::CSkeleton& skeleton, int bones)
{
    skeleton.name.Assign("Synth");
    for (int i = 0; i < bones; ++i) {
        // Each bone is created under its parent, and later bones find it again by index, so
        // creation order and index must agree. Bones 1 to 4 hang below bone 0; from 5 on each
        // hangs below the one before, so bone 5 is a child of bone 4.
        ZYMO::CBone* bone = i == 0 ? new ZYMO::CBone(&skeleton) : new ZYMO::CBone(skeleton.GetBone(i <= 4 ? 0 : i - 1));
        const std::string chain = i <= 7 ? "" : "Bone " + std::to_string(i);
        bone->name.Assign(i == 0 ? "Bip01" : i <= 4 ? kEndBones[i - 1] : i <= 7 ? kChainNames[i - 5] : chain.c_str());
        // x runs from -3 to 3 and y from 0 to 4, so bone 9 gets (-1, 4, 10). The fixed 10 keeps a
        // pivot from being zero where x and y both are, as for bone 10.
        bone->pivot.Set(static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5), 10.0f);
    }
}

inline std::string SkeletonText(ZYMO::CSkeleton& skeleton)
{
    // The PIVOT numbers are read from the world matrices, so these have to be brought up to date
    // with the pivots first.
    skeleton.UpdatePose(false, true);
    std::string text = "SKELETON " + std::string(skeleton.name.CStr()) + "\n";
    for (int i = 0; i < skeleton.GetBoneCount(); ++i) {
        const ZYMO::CBone& bone = *skeleton.GetBone(i);
        text += "BONE \"" + std::string(bone.name.CStr()) + "\"\n PIVOT";
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) text += " " + std::to_string(bone.worldMatrix.Get(row, col));
        // The root has no parent and gets no PARENT line.
        if (bone.GetParent()) text += "\n PARENT \"" + std::string(bone.GetParent()->name.CStr()) + "\"";
        text += "\nEND_OF_BONE \"" + std::string(bone.name.CStr()) + "\"\n";
    }
    return text + "END_OF_SKELETON\n";
}

inline void WriteAnimation(ZYMO::CSkeleton& skeleton, int index, int frames)
{
    ZYMO::CAnimation animation(&skeleton);
    animation.Reserve(frames);
    ZYMO::CFrame frame(&skeleton);
    const int bones = skeleton.GetBoneCount();
    // The frame needs its joints before the loop below can fill them by index.
    frame.Resize(bones, false);
    for (int f = 0; f < frames; ++f) {
        for (int j = 0; j < bones; ++j) {
            // This is half the turn about the y axis, so sine and cosine give a rotation of unit
            // length. Animation 1, frame 2, joint 3 gives 0.06, a turn of 0.12 radians.
            const float half = 0.01f * static_cast<float>(index + f + j);
            frame.Joint(j).id = j;
            frame.Joint(j).rotation = jrx::SQuat{0.0f, std::sin(half), 0.0f, std::cos(half)};
        }
        frame.rootPosition.Set(0.0f, static_cast<float>(f), 0.0f);
        // Frame times are spread from 0 to 1: five frames get 0, 0.25, 0.5, 0.75 and 1. A single
        // frame gets 0, which avoids dividing by zero.
        animation.AddFrame(frame, frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f);
    }
    // The length counts frames, not the gaps between them: 25 frames give 1000.
    animation.length = 40u * static_cast<uint32_t>(frames);
    // TypeFile writes the same names, so a0.anim here must be a0.anim there.
    const std::string name = "a" + std::to_string(index) + ".anim";
    animation.SetName(tvk::CString(name.c_str()));
    std::unique_ptr<jrx::CSaveStream> stream(
        jrx::CSaveStream::CreateSaveStream(nullptr, ("Units/Anims/Synth/" + name).c_str(), false, false));
    animation.Write(*stream);
}

// With `masks`, the type names "UpperBodyMask".
inline std::string TypeFile(int animations, bool masks = false)
{
    std::string text = std::string("HUMANOID_SKELETON_TYPE NAME Synth JRXFILENAME synth.skel ") +
                       (masks ? "MASKS MASK UpperBodyMask END_OF_MASKS " : "") +
                       "ANIM_TYPES\n"
                       "HUMANOID_ANIM_TYPE DIFF_BY SPEED NAME Walk/Synth FLAG WALK FLAG ATTACK ANIMS\n";
    // Speeds rise by one per animation, so no two infos share a value and neighbours always have a
    // gap to interpolate over. LEG alternates: animation 3 gets SPEED 3 and LEG 1.
    for (int i = 0; i < animations; ++i)
        text += " HUMANOID_ANIM_INFO NAME a" + std::to_string(i) + ".anim PARAM SPEED " + std::to_string(i) +
                " PARAM LEG " + std::to_string(i % 2) +
                " PARAM HIT_DIRECTION 30 PARAM HIT_HEIGHT 50 END_OF_HUMANOID_ANIM_INFO\n";
    return text + "END_OF_ANIMS END_OF_HUMANOID_ANIM_TYPE END_OF_ANIM_TYPES END_OF_HUMANOID_SKELETON_TYPE\n";
}

// With `masks`, also "UpperBodyMask": weight 1 from the head's parent
// (bone 6) on, 0.5 on bone 5.
inline void WriteSyntheticType(int animations, int bones, int frames, bool masks = false)
{
    if (masks) {
        // This skeleton serves only to look up the bone names for the mask and is gone before the
        // real one is built.
        ZYMO::CSkeleton named;
        BuildSkeleton(named, bones);
        std::string mask = "SKELETON_MASK NAME UpperBodyMask\n";
        // With eight bones the mask lists bone 5 at 0.5 and bones 6 and 7 at 1. With five or fewer
        // it lists no joints.
        for (int i = 5; i < bones; ++i)
            mask += " JOINT \"" + std::string(named.GetBone(i)->name.CStr()) + "\" " + (i == 5 ? "0.5" : "1") + "\n";
        WriteText("Units/Anims/Synth/_Masks/UpperBodyMask.txt", mask + "END_OF_SKELETON_MASK\n");
    }
    WriteText("Units/Anims/AnimParams.txt", ParamFile());
    ZYMO::CSkeleton skeleton;
    BuildSkeleton(skeleton, bones);
    // Writing this file also creates the Synth folder, into which the animations go next.
    WriteText("Units/Anims/Synth/synth.skel", SkeletonText(skeleton));
    for (int i = 0; i < animations; ++i) WriteAnimation(skeleton, i, frames);
    WriteText("Units/Anims/Synth.txt", TypeFile(animations, masks));
}

}  // namespace anim_synth
