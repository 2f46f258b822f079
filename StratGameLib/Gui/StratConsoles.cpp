/*
 * Lists the commands the diplomacy, people and squads consoles accept, pairing a typed name and
 * value format with a shared CStratCmdTerminal handler. The constructors in the header pass these
 * tables to RegisterRows, so a new row needs its array size raised both here and there.
 */
#include "StratGameLib/Gui/StratConsoles.h"

const TStratCmdRow<CDiplomacyCmdTerminal> CDiplomacyCmdTerminal::kRows[3] = {
    {"show_all", "", "", &CStratCmdTerminal::show_all},
    {"rand_offer", "", "", &CStratCmdTerminal::rand_offer},
    {"meeting_item", "s", "", &CStratCmdTerminal::meeting_item},
};

const TStratCmdRow<CPeopleCmdTerminal> CPeopleCmdTerminal::kRows[10] = {
    {"finish_trainings", "", "", &CStratCmdTerminal::finish_trainings},
    {"add_experience", "i", "", &CStratCmdTerminal::add_experience},
    {"full_store", "", "", &CStratCmdTerminal::full_store},
    {"train_all", "", "", &CStratCmdTerminal::train_all},
    {"train_half", "", "", &CStratCmdTerminal::train_half},
    {"flood", "f", "", &CStratCmdTerminal::flood},
    {"research_all", "", "", &CStratCmdTerminal::research_all},
    {"empty_store", "", "", &CStratCmdTerminal::empty_store},
    {"hit", "si", "", &CStratCmdTerminal::hit},
    {"train", "s", "", &CStratCmdTerminal::train},
};

const TStratCmdRow<CSquadsCmdTerminal> CSquadsCmdTerminal::kRows[4] = {
    {"add_robot", "", "Prida noveho robota.", &CStratCmdTerminal::add_robot},
    {"add_item", "si", "Prida predmet(y).", &CStratCmdTerminal::add_item},
    {"add_item", "s", "Prida predmet.", &CStratCmdTerminal::add_item},
    {"add_unit", "s", "Prida novou jednotku.", &CStratCmdTerminal::add_unit},
};
