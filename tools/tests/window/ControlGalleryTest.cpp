// The window program's control gallery: its window file loads with one
// control of each kind, writes back what it read, and the controls work
// together under scripted mouse input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIComboBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/controls/GUITrackBar.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/system/Clipboard.h"
#include "jrxkit/gui/tests/ManualCounter.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "tools/window/ControlGallery.h"

namespace {

// Scripted mouse and key calls on a desktop window drive a gallery of controls, and the tests read
// the controls' state afterwards. The fixture builds everything anew for each test: it loads the
// gallery from its window file, hands it to the GUI manager and puts that manager on a clock that
// moves only when stepped by hand. Helpers turn a control's name into a point, and the point into
// the relative mouse moves the desktop takes. The constructor only stores the load's result, so
// each test asserts it before using the gallery. Steps within one test build on the state the
// earlier ones left.
std::string ReadGalleryFile()
{
    std::ifstream file(VYX_GALLERY_FILE, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Splits at any run of whitespace, so "a\t b\r\n" gives "a" and "b", and blank text gives an empty
// vector. Comparing two such vectors ignores layout but still checks every word and its order.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class ControlGalleryTest : public ::testing::Test {
protected:
    ControlGalleryTest()
    {
        // The message queue and key states are not part of the fixture, so leftovers of an earlier
        // test would reach this one if they were not cleared first.
        plat::ClearMessageQueue();
        plat::ClearKeyStates();
        gui.SetClock(&clock);
        gui.SetFrameLimit(0);
        gui.Init(&desktop, &config);
        gallery = new CControlGalleryWnd(&desktop);
        // A fatal gtest assertion needs a function returning void and cannot stand in a
        // constructor, so the result is kept for the tests to check.
        loadResult = gallery->LoadFromString(ReadGalleryFile().c_str());
        gallery->PostLoad();
        gui.RegisterWindow(gallery);
        // Raised or activated windows hold input back until their marker returns. No message loop
        // runs here to bring it, so it is handed over directly; otherwise the scripted clicks
        // could be held back.
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    ~ControlGalleryTest() override { plat::ClearMessageQueue(); }

    // Gives null both when no control has the name and when the one found is of another kind than
    // `Control`.
    template <class Control = CGUIControl>
    Control* Find(const char* name) const
    {
        return dynamic_cast<Control*>(gallery->FindChildRecursive(name));
    }
    // Takes an absolute point, while the desktop expects a movement: with the cursor at (100, 80),
    // MouseTo(130, 90, false) sends (30, 10).
    void MouseTo(int x, int y, bool held)
    {
        desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), held ? plat::MK_LBUTTON : 0);
    }
    // Presses at the middle of `name`, moves by (dx, dy) and releases there.
    void DragOn(const char* name, int dx, int dy)
    {
        const CGUIControl* control = Find(name);
        // The assertion leaves only this helper. The calling test is marked as failed but carries
        // on with its next step.
        ASSERT_NE(control, nullptr) << name;
        const int x = control->GetAbsoluteX() + control->GetWidth() / 2;
        const int y = control->GetAbsoluteY() + control->GetHeight() / 2;
        MouseTo(x, y, false);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
        // A zero offset sends no move at all, which makes a press and release in place, the plain
        // click of ClickOn.
        if (dx || dy) MouseTo(x + dx, y + dy, true);
        desktop.OnLButtonUp(0);
    }
    void ClickOn(const char* name) { DragOn(name, 0, 0); }
    void ClickAt(int x, int y)
    {
        MouseTo(x, y, false);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
        desktop.OnLButtonUp(0);
    }
    // `ms` milliseconds in frames of 10 ms, the mouse resting outside the
    // gallery.
    void Wait(int ms)
    {
        MouseTo(1000, 700, false);
        for (int passed = 0; passed < ms; passed += 10) {
            counter.Step(10);
            gui.FrameTick(clock);
            gui.IdlePass();
        }
    }

    // Declaration order is construction order and matters here: `clock` takes the address of
    // `counter`, and `gui` is bound to the manager that `desktop` already holds.
    guitest::ManualCounter counter;
    jrx::CTimer clock{&counter};
    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 1024, 768};
    CGUIWndManager& gui = *desktop.GetGUI();
    CControlGalleryWnd* gallery = nullptr;  // the manager's
    // Starts at a value other than 0, the one the tests take as success.
    int loadResult = -1;
};

}  // namespace

TEST_F(ControlGalleryTest, LoadsOneControlOfEachKindAndWritesBackWhatItRead)
{
    ASSERT_EQ(loadResult, 0);
    const struct {
        const char* name;
        const char* className;
    } kinds[] = {{"Step", "CGUIButton"},        {"Running", "CGUICheckBox"},     {"Split", "CGUIRadioButton"},
                 {"Pages", "CGUITabSheet"},     {"Tools", "CGUIToolControl"},    {"Progress", "CGUIProgressBar"},
                 {"Stacked", "CGUIStackedBar"}, {"Timer", "CGUITimerComponent"}, {"Corner", "CGUIDraggingEdge"},
                 {"Entry", "CGUIEdit"},         {"LongList", "CGUIListBox"},     {"Choice", "CGUISelectBox"},
                 {"Combo", "CGUIComboBox"},     {"Track", "CGUITrackBar"},       {"Tree", "CGUITextTreeView"}};
    for (const auto& kind : kinds) {
        const CGUIControl* control = Find(kind.name);
        // Fatal because the next line dereferences the pointer; a wrong kind is only noted, so the
        // remaining controls are still checked.
        ASSERT_NE(control, nullptr) << kind.name;
        EXPECT_TRUE(control->IsKindOf(kind.className)) << kind.name;
    }
    // The file is laid out for reading; the writer's line ends and tabs
    // differ from it, its words do not.
    EXPECT_EQ(Words(gallery->WriteToString().CStr()), Words(ReadGalleryFile()));
}

TEST_F(ControlGalleryTest, TheControlsWorkWithTheMouse)
{
    ASSERT_EQ(loadResult, 0);
    auto* progress = Find<CGUIProgressBar>("Progress");
    ClickOn("Step");
    EXPECT_EQ(progress->GetPercent(), 10) << "a click steps the progress bar";

    Wait(1000);
    const int ticked = progress->GetPercent();
    // 1000 ms hold five periods of 200 ms, but only four steps of 2 are asked for, giving 10 + 8 =
    // 18, so the phase of the first tick does not matter.
    EXPECT_GE(ticked, 10 + 4 * 2) << "the timer steps it every 200 ms while the check box is on";
    ClickOn("Running");
    EXPECT_FALSE(Find<CGUICheckBox>("Running")->IsChecked());
    Wait(1000);
    EXPECT_EQ(progress->GetPercent(), ticked) << "the hidden timer is silent";

    ClickOn("Rising");
    const auto* stacked = Find<CGUIStackedBar>("Stacked");
    EXPECT_NEAR(stacked->GetSegment(0).percent, 20, 0.01);
    EXPECT_NEAR(stacked->GetSegment(2).percent, 50, 0.01);

    ClickOn("TabTwo");
    EXPECT_TRUE(Find("SheetOne")->IsHidden());
    EXPECT_FALSE(Find("SheetTwo")->IsHidden());

    ClickOn("_ButtonMinimize");
    EXPECT_TRUE(Find<CGUIToolControl>("Tools")->IsMinimized());

    auto* list = Find<CGUIListBox>("LongList");
    // The wheel call carries no position, so the cursor has to rest over the list beforehand.
    MouseTo(list->GetAbsoluteX() + 50, list->GetAbsoluteY() + 50, false);
    desktop.OnMouseWheel(-1, 0);
    EXPECT_GT(list->GetScrollFraction(), 0.0f) << "the wheel scrolls the long list";
    // The row's position is read at the click, after the scrolling, so the press goes to where the
    // row is now.
    ClickOn("Row5");
    EXPECT_EQ(list->GetSelectedItem(), Find("Row5"));

    auto* track = Find<CGUITrackBar>("Track");
    const int before = track->GetValue();
    // Searched below the track bar, not the whole gallery, so a part of the same name in another
    // control cannot be picked up.
    const auto* right = static_cast<const CGUIControl*>(track->FindChild("_ScrollButton1"));
    ClickAt(right->GetAbsoluteX() + 5, right->GetAbsoluteY() + 5);
    EXPECT_GT(track->GetValue(), before) << "the arrow steps the track bar";

    auto* choice = Find<CGUISelectBox>("Choice");
    const CGUIControl* face = choice->GetPopUpButton();
    ClickAt(face->GetAbsoluteX() + 10, face->GetAbsoluteY() + 10);
    // The item clicked next belongs to the open list, so going on with a closed one would prove
    // nothing.
    ASSERT_TRUE(choice->IsListShown());
    // Children count from 0, so this is the third; the selection is later compared with this very
    // pointer.
    const auto* blue = static_cast<const CGUIControl*>(choice->GetList()->GetChild(2));
    ClickAt(blue->GetAbsoluteX() + 10, blue->GetAbsoluteY() + 10);
    EXPECT_FALSE(choice->IsListShown());
    EXPECT_EQ(choice->GetSelectedItem(), blue);

    auto* combo = Find<CGUIComboBox>("Combo");
    const CGUIControl* arrow = combo->GetPopUpButton();
    ClickAt(arrow->GetAbsoluteX() + 5, arrow->GetAbsoluteY() + 5);
    ASSERT_TRUE(combo->IsListShown());
    const CGUIControl* item = combo->GetListBox()->GetItem(1);
    ClickAt(item->GetAbsoluteX() + 10, item->GetAbsoluteY() + 10);
    EXPECT_FALSE(combo->IsListShown());
    EXPECT_EQ(combo->GetSelectedIndex(), 1);

    // Noted before the drag, since the check is on growth: the corner's travel of (30, 20) must be
    // added exactly.
    const int width = gallery->GetWidth(), height = gallery->GetHeight();
    DragOn("Corner", 30, 20);
    EXPECT_EQ(gallery->GetWidth(), width + 30);
    EXPECT_EQ(gallery->GetHeight(), height + 20);
}

TEST_F(ControlGalleryTest, TheEntryTakesTypedAndPastedText)
{
    ASSERT_EQ(loadResult, 0);
    CMemoryClipboard clipboard;
    // The replacement lives on this test's stack, so the previous clipboard is kept to be put back
    // before the function ends.
    IClipboard* previous = SetClipboard(&clipboard);
    clipboard.text = u" there";
    ClickOn("Entry");
    // Typing replaces the selected sample text; Ctrl+V pastes at the caret.
    for (const char c : std::string("hi")) desktop.OnKeyDown(plat::WPARAM(c) << 16 | plat::WPARAM(c - 'a' + 'A'), 1, 0);
    desktop.OnKeyDown(plat::VK_CONTROL, 1, 0);
    // The high half carries the character and the low half the key, as for the letters above. With
    // Ctrl held, V's character is the control code 22, that is 'V' - 64.
    desktop.OnKeyDown(plat::WPARAM(22) << 16 | 'V', 1, 0);
    desktop.OnKeyUp(plat::VK_CONTROL);
    // Non-fatal on purpose of order: a fatal check would return before the clipboard is restored
    // and leave a pointer to a dead local.
    EXPECT_EQ(Find<CGUIEdit>("Entry")->GetWideText(), u"hi there");
    SetClipboard(previous);
}

TEST_F(ControlGalleryTest, TheMenuOpensAndTheButtonAsksWithAMessageDialog)
{
    ASSERT_EQ(loadResult, 0);
    ClickOn("File");
    EXPECT_FALSE(Find("FileMenu")->IsHidden());
    // The same click closes the menu again, so the button works as a toggle.
    ClickOn("File");
    EXPECT_TRUE(Find("FileMenu")->IsHidden());

    // Without a running application the dialog's loop ends at once with no
    // button pressed; the label shows that answer.
    ClickOn("Ask");
    // The dialog remains with the manager after its loop ends, so its caption can still be read
    // while it is hidden.
    const CGUIWnd* dialog = gui.GetDialog(0);
    EXPECT_EQ(std::u16string(dialog->GetCaption().GetWide().CStr()), u"Do you like the gallery? Y, N or Esc");
    EXPECT_TRUE(dialog->IsHidden());
    EXPECT_EQ(std::u16string(Find("Answer")->GetCaption().GetWide().CStr()), u"Answer: 0");
}

TEST_F(ControlGalleryTest, RenameAsksWithTheInputBoxAndKeepsTheNameUnlessConfirmed)
{
    ASSERT_EQ(loadResult, 0);
    // The loop ends at once here, confirming nothing.
    ClickOn("Rename");
    const CGUIWnd* dialog = gui.GetDialog(CGUIWndManager::kInputDialog);
    EXPECT_EQ(std::u16string(dialog->GetCaption().GetWide().CStr()), u"Type a name and press Enter");
    EXPECT_TRUE(dialog->IsHidden());
    EXPECT_EQ(std::u16string(Find("Name")->GetCaption().GetWide().CStr()), u"Name: gallery");
}

namespace {

// The shown rows' texts of the tree page.
std::vector<std::string> TreeRows(const CGUITreeView& tree)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tree.GetItemCount(); ++i) {
        const CGUIControl* row = tree.GetItem(i);
        // Rows without a node and hidden rows are passed over, leaving the texts in row order as a
        // user would see them.
        if (const auto* node = static_cast<const CGUITextTreeItem*>(tree.ItemOfRow(row)); node && !row->IsHidden())
            texts.push_back(node->GetText().CStr());
    }
    return texts;
}

}  // namespace

TEST_F(ControlGalleryTest, TheTreePageOpensItsNodesByTheirBoxes)
{
    ASSERT_EQ(loadResult, 0);
    ClickOn("TabTwo");
    // One frame and an update pass run after the page is shown, before rows and their positions
    // are read.
    Wait(10);
    gui.UpdatePass();
    auto* tree = Find<CGUITextTreeView>("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(TreeRows(*tree), (std::vector<std::string>{"Controls", "Buttons", "Lists", "Windows"}));

    // The row is found by its node's text, so the test does not depend on its index.
    const CGUIControl* lists = nullptr;
    for (int i = 0; i < tree->GetItemCount(); ++i)
        if (const auto* node = static_cast<const CGUITextTreeItem*>(tree->ItemOfRow(tree->GetItem(i))))
            if (node->GetText() == "Lists") lists = node->GetRow();
    ASSERT_NE(lists, nullptr);
    // The box of a level-1 node: x 12..20 of the row, around its middle.
    ClickAt(lists->GetAbsoluteX() + 16, lists->GetAbsoluteY() + lists->GetHeight() / 2);
    // The two children appear directly below their parent, and "Buttons" stays closed: only the
    // clicked node changes.
    EXPECT_EQ(TreeRows(*tree),
              (std::vector<std::string>{"Controls", "Buttons", "Lists", "List box", "Tree view", "Windows"}));
}
