/*
 * Pins down how CVirtualFileSystem treats real files: handles and their limit, buffering, seeking,
 * names in any case, listings, renames and copies, and the refusal of links and special files.
 * Each test gets a fresh file system, whose destructor reports files left open, so handles have to
 * be closed before a test ends. Written content is often read back by a separate open or a second
 * instance, which shows what reached the disk and not what waits in a buffer. The last two tests
 * need no files and check the path and number helpers alone.
 */
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/PathUtils.h"
#include "tvk/vfs/VirtualFileSystem.h"

using namespace tvk;
using vfstest::ReadAll;
using vfstest::WritePlain;

class PlainFileSystemTest : public vfstest::TempDirTest {
protected:
    CVirtualFileSystem fs;
};

TEST_F(PlainFileSystemTest, HandlesAreLimitedAndCheckedByEveryOperation)
{
    WritePlain("a.txt", "x");
    std::vector<int> handles;
    for (int i = 0; i < kMaxOpenFiles; ++i) handles.push_back(fs.Open("a.txt", fmRead));
    // The first handle is 1 and the last that fits is 99; one more Open fails and disturbs none of
    // the others, which all close normally.
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 99);
    EXPECT_EQ(fs.Open("a.txt", fmRead), -1);
    for (int h : handles) EXPECT_EQ(fs.Close(h), 0);
    char c;
    // 0 and 100 lie just outside the valid range, and -1 is what a failed Open returns, so using
    // such a result fails cleanly in these calls.
    for (int bad : {0, 100, -1}) {
        EXPECT_EQ(fs.Read(bad, &c, 1), -1);
        EXPECT_EQ(fs.Write(bad, &c, 1), -1);
        EXPECT_EQ(fs.Seek(bad, 0, 0), -1);
        EXPECT_EQ(fs.GetChar(bad), -1);
        EXPECT_EQ(fs.Close(bad), -1);
    }
    EXPECT_EQ(fs.Open("a.txt", 0), -1);  // neither read nor write
    EXPECT_STREQ(fs.GetDescription(), "Virtual file system\n");
}

TEST_F(PlainFileSystemTest, AppendSeekAndLength)
{
    WritePlain("ten.bin", "0123456789");
    int h = fs.Open("ten.bin", fmWrite | fmAppend);
    // Append mode puts the position at the end on opening, before the first write.
    EXPECT_EQ(fs.Tell(h), 10);
    EXPECT_EQ(fs.Write(h, "abcde", 5), 5);
    // The length includes the five bytes just written, although the file has not been flushed or
    // closed yet.
    EXPECT_EQ(fs.GetLength(h), 15);
    EXPECT_EQ(fs.Close(h), 0);
    EXPECT_EQ(ReadAll(fs, "ten.bin"), "0123456789abcde");

    h = fs.Open("ten.bin", fmRead);
    EXPECT_EQ(fs.Seek(h, 10, 0), 10);
    // Origin 0 counts from the start, 1 from the position, 2 from the end. Here 10 - 4 = 6, and
    // reading '6' moves on to 7; below, 15 - 1 = 14 is the last byte.
    EXPECT_EQ(fs.Seek(h, -4, 1), 6);
    EXPECT_EQ(fs.GetChar(h), '6');
    EXPECT_EQ(fs.Seek(h, -1, 2), 14);
    EXPECT_EQ(fs.GetChar(h), 'e');
    // The end is reported as soon as the last byte is read, without a failed read first.
    EXPECT_EQ(fs.AtEnd(h), 1);
    EXPECT_EQ(fs.GetChar(h), -1);
    // From position 15 this would be -5, before the start.
    EXPECT_EQ(fs.Seek(h, -20, 1), -1);
    fs.Close(h);
}

TEST_F(PlainFileSystemTest, CharactersLinesAndUngetc)
{
    WritePlain("lines.txt", std::string("ab\ncd") + '\xFF');
    int h = fs.Open("lines.txt", fmRead);
    char line[11];
    // The newline is kept and counted. The limit leaves out the terminator, so the buffer needs
    // one byte more: limit 2 below yields "cd" plus a zero.
    EXPECT_EQ(fs.ReadLine(line, 10, h), 3);
    EXPECT_STREQ(line, "ab\n");
    EXPECT_EQ(fs.ReadLine(line, 2, h), 2);
    EXPECT_STREQ(line, "cd");
    EXPECT_EQ(fs.Peek(h), 0xFF);
    EXPECT_EQ(fs.GetChar(h), 0xFF);  // 0..255; -1 only at the end
    EXPECT_EQ(fs.GetChar(h), -1);
    // At the end the result is 0; -1, as seen below, means the handle was not opened for reading.
    EXPECT_EQ(fs.ReadLine(line, 10, h), 0);
    fs.Close(h);

    const std::string big = vfstest::Pattern(5000);
    WritePlain("big.bin", big);
    h = fs.Open("big.bin", fmRead);
    // At position 0 there is no byte to step back to.
    EXPECT_EQ(fs.Ungetc(h), -1);
    std::vector<char> buffer(3000);
    EXPECT_EQ(fs.Read(h, buffer.data(), 3000), 3000);
    EXPECT_EQ(std::memcmp(buffer.data(), big.data(), 3000), 0);
    // Ungetc moves back one byte and returns it, from 3000 to 2999. The cast is needed because
    // plain char may be signed, while the result is in 0..255.
    EXPECT_EQ(fs.Ungetc(h), static_cast<uint8_t>(big[2999]));
    EXPECT_EQ(fs.Tell(h), 2999);
    fs.Seek(h, 100, 0);
    EXPECT_EQ(fs.Ungetc(h), static_cast<uint8_t>(big[99]));  // reloads the byte before the buffer
    EXPECT_EQ(fs.Tell(h), 99);
    fs.Close(h);
    int w = fs.Open("big.bin", fmWrite);
    EXPECT_EQ(fs.ReadLine(line, 10, w), -1);
    EXPECT_EQ(fs.Ungetc(w), -1);
    fs.Close(w);
}

TEST_F(PlainFileSystemTest, WritesAreBufferedAndFlushedOnce)
{
    const std::string bytes = vfstest::Pattern(2048);
    int h = fs.Open("w.bin", fmRead | fmWrite | fmCreate | fmTruncate);
    // One byte short of a full buffer, so a second instance still sees the empty file that
    // truncation left. The next single byte makes 2048 and sends all of it out without a Flush.
    EXPECT_EQ(fs.Write(h, bytes.data(), 2047), 2047);
    CVirtualFileSystem other;
    EXPECT_EQ(ReadAll(other, "w.bin"), "");  // still in the buffer
    EXPECT_EQ(fs.Write(h, bytes.data() + 2047, 1), 1);
    EXPECT_EQ(ReadAll(other, "w.bin"), bytes);  // the full buffer went out
    EXPECT_EQ(fs.Flush(h), 0);
    // These four bytes reach the disk through Close. Comparing with bytes + "tail" also shows that
    // the full buffer was not written a second time by Flush or Close.
    EXPECT_EQ(fs.Write(h, "tail", 4), 4);
    EXPECT_EQ(fs.Close(h), 0);
    EXPECT_EQ(ReadAll(other, "w.bin"), bytes + "tail");

    // Large transfers in both directions.
    const std::string large = vfstest::Pattern(100000, 7);
    h = fs.Open("large.bin", fmWrite | fmCreate | fmTruncate);
    // Ten bytes wait in the buffer when the large write comes; they must go out ahead of it or the
    // file would be out of order.
    EXPECT_EQ(fs.Write(h, large.data(), 10), 10);
    EXPECT_EQ(fs.Write(h, large.data() + 10, 99990), 99990);
    fs.Close(h);
    EXPECT_EQ(ReadAll(fs, "large.bin"), large);
}

TEST_F(PlainFileSystemTest, ExistenceAndPaths)
{
    WritePlain("dir/file.txt", "x");
    EXPECT_EQ(fs.FileExists(""), 0);
    EXPECT_EQ(fs.FileExists("dir"), 0);
    EXPECT_EQ(fs.FileExists("dir/file.txt"), 1);
    EXPECT_FALSE(fs.DirectoryExists(""));
    EXPECT_TRUE(fs.DirectoryExists("dir"));

    EXPECT_EQ(fs.MakePath("a/b/c/"), 0);
    EXPECT_TRUE(fs.DirectoryExists("a/b/c"));
    // The root alone leaves no folder name to make, and the call fails.
    EXPECT_EQ(fs.MakePath("/"), -1);
    // Backslashes separate folders too; a/b exists already, so just "d" is added.
    EXPECT_EQ(fs.MakePath("a\\b\\d"), 0);
    EXPECT_TRUE(fs.DirectoryExists("a/b/d"));

    SFileStat st;
    ASSERT_TRUE(fs.GetStat("dir", &st));
    EXPECT_TRUE(st.isDirectory);
    ASSERT_TRUE(fs.GetStat("dir/file.txt", &st));
    EXPECT_FALSE(st.isDirectory);
    EXPECT_TRUE(st.isRegular);
    EXPECT_EQ(st.size, 1);
}

TEST_F(PlainFileSystemTest, MixedCaseAndBackslashesFindExistingFiles)
{
    WritePlain("Data/Textures/Wall.DDS", "wall");
    EXPECT_EQ(ReadAll(fs, "data\\textures\\wall.dds"), "wall");
    EXPECT_EQ(fs.FileExists("DATA/TEXTURES/WALL.dds"), 1);
    EXPECT_TRUE(fs.DirectoryExists("data/textures"));
    // A new file below a mixed-case folder lands in that folder.
    WritePlain("data/textures/new.txt", "n");
    EXPECT_EQ(ReadAll(fs, "Data/Textures/new.txt"), "n");
}

TEST_F(PlainFileSystemTest, SearchMatchesMaskInSortedOrder)
{
    for (const char* name : {"b.txt", "C.Txt", "A.TXT", "x.dat"}) WritePlain(name, "x");
    // "sub" does not match "*.txt" but is expected in the list: the mask filters files, not
    // folders.
    fs.MakePath("sub");
    SFindData search;
    ASSERT_TRUE(fs.FindFirst(".", "*.txt", &search));
    std::vector<std::string> names;
    while (const char* found = fs.FindNext(&search)) names.push_back(fs.GetFoundName(found));
    fs.FindClose(&search);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.TXT", "b.txt", "sub"}));

    EXPECT_FALSE(fs.FindFirst("missing", "*", &search));

    char text[256];
    // The star becomes ".*" and the dot is escaped, so that it stands for a real dot and not for
    // any character.
    fs.MaskToRegex("mod*.vfs", text);
    EXPECT_STREQ(text, "mod.*\\.vfs");
}

// What a listing says of each kind of entry: the kinds come from the
// listing, the sizes and the read-only bit only when asked.
TEST_F(PlainFileSystemTest, AListingTellsEveryKindOfEntry)
{
    fs.MakePath("box/folder");
    WritePlain("box/plain.txt", "12345");
    WritePlain("box/locked.txt", "123");
    std::filesystem::permissions("box/locked.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    vfstest::MakeFifo("box/pipe");
    vfstest::MakeLink("plain.txt", "box/to_file");
    // A link to a folder is expected as a file of size 0, so code that descends into found
    // directories does not pass through it. A link to a file reports the size of its target, 5
    // here.
    vfstest::MakeLink("folder", "box/to_folder");
    vfstest::MakeLink("missing.txt", "box/dangling");
    // A size of -1 marks a directory; the loop below fills it in itself and does not ask
    // GetFoundSize.
    struct SSeen {
        bool file, directory, readOnly;
        int size;
    };
    // After the listing's first entry a file is whatever is no directory.
    const std::map<std::string, SSeen> expected = {
        {".", {false, true, false, -1}},        {"..", {false, true, false, -1}},
        {"dangling", {true, false, false, 0}},  {"folder", {false, true, false, -1}},
        {"locked.txt", {true, false, true, 3}}, {"pipe", {true, false, false, 0}},
        {"plain.txt", {true, false, false, 5}}, {"to_file", {true, false, false, 5}},
        {"to_folder", {true, false, false, 0}},
    };
    std::map<std::string, SSeen> seen;
    SFindData search;
    ASSERT_TRUE(fs.FindFirst("box", "*", &search));
    while (const char* found = fs.FindNext(&search)) {
        const bool directory = fs.IsFoundDirectory(found);
        seen[fs.GetFoundName(found)] = {fs.IsFoundFile(found), directory, fs.IsFoundReadOnly(found),
                                        directory ? -1 : fs.GetFoundSize(found)};
    }
    fs.FindClose(&search);
    // Equal counts rule out extra entries. A missing name would then show up below, because
    // seen[name] inserts a record with both kinds false, and each expected entry has one of them
    // true.
    ASSERT_EQ(seen.size(), expected.size());
    for (const auto& [name, want] : expected) {
        const SSeen& got = seen[name];
        EXPECT_EQ(got.file, want.file) << name;
        EXPECT_EQ(got.directory, want.directory) << name;
        EXPECT_EQ(got.readOnly, want.readOnly) << name;
        EXPECT_EQ(got.size, want.size) << name;
    }
    std::filesystem::permissions("box/locked.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(PlainFileSystemTest, SizesRenamesMovesAndCopies)
{
    WritePlain("tree/a.bin", std::string(10, 'a'));
    WritePlain("tree/sub/b.bin", std::string(20, 'b'));
    int count = 0;
    // 10 + 20 bytes: files in subfolders are included, and the count of 2 leaves out the folder
    // "sub".
    EXPECT_EQ(fs.GetSize("tree", &count), 30);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(fs.GetSize("nothing", &count), 0);

    // The new name is a bare name within the same folder, so the result is tree/c.bin. A name
    // already taken is refused, as the d.bin case shows.
    EXPECT_TRUE(fs.RenameFile("tree/a.bin", "c.bin"));
    EXPECT_EQ(ReadAll(fs, "tree/c.bin"), std::string(10, 'a'));
    WritePlain("tree/d.bin", "d");
    EXPECT_FALSE(fs.RenameFile("tree/c.bin", "d.bin"));
    EXPECT_TRUE(fs.RenameDirectory("tree/sub", "inner"));
    EXPECT_TRUE(fs.DirectoryExists("tree/inner"));

    // Unlike RenameFile, Move takes a whole target path and makes its missing folders. It too
    // refuses an existing target.
    EXPECT_TRUE(fs.Move("tree/d.bin", "elsewhere/deep/d.bin"));
    EXPECT_EQ(ReadAll(fs, "elsewhere/deep/d.bin"), "d");
    EXPECT_FALSE(fs.Move("tree/c.bin", "elsewhere/deep/d.bin"));
    EXPECT_FALSE(fs.Move("missing", "x"));

    // A copy over a longer file keeps none of its tail.
    WritePlain("long.txt", "0123456789");
    WritePlain("short.txt", "abc");
    EXPECT_TRUE(fs.CopyFile("short.txt", "long.txt"));
    EXPECT_EQ(ReadAll(fs, "long.txt"), "abc");

    EXPECT_EQ(fs.Remove("long.txt"), 0);
    EXPECT_EQ(fs.Remove("long.txt"), -1);
    EXPECT_EQ(fs.RemoveDirectory("tree"), -1);  // still holds a folder
    // The folder still holds b.bin, which goes with it: contained files do not stop the removal, a
    // contained folder does.
    EXPECT_EQ(fs.RemoveDirectory("tree/inner"), 0);
    EXPECT_FALSE(fs.DirectoryExists("tree/inner"));
}

TEST_F(PlainFileSystemTest, OsHandlesAndDigests)
{
    WritePlain("abc.txt", "abc");
    const OsHandle handle = fs.OpenWinHandle("abc.txt", 1);
    ASSERT_NE(handle, kNoOsHandle);
    // An OsHandle is not one of the numbers Open hands out, so it goes back through its own call.
    fs.CloseWinHandle(handle);
    EXPECT_EQ(fs.OpenWinHandle("missing", 1), kNoOsHandle);
    uint8_t digest[16];
    ASSERT_TRUE(fs.ComputeFileMD5("abc.txt", digest));
    EXPECT_EQ(digest[0], 0x90);  // MD5("abc") = 900150983cd24fb0...
    EXPECT_EQ(digest[15], 0x72);
    EXPECT_FALSE(fs.ComputeFileMD5("missing", digest));
}

TEST_F(PlainFileSystemTest, LeftOpenHandlesAreReportedAtDestruction)
{
    WritePlain("a.txt", "x");
    // The file system is built inside the block so that its destructor, which makes the report,
    // runs where the macro expects it.
    EXPECT_REPORT(
        {
            CVirtualFileSystem leaky;
            leaky.Open("a.txt", fmRead);
        },
        "not all filehandles are closed");
}

TEST_F(PlainFileSystemTest, OnlyRegularFilesOpenAndWritesNeverFollowALink)
{
    vfstest::MakeFifo("config.cfg");
    std::filesystem::create_directory("folder");
    WritePlain("target.txt", "target");
    vfstest::MakeLink("target.txt", "link.txt");
    vfstest::MakeLink("missing.txt", "dangling.txt");
    // A FIFO would block until a peer comes; a device or folder means nothing as a file.
    for (const char* path : {"config.cfg", "/dev/null", "folder"}) {
        // The kind of file decides, not the mode: reading, updating, replacing and appending are
        // all refused.
        for (int mode : {0 | fmRead, fmRead | fmWrite, fmWrite | fmCreate | fmTruncate, fmWrite | fmAppend})
            EXPECT_EQ(fs.Open(path, mode), -1) << path << " " << mode;
        EXPECT_EQ(fs.FileExists(path), 0) << path;
        EXPECT_EQ(fs.OpenWinHandle(path, 0), kNoOsHandle) << path;
    }
    EXPECT_EQ(ReadAll(fs, "link.txt"), "target") << "reading follows a link";
    // "LINK.TXT" finds link.txt without regard to case and must be refused like it. Following
    // "dangling.txt" with create set would make missing.txt.
    for (const char* path : {"link.txt", "dangling.txt", "LINK.TXT"})
        EXPECT_EQ(fs.Open(path, fmRead | fmWrite | fmCreate | fmTruncate), -1) << path;
    EXPECT_EQ(ReadAll(fs, "target.txt"), "target");
    EXPECT_FALSE(std::filesystem::exists("missing.txt"));
}

TEST_F(PlainFileSystemTest, PathsBelowAFolderNeverLeaveIt)
{
    WritePlain("root/sub/in.txt", "in");
    WritePlain("outside/secret.txt", "secret");
    vfstest::MakeLink("../outside", "root/up");
    vfstest::MakeLink("../../outside/secret.txt", "root/sub/file.txt");
    const int kReplace = fmWrite | fmCreate | fmTruncate;
    // Names here pass through a link, are a link themselves, climb out or start at the root. The
    // last two would reach a real file, but empty and "." parts are refused as well. Unlike Open,
    // OpenBelow refuses a link for reading too.
    for (const char* path : {"up/secret.txt", "UP/secret.txt", "sub/file.txt", "SUB/FILE.TXT", "../outside/x.txt",
                             "sub/../../x.txt", "/tmp/x.txt", "", "sub//in.txt", "./sub/in.txt"}) {
        EXPECT_EQ(fs.OpenBelow("root", path, kReplace), -1) << path;
        EXPECT_EQ(fs.OpenBelow("root", path, fmRead), -1) << path;
    }
    EXPECT_NE(fs.MakePathBelow("root", "up/new"), 0);
    EXPECT_NE(fs.MakePathBelow("root", "../made"), 0);
    EXPECT_EQ(vfstest::FolderNames("outside"), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(ReadAll(fs, "outside/secret.txt"), "secret");
    // Real folders are found without regard to case, and made when missing.
    ASSERT_EQ(fs.MakePathBelow("root", "SUB/New\\Deeper"), 0);
    const int h = fs.OpenBelow("root", "Sub/new/deeper/x.txt", kReplace);
    ASSERT_GT(h, 0);
    EXPECT_EQ(fs.Write(h, "x", 1), 1);
    EXPECT_EQ(fs.Close(h), 0);
    EXPECT_EQ(ReadAll(fs, "root/sub/New/Deeper/x.txt"), "x");
    const int in = fs.OpenBelow("root", "SUB/IN.TXT", fmRead);
    ASSERT_GT(in, 0);
    fs.Close(in);
}

TEST(PathUtilsTest, SplitNormaliseAndPrefixes)
{
    char dir[64], name[64], ext[64];
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    };
    // The extension starts after the last dot, so "c.tar.gz" gives "c.tar" and "gz", and ".hidden"
    // has an empty name. The slash before the name is dropped, which leaves "/x.txt" with an empty
    // directory.
    for (const Case& c : {Case{"a/b\\c.tar.gz", "a/b", "c.tar", "gz"}, Case{"/x.txt", "", "x", "txt"},
                          Case{"noext", "", "noext", ""}, Case{"d/.hidden", "d", "", "hidden"}}) {
        tvk::SplitPath(c.path, dir, name, ext, 64, 64, 64);
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        EXPECT_STREQ(tvk::GetPathDirectory(c.path).CStr(), c.dir) << c.path;
        EXPECT_STREQ(tvk::GetPathFileName(c.path).CStr(), c.name) << c.path;
    }
    // A directory that is too long is cut to 1023 characters and does not fail.
    EXPECT_STREQ(tvk::GetPathDirectory(std::string(2000, 'd').append("/x.y").c_str()).CStr(),
                 std::string(1023, 'd').c_str());
    char out[261];
    tvk::NormalizeSlashes("a\\b//c", out, '/', sizeof out);
    EXPECT_STREQ(out, "a/b/c");
    // The trailing slash is ignored, so "c" is the part replaced by "d".
    tvk::SiblingPath("a/b/c/", "d", out);
    EXPECT_STREQ(out, "a/b/d");
    // The prefix matches without regard to case, and the slash after it is removed as well.
    EXPECT_TRUE(tvk::RemovePathPrefix("C:/Game/data/x", "c:/game", out, sizeof out));
    EXPECT_STREQ(out, "data/x");
    // Without a match the path is still copied, so out can be used whatever the result.
    EXPECT_FALSE(tvk::RemovePathPrefix("other/x", "c:/game", out, sizeof out));
    EXPECT_STREQ(out, "other/x");
    // The lowest int has no positive counterpart, so a conversion that simply negated it would
    // overflow. It is written as a subtraction because 2147483648 does not fit an int.
    EXPECT_STREQ(tvk::IntToText(-2147483647 - 1, 10), "-2147483648");
    EXPECT_STREQ(tvk::IntToText(0, 10), "0");
    EXPECT_STREQ(tvk::UIntToText(255, 16), "FF");
}

TEST(PathUtils, RelativePathsBelowTheirFolder)
{
    const struct {
        const char* path;
        bool below;
    } cases[] = {
        {"Game/Scripts/a.lua", true}, {"a\\b.lua", true},  {"a..b/c", true}, {"..a", true}, {"", false},
        {"/etc/passwd", false},       {"\\x", false},      {"C:x", false},   {"..", false}, {"../x", false},
        {"a/../../x", false},         {"a\\..\\x", false}, {"a/..", false},
    };
    // Two dots count only as a whole part, so "a..b/c" and "..a" pass. "a/.." is refused too,
    // since it names the folder itself and nothing below it.
    for (const auto& c : cases) EXPECT_EQ(IsRelativePathBelow(c.path), c.below) << c.path;
    EXPECT_FALSE(IsRelativePathBelow(nullptr));
}
