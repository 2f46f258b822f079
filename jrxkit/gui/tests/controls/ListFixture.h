#pragma once
// Window-file text for the list and drop-down tests: a component from its
// keyword, name, properties and controls, and list boxes of 20-pixel rows.
#include <string>

#include "jrxkit/gui/tests/WindowFileText.h"

namespace guitest {

// A button row `name`, `width` x `height`.
inline std::string Row(const std::string& name, int width, int height)
{
    return Component("BUTTON", name, "WIDTH " + std::to_string(width) + " HEIGHT " + std::to_string(height));
}

// A vertical scroll bar at x `x`, `height` long, with its five parts.
inline std::string ScrollBar(int x, int height)
{
    const std::string part = " PROPERTIES WIDTH 20 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT ";
    return Component("SCROLLBAR", "bar",
                     "POSX " + std::to_string(x) + " WIDTH 20 HEIGHT " + std::to_string(height) +
                         " VERTICAL SCROLL_AREA_LENGTH " + std::to_string(height - 40),
                     "SLIDER \"s\"" + part + "\"s\" SCROLL_BUTTON0 \"u\"" + part + "\"u\" SCROLL_BUTTON1 \"d\"" + part +
                         "\"d\" PAGE_BUTTON0 \"p\"" + part + "\"p\" PAGE_BUTTON1 \"q\"" + part + "\"q\"");
}

// List box "List" at (x, y), 200 x `clip`, whose item panel (180 wide,
// clipping height `clip`) holds `rows` and whose scroll bar is at its
// right edge.
inline std::string ListBox(const std::string& name, int x, int y, int clip, const std::string& properties,
                           const std::string& rows)
{
    const std::string size = "WIDTH 180 HEIGHT " + std::to_string(clip);
    return Component(
        "LISTBOX", name,
        "POSX " + std::to_string(x) + " POSY " + std::to_string(y) + " WIDTH 200 HEIGHT " + std::to_string(clip) + " " +
            properties,
        Component("SCROLLPANEL", "panel", size + " CLIPPING_WIDTH 180 CLIPPING_HEIGHT " + std::to_string(clip), rows) +
            ScrollBar(180, clip));
}

}  // namespace guitest
