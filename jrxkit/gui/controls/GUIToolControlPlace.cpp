// Where the tool control sits: docked, hidden, maximized and in the strip of
// minimized windows; its sizes in each state; the frame update that slides
// it and keeps edge windows on their edge.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIToolControl.h"

namespace {

// The tool controls minimized with side 0, in the order they joined.
std::vector<CGUIToolControl*>& Strip()
{
    // Holds plain pointers and owns none of them, so a window has to leave the strip before it is
    // destroyed. The one list is shared by all tool controls, and its order decides who sits
    // where.
    static std::vector<CGUIToolControl*> strip;
    return strip;
}

// The window the tool control is shown in: its own desktop, else the
// application's main window.
const DesktopWnd* MainWindow(const DesktopWnd* desktop)
{
    if (desktop) return desktop;
    const BasicApp* app = BasicApp::GetApp();
    return app ? app->GetMainWindow() : nullptr;
}

}  // namespace

// ---- Main window ----

int CGUIToolControl::ClientWidth() const
{
    const DesktopWnd* window = MainWindow(GetDesktop());
    return window ? window->GetWidth() : 0;
}

// Like the other main window helpers, answers 0 when there is neither a desktop nor a main window.
int CGUIToolControl::ClientHeight() const
{
    const DesktopWnd* window = MainWindow(GetDesktop());
    return window ? window->GetHeight() : 0;
}

int CGUIToolControl::LeftEdge() const
{
    const DesktopWnd* window = MainWindow(GetDesktop());
    return window ? window->WindowToGuiX(0) : 0;
}

int CGUIToolControl::RightEdge() const
{
    const DesktopWnd* window = MainWindow(GetDesktop());
    return window ? window->WindowToGuiX(float(window->GetWidth())) : 0;
}

int CGUIToolControl::GuiHeight() const
{
    const DesktopWnd* window = MainWindow(GetDesktop());
    return window ? window->GetGuiHeight() : 0;
}

// ---- Positions ----

void CGUIToolControl::ToParent(int& x, int& y) const
{
    // Position minus absolute position is the negated origin of the parent. With a relative x of
    // 30 and an absolute x of 130 the parent starts at 100, so screen x 0 becomes -100.
    x += GetPosX() - GetAbsoluteX();
    y += GetPosY() - GetAbsoluteY();
}

void CGUIToolControl::GetDockedPosition(int& x, int& y, bool useRemembered)
{
    x = GetAbsoluteX();
    y = GetAbsoluteY();
    // Only the docked coordinate takes its offset: the frame update docks
    // again every frame, so an offset on the free one would keep moving it.
    switch (side) {
    case sdLeft: x = LeftEdge() + (offsetEnabled ? offsetX : 0); break;
    case sdRight: x = RightEdge() - GetWidth() + (offsetEnabled ? offsetX : 0); break;
    case sdTop: y = (offsetEnabled ? offsetY : 0); break;
    case sdBottom: y = GuiHeight() - GetHeight() + (offsetEnabled ? offsetY : 0); break;
    default:
        // Without useRemembered, a strip or in-place window gets its present position back and so
        // stays where it is.
        if (useRemembered) {
            x = rememberedX + (offsetEnabled ? offsetX : 0);
            y = rememberedY + (offsetEnabled ? offsetY : 0);
        }
        break;
    }
    ToParent(x, y);
}

void CGUIToolControl::GetHiddenPosition(int& x, int& y)
{
    x = GetAbsoluteX();
    y = GetAbsoluteY();
    switch (side) {
    case sdStrip: GetStripSlot(x, y); break;
    // Most of the window goes past the edge. With the left edge at 0, a width of 500 and
    // visibleWidth 200, x is -300 and the rightmost 200 units stay in view.
    case sdLeft: x = LeftEdge() + visibleWidth - GetWidth(); break;
    case sdRight: x = RightEdge() - visibleWidth; break;
    case sdTop: y = visibleHeight - GetHeight(); break;
    case sdBottom: y = GuiHeight() - visibleHeight; break;
    default: break;
    }
    ToParent(x, y);
}

void CGUIToolControl::GetMaximizedPosition(int& x, int& y)
{
    x = 0;
    y = 0;
    ToParent(x, y);
}

void CGUIToolControl::PutAt(int x, int y) { MoveBy(x - GetPosX(), y - GetPosY(), 0); }

void CGUIToolControl::MoveTo(int x, int y, bool jump)
{
    // The target is relative to the parent. A slide only sets the flag here; the movement itself
    // happens step by step in IdleHook.
    targetX = x;
    targetY = y;
    if (moveMode == 0 || jump) {
        sliding = false;
        PutAt(x, y);
    } else {
        sliding = true;
    }
}

// ---- Sizes ----

void CGUIToolControl::ApplyMinimizedSize()
{
    // Edge windows keep their full size when minimized, since GetHiddenPosition pushes them out of
    // view instead.
    if (side != sdStrip && side != sdInPlace) return;
    Resize(visibleWidth, caption ? caption->GetHeight() : visibleHeight, true);
}

void CGUIToolControl::ApplyMaximizedSize()
{
    const DesktopWnd* window = MainWindow(GetDesktop());
    if (window) Resize(window->GetGuiWidth(), window->GetGuiHeight(), true);
}

void CGUIToolControl::ApplyRestoredSize()
{
    Resize(rememberedWidth + (offsetEnabled ? extraWidth : 0), rememberedHeight + (offsetEnabled ? extraHeight : 0),
           true);
}

// ---- The strip ----

void CGUIToolControl::GetStripSlot(int& x, int& y) const
{
    // The slot depends on the last window's present position and on this window's own width, so
    // the minimized size must be applied before asking. With a client width of 1000 and the last
    // window at 600, 200 wide, another 200 just fits at 800; a wider one starts a new row above.
    const std::vector<CGUIToolControl*>& strip = Strip();
    if (strip.empty()) {
        x = 0;
        y = ClientHeight() - visibleHeight;
        return;
    }
    const CGUIToolControl* last = strip.back();
    const int lastX = last->GetAbsoluteX(), lastY = last->GetAbsoluteY();
    if (ClientWidth() >= lastX + last->GetWidth() + GetWidth()) {
        x = lastX + last->GetWidth();
        y = lastY;
    } else {
        x = 0;
        y = lastY - visibleHeight;
    }
}

void CGUIToolControl::JoinStrip()
{
    std::vector<CGUIToolControl*>& strip = Strip();
    // Erasing first keeps each window in the list once; one that joins again moves to the end.
    strip.erase(std::remove(strip.begin(), strip.end(), this), strip.end());
    strip.push_back(this);
}

void CGUIToolControl::LeaveStrip()
{
    std::vector<CGUIToolControl*>& strip = Strip();
    strip.erase(std::remove(strip.begin(), strip.end(), this), strip.end());
    RelayoutStrip();
}

void CGUIToolControl::RelayoutStrip()
{
    std::vector<CGUIToolControl*> windows;
    // Emptying the shared list first lets GetStripSlot see only the windows already placed again.
    windows.swap(Strip());
    for (CGUIToolControl* window : windows) {
        int x = 0, y = 0;
        window->GetStripSlot(x, y);
        window->ToParent(x, y);
        // It has to jump, because the next window's slot is computed from this one's actual
        // position. For the same reason it is added to the list only after the move.
        window->MoveTo(x, y, true);
        Strip().push_back(window);
    }
}

// ---- Frame update ----

void CGUIToolControl::AdvanceSlide(uint32_t now)
{
    const double dx = targetX - GetPosX(), dy = targetY - GetPosY();
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The unsigned difference stays right when the clock wraps. At speed 6000, 16 ms give a step
    // of 96; with dx 120 and dy 160 the distance is 200, so the window moves by 57 and 76.
    const double step = double(int32_t(now - lastUpdateTime)) * slideSpeed / 1000.0;
    if (distance > step) {
        MoveBy(int(dx * step / distance), int(dy * step / distance), 0);
        return;
    }
    // The last step lands exactly on the target instead of overshooting. A distance of zero ends
    // here too, before any division by it.
    PutAt(targetX, targetY);
    sliding = false;
}

void CGUIToolControl::KeepOnEdge()
{
    // Relies on the four edge sides being consecutive in ESide. Running each frame without a
    // slide, this makes the window follow its edge when the main window or its own size changes.
    if (side < sdLeft || side > sdBottom || maximized) return;
    int x = 0, y = 0;
    if (minimized)
        GetHiddenPosition(x, y);
    else
        GetDockedPosition(x, y, false);
    if (x != GetPosX() || y != GetPosY()) PutAt(x, y);
}

void CGUIToolControl::IdleHook()
{
    const uint32_t now = GetGuiTime();
    if (sliding)
        AdvanceSlide(now);
    else
        KeepOnEdge();
    // Updated in idle frames too, so the first step of a new slide covers one frame and not the
    // whole time since the last slide.
    lastUpdateTime = now;
}
