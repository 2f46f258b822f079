#pragma once
// The unit animation tests' world: the small unit database of the unit
// tests and a fresh working folder, served as the global file system, with
// the test parameter file in "Units/Anims/" (AnimTypeFiles.h); the stride
// generator starts from seed 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VyxLib/tests/animation/AnimTypeFiles.h"
#include "VyxLib/tests/units/UnitFixture.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace animtest {

// The toe bones of the test skeletons (AnimTypeFiles.h).
constexpr int kLeftToe = 1;
constexpr int kRightToe = 2;

inline void ExpectNear(const jrx::SVec3& a, const jrx::SVec3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 0.05f) << what;
    EXPECT_NEAR(a.y, b.y, 0.05f) << what;
    EXPECT_NEAR(a.z, b.z, 0.05f) << what;
}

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
