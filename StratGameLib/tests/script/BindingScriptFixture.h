#pragma once
// The strategic game on the small planet with the missions' tables
// (MissionTest), started with one of the binding test scripts of
// "bindings/" as its include script, so the scripts run on the module as
// the real start-up registers it. The scripts report through the Lua table
// "Hook": Hook.Check(condition, label) notes a failed check by its label,
// Hook.Note(text) notes a text for the test to compare.
#include <string>
#include <vector>

#include "StratGameLib/tests/missions/MissionFixture.h"

namespace strat_test {

class BindingScriptTest : public MissionTest {
protected:
    // Rebuilds the game with "bindings/Common.lua" and "bindings/<group>.lua"
    // as the include script and installs the hook.
    void Start(const std::string& group);
    // Calls the script function `name`; the test fails with the labels of
    // the failed checks and the runtime's reports of script errors.
    void Call(const char* name);
    // The notes since the last call, and forgets them.
    std::vector<std::string> TakeNotes();
    // Runs one strategic tick; false when the game did not advance.
    bool TicksOn();

    std::vector<std::string> failures;
    std::vector<std::string> notes;
};

}  // namespace strat_test
