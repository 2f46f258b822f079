#pragma once
// The panels of the battle window file on the battle double, through the
// window harness: the template unit command panel with its information
// panel and the log console, and helpers that read what they show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/Gui/UnitPanel.h"
#include "TactGameLib/tests/support/PanelBattle.h"
#include "TactGameLib/tests/support/PanelTestWnd.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LogConsole.h"

namespace paneltest {

// Every group of the unit panel's buttons.
constexpr int32_t kAllPanelGroups = CUnitPanel::kModeMultiselection | CUnitPanel::kModePlanButtons |
                                    CUnitPanel::kModePlanMode | CUnitPanel::kModeLeftButtons |
                                    CUnitPanel::kModeRightButtons;

class PanelTest : public testing::Test {
protected:
    PanelTest();
    ~PanelTest() override;

    // The control `name` of the unit panel (null when missing).
    CGUIWnd* Control(const char* name) const;
    template <class T>
    T* ControlAs(const char* name) const
    {
        return dynamic_cast<T*>(Control(name));
    }
    // What the control shows ("" for none).
    std::string Shown(const char* name) const { return wndtest::ShownText(Control(name)); }
    std::string Tooltip(const char* name) const;
    // The file name of the control's first model ("" for none).
    std::string Picture(const char* name) const;
    bool IsShown(const char* name) const;
    // Frames with the GUI running.
    void Frames(int count = 1) { harness.StepFrames(count); }
    // The tutorial ids queued, oldest first.
    std::vector<int> QueuedTutorials() const;
    // Tutorials enabled with rows for every id the panels raise.
    void EnableTutorials();

    wndtest::CWindowHarness harness;
    CPanelBattle battle;
    TutorialManager tutorials;
    CPanelTestWnd* window = nullptr;  // the manager's
    CUnitPanel* panel = nullptr;
    CUnitInfoPanel* info = nullptr;
    CLogConsole* console = nullptr;
};

}  // namespace paneltest
