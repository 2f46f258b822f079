#pragma once
// TactCmdTerminal: the developers' console of a running battle, a command
// table terminal with the 108 commands of the battle registered at
// construction in a fixed order. The battle window holds one as its command
// terminal; the GUI window manager hands it the lines typed into the system
// console, which opens only when the option "enable_system_console" is set.
//
// Lines run as the command table terminal runs them (CmdTerminal.h): "?"
// and a prefix lists the matching commands, the first command whose name
// and arguments match takes the line, and a line none takes prints "???"
// and answers -1. Every command acts on the one tactical game; while no
// battle with its managers exists a matching line is taken and changes
// nothing. Main thread only.
#include "jrxkit/core/CmdTerminal.h"

class TactCmdTerminal : public CmdTableTerminal {
public:
    static constexpr int kCommandCount = 108;

    // Registers the 108 commands.
    TactCmdTerminal();
};
