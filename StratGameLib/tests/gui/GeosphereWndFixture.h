#pragma once
// The geosphere window on the seeded game of SeededGame.h over the packed
// content, driven through the window harness: the game's globe scene is
// built (without GL),
// the other strategic windows are the test windows of the shared layer and
// the window is shown and current, its clock stopped as the state machine
// leaves it before the first resume. The commands the window posts are
// taken by the test.
#include <memory>
#include <vector>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "StratGameLib/tests/gui/SeededGame.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

namespace geo_test {

inline constexpr const char* kGeosphereFile = "Interface/Configs/Strategic/GeosphereWnd_opt.txt";

// Answers kind 1 with a real geosphere window read from `file`.
class CGeosphereTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;
    // A test window stands in for the developers' menu.
    CGUIWnd* GetEditorMenuWindow() override;

    const char* file = kGeosphereFile;
    CGeosphereWnd* globe = nullptr;
    wndtest::CTestStratWnd* editorMenu = nullptr;
};

class GeosphereWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;
    void OnDatabaseLoaded(CSharedData& loaded) override
    {
        if (seeded) seed.GrowDatabase(loaded);
    }

    // A new game in place of the current one: the seeded game, or without
    // `seeded` the game as constructed (no campaign begun).
    void BuildSeededGame();
    // The commands posted since the last call.
    std::vector<int> TakeCommands();
    // Binds the key-mapping row to the shortcut text ("F1", "Ctrl+1"...).
    void BindKey(int row, const char* shortcut);
    // The window point (y up) of the globe's centre and a GUI point.
    void GuiToWindow(int guiX, int guiY, int& x, int& y);

    CGeosphereTestManager* manager = new CGeosphereTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
    CGeosphereWnd* window = nullptr;
    bool seeded = true;
    strat_test::CGameSeed seed{strat_test::SeededSizes()};
    std::unique_ptr<CItemManager> items;
};

}  // namespace geo_test
