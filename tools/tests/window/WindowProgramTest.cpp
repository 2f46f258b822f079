// The window program's command line as a script meets it: without a display
// it says so in one line and fails; --help prints its options.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tvk/tests/vfs/VfsTestSupport.h"

namespace {

// Runs the window program with `arguments` after `environment` (env
// arguments); returns the exit status, -1 when it ended by a signal.
int RunWindow(const std::string& environment, const std::string& arguments)
{
    const std::string command =
        "env " + environment + " VYX_NO_MESSAGE_BOXES=1 " + WINDOW_PROGRAM + " " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string OutputWindowProgram(const char* name)
{
    tvk::CVirtualFileSystem plain;
    return vfstest::ReadAll(plain, name);
}

}  // namespace

class WindowProgramTest : public vfstest::TempDirTest {};

TEST_F(WindowProgramTest, WithoutADisplayItSaysSoInOneLineAndFails)
{
    EXPECT_EQ(RunWindow("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", ""), 1);
    const std::string error = OutputWindowProgram("err.txt");
    EXPECT_EQ(error.rfind("vyx_window: no display: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(RunWindow("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7777", ""), 1);
    EXPECT_NE(OutputWindowProgram("err.txt").find("no display: cannot open DISPLAY \":7777\""), std::string::npos)
        << OutputWindowProgram("err.txt");
}

TEST_F(WindowProgramTest, HelpPrintsTheOptions)
{
    EXPECT_EQ(RunWindow("-u DISPLAY", "--help"), 0);
    const std::string help = OutputWindowProgram("out.txt");
    for (const char* option : {"usage: vyx_window", "--config-file FILE", "--option PATH=VALUE", "--options"})
        EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
}
