#pragma once
// The console tests' world: the battle tests' fixture with a tactical scene
// and the battle's console, whose printed lines a terminal control keeps.
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/console/TactCmdTerminal.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/services/ConsoleServices.h"
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "jrxkit/gui/controls/GUITerminal.h"

namespace consoletest {

// A terminal control that keeps the lines added to it.
class CRecordingControl : public CGUITerminal {
public:
    CRecordingControl() : CGUITerminal(nullptr) {}
    void AddLine(const tvk::CMLString& text, intptr_t) override { lines.push_back(text.CStr()); }
    std::vector<std::string> lines;
};

class Console : public battletest::Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        consolestandin::Reset();
        game->CreateTactScene()->CreateScene(false);
        console.SetTerminalControl(&control);
    }
    void TearDown() override
    {
        Battle::TearDown();
        consolestandin::Reset();
    }
    // Runs the line and answers what the console answered.
    int Run(const std::string& line)
    {
        control.lines.clear();
        tactstandin::Calls().clear();
        return console.Execute(line.c_str());
    }
    TactDebugInfo& Debug() { return game->debugInfo; }
    const std::vector<std::string>& Printed() const { return control.lines; }

    CRecordingControl control;
    TactCmdTerminal console;
};

}  // namespace consoletest
