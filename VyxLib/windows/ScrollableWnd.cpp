/*
 * Turns the cursor's position at the edges into paired start and stop calls for four scroll
 * directions. UpdateEdgeScroll asks CursorAtEdges for the current edges and compares them with the
 * scrolling flags, so the subclass hears only of changes. The flags and edges share one order, and
 * an index plus esLeft gives the direction.
 */
#include "VyxLib/windows/ScrollableWnd.h"

#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {
constexpr const char* kScrollableWndClassName = "CScrollableWnd";
constexpr int kEdgeTolerance = 1;
}  // namespace

CScrollableWnd::CScrollableWnd(DesktopWnd* desktop) : CCmdTargetWnd(desktop) {}

void CScrollableWnd::GetClassName(tvk::CString& name) const { name = kScrollableWndClassName; }

bool CScrollableWnd::IsClass(const char* name) const { return name && std::strcmp(name, kScrollableWndClassName) == 0; }

bool CScrollableWnd::IsKindOf(const char* name) const
{
    return name && (std::strcmp(name, kScrollableWndClassName) == 0 || std::strcmp(name, "CCmdTargetWnd") == 0);
}

bool CScrollableWnd::IsScrolling(int direction) const
{
    // The range is checked first, so an unknown direction gives false instead of reading outside
    // the array.
    return direction >= esLeft && direction <= esDown && scrolling[direction - esLeft];
}

void CScrollableWnd::CursorAtEdges(bool atEdge[4]) const
{
    const DesktopWnd* desktop = GetDesktop();
    const int x = GetMouseX();
    const int y = GetMouseY() - GetAbsoluteY();
    // The horizontal edges are the screen's (the GUI may be narrower than
    // the screen), the vertical ones the window's.
    const int screenLeft = desktop ? desktop->WindowToGuiX(0.0f) : 0;
    const int screenRight = desktop ? desktop->WindowToGuiX(float(desktop->GetWidth() - 1)) : 0;
    atEdge[0] = x - screenLeft <= kEdgeTolerance;
    atEdge[1] = x >= screenRight - kEdgeTolerance;
    // In a window 600 high, y up to 1 counts as the top edge and y from 599 as the bottom.
    atEdge[2] = y <= kEdgeTolerance;
    atEdge[3] = y >= GetHeight() - kEdgeTolerance;
}

void CScrollableWnd::UpdateEdgeScroll()
{
    const CGUIWndManager* manager = GetManager();
    const bool active = edgeScrollEnabled && !(manager && manager->IsDialogRunning());
    // When scrolling is inactive all four stay false, so the loop below stops whatever is running.
    bool atEdge[4] = {false, false, false, false};
    if (active) CursorAtEdges(atEdge);
    for (int index = 0; index < 4; ++index) {
        const int direction = esLeft + index;
        if (atEdge[index]) {
            // A suppressed start leaves the flag clear, so it is tried again on the next call
            // while the cursor stays at the edge.
            if (!scrolling[index] && !IsEdgeScrollSuppressed()) {
                StartEdgeScroll(direction);
                scrolling[index] = true;
            }
        } else if (scrolling[index]) {
            StopEdgeScroll(direction);
            scrolling[index] = false;
        }
    }
}
