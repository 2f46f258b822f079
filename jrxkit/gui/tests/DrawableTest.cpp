#include <gtest/gtest.h>

#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/tests/GUITestTree.h"
#include "jrxkit/gui/tests/ModelParts.h"
#include "jrxkit/gui/text/GUIText.h"

using namespace guitest;

namespace {

// Counts the caption's graphics withdrawals and re-collections.
class CCountingControl : public CGUIControl {
public:
    using CGUIControl::CGUIControl;
    void MarkForCollection(bool captionOnly, bool) override { collected += captionOnly ? 1 : 0; }
    void ReleaseGraphics(bool captionOnly, bool, bool) override { released += captionOnly ? 1 : 0; }
    int collected = 0;
    int released = 0;
};

// A top-level window at the origin, `w` x `h`.
std::unique_ptr<CGUIWnd> WindowDrawable(DesktopWnd& desktop, int w, int h)
{
    auto window = std::make_unique<CGUIWnd>(&desktop);
    window->SetWidth(w, true);
    window->SetHeight(h, true);
    return window;
}

}  // namespace

TEST(Drawable, RelativeGeometry)
{
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480);
    auto parent = WindowDrawable(desktop, 400, 100);
    auto* child = new CGUIControl(parent.get());
    parent->AddChild(child, false);
    child->SetPosX(100);
    child->SetWidth(200, true);
    child->SetHeight(50, true);
    EXPECT_FLOAT_EQ(child->GetRelX(), 0.25f);
    EXPECT_FLOAT_EQ(child->GetRelWidth(), 0.5f);
    EXPECT_FLOAT_EQ(child->GetRelHeight(), 0.5f);
    // The parent's resize updates its children's fractions.
    parent->SetWidth(800, true);
    EXPECT_FLOAT_EQ(child->GetRelX(), 0.125f);
    EXPECT_FLOAT_EQ(child->GetRelWidth(), 0.25f);
    // Against a size of 0 every fraction is 0.
    parent->SetWidth(0, true);
    EXPECT_FLOAT_EQ(child->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(child->GetRelWidth(), 0.0f);
    child->SetPosX(30);
    child->UpdateRelativeGeometry();
    EXPECT_FLOAT_EQ(child->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(child->GetRelHeight(), 0.5f);

    auto* fresh = new CGUIControl(parent.get());
    auto zero = WindowDrawable(desktop, 0, 0);
    zero->AddChild(fresh, false);
    fresh->SetRect(10, 10, 200, 50);
    EXPECT_FLOAT_EQ(fresh->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(fresh->GetRelWidth(), 0.0f);
    EXPECT_FLOAT_EQ(fresh->GetRelHeight(), 0.0f);

    // Without a parent (a top-level window): all 0.
    parent->SetPosX(50);
    parent->UpdateRelativeGeometry();
    EXPECT_FLOAT_EQ(parent->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(parent->GetRelWidth(), 0.0f);

    // Size limits are never negative.
    child->SetMinSize(-5, 3);
    child->SetMaxSize(-1, 70);
    EXPECT_EQ(child->GetMinWidth(), 0);
    EXPECT_EQ(child->GetMinHeight(), 3);
    EXPECT_EQ(child->GetMaxWidth(), 0);
    EXPECT_EQ(child->GetMaxHeight(), 70);
}

TEST(Drawable, DepthAndAbsolutePosition)
{
    STree tree;
    auto* inner = new CTestControl(tree.children[1]);
    tree.children[1]->AddChild(inner, false);
    inner->SetPos(4, 6);
    tree.top->SetLayer(1);
    tree.children[1]->SetLayer(2);
    tree.children[1]->SetDepthOffset(1);
    inner->SetLayer(3);
    // A control sits two layers above its parent: 1 + (2 + 1) + (3 + 2).
    EXPECT_EQ(inner->GetZ(), 9);
    EXPECT_EQ(inner->GetRootZ(), 8);
    EXPECT_EQ(tree.top->GetMaxSubtreeZ(), 8);
    EXPECT_EQ(inner->GetAbsoluteX(), 100 + 70 + 4);
    EXPECT_EQ(inner->GetAbsoluteY(), 100 + 10 + 6);
    EXPECT_EQ(inner->GetGraphicsRoot(), tree.top.get());
    tree.manager.UpdateDepths();  // clears the flag
    inner->SetLayer(4);
    EXPECT_TRUE(tree.manager.IsDepthOrderDirty());
}

TEST(Drawable, RectangleHitTests)
{
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480);
    auto window = WindowDrawable(desktop, 120, 30);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{0, 0, true}, {119, 29, true}, {120, 10, false}, {10, 30, false}, {-1, 5, false}};
    for (const Case& c : cases) EXPECT_EQ(window->HitTest(c.x, c.y, false), c.hit) << c.x << "," << c.y;
    // The selection rectangle follows a later move of the window.
    window->SetPos(10, 10);
    EXPECT_TRUE(window->HitTest(129, 39, false));
    EXPECT_FALSE(window->HitTest(5, 15, false));
    window->SetAlwaysHit(true);
    EXPECT_TRUE(window->HitTest(-500, 900, false));
    window->Hide();
    EXPECT_FALSE(window->HitTest(20, 20, false));  // hidden never hits, alwaysHit or not
}

TEST(Drawable, OverflowingChildrenHitFirst)
{
    STree tree;
    auto* list = new CTestControl(tree.children[0]);
    tree.children[0]->AddChild(list, false);
    list->SetRect(0, 30, 50, 80);  // hangs below its parent
    const int x = STree::CentreX(0), y = 100 + 10 + 60;
    EXPECT_FALSE(tree.children[0]->HitTest(x, y, true));
    list->ChangeOverflowCount(true);
    EXPECT_EQ(tree.top->GetOverflowCount(), 1);
    EXPECT_TRUE(tree.children[0]->HitTest(x, y, true));
    EXPECT_FALSE(tree.children[0]->HitTest(x, y, false));
    list->Hide();
    EXPECT_FALSE(tree.children[0]->HitTest(x, y, true));
}

TEST(Drawable, ModelPartHitTests)
{
    using Parts = std::initializer_list<Part>;
    struct Case {
        const char* what;
        Parts head, component, end;
        int orientation, count;
        int x, y;
        bool hit;
    };
    const Parts named = {{"D", {0, 0, 100, 40}}, {"_hit", {10, 10, 20, 20}}};
    const Parts plain = {{"D", {0, 0, 30, 40}}, {"F", {30, 0, 30, 40}}};
    const Parts head = {{"D", {0, 0, 10, 40}}};
    const Parts piece = {{"D", {0, 0, 5, 40}}};
    const Parts hitPiece = {{"_x", {0, 0, 2, 40}}, {"D", {0, 0, 5, 40}}};
    const Parts tall = {{"D", {0, 0, 100, 10}}};
    const Parts tallPiece = {{"D", {0, 0, 100, 5}}};
    const Case cases[] = {
        {"named part", named, {}, {}, 1, 0, 15, 15, true},
        {"outside the named part", named, {}, {}, 1, 0, 50, 30, false},
        {"part 0 only", plain, {}, {}, 1, 0, 10, 10, true},
        {"not part 1", plain, {}, {}, 1, 0, 40, 10, false},
        {"head", head, piece, head, 2, 4, 5, 5, true},
        {"third component", head, piece, head, 2, 4, 22, 5, true},
        {"end piece", head, piece, head, 2, 4, 35, 5, true},
        {"past the end piece", head, piece, head, 2, 4, 45, 5, false},
        {"named component part", head, hitPiece, head, 2, 4, 21, 5, true},
        {"component outside its named part", head, hitPiece, head, 2, 4, 23, 5, false},
        {"top-down component", tall, tallPiece, {}, 1, 3, 50, 22, true},
        {"top-down past the components", tall, tallPiece, {}, 1, 3, 50, 26, false},
        {"no orientation: components at the head", head, piece, {}, 0, 3, 22, 5, false},
        {"outside the drawable", {{"D", {0, 0, 500, 500}}}, {}, {}, 1, 0, 100, 5, false},
    };
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480);
    for (const Case& c : cases) {
        auto window = WindowDrawable(desktop, 100, 40);
        CGUIModel& holder = window->CreateModelHolder();
        holder.SetOrientation(c.orientation);
        holder.SetComponentSize(c.count);
        const Parts* slots[3] = {&c.head, &c.component, &c.end};
        for (int slot = 0; slot < 3; ++slot)
            if (slots[slot]->size()) holder.SetModel(slot, MakePartsModel(*slots[slot]), false);
        EXPECT_EQ(window->HitTest(c.x, c.y, false), c.hit) << c.what;
        // Any selection-area property switches the models off.
        window->SetSelectionAreaWidth(100);
        EXPECT_TRUE(window->HitTest(c.x < 100 ? c.x : 99, 5, false)) << c.what;
    }
}

// A picture scaled to fit its control (a map or a portrait in a larger
// frame) answers the mouse where it is drawn, not where its unscaled parts
// would lie.
TEST(Drawable, AFittedPictureIsHitWhereItIsDrawn)
{
    using Parts = std::initializer_list<Part>;
    struct Case {
        const char* what;
        Parts picture;
        int x, y;
        bool hit;
    };
    // Drawn at 200 x 100: the small picture three times as large, the
    // large one half as large.
    const Parts small = {{"D", {0, 0, 64, 32}}};
    const Parts large = {{"D", {0, 0, 400, 200}}, {"_hit", {200, 100, 100, 50}}};
    const Case cases[] = {
        {"small: beyond its own size", small, 150, 80, true},
        {"small: the far corner", small, 199, 99, true},
        {"small: past the control", small, 200, 50, false},
        {"large: the named part where it is drawn", large, 120, 60, true},
        {"large: the named part's own place", large, 40, 20, false},
        {"large: past the drawn part", large, 160, 60, false},
    };
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480);
    for (const Case& c : cases) {
        auto window = WindowDrawable(desktop, 200, 100);
        window->SetModelScaleType(1);
        window->SetModel(MakePartsModel(c.picture), false);
        ASSERT_EQ(window->GetWidth(), 200) << c.what << ": the control keeps its size";
        EXPECT_EQ(window->HitTest(c.x, c.y, false), c.hit) << c.what;
    }
}

TEST(Drawable, VisualStates)
{
    struct RefreshCase {
        bool disabled, over, active, selected;
        int state;
    };
    const RefreshCase refreshCases[] = {
        {false, false, false, false, 0}, {false, false, true, false, 2}, {false, false, false, true, 7},
        {false, false, true, true, 10},  {false, true, false, false, 1}, {false, true, true, false, 3},
        {false, true, false, true, 9},   {false, true, true, true, 11},  {true, true, true, true, 4},
    };
    for (const RefreshCase& c : refreshCases) {
        STree tree;
        CGUIDrawable& d = *tree.children[0];
        if (c.over) d.SetMouseOverState(mcEntered);
        if (c.active) d.Activate(false);
        if (c.selected) d.SetSelected(true);
        if (c.disabled) d.Disable(false);
        d.Refresh();
        EXPECT_EQ(d.GetVisualState(), c.state) << c.disabled << c.over << c.active << c.selected;
    }

    struct SetCase {
        bool disabled;
        int requested, stored;
    };
    const SetCase setCases[] = {{true, 7, 4}, {true, 6, 6}, {true, 0, 4}, {false, 5, 5}, {false, 11, 11}};
    for (const SetCase& c : setCases) {
        STree tree;
        if (c.disabled) tree.children[0]->Disable(false);
        tree.children[0]->SetVisualState(c.requested);
        EXPECT_EQ(tree.children[0]->GetVisualState(), c.stored) << c.requested;
    }
    // Leaving the drawable clears the mouse-over state.
    STree tree;
    tree.children[0]->SetMouseOverState(mcEntered);
    tree.children[0]->SetMouseOverState(mcLeft);
    EXPECT_EQ(tree.children[0]->GetVisualState(), 0);
    tree.children[0]->SetMouseOverState(mcEntered);
    tree.top->Hide();
    EXPECT_FALSE(tree.children[0]->IsMouseOverSet());
}

TEST(Drawable, StateChangeWithDifferentCaptionColourRebuildsTheCaption)
{
    CCountingControl control(nullptr);
    control.SetCaptionText("OK");
    control.SetTextColor(0, 10, 10, 10, true);
    control.SetTextColor(1, 200, 10, 10, true);
    control.SetTextColor(2, 10, 10, 10, true);
    const int released = control.released;
    control.SetVisualState(2);  // the same colour
    EXPECT_EQ(control.released, released);
    control.SetVisualState(1);
    EXPECT_EQ(control.released, released + 1);
}

TEST(Drawable, ColourInheritanceKeepsExplicitColours)
{
    STree tree;
    for (int i = 0; i < kGUISystemColorCount; ++i)
        tree.top->SetSystemColor(i, uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i));
    auto* child = new CTestControl(tree.top.get());
    child->SetSystemColor(scButtonFace, 1, 2, 3);
    child->SetSystemColorExplicit(scButtonFace, true);
    tree.top->AddChild(child, true);  // its PostLoad inherits
    for (int i = 0; i < kGUISystemColorCount; ++i) {
        const CGUIDrawable::SColor& color = child->GetSystemColorBytes(i);
        if (i == scButtonFace) {
            EXPECT_EQ(color.r, 1);
            EXPECT_EQ(color.b, 3);
        } else {
            EXPECT_EQ(color.r, 10 + i) << i;
            EXPECT_EQ(color.b, 30 + i) << i;
        }
    }
    float rgb[3];
    child->GetSystemColor(scButtonFace, rgb);
    EXPECT_FLOAT_EQ(rgb[2], 3 / 255.0f);
    // A top-level window keeps its own; new drawables start from the system.
    tree.top->InheritSystemColors();
    EXPECT_EQ(tree.top->GetSystemColorBytes(0).r, 10);
    CTestControl fresh(nullptr);
    EXPECT_EQ(fresh.GetSystemColorBytes(scWindow).r, 255);
    EXPECT_EQ(fresh.GetSystemColorBytes(sc3DDarkShadow).r, 64);

    // Recursive inheritance reaches grandchildren.
    auto* grandchild = new CTestControl(child);
    child->AddChild(grandchild, false);
    tree.top->SetSystemColor(scHighlight, 99, 99, 99);
    tree.top->InheritSystemColorsRecursive();
    EXPECT_EQ(grandchild->GetSystemColorBytes(scHighlight).r, 99);
}

TEST(Drawable, CaptionRebuildsOnlyWhenChanged)
{
    CCountingControl control(nullptr);
    control.SetCaptionText("Start");
    EXPECT_EQ(control.collected, 1);
    EXPECT_EQ(control.released, 0);  // nothing was there to withdraw
    control.SetCaptionText("Start");
    EXPECT_EQ(control.collected, 1);
    control.RefreshCaption();
    EXPECT_EQ(control.collected, 2);
    EXPECT_EQ(control.released, 1);
    control.RefreshCaption();
    EXPECT_EQ(control.collected, 3);
    EXPECT_EQ(control.GetNoLocalize(), 1);
    EXPECT_TRUE(control.GetCaption().GetWide() == tvk::CWString(u"Start"));

    // A localised caption without a pack shows its key; shown as written when
    // localisation is off.
    CCountingControl keyed(nullptr);
    keyed.SetCaption(tvk::CMLString("KEY_OK"), true);
    EXPECT_TRUE(keyed.GetCaption().GetWide() == tvk::CWString(u"KEY_OK"));
    keyed.SetNoLocalize(2);
    keyed.SetCaption(tvk::CMLString("RAW"), true);
    EXPECT_TRUE(keyed.GetCaption().GetWide() == tvk::CWString(u"RAW"));
}

TEST(Drawable, TextColoursAndLayoutInheritance)
{
    STree tree;
    tree.top->SetTextColor(0, 1, 2, 3, true);
    tree.top->SetTextColor(4, 9, 9, 9, true);
    tree.top->GetText().SetShaded(5, true);
    CTestControl& child = *tree.children[0];
    child.SetTextColor(4, 50, 50, 50, true);
    child.ApplyTextLayout();
    int r = 0, g = 0, b = 0;
    bool set = false;
    child.GetTextColor(4, r, g, b, set);
    EXPECT_EQ(r, 50);
    EXPECT_TRUE(set);
    child.GetTextColor(0, r, g, b, set);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(set);
    child.GetTextColor(7, r, g, b, set);  // falls back to the parent's state 0
    EXPECT_EQ(g, 2);
    EXPECT_TRUE(child.GetText().IsShaded(5));

    child.GetText().SetInitColorsFromWindow(true);
    child.ApplyTextLayout();
    child.GetTextColor(0, r, g, b, set);
    EXPECT_EQ(r, 0);  // the window text colour, not the parent's
    child.GetTextColor(5, r, g, b, set);
    EXPECT_EQ(r, 255);
    child.SetTextColorAll(7, 7, 7);
    child.GetTextColor(11, r, g, b, set);
    EXPECT_EQ(r, 7);
    EXPECT_TRUE(set);
}
