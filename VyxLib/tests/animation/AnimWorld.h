#pragma once
// The unit animation tests' world: the small unit database of the unit
// tests and, in a fresh working folder served as the global file system,
// an animation folder "Units/Anims/" with a parameter file and skeleton
// types written here. The skeleton: root "Bip01" 90 above the ground, the
// left and right toes 10 to either side of it on the ground, hands, spine
// and head. Animations are analytic: a still pose, the root turned by a
// fixed yaw (the feet then stand apart by 20 cos(yaw) across and 20
// sin(yaw) along), the root moving along x or y.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "VyxLib/tests/units/UnitFixture.h"
#include "anim/tests/types/SyntheticType.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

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
// type file "Units/Anims/<typeName>.txt" (humanoid unless `plain`) with
// its folders and the masks "UpperBodyMask" and "UpperBodyMask2".
void WriteType(const std::string& typeName, const std::vector<SFolder>& folders, bool plain = false);

// A folder of one still animation, LEG 0.
SFolder Still(const std::string& name);
// The folders every humanoid of set A needs for the gait and the requests
// tested here: a walk whose STEP_DIRECTION 0, 180, 270 and 90 turn the
// root by 0, 60, 30 and 90 degrees; a crawl moving the root 30 back along
// x; the stances and carry folders still; "StanceStandCiv/" steps the
// root 40 along y.
std::vector<SFolder> HumanoidFolders();

class AnimWorld : public unittest::UnitFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sub-race of `kind` whose animations are "units/anims/" + `type`,
    // and a unit of it.
    std::unique_ptr<CVYXUnit> MakeAnimUnit(int kind, const std::string& type);

    std::filesystem::path folder;
    std::filesystem::path previous;
    tvk::CVirtualFileSystem files;
    jrx::SkeletonManager skeletons;
};

}  // namespace animtest
