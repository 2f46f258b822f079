// Combo boxes read from window files: the chosen item after loading, the
// layout of the button, the copy and the dropped list, opening and closing
// by the pointer, choosing, and the notifications the parent hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIComboBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "jrxkit/gui/tests/controls/ListFixture.h"

namespace {

using guitest::Component;
using guitest::Row;

// Three rows 20, 21 and 22 pixels high (content 63), told apart by height.
std::string Rows() { return Row("R0", 120, 20) + Row("R1", 120, 21) + Row("R2", 120, 22); }

// The combo box at (20, 20) in the window at (100, 100), 120 x 20.
std::string Combo(const std::string& properties)
{
    // The list box and the button are ordinary child components with fixed names. The rows are as
    // wide as the combo box, so a scroll bar has to take its space from the panel that holds them.
    return Component(
        "COMBOBOX", "Combo", "POSX 20 POSY 20 WIDTH 120 HEIGHT 20 " + properties,
        guitest::ListBox("_ListBox", 0, 0, 60, "", Rows()) + Component("BUTTON", "_PopUpButton", "WIDTH 16 HEIGHT 20"));
}

std::string ComboWindow(const std::string& controls)
{
    return Component("WINDOW", "W", "POSX 100 POSY 100 WIDTH 400 HEIGHT 300", controls);
}

class ComboBoxTest : public guitest::ControlFixture {
protected:
    CGUIComboBox* Load(const std::string& properties)
    {
        // Cleared before loading, so that afterwards the notes are those of this load.
        window->notes.clear();
        const std::string text = ComboWindow(Combo(properties));
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_EQ(window->LoadFromString(text.c_str()), 0) << text;
        auto* combo = static_cast<CGUIComboBox*>(window->FindChild("Combo"));
        combo->SetName("loaded");  // the next Load finds its own
        return combo;
    }
    // Keeps just the senders of code 3, so a comparison with a list of one checks both who
    // reported the change and that it was reported once.
    std::vector<CGUICmdTarget*> Changes() const
    {
        std::vector<CGUICmdTarget*> senders;
        for (const guitest::STimedNote& note : window->notes)
            if (note.code == 3) senders.push_back(note.sender);
        return senders;
    }
    void ClickButton(const CGUIComboBox& combo)
    {
        const CGUIButton* button = combo.GetPopUpButton();
        // The point is taken from where the button really is, 5 units in from its corner, so it
        // hits whatever place the layout gave it.
        ClickAt(button->GetAbsoluteX() + 5, button->GetAbsoluteY() + 5);
    }
    // Closing has to undo three things together: the list is hidden, the window lets go of its
    // focus child, and the overflow count of the list box returns to 0.
    void ExpectClosed(const CGUIComboBox& combo)
    {
        EXPECT_FALSE(combo.IsListShown());
        EXPECT_EQ(window->GetFocusChild(), nullptr);
        EXPECT_EQ(combo.GetListBox()->GetOverflowCount(), 0);
    }
};

TEST_F(ComboBoxTest, TheChosenItemAfterLoading)
{
    const struct {
        const char* properties;
        // With three rows the valid indices are 0 to 2, so 5 and -1 both fall back to the first
        // row.
        int index;
    } cases[] = {{"", 0}, {"SELECTED_ITEMINDEX 2", 2}, {"SELECTED_ITEMINDEX 5", 0}, {"SELECTED_ITEMINDEX -1", 0}};
    for (const auto& c : cases) {
        CGUIComboBox* combo = Load(c.properties);
        EXPECT_EQ(combo->GetSelectedIndex(), c.index) << c.properties;
        ASSERT_NE(combo->GetSelectedCopy(), nullptr) << c.properties;
        EXPECT_STREQ(combo->GetSelectedCopy()->GetName().CStr(), "_SelectedItem");
        // The rows are 20, 21 and 22 high, so the height of the copy tells which row it was made
        // from: index 2 gives 22.
        EXPECT_EQ(combo->GetSelectedCopy()->GetHeight(), 20 + c.index) << c.properties;
        EXPECT_EQ(Changes(), (std::vector<CGUICmdTarget*>{combo})) << c.properties << ": one notification";
        EXPECT_FALSE(combo->IsListShown());
    }
}

TEST_F(ComboBoxTest, ButtonAndCopyShareTheWidth)
{
    const struct {
        const char* properties;
        // Without BUTTON_WIDTH the button keeps the 16 from its own component. A width of 0 makes
        // it a square of the combo box's height, 20. The copy gets the rest, so a button of 30
        // leaves it 120 - 30 = 90.
        int side;
    } cases[] = {{"", 16}, {"BUTTON_WIDTH 0", 20}, {"BUTTON_WIDTH 30", 30}};
    for (const auto& c : cases) {
        CGUIComboBox* combo = Load(c.properties);
        const CGUIButton* button = combo->GetPopUpButton();
        EXPECT_EQ(button->GetPosX(), 120 - c.side) << c.properties;
        EXPECT_EQ(button->GetWidth(), c.side) << c.properties;
        EXPECT_EQ(button->GetHeight(), 20) << c.properties;
        EXPECT_EQ(combo->GetSelectedCopy()->GetWidth(), 120 - c.side) << c.properties;
    }
}

TEST_F(ComboBoxTest, TheListHeight)
{
    const struct {
        const char* properties;
        int height;
        bool bar;
    } cases[] = {{"", 63, false}, {"LISTBOX_HEIGHT 100", 63, false}, {"LISTBOX_HEIGHT 40", 40, true}};
    // LISTBOX_HEIGHT is an upper limit. The rows need 20 + 21 + 22 = 63, so 100 is cut down to 63,
    // while 40 is kept and brings in the scroll bar.
    for (const auto& c : cases) {
        CGUIComboBox* combo = Load(c.properties);
        const CGUIListBox* list = combo->GetListBox();
        EXPECT_EQ(list->GetPosY(), 20) << "right below the combo box";
        EXPECT_EQ(list->GetWidth(), 120);
        EXPECT_EQ(list->GetHeight(), c.height) << c.properties;
        const CGUIScrollBar* bar = list->GetScrollBar();
        EXPECT_EQ(!bar->IsHidden(), c.bar) << c.properties;
        if (!c.bar) {
            EXPECT_EQ(list->GetItemPanel()->GetWidth(), 120) << "the panel takes the whole width";
            continue;
        }
        // The bar stands at the right edge, at 120 - 16 = 104. The lower arrow starts at 40 - 16 =
        // 24, and the two arrows of 16 leave 40 - 32 = 8 for scrolling. The panel gives up the
        // bar's width and keeps 104.
        EXPECT_EQ(bar->GetPosX(), 104);
        EXPECT_EQ(bar->GetWidth(), 16);
        EXPECT_EQ(bar->GetHeight(), 40);
        const auto* down = static_cast<const CGUIDrawable*>(bar->FindChild("_ScrollButton1"));
        EXPECT_EQ(down->GetPosY(), 24);
        EXPECT_EQ(down->GetWidth(), 16);
        EXPECT_EQ(down->GetHeight(), 16) << "square arrows";
        EXPECT_EQ(bar->GetScrollAreaLength(), 8);
        EXPECT_EQ(list->GetItemPanel()->GetWidth(), 104);
    }
}

TEST_F(ComboBoxTest, OpenAndCloseByTheButtonAndByLeaving)
{
    CGUIComboBox* combo = Load("");
    ClickButton(*combo);
    EXPECT_TRUE(combo->IsListShown());
    EXPECT_EQ(window->GetFocusChild(), combo);
    EXPECT_GT(window->GetOverflowCount(), 0);

    ClickButton(*combo);
    ExpectClosed(*combo);

    ClickButton(*combo);
    ASSERT_TRUE(combo->IsListShown());
    // The open list starts at (120, 140) on the screen and is 120 x 63, so this point lies over it
    // but outside the combo box itself. It has to count as still inside.
    MouseTo(130, 150, false);  // over the list
    EXPECT_TRUE(combo->IsListShown());
    // The window ends at (500, 400), so this point is outside the window as well as the list.
    MouseTo(600, 470, false);
    ExpectClosed(*combo);

    ClickButton(*combo);
    // The list also closes when the combo box loses its active state without any pointer movement.
    combo->Deactivate(true);
    ExpectClosed(*combo);
}

TEST_F(ComboBoxTest, ChoosingAnItem)
{
    CGUIComboBox* combo = Load("");
    ClickButton(*combo);
    // Loading has already sent one change, which must not be counted with the choice.
    window->notes.clear();
    const CGUIControl* row = combo->GetListBox()->GetItem(1);
    ClickAt(row->GetAbsoluteX() + 30, row->GetAbsoluteY() + 10);
    EXPECT_EQ(combo->GetSelectedIndex(), 1);
    EXPECT_EQ(combo->GetSelectedCopy()->GetHeight(), 21);
    EXPECT_EQ(Changes(), (std::vector<CGUICmdTarget*>{combo})) << "once per choice";
    ExpectClosed(*combo);
}

TEST_F(ComboBoxTest, DestroyingAnOpenComboBoxLowersTheCount)
{
    CGUIComboBox* combo = Load("");
    const int closed = window->GetOverflowCount();
    ClickButton(*combo);
    ASSERT_GT(window->GetOverflowCount(), closed);
    // The combo box goes while its list is still open, so the closing click never comes. The
    // overflow count it raised and the window's focus on it have to be undone all the same, or the
    // window would keep a pointer to a deleted control.
    delete combo->RemoveFromParent();
    EXPECT_EQ(window->GetOverflowCount(), 0);
    EXPECT_EQ(window->GetFocusChild(), nullptr);
}

// Records every notification with the child's name.
class CNameWnd : public CGUIWnd {
public:
    using CGUIWnd::CGUIWnd;
    // Returning false reports the note as not handled. The name is stored as well as the sender,
    // because the test checks that both arrive as they were.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override
    {
        heard.push_back({name.CStr(), code, sender});
        return false;
    }
    struct SHeard {
        std::string name;
        int code;
        CGUICmdTarget* sender;
    };
    std::vector<SHeard> heard;
};

TEST_F(ComboBoxTest, UnhandledChildNotificationsPassUnchanged)
{
    CNameWnd parent(&desktop);
    ASSERT_EQ(parent.LoadFromString(ComboWindow(Combo("")).c_str()), 0);
    auto* combo = static_cast<CGUIComboBox*>(parent.FindChild("Combo"));
    // Loading sends notes of its own, and the test expects exactly one.
    parent.heard.clear();
    // The note is handed straight to the combo box. It must reach the parent under the button's
    // name and with the button as sender, not as a note from the combo box.
    combo->OnNotify("_PopUpButton", gnLeftPress, combo->GetPopUpButton());
    ASSERT_EQ(parent.heard.size(), 1u);
    EXPECT_EQ(parent.heard[0].name, "_PopUpButton");
    EXPECT_EQ(parent.heard[0].code, gnLeftPress);
    EXPECT_EQ(parent.heard[0].sender, combo->GetPopUpButton());
}

TEST_F(ComboBoxTest, CopiesAndFiles)
{
    // Both values differ from what a combo box without them shows, so a copy or a file that lost
    // them would not pass by chance.
    CGUIComboBox* combo = Load("SELECTED_ITEMINDEX 2 LISTBOX_HEIGHT 40");
    std::unique_ptr<CGUIControl> copy(combo->Clone());
    auto* clone = static_cast<CGUIComboBox*>(copy.get());
    EXPECT_EQ(clone->GetSelectedIndex(), 2);
    EXPECT_EQ(clone->GetListBox()->GetParent(), clone);
    int faces = 0;
    // Equals adds 1 for each match, so the sum counts the children that bear the name of the
    // copied face.
    for (int i = 0; i < clone->GetChildCount(); ++i) faces += clone->GetChild(i)->GetName().Equals("_SelectedItem");
    EXPECT_EQ(faces, 1) << "the copied face is made again, not kept twice";

    // The combo box is looked up as "loaded" after reading, because Load renamed it before the
    // window was written.
    const tvk::CString text = window->WriteToString();
    guitest::CNoteWnd reread(&desktop);
    ASSERT_EQ(reread.LoadFromString(text), 0) << text.CStr();
    auto* again = static_cast<CGUIComboBox*>(reread.FindChild("loaded"));
    EXPECT_EQ(again->GetSelectedIndex(), 2);
    EXPECT_EQ(again->GetListBoxHeight(), 40);
    // If the copy of the chosen item went into the file and was also made again on loading, there
    // would be four children.
    EXPECT_EQ(again->GetChildCount(), 3) << "list box, button and one copy";

    // A check box is not a part that a combo box can take, so the failure inside it must come out
    // as the result of loading the whole window.
    const std::string bad = Component("COMBOBOX", "C", "", Component("CHECKBOX", "x", ""));
    EXPECT_EQ(reread.LoadFromString(ComboWindow(bad).c_str()), -1);
}

}  // namespace
