/*
 * Exercises the operations that rework an existing archive: linking, renaming, moving, packing a
 * plain folder and extracting it again. Put fills an archive, the operation runs on the open
 * object, and the result is read back through that object or, after extraction, through a plain
 * file system. Where a test edits or reopens the archive file, an inner scope first destroys the
 * object that wrote it.
 */
#include <cstring>
#include <unistd.h>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using namespace tvk;
using vfstest::Pattern;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

constexpr int kArchiveMaintenanceCreate = afRead | afWritable | afCreate;

// Returns the byte count written, or -1 when the open or the close fails. Open does not create
// folders, so the part before the last '/' goes to MakePath first; "dir/a.txt" makes "dir".
// Opening with 23 truncates an existing file.
int Put(CFatVirtualFileSystem& fat, const char* path, const std::string& bytes)
{
    const char* slash = std::strrchr(path, '/');
    if (slash) fat.MakePath(std::string(path, slash).c_str());
    const int h = fat.Open(path, 23, 1);
    if (h < 0) return -1;
    const int n = fat.Write(h, bytes.data(), static_cast<int>(bytes.size()));
    return fat.Close(h) == 0 ? n : -1;
}

}  // namespace

class ArchiveMaintenanceTest : public vfstest::TempDirTest {};

TEST_F(ArchiveMaintenanceTest, LinkedFilesShareOneChain)
{
    CFatVirtualFileSystem fat("l.vfs", kArchiveMaintenanceCreate);
    Put(fat, "a.bin", Pattern(3000));
    EXPECT_EQ(fat.LinkFile("a.bin", "dir/b.bin"), -1);  // no such directory
    fat.MakePath("dir");
    ASSERT_EQ(fat.LinkFile("a.bin", "dir/b.bin"), 0);
    EXPECT_EQ(fat.LinkFile("a.bin", "dir/b.bin"), -1);  // exists
    EXPECT_TRUE(ReadAll(fat, "dir/b.bin") == Pattern(3000));
    EXPECT_EQ(fat.GetFileOffset("a.bin"), fat.GetFileOffset("dir/b.bin"));
    // Both names sit on the same clusters, so an open for writing without truncation is refused
    // for either one; a write through one name would change the other.
    EXPECT_EQ(fat.Open("a.bin", fmRead | fmWrite, 1), -1);
    EXPECT_EQ(fat.Open("dir/b.bin", fmRead | fmWrite, 1), -1);
    EXPECT_EQ(fat.Verify(), 0);
    Put(fat, "dir/b.bin", "new");  // truncation releases only b's references
    EXPECT_TRUE(ReadAll(fat, "a.bin") == Pattern(3000));
    EXPECT_EQ(ReadAll(fat, "dir/b.bin"), "new");
    EXPECT_EQ(fat.Verify(), 0);
}

TEST_F(ArchiveMaintenanceTest, FragmentationAndOsHandles)
{
    CFatVirtualFileSystem fat("f.vfs", kArchiveMaintenanceCreate);
    // Clusters are 1024 bytes here, so 100 bytes take one cluster. Growing one.bin to 2048 bytes
    // needs two, and because two.bin holds cluster 2 the chain jumps from 1 to 3.
    Put(fat, "one.bin", std::string(100, '1'));   // cluster 1
    Put(fat, "two.bin", std::string(100, '2'));   // cluster 2
    Put(fat, "one.bin", std::string(2048, '3'));  // clusters 1, 3 after truncation
    EXPECT_EQ(fat.IsFragmented("one.bin"), 1);
    EXPECT_EQ(fat.IsFragmented("two.bin"), 0);
    // An OS handle reads the archive file straight on, so a file whose clusters are not
    // consecutive gets none.
    EXPECT_EQ(fat.OpenWinHandle("one.bin", 1), kNoOsHandle);
    Put(fat, "run.bin", std::string(3000, 'r'));  // clusters 4, 5, 6
    EXPECT_EQ(fat.IsFragmented("run.bin"), 0);
    const OsHandle h = fat.OpenWinHandle("run.bin", 1);
    ASSERT_NE(h, kNoOsHandle);
    // Cluster numbers start at 1, so cluster 4 begins three clusters past the data offset. The
    // lseek moves nothing and just reports the position.
    EXPECT_EQ(lseek(h, 0, SEEK_CUR), fat.GetDataOffset() + 3 * 1024);
    char c = 0;
    EXPECT_EQ(read(h, &c, 1), 1);
    EXPECT_EQ(c, 'r');
    fat.CloseWinHandle(h);
    EXPECT_EQ(fat.IsFragmented("missing"), -1);
}

TEST_F(ArchiveMaintenanceTest, RenamesAndMoves)
{
    CFatVirtualFileSystem fat("m.vfs", kArchiveMaintenanceCreate);
    Put(fat, "dir/a.txt", "a");
    Put(fat, "dir/b.txt", "b");
    Put(fat, "top.txt", "t");
    EXPECT_FALSE(fat.RenameFile("dir/a.txt", std::string(65, 'n').c_str()));
    EXPECT_FALSE(fat.RenameFile("dir/a.txt", "b.txt"));
    // RenameFile takes a bare name and keeps the file in its folder, while Move below takes a
    // whole path and makes missing folders.
    EXPECT_TRUE(fat.RenameFile("dir/a.txt", "C.txt"));
    EXPECT_EQ(ReadAll(fat, "dir/c.txt"), "a");
    EXPECT_EQ(fat.FileExists("dir/a.txt"), 0);
    EXPECT_TRUE(fat.RenameFile("top.txt", "root.txt"));
    EXPECT_EQ(ReadAll(fat, "root.txt"), "t");

    EXPECT_FALSE(fat.Move("dir/b.txt", "dir/c.txt"));  // onto an existing path
    EXPECT_EQ(ReadAll(fat, "dir/b.txt"), "b");
    EXPECT_TRUE(fat.Move("dir/b.txt", "other/place/b.txt"));
    EXPECT_EQ(ReadAll(fat, "other/place/b.txt"), "b");
    EXPECT_EQ(fat.FileExists("dir/b.txt"), 0);
    EXPECT_TRUE(fat.RenameDirectory("other", "moved"));
    EXPECT_EQ(ReadAll(fat, "moved/place/b.txt"), "b");
    EXPECT_FALSE(fat.Move("moved", "moved/inside"));  // never below itself
    EXPECT_TRUE(fat.Move("moved", "dir/moved"));
    EXPECT_EQ(ReadAll(fat, "dir/moved/place/b.txt"), "b");
    EXPECT_EQ(fat.Verify(), 0);
}

TEST_F(ArchiveMaintenanceTest, PackAndExtractRoundTrip)
{
    WritePlain("src/Config.cfg", "config");
    WritePlain("src/Game/Configs/table.txt", Pattern(70000));
    WritePlain("src/Game/empty.bin", "");
    {
        CFatVirtualFileSystem fat("p.vfs", kArchiveMaintenanceCreate, 4096, 1024, 64);
        EXPECT_EQ(fat.AddDirectory("src", 1, "", 0), 0);
        // An existing file is left alone without overwrite.
        WritePlain("src/Config.cfg", "changed");
        EXPECT_EQ(fat.AddFile("src", "Config.cfg", 0, "", 0), 0);
        EXPECT_EQ(ReadAll(fat, "config.cfg"), "config");
        EXPECT_EQ(fat.Verify(), 0);
    }
    CFatVirtualFileSystem fat("p.vfs", afRead);
    ASSERT_TRUE(fat.IsOpen());
    EXPECT_EQ(fat.Extract(nullptr, "out", 0), 0);
    CVirtualFileSystem plain;
    EXPECT_EQ(ReadAll(plain, "out/config.cfg"), "config");
    EXPECT_TRUE(ReadAll(plain, "out/game/configs/table.txt") == Pattern(70000));
    EXPECT_EQ(ReadAll(plain, "out/game/empty.bin"), "");
    EXPECT_EQ(fat.Extract(nullptr, "out", 0), -1);  // exists, no overwrite
    EXPECT_EQ(fat.Extract(nullptr, "out", 1), 0);
    EXPECT_EQ(fat.Extract("game/configs/table.txt", "single", 0), 0);
    EXPECT_TRUE(ReadAll(plain, "single/game/configs/table.txt") == Pattern(70000));
    EXPECT_EQ(fat.Extract(nullptr, nullptr, 0), 0);  // below "./"
    EXPECT_EQ(ReadAll(plain, "config.cfg"), "config");
}

TEST_F(ArchiveMaintenanceTest, ExtractionNeverLeavesTheDestination)
{
    {
        CFatVirtualFileSystem fat("evil.vfs", kArchiveMaintenanceCreate);
        Put(fat, "good.txt", "g");
        Put(fat, "bad.txt", "b");
        Put(fat, "dots", "d");
    }
    // Rename entries in place to names no archive writer makes.
    CVirtualFileSystem plain;
    const int h = plain.Open("evil.vfs", fmRead | fmWrite);
    // With the default geometry the root directory starts at byte 8500 and its entries are 88
    // bytes each, name first. good.txt is entry 0, so bad.txt is at 8588 and dots at 8676. The
    // lengths 9 and 3 written below include the terminating NUL.
    const int64_t rootOffset = 52 + 256 + 8 * 1024;
    plain.Seek(h, static_cast<int>(rootOffset + 88), 0);
    plain.Write(h, "..\\x.txt", 9);
    plain.Seek(h, static_cast<int>(rootOffset + 2 * 88), 0);
    plain.Write(h, "..", 3);
    plain.Close(h);
    // The edit leaves the stored digest out of date, so afNoDigest is needed to open the archive
    // at all.
    CFatVirtualFileSystem fat("evil.vfs", afRead | afNoDigest);
    EXPECT_EQ(fat.Extract(nullptr, "out", 0), -1);
    // The directory's names are checked before any of its files is written.
    EXPECT_EQ(ReadAll(plain, "out/good.txt"), "<missing>");
    // A backslash separates folders on some systems and is an ordinary character on others, so
    // both places where the file could land are checked.
    EXPECT_EQ(plain.FileExists("x.txt"), 0);
    EXPECT_EQ(plain.FileExists("out/..\\x.txt"), 0);
}
