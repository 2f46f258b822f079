#pragma once
// What the front-end windows (main menu, new game, load and save) do alike
// with their controls and the GUI: switching a control on or off, asking
// the player through the game message dialog and posting a command with
// the window as its parameter. Null controls and windows are ignored.
// Main thread only.
class CGUIListBox;
class CGUIWnd;

// Enables or disables the control; it stays shown either way.
void SetControlEnabled(CGUIWnd* control, bool enabled);
bool IsControlEnabled(const CGUIWnd* control);

// The game message dialog (kind 3) over `window` with the texts of
// `captionId` and `textId`: the answer's flags (0 without a window manager).
int AskPlayer(CGUIWnd& window, int style, const char* captionId, const char* textId);

// `command` posted to the desktop with `window` as its parameter.
void PostWindowCommand(CGUIWnd& window, int command);

// Shows which row of `list` is picked: each row's face (its COLOR_BTNFACE)
// becomes the row's COLOR_HIGHLIGHT while it is the selected row and its
// COLOR_WINDOW otherwise, both as the row's window file gives them.
void ShowPickedRow(CGUIListBox* list);
