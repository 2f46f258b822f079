#pragma once
// Finding, in a copy of a window, the copies of the children the original
// keeps pointers to: a copy holds its children in the original's order.
#include "jrxkit/gui/window/GUIWnd.h"

// The child of `copy` at the index `sourceChild` has in the original, when
// it is of class `kind` (IsKindOf); null for a null `sourceChild` or a child
// of another class.
template <class T>
T* CopiedChild(const CGUIWnd& copy, const CGUIHierarchyObject* sourceChild, const char* kind)
{
    CGUIHierarchyObject* child = sourceChild ? copy.GetChild(sourceChild->GetIndexInParent()) : nullptr;
    return child && child->IsKindOf(kind) ? static_cast<T*>(child) : nullptr;
}
