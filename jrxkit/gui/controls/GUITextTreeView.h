#pragma once
// CGUITextTreeView: the tree view whose nodes carry a text and two optional
// colours ("TEXT_TREE_VIEW"); its rows are text tree controls whose text it
// places after the tree lines. Main thread only.
#include "jrxkit/gui/controls/GUITreeView.h"

class CGUITextTreeView : public CGUITreeView {
public:
    using CGUITreeView::CGUITreeView;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // AddNode, then the given text and colours (null: not given); the view
    // becomes dirty. Null before PostLoad.
    CGUITextTreeItem* AddTextNode(const char* name, CGUITreeItem* parent, const char* text, void* data, bool expanded,
                                  bool shown, const float* textColour, const float* backColour);

    CGUIControl* CreateTreeControl() override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // A text tree view again, so that its nodes stay text nodes.
    CGUIControl* Clone() const override;

protected:
    std::unique_ptr<CGUITreeItem> NewItem() override;
};
