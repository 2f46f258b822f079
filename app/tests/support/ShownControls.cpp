/*
 * Walks the window tree depth first, appending each match ahead of the matches below it.
 */
#include "app/tests/support/ShownControls.h"

#include "jrxkit/gui/window/GUIWnd.h"

namespace gametest {

void ShownControls(CGUIWnd* parent, const char* name, std::vector<CGUIWnd*>& out)
{
    // The parent itself is neither tested for being hidden nor appended.
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        auto* child = dynamic_cast<CGUIWnd*>(parent->GetChild(i));
        if (!child || child->IsHidden()) continue;
        if (child->GetName() == name) out.push_back(child);
        ShownControls(child, name, out);
    }
}

}  // namespace gametest
