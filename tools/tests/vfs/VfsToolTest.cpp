#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

using vfstest::Pattern;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

// Runs the tool with `arguments`; its stdout and stderr land in out.txt and
// err.txt. Returns the exit status, or -1 when it ended by a signal.
int Tool(const std::string& arguments) {
    const std::string command = std::string(VFS_TOOL) + " " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const char* name) {
    tvk::CVirtualFileSystem plain;
    return ReadAll(plain, name);
}

}  // namespace

class VfsToolTest : public vfstest::TempDirTest {};

TEST_F(VfsToolTest, PackThenExtractGivesBackTheSameBytes) {
    WritePlain("src/config.cfg", "fpslimit = 60\n");
    WritePlain("src/Game/Configs/Big.txt", Pattern(300000));
    WritePlain("src/Game/Configs/empty.txt", "");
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
    EXPECT_NE(listing.find("    300000"), std::string::npos) << listing;
    EXPECT_NE(listing.find("z game/configs/big.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("game/configs/"), std::string::npos) << listing;
}

TEST_F(VfsToolTest, VerifyFindsAFlippedByte) {
    WritePlain("src/a.bin", Pattern(5000));
    ASSERT_EQ(Tool("pack src a.vfs"), 0);
    std::string bytes = Output("a.vfs");
    bytes[bytes.size() - 100] ^= 1;
    WritePlain("a.vfs", bytes);
    EXPECT_EQ(Tool("verify a.vfs"), 66);
    EXPECT_NE(Output("err.txt").find("\"a.vfs\": bad CRC"), std::string::npos) << Output("err.txt");
    WritePlain("junk.vfs", "not an archive at all");
    EXPECT_EQ(Tool("list junk.vfs"), 66);
    EXPECT_NE(Output("err.txt").find("Bad version"), std::string::npos) << Output("err.txt");
}

TEST_F(VfsToolTest, CreateAndAdd) {
    ASSERT_EQ(Tool("create new.vfs"), 0);
    tvk::CVirtualFileSystem plain;
    tvk::SFileStat st;
    ASSERT_TRUE(plain.GetStat("new.vfs", &st));
    EXPECT_EQ(st.size, 19764);
    WritePlain("script.lua", "print(1)\n");
    ASSERT_EQ(Tool("add new.vfs script.lua Scripts/Main/init.lua --compress"), 0) << Output("err.txt");
    EXPECT_EQ(Tool("verify new.vfs"), 0);
    tvk::CFatVirtualFileSystem fat("new.vfs", tvk::afRead);
    EXPECT_EQ(ReadAll(fat, "scripts/main/init.lua"), "print(1)\n");
    EXPECT_EQ(fat.IsCompressed("scripts/main/init.lua"), 8);

    ASSERT_EQ(Tool("create small.vfs --clusters 10 --cluster-size 4096 --root-entries 4"), 0);
    ASSERT_TRUE(plain.GetStat("small.vfs", &st));
    EXPECT_EQ(st.size, 52 + 256 + 80 + 4 * 88);
}

TEST_F(VfsToolTest, WrongCommandLinesExitWithUsage) {
    for (const char* arguments : {"", "frobnicate x", "create", "pack onlyone", "create a.vfs --clusters",
                                  "create a.vfs --clusters -3", "create a.vfs --bogus", "list a b"}) {
        EXPECT_EQ(Tool(arguments), 2) << arguments;
        EXPECT_NE(Output("err.txt").find("usage: vfs"), std::string::npos) << arguments;
    }
    EXPECT_EQ(Tool("pack missing out.vfs"), 1);
    EXPECT_NE(Output("err.txt").find("\"missing\""), std::string::npos);
}

TEST_F(VfsToolTest, HashSideFileIsUsed) {
    WritePlain("src/deep/er/file.txt", "deep");
    ASSERT_EQ(Tool("pack src h.vfs --hash"), 0) << Output("err.txt");
    tvk::CVirtualFileSystem plain;
    EXPECT_EQ(plain.FileExists("h.ht"), 1);
    // Only the side file still knows the file once its entry is renamed.
    vfstest::DamageEntryName("h.vfs", "file.txt", "fxle.txt");
    tvk::CFatVirtualFileSystem fat("h.vfs", tvk::afRead | tvk::afNoDigest);
    EXPECT_EQ(ReadAll(fat, "deep/er/file.txt"), "deep");
    EXPECT_EQ(fat.Open("deep/er/file.txt", tvk::fmRead, 0), -1) << "the directory alone cannot answer";
}
