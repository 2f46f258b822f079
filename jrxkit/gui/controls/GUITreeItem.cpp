/*
 * Keeps the nodes of a tree view, decides which of them are visible and gives those their row
 * controls. Each node owns its children, while parent, sibling and display-order links are plain
 * pointers that AppendChild maintains. Expanding or showing a node changes its flags and tells the
 * owning view, whose relayout places the rows. A row is made when its node first becomes visible
 * and is hidden afterwards rather than destroyed. Text items hold their text and colours
 * themselves and copy them to the row once there is one.
 */
#include "jrxkit/gui/controls/GUITreeItem.h"

#include "jrxkit/gui/controls/GUITreeView.h"

CGUITreeItem::CGUITreeItem(CGUITreeView* owner) : owner(owner) {}

CGUITreeItem::~CGUITreeItem() { DeleteChildren(); }

void CGUITreeItem::DeleteChildren()
{
    // The back links go first, so no child still points at this node while it is being destroyed.
    for (auto& child : children) child->parent = nullptr;
    children.clear();
    lastDescendant = nullptr;
}

CGUITreeItem* CGUITreeItem::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? children[size_t(index)].get() : nullptr;
}

// Takes ownership and links the child in as the last one. Say the root has children A and B, and A
// has A1. Appending A2 to A makes A1 the node before A2 and A2 the node before B; A's last
// descendant becomes A2, while the root's stays in B's subtree.
CGUITreeItem* CGUITreeItem::AppendChild(std::unique_ptr<CGUITreeItem> child)
{
    CGUITreeItem* c = child.get();
    CGUITreeItem* const previous = children.empty() ? nullptr : children.back().get();
    c->parent = this;
    c->previousSibling = previous;
    c->nextSibling = nullptr;
    if (previous) previous->nextSibling = c;
    // The node that followed this subtree in display order now follows c.
    c->previousInOrder = lastDescendant ? lastDescendant : this;
    // The first node with a next sibling, from this one upwards, leads to the node displayed after
    // the subtree. If there is none, c is the last node of the tree.
    for (CGUITreeItem* n = this; n; n = n->parent) {
        if (n->nextSibling) {
            n->nextSibling->previousInOrder = c;
            break;
        }
    }
    lastDescendant = c;
    // The climb ends at a node with a later sibling, because its parent's last descendant lies in
    // that sibling's subtree.
    for (CGUITreeItem* n = this; n->parent && !n->nextSibling; n = n->parent) n->parent->lastDescendant = c;
    c->depth = depth + 1;
    c->expanded = false;
    c->shown = true;
    children.push_back(std::move(child));
    // The guide lines above c now go on down to it; a first child gives its
    // parent an expand box.
    if (previous)
        previous->RedrawSubtreeRows();
    else if (row)
        row->MarkLookChanged();
    return c;
}

// Descendants are included because this node's guide line runs through their rows too.
void CGUITreeItem::RedrawSubtreeRows() const
{
    if (row) row->MarkLookChanged();
    for (const auto& child : children) child->RedrawSubtreeRows();
}

// Tests the shown flag of this node and its ancestors, but expansion of the ancestors only. That
// is why IsVisible checks its parent's expansion separately.
bool CGUITreeItem::IsReachable() const
{
    for (const CGUITreeItem* n = this; n; n = n->parent) {
        if (!n->shown) return false;
        if (n->parent && !n->parent->expanded) return false;
    }
    return true;
}

bool CGUITreeItem::IsVisible() const
{
    if (!parent) return true;
    // A forced node is visible even when it is not shown or lies under a collapsed ancestor.
    return forcedVisible || (shown && parent->expanded && parent->IsReachable());
}

bool CGUITreeItem::HasLaterShownSibling() const
{
    for (const CGUITreeItem* n = nextSibling; n; n = n->nextSibling)
        if (n->shown) return true;
    return false;
}

bool CGUITreeItem::UpdateOwnRow()
{
    // A node without a parent never gets a row here, although IsVisible answers true for it.
    if (!parent) return false;
    const bool visible = IsVisible();
    bool changed = false;
    if (!row && visible) {
        row = owner->CreateRowControl(*this);
        if (row) ApplyToRow();
        // If the view supplies no row, nothing counts as changed and the next update tries again.
        changed = row != nullptr;
    }
    // Hidden equal to visible means the row disagrees with the node. A new row passes this test as
    // well, in case it was created hidden.
    if (row && row->IsHidden() == visible) {
        row->SetHidden(!visible);
        changed = true;
    }
    return changed;
}

bool CGUITreeItem::UpdateVisibility(bool recursive)
{
    bool changed = UpdateOwnRow();
    // The child's call stands before the "or": the other way round, the first change would stop
    // the remaining children from being updated.
    if (recursive)
        for (const auto& child : children) changed = child->UpdateVisibility(true) || changed;
    return changed;
}

bool CGUITreeItem::SetExpanded(bool on, bool recursive)
{
    bool changed = false;
    // A node without children keeps its flag and reports no change, which spares OnPress a
    // relayout.
    if (!children.empty() && expanded != on) {
        expanded = on;
        if (row) row->MarkLookChanged();
        if (on)
            owner->OnNodeExpanded(*this);
        else
            owner->OnNodeCollapsed(*this);
        owner->MarkDirty();
        changed = true;
    }
    if (recursive)
        for (const auto& child : children) changed = child->SetExpanded(on, true) || changed;
    return changed;
}

void CGUITreeItem::SetShown(bool on, bool forced)
{
    if (shown == on && forcedVisible == forced) return;
    shown = on;
    forcedVisible = forced;
    // Nothing more is needed if the node's own row did not change, for instance below a collapsed
    // parent.
    if (!UpdateVisibility(false)) return;
    // The subtree follows at the next relayout, which also closes the gap.
    owner->MarkRowsChanged();
    // The nearest earlier shown sibling changes its look only when no shown one follows this node.
    // With A, B and C, hiding C makes B the last, so its line must now end at the middle of the
    // row.
    if (HasLaterShownSibling()) return;
    for (const CGUITreeItem* n = previousSibling; n; n = n->previousSibling) {
        if (!n->shown) continue;
        if (n->row) n->row->MarkLookChanged();
        return;
    }
}

// Text items -------------------------------------------------------------------------------------

namespace {

bool SameColour(const float a[3], const float b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The unset colour is a marker that is compared exactly; a row whose item still holds it keeps the
// colours it was created with.
bool IsSet(const float colour[3]) { return !SameColour(colour, CGUITextTreeItem::kUnsetColour); }

// Expects a channel from 0 to 1 and cuts off the fraction: 0.5 gives 127 and 1 gives 255.
uint8_t Byte(float channel) { return uint8_t(int(channel * 255.0f)); }

}  // namespace

void CGUITextTreeItem::SetText(const char* value)
{
    if (text == (value ? value : "")) return;
    text = value;
    ApplyText();
}

void CGUITextTreeItem::SetTextColour(const float colour[3])
{
    if (SameColour(colour, textColour)) return;
    for (int i = 0; i < 3; ++i) textColour[i] = colour[i];
    ApplyTextColour();
}

void CGUITextTreeItem::SetBackColour(const float colour[3])
{
    if (SameColour(colour, backColour)) return;
    for (int i = 0; i < 3; ++i) backColour[i] = colour[i];
    ApplyBackColour();
}

void CGUITextTreeItem::ApplyText() const
{
    if (CGUIControl* r = GetRow()) r->SetCaption(tvk::CMLString(text.CStr()), true);
}

void CGUITextTreeItem::ApplyTextColour() const
{
    CGUIControl* r = GetRow();
    if (!r || !IsSet(textColour)) return;
    r->SetTextColor(vsDefault, Byte(textColour[0]), Byte(textColour[1]), Byte(textColour[2]), true);
}

void CGUITextTreeItem::ApplyBackColour() const
{
    CGUIControl* r = GetRow();
    if (!r || !IsSet(backColour)) return;
    r->SetSystemColor(scWindow, Byte(backColour[0]), Byte(backColour[1]), Byte(backColour[2]));
    // Kept when the row takes its parent's colours again.
    r->SetSystemColorExplicit(scWindow, true);
}

void CGUITextTreeItem::ApplyToRow()
{
    CGUIControl* r = GetRow();
    if (!r) return;
    // The indent is added to the row's present text position, so this must run once per row;
    // UpdateOwnRow calls it right after creation. At level 2 it adds 16 + 17 = 33, one unit past
    // the end of the guide line at g + 16 = 32.
    r->SetTextX(r->GetTextX() + 8 * GetOwner()->LevelOf(*this) + 17);
    ApplyText();
    ApplyTextColour();
    ApplyBackColour();
}
