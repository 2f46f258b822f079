/*
 * Builds a game with its geosphere window for each test and takes both down again. The manager
 * makes the globe window on the first request that allows it and hands out the same one
 * afterwards. SetUp needs the item manager before the game, and TearDown ends the game before
 * releasing the items.
 */
#include "StratGameLib/tests/gui/GeosphereWndFixture.h"

#include "VyxLib/options/KeyMappingTable.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace geo_test {

CGUIWnd* CGeosphereTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind != mwsGlobe) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    // With existingOnly set, a request made before the window exists returns null instead of
    // creating it.
    if (!globe && !existingOnly) {
        globe = new CGeosphereWnd(file, GetDesktop());
        RegisterWindow(globe);
        HoldHidden(globe);
        globe->SetKeyMapping(&GetKeyMapping());
    }
    return globe;
}

CGUIWnd* CGeosphereTestManager::GetEditorMenuWindow()
{
    if (!editorMenu) editorMenu = new wndtest::CTestStratWnd(GetDesktop(), "CStratDebugMenuWnd");
    return editorMenu;
}

void GeosphereWndTest::SetUp()
{
    StratContent::SetUp();
    CStratWindowSwitch::Get().Reset();
    items = std::make_unique<CItemManager>();
    BuildSeededGame();
    window = static_cast<CGeosphereWnd*>(manager->GetWindowByKind(mwsGlobe, false));
    window->Show();
    harness.StepFrames(1);
    // Commands raised by showing the window are thrown away, so a test sees just its own.
    TakeCommands();
}

void GeosphereWndTest::TearDown()
{
    EndGame();
    items.reset();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

void GeosphereWndTest::BuildSeededGame()
{
    // Ending the game first lets a test call this again to start over.
    EndGame();
    BuildGame();
    if (seeded) {
        game->NewGame();
        seed.Seed(*game);
    }
    game->GetGeosphere().UnSuspend();
}

std::vector<int> GeosphereWndTest::TakeCommands()
{
    std::vector<int> commands;
    for (const SGUICommand& command : harness.TakeCommands()) commands.push_back(command.command);
    return commands;
}

void GeosphereWndTest::BindKey(int row, const char* shortcut)
{
    CKeyMappingTable& keys = manager->GetKeyMapping();
    keys.rows.at(size_t(row)).shortcut = shortcut;
    // Changing the text is not enough: the row is parsed again so that the new shortcut takes
    // effect.
    keys.ParseRow(row);
}

void GeosphereWndTest::GuiToWindow(int guiX, int guiY, int& x, int& y)
{
    x = guiX - window->GetAbsoluteX();
    // The vertical axis is flipped: at a height of 768, a guiY of 100 becomes 668.
    y = harness.GetDesktop().GetGuiHeight() - guiY;
}

}  // namespace geo_test
