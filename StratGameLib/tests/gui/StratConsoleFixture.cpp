/*
 * Runs console lines against real strategic windows and returns what they print. The manager
 * creates a window when its kind is first asked for and keeps it in a table by kind, while kinds
 * without a real window fall back to the shared test windows. Show connects a window's command
 * table to the system console's terminal before showing it, so a window's output reaches the log
 * that Type reads only after Show. The item manager is created before the game and released after
 * it.
 */
#include "StratGameLib/tests/gui/StratConsoleFixture.h"

#include <gtest/gtest.h>

#include "StratGameLib/Gui/DiplomacyWnd.h"
#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/SquadsWnd.h"
#include "StratGameLib/Gui/StorageWnd.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "jrxkit/core/CmdTerminal.h"

namespace console_test {

namespace {

template <class T>
CGUIWnd* Make(const char* file, CConsoleTestManager& manager)
{
    // T needs a constructor taking the window file and the desktop. The window is registered and
    // held hidden at once, so creating it does not show it.
    auto* window = new T(file, manager.GetDesktop());
    manager.RegisterWindow(window);
    manager.HoldHidden(window);
    window->SetKeyMapping(&manager.GetKeyMapping());
    return window;
}

CGUIWnd* MakeKind(int kind, CConsoleTestManager& manager)
{
    switch (kind) {
    case mwsGlobe: return Make<CGeosphereWnd>("Interface/Configs/Strategic/GeosphereWnd_opt.txt", manager);
    case mwsStorage: return Make<CStorageWnd>("Interface/Configs/Strategic/StorageWnd_opt.txt", manager);
    case mwsPeople: return Make<CPeopleWnd>("Interface/Configs/Strategic/PeopleWnd_opt.txt", manager);
    case mwsSquads: return Make<CSquadsWnd>("Interface/Configs/Strategic/SquadsWnd_opt.txt", manager);
    case mwsEquipment: return Make<CEquipmentWnd>("Interface/Configs/Strategic/EquipmentWnd_opt.txt", manager);
    case mwsDiplomacy: return Make<CDiplomacyWnd>("Interface/Configs/Strategic/DiplomacyWnd_opt.txt", manager);
    default: return nullptr;
    }
}

}  // namespace

CGUIWnd* CConsoleTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    // The bounds check protects the table, which has kKinds + 1 slots so that a kind is its own
    // index; slot 0 stays unused.
    if (kind < 1 || kind > kKinds) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    if (!real[kind] && !existingOnly) real[kind] = MakeKind(kind, *this);
    return real[kind] ? real[kind] : CStratTestManager::GetWindowByKind(kind, existingOnly);
}

void StratConsoleTest::SetUp()
{
    StratContent::SetUp();
    jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
    CStratWindowSwitch::Get().Reset();
    // The equipment window's unit view builds the unit's model.
    CBasicAnimSystem::Create(false);
    items = std::make_unique<CItemManager>();
    BuildGame();
    game->NewGame();
    game->GetGeosphere().UnSuspend();
    // A fatal failure in SetUp keeps the test body from running, which matters because Show and
    // Type use the console window and its terminal unchecked.
    ASSERT_NE(manager->GetConsoleWindow(), nullptr);
    ASSERT_NE(manager->GetConsoleWindow()->GetTerminal(), nullptr);
}

void StratConsoleTest::TearDown()
{
    // The lookup asks for an existing window only, so cleaning up never creates one. The squad is
    // let go while the game still exists.
    if (auto* equipment = static_cast<CEquipmentWnd*>(manager->GetWindowByKind(mwsEquipment, true)))
        equipment->SetCurrentSquad(-1);
    preselectedUnitId = -1;
    preselectedSlot = -1;
    jrx::SetLocalizationPack(nullptr);
    EndGame();
    items.reset();
    CBasicAnimSystem::Destroy();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

CGUIWnd* StratConsoleTest::Show(int kind)
{
    CGUIWnd* window = manager->GetWindowByKind(kind, false);
    // The program's consoles print into the system console of the
    // application's main window, which the harness has not; here they print
    // into the same terminal directly.
    if (CmdTerminal* console = window->GetCommandTable())
        console->SetTerminalControl(manager->GetConsoleWindow()->GetTerminal());
    window->Show();
    harness.StepFrames(1);
    return window;
}

// Also creates the window if the kind was never asked for, as creation is allowed here.
void StratConsoleTest::Hide(int kind) { manager->GetWindowByKind(kind, false)->Hide(); }

std::vector<std::string> StratConsoleTest::Type(const std::string& line)
{
    CGUITerminal& terminal = *manager->GetConsoleWindow()->GetTerminal();
    tvk::CMLString typed(line.c_str());
    terminal.GetEditLine()->SetCaption(typed.WidenPlain(), false);
    terminal.OnEnter(nullptr);
    const CGUIListBox& log = *terminal.GetMessageLog();
    // Counted after OnEnter, which adds the echo, and before the line runs. If the echo makes 5
    // rows and the command prints 2, rows 5 and 6 are returned.
    const int echoed = log.GetItemCount();
    manager->ExecuteConsoleLine();
    harness.TakeCommands();
    std::vector<std::string> printed;
    for (int index = echoed; index < log.GetItemCount(); ++index)
        printed.push_back(wndtest::ShownText(log.GetItem(index)));
    return printed;
}

}  // namespace console_test
