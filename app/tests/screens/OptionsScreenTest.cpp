// The options window as a player meets it in the running program: opened by
// a click on the main menu's button (the menu drawn before any profile
// exists: a dark empty list, greyed and bright buttons, the version), its
// tab sheet drawn with the video page (a slider's face, the rows of the
// virtual display's mode and rate, the window item checked), the sound and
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
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUIToolTip.h"

namespace {

using gametest::Frames;
using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

// The tabs are drawn in the face their window file gives them.
constexpr SPixel kTabFace = {96, 104, 120};
constexpr SPixel kSliderFace = {60, 66, 80};
constexpr SPixel kPickedRowFace = {64, 96, 156};
constexpr SPixel kKeyRowFace = {36, 40, 50};
// The main menu's empty profile pane and its texts.
constexpr SPixel kListPane = {28, 32, 40};
constexpr SPixel kCaptionText = {240, 242, 246};
constexpr SPixel kDisabledCaptionText = {196, 200, 208};
constexpr SPixel kLabelText = {226, 230, 238};

// The pages of "TabSheetMain".
constexpr int kVideoPage = 0;
constexpr int kSoundPage = 1;
constexpr int kKeyPage = 5;
constexpr const char* kTabs[] = {"TabVideo", "TabSound", "TabStrategic", "TabTactical", "TabTacticalSettings",
                                 "TabKeys"};

// A setting of each graphics option and the hint that says what it does.
constexpr std::pair<const char*, const char*> kGraphicsHints[] = {
    {"TexMedium", "TEXTURES_MEDIUM_HINT"},          {"Antialiasing2", "ANTIALIASING_2X_HINT"},
    {"ShadersMedium", "SHADERS_MEDIUM_HINT"},       {"LightLow", "LIGHTING_LOW_HINT"},
    {"PostprocessingOn", "POSTPROCESSING_ON_HINT"}, {"GlobeStill", "GLOBE_STILL_HINT"},
};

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
    Frames(screen, 2);
    screen.Shoot("options_main_menu_without_profiles");
    screen.Check("options_main_menu_without_profiles", [&](const SScreenshot& shot) {
        // No profile yet: the empty list is a dark pane, the buttons a
        // profile needs are greyed, the others bright, the version written.
        EXPECT_GT(screen.ShareNear(shot, *FindControl(menu(), "ListboxGames"), kListPane, 4), 0.9);
        for (const char* name : {"ButtonResume", "ButtonLoad", "ButtonDelete", "ButtonNewGame", "ButtonQuit"}) {
            const CGUIWnd& button = *FindControl(menu(), name);
            const bool enabled = !button.IsDisabled();
            EXPECT_EQ(enabled, std::string(name) == "ButtonNewGame" || std::string(name) == "ButtonQuit") << name;
            // A greyed caption holds no bright pixel; a bright one's edges
            // may pass through grey (a short word in glyphs of the scaled
            // size holds only a few pixels of the full colour).
            EXPECT_GT(screen.CountNear(shot, button, enabled ? kCaptionText : kDisabledCaptionText, 3), 2) << name;
            if (!enabled) {
                EXPECT_EQ(screen.CountNear(shot, button, kCaptionText, 3), 0) << name;
            }
        }
        EXPECT_GT(screen.CountNear(shot, *FindControl(menu(), "LabelVersion"), kLabelText), 8) << "the version";
    });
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
            EXPECT_EQ(screen.CaptionBesideBox(shot, face), "");
        }
        EXPECT_GT(screen.ShareNear(shot, *FindControl(options(), "ScrollBarGamma"), kSliderFace, 2), 0.3)
            << "the gamma slider's face";
        CGUIListBox* modes = GetListBox(options(), "ListboxVideoMode");
        ASSERT_GT(modes->GetItemCount(), 0) << "the display's modes are listed";
        // The current mode's rows are the picked ones, and say so.
        ASSERT_EQ(modes->GetSelectedIndex(), 0);
        EXPECT_GT(screen.ShareNear(shot, *modes->GetItem(0), kPickedRowFace, 2), 0.3) << "the first mode's row";
        EXPECT_GT(screen.CountApart(shot, *modes->GetItem(0), kPickedRowFace, 2), 20) << "and its text";
        EXPECT_GT(screen.CountNear(shot, *modes->GetItem(0), kCaptionText, 3), 2) << "light on the picked face";
        CGUIListBox* rates = GetListBox(options(), "ListboxRefreshRate");
        ASSERT_GT(rates->GetItemCount(), 0) << "the current mode's rate is listed";
        EXPECT_GT(screen.ShareNear(shot, *rates->GetItem(0), kPickedRowFace, 2), 0.3) << "the rate's row";
        EXPECT_GT(screen.CountNear(shot, *rates->GetItem(0), kCaptionText, 3), 2) << "the rate's light text";
        EXPECT_GT(screen.CountApart(shot, *rates->GetItem(0), kPickedRowFace, 2), 20) << "and its words";
        // The page's labels are light on the dark face.
        for (const char* label : {"LabelResolution", "LabelRefreshRate"})
            EXPECT_GT(screen.CountNear(shot, *FindControl(options(), label), kLabelText), 8) << label;
        // The game runs windowed: the window item is the checked one, its
        // box marked, the full-screen box empty.
        const CGUIWnd& fullScreen = *FindControl(options(), "ModeFullscreen");
        const CGUIWnd& windowed = *FindControl(options(), "ModeWindowed");
        EXPECT_EQ(GetRadioButton(options(), "RadioButtonMode")->GetCheckedIndex(), 1);
        EXPECT_GT(screen.CountNear(shot, windowed, gametest::kBlack, 3),
                  screen.CountNear(shot, fullScreen, gametest::kBlack, 3) + 5)
            << "the windowed box holds the mark";
    });
    // Each graphics setting says what it does: the pointer resting on one
    // shows its hint, drawn in the tooltip's light text.
    for (const auto& [item, hint] : kGraphicsHints) {
        const std::string shot = std::string("options_hint_") + item;
        screen.Then([&, item] {
            const CGUIWnd* box = FindControl(options(), item);
            ASSERT_NE(box, nullptr) << item;
            screen.PostMouseTo(box->GetAbsoluteX() + box->GetWidth() / 2, box->GetAbsoluteY() + box->GetHeight() / 2);
        });
        screen.WaitFor([&] { return !manager->GetToolTip()->IsHidden(); });
        screen.Shoot(shot);
        screen.Check(shot, [&, hint](const SScreenshot& frame) {
            const CGUIWnd* text = dynamic_cast<const CGUIWnd*>(manager->GetToolTip()->FindChild("Text"));
            ASSERT_NE(text, nullptr);
            const std::string expected = gametest::LocalisedText(*manager, "OptionsWnd", hint);
            EXPECT_NE(expected, hint) << "the pack holds the hint";
            EXPECT_EQ(gametest::DrawnText(text), expected);
            EXPECT_GT(screen.CountNear(frame, *text, kCaptionText, 3), 30) << "its words are drawn";
        });
        // Away from the items, the hint goes.
        screen.Then([&] { screen.PostMouseTo(640, 20); });
        screen.WaitFor([&] { return manager->GetToolTip()->IsHidden(); });
    }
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

    // The display's own modes: a virtual one, which reports no rate.
    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
