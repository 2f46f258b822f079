#pragma once
// The end of a control drag in the strategic windows that drag their own
// list rows: the row goes back into its list at its place.
class CGUICmdTarget;
class CGUIWnd;

// When a control is being dragged in `window`'s top-level window: it is
// deactivated, returned to its source and placed at (0, 0) of its parent.
// Nothing otherwise or for a null window.
void EndControlDrag(CGUIWnd* window);

// Whether the drop of `dragged` comes from the second click of a double
// click: a click picks a draggable control up, so the next click within the
// double-click time puts it down instead of reaching it as a press.
bool IsSecondClickOfADoubleClick(const CGUICmdTarget& dragged);
