/*
 * Checks that a file system confined to the current folder refuses names that leave it by "..", by
 * an absolute path or through a symbolic link, and that ordinary folder and replace work still
 * succeeds inside it. The fixture builds a tree with two links into a sibling folder and then
 * makes "work" the current directory, so relative names in the tests start there. After the
 * refused calls the tests look at the sibling folder by other means, because a failed result alone
 * would not show that nothing changed.
 */
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/ContainedFileSystem.h"

using namespace tvk;
using vfstest::FolderNames;
using vfstest::MakeLink;
using vfstest::ReadAll;
using vfstest::WritePlain;

class ContainedFileSystemTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        WritePlain("work/Profiles/Bob_/Options.cfg", "options");
        WritePlain("outside/secret.txt", "secret");
        std::filesystem::create_directory("outside/folder");
        // A link's target is resolved from the folder that holds the link: two steps up from
        // work/Profiles reach the parent of "work", while the link in Bob_ below needs three.
        MakeLink("../../outside", "work/Profiles/Linked");
        MakeLink("../../../outside/secret.txt", "work/Profiles/Bob_/KeyMapping.cfg");
        // This comes last because the paths above start at the parent of "work". The member fs is
        // built before SetUp runs, so the tests hold only if names are resolved against the
        // directory current at the call.
        std::filesystem::current_path("work");
    }

    std::vector<std::string> Outside() { return FolderNames("../outside"); }

    CContainedFileSystem fs;
};

TEST_F(ContainedFileSystemTest, NothingReachesPastALinkOrOutOfTheRoot)
{
    // With create and truncate set, an open that got through would empty its target or leave a new
    // file.
    const int kReplace = fmWrite | fmCreate | fmTruncate;
    for (const char* path : {"Profiles/Linked/secret.txt", "Profiles/Bob_/KeyMapping.cfg", "../outside/secret.txt",
                             "Profiles/../../outside/secret.txt", "/tmp/x"}) {
        EXPECT_EQ(fs.Open(path, fmRead), -1) << path;
        EXPECT_EQ(fs.Open(path, kReplace), -1) << path;
        EXPECT_EQ(fs.FileExists(path), 0) << path;
        EXPECT_EQ(fs.Remove(path), -1) << path;
    }
    SFindData search;
    for (const char* folder : {"Profiles/Linked", "Profiles/Linked/", "Profiles/Linked/folder", "..", "/tmp"}) {
        EXPECT_FALSE(fs.DirectoryExists(folder)) << folder;
        EXPECT_FALSE(fs.FindFirst(folder, "", &search)) << folder;
        EXPECT_EQ(fs.RemoveDirectory(folder), -1) << folder;
        EXPECT_NE(fs.MakePath((std::string(folder) + "/new").c_str()), 0) << folder;
    }
    EXPECT_EQ(Outside(), (std::vector<std::string>{"folder", "secret.txt"}));
    EXPECT_EQ(ReadAll(fs, "Profiles/Bob_/Options.cfg"), "options");
}

TEST_F(ContainedFileSystemTest, FoldersWithATrailingSlashAreMadeListedAndRemoved)
{
    EXPECT_TRUE(fs.DirectoryExists("Profiles/"));
    EXPECT_TRUE(fs.DirectoryExists("profiles\\bob_\\"));
    ASSERT_EQ(fs.MakePath("Profiles/Ann/Saves/"), 0);
    // The second argument decides what an existing folder means: 0 makes it an error, 1 accepts
    // it.
    EXPECT_EQ(fs.MakeDirectory("Profiles/Ann/", 0), -1);
    EXPECT_EQ(fs.MakeDirectory("Profiles/Ann/", 1), 0);
    SFindData search;
    ASSERT_TRUE(fs.FindFirst("Profiles/", "", &search));
    fs.FindClose(&search);
    // Removing a real folder takes its links away as links.
    EXPECT_EQ(fs.RemoveDirectory("Profiles/Bob_/"), 0);
    EXPECT_FALSE(std::filesystem::exists("Profiles/Bob_"));
    EXPECT_EQ(Outside(), (std::vector<std::string>{"folder", "secret.txt"}));
}

TEST_F(ContainedFileSystemTest, ReplaceSwapsWholeFilesAndReplacesALinkItself)
{
    WritePlain("Profiles/Bob_/Options.cfg.partial", "new options");
    ASSERT_EQ(fs.Replace("Profiles/Bob_/Options.cfg.partial", "Profiles/Bob_/Options.cfg"), 0);
    EXPECT_EQ(ReadAll(fs, "Profiles/Bob_/Options.cfg"), "new options");
    EXPECT_EQ(fs.FileExists("Profiles/Bob_/Options.cfg.partial"), 0);

    WritePlain("Profiles/Bob_/KeyMapping.cfg.partial", "keys");
    // The target name is a link to outside/secret.txt. The link is swapped for a regular file, so
    // the secret keeps its text.
    ASSERT_EQ(fs.Replace("Profiles/Bob_/KeyMapping.cfg.partial", "Profiles/Bob_/KeyMapping.cfg"), 0);
    EXPECT_FALSE(std::filesystem::is_symlink("Profiles/Bob_/KeyMapping.cfg"));
    EXPECT_EQ(ReadAll(fs, "Profiles/Bob_/KeyMapping.cfg"), "keys");
    EXPECT_EQ(ReadAll(fs, "../outside/secret.txt"), "<missing>");
    CVirtualFileSystem plain;
    EXPECT_EQ(ReadAll(plain, "../outside/secret.txt"), "secret");

    // Nothing to move, or a target behind a link: nothing changes.
    EXPECT_EQ(fs.Replace("Profiles/none.partial", "Profiles/Bob_/Options.cfg"), -1);
    WritePlain("Profiles/x.partial", "x");
    EXPECT_EQ(fs.Replace("Profiles/x.partial", "Profiles/Linked/secret.txt"), -1);
    EXPECT_EQ(ReadAll(plain, "../outside/secret.txt"), "secret");
    EXPECT_EQ(ReadAll(fs, "Profiles/Bob_/Options.cfg"), "new options");
}
