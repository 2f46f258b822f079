/*
 * Stretches a window's view to the main window's full width, once in pixels and once in the
 * window's GUI units.
 */
#include "VyxLib/windows/FullWidthView.h"

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace fullwidth {

void ViewportRect(const CGUIWnd& window, int rect[4])
{
    window.CGUIWnd::GetWindowRect(rect);
    if (const DesktopWnd* desktop = window.GetDesktop()) {
        rect[0] = 0;
        rect[2] = desktop->GetWidth();
    }
}

void GuiColumns(const CGUIDrawable& window, int& left, int& width)
{
    left = 0;
    width = window.GetWidth();
    const DesktopWnd* desktop = window.GetDesktop();
    if (!desktop) return;
    const int screenLeft = desktop->WindowToGuiX(0.0f), screenRight = desktop->WindowToGuiX(float(desktop->GetWidth()));
    // With the screen spanning GUI columns -100 to 900 and the window at 0, left is -100 and width
    // 1000.
    left = screenLeft - window.GetAbsoluteX();
    width = screenRight - screenLeft;
}

}  // namespace fullwidth
