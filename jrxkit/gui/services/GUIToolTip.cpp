/*
 * Runs the delay, placement and hiding of the tooltip window. StartTimer puts the expiry off again
 * with each call, and the expiry hands over to the manager's UpdateHint. PlaceNearMouse and Show
 * both store the mouse position that HideIfMovedAway later measures from.
 */
#include "jrxkit/gui/services/GUIToolTip.h"

#include <algorithm>
#include <cstdlib>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

CGUIToolTip::CGUIToolTip(DesktopWnd* desktop) : CGUIWnd(desktop)
{
    SetName("_ToolTip");
    SetAlwaysOnTop(true);
    SetRect(0, 0, 120, 20);
    Hide();
}

void CGUIToolTip::StartTimer()
{
    CGUIWndManager* manager = GetManager();
    if (!manager) return;
    // The id alone is not enough: the manager must still hold the entry, otherwise a new timer is
    // added.
    if (delayTimer >= 0 && manager->HasTimerEntry(delayTimer)) {
        manager->RestartTimer(kDelayMs, delayTimer, false);
        return;
    }
    delayTimer = AddTimerOnce(kDelayMs, "ToolTip_system_timer", [](CGUICmdTarget* owner, int) {
        if (CGUIWndManager* owning = owner->GetManager()) owning->UpdateHint();
    });
}

void CGUIToolTip::PlaceNearMouse()
{
    shownX = GetMouseX();
    shownY = GetMouseY();
    const DesktopWnd* desktop = GetDesktop();
    const int areaWidth = desktop ? desktop->GetGuiWidth() : 0;
    int x = shownX + 10, y = shownY - 6 - GetHeight();
    // With a width of 120 in an 800 wide area, a mouse at 750 gives 760, cut to 680.
    if (areaWidth > 0) x = std::min(x, areaWidth - GetWidth());
    SetPos(std::max(x, 0), std::max(y, 0));
}

void CGUIToolTip::Show()
{
    shownX = GetMouseX();
    shownY = GetMouseY();
    CGUIWnd::Show();
}

void CGUIToolTip::HideIfMovedAway()
{
    if (IsHidden()) return;
    if (std::abs(GetMouseX() - shownX) > kTolerance || std::abs(GetMouseY() - shownY) > kTolerance) Hide();
}
