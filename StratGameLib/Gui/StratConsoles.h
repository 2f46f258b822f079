#pragma once
// The developers' consoles of the diplomacy, people and squads windows: each
// registers its table (kRows) in order and keeps CStratCmdTerminal's
// handlers. The squads console registers "add_item" twice: the counted form
// first, so a line with a name alone fails it and falls through to the
// one-item form.
#include "StratGameLib/Gui/StratCmdTerminal.h"

class CDiplomacyCmdTerminal : public CStratCmdTerminal {
public:
    CDiplomacyCmdTerminal() { RegisterRows(this, kRows); }
    static const TStratCmdRow<CDiplomacyCmdTerminal> kRows[3];
};

class CPeopleCmdTerminal : public CStratCmdTerminal {
public:
    CPeopleCmdTerminal() { RegisterRows(this, kRows); }
    static const TStratCmdRow<CPeopleCmdTerminal> kRows[10];
};

class CSquadsCmdTerminal : public CStratCmdTerminal {
public:
    CSquadsCmdTerminal() { RegisterRows(this, kRows); }
    static const TStratCmdRow<CSquadsCmdTerminal> kRows[4];
};
