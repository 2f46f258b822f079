#pragma once
// The window program's developer console: the window manager's system
// console from its window file and a command terminal with a few commands
// of the program ("?" lists them). The console key opens it when the
// setting "enable_system_console" is true.
class CGUIWndManager;

// Creates the console window (registered with `gui`, which owns it), shows
// the process-wide log manager's entries in its log tree and hands `gui`
// the command terminal. Nothing without a desktop window.
void CreateDeveloperConsole(CGUIWndManager& gui);
