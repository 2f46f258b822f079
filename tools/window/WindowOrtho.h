#pragma once
// The window program's own 2D drawing outside the GUI's passes: the
// viewport over the whole window, an orthographic projection over the GUI
// extents (y down, depths -1 to 1) and an identity model-view.
class DesktopWnd;

void BeginWindowOrtho(const DesktopWnd& desktop);
