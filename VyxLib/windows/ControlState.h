#pragma once
// Showing, hiding, enabling and disabling controls of the game windows that
// may be null (a control of the wrong kind in the window file): a null
// control is skipped.
class CGUIWnd;

void ShowControl(CGUIWnd* control, bool shown);
// The window's hidden flag (SetHidden) to !shown, without Show's or Hide's work.
void SetControlShownFlag(CGUIWnd* control, bool shown);
// The drawable's visibility (SetVisible), which leaves the hidden flag as it is.
void SetControlVisible(CGUIWnd* control, bool visible);
// False for a null control.
bool IsControlShown(const CGUIWnd* control);
// A disabled control still draws its children.
void EnableControl(CGUIWnd* control, bool enabled);
// A disabled control no longer draws its children.
void EnableControlAndChildren(CGUIWnd* control, bool enabled);
