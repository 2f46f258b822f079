/*
 * Prepares a private run folder and environment for a test, then runs the whole game inside the
 * test's own process. SetUp links the content and redirects XDG_DATA_HOME, and TearDown puts the
 * variable back. Run builds the command line and hooks in just before the game loop. The two Play
 * helpers use that hook to create a profile and start the screen's script.
 */
#include "app/tests/support/GameRunFixture.h"

#include <cstdlib>

#include "VyxLib/options/GameOptions.h"
#include "app/shell/GameWndManager.h"
#include "app/startup/VyxAppMain.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace fs = std::filesystem;

namespace gametest {

void CGameRunTest::SetUp()
{
    vfstest::TempDirTest::SetUp();
    // The last argument 0 keeps a sound driver already chosen in the environment, while the next
    // line overrides.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    run = dir / "run";
    fs::create_directories(run / "Localization");
    for (const char* file : {"GameData.vfs", "GameData.ht", "Localization/LocalizationPack.vfs"})
        if (fs::exists(fs::path(VYX_RUN_FOLDER) / file))
            fs::create_symlink(fs::path(VYX_RUN_FOLDER) / file, run / file);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    savedXdg = xdg ? xdg : "";
    // Kept apart from the value, so that TearDown can tell an unset variable from an empty one.
    hadXdg = xdg != nullptr;
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
}

void PrintTo(const SDisplaySize& display, std::ostream* out) { *out << display.name; }

std::string DisplaySizeName(const testing::TestParamInfo<SDisplaySize>& info) { return info.param.name; }

void CGameRunAtSizeTest::SetUp()
{
    CGameRunTest::SetUp();
    // Replaces the default arguments, whose "resolution" option would otherwise override the two
    // sizes.
    arguments = ArgumentsAtSize(GetParam().width, GetParam().height);
}

std::string CGameRunTest::ArgumentsAtSize(int width, int height)
{
    return "--option fullscreen=false --option nointro=true --option system/resolution_x=" + std::to_string(width) +
           " --option system/resolution_y=" + std::to_string(height);
}

void CGameRunTest::TearDown()
{
    if (hadXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    vfstest::TempDirTest::TearDown();
}

int CGameRunTest::Run(const fs::path& from, std::function<void(CGameWndManager&)> beforeRun)
{
    fs::current_path(from);
    app::SGameStart start;
    start.commandLine = arguments + " " + kFixedPlay;
    start.executableFolder = run.string();
    start.beforeRun = [&](CGameWndManager& manager) {
        // Read before beforeRun can post commands or change the state.
        firstState = manager.GetStateMachine().GetState();
        beforeRun(manager);
        CGameOptions* options = manager.GetOptions();
        // Comes after beforeRun, where the helpers below create their profile.
        if (!tutorials && options && options->game) options->game->tutorial = false;
    };
    const int code = app::RunGame(start);
    // Leaves the working folder that the run was given, whatever the exit code.
    fs::current_path(dir);
    return code;
}

int CGameRunTest::PlayOnANewProfile(CGameScreen& screen, CGameWndManager*& manager)
{
    return Run(run, [&](CGameWndManager& game) {
        // Handed out here because the script's steps need the manager while Run is still going on.
        manager = &game;
        EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
        screen.Start(game);
    });
}

int CGameRunTest::PlayANewCampaign(CGameScreen& screen, std::function<void(CGameWndManager&)> beforeRun)
{
    return Run(run, [&](CGameWndManager& game) {
        beforeRun(game);
        tvk::CMLString name;
        name.SetWide(tvk::CWString(u"Tester"));
        game.GetProfileManager().CreateProfile(name, 1, 1, false);
        game.GetDesktop()->PostCommand(kNewCampaignCommand, nullptr);
        // The campaign command is posted before the script is started.
        screen.Start(game);
    });
}

}  // namespace gametest
