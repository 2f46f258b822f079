#pragma once
// The skeleton types of the units and weapons below "Units/Anims/": the two
// humanoid types "VyxHumanoid/computed.txt" and "VyxWoman/computed.txt"
// with every folder of the full humanoid folder set, the robot type
// "VyxRobot/computed.txt" with the twelve non-humanoid folders and the
// rifle type "VyxRifle/computed.txt" with "FireShot/". Each folder holds a
// few two-frame animations chosen by the parameters its requests set (LEG,
// the walks also STEP_DIRECTION; the robot's TYPE), with the skeleton, the
// masks "UpperBodyMask" and "UpperBodyMask2" beside them; the type file
// "source.txt" names the text animations, "computed.txt" (what the game
// loads) their packs in "_AnimPacks/".
#include <string>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"

namespace contentgen {

// A bone of a skeleton type with its model-space matrix at rest, what the
// models skinned to the type bind to.
struct SRestBone {
    std::string name;
    jrx::SMat4_4 matrix;
};
std::vector<SRestBone> HumanoidRestBones();
std::vector<SRestBone> RobotRestBones();

// Writes them through the global file system, which serves the output
// folder and already holds "Units/Anims/AnimParams.txt". 0, or -1 when a
// file cannot be read or written (the message names it).
int WriteUnitAnimations();

}  // namespace contentgen
