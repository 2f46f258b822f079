#pragma once
// A window holding a log tree at (0, 0), 400 x 300, with every part the
// log tree names: the two text tree views with their row templates, the
// "ClearLog" button and the type menu with its three submenus.
#include <string>
#include "jrxkit/gui/tests/WindowFileText.h"

namespace logtest {

using guitest::Component;

// A text tree view at `x` with rows of 16 pixels from the template `row`.
inline std::string TreeView(const std::string& name, int x, const std::string& row)
{
    const std::string templ =
        Component("TREE_CONTROL", row, "WIDTH 180 HEIGHT 16 TEXT \"\" POSX 2 POSY 1 WIDTH 160 HEIGHT 14 END_OF_TEXT");
    const std::string panel = Component("SCROLLPANEL", "_ScrollPanel",
                                        "WIDTH 180 HEIGHT 260 CLIPPING_POSX 0 CLIPPING_POSY 0 CLIPPING_WIDTH 180 "
                                        "CLIPPING_HEIGHT 260 CLIPPING_ENABLED",
                                        templ);
    return Component("TEXT_TREE_VIEW", name, "VERTICAL POSX " + std::to_string(x) + " WIDTH 200 HEIGHT 260", panel);
}

inline std::string MenuItem(const std::string& name, int y, const std::string& extra = "",
                            const std::string& controls = "")
{
    return Component("MENUITEM", name, "POSY " + std::to_string(y) + " WIDTH 120 HEIGHT 20 " + extra, controls);
}

// The submenu `name` of the item `name`, holding the state entries of
// `suffixes` as one radio group, then `extra` entries.
inline std::string StateMenu(const std::string& name, int y, const std::string& extra = "")
{
    std::string items;
    int row = 0;
    for (const char* suffix : {"No", "Yes", "Parent"})
        items += MenuItem(name + suffix, 20 * row++, "CANCHECK TRUE GROUP 1");
    items += extra;
    const std::string submenu =
        Component("SUBMENU", name, "VERTICAL TRUE AUTO_MENU_POSITION TRUE WIDTH 120 HEIGHT 80", items);
    return MenuItem(name, y, "", submenu);
}

inline std::string TreeLogWindow()
{
    const std::string menu =
        Component("POPUPMENU", "PopupMenu", "VERTICAL TRUE WIDTH 120 HEIGHT 120",
                  StateMenu("TypeShow", 0, MenuItem("TypeShowForce", 60, "CANCHECK TRUE")) + StateMenu("TypeLog", 20) +
                      StateMenu("TypeExpand", 40) + MenuItem("TypePriority", 60) + MenuItem("TypeTextColor", 80) +
                      MenuItem("TypeBgColor", 100));
    const std::string log = Component("TREE_LOG", "TreeLog", "WIDTH 400 HEIGHT 300",
                                      TreeView("LogTree", 0, "LogItem") + TreeView("TypeTree", 200, "TypeItem") +
                                          Component("BUTTON", "ClearLog", "POSY 270 WIDTH 80 HEIGHT 20") + menu);
    return Component("WINDOW", "W", "WIDTH 400 HEIGHT 300", log);
}

}  // namespace logtest
