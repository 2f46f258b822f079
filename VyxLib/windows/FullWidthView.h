#pragma once
// Where the 3D view of a game window lies that spans the main window's
// whole width at the window's own vertical extent (the globe, the base and
// the battle): the GUI is laid out in its 4:3 area, the view fills the
// width beside it. Main thread.
class CGUIDrawable;
class CGUIWnd;

namespace fullwidth {

// The view in window pixels {x, y from the bottom, width, height}: x 0,
// the main window's width, the window's own rows. Without a desktop the
// window's rectangle (CGUIWnd::GetWindowRect).
void ViewportRect(const CGUIWnd& window, int rect[4]);

// The view's columns in the window's GUI units, counted from the window's
// left edge: `left` (negative where the view reaches left of the window)
// and `width`. The window's own columns without a desktop.
void GuiColumns(const CGUIDrawable& window, int& left, int& width);

}  // namespace fullwidth
