/*
 * Sets up the battle window over a test battle and lets tests bind keys and read back posted
 * commands and the panels' units. The constructor drains input and commands once the window is
 * shown, so a test starts with nothing pending. Posted() empties the queue as well, so each call
 * reports only what came since.
 */
#include "TactGameLib/tests/gui/BattleWindowFixture.h"

namespace paneltest {

BattleWindowTest::BattleWindowTest()
{
    GiveMissionScene(battle);
    // With all bindings cleared, only keys set through Bind() are mapped.
    for (GUIActionRecord& row : keys.rows) row.key = row.secondaryKey = -1, row.modifiers = row.secondaryModifiers = 0;
    window = new CTactGameWnd(CTactGameWnd::kWindowFile, &harness.GetDesktop());
    window->SetKeyMapping(&keys);
    window->Show();
    input.Take();
    harness.TakeCommands();
}

BattleWindowTest::~BattleWindowTest()
{
    // The panels outlive the battle's units.
    for (CUnitPanel* panel : window->GetUnitPanels()) panel->ClearUnit();
}

std::vector<int32_t> BattleWindowTest::Posted()
{
    std::vector<int32_t> commands;
    for (const SGUICommand& command : harness.TakeCommands())
        if (command.type == SGUICommand::ctCommand) commands.push_back(command.command);
    return commands;
}

void BattleWindowTest::Bind(int row, int key, int modifiers)
{
    GUIActionRecord& record = keys.rows[size_t(row)];
    record.key = key;
    record.modifiers = modifiers;
}

std::vector<TactUnit*> BattleWindowTest::RowUnits() const
{
    std::vector<TactUnit*> units;
    for (const CUnitPanel* panel : window->GetUnitPanels()) units.push_back(panel->GetUnit());
    return units;
}

}  // namespace paneltest
