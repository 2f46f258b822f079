#pragma once
// The input state of the application's GUI window manager (the one of the
// main window of BasicApp::GetApp()), read at the moment of the call and
// never cached. Without an application, main window or manager the cursor
// is at (0, 0) and no key is held. Main thread only.

// The mouse cursor position in GUI coordinates.
int GetCursorX();
int GetCursorY();

// Whether the key or mouse button with virtual-key code `code` (1 left,
// 2 right, 4 middle button) is held, from the manager's key-state table.
bool IsGuiKeyDown(int code);
