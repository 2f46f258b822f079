// Archives from outside are checked before use: a damaged one ends in a
// report or a failed result, never in a crash, a hang or a stray access.
#include <cstring>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using namespace tvk;
using vfstest::Pattern;
using vfstest::ReadAll;

namespace {

constexpr int kCreate = afRead | afWritable | afCreate;
constexpr int64_t kTable = 52 + 256;          // cluster 1's table entry
constexpr int64_t kRoot = kTable + 8 * 1024;  // default geometry
constexpr int64_t kData = kRoot + 88 * 128;

std::string Bytes(const char* path)
{
    CVirtualFileSystem plain;
    return ReadAll(plain, path);
}

void Store(const char* path, const std::string& bytes) { vfstest::WritePlain(path, bytes); }

void SetInt(std::string& bytes, int64_t offset, int32_t value)
{
    std::memcpy(&bytes[static_cast<size_t>(offset)], &value, 4);
}

// Every file of the archive read to its end, as the fuzzer does.
void ReadEverything(CFatVirtualFileSystem& fat, const std::string& directory, int depth = 0)
{
    SFindData search;
    if (depth > 100 || !fat.FindFirst(directory.empty() ? "/" : directory.c_str(), "*", &search)) return;
    while (const char* found = fat.FindNext(&search)) {
        const std::string path = directory.empty() ? found : directory + "/" + found;
        if (fat.IsFoundDirectory(found))
            ReadEverything(fat, path, depth + 1);
        else if (*found)
            ReadAll(fat, path);
    }
    fat.FindClose(&search);
}

}  // namespace

class DamagedArchiveTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        {
            CFatVirtualFileSystem fat("good.vfs", kCreate);
            const std::string bytes = Pattern(5000);
            fat.MakePath("dir");
            const int h = fat.Open("dir/file.bin", 23, 1);
            fat.Write(h, bytes.data(), 5000);
            fat.Close(h);
            const int c = fat.Open("packed.bin", 51, 1);
            fat.Write(c, bytes.data(), 5000);
            fat.Close(c);
        }
        good = Bytes("good.vfs");
    }

    std::string good;
};

TEST_F(DamagedArchiveTest, TruncatedArchivesDoNotOpen)
{
    for (size_t length : {size_t{3}, size_t{30}, size_t{400}, size_t(kRoot + 10), good.size() - 1}) {
        Store("t.vfs", good.substr(0, length));
        CFatVirtualFileSystem fat("t.vfs", afRead | afNoDigest);
        EXPECT_FALSE(fat.IsOpen()) << length;
    }
    Store("t.vfs", good.substr(0, 400));
    EXPECT_REPORT(CFatVirtualFileSystem("t.vfs", afRead | afNoDigest), "\"t.vfs\": error reading filesystem");
}

TEST_F(DamagedArchiveTest, ImpossibleGeometryIsRefusedBeforeSizing)
{
    struct Case {
        int64_t offset;
        int32_t value;
    };
    for (const Case& c : {Case{4, 0}, Case{4, -1}, Case{8, 0x7FFFFFFF}, Case{12, -5}, Case{44, 0x7FFFFFF0},
                          Case{44, 100}, Case{48 + 256, 5000}}) {
        std::string bytes = good;
        SetInt(bytes, c.offset, c.value);
        Store("g.vfs", bytes);
        CFatVirtualFileSystem fat("g.vfs", afRead | afNoDigest);
        EXPECT_FALSE(fat.IsOpen()) << c.offset << "=" << c.value;
    }
}

TEST_F(DamagedArchiveTest, BadChainsEndInReports)
{
    struct Case {
        int32_t next;  // cluster 1's next field
    };
    for (int32_t next : {5000, 1, -7}) {
        std::string bytes = good;
        SetInt(bytes, kTable + 4, next);
        Store("c.vfs", bytes);
        CFatVirtualFileSystem fat("c.vfs", afRead | afNoDigest);
        if (fat.IsOpen()) {
            ReadEverything(fat, "");
            EXPECT_NE(fat.Verify(), 0) << next;
        }
    }
    // A chain that loops back on itself: reads stop at the stored length.
    std::string bytes = good;
    SetInt(bytes, kTable + 8 * 2 + 4, 2);  // cluster 3 (the file's second) points at the file's first
    Store("loop.vfs", bytes);
    CFatVirtualFileSystem fat("loop.vfs", afRead | afNoDigest);
    ASSERT_TRUE(fat.IsOpen());
    EXPECT_EQ(ReadAll(fat, "dir/file.bin").size(), 5000u);
    EXPECT_REPORT(
        {
            CFatVirtualFileSystem looped("loop.vfs", afRead | afNoDigest);
            looped.Verify();
        },
        "\"loop.vfs\": bad cluster");
}

TEST_F(DamagedArchiveTest, EntriesAndBlocksAreChecked)
{
    // The root entry of "dir" claims a huge length and a cluster out of range.
    std::string bytes = good;
    SetInt(bytes, kRoot + 80, 0x7FFFFFFF);
    Store("e.vfs", bytes);
    {
        CFatVirtualFileSystem fat("e.vfs", afRead | afNoDigest);
        ASSERT_TRUE(fat.IsOpen());
        EXPECT_EQ(fat.Open("dir/file.bin", fmRead, 1), -1);
    }
    // The compressed file's first block claims more than the block buffer.
    bytes = good;
    SFatEntryInfo info;
    {
        CFatVirtualFileSystem fat("good.vfs", afRead | afNoDigest);
        ASSERT_TRUE(fat.GetEntryInfo("packed.bin", &info));
    }
    SetInt(bytes, kData + (info.firstCluster - 1) * 1024, 1 << 30);
    Store("b.vfs", bytes);
    {
        CFatVirtualFileSystem fat("b.vfs", afRead | afNoDigest);
        EXPECT_EQ(ReadAll(fat, "packed.bin"), "");
    }
    EXPECT_REPORT(
        {
            CFatVirtualFileSystem fat("b.vfs", afRead | afNoDigest);
            ReadAll(fat, "packed.bin");
        },
        "can't read compressed block");
    // A block whose bytes are no zlib stream.
    bytes = good;
    bytes[static_cast<size_t>(kData + (info.firstCluster - 1) * 1024 + 6)] ^= 0x55;
    Store("z.vfs", bytes);
    EXPECT_REPORT(
        {
            CFatVirtualFileSystem fat("z.vfs", afRead | afNoDigest);
            ReadAll(fat, "packed.bin");
        },
        "uncompress error");
}

TEST_F(DamagedArchiveTest, DirectoriesThatContainThemselvesStopAtTheOpenFileLimit)
{
    // Point "dir"'s only entry at "dir"'s own chain, as a directory.
    SFatEntryInfo dirInfo;
    {
        CFatVirtualFileSystem fat("good.vfs", afRead | afNoDigest);
        ASSERT_TRUE(fat.GetEntryInfo("dir", &dirInfo));
    }
    std::string bytes = good;
    const int64_t entry = kData + (dirInfo.firstCluster - 1) * 1024;
    SetInt(bytes, entry + 68, efDirectory);
    SetInt(bytes, entry + 76, dirInfo.firstCluster);
    SetInt(bytes, entry + 80, dirInfo.storedLength);
    Store("self.vfs", bytes);
    CFatVirtualFileSystem fat("self.vfs", afRead | afNoDigest);
    ASSERT_TRUE(fat.IsOpen());
    ReadEverything(fat, "");
    EXPECT_EQ(fat.Extract(nullptr, "out", 0), -1);
    EXPECT_NE(fat.Verify(), 0);
}

TEST_F(DamagedArchiveTest, LargerMetaBlocksOpenForReadingOnly)
{
    // The same archive with a meta block of 512 bytes: everything after the
    // first 256 meta bytes moves 256 bytes on.
    std::string bytes = good.substr(0, 48 + 256) + std::string(256, '\0') + good.substr(48 + 256);
    SetInt(bytes, 44, 512);
    Store("meta.vfs", bytes);
    CFatVirtualFileSystem fat("meta.vfs", afRead | afWritable | afNoDigest);
    ASSERT_TRUE(fat.IsOpen());
    EXPECT_TRUE(ReadAll(fat, "dir/file.bin") == Pattern(5000));
    EXPECT_EQ(fat.Open("new.txt", 23, 1), -1);
    EXPECT_EQ(fat.Open("dir/file.bin", fmRead | fmWrite, 1), -1);
}
