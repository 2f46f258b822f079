// Check boxes and radio groups: what the parent hears when they are clicked
// or set from code, and the check box's look as canvas lists.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <vector>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "platform/SystemColors.h"

namespace {

using guitest::STimedNote;

class CheckBoxTest : public guitest::ControlFixture {
protected:
    // Items 20 units high, one under the other, at (10, 10) in the window:
    // item i is centred at (150, 120 + 20 i) on the screen.
    CGUIRadioButton* AddGroup(std::vector<bool> checked)
    {
        auto* group = new CGUIRadioButton(window);
        group->SetName("Group");
        window->AddChild(group, false);
        group->SetRect(10, 10, 200, 20 * int(checked.size()));
        for (size_t i = 0; i < checked.size(); ++i) {
            auto* item = new CGUICheckBox(group);
            item->SetName(("Item" + std::to_string(i)).c_str());
            group->AddChild(item, true);
            item->SetRect(0, 20 * int(i), 200, 20);
            if (checked[i]) item->Check(false);
        }
        // This runs last, when the items are present and marked, so that the group can find its
        // checked item among them.
        group->PostLoad();
        return group;
    }
    // 120 is the window's 100, plus 10 for the group, plus half of an item's height of 20. Item 2
    // is therefore hit at y = 160.
    static int ItemY(int i) { return 120 + 20 * i; }
    // The codes and senders the window heard, times dropped.
    std::vector<std::pair<int, CGUICmdTarget*>> Heard() const
    {
        std::vector<std::pair<int, CGUICmdTarget*>> heard;
        // The order of the notes is kept, so a comparison still checks what came before what.
        for (const STimedNote& note : window->notes) heard.push_back({note.code, note.sender});
        return heard;
    }
};

TEST_F(CheckBoxTest, ClickedTwiceTogglesWithPressCheckClick)
{
    auto* box = new CGUICheckBox(window);
    window->AddChild(box, true);
    box->SetRect(10, 10, 200, 20);
    ClickAt(150, 120);
    EXPECT_TRUE(box->IsChecked());
    // The parent hears of the press (7), then of the change, then of the click (8). The change is
    // 10 when the box becomes checked and 11 when it becomes unchecked.
    EXPECT_EQ(window->Codes(), (std::vector<int>{7, 10, 8}));
    window->notes.clear();
    Wait(600);  // not a double press
    ClickAt(150, 120);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(window->Codes(), (std::vector<int>{7, 11, 8}));
}

TEST_F(CheckBoxTest, AutoRepeatNeverClicksACheckBox)
{
    auto* box = new CGUICheckBox(window);
    window->AddChild(box, true);
    box->SetRect(10, 10, 200, 20);
    // A plain button with these settings would click at 500, 700 and 900 while held. A check box
    // doing the same would switch back and forth, so it must give the notes of a single click
    // however long it is held.
    box->SetAutoRepeat(500, 200);
    PressAt(150, 120);
    Wait(1000);
    Release();
    EXPECT_EQ(window->Codes(), (std::vector<int>{7, 10, 8}));
}

TEST_F(CheckBoxTest, VisualStatesOfTheCheckedBox)
{
    auto* box = new CGUICheckBox(window);
    window->AddChild(box, true);
    box->SetRect(10, 10, 200, 20);
    // Being checked picks a second set of states, and being disabled counts in both sets: the box
    // goes from vsCheckedDisabled to vsDisabled when it is unchecked while still disabled.
    box->Check(false);
    EXPECT_EQ(box->GetVisualState(), vsChecked);
    box->Press();
    EXPECT_EQ(box->GetVisualState(), vsCheckedPressed);
    box->Release();
    box->Disable(false);
    EXPECT_EQ(box->GetVisualState(), vsCheckedDisabled);
    box->Uncheck(false);
    EXPECT_EQ(box->GetVisualState(), vsDisabled);
}

TEST_F(CheckBoxTest, RadioGroupClicks)
{
    struct SCase {
        const char* name;
        std::vector<bool> checked;
        // Serves both as the index of the item to click and as the checked index expected
        // afterwards, even where the click changes nothing.
        int clicked;
        std::vector<bool> after;
        bool changes;  // the group's 3 between the item's 7 and 8
    };
    const SCase cases[] = {
        {"an unchecked item", {true, false, false}, 1, {false, true, false}, true},
        {"the checked item stays checked", {false, true, false}, 1, {false, true, false}, false},
        {"in a group without a checked item", {false, false}, 0, {true, false}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGUIRadioButton* group = AddGroup(c.checked);
        // Drops whatever building the group has sent, so that the list holds the notes of the
        // click alone.
        window->notes.clear();
        ClickAt(150, ItemY(c.clicked));
        // Without the pause, the click of the next case could follow closely enough to count as a
        // double press.
        Wait(600);
        CGUICmdTarget* item = group->GetItem(c.clicked);
        // The item sends the press and the click while the group sends the change. The window is
        // not told 10 or 11 for single items, as it is for a check box outside a group.
        std::vector<std::pair<int, CGUICmdTarget*>> expected = {{7, item}};
        if (c.changes) expected.push_back({3, group});
        expected.push_back({8, item});
        EXPECT_EQ(Heard(), expected);
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(group->GetItem(int(i))->IsChecked(), c.after[i]) << i;
        EXPECT_EQ(group->GetCheckedIndex(), c.clicked);
        // The next case builds its group at the same place, so this one has to be gone before the
        // next click.
        delete window->RemoveChild(group);
    }
}

TEST_F(CheckBoxTest, RadioGroupFromCode)
{
    // Two items start out checked, a state that clicking cannot produce but setting up the items
    // can.
    CGUIRadioButton* group = AddGroup({true, false, true});
    EXPECT_EQ(group->GetCheckedIndex(), 2) << "the later checked item wins";
    EXPECT_TRUE(group->GetItem(0)->IsChecked()) << "both show checked until one is clicked";
    EXPECT_TRUE(group->GetItem(0)->HasRadioMark());

    window->notes.clear();
    group->SetChecked(2, true);
    EXPECT_TRUE(window->notes.empty()) << "already checked: nothing is sent";
    // With three items the valid indices are 0 to 2, so 3 and -1 lie just outside at either end.
    // Both are ignored without a note.
    group->SetChecked(3, true);
    group->SetChecked(-1, true);
    EXPECT_TRUE(window->notes.empty());
    // Both other items must lose their marks, although item 2 alone was on record as checked.
    // Unchecking just the recorded item would leave item 0 checked.
    group->SetChecked(1, true);
    ASSERT_EQ(Heard(), (std::vector<std::pair<int, CGUICmdTarget*>>{{3, group}}));
    EXPECT_FALSE(group->GetItem(0)->IsChecked());
    EXPECT_FALSE(group->GetItem(2)->IsChecked());

    window->notes.clear();
    // Unchecks the items but leaves the record at 1, so GetCheckedIndex alone does not tell that
    // an item is still checked.
    group->UncheckAll();
    EXPECT_FALSE(group->GetItem(1)->IsChecked());
    EXPECT_EQ(group->GetCheckedIndex(), 1) << "the record stays";
    EXPECT_TRUE(window->notes.empty());

    // The item on record is taken out and deleted. A group that kept the record would go on
    // referring to an object that no longer exists.
    delete group->RemoveChild(group->GetItem(1));
    EXPECT_EQ(group->GetCheckedIndex(), -1) << "a removed item is not remembered";
}

TEST_F(CheckBoxTest, RadioGroupCloneKeepsItsCheckedIndex)
{
    CGUIRadioButton* group = AddGroup({false, true, false});
    std::unique_ptr<CGUIControl> copy(group->Clone());
    auto* clone = static_cast<CGUIRadioButton*>(copy.get());
    EXPECT_EQ(clone->GetCheckedIndex(), 1);
    // The checked item must be one of the clone's own, not the item of the group it was copied
    // from.
    EXPECT_EQ(clone->GetCheckedItem(), clone->GetItem(1));
}

// Drawing ---------------------------------------------------------------------

jrx::Canvas::SColor System(int index) { return guitest::SystemColour(index); }

// The lists every drawn check box starts with, for a box of side s.
void BoxLists(jrx::Canvas& c, float w, float h, float s)
{
    // The face covers the whole control at depth 0, while the box is a square of side s in the
    // corner at (0, 0), at depth 0.5. For s = 20 the window colour fills 3 to 17, inside frames
    // running from 1 to 18 and from 2 to 17. The marks go in front of that at 0.7.
    c.SetColor(System(plat::COLOR_BTNFACE));
    c.AddQuad({0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0});
    c.SetColor(System(plat::COLOR_WINDOW));
    c.AddQuad({3, 3, 0.5f}, {s - 3, 3, 0.5f}, {s - 3, s - 3, 0.5f}, {3, s - 3, 0.5f});
    c.AddFrame(1, s - 2, 1, s - 2, 0.5f, System(plat::COLOR_BTNSHADOW), System(plat::COLOR_BTNHIGHLIGHT));
    c.AddFrame(2, s - 3, 2, s - 3, 0.5f, System(plat::COLOR_3DDKSHADOW), System(plat::COLOR_3DLIGHT));
}

TEST(CheckBoxLook, CanvasListsBySizeFocusAndMark)
{
    struct SCase {
        const char* name;
        int w, h;
        bool active, checked, radio;
        std::function<void(jrx::Canvas&)> extra;  // after the box lists
    };
    const jrx::Canvas::SColor black = {0, 0, 0};
    // The focus frame takes the space the box leaves free, starting one unit past its side. At 100
    // x 20 it runs from 21 to 99 across, and at 20 x 60 from 21 to 59 down. A square control has
    // nothing left, so it gets no frame.
    const SCase cases[] = {
        {"wide, active: focus frame right of the box", 100, 20, true, false, false,
         [&](jrx::Canvas& c) { c.AddFrame(21, 99, 0, 19, 0.5f, black, black); }},
        {"tall, active: focus frame under the box", 20, 60, true, false, false,
         [&](jrx::Canvas& c) { c.AddFrame(0, 19, 21, 59, 0.5f, black, black); }},
        {"square, active: no focus frame", 20, 20, true, false, false, [](jrx::Canvas&) {}},
        {"check mark", 100, 21, false, true, false,
         [&](jrx::Canvas& c) {
             // s = 21: a = 7, m = 10.5.
             c.SetColor(black);
             // The mark has two strokes, and each is added twice with the second line one unit
             // smaller in y, which makes it thicker. The odd side of 21 is useful here: its middle
             // is 10.5, and halving it as an integer would give 10 and be noticed.
             c.AddLine({4, 10.5f, 0.7f}, {7, 16, 0.7f});
             c.AddLine({4, 9.5f, 0.7f}, {7, 15, 0.7f});
             c.AddLine({7, 16, 0.7f}, {16, 7, 0.7f});
             c.AddLine({7, 15, 0.7f}, {16, 6, 0.7f});
         }},
        {"radio diamond", 100, 20, false, true, true,
         [&](jrx::Canvas& c) {
             // s = 20: corners (6, 10), (10, 15), (14, 10), (10, 5).
             c.SetColor(black);
             // The diamond is centred on the box at (10, 10) and reaches 4 units sideways but 5 up
             // and down.
             c.AddQuad({6, 10, 0.7f}, {10, 15, 0.7f}, {14, 10, 0.7f}, {10, 5, 0.7f});
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGUICheckBox box(nullptr);
        box.SetRect(0, 0, c.w, c.h);
        if (c.active) box.Activate(false);
        if (c.checked) box.Check(false);
        box.SetRadioMark(c.radio);
        jrx::Canvas actual, expected;
        box.BuildFallbackLook(actual);
        // The box takes the shorter side of the control, so it fits whether the control is wide or
        // tall.
        BoxLists(expected, float(c.w), float(c.h), float(std::min(c.w, c.h)));
        c.extra(expected);
        guitest::ExpectSameCanvas(actual, expected);
    }
}

// A window that gives its own colours gives them to its boxes: the game's
// face rather than the desktop's grey and white.
TEST(CheckBoxLook, TheBoxTakesTheColoursItsWindowGives)
{
    CGUIWnd group(nullptr);
    group.SetRect(0, 0, 200, 40);
    // The six colours differ from one another, so a list found in one of them cannot stand in for
    // another slot.
    const struct {
        int slot;
        uint8_t r, g, b;
    } colours[] = {{scButtonFace, 24, 28, 36},         {scWindow, 168, 178, 196}, {scButtonShadow, 20, 24, 32},
                   {scButtonHighlight, 120, 128, 146}, {sc3DLight, 80, 88, 104},  {sc3DDarkShadow, 8, 10, 14}};
    for (const auto& c : colours) {
        // Setting a colour and marking it as explicit are separate calls, and the window needs
        // both to count as giving its own colours.
        group.SetSystemColor(c.slot, c.r, c.g, c.b);
        group.SetSystemColorExplicit(c.slot, true);
    }
    auto* box = new CGUICheckBox(&group);
    box->SetRect(0, 0, 100, 20);
    group.AddChild(box, true);
    // Called once the box is a child and the window has its colours, so that there is something to
    // take over.
    box->InheritSystemColors();
    jrx::Canvas canvas;
    box->BuildFallbackLook(canvas);
    for (const auto& c : colours) {
        SCOPED_TRACE(c.slot);
        // The bytes become fractions of 1, the form in which the canvas keeps its colours. One
        // step of a byte is about 0.0039, so a tolerance of 0.0001 still tells neighbouring values
        // apart.
        const jrx::Canvas::SColor want = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
        bool found = false;
        for (int i = 0; i < canvas.GetListCount(); ++i) {
            const jrx::Canvas::SColor& got = canvas.GetList(i).color;
            found = found || (std::abs(got.r - want.r) < 1e-4f && std::abs(got.g - want.g) < 1e-4f &&
                              std::abs(got.b - want.b) < 1e-4f);
        }
        EXPECT_TRUE(found) << "a list in the window's colour";
    }
    float face[3] = {};
    // The face is reported as a plain colour, and its parts are written to the array as fractions:
    // 24 becomes about 0.094.
    EXPECT_EQ(box->GetFaceColour(face), CGUIDrawable::EFace::kColour);
    EXPECT_NEAR(face[0], 24 / 255.0f, 1e-4f);
}

}  // namespace
