/*
 * Shows the key mapping table as a sectioned list and holds the player's edits until they are
 * applied. Bind finds the list, Fill builds its items and one SRow for each key item, Capture
 * changes a button's text, and Apply writes the changed texts to the table. Until then the new
 * keys exist only as button captions and changed flags, so Apply needs the same table, in the same
 * row order, that Fill was given.
 */
#include "app/windows/OptionsKeyList.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/windows/OptionsControls.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Index 0 is the shortcut and 1 the secondary shortcut. The texts arrays in Fill and Apply must
// keep this order.
constexpr const char* kKeyButtons[2] = {"ButtonA", "ButtonB"};
constexpr const char* kCaptionSection = "KeyMapping";
constexpr int kCaptureRequest = vdCancel | vdUnassignOld;
constexpr int kConflictRequest = vdCancel | vdChangeAnyways | vdIconAlert;

const char* TextOf(const CGUIDrawable* control) { return control ? control->GetCaption().CStr() : ""; }

// The section of a table row: its entry's group, 0 without an entry.
int SectionOf(const GUIActionRecord& row) { return row.link ? row.link->group : 0; }

}  // namespace

void COptionsKeyList::Bind(CGUIWnd& window) { list = GetListBox(&window, "ListboxKeyMap"); }

void COptionsKeyList::Fill(const CKeyMappingTable& table)
{
    rows.clear();
    if (!list) return;
    list->Clear();
    // Section numbers must run from 1 without a gap, since the first number with no rows ends the
    // loop. Rows without an entry count as section 0 and are not listed, which is why record.link
    // can be used below.
    for (int section = 1;; ++section) {
        bool listed = false;
        for (size_t tableRow = 0; tableRow < table.rows.size(); ++tableRow) {
            const GUIActionRecord& record = table.rows[tableRow];
            if (SectionOf(record) != section) continue;
            if (!listed) {
                char key[32];
                std::snprintf(key, sizeof key, "ID_SECTION%d", section);
                CGUIControl* header = list->InsertItem("ItemSection", "", nullptr, false, false, -1);
                CGUIControl* name = header ? GetControl(header, "LabelSectionName") : nullptr;
                if (name) name->SetCaption(tvk::CMLString(key), true);
                listed = true;
            }
            CGUIControl* item = list->InsertItem("ItemKeyMap", record.link->name.c_str(), nullptr, false, false, -1);
            if (!item) continue;
            char key[32];
            std::snprintf(key, sizeof key, "%03d::name", record.link->id);
            SetCaptionLocalised(GetControl(item, "LabelKeyName"), key, kCaptionSection);
            SRow row;
            // Headers take up list items too, so this differs from the position in rows. With two
            // keys in section 1, its header is item 0, the keys are 1 and 2, and the first key of
            // section 2 is item 4.
            row.listItem = list->GetItemCount() - 1;
            row.tableRow = int(tableRow);
            row.section = section;
            const char* const texts[2] = {record.shortcut.CStr(), record.secondaryShortcut.CStr()};
            for (int k = 0; k < 2; ++k) {
                row.keys[k] = GetControl(item, kKeyButtons[k]);
                if (row.keys[k]) row.keys[k]->SetCaptionText(texts[k]);
            }
            rows.push_back(row);
        }
        if (!listed) break;
    }
    list->UpdateScrollBar();
    list->LayoutItems();
}

// A null button is refused because a row may itself hold null for a button its item lacks, which
// would match. The row and key are meaningful only when the result is true.
bool COptionsKeyList::FindButton(const CGUIDrawable* button, size_t& row, int& key) const
{
    for (row = 0; row < rows.size(); ++row)
        for (key = 0; key < 2; ++key)
            if (button && rows[row].keys[key] == button) return true;
    return false;
}

void COptionsKeyList::Capture(CGUIDrawable* button, CGUIWnd* owner)
{
    size_t row = 0;
    int key = 0;
    CGUIWndManager* manager = owner ? owner->GetManager() : nullptr;
    if (!manager || !FindButton(button, row, key)) return;
    // Copied before the dialog puts the new key on the button, so that ResolveConflict can bring
    // the old text back.
    const std::string oldText = TextOf(button);
    if (manager->ShowDialog(kCaptureRequest, kKeyCaptureDialog, "ID_KEY_CAPTION", "ID_KEY_BODY_TEXT", owner, button) ==
        0)
        return;
    if (ResolveConflict(row, key, oldText.c_str(), owner)) rows[row].changed[key] = true;
}

bool COptionsKeyList::ResolveConflict(size_t row, int key, const char* oldText, CGUIWnd* owner)
{
    CGUIDrawable* button = rows[row].keys[key];
    const std::string newText = TextOf(button);
    // An emptied key conflicts with nothing; without this exit it would match the unassigned keys
    // of the section.
    if (newText.empty()) return true;
    bool asked = false;
    for (SRow& other : rows) {
        if (other.tableRow == rows[row].tableRow || other.section != rows[row].section) continue;
        for (int k = 0; k < 2; ++k) {
            if (newText != TextOf(other.keys[k])) continue;
            // The player is asked once, at the first match. Cancel therefore returns before
            // another row has been touched, and going on clears every match in the section,
            // marking each as changed so that Apply writes the empty text too.
            if (!asked) {
                asked = true;
                const int answer =
                    owner->GetManager()->ShowDialog(kConflictRequest, kMessageDialog, "ID_KEY_CONFLICT_CAPTION",
                                                    "ID_KEY_CONFLICT_BODY", owner, nullptr);
                if (answer == vdCancel) {
                    button->SetCaptionText(oldText);
                    return false;
                }
            }
            other.keys[k]->SetCaptionText("");
            other.changed[k] = true;
        }
    }
    return true;
}

void COptionsKeyList::Apply(CKeyMappingTable& table) const
{
    for (const SRow& row : rows) {
        if (row.tableRow < 0 || row.tableRow >= int(table.rows.size())) continue;
        GUIActionRecord& record = table.rows[size_t(row.tableRow)];
        tvk::CString* const texts[2] = {&record.shortcut, &record.secondaryShortcut};
        for (int k = 0; k < 2; ++k)
            if (row.changed[k]) *texts[k] = TextOf(row.keys[k]);
        // Parsed once for the row, after both texts are in place. Rows without a change are left
        // alone.
        if (row.changed[0] || row.changed[1]) table.ParseRow(row.tableRow);
    }
}

// Section headers have no SRow, so their items give -1.
int COptionsKeyList::RowOfItem(int item) const
{
    for (const SRow& row : rows)
        if (row.listItem == item) return row.tableRow;
    return -1;
}

bool COptionsKeyList::IsChanged(int item, int key) const
{
    for (const SRow& row : rows)
        if (row.listItem == item && key >= 0 && key < 2) return row.changed[key];
    return false;
}
