// What the window manager asks of a window, and docking and resizing.
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

// These are the numbers stored in resizeTypeX and resizeTypeY, whose default of 1 means rrResize,
// so the values must not be renumbered.
enum EResizeRule : int { rrNoResize = 0, rrResize = 1, rrMove = 2, rrRelResize = 3, rrRelMove = 4 };

// Answers null for an empty slot or a child that is not a window; the kind test is what permits
// the static_cast.
CGUIWnd* ChildWindow(const CGUIHierarchyObject& parent, int index)
{
    CGUIHierarchyObject* child = parent.GetChild(index);
    return child && child->IsKindOf("CGUIWnd") ? static_cast<CGUIWnd*>(child) : nullptr;
}

const char* TopName(const CGUIHierarchyObject& window)
{
    const CGUIHierarchyObject* top = window.GetTopLevel();
    return top ? top->GetName().CStr() : "";
}

}  // namespace

// The section is passed on as given, since Localize has its own fallback: with an empty one,
// textSection holds this window's name while the lookup uses the top-level window's.
void CGUIWnd::UpdateTexts(const char* section, bool)
{
    textSection = section && *section ? section : GetName().CStr();
    Localize(section, false);
}

void CGUIWnd::Localize(const char* section, bool showAsWritten)
{
    const bool asWritten = showAsWritten || GetNoLocalize() != 0;
    if (asWritten)
        GetText().ShowAsWritten();
    else
        GetText().Localize(section && *section ? section : TopName(*this));
    RefreshCaption();
    // State 1 covers this window alone, while state 2 or the caller's flag spreads to the whole
    // subtree. With state 1 here, a child of state 0 is still looked up.
    const bool childrenAsWritten = showAsWritten || GetNoLocalize() == 2;
    for (int i = 0; i < GetChildCount(); ++i)
        if (CGUIWnd* child = ChildWindow(*this, i)) child->Localize(section, childrenAsWritten);
    const DesktopWnd* desktop = GetDesktop();
    LocalizationPack* pack = desktop ? desktop->GetLocalizationPack() : nullptr;
    for (tvk::CMLString* tip : {&tooltip, &longTooltip}) {
        if (tip->GetLength() == 0) continue;
        if (asWritten)
            tip->WidenPlain();
        else
            tip->Localize(TopName(*this), pack, true);
    }
}

void CGUIWnd::SetTooltipText(const char* text)
{
    tooltip = tvk::CMLString(text);
    tooltip.WidenPlain();
    // Without this state the next Localize would treat the literal tooltip as a key. State 1
    // rather than 2 leaves the children localised.
    SetNoLocalize(1);
}

// A child that is hit but has no wide hint does not end the search: the next overlapping sibling
// is asked, and the own tooltip is the last resort.
tvk::CMLString CGUIWnd::GetHintAt(int x, int y)
{
    if (IsDisabled()) return tooltip;
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIWnd* child = ChildWindow(*this, i);
        if (!child || child->IsHidden() || !child->HitTest(x, y, true)) continue;
        tvk::CMLString hint = child->GetHintAt(x, y);
        if (hint.GetWide().GetLength() > 0) return hint;
    }
    return tooltip;
}

bool CGUIWnd::HitTestChildren(int x, int y) { return IsPointOverChildren(x, y); }

void CGUIWnd::StartScrollTimer()
{
    scrollTimerRunning = true;
    scrollTimer = AddTimer(scrollPeriod, "Scroll_system_timer",
                           [](CGUICmdTarget* owner, int) { static_cast<CGUIWnd*>(owner)->OnScrollTimer(); });
}

// The relative rules need parentLength after the resize. A parent grown from 200 to 400 with a
// child 50 long and relLength 0.25 gives int(400 * 0.25) - 50, so childSize is 50. The conversion
// drops fractions, and rule 0 or an unknown rule leaves both results 0.
void CGUIWnd::FollowRule(int rule, int parentLength, float relPos, float relLength, int pos, int length, int applied,
                         int& childMove, int& childSize)
{
    childMove = 0;
    childSize = 0;
    switch (rule) {
    case rrResize: childSize = applied; break;
    case rrMove: childMove = applied; break;
    case rrRelResize: childSize = int(float(parentLength) * relLength) - length; break;
    case rrRelMove: childMove = int(float(parentLength) * relPos) - pos; break;
    default: break;
    }
}

bool CGUIWnd::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    // Local copies, because the resize overwrites the deltas with what was really applied.
    int widthDelta = dw, heightDelta = dh;
    return ResizeAndFollow(dx, dy, widthDelta, heightDelta, start);
}

bool CGUIWnd::ResizeAndFollow(int dx, int dy, int& widthDelta, int& heightDelta, bool start)
{
    // Must come first: it changes the size and hands back the applied deltas, on which the
    // children depend. A window 80 wide with minimum 50, asked for -50, can apply only -30, and an
    // rrResize child then follows by -30.
    if (DragResize(dx, dy, widthDelta, heightDelta, start)) return true;
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIWnd* child = ChildWindow(*this, i);
        if (!child || !child->autoResize) continue;
        int cdx, cdy, cdw, cdh;
        FollowRule(child->resizeTypeX, GetWidth(), child->GetRelX(), child->GetRelWidth(), child->GetPosX(),
                   child->GetWidth(), widthDelta, cdx, cdw);
        FollowRule(child->resizeTypeY, GetHeight(), child->GetRelY(), child->GetRelHeight(), child->GetPosY(),
                   child->GetHeight(), heightDelta, cdy, cdh);
        child->ResizeBy(cdx, cdy, cdw, cdh, start);
    }
    // Runs after the children have followed, so a docked, stretched child ends at the rectangle
    // computed from this window's final size, whatever its resize rules gave.
    DockChildren(dx, dy, widthDelta, heightDelta);
    return false;
}

// The deltas are ignored because DockToParent works from the parent's current size. Docked
// children without a stretch flag are skipped, as docking would not change them.
void CGUIWnd::DockChildren(int, int, int, int)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIWnd* child = ChildWindow(*this, i);
        if (child && child->docked && (child->stretchHorizontally || child->stretchVertically)) child->DockToParent();
    }
}

bool CGUIWnd::IsPointOverChildren(int x, int y)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* child = static_cast<CGUIDrawable*>(GetChild(i));
        if (child && child->HitTest(x, y, true)) return true;
    }
    return false;
}

CMemoryStats& CGUIWnd::ReportMemory(CMemoryStats& stats) const
{
    GetText().ReportMemory(stats);
    if (const CGUIModel* holder = GetModelHolder()) holder->ReportMemory(stats);
    // The caption text lives inside the window but has its own row.
    const size_t own = sizeof(*this) - sizeof(CGUIText) + sizeof(void*) * size_t(GetChildCount());
    // sizeof counts the CGUIWnd part only, not members added by derived classes. Each child slot
    // adds one pointer here; the child windows report their own size in the loop below.
    stats.Add(int32_t(own), "GUIWnd");
    for (int i = 0; i < GetChildCount(); ++i)
        if (const CGUIWnd* child = ChildWindow(*this, i)) child->ReportMemory(stats);
    return stats;
}

void CGUIWnd::GetWindowRect(int rect[4]) const
{
    const int in[4] = {GetAbsoluteX(), GetAbsoluteY(), GetWidth(), GetHeight()};
    if (const DesktopWnd* desktop = GetDesktop()) {
        desktop->GuiRectToWindow(in, rect, true);
        return;
    }
    // Without a desktop no conversion is possible, so the rectangle stays in GUI coordinates.
    for (int i = 0; i < 4; ++i) rect[i] = in[i];
}

// The stretch flag must match the edge, otherwise nothing moves. In an 800 x 600 parent, a
// bottom-docked window 30 high with horizontal stretch gets the rectangle (0, 570, 800, 30).
void CGUIWnd::DockToParent()
{
    if (IsTopLevel()) return;
    const CGUIDrawable* parent = ParentDrawable();
    if (!parent) return;
    // A right-docked window is placed like a top-docked one: nothing in the
    // toolkit creates one, and that is where the window base puts it.
    if ((dockEdge == 1 || dockEdge == 4) && stretchHorizontally)
        SetRect(0, 0, parent->GetWidth(), GetHeight());
    else if (dockEdge == 2 && stretchHorizontally)
        SetRect(0, parent->GetHeight() - GetHeight(), parent->GetWidth(), GetHeight());
    else if (dockEdge == 3 && stretchVertically)
        SetRect(0, 0, GetWidth(), parent->GetHeight());
}

void CGUIWnd::ResizeLayout(int dx, int dy, int& widthDelta, int& heightDelta, bool start)
{
    ResizeAndFollow(dx, dy, widthDelta, heightDelta, start);
}

void CGUIWnd::Resize(int width, int height, bool start)
{
    // Turns the target size into deltas: from 200 to 260 wide is +60. The call goes through the
    // virtual ResizeLayout, so an override also handles this path, and the applied deltas are
    // dropped.
    int widthDelta = width - GetWidth(), heightDelta = height - GetHeight();
    ResizeLayout(0, 0, widthDelta, heightDelta, start);
}
