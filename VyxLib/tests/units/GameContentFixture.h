#pragma once
// The content tests' fixture: the packed game data (VYX_GAME_DATA) as the
// global file system and an empty database whose tables the tests load.
#include <gtest/gtest.h>

#include <initializer_list>

#include "VyxLib/database/SharedData.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace unittest {

// A table file and the database's loader for it.
struct STableFile {
    const char* path;
    int (CSharedData::*load)(const char*);
};

class GameContentFixture : public ::testing::Test {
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

    // Loads each table, expecting success.
    void LoadTables(std::initializer_list<STableFile> tables)
    {
        CSharedData& shared = *data;
        for (const STableFile& table : tables) EXPECT_EQ((shared.*table.load)(table.path), 0) << table.path;
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    CSharedData* data = nullptr;
};

}  // namespace unittest
