#include "StratGameLib/Gui/RowLookup.h"

#include <cstring>

#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

bool IsControlNamed(const CGUIHierarchyObject* node, const char* name)
{
    const auto* window = dynamic_cast<const CGUIWnd*>(node);
    return window && name && std::strcmp(window->GetName().CStr(), name) == 0;
}

CGUIControl* EnclosingControl(CGUIHierarchyObject* node, const char* name)
{
    for (; node; node = node->GetParent())
        if (IsControlNamed(node, name)) return dynamic_cast<CGUIControl*>(node);
    return nullptr;
}

CGUIListBox* OwningList(CGUIHierarchyObject* node)
{
    for (; node; node = node->GetParent())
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
