/*
 * Keeps the rows of a list box in step with a tree of nodes. Adding a node only links it and may
 * set dirty; the rows follow on the next UpdateHook, or at once through Show or a key that expands
 * or collapses. All of these end in Relayout, which walks the nodes and lays the list out again if
 * a row changed. CreateRowControl places a new row and records it in itemOfRow, which leads the
 * key handling from the selected row back to its node. PostLoad makes the root, so it has to run
 * before nodes are added.
 */
#include "jrxkit/gui/controls/GUITreeView.h"

#include <cstring>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUITreeControl.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTreeViewClassName[] = "CGUITreeView";

}  // namespace

CGUITreeView::CGUITreeView(CGUIWnd* parent) : CGUIListBox(parent)
{
    // "TREE_CONTROL" blocks inside the item panel reach the view, and the
    // view brings its rows up to date every frame.
    SetDelegateCustomControls(true);
    updateHook = 1;
}

CGUITreeView::CGUITreeView(const CGUITreeView& other) : CGUIListBox(other)
{
    SetDelegateCustomControls(true);
    updateHook = 1;
    CGUIListBox::Clear();
}

CGUITreeView::~CGUITreeView() = default;

void CGUITreeView::GetClassName(tvk::CString& name) const { name = kTreeViewClassName; }

bool CGUITreeView::IsClass(const char* name) const { return tvk::IsName(name, kTreeViewClassName); }

bool CGUITreeView::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIListBox") || tvk::IsName(name, kTreeViewClassName) || CGUIListBox::IsKindOf(name);
}

CGUIControl* CGUITreeView::Clone() const { return new CGUITreeView(*this); }

std::unique_ptr<CGUITreeItem> CGUITreeView::NewItem() { return std::make_unique<CGUITreeItem>(this); }

// Nodes ------------------------------------------------------------------------------------------

CGUITreeItem* CGUITreeView::CreateNode(CGUITreeItem* parent)
{
    CGUITreeItem* const under = parent ? parent : root.get();
    return under ? under->AppendChild(NewItem()) : nullptr;
}

CGUITreeItem* CGUITreeView::AddNode(const char* name, CGUITreeItem* parent, void* data, bool expanded, bool shown)
{
    CGUITreeItem* node = CreateNode(parent);
    if (!node) return nullptr;
    node->SetName(name);
    node->SetExpandedFlag(expanded);
    node->SetData(data);
    node->SetShownFlag(shown);
    // A node under a collapsed or hidden parent needs no row yet and causes no relayout; it gets
    // its row when a change further up makes it visible.
    if (node->GetParent()->IsReachable()) dirty = true;
    return node;
}

void CGUITreeView::Clear()
{
    // Rows go first, then the map that points to rows and nodes, then the nodes. The root stays,
    // so nodes can be added again straight away.
    CGUIListBox::Clear();
    itemOfRow.clear();
    if (root) root->DeleteChildren();
}

CGUITreeItem* CGUITreeView::ItemOfRow(const CGUIWnd* row) const
{
    const auto found = itemOfRow.find(row);
    return found == itemOfRow.end() ? nullptr : found->second;
}

CGUITreeItem* CGUITreeView::GetSelectedNode() { return ItemOfRow(GetSelectedItem()); }

void CGUITreeView::OnNodeExpanded(CGUITreeItem& node)
{
    if (CGUIControl* row = node.GetRow()) NotifyParent(row->GetName(), gnNodeExpanded, row);
}

void CGUITreeView::OnNodeCollapsed(CGUITreeItem& node)
{
    if (CGUIControl* row = node.GetRow()) NotifyParent(row->GetName(), gnNodeCollapsed, row);
}

// Rows ---------------------------------------------------------------------------------------------

CGUIControl* CGUITreeView::CreateTreeControl() { return new CGUITreeControl(this); }

int CGUITreeView::RowIndexFor(const CGUITreeItem& node) const
{
    // Nodes that never had a row are skipped, while a hidden row still counts because it keeps its
    // index in the list.
    const CGUITreeItem* above = node.GetPreviousInOrder();
    while (above && !above->GetRow()) above = above->GetPreviousInOrder();
    if (!above) return 0;
    const int index = above->GetRow()->GetIndexInParent();
    // After row 4 in a list of 8 the new row goes to 5; in a list of 5 nothing follows row 4, so
    // -1 appends.
    return index + 1 >= GetItemCount() ? -1 : index + 1;
}

CGUIControl* CGUITreeView::CreateRowControl(CGUITreeItem& node)
{
    const int index = RowIndexFor(node);
    CGUIControl* selected = GetSelectedItem();
    const char* name = node.GetName().CStr();
    CGUIControl* row = InsertItem(name, name, "", false, false, index);
    if (!row) return nullptr;
    itemOfRow[row] = &node;
    // A row inserted at or above the selection pushes it down, so the same control is selected
    // again at its new index. With row 2 selected, inserting at 2 moves it to 3 and 2 <= 3 holds;
    // inserting at 3 leaves it at 2 and nothing is done.
    if (selected && index >= 0 && index <= selected->GetIndexInParent()) SelectItemControl(selected, false);
    return row;
}

void CGUITreeView::Relayout(CGUITreeItem* node)
{
    dirty = false;
    CGUITreeItem* const from = node ? node : root.get();
    bool changed = from && from->UpdateVisibility(true);
    changed = rowsChanged || changed;
    rowsChanged = false;
    if (!changed) return;
    // A list that fits counts as being at its end, so that a log follows its
    // newest lines from the start.
    const bool atEnd = GetContentSize() <= GetVisibleSize() || GetScrollFraction() >= 1.0f;
    // The end test has to come before this call: new rows lengthen the content, and a view that
    // was at its end would no longer measure so.
    UpdateLayout(true, false);
    if (keepAtEnd && atEnd) SetScrollFraction(1.0f);
}

void CGUITreeView::OnFrameTick()
{
    if (dirty) Relayout(nullptr);
}

void CGUITreeView::UpdateHook()
{
    CGUIListBox::UpdateHook();
    OnFrameTick();
}

void CGUITreeView::Show()
{
    CGUIListBox::Show();
    Relayout(nullptr);
}

void CGUITreeView::PostLoad()
{
    // The root is expanded so that its children count as reachable; an existing root keeps its
    // nodes when PostLoad runs again.
    if (!root) {
        root = NewItem();
        root->SetExpandedFlag(true);
    }
    CGUIListBox::PostLoad();
}

// Keys -----------------------------------------------------------------------------------------------

bool CGUITreeView::ToggleSelected(bool expanded, bool recursive)
{
    CGUITreeItem* node = GetSelectedNode();
    // SetExpanded returns false for a node without children or already in that state, which the
    // arrow keys take as the sign to move the selection instead.
    if (!node || !node->SetExpanded(expanded, recursive)) return false;
    Relayout(node);
    return true;
}

int CGUITreeView::OnKeyDown(int key, int, int)
{
    CGUITreeItem* const node = GetSelectedNode();
    const bool expanded = node && node->IsExpanded();
    switch (key) {
    case plat::VK_RETURN:
    case plat::VK_SPACE: ToggleSelected(!expanded, false); return 0;
    case plat::VK_MULTIPLY: ToggleSelected(!expanded, true); return 0;
    case plat::VK_LEFT:
    case plat::VK_SUBTRACT:
        if (!ToggleSelected(false, false)) SelectPrevious(true);
        return 0;
    case plat::VK_RIGHT:
    case plat::VK_ADD:
        if (!ToggleSelected(true, false)) SelectNext(true);
        return 0;
    case plat::VK_UP: SelectPrevious(true); return 0;
    case plat::VK_DOWN: SelectNext(true); return 0;
    case plat::VK_PRIOR: SelectPageUp(true); return 0;
    case plat::VK_NEXT: SelectPageDown(true); return 0;
    default: return 1;
    }
}

// Window files --------------------------------------------------------------------------------------

int CGUITreeView::ReadCustomControl(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkTREE_CONTROL) {
        stream.UnreadToken();
        return CGUIListBox::ReadCustomControl(stream);
    }
    CGUIWnd* const target = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    std::unique_ptr<CGUIControl> control(CreateTreeControl());
    // Until the release below, the smart pointer owns the control, so a failed read frees it.
    if (control->Read(stream) == -1) return -1;
    CGUIControl* attached = control.release();
    target->AddChild(attached, true);
    attached->LayoutAfterRead();
    return 1;
}

void CGUITreeView::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTREE_VIEW); }
