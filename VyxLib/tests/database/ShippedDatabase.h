#pragma once
// A test fixture over the build's packed "GameData.vfs": the archive is the
// global file system and a fresh game database exists while a test runs
// (the tables are loaded by the test). Needs VYX_GAME_DATA.
#include <gtest/gtest.h>

#include "VyxLib/database/SharedData.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace dbtest {

class ShippedDatabase : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archive.IsOpen());
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
        data = CreateSharedData(nullptr);
    }
    void TearDown() override
    {
        DestroySharedData();
        tvk::SetGlobalFileSystem(previous);
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    CSharedData* data = nullptr;
};

}  // namespace dbtest
