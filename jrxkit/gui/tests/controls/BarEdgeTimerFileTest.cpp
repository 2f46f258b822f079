// The window-file entries of the bars, the timer component and the dragging
// edge: what is read is written back the same, and malformed entries fail
// the read.
#include <gtest/gtest.h>

#include <string>

#include "jrxkit/gui/controls/GUIDraggingEdge.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITimerComponent.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"

using guitest::SLoaded;

namespace {

// Reads control entries from window-file text, checks the values they set, and writes them out
// again. SLoaded parses the text into a window on its own desktop and keeps the outcome in result,
// 0 for success and -1 for the malformed texts below. The first test looks controls up by type and
// name, writes the window to a string, and loads that string into a second window. The second test
// feeds one broken text a case and looks only at the result.
const char kControls[] = R"(
PROGRESS "Health"
  PROPERTIES WIDTH 120 HEIGHT 12 MAX_SIZE_0 100 MAX_SIZE_1 40 DRAW_NOTHING_WHEN_ZERO END_OF_PROPERTIES
  CONTROLS
    BAR_0 "Fill" PROPERTIES POSX 2 WIDTH 5 HEIGHT 8 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Fill"
    BAR_1 "Loss" PROPERTIES WIDTH 3 HEIGHT 8 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Loss"
  END_OF_CONTROLS
END_OF_GUI_COMPONENT "Health"
STACKEDBAR "Parts"
  PROPERTIES POSY 20 WIDTH 90 HEIGHT 6 DRAW_NOTHING_WHEN_ZERO END_OF_PROPERTIES
  CONTROLS
    BAR "A" PROPERTIES HEIGHT 6 END_OF_PROPERTIES END_OF_GUI_COMPONENT "A"
    BAR "B" PROPERTIES HEIGHT 6 END_OF_PROPERTIES END_OF_GUI_COMPONENT "B"
  END_OF_CONTROLS
END_OF_GUI_COMPONENT "Parts"
TIMER "Clock" PROPERTIES PERIOD 250 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Clock"
DRAGGING_EDGE "Grip" PROPERTIES BOX_EDGE LEFT WIDTH 4 HEIGHT 30 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Grip"
DRAGGING_EDGE "Corner" PROPERTIES WIDTH 8 HEIGHT 8 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Corner"
)";

}  // namespace

TEST(ControlFiles, ReadAndWrittenBackTheSame)
{
    SLoaded loaded(kControls);
    // Stops the test here, since the lookups below make sense only after a successful read.
    ASSERT_EQ(loaded.result, 0);
    const CGUIProgressBar* progress = loaded.Get<CGUIProgressBar>("Health");
    const CGUIStackedBar* stacked = loaded.Get<CGUIStackedBar>("Parts");
    const CGUITimerComponent* timer = loaded.Get<CGUITimerComponent>("Clock");
    const CGUIDraggingEdge* grip = loaded.Get<CGUIDraggingEdge>("Grip");
    const CGUIDraggingEdge* corner = loaded.Get<CGUIDraggingEdge>("Corner");
    // Checked before any of them is used, because a missing name or another type must end the test
    // and not crash it.
    ASSERT_TRUE(progress && stacked && timer && grip && corner);
    EXPECT_EQ(progress->GetMaxSize1(), 40);
    EXPECT_TRUE(progress->DrawsNothingWhenZero());
    ASSERT_NE(progress->GetBar1(), nullptr);
    EXPECT_STREQ(progress->GetBar1()->GetName().CStr(), "Loss");
    // The two BAR entries share one keyword, so the segments are counted in the order of the file,
    // whereas the progress bar tells its two bars apart by BAR_0 and BAR_1.
    EXPECT_EQ(stacked->GetSegmentCount(), 2);
    EXPECT_EQ(timer->GetPeriod(), 250);
    EXPECT_EQ(grip->GetEdge(), CGUIDraggingEdge::deLeft);
    EXPECT_TRUE(grip->IsBoxEdge());
    EXPECT_EQ(corner->GetEdge(), CGUIDraggingEdge::deBottomRight) << "the edge without a keyword";

    const tvk::CString written = loaded.window->WriteToString();
    const std::string text = written.CStr();
    // BOTTOM_RIGHT does not occur in the text that was read: Corner had no edge keyword, and the
    // writer spells out its default.
    for (const char* expected : {"PROGRESS \"Health\"", "BAR_0 \"Fill\"", "BAR_1 \"Loss\"", "STACKEDBAR \"Parts\"",
                                 "BAR \"B\"", "PERIOD 250", "BOX_EDGE", "BOTTOM_RIGHT", "DRAW_NOTHING_WHEN_ZERO"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // Uses the desktop inside loaded, which therefore has to stay alive until the end of the test.
    guitest::CTestWnd again(&loaded.desktop);
    ASSERT_EQ(again.LoadFromString(written), 0) << text;
    // Compares the first written text with the second, not with kControls, because defaults and
    // spacing may differ from the hand-written input. A property that is written but not read back
    // would show up here.
    EXPECT_EQ(std::string(again.WriteToString().CStr()), text);
}

TEST(ControlFiles, MalformedEntriesFailTheRead)
{
    struct SCase {
        const char* what;
        const char* controls;
    };
    // Each text but the last is whole except for one mistake, so the failure can be put down to
    // it. PERIOD, for instance, is followed by END_OF_PROPERTIES where its number belongs, and the
    // last text stops after WIDTH with neither a value nor a closing keyword.
    const SCase cases[] = {
        {"another control inside a progress bar",
         "PROGRESS \"P\" CONTROLS CONTROL \"C\" END_OF_GUI_COMPONENT \"C\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"P\""},
        {"BAR inside a progress bar",
         "PROGRESS \"P\" CONTROLS BAR \"B\" END_OF_GUI_COMPONENT \"B\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"P\""},
        {"BAR_0 inside a stacked bar",
         "STACKEDBAR \"S\" CONTROLS BAR_0 \"B\" END_OF_GUI_COMPONENT \"B\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"S\""},
        {"a bar with a wrong closing name",
         "STACKEDBAR \"S\" CONTROLS BAR \"B\" END_OF_GUI_COMPONENT \"X\" END_OF_CONTROLS END_OF_GUI_COMPONENT \"S\""},
        {"a period without its value", "TIMER \"T\" PROPERTIES PERIOD END_OF_PROPERTIES END_OF_GUI_COMPONENT \"T\""},
        {"a property of another class", "TIMER \"T\" PROPERTIES BOX_EDGE END_OF_PROPERTIES END_OF_GUI_COMPONENT \"T\""},
        {"an edge keyword on a bar", "PROGRESS \"P\" PROPERTIES LEFT END_OF_PROPERTIES END_OF_GUI_COMPONENT \"P\""},
        {"bar properties running into the end", "PROGRESS \"P\" CONTROLS BAR_1 \"B\" PROPERTIES WIDTH"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window is loaded for each case, so nothing from a failed read carries over to
        // the next one.
        EXPECT_EQ(SLoaded(c.controls).result, -1);
    }
}
