// The mechanics every library tab shares: the section tree's nodes and
// entries, expanding and hiding sections, the detection of new entries for
// the advisor, scrolling to an entry's description and the text rows that
// grow with their text.
#include <cstring>

#include "StratGameLib/Gui/LibraryTab.h"
#include "StratGameLib/Gui/LibraryWnd.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The handler table in LibraryWnd.cpp registers its clicks under these same two template names, so
// a renamed template has to change in both places.
constexpr const char* kNodeTemplate = "ItemSectionNode";
constexpr const char* kEntryTemplate = "ItemSectionSubNode";
// Rows with this value are passed over by the tree walks below. It cannot clash with a live row,
// since nodes carry 0 or 1 and entries count up from 0.
constexpr int kLeftOver = -1;
// The slot of a growing text control that remembers its first height.
constexpr int kMinimumHeightSlot = 1;

// A row is told apart by its name, which is expected to be that of the template it was made from.
bool IsNodeRow(const CGUIControl& row) { return std::strcmp(row.GetName().CStr(), kNodeTemplate) == 0; }

// With localise set, the title is a text id and goes to the label unchanged; otherwise it is
// finished text and is stripped to its wide part first.
void SetTitle(CGUIControl* label, const tvk::CMLString& title, bool localise)
{
    if (!label) return;
    label->SetCaption(localise ? title : ShownAsWritten(title), localise);
}

void ShowTreePart(CGUIWnd& row, bool shown)
{
    if (shown)
        row.Show();
    else
        row.Hide();
}

}  // namespace

// The result is a fresh string that receives only the wide part, so the 8-bit part, which could be
// read as a text key, is left behind. The caller's string is not touched, as the widening works on
// a copy.
tvk::CMLString ShownAsWritten(const tvk::CMLString& text)
{
    tvk::CMLString wide(text);
    if (!wide.GetWide().GetText()) wide.WidenPlain();
    tvk::CMLString shown;
    shown.SetWide(wide.GetWide());
    return shown;
}

// The result is finished text, so callers hand it on with localising off. Without a desktop the
// lookup runs with a null pack.
tvk::CMLString CLibraryWnd::Localised(const char* textId) const
{
    tvk::CMLString text(textId);
    text.Localize("LibraryWnd", GetDesktop() ? GetDesktop()->GetLocalizationPack() : nullptr, true);
    return text;
}

// The row value holds the node's state, 1 for expanded and 0 for collapsed. ApplyExpansion and the
// double click read the state from there and not from the icons, so value and icons have to change
// together.
CGUIControl* CLibraryWnd::AddSectionNode(CGUIListBox* tree, const tvk::CMLString& title, bool localise, bool expanded)
{
    CGUIControl* node = NextListRow(tree, kNodeTemplate);
    if (!node) return nullptr;
    SetTitle(GetControl(node, "LabelSection"), title, localise);
    SetListRowValue(*node, expanded ? 1 : 0);
    if (CGUIControl* icon = GetControl(node, "ControlIconExpanded")) ShowTreePart(*icon, expanded);
    if (CGUIControl* icon = GetControl(node, "ControlIconCollapsed")) ShowTreePart(*icon, !expanded);
    return node;
}

// Here the row value is the entry's number, not a state. Entry 1 and an expanded node both carry
// 1, so code reading the value has to ask IsNodeRow first.
CGUIControl* CLibraryWnd::AddSectionEntry(CGUIListBox* tree, const tvk::CMLString& title, int number, bool localise)
{
    CGUIControl* entry = NextListRow(tree, kEntryTemplate);
    if (!entry) return nullptr;
    SetListRowValue(*entry, number);
    SetTitle(GetControl(entry, "LabelTitle"), title, localise);
    return entry;
}

// One pass from top to bottom carries the state of the last node seen to the entries below it.
// With the rows node 1, entry 0, entry 1, node 0, entry 2, the first two entries are shown and the
// last is hidden.
void CLibraryWnd::ApplyExpansion(CGUIListBox* tree, bool layout)
{
    if (!tree) return;
    bool visible = false;
    for (int i = 0; i < tree->GetItemCount(); ++i) {
        CGUIControl& row = *tree->GetItem(i);
        if (GetListRowValue(row) == kLeftOver) continue;
        if (IsNodeRow(row))
            visible = GetListRowValue(row) == 1;
        else
            ShowTreePart(row, visible);
    }
    // BuildTab leaves the layout out because HideEmptySections does it afterwards; a single
    // expanded or collapsed node needs it at once.
    if (layout) tree->UpdateLayout(false, false);
}

// Walking from the bottom up, each node already knows whether an entry lies between it and the
// next node. For node A, entry, node B, node C, entry, the walk keeps C, hides B and keeps A.
void CLibraryWnd::HideEmptySections(CGUIListBox* tree, bool finish)
{
    if (!tree) return;
    bool hidden = false, entryBelow = false;
    for (int i = tree->GetItemCount() - 1; i >= 0; --i) {
        CGUIControl& row = *tree->GetItem(i);
        if (GetListRowValue(row) == kLeftOver) continue;
        if (!IsNodeRow(row)) {
            entryBelow = true;
            continue;
        }
        if (!entryBelow) {
            row.Hide();
            hidden = true;
        }
        // The entries found so far belong to this node alone; without the reset, an empty section
        // above it would count them as its own.
        entryBelow = false;
    }
    if (!finish && !hidden) return;
    tree->BeginUpdate();
    tree->UpdateLayout(false, false);
    tree->EndUpdate();
}

// Only the numbers of nodes and entries are compared, so an entry replaced by another is not
// noticed. Nodes of empty sections count too, although they are hidden.
void CLibraryWnd::DetectNew(int tab, CGUIListBox* tree)
{
    if (!tree) return;
    STreeCounts now;
    for (int i = 0; i < tree->GetItemCount(); ++i) {
        const CGUIControl& row = *tree->GetItem(i);
        if (GetListRowValue(row) < 0) continue;
        ++(IsNodeRow(row) ? now.sections : now.entries);
    }
    STreeCounts& last = treeCounts[size_t(tab)];
    // The flags are only ever raised here, so a tab without news does not wipe out what another
    // tab found. DismissAdvisor lowers them.
    newSection |= last.sections < now.sections;
    newItems |= last.entries < now.entries;
    // The counts are stored even when they fall: after 10, 8 and 9 entries, the 9 counts as new.
    last = now;
}

// A section's header carries the number of its first entry, so a click on that entry brings the
// header into view, while later entries scroll to their own rows.
void CLibraryWnd::ScrollToEntry(CGUIListBox* info, int number)
{
    // A hidden header keeps the number of the entry after it: the first
    // shown row with the number is the one to show.
    for (int i = 0; info && i < info->GetItemCount(); ++i) {
        const CGUIControl* row = info->GetItem(i);
        if (!row->IsHidden() && GetListRowValue(*row) == number) {
            info->ScrollToItem(row, true);
            return;
        }
    }
}

// The row grows or shrinks by what the text control lacks or has to spare. With a first height of
// 40, a text 90 high at Y 5 needs 100, so the row grows by 60; a later text needing 30 brings it
// back to 40.
void CLibraryWnd::SetGrowingText(CGUIControl* row, const char* controlName, const tvk::CMLString& text)
{
    CGUIControl* control = row ? GetControl(row, controlName) : nullptr;
    if (!control) return;
    control->SetCaption(ShownAsWritten(text), false);
    CGUIText& layout = control->GetText();
    layout.GetHypertextLayout();
    const int needed = layout.GetTextHeight() + 2 * layout.GetY();
    // Zero means no height has been stored yet. The height is stored before the first resize;
    // taken later, it would be that of an earlier long text and the row could not shrink back.
    int minimum = control->GetToolWindowInt(kMinimumHeightSlot);
    if (minimum == 0) {
        minimum = control->GetHeight();
        control->SetToolWindowInt(kMinimumHeightSlot, minimum);
    }
    const int target = needed > minimum ? needed : minimum;
    // The row is resized, not the control, so this relies on the control stretching with its row.
    if (control->GetHeight() != target) row->ResizeBy(0, 0, 0, target - control->GetHeight(), true);
}

// The text id comes before the control name here, the reverse of SetGrowingText.
void CLibraryWnd::SetLocalisedGrowingText(CGUIControl* row, const char* textId, const char* controlName)
{
    SetGrowingText(row, controlName, Localised(textId));
}

// The caption is set on the row itself and not on a label inside it, so the template has to be a
// control that shows its own caption.
CGUIControl* CLibraryWnd::AddHeaderRow(CGUIListBox* info, const tvk::CMLString& title, bool localise, int number,
                                       const char* templateName)
{
    CGUIControl* row = NextListRow(info, templateName);
    if (!row) return nullptr;
    SetListRowValue(*row, number);
    SetTitle(row, title, localise);
    return row;
}

void CLibraryWnd::BuildTab(int tab, const std::vector<SLibrarySection>& sections)
{
    CGUIListBox* tree = GetTree(tab);
    CGUIListBox* info = GetInfo(tab);
    BeginListFill(tree);
    int number = 0;
    for (const SLibrarySection& section : sections) {
        // Nodes start collapsed, so a rebuild closes the sections the player had opened.
        AddSectionNode(tree, section.title, section.localise, false);
        for (const SLibraryEntry& entry : section.entries) AddSectionEntry(tree, entry.title, number++, entry.localise);
    }
    ApplyExpansion(tree, false);
    EndListFill(tree, false);
    // Passing true forces the layout that ApplyExpansion left out, even when no section had to be
    // hidden.
    HideEmptySections(tree, true);

    BeginListFill(info);
    // The count restarts and has to advance exactly as in the tree pass, or a click would scroll
    // to another entry's text.
    number = 0;
    for (const SLibrarySection& section : sections) {
        std::vector<CGUIControl*> hiddenWhenEmpty;
        if (section.header)
            hiddenWhenEmpty = section.header(info, number);
        else
            AddHeaderRow(info, section.title, section.localise, number);
        for (const SLibraryEntry& entry : section.entries) entry.describe(info, number++);
        // The header rows are added first and hidden afterwards. Some may be null, when the list
        // gave no row for them.
        if (section.entries.empty())
            for (CGUIControl* row : hiddenWhenEmpty)
                if (row) row->Hide();
    }
    EndListFill(info, true);
    DetectNew(tab, tree);
}
