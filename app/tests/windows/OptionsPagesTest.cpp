// The options window's pages: the video page over given display modes, the
// strategic and tactical switches, and the key page with its capture and
// conflict questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VyxLib/options/KeyMappingTable.h"
#include "app/tests/windows/OptionsWndFixture.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

using optionstest::COptionsWndTest;
using Texts = std::vector<std::string>;

// Pairs the stored options with what the window shows of them: a test writes the settings, opens
// the window, acts on controls by name and then compares the lists with the options left behind.
// Settings must be written before Open, because the pages take their values from them while
// opening. What is selected on a page and what is stored can differ until OK, so tests look at
// both sides separately.
class OptionsPagesTest : public COptionsWndTest {
protected:
    // Keeps the list's own order, so a comparison with the result also checks sorting and repeated
    // rows; an empty list gives an empty vector.
    Texts Rows(const char* listName)
    {
        Texts texts;
        CGUIListBox* list = GetListBox(window, listName);
        for (int item = 0; item < list->GetItemCount(); ++item)
            texts.push_back(wndtest::ShownText(list->GetItem(item)));
        return texts;
    }
    // Cases where no row is selected expect an empty string here, so ShownText must cope with
    // whatever GetSelectedItem returns then.
    std::string Selected(const char* listName)
    {
        CGUIControl* item = GetListBox(window, listName)->GetSelectedItem();
        return wndtest::ShownText(item);
    }
    void StoreMode(int width, int height, int rate, bool trueColor)
    {
        CSystemOptions& video = *Options().system;
        video.resolutionX = width;
        video.resolutionY = height;
        video.refreshRate = rate;
        video.trueColor = trueColor;
    }
    void ExpectStoredMode(int width, int height, int rate, bool trueColor, const char* what)
    {
        const CSystemOptions& video = *Options().system;
        EXPECT_EQ(video.resolutionX, width) << what;
        EXPECT_EQ(video.resolutionY, height) << what;
        EXPECT_EQ(video.refreshRate, rate) << what;
        EXPECT_EQ(video.trueColor, trueColor) << what;
    }
    // A left click at the centre of `control`, as the player clicks.
    void ClickOn(const CGUIWnd* control)
    {
        // The key buttons share the names ButtonA and ButtonB in each row, so a click by name
        // could not tell the rows apart; a position can. The control therefore has to be on the
        // page being shown.
        int x = 0, y = 0;
        wndtest::CWindowHarness::CentreOf(*control, x, y);
        harness.MouseTo(x, y);
        harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
        // The button is already released when this message arrives, so the key state no longer
        // holds MK_LBUTTON.
        harness.GetDesktop().OnLButtonUp(0);
    }
};

// The depth filters the sizes, and the size and depth filter the rates. With kModes, 800x600 is
// the sole 16-bit size and 1280x960 has 60 and 75 Hz, so a stored 100 Hz falls to 60. A size
// matching no mode falls to the first offered one, 800x600 at 60 Hz in 16 bits, while the lists
// still follow the stored 32 bits; hence no rate is selected there.
TEST_F(OptionsPagesTest, TheVideoListsOfTheStoredModeAndWhatOkStores)
{
    // Three groups of values: the mode stored before opening, the rows and selections then shown,
    // and the mode stored once OK is pressed without touching anything.
    struct SCase {
        const char* what;
        std::vector<plat::DisplayMode> modes;
        int width, height, rate;
        bool trueColor;
        Texts sizes, rates;
        std::string size, rateShown;
        int storedWidth, storedHeight, storedRate;
        bool storedTrueColor;
    } cases[] = {
        {"32 bits", optionstest::kModes, 1024, 768, 85, true, Texts{"800x600", "1024x768", "1280x960"},
         Texts{"60 Hz", "85 Hz"}, "1024x768", "85 Hz", 1024, 768, 85, true},
        {"16 bits", optionstest::kModes, 800, 600, 60, false, Texts{"800x600"}, Texts{"60 Hz"}, "800x600", "60 Hz", 800,
         600, 60, false},
        {"24 bits are no mode, 32 are true colour",
         {{1024, 768, 24, 60}, {1024, 768, 32, 75}},
         1024,
         768,
         60,
         true,
         Texts{"1024x768"},
         Texts{"75 Hz"},
         "1024x768",
         "75 Hz",
         1024,
         768,
         75,
         true},
        {"a rate the size lacks", optionstest::kModes, 1280, 960, 100, true, Texts{"800x600", "1024x768", "1280x960"},
         Texts{"60 Hz", "75 Hz"}, "1280x960", "60 Hz", 1280, 960, 60, true},
        {"no mode keeps the stored one", {}, 1111, 777, 50, true, Texts{}, Texts{}, "", "", 1111, 777, 50, true},
        {"a hostile size takes the first mode (16 bits) and shows its size in 32", optionstest::kModes, 0, -5, 60, true,
         Texts{"800x600", "1024x768", "1280x960"}, Texts{"60 Hz", "75 Hz"}, "800x600", "", 800, 600, 60, false},
    };
    for (const SCase& c : cases) {
        // The source must be in place before Open, which hides the window first; without that a
        // window already shown would not open again and would keep the previous case's lists.
        window->SetDisplayModeSource(optionstest::ModesOf(c.modes));
        StoreMode(c.width, c.height, c.rate, c.trueColor);
        Open();
        EXPECT_EQ(Rows("ListboxVideoMode"), c.sizes) << c.what;
        EXPECT_EQ(Rows("ListboxRefreshRate"), c.rates) << c.what;
        EXPECT_EQ(Selected("ListboxVideoMode"), c.size) << c.what;
        EXPECT_EQ(Selected("ListboxRefreshRate"), c.rateShown) << c.what;
        // OK writes the selected mode even though nothing was changed, which is how an unusable
        // stored mode gets replaced. With no modes at all, 1111x777 at 50 Hz survives.
        harness.Click("ButtonOK");
        ExpectStoredMode(c.storedWidth, c.storedHeight, c.storedRate, c.storedTrueColor, c.what);
    }
}

// Walks through sizes whose 32-bit rates overlap in part: 1280x960 and 800x600 have 60 and 75 Hz,
// 1024x768 has 60 and 85.
TEST_F(OptionsPagesTest, ANewSizeKeepsTheRateOrTakesItsFirst)
{
    StoreMode(1024, 768, 60, true);
    Open();
    harness.Click("1280x960");
    harness.StepFrames();
    EXPECT_EQ(Rows("ListboxRefreshRate"), (Texts{"60 Hz", "75 Hz"}));
    EXPECT_EQ(Selected("ListboxRefreshRate"), "60 Hz") << "60 Hz kept";
    // 75 Hz is in the next size but not in the one after it, so this one choice sets up both the
    // kept rate and the fallback.
    harness.Click("75 Hz");
    harness.Click("800x600");
    harness.StepFrames();
    EXPECT_EQ(Selected("ListboxRefreshRate"), "75 Hz") << "75 Hz kept";
    harness.Click("1024x768");
    harness.StepFrames();
    EXPECT_EQ(Selected("ListboxRefreshRate"), "60 Hz") << "no 75 Hz: the first rate";
    // 85 Hz is neither carried over nor the first rate, so finding it stored proves that the click
    // itself counted.
    harness.Click("85 Hz");
    harness.Click("ButtonOK");
    ExpectStoredMode(1024, 768, 85, true, "the chosen rate");
}

// The stored mode is index 2 and the sole 16-bit mode is index 1, so index 0 can only come from
// the fallback. Mode 0 has 32 bits, against the depth chosen on the page.
TEST_F(OptionsPagesTest, ADepthTheSizeLacksSelectsTheFirstMode)
{
    window->SetDisplayModeSource(optionstest::ModesOf({{1024, 768, 32, 60}, {800, 600, 16, 60}, {1280, 960, 32, 60}}));
    StoreMode(1280, 960, 60, true);
    Open();
    Choose("RadioButtonColor", 0);
    harness.StepFrames();
    EXPECT_EQ(Rows("ListboxVideoMode"), Texts{"800x600"}) << "the sizes of 16 bits";
    // The selected size has no 16-bit mode, so there is no rate to list although the size list has
    // a row.
    EXPECT_EQ(Rows("ListboxRefreshRate"), Texts{});
    EXPECT_EQ(window->GetVideoPage().GetSelectedMode(), 0);
    harness.Click("ButtonOK");
    // True colour comes from the selected mode and not from the radio group, which still stands at
    // 16 bits.
    ExpectStoredMode(1024, 768, 60, true, "mode 0, whatever its depth");
}

TEST_F(OptionsPagesTest, TextsAndScalesOutsideTheGroupsAndSmartGamma)
{
    // These values are planted where the radio groups have no exact item, or to hide a dependent
    // control; each group must still check some item.
    CSystemOptions& video = *Options().system;
    video.shaders = "ultra";
    video.dynLighting = "dynLight_none";
    video.scaleTexs = 3;
    video.imagePostProcessing = false;
    Open();
    EXPECT_EQ(Radio("RadioButtonShadersQuality")->GetCheckedIndex(), 0);
    EXPECT_EQ(Radio("RadioButtonDynamicLightning")->GetCheckedIndex(), 2);
    EXPECT_EQ(Radio("RadioButtonTextureResolution")->GetCheckedIndex(), 2) << "the last item";
    EXPECT_TRUE(FindControl(window, "SmartGamma")->IsHidden()) << "post-processing is off";
    // Item 0 switches post-processing on, and the dependent control appears without a frame being
    // run.
    Choose("RadioButtonImagePostprocessing", 0);
    EXPECT_FALSE(FindControl(window, "SmartGamma")->IsHidden());
    Choose("RadioButtonAspectRatio", 3);
    harness.Click("ButtonOK");
    // OK writes the value of the checked item, so the planted ones do not survive: item 0 of the
    // shaders stores "very_high", and the last texture item stores 0 in place of 3.
    EXPECT_STREQ(video.shaders.CStr(), "very_high");
    EXPECT_STREQ(video.dynLighting.CStr(), "dynLight_high");
    EXPECT_EQ(video.scaleTexs, 0);
    EXPECT_TRUE(video.imagePostProcessing);
    EXPECT_EQ(video.aspectRatioX, 16);
    EXPECT_EQ(video.aspectRatioY, 9);
}

TEST_F(OptionsPagesTest, TheStrategicDefaultsAndTheCombatLogLevel)
{
    // With each switch cleared first, a box found checked after the button can only come from the
    // defaults.
    for (SStratEventSwitches& e : Options().game->strat->events) e = {false, false, false};
    Options().game->tact->combatLogLevel = 99;
    Open(COptionsWnd::omStrategicMenu, 2);
    harness.Click("ButtonStrategicDefault");
    // The cells that are off by default, named as event plus kind. The loops below build 8 x 3 =
    // 24 cells, so these nine are off and the other fifteen must be on.
    const std::vector<std::string> off = {"EnemyActivityPause",     "FriendActivityPause", "HealingPause",
                                          "BuildingCompletedPause", "LvlUpPause",          "MaterialChangePause",
                                          "VehicleReturnPause",     "LvlUpSpeech",         "VehicleReturnSpeech"};
    for (const char* event : {"UrgentDefence", "EnemyActivity", "Healing", "BuildingCompleted", "LvlUp",
                              "MaterialChange", "VehicleReturn", "Research"})
        for (const char* kind : {"Log", "Pause", "Speech"}) {
            // "Healing" and "Pause" give "HealingPause", which is in the list above, so
            // "CheckHealingPause" must be unchecked.
            const std::string cell = std::string(event) + kind;
            const bool expected = std::find(off.begin(), off.end(), cell) == off.end();
            EXPECT_EQ(GetCheckBox(window, ("Check" + cell).c_str())->IsChecked(), expected) << cell;
        }
    EXPECT_FALSE(Options().game->strat->events[seUnitLevel].pause) << "the options changed at once";
    EXPECT_EQ(Radio("RadioButtonCombatLog")->GetCheckedIndex(), 2) << "99: the last level";
    // The defaults button writes to the options directly and Cancel does not undo it, unlike the
    // volumes. The log switch below was cleared at the start, so finding it on shows both.
    harness.Click("ButtonCancel");
    EXPECT_TRUE(Options().game->strat->events[seUrgentDefence].log) << "Cancel keeps the defaults";
    // The level 99 is shown as item 2, and OK stores that item.
    Open();
    harness.Click("ButtonOK");
    EXPECT_EQ(Options().game->tact->combatLogLevel, 2);
}

// The key page over a table of five actions in sections 1, 2 and 4.
class OptionsKeyPageTest : public OptionsPagesTest {
protected:
    // Replaces the profile's key table by a small known one before the window opens, since the key
    // page is filled from it. F1 stands three times in section 1, and section 3 has no action.
    void SetUp() override
    {
        OptionsPagesTest::SetUp();
        CKeyMappingTable& table = Shell().GetKeyMapping();
        // A row without a link belongs to no action, which keeps the remaining actions off the
        // page.
        for (GUIActionRecord& row : table.rows) row.link = nullptr;
        const struct {
            const char *name, *key1, *key2;
            int group;
        } rows[] = {{"alpha", "F1", "", 1},
                    {"beta", "F2", "F1", 1},
                    {"gamma", "F1", "Ctrl+F1", 1},
                    {"delta", "F3", "", 2},
                    {"epsilon", "F4", "", 4}};
        for (int row = 0; row < 5; ++row) {
            entries[row] = {row + 1, rows[row].name, rows[row].key1, rows[row].key2, rows[row].group};
            table.rows[size_t(row)].link = &entries[row];
            table.rows[size_t(row)].shortcut = rows[row].key1;
            table.rows[size_t(row)].secondaryShortcut = rows[row].key2;
            // ParseRow gets just the row number, so the row's link and texts are filled in first.
            table.ParseRow(row);
        }
        Open();
        // The tests click at screen positions, so the key page must be the one in front.
        ShowTab(5);
    }
    // Key button 0 (ButtonA) or 1 of the action's row.
    CGUIWnd* KeyButton(const char* action, int key)
    {
        // The search for the button starts at the action's row, as each row has a ButtonA and a
        // ButtonB.
        return FindControl(FindControl(window, action), key == 0 ? "ButtonA" : "ButtonB");
    }
    std::string KeyText(const char* action, int key) { return wndtest::ShownText(KeyButton(action, key)); }
    // The table's side of a key. It differs from KeyText while an edit waits for OK.
    const GUIActionRecord& Row(int row) { return Shell().GetKeyMapping().rows[size_t(row)]; }

    // The table's rows point into this array, so it must stay in place while the window uses them.
    SubKeyMapping entries[5];
};

// The items are header 1, alpha, beta, gamma, header 2, delta. Headers have no table row and give
// -1; item 5 is delta, row 3.
TEST_F(OptionsKeyPageTest, SectionsAreListedUpToTheFirstGap)
{
    EXPECT_EQ(Rows("ListboxKeyMap").size(), 6u) << "two headers and four actions";
    EXPECT_EQ(FindControl(window, "epsilon"), nullptr) << "section 4 follows the gap";
    const COptionsKeyList& list = window->GetKeyList();
    EXPECT_EQ(list.RowOfItem(0), -1);
    EXPECT_EQ(list.RowOfItem(1), 0);
    EXPECT_EQ(list.RowOfItem(5), 3);
    EXPECT_EQ(KeyText("beta", 1), "F1");
}

TEST_F(OptionsKeyPageTest, AConflictIsAskedOnceAndChangeAnywayEmptiesItsSection)
{
    // Answers are queued before the click, because the capture opens and is answered while the
    // click is being handled.
    harness.AnswerWithKey(plat::VK_F1);
    ClickOn(KeyButton("delta", 1));  // F1 of another section: no question
    EXPECT_FALSE(harness.HasPendingAnswers());
    harness.AnswerWithKey(plat::VK_F1);
    // Alpha and gamma both hold F1, yet just one answer is queued: it has to settle both rows.
    harness.AnswerWithClick("ButtonChangeAnyways");  // asked once for both other rows
    ClickOn(KeyButton("beta", 0));
    harness.StepFrames();
    EXPECT_FALSE(harness.HasPendingAnswers());
    EXPECT_EQ(KeyText("beta", 0), "F1");
    EXPECT_EQ(KeyText("alpha", 0), "");
    EXPECT_EQ(KeyText("gamma", 0), "");
    EXPECT_EQ(KeyText("gamma", 1), "Ctrl+F1");
    EXPECT_EQ(KeyText("beta", 1), "F1") << "the action's own other key is no conflict";
    // Up to here the edits live on the page; OK copies them to the table and parses them, an empty
    // text giving key -1.
    harness.Click("ButtonOK");
    EXPECT_STREQ(Row(0).shortcut.CStr(), "") << "the emptied key is written";
    EXPECT_EQ(Row(0).key, -1);
    EXPECT_STREQ(Row(1).shortcut.CStr(), "F1");
    EXPECT_EQ(Row(1).key, plat::VK_F1);
    EXPECT_STREQ(Row(2).shortcut.CStr(), "");
    EXPECT_STREQ(Row(3).secondaryShortcut.CStr(), "F1");
}

// Backs out at each level in turn: the conflict question, the capture, and finally the whole
// window with two edits still waiting.
TEST_F(OptionsKeyPageTest, CancelledQuestionsAndWindowsChangeNothing)
{
    harness.AnswerWithKey(plat::VK_F1);
    harness.AnswerWithClick("ButtonCancel");  // the conflict question
    ClickOn(KeyButton("beta", 0));
    EXPECT_EQ(KeyText("beta", 0), "F2") << "the old key is back";
    EXPECT_EQ(KeyText("alpha", 0), "F1");
    harness.AnswerWithClick("ButtonCancel");  // the capture itself
    ClickOn(KeyButton("alpha", 1));
    EXPECT_EQ(KeyText("alpha", 1), "");
    // A letter's virtual key code equals its capital character.
    harness.AnswerWithKey('Q');
    ClickOn(KeyButton("alpha", 1));
    // This answer empties the clicked key itself, so delta loses F3 on the page.
    harness.AnswerWithClick("ButtonUnassignOld");
    ClickOn(KeyButton("delta", 0));
    EXPECT_EQ(KeyText("alpha", 1), "Q");
    EXPECT_EQ(KeyText("delta", 0), "");
    EXPECT_FALSE(harness.HasPendingAnswers());
    // The page shows Q for alpha and nothing for delta, but the table was never written and still
    // has the opening keys.
    harness.Click("ButtonCancel");
    EXPECT_STREQ(Row(0).secondaryShortcut.CStr(), "");
    EXPECT_STREQ(Row(1).shortcut.CStr(), "F2");
    EXPECT_STREQ(Row(3).shortcut.CStr(), "F3");
}

}  // namespace
