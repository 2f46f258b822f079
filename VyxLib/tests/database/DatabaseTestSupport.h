#pragma once
// Helpers of the database tests: table files written into the working
// folder under names unique to the running test, and loaded through the
// tables' own openers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "VyxLib/database/RecordArchiveText.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace dbtest {

inline std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) text.append(line).append("\n");
    return text;
}

inline std::string FixtureName(const char* suffix = ".txt")
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("database_") + info->test_suite_name() + "_" + info->name() + suffix;
}

inline void WriteFile(tvk::CVirtualFileSystem& fs, const std::string& name, const std::string& bytes)
{
    const int handle = fs.Open(name.c_str(), 22, 1);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(fs.Write(handle, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    ASSERT_EQ(fs.Close(handle), 0);
}

// Makes `files` the global file system while it lives.
class CGlobalFiles {
public:
    explicit CGlobalFiles(tvk::CVirtualFileSystem& files) : previous(tvk::GetGlobalFileSystem())
    {
        tvk::SetGlobalFileSystem(&files);
    }
    ~CGlobalFiles() { tvk::SetGlobalFileSystem(previous); }
    CGlobalFiles(const CGlobalFiles&) = delete;
    CGlobalFiles& operator=(const CGlobalFiles&) = delete;

private:
    tvk::CVirtualFileSystem* previous;
};

// Writes `text` as the test's table file and loads `table` from it.
template <typename Table>
int LoadText(Table& table, const std::string& text, int objectFlags = 1)
{
    tvk::CVirtualFileSystem fs;
    const std::string name = FixtureName();
    WriteFile(fs, name, text);
    return table.LoadFromFile(&fs, tvk::CString(name.c_str()), objectFlags);
}

// Reads one record (header and end line, no field name) from `text`.
template <typename Record>
int LoadRecord(Record& record, const std::string& text, int objectFlags = 1)
{
    return db::LoadRecordText(record, text, objectFlags);
}

template <typename Record>
std::string SaveText(Record& record, int objectFlags = 1)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(record, text, objectFlags), 0);
    return text;
}

}  // namespace dbtest
