#include "VyxLib/windows/ListFill.h"

#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/text/GUIText.h"
#include "tvk/strings/MLString.h"

namespace {

constexpr int kRowValueSlot = 1;
// GUI units between a text row's letters and the edges of its row, which
// lies against the framed list's border: letters nearer than that read as
// touching it.
constexpr int kTextRowInset = 4;

bool MadeFrom(const CGUIControl& row, const char* templateName)
{
    const char* name = row.GetName().CStr();
    return templateName ? std::strcmp(name, templateName) == 0 : *name != '\0';
}

// The row's text stands kTextRowInset inside the row's left, top and right
// edges at least, where its template places it nearer; wider insets of a
// template stay.
void InsetRowText(CGUIControl& row)
{
    CGUIText& text = row.GetText();
    if (text.GetBaseX() < kTextRowInset) text.SetBaseX(kTextRowInset);
    if (text.GetY() < kTextRowInset) text.SetY(kTextRowInset);
    const int widest = row.GetWidth() - text.GetBaseX() - kTextRowInset;
    if (widest > 0 && (text.GetWidthLimit() == -1 || text.GetWidthLimit() > widest)) text.SetWidthLimit(widest);
}

}  // namespace

int GetListRowValue(const CGUIControl& row) { return row.GetToolWindowInt(kRowValueSlot); }

void SetListRowValue(CGUIControl& row, int value) { row.SetToolWindowInt(kRowValueSlot, value); }

CGUIControl* SelectedListRow(CGUICmdTarget* sender)
{
    auto* list = dynamic_cast<CGUIListBox*>(sender);
    // A row lies in the list's item panel: the list is two levels up.
    const auto* row = dynamic_cast<CGUIControl*>(sender);
    const CGUIHierarchyObject* panel = row ? row->GetParent() : nullptr;
    if (!list && panel) list = dynamic_cast<CGUIListBox*>(panel->GetParent());
    return list ? list->GetSelectedItem() : nullptr;
}

void BeginListFill(CGUIListBox* list)
{
    if (!list) return;
    list->BeginUpdate();
    list->SetFillCursor(0);
}

CGUIControl* NextListRow(CGUIListBox* list, const char* templateName)
{
    if (!list) return nullptr;
    const int next = list->GetFillCursor();
    if (CGUIControl* row = list->GetItem(next); row && MadeFrom(*row, templateName)) {
        row->Show();
        row->SetSelected(false);
        row->SetFocus(false);
        list->SetFillCursor(next + 1);
        return row;
    }
    // The rest of the list was made for other rows: it goes.
    for (int index = list->GetItemCount() - 1; index >= next; --index) list->RemoveItem(index);
    CGUIControl* row = list->AddItem(templateName, false);
    if (row) list->SetFillCursor(next + 1);
    return row;
}

void EndListFill(CGUIListBox* list, bool close)
{
    if (!list) return;
    for (int index = list->GetFillCursor(); index < list->GetItemCount(); ++index) {
        CGUIControl* row = list->GetItem(index);
        row->Hide();
        SetListRowValue(*row, -1);
    }
    if (close) {
        list->UpdateLayout(true, false);
        list->EndUpdate();
    }
    list->SetFillCursor(0);
}

CGUIControl* SetSingleRowText(CGUIListBox* list, const char* templateName, const tvk::CMLString& text)
{
    if (!list) return nullptr;
    if (CGUIControl* first = list->GetItem(0); first && MadeFrom(*first, templateName) &&
                                               first->GetCaption().GetWide() == text.GetWide() &&
                                               text.GetWide().GetLength() != 0) {
        if (first->IsHidden()) {
            first->Show();
            list->UpdateLayout(true, false);
        }
        return first;
    }
    BeginListFill(list);
    if (text.GetWide().GetLength() == 0) {
        EndListFill(list, true);
        return nullptr;
    }
    CGUIControl* row = NextListRow(list, templateName);
    if (row && !(row->GetCaption().GetWide() == text.GetWide())) {
        row->SetCaption(text, false);
        InsetRowText(*row);
        CGUIText& rowText = row->GetText();
        rowText.GetHypertextLayout();
        row->SetHeight(rowText.GetTextHeight() + 2 * rowText.GetY(), false);
    }
    EndListFill(list, true);
    if (row) {
        const DesktopWnd* desktop = row->GetDesktop();
        const FontManager* fonts = desktop ? desktop->GetFontManager() : nullptr;
        if (fonts) list->SetLineStepPixels(fonts->GetLineHeight(row->GetText().GetFont()));
    }
    return row;
}
