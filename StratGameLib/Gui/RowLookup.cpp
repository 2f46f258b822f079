#include "StratGameLib/Gui/RowLookup.h"

#include <cstring>

#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// No window file nests controls this deep; a walk that goes on longer has
// met a broken tree (a parent cycle) and gives up.
constexpr int kMaxAncestorSteps = 256;

// The parent of `node` on the way up, or null at the top: a top-level
// window, and a detached node, is its own parent.
CGUIHierarchyObject* StepUp(const CGUIHierarchyObject* node)
{
    CGUIHierarchyObject* parent = node->GetParent();
    return parent == node ? nullptr : parent;
}

}  // namespace

bool IsControlNamed(const CGUIHierarchyObject* node, const char* name)
{
    const auto* window = dynamic_cast<const CGUIWnd*>(node);
    return window && name && std::strcmp(window->GetName().CStr(), name) == 0;
}

CGUIControl* EnclosingControl(CGUIHierarchyObject* node, const char* name)
{
    for (int step = 0; node && step < kMaxAncestorSteps; node = StepUp(node), ++step)
        if (IsControlNamed(node, name)) return dynamic_cast<CGUIControl*>(node);
    return nullptr;
}

CGUIListBox* OwningList(CGUIHierarchyObject* node)
{
    for (int step = 0; node && step < kMaxAncestorSteps; node = StepUp(node), ++step)
        if (auto* list = dynamic_cast<CGUIListBox*>(node)) return list;
    return nullptr;
}

CGUIControl* ChildControl(const CGUIWnd* parent, int index)
{
    return parent && index < parent->GetChildCount() ? dynamic_cast<CGUIControl*>(parent->GetChild(index)) : nullptr;
}

void ShowIf(CGUIWnd* control, bool shown)
{
    if (!control) return;
    if (shown)
        control->Show();
    else
        control->Hide();
}
