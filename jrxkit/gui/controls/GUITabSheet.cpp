/*
 * Pairs a radio button of tabs with a control holding the sheets, matching them by index: tab i
 * shows sheet i. A selection change in the tab list arrives at OnNotify, goes through the handler
 * table to OnTabChanged and ends in ShowActiveSheet, which switches the sheets and tells the
 * parent. Both lists are children known by fixed names, and the cached pointers to them may be
 * null, which the accessors answer with 0, -1 or null.
 */
#include "jrxkit/gui/controls/GUITabSheet.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTabSheetClassName[] = "CGUITabSheet";
const char kTabListName[] = "_TabList";
const char kSheetListName[] = "_SheetList";

}  // namespace

CGUITabSheet::CGUITabSheet(CGUIWnd* parent) : CGUIControl(parent) { RegisterHandlers(); }

CGUITabSheet::CGUITabSheet(const CGUITabSheet& other) : CGUIControl(other)
{
    // The copy finds its own lists by name among its children rather than taking the other
    // object's pointers.
    BindLists();
    // Handlers are bound to `this`, so the copy registers its own.
    RegisterHandlers();
}

CGUITabSheet::~CGUITabSheet() { DeleteHandlers(); }

void CGUITabSheet::GetClassName(tvk::CString& name) const { name = kTabSheetClassName; }

bool CGUITabSheet::IsClass(const char* name) const { return tvk::IsName(name, kTabSheetClassName); }

bool CGUITabSheet::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kTabSheetClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUITabSheet::Clone() const { return new CGUITabSheet(*this); }

void CGUITabSheet::BindLists()
{
    CGUIHierarchyObject* tabs = FindChild(kTabListName);
    CGUIHierarchyObject* sheets = FindChild(kSheetListName);
    // The kind is checked before the cast; a child with the right name but another type counts as
    // no list.
    tabList = tabs && tabs->IsKindOf("CGUIRadioButton") ? static_cast<CGUIRadioButton*>(tabs) : nullptr;
    sheetList = sheets && sheets->IsKindOf("CGUIControl") ? static_cast<CGUIControl*>(sheets) : nullptr;
}

// Handlers ----------------------------------------------------------------------

void CGUITabSheet::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CGUITabSheet::RegisterHandlers()
{
    // The handler is tied to the tab list's name, so it depends on ReadControl giving the list
    // exactly that name.
    handlers.Add(this, &CGUITabSheet::OnTabChanged, gnSelectionChanged, kTabListName);
}

int CGUITabSheet::OnTabChanged(CGUICmdTarget*)
{
    ShowActiveSheet(true);
    return 1;
}

bool CGUITabSheet::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Until initialisation is done, notifications go straight to the parent and switch no sheet;
    // PostLoad makes the first switch itself.
    if (!IsInitialised()) {
        NotifyParent(name, code, sender);
        return false;
    }
    return handlers.Dispatch(*this, name, code, sender);
}

// Tabs and sheets ------------------------------------------------------------------

int CGUITabSheet::GetSheetCount() const { return sheetList ? sheetList->GetChildCount() : 0; }

CGUIWnd* CGUITabSheet::GetSheet(int index) const
{
    if (index < 0 || index >= GetSheetCount()) return nullptr;
    return static_cast<CGUIWnd*>(sheetList->GetChild(index));
}

// Without a tab list the answer is -1, which GetSheet turns into null, so GetActiveSheet needs no
// check of its own.
int CGUITabSheet::GetActiveTab() const { return tabList ? tabList->GetCheckedIndex() : -1; }

void CGUITabSheet::SelectTab(int index, bool notify)
{
    if (!tabList || index < 0 || index >= tabList->GetChildCount()) return;
    // This moves only the check mark. The sheets follow when the tab list's notification reaches
    // OnTabChanged.
    tabList->SetChecked(index, notify);
}

CGUIWnd* CGUITabSheet::GetActiveSheet() const { return GetSheet(GetActiveTab()); }

int CGUITabSheet::FindSheetIndex(const char* name) const
{
    for (int i = 0; i < GetSheetCount(); ++i)
        if (tvk::IsName(name, GetSheet(i)->GetName().CStr())) return i;
    return -1;
}

void CGUITabSheet::SelectTabBySheetName(const char* name)
{
    const int index = FindSheetIndex(name);
    if (index >= 0 && tabList) tabList->SetChecked(index, true);
}

void CGUITabSheet::SelectTabBySheet(const CGUIWnd* sheet)
{
    for (int i = 0; i < GetSheetCount(); ++i)
        if (sheet && GetSheet(i) == sheet) {
            if (tabList) tabList->SetChecked(i, true);
            return;
        }
}

void CGUITabSheet::ShowActiveSheet(bool notify)
{
    // All sheets are hidden first, so at most one is left showing. If the checked tab has no
    // sheet, such as tab 3 with three sheets, all stay hidden and the parent hears nothing.
    for (int i = 0; i < GetSheetCount(); ++i) GetSheet(i)->Hide();
    CGUIWnd* sheet = GetActiveSheet();
    if (!sheet) return;
    sheet->Show();
    // The parent gets this control's name, but the newly shown sheet as the sender.
    if (notify) NotifyParent(GetName(), gnSelectionChanged, sheet);
}

// Loading -----------------------------------------------------------------------------

void CGUITabSheet::PostLoad()
{
    // Called directly, without waiting for a notification from the tab list; it needs both lists.
    if (tabList && sheetList) ShowActiveSheet(true);
    CGUIControl::PostLoad();
}

int CGUITabSheet::ReadControl(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    std::unique_ptr<CGUIControl> child;
    // Each list is accepted once, in either order. A second one of the same kind falls through to
    // -1 and fails the read.
    if (keyword == gkCONTROL && !sheetList)
        child = std::make_unique<CGUIControl>(this);
    else if (keyword == gkRADIOBUTTON && !tabList)
        child = std::make_unique<CGUIRadioButton>(this);
    else
        return -1;
    // On failure the unique_ptr deletes the partly read child, which has not been attached yet.
    if (child->Read(stream) == -1) return -1;
    // Set after Read so that it replaces any name from the stream; BindLists and the registered
    // handler look for these names.
    child->SetName(keyword == gkCONTROL ? kSheetListName : kTabListName);
    CGUIControl* attached = child.release();
    if (keyword == gkCONTROL)
        sheetList = attached;
    else
        tabList = static_cast<CGUIRadioButton*>(attached);
    AddChild(attached, true);
    return 1;
}

void CGUITabSheet::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTABSHEET); }

CGUIHierarchyObject* CGUITabSheet::RemoveChild(CGUIHierarchyObject* child)
{
    // The cached pointer is dropped before the child leaves, so later calls see a missing list
    // instead of a stale pointer.
    if (child && child == tabList) tabList = nullptr;
    if (child && child == sheetList) sheetList = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUITabSheet::DeleteChildren()
{
    tabList = nullptr;
    sheetList = nullptr;
    CGUIControl::DeleteChildren();
}

CMemoryStats& CGUITabSheet::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    if (tabList) tabList->ReportMemory(stats);
    if (sheetList) sheetList->ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUITabSheet) - sizeof(CGUIControl)), "GUITabSheet");
    return stats;
}
