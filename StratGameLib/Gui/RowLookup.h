#pragma once
// Finding one's way among the rows of the strategic windows' lists, which
// the windows tell apart by their template names.
class CGUIControl;
class CGUIHierarchyObject;
class CGUIListBox;
class CGUIWnd;

// `node` is a window named exactly `name` (false for null).
bool IsControlNamed(const CGUIHierarchyObject* node, const char* name);
// The nearest ancestor of `node` (itself included) named `name`, or null.
// Both walks stop at the top window and give up after a bounded number of
// steps, so a parent cycle or an absurdly deep chain answers null.
CGUIControl* EnclosingControl(CGUIHierarchyObject* node, const char* name);
// The list box `node` lies in (itself included), or null.
CGUIListBox* OwningList(CGUIHierarchyObject* node);
// Child `index` of `parent` when it is a control; null for a null parent,
// an index past the last child or a child of another kind.
CGUIControl* ChildControl(const CGUIWnd* parent, int index);
// Shows or hides `control`; nothing for null.
void ShowIf(CGUIWnd* control, bool shown);
