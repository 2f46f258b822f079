// Tab sheets loaded from window files: which sheet shows, what the parent
// hears when tabs are selected from code or clicked, and the files that
// must not load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "jrxkit/gui/tests/WindowFileText.h"

namespace {

using guitest::CNoteWnd;

using guitest::Component;

// Tabs 40 x 20 in a row at the tab sheet's top; the tab sheet at (10, 10)
// in a window at (100, 100).
std::string Tabs(int count, int checked)
{
    std::string items;
    // With -1 as `checked` no index matches, so no tab is checked.
    for (int i = 0; i < count; ++i)
        items += Component("CHECKBOX", "Tab" + std::to_string(i),
                           "POSX " + std::to_string(40 * i) + " WIDTH 40 HEIGHT 20" + (i == checked ? " CHECKED" : ""));
    return Component("RADIOBUTTON", "tabs", "WIDTH 300 HEIGHT 20", items);
}

std::string Sheets(int count)
{
    std::string sheets;
    // Each sheet starts at 20, just below the tabs, and fills the remaining 180 of the 200 pixels.
    // They all share one place, so only the hidden flags decide which is seen.
    for (int i = 0; i < count; ++i)
        sheets += Component("CONTAINER", "Sheet" + std::to_string(i), "POSY 20 WIDTH 300 HEIGHT 180");
    return Component("CONTROL", "pages", "WIDTH 300 HEIGHT 200", sheets);
}

std::string WindowTabSheet(const std::string& controls)
{
    return Component("WINDOW", "W", "POSX 100 POSY 100 WIDTH 400 HEIGHT 300",
                     Component("TABSHEET", "Sheet", "POSX 10 POSY 10 WIDTH 300 HEIGHT 200", controls));
}

// Works mostly on a window of its own that is replaced with each load, while the fixture's window
// serves the click test.
class TabSheetTest : public guitest::ControlFixture {
protected:
    CGUITabSheet* Load(const std::string& text)
    {
        // Replacing the window destroys the previous one, so a tab sheet returned by an earlier
        // Load must not be used after the next.
        loaded = std::make_unique<CNoteWnd>(&desktop);
        EXPECT_EQ(loaded->LoadFromString(text.c_str()), 0) << text;
        return static_cast<CGUITabSheet*>(loaded->FindChild("Sheet"));
    }
    static std::vector<bool> Shown(const CGUITabSheet& sheet)
    {
        // One entry per sheet in list order, true where the sheet is not hidden. It reads the
        // sheets themselves and not the active index, so it also shows when the two disagree.
        std::vector<bool> shown;
        const CGUIControl* list = sheet.GetSheetList();
        for (int i = 0; i < list->GetChildCount(); ++i)
            shown.push_back(!static_cast<CGUIWnd*>(list->GetChild(i))->IsHidden());
        return shown;
    }
    CGUICmdTarget* SheetAt(const CGUITabSheet& sheet, int index) const
    {
        return static_cast<CGUICmdTarget*>(sheet.GetSheetList()->GetChild(index));
    }
    std::unique_ptr<CNoteWnd> loaded;
};

TEST_F(TabSheetTest, LoadingShowsTheCheckedTabsSheet)
{
    // The second tab is checked in the file, and loading alone must bring up its sheet; no
    // SelectTab is needed.
    CGUITabSheet* sheet = Load(WindowTabSheet(Tabs(3, 1) + Sheets(3)));
    ASSERT_NE(sheet, nullptr);
    EXPECT_STREQ(sheet->GetTabList()->GetName().CStr(), "_TabList") << "the fixed names replace the file's";
    EXPECT_STREQ(sheet->GetSheetList()->GetName().CStr(), "_SheetList");
    EXPECT_EQ(sheet->GetActiveTab(), 1);
    EXPECT_EQ(Shown(*sheet), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sheet->GetActiveSheet(), SheetAt(*sheet, 1));

    // From here on `sheet` points to a destroyed object.
    CGUITabSheet* none = Load(WindowTabSheet(Tabs(3, -1) + Sheets(3)));
    EXPECT_EQ(Shown(*none), (std::vector<bool>{false, false, false})) << "no checked tab: every sheet hidden";
    EXPECT_EQ(none->GetActiveSheet(), nullptr);
}

TEST_F(TabSheetTest, SelectTab)
{
    struct SCase {
        const char* name;
        int tabs, sheets, index;
        std::vector<bool> shown;
        int notifiedSheet;  // -1: nothing heard
    };
    // Tab 0 is checked in all cases. An index outside the tabs therefore leaves sheet 0 showing,
    // but a tab that exists without a sheet is still selected and hides them all, with no sheet to
    // report.
    const SCase cases[] = {
        {"sheet 2 of 3", 3, 3, 2, {false, false, true}, 2},
        {"past the tabs", 3, 3, 5, {true, false, false}, -1},
        {"negative", 3, 3, -1, {true, false, false}, -1},
        {"a tab without a sheet", 4, 3, 3, {false, false, false}, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGUITabSheet* sheet = Load(WindowTabSheet(Tabs(c.tabs, 0) + Sheets(c.sheets)));
        // Cleared after the load, so only what SelectTab sends is counted.
        loaded->notes.clear();
        sheet->SelectTab(c.index, true);
        EXPECT_EQ(Shown(*sheet), c.shown);
        if (c.notifiedSheet < 0) {
            EXPECT_TRUE(loaded->notes.empty());
        } else {
            ASSERT_EQ(loaded->notes.size(), 1u) << "the radio group's own 3 stays inside";
            EXPECT_EQ(loaded->notes[0].code, 3);
            // The sender is the sheet that now shows, not the tab or the tab sheet.
            EXPECT_EQ(loaded->notes[0].sender, SheetAt(*sheet, c.notifiedSheet));
        }
    }
}

TEST_F(TabSheetTest, SelectBySheetNameAndObject)
{
    CGUITabSheet* sheet = Load(WindowTabSheet(Tabs(3, 0) + Sheets(3)));
    // The index is zero-based, so the third sheet is 2.
    EXPECT_EQ(sheet->FindSheetIndex("Sheet2"), 2);
    EXPECT_EQ(sheet->FindSheetIndex("sheet2"), -1) << "names are compared exactly";
    sheet->SelectTabBySheetName("sheet2");
    EXPECT_EQ(sheet->GetActiveTab(), 0);
    sheet->SelectTabBySheetName("Sheet2");
    EXPECT_EQ(sheet->GetActiveTab(), 2);
    sheet->SelectTabBySheet(static_cast<CGUIWnd*>(SheetAt(*sheet, 1)));
    EXPECT_EQ(Shown(*sheet), (std::vector<bool>{false, true, false}));
    // The tab sheet is itself a window and so passes as an argument, but it is not in its own
    // sheet list; tab 1 stays selected.
    sheet->SelectTabBySheet(sheet);
    EXPECT_EQ(sheet->GetActiveTab(), 1) << "not a sheet: nothing";
}

TEST_F(TabSheetTest, ClickingATab)
{
    // Loads into the fixture's own window, because that is the one the scripted pointer input
    // reaches.
    ASSERT_EQ(window->LoadFromString(WindowTabSheet(Tabs(3, 0) + Sheets(3)).c_str()), 0);
    auto* sheet = static_cast<CGUITabSheet*>(window->FindChild("Sheet"));
    window->notes.clear();
    // The tab sheet's left edge is at 100 + 10 = 110. Tab 2 starts 80 further right and is 40
    // wide, so its middle is at x 210; y 120 is the middle of its 20-pixel height.
    ClickAt(110 + 40 * 2 + 20, 120);  // the middle of tab 2
    CGUICmdTarget* tab = sheet->GetTabList()->GetItem(2);
    // The order matters: the sheet's 3 comes between the tab's own 7 and 8, so the sheet has
    // already changed when the window hears the 8. The full comparison also proves that the radio
    // group's 3 does not get out.
    const std::vector<std::pair<int, CGUICmdTarget*>> expected = {{7, tab}, {3, SheetAt(*sheet, 2)}, {8, tab}};
    std::vector<std::pair<int, CGUICmdTarget*>> heard;
    for (const guitest::STimedNote& note : window->notes) heard.push_back({note.code, note.sender});
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Shown(*sheet), (std::vector<bool>{false, false, true}));
}

TEST_F(TabSheetTest, CloneBindsItsOwnLists)
{
    CGUITabSheet* sheet = Load(WindowTabSheet(Tabs(3, 0) + Sheets(3)));
    // The copy has no parent and belongs to the caller.
    std::unique_ptr<CGUIControl> copy(sheet->Clone());
    auto* clone = static_cast<CGUITabSheet*>(copy.get());
    ASSERT_NE(clone->GetTabList(), nullptr);
    // The clone has to point to the lists copied along with it. With the source's pointers,
    // selecting a tab in the clone would switch the source's sheets.
    EXPECT_EQ(clone->GetTabList()->GetParent(), clone);
    EXPECT_EQ(clone->GetSheetList()->GetParent(), clone);
    // The clone gets its PostLoad here, before a tab is selected in it.
    clone->PostLoad();
    clone->SelectTab(1, true);
    EXPECT_EQ(Shown(*clone), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(*sheet), (std::vector<bool>{true, false, false})) << "the source is untouched";
}

TEST_F(TabSheetTest, WithoutAListTheBaseStepsStillRun)
{
    // Sheets but no tab list: the file still loads and initialisation must run to its end.
    CGUITabSheet* sheet = Load(WindowTabSheet(Sheets(2)));
    EXPECT_TRUE(sheet->IsInitialised());
    EXPECT_EQ(Shown(*sheet), (std::vector<bool>{true, true})) << "no tab list: the sheets are left alone";
    EXPECT_EQ(sheet->GetActiveTab(), -1);
    // Nothing is checked afterwards; the call only has to return without a tab list to work on.
    sheet->SelectTab(0, true);
}

TEST_F(TabSheetTest, FilesThatDoNotLoad)
{
    const std::string button = Component("BUTTON", "b", "WIDTH 10");
    // In order: a button beside the two lists, a button alone, two tab lists, two sheet lists, a
    // property text the tab sheet does not accept, and an unknown property inside the tab list.
    // The last one shows that an error two levels down still fails the whole window.
    const std::string cases[] = {
        WindowTabSheet(Tabs(2, 0) + Sheets(2) + button),
        WindowTabSheet(button),
        WindowTabSheet(Tabs(2, 0) + Tabs(2, 1) + Sheets(2)),
        WindowTabSheet(Tabs(2, 0) + Sheets(2) + Sheets(2)),
        Component("WINDOW", "W", "", Component("TABSHEET", "Sheet", "FLAT TRUE")),
        WindowTabSheet(Component("RADIOBUTTON", "tabs", "WIDTH 300 NO_SUCH_THING")),
    };
    for (const std::string& text : cases) {
        // A new window for each text, so nothing left by one failed load can influence the next.
        CNoteWnd target(&desktop);
        EXPECT_EQ(target.LoadFromString(text.c_str()), -1) << text;
    }
}

}  // namespace
