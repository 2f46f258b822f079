/*
 * Turns a condition into the matching call of a show/hide or enable/disable pair, so callers need
 * no branch of their own.
 */
#include "StratGameLib/Gui/ControlState.h"

#include "jrxkit/gui/window/GUIWnd.h"

void ShowControl(CGUIWnd* control, bool shown)
{
    if (!control) return;
    if (shown)
        control->Show();
    else
        control->Hide();
}

void EnableControl(CGUIWnd* control, bool enabled)
{
    if (!control) return;
    if (enabled)
        control->Enable();
    else
        control->Disable(true);
}
