#pragma once
// Showing, hiding, enabling and disabling controls of the strategic windows
// that may be null (a control of the wrong kind in the window file): a null
// control is skipped.
class CGUIWnd;

void ShowControl(CGUIWnd* control, bool shown);
// A disabled control still draws its children.
void EnableControl(CGUIWnd* control, bool enabled);
