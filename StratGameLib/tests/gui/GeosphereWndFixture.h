#pragma once
// The geosphere window on a strategic game over the packed content, driven
// through the window harness: the game's globe scene is built (without GL),
// the other strategic windows are the test windows of the shared layer and
// the window is shown and current, its clock stopped as the state machine
// leaves it before the first resume. The commands the window posts are
// taken by the test.
#include <vector>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

namespace geo_test {

inline constexpr const char* kGeosphereFile = "Interface/Configs/Strategic/GeosphereWnd_opt.txt";

// Answers kind 1 with a real geosphere window read from `file`.
class CGeosphereTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    const char* file = kGeosphereFile;
    CGeosphereWnd* globe = nullptr;
};

class GeosphereWndTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    // The commands posted since the last call.
    std::vector<int> TakeCommands();
    // Binds the key-mapping row to the shortcut text ("F1", "Ctrl+1"...).
    void BindKey(int row, const char* shortcut);
    // The window point (y up) of the globe's centre and a GUI point.
    void GuiToWindow(int guiX, int guiY, int& x, int& y);

    CGeosphereTestManager* manager = new CGeosphereTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
    CGeosphereWnd* window = nullptr;
};

}  // namespace geo_test
