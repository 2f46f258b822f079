// The game's executable: the arguments become the command line, each kept
// whole, and the program's own folder is where the game data lie when it is
// started outside its run folder.
#include <string>
#include <vector>

#include "app/startup/StartupRules.h"
#include "app/startup/VyxAppMain.h"
#include "platform/Process.h"

int main(int argc, char** argv)
{
    app::SGameStart start;
    start.commandLine = app::JoinCommandLine(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                                                      : std::vector<std::string>());
    start.executableFolder = plat::GetExecutableFolder();
    return app::RunGame(start);
}
