// The game's executable: the arguments, blank-separated, become the
// command line, and the program's own folder is where the game data lie
// when it is started outside its run folder.
#include <string>

#include "app/startup/VyxAppMain.h"
#include "platform/Process.h"

int main(int argc, char** argv)
{
    app::SGameStart start;
    for (int i = 1; i < argc; ++i) start.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    start.executableFolder = plat::GetExecutableFolder();
    return app::RunGame(start);
}
