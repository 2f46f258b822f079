// Where the game reads and writes: the run folder, or the program's folder
// and a private root below the user's data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/startup/GameFolders.h"
#include "platform/Process.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

using vfstest::WritePlain;

// Hands chosen folders and environment values to FindGameFolders and checks what it returns: 0
// with the data folder and the writable root filled in, or -1 with a message. The values travel in
// SFolderInputs, so the tests leave the real environment alone. SetUp lays out two folders that
// hold game data and one plain file that blocks the making of folders below it.
class GameFoldersTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        // Taken after the base's set-up, so that it names the folder in which the relative writes
        // below land.
        here = plat::GetWorkingFolder();
        WritePlain("program/GameData.vfs", "archive");
        WritePlain("run/GameData.vfs", "archive");
        WritePlain("home/file", "a file where a folder should be");
    }
    std::string here;
};

TEST_F(GameFoldersTest, TheRootIsTheRunFolderOrBelowTheUsersDataFolder)
{
    // Game data in the working folder wins even when XDG_DATA_HOME is set, and then data and root
    // are the same. A relative XDG_DATA_HOME counts as unset, so the root falls back to the home
    // folder.
    struct Case {
        const char* what;
        std::string working;
        const char* xdg;
        std::string home;
        std::string data, root;  // empty root: refused
    } cases[] = {
        {"the run folder", here + "/run", "/elsewhere", here + "/home", here + "/run", here + "/run"},
        {"elsewhere, XDG_DATA_HOME set", here, nullptr, "", here + "/program", ""},
        {"elsewhere, XDG_DATA_HOME unset", here, nullptr, here + "/home", here + "/program",
         here + "/home/.local/share/vyx"},
        {"elsewhere, XDG_DATA_HOME relative", here, "relative/data", here + "/home2", here + "/program",
         here + "/home2/.local/share/vyx"},
        {"a root that cannot be made", here, nullptr, here + "/home/file", "", ""},
    };
    const std::string xdg = here + "/xdg";
    // The case keeps only the pointer, so the string must outlive the loop. Here the root is
    // xdg/vyx and the empty home is not needed.
    cases[1].xdg = xdg.c_str();
    cases[1].root = xdg + "/vyx";
    for (const Case& c : cases) {
        app::SGameFolders folders;
        std::string message;
        const app::SFolderInputs inputs{c.working, here + "/program", c.xdg, c.home.c_str()};
        const int result = app::FindGameFolders(inputs, folders, message);
        // Below home/file no folder can be made, and the message has to name the full path that
        // was tried.
        if (c.root.empty()) {
            EXPECT_EQ(result, -1) << c.what;
            EXPECT_NE(message.find(c.home + "/.local/share/vyx"), std::string::npos) << c.what << ": " << message;
            continue;
        }
        ASSERT_EQ(result, 0) << c.what << ": " << message;
        EXPECT_EQ(folders.data, c.data) << c.what;
        EXPECT_EQ(folders.root, c.root) << c.what;
        struct stat info;
        // The root must exist on return, with missing parents made as well: home2 is not there
        // beforehand.
        ASSERT_EQ(stat(c.root.c_str(), &info), 0) << c.what;
        if (c.root != c.data) {
            // The mask drops the file type bits and leaves the permissions, which must be the
            // owner's alone. The run folder is left out, as it was not made by the call.
            EXPECT_EQ(info.st_mode & 0777, 0700u) << c.what;
        }
    }
}

TEST_F(GameFoldersTest, WithoutGameDataTheMessageNamesBothFolders)
{
    app::SGameFolders folders;
    std::string message;
    const std::string home = here + "/home";
    // Neither folder holds GameData.vfs directly: it lies in subfolders of the first, and the
    // second has only the plain file.
    const app::SFolderInputs inputs{here, home, nullptr, home.c_str()};
    EXPECT_EQ(app::FindGameFolders(inputs, folders, message), -1);
    // The quotes matter: the first path is the beginning of the second, so without them one name
    // could satisfy both checks.
    EXPECT_NE(message.find("\"" + here + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"" + here + "/home\""), std::string::npos) << message;
}

TEST_F(GameFoldersTest, WithoutHomeOrDataFolderTheRootIsRefused)
{
    // The cast gives the list one element type, as a bare nullptr would keep it from being
    // deduced.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(home ? home : "unset");
        app::SGameFolders folders;
        std::string message;
        const app::SFolderInputs inputs{here, here + "/program", nullptr, home};
        EXPECT_EQ(app::FindGameFolders(inputs, folders, message), -1);
        EXPECT_NE(message.find("XDG_DATA_HOME"), std::string::npos) << message;
        // The leading space keeps the HOME inside XDG_DATA_HOME from matching.
        EXPECT_NE(message.find(" HOME"), std::string::npos) << message;
    }
}
