// The options window's frame and sound page: opening from each opener,
// the sliders' percentages, OK writing the profile's files and asking for a
// restart, Cancel putting the volume options back; and the content check of
// the window file, its texts and the dialogs it runs.
#include "app/windows/OptionsWnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/tests/windows/OptionsWndFixture.h"
#include "jrxkit/core/localization/LocalizationPack.h"

namespace {

using optionstest::COptionsWndTest;

// The opener decides the command sent on leaving, not the button: the main menu gives 16 for
// Cancel here and for OK in the restart test. From the main menu, a request for tab 1 lands on tab
// 0.
TEST_F(COptionsWndTest, OpensOnItsOpenersTabAndLeavesWithItsCommand)
{
    struct SCase {
        int mode, requestedTab, shownTab, command;
        const char* button;
    } cases[] = {
        {COptionsWnd::omMainMenu, 1, 0, 16, "ButtonCancel"},
        {COptionsWnd::omStrategicMenu, 2, 2, 23, "ButtonOK"},
        {COptionsWnd::omTacticalMenu, 3, 3, 34, "ButtonCancel"},
    };
    for (const SCase& c : cases) {
        Open(c.mode, c.requestedTab);
        EXPECT_EQ(GetTabSheet(window, "TabSheetMain")->GetActiveTab(), c.shownTab) << c.mode;
        // Opening uses up the request, so it cannot leak into the next opening.
        EXPECT_EQ(window->GetRequestedTab(), 0);
        // The snapshot lasts from opening to leaving, whichever button ends it.
        EXPECT_TRUE(window->HasSnapshot());
        harness.Click(c.button);
        EXPECT_EQ(Commands(), std::vector<int>{c.command}) << c.mode;
        EXPECT_FALSE(window->HasSnapshot());
    }
    // Leaving sends the command but does not hide the window. This bare Show therefore does
    // nothing and the request stays at 3, which is why Open has to hide the window first.
    window->SetRequestedTab(3);
    window->Show();
    EXPECT_EQ(window->GetRequestedTab(), 3) << "a shown window does not open again";
}

TEST_F(COptionsWndTest, SlidersRoundWhenOpenedAndTruncateWhileMoving)
{
    Options().masterVolume = 0.495f;
    Options().fxVolume = 0.5f;
    Open();
    EXPECT_EQ(Percent("ScrollBarMainVolume"), "50%");
    Move("ScrollBarMainVolume", 0.499f);
    EXPECT_EQ(Percent("ScrollBarMainVolume"), "49%");
    EXPECT_FLOAT_EQ(Options().masterVolume, 0.499f) << "the master volume follows the slider";
    // The label follows this slider too, but the option keeps 0.5 until OK, unlike the master
    // volume.
    Move("ScrollBarFXVolume", 0.25f);
    EXPECT_EQ(Percent("ScrollBarFXVolume"), "25%");
    EXPECT_FLOAT_EQ(Options().fxVolume, 0.5f) << "the effects volume waits for OK";
}

// Three different volumes are moved to three different values, so a restore that mixed them up
// would show.
TEST_F(COptionsWndTest, CancelPutsTheMovedVolumesBack)
{
    Options().masterVolume = 0.8f;
    Options().musicVolume = 0.7f;
    Options().ifaceVolume = 0.6f;
    Open();
    Move("ScrollBarMainVolume", 0.1f);
    Move("ScrollBarMusicVolume", 0.2f);
    Move("ScrollBarIFaceVolume", 0.3f);
    ShowTab(1);
    // The box is changed on the page only. Volumes need putting back because they are applied
    // while moving; the tooltips option is written by OK.
    harness.Click("CheckToolTip");
    harness.Click("ButtonCancel");
    EXPECT_FLOAT_EQ(Options().masterVolume, 0.8f);
    EXPECT_FLOAT_EQ(Options().musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(Options().ifaceVolume, 0.6f);
    EXPECT_TRUE(Options().game->tooltips) << "the controls are not copied";
    EXPECT_FALSE(std::filesystem::exists("Profile/Options.cfg"));
}

// The cases share one set of options, so windowed mode stays on after its case. The last case
// still asks nothing, so the question depends on what changed since this opening.
TEST_F(COptionsWndTest, OkStoresWritesTheFilesAndSaysWhenARestartIsNeeded)
{
    struct SCase {
        const char* what;
        const char* group;  // a video group and its item to choose, or null
        int item;
        bool restart;
    } cases[] = {
        {"tooltips only", nullptr, 0, false},
        {"windowed", "RadioButtonMode", 1, true},
        {"antialiasing", "RadioButtonAntialiasing", 2, true},
        {"texture resolution", "RadioButtonTextureResolution", 0, false},
    };
    for (const SCase& c : cases) {
        // Removing the folder makes the files' presence proof of this pass, and OK has to create
        // the folder again.
        std::filesystem::remove_all("Profile");
        // The click toggles the box, so each pass must start from true to end at false.
        Options().game->tooltips = true;
        Open();
        if (c.group) Choose(c.group, c.item);
        ShowTab(1);
        harness.Click("CheckToolTip");
        std::string asked;
        if (c.restart) {
            // Queued before OK is clicked, since the dialog runs inside that click. The text is
            // read before the dialog's button closes it, and `asked` outlives the answer because
            // the click returns first.
            harness.AnswerWith([this, &asked] {
                asked = dynamic_cast<CVYXDialogWnd*>(harness.GetManager().GetDialog(3))
                            ->GetBodyLabel()
                            ->GetCaption()
                            .CStr();
                harness.Click("ButtonOk");
            });
        }
        harness.Click("ButtonOK");
        // An answer left over would mean that an expected question never came.
        EXPECT_FALSE(harness.HasPendingAnswers()) << c.what;
        EXPECT_FALSE(Options().game->tooltips) << c.what;
        EXPECT_TRUE(std::filesystem::exists("Profile/Options.cfg")) << c.what;
        EXPECT_TRUE(std::filesystem::exists("Profile/KeyMapping.cfg")) << c.what;
        EXPECT_EQ(Commands(), std::vector<int>{16}) << c.what;
        EXPECT_EQ(asked, c.restart ? "MSG_OPTIONS_RESTART" : "") << c.what;
    }
    // Left by the last case: item 0 of the texture group stores 2. Windowed mode dates from the
    // second case.
    EXPECT_EQ(Options().system->scaleTexs, 2);
    EXPECT_FALSE(Options().system->fullscreen);
}

TEST_F(COptionsWndTest, TheContentHasEveryControlAndText)
{
    wndtest::CWindowContentCheck check;
    auto* fresh = new COptionsWnd(optionstest::kWindowFile, &harness.GetDesktop());
    harness.GetManager().RegisterWindow(fresh);
    fresh->SetDisplayModeSource(optionstest::ModesOf(optionstest::kModes));
    fresh->Show();
    harness.StepFrames();
    // Pressing each defaults button runs its handler against the real controls of the window file,
    // before the reports are read.
    for (const char* button : {"ButtonGraphicsDefault", "ButtonSoundMiscDefault", "ButtonStrategicDefault",
                               "ButtonTacticalDefault", "ButtonKeyDefault"})
        fresh->OnNotify(button, 5, FindControl(fresh, button));
    harness.StepFrames();
    const LocalizationPack& pack = *harness.GetDesktop().GetLocalizationPack();
    check.CheckTexts(*fresh, pack);
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
    // The key list stops at the first section without actions, so a gap in the section numbers
    // would show as a low count.
    EXPECT_GT(GetListBox(fresh, "ListboxKeyMap")->GetItemCount(), 145) << "every action and section";

    // The dialogs' texts and the captions of every action of the table.
    tvk::CWString text;
    // These texts belong to dialogs that are not open here, so they are looked up by key.
    for (const char* key : {"MSG_CAPTION_WARNING", "MSG_OPTIONS_RESTART", "ID_KEY_CAPTION", "ID_KEY_BODY_TEXT",
                            "ID_KEY_CONFLICT_CAPTION", "ID_KEY_CONFLICT_BODY"})
        EXPECT_TRUE(pack.Lookup("VYXDialogWnd", key, text, false)) << key;
    // Goes over the action table itself, so an action is checked whether or not the page lists it.
    // Id 7 gives "007::name" and group 2 gives "ID_SECTION2".
    for (const SubKeyMapping& action : harness.GetManager().GetKeyMapping().GetActions().list) {
        char key[32];
        std::snprintf(key, sizeof key, "%03d::name", action.id);
        EXPECT_TRUE(pack.Lookup("KeyMapping", key, text, false)) << key;
        char section[32];
        std::snprintf(section, sizeof section, "ID_SECTION%d", action.group);
        EXPECT_TRUE(pack.Lookup("OptionsWnd", section, text, false)) << section;
    }
}

}  // namespace
