// The whole program in a window under the display, windowed and without the
// intro, on the packed content: from a run folder, from elsewhere (the
// writable root then lies below XDG_DATA_HOME), ended by an exception, and
// a new game's first battle built over the real game database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "app/flow/GameContext.h"
#include "app/shell/GameWndManager.h"
#include "app/startup/VyxAppMain.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kArguments = "--option fullscreen=false --option nointro=true --option resolution=1024";

class GameRunTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
        // A run folder of links to the packed content.
        run = dir / "run";
        fs::create_directories(run / "Localization");
        for (const char* file : {"GameData.vfs", "GameData.ht", "Localization/LocalizationPack.vfs"})
            if (fs::exists(fs::path(VYX_RUN_FOLDER) / file))
                fs::create_symlink(fs::path(VYX_RUN_FOLDER) / file, run / file);
        const char* xdg = std::getenv("XDG_DATA_HOME");
        savedXdg = xdg ? xdg : "";
        hadXdg = xdg != nullptr;
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadXdg)
            setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        vfstest::TempDirTest::TearDown();
    }

    // Runs the game from the working folder `from`; `beforeRun` acts on the
    // started game. Answers the exit code.
    int Run(const fs::path& from, std::function<void(CGameWndManager&)> beforeRun)
    {
        fs::current_path(from);
        app::SGameStart start;
        start.commandLine = kArguments;
        start.executableFolder = run.string();
        start.beforeRun = [&](CGameWndManager& manager) {
            firstState = manager.GetStateMachine().GetState();
            beforeRun(manager);
        };
        const int code = app::RunGame(start);
        fs::current_path(dir);
        return code;
    }

    // Every file below `folder`, relative to it.
    static std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> files;
        if (!fs::exists(folder)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(fs::relative(entry.path(), folder));
        return files;
    }

    fs::path run;
    std::string savedXdg;
    bool hadXdg = false;
    int32_t firstState = -1;  // after the first command
};

void PostQuit(CGameWndManager& manager) { manager.GetDesktop()->PostCommand(1, nullptr); }

}  // namespace

TEST_F(GameRunTest, FromTheRunFolderItStartsWithTheMainMenuAndQuitsOnCommandOne)
{
    EXPECT_EQ(Run(run, PostQuit), 0);
    EXPECT_EQ(firstState, asMainMenu);
    EXPECT_TRUE(fs::exists(run / "Profiles/ProfilesInfo.txt"));
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST_F(GameRunTest, FromElsewhereEverythingIsWrittenBelowTheRoot)
{
    fs::create_directories(dir / "elsewhere");
    EXPECT_EQ(Run(dir / "elsewhere", PostQuit), 0);
    EXPECT_EQ(firstState, asMainMenu);
    EXPECT_TRUE(fs::exists(dir / "xdg/vyx/Profiles/ProfilesInfo.txt"));
    EXPECT_TRUE(Files(dir / "elsewhere").empty());
    EXPECT_TRUE(Files(run).empty()) << Files(run).front();
    EXPECT_EQ(fs::status(dir / "xdg/vyx").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(GameRunTest, AnExceptionInTheLoopEndsWithCodeOneAfterTheShutdown)
{
    const int code = Run(run, [](CGameWndManager& manager) {
        fs::remove("Profiles/ProfilesInfo.txt");  // written again by the shutdown
        manager.AddTimer(
            1, nullptr, [](CGUICmdTarget*, int) { throw std::runtime_error("test hook"); }, "throw", false);
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(fs::exists(run / "Profiles/ProfilesInfo.txt"));
}

TEST_F(GameRunTest, WithoutGameDataItEndsWithCodeOne)
{
    fs::remove(run / "GameData.vfs");
    fs::create_directories(dir / "elsewhere");
    EXPECT_EQ(Run(dir / "elsewhere", PostQuit), 1);
    EXPECT_TRUE(Files(dir).empty());
}

TEST_F(GameRunTest, ANewGameBuildsTheFirstBattleOverTheRealDatabase)
{
    int32_t state = -1;
    std::string map;
    const int code = Run(run, [&](CGameWndManager& manager) {
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Tester"));
        manager.GetProfileManager().CreateProfile(name, 1, 1, false);
        manager.RunCommand(17, nullptr, 0);
        manager.RunCommand(19, nullptr, 0);
        state = manager.GetStateMachine().GetState();
        const CMission* mission =
            HasGameContext() ? GetGameContext()->stratGame->GetMissionList().GetActiveItem() : nullptr;
        if (mission && GetMapList()->GetItem(mission->GetMapIndex()))
            map = GetMapList()->GetItem(mission->GetMapIndex())->name.CStr();
        PostQuit(manager);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(state, asTacticalLoading);
    EXPECT_EQ(map, CAppStateMachine::kFirstMap);
}
