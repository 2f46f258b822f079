#pragma once
// A tree view "Tree" at (10, 10) in the fixture's window: 200 x 100 with
// an item panel of 180 x 100, one 20-pixel row template "Item" (a tree
// control), emptied after loading as its users do. Nodes carry their label
// as data.
#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/controls/GUITreeControl.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"
#include "jrxkit/gui/tests/controls/ListFixture.h"

namespace guitest {

inline std::string TreeWindowText(const std::string& keyword, const std::string& treeProperties)
{
    const std::string row = Component("TREE_CONTROL", "Item", "WIDTH 180 HEIGHT 20");
    const std::string panel =
        Component("SCROLLPANEL", "panel", "WIDTH 180 HEIGHT 100 CLIPPING_WIDTH 180 CLIPPING_HEIGHT 100", row);
    const std::string tree = Component(keyword, "Tree", "POSX 10 POSY 10 WIDTH 200 HEIGHT 100 " + treeProperties,
                                       panel + ScrollBar(180, 100));
    return Component("WINDOW", "W", "POSX 100 POSY 100 WIDTH 400 HEIGHT 300", tree);
}

class TreeFixture : public ControlFixture {
protected:
    template <class View = CGUITreeView>
    View* LoadTree(const std::string& keyword = "TREE_VIEW", const std::string& properties = "")
    {
        if (CGUIHierarchyObject* old = window->FindChild("Tree")) delete window->RemoveChild(old);
        window->notes.clear();
        EXPECT_EQ(window->LoadFromString(TreeWindowText(keyword, properties).c_str()), 0);
        auto* view = static_cast<View*>(window->FindChild("Tree"));
        view->Clear();
        return view;
    }
    static CGUITreeItem* Add(CGUITreeView& view, const char* label, CGUITreeItem* parent = nullptr)
    {
        return view.AddNode("Item", parent, const_cast<char*>(label), false, true);
    }
    // The labels of the rows shown, in list order.
    static std::vector<std::string> Rows(CGUITreeView& view)
    {
        std::vector<std::string> labels;
        for (int i = 0; i < view.GetItemCount(); ++i) {
            const CGUIControl* row = view.GetItem(i);
            const CGUITreeItem* node = view.ItemOfRow(row);
            if (!row->IsHidden()) labels.push_back(node ? static_cast<const char*>(node->GetData()) : "?");
        }
        return labels;
    }
    // One 10 ms frame with the per-frame update pass.
    void Frame()
    {
        Wait(10);
        gui.UpdatePass();
    }
};

}  // namespace guitest
