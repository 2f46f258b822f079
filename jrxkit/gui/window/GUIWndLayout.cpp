// What the window manager asks of a window, and docking and resizing.
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/window/GUIWnd.h"

void CGUIWnd::UpdateTexts(const char* section, bool force)
{
    textSection = section && *section ? section : GetName().CStr();
    RelocalizeCaption(force);
    LocalizeTooltip(false);
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = static_cast<CGUIHierarchyObject*>(GetChild(i)); child && child->IsKindOf("CGUIWnd"))
            static_cast<CGUIWnd*>(child)->UpdateTexts(section, force);
}

tvk::CMLString CGUIWnd::GetHintAt(int x, int y)
{
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        auto* child = static_cast<CGUIDrawable*>(GetChild(i));
        if (!child || child->IsHidden() || !child->IsKindOf("CGUIWnd") || !child->HitTest(x, y, true)) continue;
        tvk::CMLString hint = static_cast<CGUIWnd*>(child)->GetHintAt(x, y);
        if (hint.CStr()[0]) return hint;
    }
    return tooltip;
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
    stats.Add(int32_t(sizeof(*this)), "CGUIWnd");
    return stats;
}

void CGUIWnd::GetWindowRect(int rect[4]) const
{
    const int in[4] = {GetAbsoluteX(), GetAbsoluteY(), GetWidth(), GetHeight()};
    if (const DesktopWnd* desktop = GetDesktop()) {
        desktop->GuiRectToWindow(in, rect, true);
        return;
    }
    for (int i = 0; i < 4; ++i) rect[i] = in[i];
}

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
    if (DragResize(dx, dy, widthDelta, heightDelta, start)) return;
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* child = static_cast<CGUIHierarchyObject*>(GetChild(i));
        if (!child || !child->IsKindOf("CGUIWnd")) continue;
        auto* window = static_cast<CGUIWnd*>(child);
        if (window->docked && (window->stretchHorizontally || window->stretchVertically)) window->DockToParent();
    }
}

void CGUIWnd::Resize(int width, int height, bool start)
{
    int widthDelta = width - GetWidth(), heightDelta = height - GetHeight();
    ResizeLayout(0, 0, widthDelta, heightDelta, start);
}
