#pragma once
// The console tests' world: the battle tests' fixture with a tactical scene
// and the battle's console, whose printed lines a terminal control keeps.
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/console/RecordingControl.h"
#include "TactGameLib/tests/game/BattleFixture.h"

namespace consoletest {

class Console : public battletest::Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        game->CreateTactScene()->CreateScene(false);
        console.SetTerminalControl(&control);
    }
    void TearDown() override { Battle::TearDown(); }
    // Runs the line and answers what the console answered.
    int Run(const std::string& line)
    {
        control.lines.clear();
        return console.Execute(line.c_str());
    }
    TactDebugInfo& Debug() { return game->debugInfo; }
    const std::vector<std::string>& Printed() const { return control.lines; }

    CRecordingControl control;
    TactCmdTerminal console;
};

}  // namespace consoletest
