// The X server ended under a running battle: the window system's error
// handler ends the program with exit(), and the game's objects then go in
// the game context's one order before the globals they point into, with no
// crash and no sanitizer report. The battle runs in a second process of
// this test program, on a display of its own that the test ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"

extern char** environ;

namespace {

using gametest::Frames;

// The display server the battle runs on, named to the second process.
constexpr const char* kServerVariable = "VYX_TEST_LOST_DISPLAY_SERVER";
// Frames the battle runs before its display goes, and the most frames the
// program may draw after that (the first request to the dead server ends it).
constexpr int kRunningFrames = 20;
constexpr int kFramesAfterTheEnd = 50;
// The most seconds the second process may take: it hangs otherwise.
constexpr int kPlaySeconds = 300;
// The line on which the second process names its temporary folder.
constexpr const char* kFolderLine = "lost-display folder";
// Xlib's error handler ends a program that lost its display with code 1.
constexpr int kLostDisplayExitCode = 1;

class LostDisplayTest : public gametest::CGameRunTest {};

// A private display server, its number written on `numberPipe` once it
// takes connections; -1 when it cannot be started.
pid_t StartServer(int numberPipe)
{
    const std::string fd = std::to_string(numberPipe);
    std::vector<std::string> words = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int result = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

// The display number the server writes, empty when it wrote none.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

// Waits for `pid` up to `seconds`; its wait status, or -1 when it did not
// end in time (it is killed then).
int WaitFor(pid_t pid, int seconds)
{
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return -1;
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST_F(LostDisplayTest, TheProgramEndsCleanlyWhenItsDisplayGoesInABattle)
{
    int numberPipe[2];
    ASSERT_EQ(pipe(numberPipe), 0);
    const pid_t server = StartServer(numberPipe[1]);
    close(numberPipe[1]);
    ASSERT_GT(server, 0) << "Xvfb cannot be started";
    const std::string number = ReadDisplayNumber(numberPipe[0]);
    close(numberPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display number";

    // This program again, playing the battle on that display.
    // Run alone, this test may be the first to write to the folder.
    std::filesystem::create_directories(gametest::TestOutputFolder());
    const std::string output = (gametest::TestOutputFolder() / "lost_display.txt").string();
    std::vector<std::string> words = {"/proc/self/exe",
                                      "--gtest_filter=LostDisplayTest.DISABLED_ABattlePlaysUntilItsDisplayGoes",
                                      "--gtest_also_run_disabled_tests"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"DISPLAY=:" + number,
                                          std::string(kServerVariable) + "=" + std::to_string(server)};
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("DISPLAY=", 0) != 0) variables.push_back(*variable);
    std::vector<char*> env;
    for (std::string& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t game = -1;
    const int spawned = posix_spawn(&game, "/proc/self/exe", &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    const int status = WaitFor(game, kPlaySeconds);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    std::ifstream file(output);
    std::stringstream text;
    text << file.rdbuf();
    // The second process never reached its tear-down: its folder goes here.
    const std::string folderLine = std::string(kFolderLine) + " ";
    if (const size_t at = text.str().find(folderLine); at != std::string::npos) {
        const size_t begin = at + folderLine.size();
        const std::filesystem::path folder = text.str().substr(begin, text.str().find('\n', begin) - begin);
        std::error_code ignored;
        if (folder.string().rfind("/tmp/", 0) == 0) std::filesystem::remove_all(folder, ignored);
    }
    ASSERT_NE(status, -1) << "the program did not end: " << text.str();
    ASSERT_TRUE(WIFEXITED(status)) << "the program ended by signal " << WTERMSIG(status) << ": " << text.str();
    EXPECT_EQ(WEXITSTATUS(status), kLostDisplayExitCode) << text.str();
    EXPECT_NE(text.str().find("[ RUN      ] LostDisplayTest.DISABLED_"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("the display stayed"), std::string::npos) << text.str();
    // The audio library's own clean-up finds no device left open (one left
    // mixing may abort the exit).
    for (const char* report : {"Sanitizer", "runtime error", "device not closed"})
        EXPECT_EQ(text.str().find(report), std::string::npos) << text.str();
}

// The second process: into the first battle, a few frames of it running,
// then its display server is ended. The program never comes back from the
// frames after that.
TEST_F(LostDisplayTest, DISABLED_ABattlePlaysUntilItsDisplayGoes)
{
    const char* server = std::getenv(kServerVariable);
    ASSERT_NE(server, nullptr) << "run by TheProgramEndsCleanlyWhenItsDisplayGoesInABattle";
    std::printf("%s %s\n", kFolderLine, dir.c_str());
    std::fflush(stdout);
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    screen.WaitFor([&] {
        gametest::CloseTutorialPage(screen, manager);
        TactGame* battle = TactGame::GetTactGame();
        if (battle->gameSpeed == 0) battle->SetSpeed(2);
        if (!battle->running) battle->Unpause();
        return battle->running;
    });
    Frames(screen, kRunningFrames);
    screen.Then([server] { kill(static_cast<pid_t>(std::atol(server)), SIGKILL); });
    Frames(screen, kFramesAfterTheEnd);
    screen.Then([] { ADD_FAILURE() << "the display stayed"; });
    screen.Quit();
    PlayOnANewProfile(screen, manager);
}

}  // namespace
