#pragma once
// Test fixtures written into a test program's folder. The tests of one
// program run as parallel processes in the same folder, so each fixture is
// written once, under a name of its own, and moved into place whole.
#include <string>

#include <gtest/gtest.h>

#include "tvk/vfs/VirtualFileSystem.h"

namespace tvk::test {

inline void WriteFixtureOnce(CVirtualFileSystem& files, const std::string& path, const std::string& text)
{
    if (files.FileExists(path.c_str())) return;
    files.MakePath(path.substr(0, path.rfind('/') + 1).c_str());
    const std::string temporary = path + "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const int handle = files.Open(temporary.c_str(), fmWrite | fmCreate | fmTruncate);
    ASSERT_NE(handle, -1) << temporary;
    files.Write(handle, text.data(), static_cast<int>(text.size()));
    files.Close(handle);
    if (!files.Move(temporary.c_str(), path.c_str())) files.Remove(temporary.c_str());
}

}  // namespace tvk::test
