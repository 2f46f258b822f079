#pragma once
// The battle window of the battle window file on the battle double, through
// the window harness: its battle has a mission with a scene file, its input
// is recorded, and its key-mapping table starts with no shortcut at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/tests/support/BattleWindowDouble.h"
#include "TactGameLib/tests/support/PanelBattle.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/tests/support/WindowHarness.h"

namespace paneltest {

class BattleWindowTest : public testing::Test {
protected:
    BattleWindowTest();
    ~BattleWindowTest() override;

    void Frames(int count = 1) { harness.StepFrames(count); }
    // The commands the window posted since the last call.
    std::vector<int32_t> Posted();
    // Row `row` of the key-mapping table gets the one shortcut (key, modifiers).
    void Bind(int row, int key, int modifiers);
    // The units the panels of the row show, left to right.
    std::vector<TactUnit*> RowUnits() const;

    wndtest::CWindowHarness harness;
    CPanelBattle battle;
    TutorialManager tutorials;
    CRecordingInput input;
    CKeyMappingTable keys;
    CTactGameWnd* window = nullptr;  // the manager's
};

}  // namespace paneltest
