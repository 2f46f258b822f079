#pragma once
// A "Units/Anims/" tree written into a fresh temporary folder that serves as
// the global file system: the parameter file, a humanoid skeleton type
// ("Human.txt") with its skeleton, mask and animations made from analytic
// poses, and the opened animation system.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/skeleton/Skeleton.h"
#include "anim/system/AnimSystem.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace anim_test {

// Bones of the test skeleton, all below the root: index, name, pivot.
enum ETestBone { kRoot, kLeftToe, kRightToe, kFinger, kLeftHand, kTestBoneCount };

// One pose: the root's rotation and position.
struct SPose {
    float time;  // phase
    jrx::SQuat rootRotation;
    jrx::SVec3 rootPosition;
};

class CAnimTreeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to `path` below the temporary folder, making its folders.
    void Write(const std::string& path, const std::string& text);
    std::string ReadFile(const std::string& path) const;
    // The standard files; `typeFile` replaces the humanoid type file.
    void WriteTree(const std::string& typeFile);
    // Opens the system on "Units/Anims/" with registry flag `freeUnused`
    // and the physics system `physics` (not owned; may be null).
    int Open(int freeUnused = 1, CPhysSystem* physics = nullptr);
    // The ANIMATION record of `poses` on the test skeleton, 1000 ms long.
    std::string AnimationText(const char* name, const std::vector<SPose>& poses) const;

    static std::string ParamFile();
    static std::string SkeletonText();
    static std::string TypeFile(const std::string& extraTypes = "");

    std::filesystem::path saved;
    std::filesystem::path dir;
    tvk::CVirtualFileSystem files;
    tvk::CVirtualFileSystem* previous = nullptr;
    ZYMO::CSkeleton skeleton;
    std::unique_ptr<jrx::SkeletonManager> manager;
    std::unique_ptr<CAnimSystemHandle> system;
};

jrx::SQuat TurnZ(float degrees);

}  // namespace anim_test
