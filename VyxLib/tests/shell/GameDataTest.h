#pragma once
// A test in a temporary working folder that finds what the window managers
// find in the game: the packed game data as the global file system (the
// test defines VYX_GAME_DATA) and OpenAL on its null back-end. Derived
// fixtures release their window managers in TearDown before calling this
// one's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/window/Messages.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace shelltest {

class CGameDataTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        archive = std::make_unique<tvk::CFatVirtualFileSystem>(VYX_GAME_DATA, tvk::afRead);
        ASSERT_TRUE(archive->IsOpen());
        tvk::SetGlobalFileSystem(archive.get());
    }
    void TearDown() override
    {
        plat::ClearMessageQueue();
        tvk::SetGlobalFileSystem(nullptr);
        vfstest::TempDirTest::TearDown();
    }

    std::unique_ptr<tvk::CFatVirtualFileSystem> archive;
};

}  // namespace shelltest
