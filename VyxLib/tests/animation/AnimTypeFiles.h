#pragma once
// Skeleton types for the unit animation tests, fuzzers and benchmarks,
// written below "Units/Anims/" of the global file system's folder: a
// parameter file and types of one skeleton. The skeleton: root "Bip01" 90
// above the ground, the left and right toes 10 to either side of it on the
// ground, hands, spine and head. Animations are analytic: a still pose, the
// root turned by a fixed yaw (the feet then stand apart by 20 cos(yaw)
// across and 20 sin(yaw) along), the root moving along x or y.
#include <string>
#include <vector>

namespace animtest {

// One animation of a folder: its file and its PARAM text.
struct SInfo {
    std::string file;
    std::string params;
};
struct SFolder {
    std::string name;
    std::string diffBy;
    std::vector<SInfo> infos;
};

// The twelve game parameters, then the nine step parameters and SPEED;
// `missing` is left out.
std::string ParamFile(const std::string& missing = "");

// Writes the analytic animations below "Units/Anims/<typeName>/" and the
// type "Units/Anims/<typeName>.txt" (humanoid unless `plain`) with its
// folders and the masks "UpperBodyMask" and "UpperBodyMask2", in the
// shipped form with animation packs (through the open animation system,
// else one of its own).
void WriteType(const std::string& typeName, const std::vector<SFolder>& folders, bool plain = false);

// A folder of one still animation, LEG 0.
SFolder Still(const std::string& name);
// The folders every humanoid of set A needs for the gait and the requests
// tested here: a walk whose STEP_DIRECTION 0, 180, 270 and 90 turn the
// root by 0, 60, 30 and 90 degrees; a crawl moving the root 30 back along
// x; the stances and carry folders still; "StanceStandCiv/" steps the
// root 40 along y.
std::vector<SFolder> HumanoidFolders();

// The folders of the tactical planners' tests, fuzzers and benchmarks:
// HumanoidFolders, then still ones for every stance, turn, change,
// equipment and weapon folder, and "StandUp/" with TYPE 0 still and TYPE 1
// turned by 90 degrees.
std::vector<SFolder> TactHumanoidFolders();

// For programs that set up once (benchmarks, fuzzers): a fresh folder below
// /tmp made current and served as the global file system, with an engine
// skeleton manager and the parameter file. Aborts when it cannot.
void EnterScratchAnimFolder();

}  // namespace animtest
