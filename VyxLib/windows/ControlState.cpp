/*
 * Null-tolerant wrappers that turn a bool into the matching pair of calls on a control, so that
 * callers need no check of their own.
 */
#include "VyxLib/windows/ControlState.h"

#include "jrxkit/gui/window/GUIWnd.h"

void ShowControl(CGUIWnd* control, bool shown)
{
    if (!control) return;
    if (shown)
        control->Show();
    else
        control->Hide();
}

void SetControlShownFlag(CGUIWnd* control, bool shown)
{
    if (control) control->SetHidden(!shown);
}

void SetControlVisible(CGUIWnd* control, bool visible)
{
    if (control) control->SetVisible(visible);
}

bool IsControlShown(const CGUIWnd* control) { return control && !control->IsHidden(); }

void EnableControl(CGUIWnd* control, bool enabled)
{
    if (!control) return;
    // EnableControlAndChildren differs only in passing false to Disable, which stops the children
    // from being drawn.
    if (enabled)
        control->Enable();
    else
        control->Disable(true);
}

void EnableControlAndChildren(CGUIWnd* control, bool enabled)
{
    if (control && enabled) control->Enable();
    if (control && !enabled) control->Disable(false);
}
