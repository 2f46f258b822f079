#pragma once
// The program: it settles its folders, prepares the process (the block
// pool, the full-screen keyboard hook, the game archives), creates the
// application with its configuration and command line, the game window
// manager with the options and the player profiles, decides the screen
// mode and size, creates and shows the main window, starts the game (the
// first command goes to the state machine) and runs the message loop; then
// it shuts down what exists in the reverse order.
//
// Exit code: the run loop's (0 after a quit), the non-zero result of a
// failed start, or 1 when the folders, the display, the game data or the
// main window cannot be had (a message says which) or when an exception
// reached the entry (shown in the "Fatal Error" box).
#include <functional>
#include <string>

class CGameWndManager;

namespace app {

constexpr const char* kVersionTitle = "VYX: Drennith v1.6";

struct SGameStart {
    // The arguments without the program name as one line
    // (JoinCommandLine keeps each whole).
    std::string commandLine;
    // Where the game data lie when the working folder has none: the
    // program's own folder.
    std::string executableFolder;
    // Called after the start, just before the run loop (tests post
    // commands or set timers there).
    std::function<void(CGameWndManager& manager)> beforeRun;
};

int RunGame(const SGameStart& start);

}  // namespace app
