#pragma once
// CGUITreeItem: one node of a tree view (GUITreeView.h). Nodes form an
// owning tree under the view's root; each keeps its siblings, the node
// drawn just above it in display order (pre-order: parent before children,
// children in order) and the last node of its subtree, so that a new row
// finds its place without walking the tree. A node that becomes visible gets
// its row once, cloned from the item template named like the node; later it
// is only shown and hidden. CGUITextTreeItem adds the text and the two
// optional colours that a text tree view puts on its rows. Main thread only.
#include <memory>
#include <vector>

#include "tvk/strings/String.h"

class CGUIControl;
class CGUITreeView;

class CGUITreeItem {
public:
    // Not linked into any tree: CGUITreeView::CreateNode appends it.
    explicit CGUITreeItem(CGUITreeView* owner);
    CGUITreeItem(const CGUITreeItem&) = delete;
    CGUITreeItem& operator=(const CGUITreeItem&) = delete;
    // The children go first, each cut from this node before it is deleted.
    virtual ~CGUITreeItem();

    // Visible: forced visible, or shown under an expanded parent that is
    // reachable. A visible node without a row gets one; the row is shown or
    // hidden to match. With `recursive` the whole subtree follows. Whether
    // any row was made, shown or hidden.
    virtual bool UpdateVisibility(bool recursive);
    // Puts the node's own look on its freshly made row (text nodes).
    virtual void ApplyToRow() {}

    // For a node with children whose state differs: stores it, redraws the
    // row, tells the owner (notification 22 or 23 from the row) and makes it
    // dirty. With `recursive` every descendant the same. Whether anything
    // changed.
    bool SetExpanded(bool expanded, bool recursive);
    // Stores both when either differs and brings this node's row up to date
    // (its subtree at the owner's next relayout); the nearest earlier shown
    // sibling redraws when it became the last one shown (its guide line ends
    // there).
    void SetShown(bool shown, bool forcedVisible);

    // Reachable: this node and every ancestor shown, every parent expanded.
    bool IsReachable() const;
    bool IsVisible() const;
    // A later sibling is shown (the guide line goes on below this node).
    bool HasLaterShownSibling() const;

    CGUITreeView* GetOwner() const { return owner; }
    CGUITreeItem* GetParent() const { return parent; }
    int GetDepth() const { return depth; }
    bool IsShown() const { return shown; }
    bool IsForcedVisible() const { return forcedVisible; }
    bool IsExpanded() const { return expanded; }
    bool HasChildren() const { return !children.empty(); }
    int GetChildCount() const { return int(children.size()); }
    // Null outside 0..count-1.
    CGUITreeItem* GetChild(int index) const;
    CGUITreeItem* GetPreviousInOrder() const { return previousInOrder; }
    CGUITreeItem* GetPreviousSibling() const { return previousSibling; }
    CGUITreeItem* GetNextSibling() const { return nextSibling; }
    // Null when the node has no children.
    CGUITreeItem* GetLastDescendant() const { return lastDescendant; }
    const tvk::CString& GetName() const { return name; }
    void SetName(const char* text) { name = text ? text : ""; }
    void* GetData() const { return data; }
    void SetData(void* value) { data = value; }
    // The row in the owner's list, null until the node was first visible.
    CGUIControl* GetRow() const { return row; }

    // The tree view's side of the links; callers go through it.
    // Appends `child` as the last child: siblings, display order and the
    // last descendants of this node and its ancestors; redraws the rows
    // whose guide lines change.
    CGUITreeItem* AppendChild(std::unique_ptr<CGUITreeItem> child);
    // Deletes every child (their rows stay with the list).
    void DeleteChildren();
    void SetExpandedFlag(bool on) { expanded = on; }
    void SetShownFlag(bool on) { shown = on; }

private:
    // Marks the row of this node and of every descendant for redrawing.
    void RedrawSubtreeRows() const;
    bool UpdateOwnRow();

    CGUITreeView* owner = nullptr;
    CGUITreeItem* parent = nullptr;
    bool shown = true;
    bool expanded = false;
    bool forcedVisible = false;
    int32_t depth = 0;
    void* data = nullptr;
    std::vector<std::unique_ptr<CGUITreeItem>> children;
    CGUITreeItem* previousInOrder = nullptr;
    CGUITreeItem* previousSibling = nullptr;
    CGUITreeItem* nextSibling = nullptr;
    CGUITreeItem* lastDescendant = nullptr;
    tvk::CString name;
    CGUIControl* row = nullptr;
};

// A node of a text tree view: a text and two colours (channels 0..1) that
// its row shows. The colour (0.001, 0.002, 0.003) means not set.
class CGUITextTreeItem : public CGUITreeItem {
public:
    static constexpr float kUnsetColour[3] = {0.001f, 0.002f, 0.003f};

    using CGUITreeItem::CGUITreeItem;

    // Each stores a differing value and puts it on the row when there is
    // one.
    void SetText(const char* text);
    void SetTextColour(const float colour[3]);
    void SetBackColour(const float colour[3]);
    const tvk::CString& GetText() const { return text; }
    const float* GetTextColour() const { return textColour; }
    const float* GetBackColour() const { return backColour; }
    // The row's text moved past the tree lines, the text (a localisation
    // key unless the row's window keeps its texts) and the set colours.
    void ApplyToRow() override;

private:
    void ApplyText() const;
    void ApplyTextColour() const;
    void ApplyBackColour() const;

    tvk::CString text;
    float textColour[3] = {kUnsetColour[0], kUnsetColour[1], kUnsetColour[2]};
    float backColour[3] = {kUnsetColour[0], kUnsetColour[1], kUnsetColour[2]};
};
