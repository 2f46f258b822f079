// The terminal control of the system console, typed at through the desktop
// window: history walks, Escape, "clear log", refused characters, the caps
// of the log and the history, hypertext lines, resizing and copies; and
// terminals whose window file lacks parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/tests/controls/ConsoleFixture.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"
#include "jrxkit/gui/tests/controls/ListFixture.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using namespace guitest;

// The console is opened in the constructor, so it exists before each test body runs. Only the
// first test checks that the terminal and both its parts were found; the later ones dereference
// them directly, so when several fail at once, start with that one.
class TerminalTest : public ConsoleFixture {
protected:
    TerminalTest() { OpenConsole(); }
};

TEST_F(TerminalTest, TheWindowFileGivesBothParts)
{
    ASSERT_NE(terminal, nullptr);
    ASSERT_NE(terminal->GetEditLine(), nullptr);
    ASSERT_NE(terminal->GetMessageLog(), nullptr);
    EXPECT_STREQ(terminal->GetEditLine()->GetName().CStr(), "_EditLine");
    EXPECT_STREQ(terminal->GetMessageLog()->GetName().CStr(), "_MessageLog");
    EXPECT_EQ(terminal->GetMessageLog()->GetItemCount(), 0) << "the template row is not a line";
    // Before any line is entered the position is -1. Once lines have been entered it rests at the
    // number of lines kept.
    EXPECT_EQ(terminal->GetHistoryPosition(), -1);
}

TEST_F(TerminalTest, HistoryWalksAndHoldsAtBothEnds)
{
    // With no history, both keys must leave the entry as it is.
    Key(plat::VK_UP);
    Key(plat::VK_DOWN);
    EXPECT_EQ(EntryText(), "") << "no history yet";
    for (const char* line : {"a", "b", "c"}) Enter(line);
    // The resting position is one past the newest line: three lines give 3, so the first Up shows
    // the third line, "c".
    EXPECT_EQ(terminal->GetHistoryPosition(), 3);
    struct SStep {
        int key;
        const char* shown;
    };
    // The fourth Up stays on the oldest line instead of wrapping round, and the third Down stays
    // on "c" instead of going on to an empty entry.
    const SStep steps[] = {
        {plat::VK_UP, "c"},   {plat::VK_UP, "b"},   {plat::VK_UP, "a"},   {plat::VK_UP, "a"},
        {plat::VK_DOWN, "b"}, {plat::VK_DOWN, "c"}, {plat::VK_DOWN, "c"},
    };
    for (const SStep& step : steps) {
        Key(step.key);
        EXPECT_EQ(EntryText(), step.shown) << (step.key == plat::VK_UP ? "Up" : "Down");
    }
}

TEST_F(TerminalTest, EscapeEmptiesTheLineAndUpShowsTheNewest)
{
    Enter("first");
    Enter("second");
    // Two steps back show "first", and the typed letter then changes the shown text, so Escape has
    // both an edit and a walk to drop.
    Key(plat::VK_UP);
    Key(plat::VK_UP);
    Type("x");
    Key(plat::VK_ESCAPE, 27);
    EXPECT_EQ(EntryText(), "");
    // Escape also puts the walk back to its resting position, 2 for two lines. Had it only emptied
    // the text, the next Up would stay on "first" instead of showing "second".
    EXPECT_EQ(terminal->GetHistoryPosition(), 2);
    Key(plat::VK_UP);
    EXPECT_EQ(EntryText(), "second");
}

TEST_F(TerminalTest, EnteredLinesEchoAndClearLogEmptiesTheLogOnly)
{
    Enter("one");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"one"});
    EXPECT_EQ(terminal->GetLastLine(), "one");
    EXPECT_EQ(EntryText(), "") << "the entry is emptied";
    // Nothing drains the queue in this test, so the size is a running total: "one" makes it 1, and
    // "clear log" must leave it there.
    EXPECT_EQ(gui.GetCommandQueue().Size(), 1);
    Enter("clear log");
    EXPECT_TRUE(LogLines().empty()) << "its own echo goes too";
    EXPECT_EQ(gui.GetCommandQueue().Size(), 1) << "no notification, so no command";
    // Clearing touches the log alone: the command itself is still remembered, both in the history
    // and as the last line.
    EXPECT_EQ(terminal->GetHistory().back(), "clear log");
    EXPECT_EQ(terminal->GetLastLine(), "clear log");
    Enter("Clear log");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Clear log"}) << "compared exactly";
}

TEST_F(TerminalTest, TheConsoleKeysCharactersAreRefused)
{
    // The refused characters stand between two accepted ones, so the test also shows that typing
    // goes on normally after a refusal.
    Type("a`~b");
    EXPECT_EQ(EntryText(), "ab");
}

TEST_F(TerminalTest, LogAndHistoryKeepTheNewest)
{
    // The lines are numbered from 0 and run three past the cap, so 0, 1 and 2 must fall out and
    // "3" becomes the oldest.
    for (int i = 0; i < CGUITerminal::kMaxLogLines + 3; ++i) terminal->AddLine(Wide(std::to_string(i)), 0);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), size_t(CGUITerminal::kMaxLogLines));
    EXPECT_EQ(lines.front(), "3");
    EXPECT_EQ(lines.back(), std::to_string(CGUITerminal::kMaxLogLines + 2));
    EXPECT_EQ(terminal->GetMessageLog()->GetScrollFraction(), 1.0f) << "at the end";

    CGUIEdit* entry = terminal->GetEditLine();
    for (int i = 0; i < CGUITerminal::kMaxHistory + 2; ++i) {
        entry->SetCaption(Wide("line " + std::to_string(i)), false);
        terminal->OnEnter(entry);
    }
    ASSERT_EQ(terminal->GetHistory().size(), size_t(CGUITerminal::kMaxHistory));
    EXPECT_EQ(terminal->GetHistory().front(), "line 2");
    // At the cap the position stops growing with each entry but still means one past the newest,
    // so Up shows the last line entered, numbered kMaxHistory + 1.
    EXPECT_EQ(terminal->GetHistoryPosition(), CGUITerminal::kMaxHistory);
    Key(plat::VK_UP);
    EXPECT_EQ(EntryText(), "line " + std::to_string(CGUITerminal::kMaxHistory + 1));
}

TEST_F(TerminalTest, HypertextLinesAndWideText)
{
    tvk::CMLString wide;
    // The accented letters lie outside ASCII, so a log row that narrowed its text on the way would
    // fail the comparison below.
    wide.SetWide(tvk::CWString(u"\u00e9t\u00e9"));
    terminal->AddLine(wide, 0);
    // The second argument chooses how the row treats its text: 1 makes it hypertext, and 0, as for
    // the line before, keeps it plain.
    terminal->AddLine(Wide("<b>bold</b>"), 1);
    const CGUIListBox* log = terminal->GetMessageLog();
    ASSERT_EQ(log->GetItemCount(), 2);
    EXPECT_EQ(log->GetItem(0)->GetCaption().GetWide(), tvk::CWString(u"\u00e9t\u00e9"));
    EXPECT_FALSE(log->GetItem(0)->GetText().IsHypertext());
    EXPECT_TRUE(log->GetItem(1)->GetText().IsHypertext());
}

TEST_F(TerminalTest, ResizingMovesTheEntryAndStretchesTheLog)
{
    const CGUIEdit* entry = terminal->GetEditLine();
    const CGUIListBox* log = terminal->GetMessageLog();
    // Positions and sizes are read before the resize and the expectations are differences from
    // them, so most of the test does not depend on the layout in the window file. The entry's
    // height of 22 is the exception.
    const int entryY = entry->GetPosY(), entryWidth = entry->GetWidth();
    const int logWidth = log->GetWidth(), logHeight = log->GetHeight();
    // Narrowing by 100 and shortening by 50 must reach the log in both directions. The entry
    // passes the 50 on as a move upwards and keeps its own height.
    console->Resize(console->GetWidth() - 100, console->GetHeight() - 50, true);
    EXPECT_EQ(entry->GetPosY(), entryY - 50);
    EXPECT_EQ(entry->GetWidth(), entryWidth - 100);
    EXPECT_EQ(entry->GetHeight(), 22);
    EXPECT_EQ(log->GetWidth(), logWidth - 100);
    EXPECT_EQ(log->GetHeight(), logHeight - 50);
}

TEST_F(TerminalTest, ACopyHasItsOwnPartsAndNoHistory)
{
    Enter("kept");
    // The unique_ptr owns the copy; twin is just a typed view of it and must not be deleted.
    std::unique_ptr<CGUIControl> copy(terminal->Clone());
    auto* twin = dynamic_cast<CGUITerminal*>(copy.get());
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin->GetEditLine(), nullptr);
    ASSERT_NE(twin->GetMessageLog(), nullptr);
    // The copy has to find the parts among its own children. If it kept the original's pointers,
    // text entered in one terminal would land in the other.
    EXPECT_NE(twin->GetEditLine(), terminal->GetEditLine());
    EXPECT_EQ(twin->GetEditLine()->GetParent(), twin);
    EXPECT_TRUE(twin->GetHistory().empty());
    EXPECT_EQ(twin->GetHistoryPosition(), -1);
}

// Terminals read from window-file text: parts missing, a log without a row
// template, other children.
TEST(TerminalFile, MissingPartsAddNothing)
{
    const std::string edit = Component("EDIT", "typed", "WIDTH 200 HEIGHT 20");
    // The two lists differ only in the name of their row. "_Item" is the row that new lines are
    // made from, so a list holding "_Other" instead can never gain a line.
    const std::string noTemplate = ListBox("shown", 0, 0, 100, "", Row("_Other", 180, 20));
    const std::string withTemplate = ListBox("shown", 0, 0, 100, "", Row("_Item", 180, 20));
    struct SCase {
        const char* what;
        std::string controls;
        bool hasEdit, hasLog;
        int lines;  // a loaded terminal empties its log only with both parts
    };
    // With both parts, loading removes the row from the file, then AddLine and the echo of OnEnter
    // make 2. Without an edit the loaded row stays and OnEnter echoes nothing, so row and line
    // make 2 again.
    const SCase cases[] = {
        {"both parts", withTemplate + edit, true, true, 2},  // the line and the echo of the empty entry
        {"no _Item", noTemplate + edit, true, true, 0},
        {"no edit", withTemplate, false, true, 2},  // the loaded row and the line
        {"no list", edit, true, false, 0},
        {"another child", edit + Row("Extra", 10, 10) + withTemplate, true, true, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SLoaded loaded(Component("TERMINAL", "T", "WIDTH 300 HEIGHT 200", c.controls));
        ASSERT_EQ(loaded.result, 0);
        auto* terminal = loaded.Get<CGUITerminal>("T");
        ASSERT_NE(terminal, nullptr);
        EXPECT_EQ(terminal->GetEditLine() != nullptr, c.hasEdit);
        EXPECT_EQ(terminal->GetMessageLog() != nullptr, c.hasLog);
        terminal->AddLine(Wide("line"), 0);
        // The three handlers get a null sender in every case, so they must work from the
        // terminal's own parts and cope when one is absent.
        terminal->OnEnter(nullptr);
        terminal->OnHistoryBack(nullptr);
        terminal->OnEscape(nullptr);
        // In the "no list" case the log pointer is null, and Lines must answer that with an empty
        // list.
        EXPECT_EQ(Lines(terminal->GetMessageLog()).size(), size_t(c.lines));
    }
    // A broken part fails the load.
    SLoaded broken(Component("TERMINAL", "T", "", "EDIT \"e\" PROPERTIES WIDTH x END_OF_PROPERTIES"));
    // The width "x" is no number. The error arises in the nested edit and has to travel up through
    // the terminal to the result of the whole load.
    EXPECT_EQ(broken.result, -1);
}

TEST(TerminalFile, WrittenBackAsTerminal)
{
    SLoaded loaded(Component(
        "TERMINAL", "T", "WIDTH 300 HEIGHT 200",
        ListBox("shown", 0, 0, 100, "", Row("_Item", 180, 20)) + Component("EDIT", "typed", "WIDTH 200 HEIGHT 20")));
    ASSERT_EQ(loaded.result, 0);
    const std::string text = loaded.window->WriteToString().CStr();
    EXPECT_NE(text.find("TERMINAL \"T\""), std::string::npos);
    // The written text describes a whole window, while SLoaded takes the controls inside one. A
    // fresh window therefore replaces the one made from no controls, and the text is loaded into
    // it directly.
    SLoaded again("");
    again.window = std::make_unique<CTestWnd>(&again.desktop);
    ASSERT_EQ(again.window->LoadFromString(text.c_str()), 0);
    auto* terminal = again.Get<CGUITerminal>("T");
    ASSERT_NE(terminal, nullptr);
    EXPECT_NE(terminal->GetEditLine(), nullptr);
    EXPECT_NE(terminal->GetMessageLog(), nullptr);
}

}  // namespace
