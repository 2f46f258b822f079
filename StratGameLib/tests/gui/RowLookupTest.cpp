// The walks up the window tree that the strategic windows use to find the
// row or list a dragged or clicked control lies in: they stop at the top
// window, and a broken tree (a parent cycle, an absurdly deep chain) ends
// them too instead of hanging the game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StratGameLib/Gui/RowLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// A desktop with a top-level window "Top" holding the chain
// "Row" > "Panel" > "Label", each the only child of the one before.
struct SRowLookupTree {
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    std::unique_ptr<CGUIWnd> top = std::make_unique<CGUIWnd>(&desktop);
    CGUIControl* row = nullptr;
    CGUIControl* label = nullptr;

    SRowLookupTree()
    {
        top->SetName("Top");
        row = Append(top.get(), "Row");
        label = Append(Append(row, "Panel"), "Label");
    }
    static CGUIControl* Append(CGUIWnd* parent, const char* name)
    {
        auto* control = new CGUIControl(parent);
        control->SetName(name);
        parent->AddChild(control, false);
        return control;
    }
};

TEST(RowLookup, TheWalkUpFindsTheNearestNamedAncestorAndStopsAtTheTop)
{
    SRowLookupTree tree;
    struct SCase {
        const char* name;
        CGUIControl* expected;
    };
    const SCase cases[] = {
        {"Label", tree.label},  // the node itself counts
        {"Row", tree.row},
        {"Top", nullptr},        // a window, not a control
        {"Missing", nullptr},    // the top window is its own parent: the walk ends there
        {nullptr, nullptr},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(EnclosingControl(tree.label, c.name), c.expected) << (c.name ? c.name : "(null)");
    EXPECT_EQ(EnclosingControl(nullptr, "Row"), nullptr);
    EXPECT_EQ(OwningList(tree.label), nullptr) << "no list box on the way up";

    // A detached control is its own parent as well.
    CGUIControl* detached = static_cast<CGUIControl*>(tree.row->RemoveChild(tree.row->GetChild(0)));
    EXPECT_EQ(EnclosingControl(detached, "Row"), nullptr);
    EXPECT_EQ(OwningList(detached), nullptr);
    delete detached;
}

TEST(RowLookup, ACycleOrADeepChainOfParentsEndsTheWalk)
{
    SRowLookupTree tree;
    // Two controls that name each other as parent: a tree no loader makes,
    // but a walk over it must end.
    CGUIControl first(tree.top.get()), second(tree.top.get());
    first.SetName("First");
    second.SetName("Second");
    first.SetParent(&second);
    second.SetParent(&first);
    EXPECT_EQ(EnclosingControl(&first, "Second"), &second);
    EXPECT_EQ(EnclosingControl(&first, "Missing"), nullptr);
    EXPECT_EQ(OwningList(&first), nullptr);
    first.SetParent(&first);
    second.SetParent(&second);

    // A list far deeper than any window file nests is not searched for.
    auto* list = new CGUIListBox(tree.top.get());
    list->SetName("Deep");
    tree.top->AddChild(list, false);
    CGUIWnd* deepest = list;
    CGUIWnd* near = nullptr;
    for (int depth = 0; depth < 1000; ++depth) {
        deepest = SRowLookupTree::Append(deepest, "Link");
        if (depth == 8) near = deepest;
    }
    EXPECT_EQ(EnclosingControl(deepest, "Deep"), nullptr);
    EXPECT_EQ(OwningList(deepest), nullptr);
    // Near enough, the same walk finds both.
    EXPECT_EQ(OwningList(near), list);
    EXPECT_EQ(EnclosingControl(near, "Deep"), list);
}

}  // namespace
