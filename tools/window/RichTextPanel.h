#pragma once
// The window program's text panel: a GUI window that shows a line of the
// localisation pack as plain text and a hypertext paragraph of the pack
// (fonts, colours, a table) through the rich-text layout and its text
// meshes, drawn with the fonts' materials.
#include <memory>

class CGUIWnd;
class DesktopWnd;

// A new panel at (x, y), `width` by `height` pixels (the text is laid out
// to the width; it takes the mouse over the whole area), for `desktop`
// (whose text renderer, material and mesh managers it uses); null when the
// desktop has no text renderer. The caller registers it with the window
// manager.
CGUIWnd* CreateRichTextPanel(DesktopWnd* desktop, int x, int y, int width, int height);
