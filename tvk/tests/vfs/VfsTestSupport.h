#pragma once
// Shared fixture of the file-system tests: every test runs in a fresh
// working directory of its own, and reports made while a log facility exists
// are printed so death tests can match them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tvk/codec/Md5Sum.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "tvk/tests/StderrReport.h"

namespace vfstest {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = std::filesystem::current_path();
        char pattern[] = "/tmp/vfs_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(saved);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path saved, dir;
};

// Writes `bytes` to a plain file, creating its folders.
inline void WritePlain(const std::string& path, const std::string& bytes)
{
    tvk::CVirtualFileSystem plain;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) plain.MakePath(path.substr(0, slash).c_str());
    const int h = plain.Open(path.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    ASSERT_GT(h, 0) << path;
    ASSERT_EQ(plain.Write(h, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    ASSERT_EQ(plain.Close(h), 0);
}

// The whole content of a file of `fs`; "<missing>" when it does not open.
inline std::string ReadAll(tvk::CVirtualFileSystem& fs, const std::string& path)
{
    const int h = fs.Open(path.c_str(), tvk::fmRead, 1);
    if (h < 0) return "<missing>";
    std::string out;
    char piece[4096];
    for (int n; (n = fs.Read(h, piece, sizeof piece)) > 0;) out.append(piece, static_cast<size_t>(n));
    fs.Close(h);
    return out;
}

// Overwrites the first directory-entry name `from` (followed by its NUL
// padding) in the archive file `archive` with `to` (as long), so that only
// the name-hash side file still knows the file by its old path.
inline void DamageEntryName(const std::string& archive, const std::string& from, const std::string& to)
{
    tvk::CVirtualFileSystem plain;
    std::string bytes = ReadAll(plain, archive);
    const size_t at = bytes.find(from + std::string(1, '\0'));
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(from.size(), to.size());
    bytes.replace(at, to.size(), to);
    WritePlain(archive, bytes);
}

inline std::string Pattern(size_t n, unsigned seed = 1)
{
    std::string bytes(n, '\0');
    unsigned x = seed;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return bytes;
}

// Offset in `bytes` of the directory entry named `name` (the name followed
// by NUL padding); fails the test when there is none or more than one.
inline size_t EntryOffset(const std::string& bytes, const std::string& name)
{
    const std::string key = name + std::string(4, '\0');
    const size_t at = bytes.find(key);
    EXPECT_NE(at, std::string::npos) << name;
    EXPECT_EQ(bytes.find(key, at + 1), std::string::npos) << name;
    return at == std::string::npos ? 0 : at;
}

// Writes a fresh digest over an archive's bytes from offset 44 on, so a
// checked open takes bytes changed by a test.
inline void FixDigest(std::string& bytes)
{
    tvk::Cmd5sum md5;
    md5.Update(bytes.data() + 44, bytes.size() - 44);
    uint8_t digest[16];
    md5.Final(digest);
    std::memcpy(&bytes[28], digest, 16);
}

inline void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

inline void MakeLink(const std::string& target, const std::string& path)
{
    std::filesystem::create_symlink(target, path);
}

// The names in a folder, sorted, links not followed.
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using tvk::test::PrintReport;

}  // namespace vfstest

// Runs `statement` with a log facility, so the first report ends the process
// with code 66 and its text on stderr.
#define EXPECT_REPORT(statement, regex)                                                \
    EXPECT_EXIT(                                                                       \
        {                                                                              \
            tvk::LogFacility facility(nullptr, vfstest::PrintReport, "test", nullptr); \
            statement;                                                                 \
            std::exit(0);                                                              \
        },                                                                             \
        ::testing::ExitedWithCode(66), regex)
