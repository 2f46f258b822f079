// The item panel of a list: activations become the list's selection
// notification, removals run inside the list's update bracket, and a resize
// grows the visible window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIScrollPanel.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"

namespace {

// A list standing in for the list box: it records the bracket and what the
// panel tells it.
class CFakeList : public CGUIControl, public IGUIItemList {
public:
    explicit CFakeList(CGUIWnd* parent) : CGUIControl(parent) {}
    // The item count is stored with the call, so a test can tell whether an item was still there
    // when the bracket opened and gone when it closed.
    void BeginUpdate() override { calls.push_back("begin " + std::to_string(ItemCount())); }
    void EndUpdate() override { calls.push_back("end " + std::to_string(ItemCount())); }
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override
    {
        // Keeps only the raw activation and the selection code 3, which lets a test see whether
        // the panel translated a notification or passed it on.
        if (code == gnActivated || code == 3) notes.push_back({name.CStr(), code, sender});
        return true;
    }
    // Relies on the panel being the list's first child; it must not be called before the panel has
    // been added.
    int ItemCount() const { return static_cast<CGUIHierarchyObject*>(GetChild(0))->GetChildCount(); }

    std::vector<std::string> calls;
    std::vector<guitest::SNote> notes;
};

struct SPanelWorld {
    SPanelWorld()
    {
        list = new CFakeList(loaded.window.get());
        loaded.window->AddChild(list, true);
        // The panel is created with the list as parent but loaded before it is added. Neither step
        // leaves an entry in `calls`, as the removal test's exact comparison shows.
        panel = new CGUIScrollPanel(list);
        EXPECT_EQ(panel->LoadFromString(R"("_ScrollPanel" PROPERTIES WIDTH 100 HEIGHT 100 CLIPPING_WIDTH 100
              CLIPPING_HEIGHT 100 END_OF_PROPERTIES
            CONTROLS
              CONTAINER "Row" PROPERTIES HEIGHT 20 END_OF_PROPERTIES
                CONTROLS CONTROL "Inner" PROPERTIES END_OF_PROPERTIES END_OF_GUI_COMPONENT "Inner" END_OF_CONTROLS
              END_OF_GUI_COMPONENT "Row"
              CONTROL "Other" PROPERTIES HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Other"
            END_OF_CONTROLS END_OF_GUI_COMPONENT "_ScrollPanel")"),
                  0);
        list->AddChild(panel, true);
    }
    CGUICmdTarget* Item(int index) const { return static_cast<CGUICmdTarget*>(panel->GetChild(index)); }

    // Its window takes the list, which takes the panel, so the two pointers below are borrowed and
    // end with this member.
    guitest::SLoaded loaded{""};
    CFakeList* list = nullptr;
    CGUIScrollPanel* panel = nullptr;
};

TEST(ScrollPanel, ActivatedItemBecomesTheListSelection)
{
    SPanelWorld world;
    // Loading keeps a template for each of the two items besides the items themselves.
    ASSERT_EQ(world.panel->GetTemplateCount(), 2);
    world.panel->SetActiveChild(world.Item(1), true);
    ASSERT_EQ(world.list->notes.size(), 1u);
    // An activation of the panel's direct child arrives under the panel's name with code 3, while
    // the sender is still the item.
    EXPECT_EQ(world.list->notes[0].name, "_ScrollPanel");
    EXPECT_EQ(world.list->notes[0].code, 3);
    EXPECT_EQ(world.list->notes[0].sender, world.Item(1));

    auto* inner = static_cast<CGUICmdTarget*>(world.Item(0)->GetChild(0));
    // Here the row activates its own child, one level below the panel's items, so the panel must
    // not turn it into a selection.
    static_cast<CGUICmdTarget*>(world.Item(0))->SetActiveChild(inner, true);
    ASSERT_EQ(world.list->notes.size(), 2u) << "a deeper activation goes on unchanged";
    EXPECT_EQ(world.list->notes[1].name, "Inner");
    EXPECT_EQ(world.list->notes[1].code, gnActivated);
    EXPECT_EQ(world.list->notes[1].sender, inner);
}

TEST(ScrollPanel, RemovalRunsInsideTheListBracket)
{
    SPanelWorld world;
    world.panel->SetActiveChild(world.Item(1), false);
    // RemoveChild gives the item back to the caller, who has to delete it.
    std::unique_ptr<CGUIHierarchyObject> removed(world.panel->RemoveChild(world.Item(0)));
    EXPECT_EQ(world.list->calls, (std::vector<std::string>{"begin 2", "end 1"}));
    // The active child is an index: "Other" was at 1 and moves to 0 once "Row" is gone, so the
    // index must drop by one to stay on the same item.
    EXPECT_EQ(world.panel->GetActiveChild(), 0) << "the active item keeps its place";
    EXPECT_EQ(world.panel->GetTemplateCount(), 2);
}

TEST(ScrollPanel, ResizeGrowsTheClippingAreaAndTheTemplates)
{
    SPanelWorld world;
    // The flag must be set before the resize, as it decides whether the templates follow it.
    world.panel->SetAutoResize(true, false);
    world.panel->ResizeBy(0, 0, 10, 30, true);
    int x = 0, y = 0, w = 0, h = 0;
    world.panel->GetClippingArea(x, y, w, h);
    EXPECT_EQ(w, 110);
    EXPECT_EQ(h, 130);
    EXPECT_EQ(world.panel->GetHeight(), 130);
    // "Other" has no width in the text, so the growth of 10 is its whole width.
    EXPECT_EQ(world.panel->GetTemplate(1)->GetWidth(), 10) << "templates carry the flag and follow";
}

}  // namespace
