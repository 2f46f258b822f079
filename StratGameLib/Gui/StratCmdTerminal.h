#pragma once
// CStratCmdTerminal: the base of the strategic game's four developers'
// consoles (StratConsoles.h, GeosphereCmdTerminal.h). A console is a command
// table terminal (jrxkit/core/CmdTerminal.h) that its window creates in its
// constructor and sets as its command table; lines typed into the system
// console reach it only while its window is shown, and everything it prints
// (the "?" listing, "???", the handlers' messages) goes to the system
// console, no terminal control being attached.
//
// Each console registers its rows (TStratCmdRow) in table order, which is the
// order of matching and of the "?" listing. A handler gets the command's
// value count and values and answers 0 when it took the line or 1 to refuse
// it: a refused line goes on to later commands of the same name and at last
// prints "???". Handlers act on the one strategic game; they run only while a
// strategic window is shown, which is during a game, and answer 1 without
// changing anything when no game exists. Main thread only.
#include <cstddef>

#include "jrxkit/core/CmdTerminal.h"

class CStratCmdTerminal;

// One command of a console's table: `handler` is a member of the console
// class T (or of CStratCmdTerminal). The help is empty where the table has
// none.
template <class T>
struct TStratCmdRow {
    const char* name;
    const char* format;
    const char* help;
    int (T::*handler)(int count, CmdArgValue* values);
};

class CStratCmdTerminal : public CmdTableTerminal {
public:
    static constexpr int kHandled = 0;
    static constexpr int kRefused = 1;

    // ---- People (the people window refreshes after a change) ----
    // Every person's trainings completed; 1 (after the change) when the
    // people window does not exist.
    int train_all(int count, CmdArgValue* values);
    // Every other ready training of every person; as train_all.
    int train_half(int count, CmdArgValue* values);
    // values[0] (an integer) experience to every role of every person; 1
    // without an integer, else as train_all.
    int add_experience(int count, CmdArgValue* values);
    // The ready trainings of the people window's selected person; 1 without
    // the people window, 0 (nothing done) without a selection.
    int finish_trainings(int count, CmdArgValue* values);
    // The selected person's open training named values[0]; 1 without a
    // string or the people window.
    int train(int count, CmdArgValue* values);
    // values[1] permanent damage to the person of character values[0]; 1
    // with fewer than two values, other kinds, no such person or no unit.
    int hit(int count, CmdArgValue* values);
    // A new person of the character named values[0] (a name the table lacks
    // adds none); the squads window's drones list is refilled. 1 without a
    // string.
    int add_unit(int count, CmdArgValue* values);
    // The first character of the first sub-race of kind 9 (wheeled robots)
    // joins; the drones list is refilled.
    int add_robot(int count, CmdArgValue* values);

    // ---- Store, resources and research ----
    int full_store(int count, CmdArgValue* values);
    int empty_store(int count, CmdArgValue* values);
    // values[1] (an integer, when there is one) or 1 items of the template
    // named values[0]; the squads window's armour lists are refilled. 1
    // without a string.
    int add_item(int count, CmdArgValue* values);
    int resource_all(int count, CmdArgValue* values);
    int resource_avail_all(int count, CmdArgValue* values);
    // Every research completed; stored items of units whose entity is now
    // active join as people.
    int research_all(int count, CmdArgValue* values);
    // The flood level values[0] (held to 3.5 by the setup).
    int flood(int count, CmdArgValue* values);

    // ---- Diplomacy (the diplomacy window refreshes) ----
    int show_all(int count, CmdArgValue* values);
    int rand_offer(int count, CmdArgValue* values);

    // ---- Story; the name handlers answer 1 without a string ----
    // The meeting values[0], played again when it was played before.
    int meeting(int count, CmdArgValue* values);
    int meeting_item(int count, CmdArgValue* values);
    // Flips the message list's switch that holds every spoken line.
    int meeting_forever(int count, CmdArgValue* values);
    // The trigger values[0] activates its entity at once.
    int trigger(int count, CmdArgValue* values);
    int entity(int count, CmdArgValue* values);
    // Does what the design calls CFractions::StartGateExcavation.
    int mission_gate_excav(int count, CmdArgValue* values);
    int mission_chitan(int count, CmdArgValue* values);
    int mission_rescue_veskaran(int count, CmdArgValue* values);
    int mission_multiphase(int count, CmdArgValue* values);

protected:
    CStratCmdTerminal() = default;

    // Registers the rows in order, each with preset count 0.
    template <class T, size_t N>
    void RegisterRows(T* self, const TStratCmdRow<T> (&rows)[N])
    {
        for (const TStratCmdRow<T>& row : rows) {
            const auto handler = row.handler;
            Register(row.name, row.format, row.help, 0, [self, handler](CmdTerminal*, int count, CmdArgValue* values) {
                return (self->*handler)(count, values);
            });
        }
    }
};

// The value's text when it holds a string, else null.
const char* StringOf(const CmdArgValue& value);
