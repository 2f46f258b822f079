/*
 * Checks that a file is rewritten through a temporary beside it, named with ".partial" added, and
 * gets its new content only when Commit succeeds. Begin makes the temporary, filled with a copy of
 * the original when its argument is true; the caller then writes into it, and Commit puts it in
 * the original's place. An object destroyed without Commit takes its temporary away and leaves the
 * original as it was.
 */
#include <sys/stat.h>

#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/FileReplacement.h"

using namespace tvk;
using vfstest::FolderNames;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

std::string BytesFileReplacement(const char* path)
{
    CVirtualFileSystem plain;
    return ReadAll(plain, path);
}

void Overwrite(const char* path, const std::string& bytes) { WritePlain(path, bytes); }

}  // namespace

class FileReplacementTest : public vfstest::TempDirTest {};

TEST_F(FileReplacementTest, TheFileChangesWholeOnCommitAndNotAtAllOtherwise)
{
    WritePlain("data.bin", "old");
    // Setting the mode explicitly keeps the permission check after Commit independent of the
    // process umask.
    ASSERT_EQ(chmod("data.bin", 0644), 0);
    {
        CFileReplacement replacement("data.bin");
        ASSERT_EQ(replacement.Begin(true), 0);
        EXPECT_STREQ(replacement.GetTemporaryPath(), "data.bin.partial");
        EXPECT_EQ(BytesFileReplacement("data.bin.partial"), "old");
        Overwrite("data.bin.partial", "half");
    }
    EXPECT_EQ(BytesFileReplacement("data.bin"), "old");
    EXPECT_EQ(FolderNames("."), std::vector<std::string>{"data.bin"});

    CFileReplacement replacement("data.bin");
    ASSERT_EQ(replacement.Begin(true), 0);
    Overwrite("data.bin.partial", "new");
    ASSERT_EQ(replacement.Commit(), 0);
    EXPECT_EQ(BytesFileReplacement("data.bin"), "new");
    EXPECT_EQ(FolderNames("."), std::vector<std::string>{"data.bin"});
    struct stat st;
    ASSERT_EQ(stat("data.bin", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the file keeps its permissions";
    EXPECT_EQ(replacement.Commit(), -1) << "committed once";
}

TEST_F(FileReplacementTest, LeftoversGoAndLinksStay)
{
    // A run that ended before its rename left its temporary behind.
    WritePlain("game.vfs", "game");
    WritePlain("game.vfs.partial", "leftover");
    {
        CFileReplacement replacement("game.vfs");
        // The leftover is gone before Begin is called, so the constructor alone clears it.
        EXPECT_EQ(FolderNames("."), std::vector<std::string>{"game.vfs"});
        ASSERT_EQ(replacement.Begin(true), 0);
        // A fatal report ends the program without destructors.
        CFileReplacement::RemoveUnfinished();
        EXPECT_EQ(FolderNames("."), std::vector<std::string>{"game.vfs"});
        // RemoveUnfinished is static and still reaches this object's temporary; with that gone,
        // Commit has nothing to move and fails.
        EXPECT_EQ(replacement.Commit(), -1);
    }
    // A link is followed: its file is replaced in its own folder.
    WritePlain("real/data.vfs", "real");
    vfstest::MakeLink("real/data.vfs", "link.vfs");
    CFileReplacement replacement("link.vfs");
    ASSERT_EQ(replacement.Begin(true), 0);
    // The path is asked for, not spelled out, because the temporary belongs to the linked file and
    // not to "link.vfs".
    Overwrite(replacement.GetTemporaryPath(), "changed");
    ASSERT_EQ(replacement.Commit(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink("link.vfs"));
    EXPECT_EQ(BytesFileReplacement("real/data.vfs"), "changed");
    EXPECT_EQ(FolderNames("real"), std::vector<std::string>{"data.vfs"});
    // A new file needs no original; a missing one cannot be copied.
    CFileReplacement fresh("new.vfs");
    // A failed Begin leaves the object usable: the next call, without a copy, succeeds on it.
    EXPECT_EQ(fresh.Begin(true), -1);
    ASSERT_EQ(fresh.Begin(false), 0);
    WritePlain("new.vfs.partial", "built");
    ASSERT_EQ(fresh.Commit(), 0);
    EXPECT_EQ(BytesFileReplacement("new.vfs"), "built");
}
