/*
 * Runs the archive tool as a separate process and checks its exit status, its messages and the
 * files it leaves. A test writes plain source files, calls Tool, and reads the results through
 * Output or by opening the archive with the library's own reader. Tool overwrites out.txt and
 * err.txt on each run, so a message has to be checked before the next command. The tests expect 0
 * for success, 2 for a wrong command line, 1 for a source, target or name the tool refuses, and 66
 * for an archive that is damaged or cannot take the change.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using vfstest::Pattern;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

// Runs the tool with `arguments`; its stdout and stderr land in out.txt and
// err.txt. Returns the exit status, or -1 when it ended by a signal.
int Tool(const std::string& arguments)
{
    // The arguments pass through the shell as they are, so a caller has to quote whatever the
    // shell would change.
    const std::string command = std::string(VFS_TOOL) + " " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads any file by its plain path, not only the tool's two outputs; the tests also use it to take
// a byte copy of an archive before a change.
std::string Output(const char* name)
{
    tvk::CVirtualFileSystem plain;
    return ReadAll(plain, name);
}

}  // namespace

class VfsToolTest : public vfstest::TempDirTest {};

// Packs a short, a large and an empty file and extracts them again, first stored and then
// compressed. Names come back in lower case: src/Game/Configs/Big.txt returns as
// out/game/configs/big.txt.
TEST_F(VfsToolTest, PackThenExtractGivesBackTheSameBytes)
{
    WritePlain("src/config.cfg", "fpslimit = 60\n");
    WritePlain("src/Game/Configs/Big.txt", Pattern(300000));
    WritePlain("src/Game/Configs/empty.txt", "");
    // The order matters: the compressed archive is written last, and the listing checked after the
    // loop has to show its "z" mark.
    for (const char* compress : {"", "--compress"}) {
        ASSERT_EQ(Tool(std::string("pack src data.vfs ") + compress), 0) << Output("err.txt");
        EXPECT_EQ(Tool("verify data.vfs"), 0) << Output("err.txt");
        ASSERT_EQ(Tool("extract data.vfs out"), 0) << Output("err.txt");
        tvk::CVirtualFileSystem plain;
        EXPECT_EQ(ReadAll(plain, "out/config.cfg"), "fpslimit = 60\n");
        EXPECT_TRUE(ReadAll(plain, "out/game/configs/big.txt") == Pattern(300000));
        EXPECT_EQ(ReadAll(plain, "out/game/configs/empty.txt"), "");
    }
    ASSERT_EQ(Tool("list data.vfs"), 0);
    const std::string listing = Output("out.txt");
    // The listing gives the file's full 300000 bytes although the archive holds it compressed.
    EXPECT_NE(listing.find("    300000"), std::string::npos) << listing;
    EXPECT_NE(listing.find("z game/configs/big.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("game/configs/"), std::string::npos) << listing;
}

TEST_F(VfsToolTest, VerifyFindsAFlippedByte)
{
    WritePlain("src/a.bin", Pattern(5000));
    ASSERT_EQ(Tool("pack src a.vfs"), 0);
    std::string bytes = Output("a.vfs");
    // One bit is turned over and the length stays the same. The 5000 bytes stored uncompressed
    // make the archive long enough to step back 100 from its end.
    bytes[bytes.size() - 100] ^= 1;
    WritePlain("a.vfs", bytes);
    EXPECT_EQ(Tool("verify a.vfs"), 66);
    EXPECT_NE(Output("err.txt").find("\"a.vfs\": bad CRC"), std::string::npos) << Output("err.txt");
    WritePlain("junk.vfs", "not an archive at all");
    EXPECT_EQ(Tool("list junk.vfs"), 66);
    EXPECT_NE(Output("err.txt").find("Bad version"), std::string::npos) << Output("err.txt");
}

TEST_F(VfsToolTest, CreateAndAdd)
{
    ASSERT_EQ(Tool("create new.vfs"), 0);
    tvk::CVirtualFileSystem plain;
    tvk::SFileStat st;
    ASSERT_TRUE(plain.GetStat("new.vfs", &st));
    EXPECT_EQ(st.size, 19764);
    WritePlain("script.lua", "print(1)\n");
    ASSERT_EQ(Tool("add new.vfs script.lua Scripts/Main/init.lua --compress"), 0) << Output("err.txt");
    EXPECT_EQ(Tool("verify new.vfs"), 0);
    // The added file is read back through the library, not the tool. The path is asked for in
    // lower case though it was added as Scripts/Main, and its folders were not made beforehand.
    tvk::CFatVirtualFileSystem fat("new.vfs", tvk::afRead);
    EXPECT_EQ(ReadAll(fat, "scripts/main/init.lua"), "print(1)\n");
    EXPECT_EQ(fat.IsCompressed("scripts/main/init.lua"), 8);

    ASSERT_EQ(Tool("create small.vfs --clusters 10 --cluster-size 4096 --root-entries 4"), 0);
    ASSERT_TRUE(plain.GetStat("small.vfs", &st));
    // The sum is 740 bytes, less than a single 4096-byte cluster, so a new archive takes no room
    // for the data of its ten clusters.
    EXPECT_EQ(st.size, 52 + 256 + 80 + 4 * 88);
}

TEST_F(VfsToolTest, WrongCommandLinesExitWithUsage)
{
    // In turn: no command, an unknown one, missing operands, an option without its value, a
    // negative count, an unknown option and one operand too many.
    for (const char* arguments : {"", "frobnicate x", "create", "pack onlyone", "create a.vfs --clusters",
                                  "create a.vfs --clusters -3", "create a.vfs --bogus", "list a b"}) {
        EXPECT_EQ(Tool(arguments), 2) << arguments;
        EXPECT_NE(Output("err.txt").find("usage: vfs"), std::string::npos) << arguments;
    }
    // This command line is well formed and only its source folder is absent, so the status is 1
    // and not the 2 of a usage error.
    EXPECT_EQ(Tool("pack missing out.vfs"), 1);
    EXPECT_NE(Output("err.txt").find("\"missing\""), std::string::npos);
}

TEST_F(VfsToolTest, HashSideFileIsUsed)
{
    WritePlain("src/deep/er/file.txt", "deep");
    ASSERT_EQ(Tool("pack src h.vfs --hash"), 0) << Output("err.txt");
    tvk::CVirtualFileSystem plain;
    // The side file takes the archive's name with the extension replaced: h.vfs gives h.ht.
    EXPECT_EQ(plain.FileExists("h.ht"), 1);
    // Only the side file still knows the file once its entry is renamed.
    vfstest::DamageEntryName("h.vfs", "file.txt", "fxle.txt");
    tvk::CFatVirtualFileSystem fat("h.vfs", tvk::afRead | tvk::afNoDigest);
    EXPECT_EQ(ReadAll(fat, "deep/er/file.txt"), "deep");
    // Shows that the read above was answered by the side file: the directory now lists fxle.txt,
    // so a search by name there finds nothing.
    EXPECT_EQ(fat.Open("deep/er/file.txt", tvk::fmRead, 0), -1) << "the directory alone cannot answer";
}

// Puts links where extraction wants to write, first in place of a file and then in place of a
// folder. Both times the tool must fail and leave what the link points to unchanged.
TEST_F(VfsToolTest, ExtractNeverWritesThroughALink)
{
    WritePlain("src/Config.cfg", "mine");
    WritePlain("src/sub/inner.txt", "inner");
    ASSERT_EQ(Tool("pack src a.vfs"), 0);
    WritePlain("outside/victim", "victim");
    std::filesystem::create_directory("out");
    // The target is relative to the link's own folder, hence the "..". The link has the lower-case
    // name under which Config.cfg is extracted.
    vfstest::MakeLink("../outside/victim", "out/config.cfg");
    EXPECT_EQ(Tool("extract a.vfs out"), 1);
    EXPECT_NE(Output("err.txt").find("cannot write \"config.cfg\" into \"out\""), std::string::npos)
        << Output("err.txt");
    std::filesystem::remove_all("out");
    std::filesystem::create_directory("out");
    // The link is in upper case while the archive's folder is "sub", so comparing exact names
    // would not notice that it stands in the way.
    vfstest::MakeLink("../outside", "out/SUB");
    EXPECT_EQ(Tool("extract a.vfs out"), 1);
    EXPECT_NE(Output("err.txt").find("\"sub\""), std::string::npos) << Output("err.txt");
    // Neither the file inner.txt nor anything else has been added beside the victim.
    EXPECT_EQ(vfstest::FolderNames("outside"), std::vector<std::string>{"victim"});
    EXPECT_EQ(Output("outside/victim"), "victim");
}

// Tries targets with dot segments, a leading slash, a drive prefix, an empty segment and no file
// name at all. Each is refused, and afterwards the archive equals its first copy byte for byte.
TEST_F(VfsToolTest, AddRefusesPathsThatCannotNameAnEntry)
{
    WritePlain("small.txt", "small");
    ASSERT_EQ(Tool("create a.vfs"), 0);
    const std::string before = Output("a.vfs");
    for (const char* target : {"../evil.txt", "a/../b.txt", "./x.txt", "/abs.txt", "c:x.txt", "a//b.txt", "dir/"}) {
        EXPECT_EQ(Tool(std::string("add a.vfs small.txt '") + target + "'"), 1) << target;
        EXPECT_NE(Output("err.txt").find("cannot be an archive path"), std::string::npos) << target;
    }
    EXPECT_TRUE(Output("a.vfs") == before);
    EXPECT_EQ(Tool("verify a.vfs"), 0);
    EXPECT_EQ(Tool("list a.vfs"), 0);
}

// Packs a good archive, then overwrites one directory entry's name in a fresh copy for each case.
// List, extract and verify must all stop with the same message, not skip the entry or let one file
// replace another.
TEST_F(VfsToolTest, NamesThatWouldBeLostFailListAndExtract)
{
    WritePlain("src/keep.txt", "keep");
    WritePlain("src/dir/a.txt", "first");
    WritePlain("src/dir/b.txt", "second");
    ASSERT_EQ(Tool("pack src good.vfs"), 0);
    const std::string good = Output("good.vfs");
    struct Case {
        const char* entry;
        std::string name;
        // Written right behind the name field. With a name that fills all 64 bytes and so has no
        // closing zero, a non-zero value here would show up as an extra character if the reader
        // ran past the field.
        int32_t reserved;
        std::string message;
    };
    const Case cases[] = {
        {"dir", "..", 0, "\"bad.vfs\": bad entry name \"..\""},
        {"b.txt", "a.txt", 0, "\"bad.vfs\": entry \"dir/a.txt\" is there twice"},
        {"a.txt", std::string(64, 'x'), 0x41, "\"bad.vfs\": bad entry name \"dir/" + std::string(64, 'x') + "\""},
        {"b.txt", std::string("\0b.txt", 6), 0, "\"bad.vfs\": bad entry name \"dir/\""},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        const size_t at = vfstest::EntryOffset(bytes, c.entry);
        // Clears the whole field first, so that a shorter name such as ".." keeps no letters of
        // the old one. The copy goes by size, as one case starts with a zero byte.
        std::memset(&bytes[at], 0, 64);
        std::memcpy(&bytes[at], c.name.data(), c.name.size());
        std::memcpy(&bytes[at + 64], &c.reserved, 4);
        // The digest is made to match the patched bytes, so that the report is about the name and
        // not about a changed directory.
        vfstest::FixDigest(bytes);
        WritePlain("bad.vfs", bytes);
        for (const char* command : {"list bad.vfs", "extract bad.vfs out", "verify bad.vfs"}) {
            EXPECT_EQ(Tool(command), 66) << command << " " << c.message;
            EXPECT_NE(Output("err.txt").find(c.message), std::string::npos) << command << "\n" << Output("err.txt");
        }
    }
}

// Adds a 300000-byte file that cannot fit, once for lack of disk space and once for lack of
// clusters. The file keep.txt, added beforehand, shows that earlier contents survive the failure.
TEST_F(VfsToolTest, AFullDiskOrArchiveLeavesTheArchiveAsItWas)
{
    WritePlain("small.txt", "small");
    WritePlain("big.bin", Pattern(300000));
    ASSERT_EQ(Tool("create roomy.vfs --clusters 2000"), 0);
    ASSERT_EQ(Tool("add roomy.vfs small.txt keep.txt"), 0);
    ASSERT_EQ(Tool("create tight.vfs --clusters 8"), 0);
    ASSERT_EQ(Tool("add tight.vfs small.txt keep.txt"), 0);
    struct Case {
        const char* archive;
        // Ignoring XFSZ makes a write beyond the limit return an error; by default that signal
        // would kill the tool before it could report or clean up.
        const char* limit;  // a shell prefix that makes the disk full
        const char* report;
    };
    // Files may grow to 100 KiB: the copy fits, the added file does not.
    const Case cases[] = {{"roomy.vfs", "ulimit -f 100; trap '' XFSZ; ", "error writing cluster"},
                          {"tight.vfs", "", "Disk full"}};
    for (const Case& c : cases) {
        const std::string before = Output(c.archive);
        const std::string command = std::string(c.limit) + VFS_TOOL + " add " + c.archive + " big.bin big.bin";
        // The limit has to be set in the very shell that starts the tool, so Tool cannot be used.
        // Bash is named because it counts `ulimit -f` in units of 1024 bytes, which other shells
        // need not do.
        const int status = std::system(("bash -c \"" + command + "\" >out.txt 2>err.txt").c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 66) << c.archive;
        EXPECT_NE(Output("err.txt").find(c.report), std::string::npos) << Output("err.txt");
        EXPECT_NE(Output("err.txt").find(std::string("\"") + c.archive + "\" is left as it was"), std::string::npos);
        EXPECT_TRUE(Output(c.archive) == before) << c.archive;
        // The change is prepared in this file beside the archive, and a failed run has to take it
        // away again.
        EXPECT_EQ(tvk::CVirtualFileSystem().FileExists((std::string(c.archive) + ".partial").c_str()), 0);
        EXPECT_EQ(Tool(std::string("verify ") + c.archive), 0) << c.archive;
        ASSERT_EQ(Tool(std::string("list ") + c.archive), 0) << c.archive;
        EXPECT_NE(Output("out.txt").find("keep.txt"), std::string::npos);
        EXPECT_EQ(Output("out.txt").find("big.bin"), std::string::npos);
    }
    // A leftover of a run that ended before its rename goes with the next change.
    WritePlain("roomy.vfs.partial", "leftover");
    ASSERT_EQ(Tool("add roomy.vfs small.txt more.txt"), 0);
    EXPECT_EQ(tvk::CVirtualFileSystem().FileExists("roomy.vfs.partial"), 0);
}

TEST_F(VfsToolTest, SpecialFilesAndUnstorableNamesFailAtOnce)
{
    ASSERT_EQ(Tool("create a.vfs"), 0);
    // Opening a pipe to read normally waits for a writer, and none comes here, so the tool has to
    // recognise it beforehand or the test would hang.
    vfstest::MakeFifo("pipe");
    EXPECT_EQ(Tool("add a.vfs pipe p.txt"), 1);
    EXPECT_NE(Output("err.txt").find("cannot read \"pipe\""), std::string::npos);
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"src/x:y.txt", "\"src/x:y.txt\" cannot be an archive name"},
                          Case{"src/end.", "\"src/end.\" cannot be an archive name"},
                          Case{"src/Same.txt", "differs from another name only in letter case"},
                          Case{"src/pipe", "\"src/pipe\" is not a regular file"}}) {
        // Each round starts again with one acceptable file, so the refusal can only come from the
        // second one.
        std::filesystem::remove_all("src");
        WritePlain("src/same.txt", "same");
        // Plain paths resolve without regard to case, so the twin is copied.
        if (std::strstr(c.file, "pipe"))
            vfstest::MakeFifo(c.file);
        else
            std::filesystem::copy_file("src/same.txt", c.file);
        EXPECT_EQ(Tool("pack src p.vfs"), 1) << c.file;
        EXPECT_NE(Output("err.txt").find(c.message), std::string::npos) << Output("err.txt");
        // One unusable name stops the whole pack, and no archive with only the good files stays
        // behind.
        EXPECT_EQ(tvk::CVirtualFileSystem().FileExists("p.vfs"), 0) << c.file;
    }
}

// Covers both ways in which a side file goes out of date: a file replaced by add, and the archive
// packed anew without --hash.
TEST_F(VfsToolTest, AChangedArchiveLosesItsSideFile)
{
    WritePlain("src/deep/er/file.txt", "deep");
    WritePlain("new.txt", "replaced");
    ASSERT_EQ(Tool("pack src h.vfs --hash"), 0) << Output("err.txt");
    // The side file would still point at the file's first cluster.
    ASSERT_EQ(Tool("add h.vfs new.txt deep/er/file.txt --compress"), 0) << Output("err.txt");
    EXPECT_EQ(tvk::CVirtualFileSystem().FileExists("h.ht"), 0);
    tvk::CFatVirtualFileSystem fat("h.vfs", tvk::afRead | tvk::afNoDigest);
    // The new text must come back, compressed this time, and not the "deep" that was packed first.
    EXPECT_EQ(ReadAll(fat, "deep/er/file.txt"), "replaced");
    ASSERT_EQ(Tool("pack src h.vfs --hash"), 0);
    ASSERT_EQ(Tool("pack src h.vfs"), 0);
    EXPECT_EQ(tvk::CVirtualFileSystem().FileExists("h.ht"), 0);
}
