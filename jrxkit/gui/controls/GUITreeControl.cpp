/*
 * Gives tree rows their class identity and turns mouse presses into expanding or collapsing a
 * node. A row stores no pointer to its node: it climbs to the enclosing tree view and asks that
 * view which node it shows, each time anew. Both press handlers end in OnPress, which toggles the
 * node and then has the node's owner lay out the rows again. The only state kept between presses
 * is the pending flag and its time.
 */
#include "jrxkit/gui/controls/GUITreeControl.h"

#include <cstring>

#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUITreeView.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTreeControlClassName[] = "CGUITreeControl";
const char kTextTreeControlClassName[] = "CGUITextTreeControl";

}  // namespace

CGUITreeControl::CGUITreeControl(CGUIWnd* parent) : CGUIControl(parent) {}

// The press members are missing from the initialiser list, so they take their defaults instead of
// the other row's pending press.
CGUITreeControl::CGUITreeControl(const CGUITreeControl& other) : CGUIControl(other) {}

CGUITreeControl::~CGUITreeControl() = default;

void CGUITreeControl::GetClassName(tvk::CString& name) const { name = kTreeControlClassName; }

bool CGUITreeControl::IsClass(const char* name) const { return tvk::IsName(name, kTreeControlClassName); }

bool CGUITreeControl::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kTreeControlClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUITreeControl::Clone() const { return new CGUITreeControl(*this); }

void CGUITreeControl::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTREE_CONTROL); }

CGUITreeView* CGUITreeControl::GetTreeView() const
{
    // The nearest view wins. Testing by kind rather than exact class also admits derived views and
    // is what justifies the cast.
    for (CGUIHierarchyObject* up = GetParent(); up; up = up->GetParent())
        if (up->IsKindOf("CGUITreeView")) return static_cast<CGUITreeView*>(up);
    return nullptr;
}

CGUITreeItem* CGUITreeControl::GetItem() const
{
    const CGUITreeView* view = GetTreeView();
    return view ? view->ItemOfRow(this) : nullptr;
}

void CGUITreeControl::Refresh()
{
    CGUIControl::Refresh();
    MarkLookChanged();
}

bool CGUITreeControl::HitsBox(int level) const
{
    int x = 0, y = 0;
    GetAbsolutePosition(x, y);
    // These offsets must match those in DrawBox. For level 2 and a row 16 high, g is 16 and mid is
    // 8, so the box spans x + 20 to x + 28 and y + 4 to y + 12.
    const int g = 8 * level, mid = GetHeight() / 2;
    const int mx = GetMouseX(), my = GetMouseY();
    return x + g + 4 <= mx && mx <= x + g + 12 && y + mid - 4 <= my && my <= y + mid + 4;
}

// A press that neither hits the box nor follows an earlier one in time is
// remembered; the next one within 500 ms toggles. Nothing is remembered at
// first, so a single press in the first half second of GUI time does not
// toggle.
void CGUITreeControl::OnPress()
{
    const CGUITreeView* view = GetTreeView();
    CGUITreeItem* node = view ? view->ItemOfRow(this) : nullptr;
    if (!node) return;
    const uint32_t now = GetGuiTime();
    // After a press remembered at 1000, one at 1499 toggles, while one at 1500 counts as a new
    // first press.
    if (!HitsBox(view->LevelOf(*node)) && (!pressPending || now >= lastPressTime + kDoublePressTime)) {
        lastPressTime = now;
        pressPending = true;
        return;
    }
    // A relayout follows only when the node really changed. A leaf changes nothing, yet its
    // pending press is still used up below.
    if (node->HasChildren() && node->SetExpanded(!node->IsExpanded(), false)) node->GetOwner()->Relayout(node);
    // Forgetting the pair makes a quick third press start a new one instead of toggling straight
    // back.
    lastPressTime = 0;
    pressPending = false;
}

void CGUITreeControl::OnLeftPress(int, int) { OnPress(); }

void CGUITreeControl::OnLeftDouble(int, int) { OnPress(); }

// Text rows ----------------------------------------------------------------------------------------

void CGUITextTreeControl::GetClassName(tvk::CString& name) const { name = kTextTreeControlClassName; }

bool CGUITextTreeControl::IsClass(const char* name) const { return tvk::IsName(name, kTextTreeControlClassName); }

bool CGUITextTreeControl::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kTreeControlClassName) || tvk::IsName(name, kTextTreeControlClassName) ||
           CGUITreeControl::IsKindOf(name);
}

// Without this override, cloning a text row would yield a plain CGUITreeControl.
CGUIControl* CGUITextTreeControl::Clone() const { return new CGUITextTreeControl(*this); }
