#pragma once
// The controls of a window tree that a player can see, found by name.
#include <vector>

class CGUIWnd;

namespace gametest {

// Appends the shown controls named `name` below `parent`, in tree order
// (a hidden control hides what lies below it).
void ShownControls(CGUIWnd* parent, const char* name, std::vector<CGUIWnd*>& out);

}  // namespace gametest
