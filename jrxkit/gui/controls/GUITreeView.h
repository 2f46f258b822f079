#pragma once
// CGUITreeView: a list box that shows a tree ("TREE_VIEW"). It owns a tree
// of nodes (GUITreeItem.h) under a root that has no row; every visible node
// (all its ancestors expanded, or forced visible) has one row in the list,
// cloned lazily from the item template named like the node and inserted
// right after the row of the nearest node above it in display order. Rows
// are usually tree controls (GUITreeControl.h), read from "TREE_CONTROL"
// blocks inside the view. Changes make the view dirty; the next frame (or
// Relayout) brings the rows up to date.
//
// Rows keep the scroll position when they change, and a view with keep at
// end that was scrolled to its end stays there: a log that grows while the
// user reads it neither jumps back to the top on every expand or collapse
// nor loses the newest lines. Main thread only.
#include <memory>
#include <unordered_map>

#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITreeItem.h"

// What a tree view tells its parent, from the row of the node.
enum EGUITreeNotification : int {
    gnNodeExpanded = 22,
    gnNodeCollapsed = 23,
};

class CGUITreeView : public CGUIListBox {
public:
    explicit CGUITreeView(CGUIWnd* parent);
    // The list box's copy without the rows (they belong to the original's
    // nodes) and without a root; PostLoad makes one. Flags start cleared.
    CGUITreeView(const CGUITreeView& other);
    ~CGUITreeView() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // A node named `name` (its row template) as the last child of `parent`
    // (the root when null); the view becomes dirty when the parent is
    // reachable. Null before PostLoad.
    CGUITreeItem* AddNode(const char* name, CGUITreeItem* parent, void* data, bool expanded, bool shown);
    // The list's rows, then every node below the root.
    void Clear();
    // Clears dirty and updates the visibility below `node` (the root when
    // null); when rows changed, the list is laid out again keeping its
    // scroll position (and its end with keep at end).
    void Relayout(CGUITreeItem* node);

    // Makes a node as the last child of `parent` (the root when null).
    virtual CGUITreeItem* CreateNode(CGUITreeItem* parent);
    // The row of a node that became visible, at its place in the list (the
    // selection stays on its row); null when the list has no template of the
    // node's name.
    virtual CGUIControl* CreateRowControl(CGUITreeItem& node);
    // Notification 22 (23) to the parent from the node's row, when it has
    // one.
    virtual void OnNodeExpanded(CGUITreeItem& node);
    virtual void OnNodeCollapsed(CGUITreeItem& node);
    // A new row control with this view as its parent (not attached).
    virtual CGUIControl* CreateTreeControl();
    // Every frame: Relayout when dirty.
    virtual void OnFrameTick();

    CGUITreeItem* GetRoot() const { return root.get(); }
    // The node a row of this view shows; null for other controls.
    CGUITreeItem* ItemOfRow(const CGUIWnd* row) const;
    // The node of the selected row, or null.
    CGUITreeItem* GetSelectedNode();
    // The indentation level of a node: depth - 1, or the depth with show
    // root level.
    int LevelOf(const CGUITreeItem& node) const { return showRootLevel ? node.GetDepth() : node.GetDepth() - 1; }
    bool GetShowRootLevel() const { return showRootLevel; }
    void SetShowRootLevel(bool on) { showRootLevel = on; }
    bool GetKeepAtEnd() const { return keepAtEnd; }
    void SetKeepAtEnd(bool on) { keepAtEnd = on; }
    bool IsDirty() const { return dirty; }
    void MarkDirty() { dirty = true; }
    // A row was shown or hidden outside a relayout: the next one lays the
    // list out in any case.
    void MarkRowsChanged()
    {
        dirty = true;
        rowsChanged = true;
    }

    // Shows the view, then brings its rows up to date.
    void Show() override;
    // Makes the root when there is none, then the list box's.
    void PostLoad() override;
    // Enter and Space toggle the selected node, Numpad * its whole subtree;
    // Left (Numpad -) collapses it, else moves up; Right (Numpad +) expands
    // it, else moves down; Up, Down, Page Up and Page Down move the
    // selection. Every one of them is consumed (0), also without a
    // selection; other keys are not (1).
    int OnKeyDown(int key, int count, int flags) override;
    // The list box's per-frame work, then OnFrameTick.
    void UpdateHook() override;
    // "TREE_CONTROL" in the controls of the view or of a descendant: a row
    // control read from the block and attached to the window whose block
    // held it (the item panel, where it is a template).
    int ReadCustomControl(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    CGUIControl* Clone() const override;

protected:
    // An unlinked node of the view's own kind.
    virtual std::unique_ptr<CGUITreeItem> NewItem();

private:
    // Where the row of `node` goes: after the row of the nearest node above
    // it that has one (-1 appends).
    int RowIndexFor(const CGUITreeItem& node) const;
    // Applies a change of the selected node and relays out from it.
    bool ToggleSelected(bool expanded, bool recursive);

    std::unique_ptr<CGUITreeItem> root;
    std::unordered_map<const CGUIWnd*, CGUITreeItem*> itemOfRow;
    bool showRootLevel = false;
    bool keepAtEnd = false;
    bool dirty = false;
    bool rowsChanged = false;
};
