// The log console of the battle window file over a log of its own: the
// lines it keeps, the events it passes over, its rebuild, its saved layout
// and the dragging of its edge.
#include <gtest/gtest.h>

#include "TactGameLib/tests/gui/PanelFixture.h"
#include "VyxLib/log/Logger.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace paneltest {
namespace {

constexpr const char* kTypesFile = "types.txt";
constexpr const char* kTypes = R"(LOG_EVENT_TYPES
  EVENT_TYPE NAME "Root" PARENT "NULL" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Shown" PARENT "Root" OPTION true MESSAGE "line ##1" PARAM "INT" END_OF_EVENT_TYPE
  EVENT_TYPE NAME "Hidden" PARENT "Root" OPTION false MESSAGE "secret ##1" PARAM "INT" END_OF_EVENT_TYPE
END_OF_LOG_EVENT_TYPES
)";

// A line without its rich-text tags.
std::string Plain(const std::string& line)
{
    std::string plain;
    bool inTag = false;
    for (char c : line) {
        if (c == '<' || c == '>') {
            inTag = c == '<';
            continue;
        }
        if (!inTag) plain += c;
    }
    return plain;
}

class LogConsoleTest : public PanelTest {
protected:
    LogConsoleTest()
    {
        // The length leaves out the terminating zero, so the file ends with the text. It has to be
        // in the memory file system before the logger loads it in the next step.
        files.files[kTypesFile].assign(kTypes, kTypes + std::char_traits<char>::length(kTypes));
        log.LoadEventTypesFile(kTypesFile);
        // Kept small so that the limit is reached with a few events: a rebuild gives five lines,
        // while appending lets the list hold six.
        log.maxEventsToPrint = 5;
        console->SetLogger(&log);
    }
    void Add(const char* type, int count)
    {
        // The number runs on through the whole test and across event types, so it identifies one
        // event whatever its type.
        for (int i = 0; i < count; ++i) log.AddEvent(type, 1, {int32_t(next++)});
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const CGUIListBox* list = console->GetListBox();
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            lines.push_back(Plain(wndtest::ShownText(list->GetItem(i))));
        return lines;
    }
    CGUIWnd& Parent() const { return *static_cast<CGUIWnd*>(console->GetParent()); }
    CGUIWnd& Edge() const { return *FindControl(console, "DraggingEdge"); }
    // The console at the bottom of its parent at its minimum height.
    void AtTheBottom()
    {
        // The height comes first because the position below is derived from it.
        console->SetHeight(console->GetMinHeight(), false);
        console->SetPosY(Parent().GetHeight() - console->GetHeight());
    }

    vfstest::CMemoryFileSystem files;
    Logger log{&files};
    int next = 0;
};

TEST_F(LogConsoleTest, KeepsTheNewestLinesOneMoreThanPrinted)
{
    ASSERT_NE(console->GetListBox(), nullptr);
    // Events 0 to 19 are added and the changed flag asks for a rebuild, which prints the last
    // five: 15 to 19.
    Add("Shown", 20);
    log.changed = true;
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"line 15", "line 16", "line 17", "line 18", "line 19"}));
    // The events' colour tags are read as rich text, not shown.
    for (int i = 0; i < console->GetListBox()->GetItemCount(); ++i)
        EXPECT_TRUE(console->GetListBox()->GetItem(i)->GetText().IsHypertext()) << i;
    // Without the flag, events 20 to 22 are appended to the five lines. Of the eight, the oldest
    // two go, which leaves six: 17 to 22.
    Add("Shown", 3);
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"line 17", "line 18", "line 19", "line 20", "line 21", "line 22"}));
}

TEST_F(LogConsoleTest, HiddenEventsArePassedOverButSeen)
{
    Frames(1);
    Add("Hidden", 2);
    Add("Shown", 1);
    Add("Hidden", 1);
    Frames(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"line 2"});
    for (const auto& event : log.GetEvents()) EXPECT_FALSE(event->unshown);
    EXPECT_EQ(console->GetShownCount(), 4);
}

TEST_F(LogConsoleTest, AChangedLogIsShownAgain)
{
    Add("Shown", 3);
    Frames(1);
    log.ClearEvents();
    Add("Shown", 1);
    log.changed = true;
    Frames(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"line 3"});
    EXPECT_FALSE(log.changed);
}

TEST_F(LogConsoleTest, LayoutIsSavedAndLoaded)
{
    ConfigFile config;
    const int loadedHeight = console->GetHeight();
    console->Resize(console->GetWidth(), loadedHeight + 40, true);
    ASSERT_EQ(console->SaveLayout(config, -1), 0);
    // Back to the old height before loading, so that the extra 40 can come from the saved layout
    // alone.
    console->Resize(console->GetWidth(), loadedHeight, true);
    ASSERT_EQ(console->LoadLayout(config), 0);
    EXPECT_EQ(console->GetHeight(), loadedHeight + 40);
    EXPECT_FALSE(console->IsMinimized());

    ConfigFile minimised;
    ConfigFile* layout = minimised.GetStruct(console->GetName().CStr(), true);
    layout->AddOrSetBool("minimized", true);
    // Differs from the current height (+40), to show that a minimized layout does not apply its
    // height at once.
    layout->AddOrSetInt("height", loadedHeight + 80);
    console->LoadLayout(minimised);
    EXPECT_TRUE(console->IsMinimized());
    EXPECT_EQ(console->GetHeight(), loadedHeight + 40) << "the saved height waits for the restore";
    // The expected position is made of the parent's height and the edge's place and size; the
    // console's own height plays no part in it while minimized.
    EXPECT_EQ(console->GetPosY(), Parent().GetHeight() + Edge().GetPosY() - Edge().GetHeight());
    // A config without an entry for the console is no error and leaves its state as it was.
    ConfigFile empty;
    EXPECT_EQ(console->LoadLayout(empty), 0);
    EXPECT_TRUE(console->IsMinimized());
}

TEST_F(LogConsoleTest, DraggingTheEdgePastItsThreshold)
{
    AtTheBottom();
    // The threshold is a cursor position in absolute coordinates, with y growing downwards. With a
    // parent from 0 to 600, an edge offset of 0 and a minimum height of 100 it is 500: a drag to
    // 499 keeps the console open, one to 501 minimizes it.
    const int threshold = Parent().GetAbsoluteY() + Parent().GetHeight() + Edge().GetPosY() - console->GetMinHeight();
    console->DragEdgeTo(threshold - 1);
    EXPECT_FALSE(console->IsMinimized()) << "above the threshold";
    console->DragEdgeTo(threshold + 1);
    EXPECT_TRUE(console->IsMinimized());
    console->DragEdgeTo(threshold + 1);
    EXPECT_TRUE(console->IsMinimized()) << "below the threshold it stays down";
    // 30 above the threshold brings the console back and makes it taller, while its bottom stays
    // on the parent's bottom.
    const int cursor = threshold - 30;
    console->DragEdgeTo(cursor);
    EXPECT_FALSE(console->IsMinimized());
    EXPECT_EQ(Edge().GetAbsoluteY() + Edge().GetHeight() / 2, cursor) << "the edge's middle meets the cursor";
    EXPECT_EQ(console->GetAbsoluteY() + console->GetHeight(), Parent().GetAbsoluteY() + Parent().GetHeight());
}

TEST_F(LogConsoleTest, RollingHidesAndShowsTheList)
{
    ASSERT_TRUE(harness.Click("ButtonUnrollConsole"));
    EXPECT_TRUE(console->IsRolledUp());
    EXPECT_TRUE(console->GetListBox()->IsHidden());
    console->ToggleRoll();
    EXPECT_FALSE(console->GetListBox()->IsHidden());
}

}  // namespace
}  // namespace paneltest
