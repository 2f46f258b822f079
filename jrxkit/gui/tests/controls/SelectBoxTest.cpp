// Select boxes read from window files and driven by the pointer: the face
// copied from the chosen item, opening and choosing, the list's two
// directions, and every way the open list closes again with the overflow
// count of the window back at zero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "jrxkit/gui/tests/controls/ListFixture.h"

namespace {

using guitest::Component;
using guitest::Row;

// Three 20-pixel items told apart by their widths 100, 101 and 102.
std::string Items() { return Row("A", 100, 20) + Row("B", 101, 20) + Row("C", 102, 20); }

// Loads select boxes into the fixture's window and clicks at places computed from the controls'
// absolute positions, so the helpers work for either list direction.
class SelectBoxTest : public guitest::ControlFixture {
protected:
    // The select box at (20, `y`) in the window at (100, 100), its face at
    // (2, 3).
    CGUISelectBox* Load(int y, const std::string& orientation)
    {
        // The list's height of 60 is exactly the three items of 20.
        const std::string list = Component("SBLIST", "list", "WIDTH 100 HEIGHT 60 ORIENTATION " + orientation, Items());
        const std::string text = Component(
            "WINDOW", "W", "POSX 100 POSY 100 WIDTH 400 HEIGHT 300",
            Component("SELECTBOX", "Select",
                      "POSX 20 POSY " + std::to_string(y) + " WIDTH 110 HEIGHT 26 PUB_POSX 2 PUB_POSY 3", list));
        EXPECT_EQ(window->LoadFromString(text.c_str()), 0) << text;
        // FindChild goes by name, so a second Load in the same test gets the new box only if the
        // earlier one no longer has the name "Select".
        return static_cast<CGUISelectBox*>(window->FindChild("Select"));
    }
    // Opens the list by clicking the face.
    void Open(const CGUISelectBox& select)
    {
        const CGUIControl* face = select.GetPopUpButton();
        ClickAt(face->GetAbsoluteX() + 5, face->GetAbsoluteY() + 5);
    }
    void ClickItem(const CGUISelectBox& select, int index)
    {
        const auto* item = static_cast<const CGUIControl*>(select.GetList()->GetChild(index));
        // The middle of an item 100 wide and 20 high. The list must be open for the click to
        // choose anything.
        ClickAt(item->GetAbsoluteX() + 50, item->GetAbsoluteY() + 10);
    }
    void ExpectClosed(const CGUISelectBox& select)
    {
        // Closed means three things at once: the list is hidden, the window's overflow count is
        // back at zero and the window no longer has a focus child.
        EXPECT_FALSE(select.IsListShown());
        EXPECT_EQ(window->GetOverflowCount(), 0);
        EXPECT_EQ(window->GetFocusChild(), nullptr);
    }
};

TEST_F(SelectBoxTest, OpenAndChooseTheThirdItem)
{
    CGUISelectBox* select = Load(150, "TOP_DOWN");
    ASSERT_NE(select, nullptr);
    const CGUIControl* face = select->GetPopUpButton();
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->GetName().CStr(), "_PopUpButton");
    // The widths identify the items: 100 is A, 101 is B and 102 is C, so the width of the face
    // tells which one it was copied from.
    EXPECT_EQ(face->GetWidth(), 100) << "a copy of the first item";
    EXPECT_EQ(face->GetPosX(), 2);
    EXPECT_EQ(face->GetPosY(), 3);
    EXPECT_FALSE(select->IsListShown());

    Open(*select);
    EXPECT_TRUE(select->IsListShown());
    EXPECT_GT(window->GetOverflowCount(), 0);
    EXPECT_EQ(window->GetFocusChild(), select);

    // Drops what opening the list sent, so the count below covers only the choice.
    window->notes.clear();
    ClickItem(*select, 2);
    // The face is fetched again rather than read through `face`, since choosing an item makes a
    // new copy.
    EXPECT_EQ(select->GetPopUpButton()->GetWidth(), 102);
    EXPECT_EQ(select->GetSelectedItem(), select->GetList()->GetChild(2));
    ExpectClosed(*select);
    std::vector<CGUICmdTarget*> changes;
    // Counts code 3 from all senders, so a selection passed on by the list or an item as well
    // would make the comparison fail.
    for (const guitest::STimedNote& note : window->notes)
        if (note.code == 3) changes.push_back(note.sender);
    EXPECT_EQ(changes, (std::vector<CGUICmdTarget*>{select})) << "one notification, from the select box";
}

TEST_F(SelectBoxTest, TheListGrowsDownOrUp)
{
    const struct {
        const char* orientation;
        // Downwards, item i starts at 20 * i. Upwards, it starts at -20 * (i + 1), so the first
        // item ends where the list begins. The unknown word SIDEWAYS does not fail the load and
        // gives the downward layout.
        std::vector<int> ys;
    } cases[] = {{"TOP_DOWN", {0, 20, 40}}, {"BOTTOM_UP", {-20, -40, -60}}, {"SIDEWAYS", {0, 20, 40}}};
    int y = 100;
    for (const auto& c : cases) {
        CGUISelectBox* select = Load(y, c.orientation);
        std::vector<int> ys;
        for (int i = 0; i < select->GetList()->GetChildCount(); ++i)
            ys.push_back(static_cast<CGUIDrawable*>(select->GetList()->GetChild(i))->GetPosY());
        EXPECT_EQ(ys, c.ys) << c.orientation;
        // The boxes pile up in the same window; renaming this one lets the next Load find its own.
        select->SetName("done");
        y += 10;
    }
}

TEST_F(SelectBoxTest, AClickOutsideTheWindowReachesAnOpenBottomUpList)
{
    CGUISelectBox* select = Load(10, "BOTTOM_UP");  // the items reach 50 pixels above the window
    Open(*select);
    const auto* third = static_cast<const CGUIControl*>(select->GetList()->GetChild(2));
    // The same 10 pixels that ClickItem adds, so this checks the point that is clicked: 100 + 10 -
    // 60 + 10 = 60, above the window's top edge of 100.
    ASSERT_LT(third->GetAbsoluteY() + 10, 100) << "outside the window";
    ClickItem(*select, 2);
    EXPECT_EQ(select->GetSelectedItem(), third);
    ExpectClosed(*select);
}

TEST_F(SelectBoxTest, EveryWayOfClosingLowersTheOverflowCount)
{
    CGUISelectBox* select = Load(150, "TOP_DOWN");
    // (10, 10) is outside the window, which starts at (100, 100).
    MouseTo(10, 10, false);
    EXPECT_FALSE(select->IsListShown()) << "leaving a closed select box changes nothing";

    Open(*select);
    // Still on the 640 x 480 desktop but beyond the window's right and bottom edges at 500 and
    // 400, so the pointer leaves the open box without a click.
    MouseTo(600, 470, false);
    ExpectClosed(*select);

    Open(*select);
    select->Deactivate(true);
    ExpectClosed(*select);

    Open(*select);
    PressAt(600, 20);  // a press elsewhere
    Release();
    ExpectClosed(*select);

    Open(*select);
    // Makes sure the list is open; otherwise the zero after the removal would prove nothing.
    ASSERT_GT(window->GetOverflowCount(), 0);
    // The removed box belongs to the caller. Only the window can be checked afterwards, because
    // the select box no longer exists.
    delete select->RemoveFromParent();
    EXPECT_EQ(window->GetOverflowCount(), 0);
    EXPECT_EQ(window->GetFocusChild(), nullptr);
}

TEST_F(SelectBoxTest, AddItemByTemplateName)
{
    CGUISelectBox* select = Load(150, "TOP_DOWN");
    CGUIControl* chosen = select->GetSelectedItem();
    // The loaded items serve as templates under their names. "a" matches none of them, so the
    // selection and the list must both stay as they were.
    EXPECT_EQ(select->AddItem("a", true), nullptr) << "names match exactly";
    EXPECT_EQ(select->GetSelectedItem(), chosen);
    EXPECT_EQ(select->GetList()->GetChildCount(), 3);

    CGUIControl* added = select->AddItem("B", true);
    ASSERT_NE(added, nullptr);
    // The second argument makes the added item the selected one, so the face turns into a copy of
    // it with B's width of 101.
    EXPECT_EQ(select->GetSelectedItem(), added);
    EXPECT_EQ(select->GetPopUpButton()->GetWidth(), 101);
    // Three items of 20 are above it.
    EXPECT_EQ(added->GetPosY(), 60) << "laid out below the loaded items";
}

TEST_F(SelectBoxTest, AWrittenSelectBoxReadsBackTheSame)
{
    Load(150, "BOTTOM_UP");
    const tvk::CString text = window->WriteToString();
    EXPECT_EQ(std::string(text.CStr()).find("_PopUpButton"), std::string::npos) << "the face is never written";
    // A separate window reads the text, so nothing of the first select box can be mistaken for
    // what was loaded.
    guitest::CNoteWnd reread(&desktop);
    ASSERT_EQ(reread.LoadFromString(text), 0) << text.CStr();
    const auto* copy = static_cast<CGUISelectBox*>(reread.FindChild("Select"));
    ASSERT_NE(copy->GetList(), nullptr);
    EXPECT_EQ(copy->GetList()->GetOrientation(), CGUISBList::oBottomUp);
    EXPECT_EQ(copy->GetList()->GetChildCount(), 3);
    // A face written to the file would come back as a third child, next to the one that loading
    // makes.
    EXPECT_EQ(copy->GetChildCount(), 2) << "the list and one face";
    EXPECT_EQ(copy->GetPopUpX(), 2);
    EXPECT_EQ(copy->GetPopUpY(), 3);
}

TEST_F(SelectBoxTest, FilesThatDoNotLoad)
{
    // Left open on purpose: each case adds its child and the closing words follow in the loop.
    const std::string select = "SELECTBOX \"S\" PROPERTIES END_OF_PROPERTIES CONTROLS ";
    // First an item directly in the select box without a list around it, then a list whose
    // ORIENTATION has no value.
    for (const std::string& controls : {Row("B", 10, 10), Component("SBLIST", "l", "ORIENTATION")}) {
        auto loaded = std::make_unique<guitest::CNoteWnd>(&desktop);
        const std::string text = Component("WINDOW", "W", "WIDTH 10 HEIGHT 10",
                                           select + controls + " END_OF_CONTROLS END_OF_GUI_COMPONENT \"S\"");
        EXPECT_EQ(loaded->LoadFromString(text.c_str()), -1) << controls;
    }
}

TEST(SelectBoxProperties, NamedPropertiesReachTheFields)
{
    CGUISelectBox select(nullptr);
    select.SetIntProperty("PopUpButtonPosX", 7);
    // The position may be negative, which places the face above the box's own top edge.
    select.SetIntProperty("PopUpButtonPosY", -3);
    EXPECT_EQ(select.GetPopUpX(), 7);
    EXPECT_EQ(select.GetPopUpY(), -3);
    CGUISBList list(nullptr);
    // The property interface spells the value "BottomUp", while window files use BOTTOM_UP for the
    // same orientation.
    list.SetEnumProperty("Orientation", "BottomUp");
    EXPECT_EQ(list.GetOrientation(), CGUISBList::oBottomUp);
    tvk::CString name;
    EXPECT_STREQ(list.GetEnumProperty("Orientation", name).CStr(), "BottomUp");
}

}  // namespace
