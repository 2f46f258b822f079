#pragma once
// Refilling the list boxes of the strategic windows without rebuilding their
// rows: a fill walks the rows in order and reuses every row that was made
// from the template asked for (shown again, unselected, without focus),
// replacing the rest of the list only where the template changes; rows left
// over at the end are hidden with the row value -1. Each list keeps the
// place of its own fill, so several lists may be filled at once.
// A null list does nothing and gives null. Main thread only.
class CGUICmdTarget;
class CGUIControl;
class CGUIListBox;
namespace tvk {
class CMLString;
}

// The row value a strategic window keeps with a list row (the list row's
// second kept integer, CGUIWnd::GetToolWindowInt slot 1); -1 on a row a
// fill left over.
int GetListRowValue(const CGUIControl& row);
void SetListRowValue(CGUIControl& row, int value);

// The selected row of the list whose selection changed: `sender` is the
// list box, or the row its item panel activated, as a list's selection
// notification names it. Null when nothing is selected or `sender` belongs
// to no list.
CGUIControl* SelectedListRow(CGUICmdTarget* sender);

// Opens a nested update of the list and starts at its first row.
void BeginListFill(CGUIListBox* list);
// The next row, made from `templateName` (null matches any named row when
// reusing); null when the list has no such template.
// The design calls this AddListRow.
CGUIControl* NextListRow(CGUIListBox* list, const char* templateName);
// Hides the rows past the last one taken; with `close` lays the list out
// and closes the update.
void EndListFill(CGUIListBox* list, bool close);

// The list shows exactly one row of `templateName` holding `text` (shown as
// written): a row already showing it is only shown again; an empty text
// hides every row and gives null. The text stands a few units inside the
// row's edges (so off the list's border), the row grows to the height of
// its laid-out text and the list scrolls by lines of the row text's font.
// The design calls this SetListTextRow.
CGUIControl* SetSingleRowText(CGUIListBox* list, const char* templateName, const tvk::CMLString& text);
