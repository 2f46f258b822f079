// The whole program in a window under the display, windowed and without the
// intro, on the packed content: from a run folder, from elsewhere (the
// writable root then lies below XDG_DATA_HOME), ended by an exception, and
// a new game's first battle built over the real game database.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "app/flow/GameContext.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace fs = std::filesystem;

namespace {

// Runs the program through Run, which takes the folder to start in and a hook that receives the
// manager, and returns the exit code. A hook must see to it that the loop ends, by posting the
// quit command or by a timer that throws. What a test wants to know about the running game is
// copied into its own variables inside the hook. Exit code, first state and written files are
// checked after Run has returned.
class GameRunTest : public gametest::CGameRunTest {
protected:
    // Every file below `folder`, relative to it.
    static std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> files;
        // Iterating over a missing folder would throw, so it counts as one without files.
        if (!fs::exists(folder)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(fs::relative(entry.path(), folder));
        return files;
    }
};

// Posts the command instead of running it, which leaves the quitting to the program's own loop.
void PostQuit(CGameWndManager& manager) { manager.GetDesktop()->PostCommand(1, nullptr); }

}  // namespace

TEST_F(GameRunTest, FromTheRunFolderItStartsWithTheMainMenuAndQuitsOnCommandOne)
{
    EXPECT_EQ(Run(run, PostQuit), 0);
    EXPECT_EQ(firstState, asMainMenu);
    EXPECT_TRUE(fs::exists(run / "Profiles/ProfilesInfo.txt"));
    // With the run folder as root, the folder below XDG_DATA_HOME must not even be created.
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST_F(GameRunTest, TheWindowTakesTheSizeConfigCfgAsksFor)
{
    // The options bound at the start hold their own defaults (1280 x 960):
    // the file's size must still win, and the command line over the file.
    vfstest::WritePlain((run / "config.cfg").string(),
                        "#!TXT#CFG_FILE#\n"
                        "STRUCT \"root\"\n"
                        "    STRUCT \"system\"\n"
                        "        KEY \"resolution_x\" INT 1152\n"
                        "        KEY \"resolution_y\" INT 864\n"
                        "    END_OF_STRUCT \"system\"\n"
                        "END_OF_STRUCT \"root\"\n");
    // The first case takes 1152 x 864 from the file, the second 800 x 600 from the command line
    // while the file still asks for the larger size.
    const struct {
        const char* arguments;
        int width, height;
    } cases[] = {
        {"--option fullscreen=false --option nointro=true", 1152, 864},
        {"--option fullscreen=false --option nointro=true --option system/resolution_x=800 "
         "--option system/resolution_y=600",
         800, 600},
    };
    for (const auto& c : cases) {
        arguments = c.arguments;
        // Zero matches neither case, so a hook that never ran makes the checks fail.
        int width = 0, height = 0;
        EXPECT_EQ(Run(run,
                      [&](CGameWndManager& manager) {
                          // Read inside the hook, while the desktop window is there to ask.
                          width = manager.GetDesktop()->GetWidth();
                          height = manager.GetDesktop()->GetHeight();
                          PostQuit(manager);
                      }),
                  0);
        EXPECT_EQ(width, c.width) << c.arguments;
        EXPECT_EQ(height, c.height) << c.arguments;
    }
}

TEST_F(GameRunTest, FromElsewhereEverythingIsWrittenBelowTheRoot)
{
    fs::create_directories(dir / "elsewhere");
    EXPECT_EQ(Run(dir / "elsewhere", PostQuit), 0);
    EXPECT_EQ(firstState, asMainMenu);
    EXPECT_TRUE(fs::exists(dir / "xdg/vyx/Profiles/ProfilesInfo.txt"));
    EXPECT_TRUE(Files(dir / "elsewhere").empty());
    // The data folder must stay unwritten too. Links do not count as files here, and front() is
    // evaluated only when the check has failed and the list has an entry.
    EXPECT_TRUE(Files(run).empty()) << Files(run).front();
    EXPECT_EQ(fs::status(dir / "xdg/vyx").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(GameRunTest, AnExceptionInTheLoopEndsWithCodeOneAfterTheShutdown)
{
    const int code = Run(run, [](CGameWndManager& manager) {
        fs::remove("Profiles/ProfilesInfo.txt");  // written again by the shutdown
        // The timer makes the exception rise from the running loop and not from the hook itself.
        manager.AddTimer(
            1, nullptr, [](CGUICmdTarget*, int) { throw std::runtime_error("test hook"); }, "throw", false);
    });
    EXPECT_EQ(code, 1);
    // The file was removed in the hook, so its presence proves that the shutdown still ran after
    // the exception.
    EXPECT_TRUE(fs::exists(run / "Profiles/ProfilesInfo.txt"));
}

TEST_F(GameRunTest, WithoutGameDataItEndsWithCodeOne)
{
    fs::remove(run / "GameData.vfs");
    fs::create_directories(dir / "elsewhere");
    EXPECT_EQ(Run(dir / "elsewhere", PostQuit), 1);
    // Covers the start folder, the run folder and the place of the writable root at once: a
    // refused start leaves no file in them.
    EXPECT_TRUE(Files(dir).empty());
}

TEST_F(GameRunTest, ANewGameBuildsTheFirstBattleOverTheRealDatabase)
{
    // Neither -1 nor an empty map name is an expected result, so a hook that stops early cannot
    // pass.
    int32_t state = -1;
    std::string map;
    const int code = Run(run, [&](CGameWndManager& manager) {
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Tester"));
        manager.GetProfileManager().CreateProfile(name, 1, 1, false);
        // Run directly and in this order, after the profile exists, so the state can be read on
        // the next line without waiting for the loop.
        manager.RunCommand(17, nullptr, 0);
        manager.RunCommand(19, nullptr, 0);
        state = manager.GetStateMachine().GetState();
        // The context is asked for only when there is one. Without a mission or a map row the name
        // stays empty, and the comparison at the end fails instead of the program crashing.
        const CMission* mission =
            HasGameContext() ? GetGameContext()->stratGame->GetMissionList().GetActiveItem() : nullptr;
        if (mission && GetMapList()->GetItem(mission->GetMapIndex()))
            map = GetMapList()->GetItem(mission->GetMapIndex())->name.CStr();
        // Posted whether or not a mission was found, so a failed start of the game still ends the
        // run.
        PostQuit(manager);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(state, asTacticalLoading);
    EXPECT_EQ(map, CAppStateMachine::kFirstMap);
}
