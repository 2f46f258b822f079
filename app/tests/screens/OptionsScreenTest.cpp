// The options window as a player meets it in the running program: opened by
// a click on the main menu's button, its tab sheet drawn with the video
// page (a slider's face, the rows of the display modes), the sound and
// general page, where a click takes the tooltips off, and the key page with
// the capture dialog over it; OK leaves the main menu drawn again, and the
// next opening shows the setting as it was kept, in the game options and in
// the profile's "Options.cfg". The frames are kept as "options_*.tga" in the
// tests' output folder.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "app/windows/OptionsWnd.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"

namespace {

using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr SPixel kTabFace = {212, 208, 200};
constexpr SPixel kSliderFace = {60, 66, 80};
constexpr SPixel kModeRowFace = {44, 50, 62};
constexpr SPixel kKeyRowFace = {36, 40, 50};

// The pages of "TabSheetMain".
constexpr int kVideoPage = 0;
constexpr int kSoundPage = 1;
constexpr int kKeyPage = 5;
constexpr const char* kTabs[] = {"TabVideo", "TabSound", "TabStrategic", "TabTactical", "TabTacticalSettings",
                                 "TabKeys"};

// A monitor's modes: two sizes, the second at two rates.
CDisplayModeList::Source Modes()
{
    return [](int index, plat::DisplayMode& mode) {
        static const plat::DisplayMode kReported[] = {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1024, 768, 32, 75}};
        if (index < 0 || index >= int(std::size(kReported))) return false;
        mode = kReported[index];
        return true;
    };
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class OptionsScreenTest : public gametest::CGameRunTest {};

TEST_F(OptionsScreenTest, OpenedFromTheMainMenuItsPagesAreDrawnAndAChangedSettingIsKept)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    const auto menu = [&] { return manager->GetMainMenuWindow(); };
    const auto options = [&] { return manager->GetOptionsWindow(); };
    const auto tabSheet = [&] { return GetTabSheet(options(), "TabSheetMain"); };
    const auto tooltips = [&] { return GetCheckBox(options(), "CheckToolTip"); };
    const auto capture = [&] { return manager->GetDialog(COptionsKeyList::kKeyCaptureDialog); };
    const auto mainMenuShown = [&] { return !menu()->IsHidden() && options()->IsHidden(); };
    const auto optionsShown = [&] { return !options()->IsHidden(); };
    const auto pageShown = [&](int page) { return [&, page] { return tabSheet()->GetActiveTab() == page; }; };
    const auto click = [&](std::function<CGUIWnd*()> parent, const char* name) {
        screen.Click([parent, name] { return FindControl(parent(), name); });
    };
    bool tooltipsBefore = false;
    int keyRow = -1;

    screen.WaitFor(mainMenuShown);
    click(menu, "ButtonOptions");
    screen.WaitFor(optionsShown);
    screen.WaitFor(pageShown(kVideoPage));
    screen.Shoot("options_video");
    screen.Check("options_video", [&](const SScreenshot& shot) {
        EXPECT_TRUE(menu()->IsHidden());
        for (const char* tab : kTabs) {
            const CGUIWnd& face = *FindControl(options(), tab);
            EXPECT_GT(screen.ShareNear(shot, face, kTabFace, 3), 0.5) << tab;
            EXPECT_GT(screen.CountApart(shot, face, kTabFace, 3), 20) << "the caption of " << tab;
        }
        EXPECT_GT(screen.ShareNear(shot, *FindControl(options(), "ScrollBarGamma"), kSliderFace, 2), 0.3)
            << "the gamma slider's face";
        CGUIListBox* modes = GetListBox(options(), "ListboxVideoMode");
        ASSERT_GT(modes->GetItemCount(), 0) << "the display's modes are listed";
        EXPECT_GT(screen.ShareNear(shot, *modes->GetItem(0), kModeRowFace, 2), 0.3) << "the first mode's row";
        EXPECT_GT(screen.CountApart(shot, *modes->GetItem(0), kModeRowFace, 2), 20) << "and its text";
    });
    click(options, "TabSound");
    screen.WaitFor(pageShown(kSoundPage));
    screen.Shoot("options_sound");
    screen.Check("options_sound", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.ShareNear(shot, *FindControl(options(), "ScrollBarMainVolume"), kSliderFace, 2), 0.3)
            << "the master volume's face";
        tooltipsBefore = tooltips()->IsChecked();
        EXPECT_EQ(tooltipsBefore, GetGameOptions()->game->tooltips);
    });
    click(options, "CheckToolTip");
    screen.WaitFor([&] { return tooltips()->IsChecked() != tooltipsBefore; });
    click(options, "TabKeys");
    screen.WaitFor(pageShown(kKeyPage), [&] {
        CGUIListBox* keys = GetListBox(options(), "ListboxKeyMap");
        keyRow = 0;
        while (keyRow < keys->GetItemCount() && options()->GetKeyList().RowOfItem(keyRow) == -1) ++keyRow;
        ASSERT_LT(keyRow, keys->GetItemCount()) << "a row with key buttons";
    });
    // The click runs the capture dialog's modal loop; the next steps run inside it.
    click([&] { return GetListBox(options(), "ListboxKeyMap")->GetItem(keyRow); }, "ButtonA");
    screen.WaitFor([&] { return !capture()->IsHidden(); });
    screen.Shoot("options_key_capture");
    screen.Check("options_key_capture", [&](const SScreenshot& shot) {
        EXPECT_FALSE(options()->IsHidden()) << "under the dialog";
        const CGUIWnd& row = *GetListBox(options(), "ListboxKeyMap")->GetItem(keyRow);
        EXPECT_GT(screen.ShareNear(shot, row, kKeyRowFace, 2), 0.3) << "the key page's row";
        EXPECT_GT(screen.ShareNear(shot, *FindControl(&row, "ButtonB"), kButtonFace, 3), 0.5) << "and its key button";
        EXPECT_GT(screen.ShareNear(shot, *FindControl(capture(), "ButtonCancel"), kButtonFace, 3), 0.5)
            << "the dialog's button is drawn";
    });
    click(capture, "ButtonCancel");
    screen.WaitFor([&] { return capture()->IsHidden(); });
    click(options, "ButtonOK");
    screen.WaitFor(mainMenuShown);
    screen.Shoot("options_after_ok");
    screen.Check("options_after_ok", [&](const SScreenshot& shot) {
        EXPECT_GT(screen.ShareNear(shot, *FindControl(menu(), "ButtonOptions"), kButtonFace, 3), 0.5)
            << "the main menu is drawn again";
        EXPECT_EQ(GetGameOptions()->game->tooltips, !tooltipsBefore) << "OK stored the setting";
        const std::string kept = std::string("\"tooltips\" BOOL ") + (tooltipsBefore ? "FALSE" : "TRUE");
        EXPECT_NE(FileText(manager->GetPersonalOptionsPath().CStr()).find(kept), std::string::npos)
            << "written to " << manager->GetPersonalOptionsPath().CStr();
    });
    click(menu, "ButtonOptions");
    screen.WaitFor(optionsShown, [&] {
        EXPECT_EQ(tooltips()->IsChecked(), !tooltipsBefore) << "the next opening shows the kept setting";
    });
    click(options, "ButtonCancel");
    screen.WaitFor(mainMenuShown);
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        // The virtual display reports no mode the video page lists: a monitor's instead.
        game.GetOptionsWindow()->SetDisplayModeSource(Modes());
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
