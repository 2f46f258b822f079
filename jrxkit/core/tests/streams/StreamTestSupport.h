#pragma once
// Small helpers of the stream tests: files of a plain-folder file system in
// the test's working directory, named after the running test.
#include <gtest/gtest.h>

#include <string>

#include "tvk/vfs/VirtualFileSystem.h"

namespace streamtest {

// A file name unique to the running test.
inline std::string FixtureName(const char* suffix)
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("streams_") + info->test_suite_name() + "_" + info->name() + suffix;
}

inline void WriteBytes(tvk::CVirtualFileSystem& fs, const std::string& name, const std::string& bytes)
{
    const int handle = fs.Open(name.c_str(), 22, 1);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(fs.Write(handle, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    ASSERT_EQ(fs.Close(handle), 0);
}

inline std::string ReadBytes(tvk::CVirtualFileSystem& fs, const std::string& name)
{
    const int handle = fs.Open(name.c_str(), 1, 1);
    if (handle < 0) return "<missing>";
    std::string bytes(static_cast<size_t>(fs.GetLength(handle)), '\0');
    fs.Read(handle, bytes.data(), static_cast<int>(bytes.size()));
    fs.Close(handle);
    return bytes;
}

}  // namespace streamtest
