#pragma once
// The strategic consoles and the debug menu on a new campaign over the
// packed content, through the window harness: the geosphere, storage,
// people, squads, equipment and diplomacy windows are the real ones (made
// hidden on first use), the others the shared layer's test windows. Lines
// are typed into the system console's terminal and run as the program runs
// them (CGUIWndManager::ExecuteConsoleLine); what they print is read back
// from the terminal's log, into which the shown consoles print directly.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/tests/game/StratContentFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"

namespace console_test {

// Answers the kinds of the console windows with the real windows.
class CConsoleTestManager : public wndtest::CStratTestManager {
public:
    CGUIWnd* GetWindowByKind(int kind, bool existingOnly) override;

    CGUIWnd* real[kKinds + 1] = {};
};

class StratConsoleTest : public strat_test::StratContent {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window of `kind`, made when missing, shown or hidden.
    CGUIWnd* Show(int kind);
    void Hide(int kind);
    template <class T>
    T* Window(int kind)
    {
        return static_cast<T*>(manager->GetWindowByKind(kind, false));
    }
    // Types `line` into the system console and runs it; the lines it
    // printed, the echo of the typed line left out.
    std::vector<std::string> Type(const std::string& line);

    std::unique_ptr<CItemManager> items;                     // the store's items; outlive the game
    CConsoleTestManager* manager = new CConsoleTestManager;  // the desktop's
    wndtest::CWindowHarness harness{manager};
};

}  // namespace console_test
