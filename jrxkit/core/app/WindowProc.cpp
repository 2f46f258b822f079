// The one window procedure of the engine's windows: it finds the window
// object through the application's window list and turns messages into the
// window's virtual calls.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

// Showing, hiding, minimising and restoring change the visible flag; the
// application draws frames only while some window is visible.
void SetVisible(BasicApp& app, BasicWnd& window, bool visible)
{
    // Acts on a change only, so a WM_SHOWWINDOW and a WM_SIZE that report the same state reach the
    // application once.
    if (window.IsVisible() == visible) return;
    window.SetVisibleFlag(visible);
    if (visible)
        app.SetAnyVisible();
    else
        app.UpdateAnyVisible();
}

void OnSizeMessage(BasicApp& app, DesktopWnd& window, plat::WPARAM kind, plat::LPARAM lParam)
{
    using namespace plat;
    if (kind == SIZE_MINIMIZED || kind == SIZE_MAXHIDE)
        SetVisible(app, window, false);
    else if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED)
        SetVisible(app, window, true);
    // Leaving out SIZE_MINIMIZED keeps the size sent with a minimise from replacing the stored
    // one. A window that is not resizable gets no OnSize from here at all.
    if (window.IsResizable() && kind != SIZE_MINIMIZED) window.OnSize(LowWord(lParam), HighWord(lParam), int(kind));
}

void OnCloseMessage(BasicApp& app, DesktopWnd& window)
{
    // Closing the command or main window only asks the run to end and leaves the object in place;
    // another window is closed and removed at once.
    if (&window == app.GetCommandWindow() || &window == app.GetMainWindow()) {
        plat::PostQuitMessage(0);  // the run loop turns it into a quit request
        return;
    }
    window.OnClose();
    // Removing the window destroys its handle and the object.
    app.RemoveWindow(&window);
    // `window` refers to a deleted object from here on, so only `app` may be used. The removed
    // window may have been the last visible one, hence the update.
    app.UpdateAnyVisible();
}

// Whichever window receives the message, it is the main window that is told and switched; `window`
// only decides, by being full screen, whether the display mode changes.
void OnActivateApp(BasicApp& app, DesktopWnd& window, bool active)
{
    DesktopWnd* main = app.GetMainWindow();
    if (main) main->OnActivate(active);
    if (!window.IsFullScreen() || !main) return;
    if (active) {
        // The two branches mirror each other: coming back, the mode is set before the window is
        // restored; leaving, the window is minimised before the desktop mode returns, so it is not
        // left showing at the wrong mode.
        main->SetDisplayMode(false);
        plat::ShowWindow(main->GetHandle(), plat::SW_RESTORE);
    } else {
        plat::ShowWindow(main->GetHandle(), plat::SW_MINIMIZE);
        main->SetDisplayMode(true);
    }
}

// In a key message's lParam, bit 30 is the previous key state and bit 29 tells that Alt is held.
// The main window gets bit 29 plus twice bit 30, so a repeat with Alt gives 3; another window gets
// bit 30 alone, so 1 means a repeat there but Alt in the main window.
uint32_t KeyFlags(BasicApp& app, const DesktopWnd& window, plat::LPARAM lParam)
{
    const uint32_t previous = uint32_t((lParam >> 30) & 1);
    if (&window == app.GetMainWindow()) return uint32_t((lParam >> 29) & 1) + 2 * previous;
    return previous;
}

}  // namespace

plat::LRESULT EngineWindowProc(plat::Window* handle, uint32_t message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    using namespace plat;
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->FindWindow(handle) : nullptr;
    // With no application, or a handle its list does not hold, the message is answered here, so
    // the cases below use both pointers without a null test.
    if (!window) {
        if (message == WM_CREATE || message == WM_SIZE || message == WM_SETFOCUS) return 0;
        return DefWindowProc(handle, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
        if (app->GetWindowCount() == 0) PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        return window->OnMove(SignedLowWord(lParam), SignedHighWord(lParam))
                   ? 0
                   : DefWindowProc(handle, message, wParam, lParam);
    case WM_SIZE: OnSizeMessage(*app, *window, wParam, lParam); return 0;
    case WM_SETFOCUS: window->OnFocus(); return 0;
    case WM_PAINT: window->OnPaint(handle, message, wParam, lParam); return 0;
    case WM_CLOSE: OnCloseMessage(*app, *window); return 0;
    case WM_SHOWWINDOW: SetVisible(*app, *window, wParam == 1); return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(*app, *window, wParam != 0);
        return DefWindowProc(handle, message, wParam, lParam);
    case WM_NOTIFY: window->OnNotify(0, 0, reinterpret_cast<void*>(lParam)); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        window->OnKeyDown(wParam, lParam, uint32_t((lParam >> 30) & 1));
        // The SYS form still goes on to the default handling, which Alt combinations rely on; the
        // plain form ends here.
        return message == WM_KEYDOWN ? 0 : DefWindowProc(handle, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        window->OnKeyUp(wParam);
        return message == WM_KEYUP ? 0 : DefWindowProc(handle, message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
        window->OnChar(wParam, lParam);
        return message == WM_CHAR ? 0 : DefWindowProc(handle, message, wParam, lParam);
    case WM_COMMAND: window->OnCommand(HighWord(wParam), LowWord(wParam), lParam); return 0;
    case WM_SYSCOMMAND: {
        // The system uses the low four bits of wParam itself, so they are masked off before the
        // command is compared.
        const WPARAM command = wParam & 0xFFF0;
        if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) return 0;
        return DefWindowProc(handle, message, wParam, lParam);
    }
    case WM_HSCROLL: window->OnScroll(2, LowWord(wParam), HighWord(wParam)); return 0;
    case WM_VSCROLL: window->OnScroll(1, LowWord(wParam), HighWord(wParam)); return 0;
    case WM_MOUSEMOVE:
        // OnMouseMove takes a step, not a position: with 100 stored and 130 in the message it gets
        // 30 and adds it back to reach 130. The words are read as signed because a point left of
        // or above the client area is negative.
        window->OnMouseMove(SignedLowWord(lParam) - window->GetMouseX(), SignedHighWord(lParam) - window->GetMouseY(),
                            uint32_t(wParam));
        return 0;
    case WM_LBUTTONDOWN: window->OnLButtonDown(uint32_t(wParam)); return 0;
    case WM_LBUTTONUP: window->OnLButtonUp(uint32_t(wParam)); return 0;
    case WM_RBUTTONDOWN: window->OnRButtonDown(uint32_t(wParam)); return 0;
    case WM_RBUTTONUP: window->OnRButtonUp(uint32_t(wParam)); return 0;
    case WM_MBUTTONDOWN: window->OnMButtonDown(uint32_t(wParam)); return 0;
    case WM_MBUTTONUP: window->OnMButtonUp(uint32_t(wParam)); return 0;
    // The turn is signed and counted in units of WHEEL_DELTA (120): 240 gives 2 steps, -120 gives
    // -1, and 60 gives 0 because the division cuts toward zero.
    case WM_MOUSEWHEEL: window->OnMouseWheel(SignedHighWord(wParam) / WHEEL_DELTA, uint32_t(LowWord(wParam))); return 0;
    case WM_APP: window->OnKeyDown(wParam, lParam, KeyFlags(*app, *window, lParam)); return 0;
    case WM_APP + 1: window->OnAppMessage(); return 0;
    case BasicWnd::kCursorFrameMessage: window->OnCursorFrame(); return 0;
    default: return DefWindowProc(handle, message, wParam, lParam);
    }
}
