#pragma once
// A test fixture over the build's packed "GameData.vfs": the archive is the
// global file system and a fresh game database exists while a test runs
// (the tables are loaded by the test). Needs VYX_GAME_DATA.
#include <gtest/gtest.h>

#include <initializer_list>

#include "VyxLib/database/SharedData.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace dbtest {

// A table file and the database's loader for it.
struct STableFile {
    const char* path;
    int (CSharedData::*load)(const char*);
};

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

}  // namespace dbtest
