#pragma once
// The options window built from the packed content over the window harness,
// with a temporary profile folder as the working directory and a display
// whose modes the test gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/windows/OptionsWnd.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

namespace optionstest {

inline constexpr const char* kWindowFile = "Interface/Configs/Common/OptionsWnd_opt.txt";
inline constexpr const char* kProfile = "Profile/";

inline CDisplayModeList::Source ModesOf(std::vector<plat::DisplayMode> reported)
{
    return [reported = std::move(reported)](int index, plat::DisplayMode& mode) {
        if (index < 0 || index >= int(reported.size())) return false;
        mode = reported[size_t(index)];
        return true;
    };
}

// 640 x 480 is never offered; the rest are 32-bit but 800 x 600 at 60 Hz.
inline const std::vector<plat::DisplayMode> kModes = {
    {640, 480, 32, 60},  {800, 600, 16, 60},  {800, 600, 32, 60},  {800, 600, 32, 75},
    {1024, 768, 32, 60}, {1024, 768, 32, 85}, {1280, 960, 32, 60}, {1280, 960, 32, 75},
};

class COptionsWndTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        ASSERT_EQ(Shell().ReadPersonalFiles(kProfile, "Options.cfg"), 0);
        window = new COptionsWnd(kWindowFile, &harness.GetDesktop());
        harness.GetManager().RegisterWindow(window);
        window->SetDisplayModeSource(ModesOf(kModes));
    }

    CVyxBasicWndManager& Shell() { return harness.GetManager(); }
    CGameOptions& Options() { return *Shell().GetOptions(); }
    // Opened as the state machine opens it, one frame run.
    void Open(int mode = COptionsWnd::omMainMenu, int tab = 1)
    {
        window->Hide();
        window->SetOpenerMode(mode);
        window->SetRequestedTab(tab);
        window->Show();
        harness.StepFrames();
    }
    void ShowTab(int tab) { GetTabSheet(window, "TabSheetMain")->SelectTab(tab, true); }
    CGUIScrollBar* Slider(const char* name) { return GetScrollBar(window, name); }
    CGUIRadioButton* Radio(const char* name) { return GetRadioButton(window, name); }
    // The percentage beside a slider.
    std::string Percent(const char* slider)
    {
        auto* parent = dynamic_cast<CGUIWnd*>(Slider(slider)->GetParent());
        return wndtest::ShownText(FindControl(parent, "LabelEnd"));
    }
    // The slider moved to `value` as the player moves it.
    void Move(const char* slider, float value)
    {
        Slider(slider)->SetPosition(value);
        window->OnNotify(slider, 3, Slider(slider));
    }
    // The player checks item `item` of a radio group.
    void Choose(const char* group, int item) { Radio(group)->GetItem(item)->Check(true); }
    std::vector<int> Commands()
    {
        std::vector<int> numbers;
        for (const SGUICommand& command : harness.TakeCommands()) numbers.push_back(command.command);
        return numbers;
    }

    wndtest::CWindowHarness harness;
    COptionsWnd* window = nullptr;
};

}  // namespace optionstest
