/*
 * Lists the current profile's saves as rows that the player can sort, delete or act on, and leaves
 * the action itself to the derived window through Confirm, CanConfirm and Cancel. Load wires up
 * the handlers and controls; Show then borrows the save manager and fills the list. Row n stands
 * for entry n of the manager's list, so a change in that list's order has to be followed by
 * FillList. Buttons, keys and double clicks end in the same few methods.
 */
#include "app/windows/SaveListWnd.h"

#include <cstdio>

#include "VyxLib/time/TimeAndDate.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/save/VyxLoadSave.h"
#include "app/shell/GameWndManager.h"
#include "app/windows/FrontEndControls.h"
#include "app/windows/OptionsControls.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "platform/SystemInfo.h"
#include "platform/window/VirtualKeys.h"

namespace {

// Names the row template and the inserted row alike. OnDoubleClick compares the sender's name with
// it, so a row inserted under another name would no longer react to a double click.
constexpr const char* kRow = "ControlItem";

// OK and Cancel with the alert icon; the OK bit of the answer.
constexpr int kConfirmQuestion = 0x4006;

// The text of a label of a row, shown as given or looked up in the window's
// section.
void SetRowText(CGUIControl& row, const char* label, const tvk::CMLString& text, bool localise)
{
    if (CGUIWnd* control = FindControl(&row, label)) control->SetCaption(text, localise);
}

tvk::CMLString PlainText(const char* text)
{
    tvk::CMLString shown(text);
    shown.WidenPlain();
    return shown;
}

// "day.month hour:minute:second year" of the local time.
tvk::CMLString SystemTimeText(int32_t realTime)
{
    // The fifth of March 2024 at 14:07:09 gives "05.03 14:07:09 2024": every part but the year is
    // padded to two digits.
    const plat::LocalTime local = plat::GetLocalTime(realTime);
    char text[64];
    std::snprintf(text, sizeof text, "%02i.%02i %02i:%02i:%02i %i", local.day, local.month, local.hour, local.minute,
                  local.second, local.year);
    return PlainText(text);
}

tvk::CMLString GameTimeText(int32_t gameTime)
{
    CTimeAndDate clock;
    clock.SetTime(gameTime);
    tvk::CMLString text;
    clock.FormatVeskarDateTime(text, -1);
    return text;
}

// The result is borrowed, not owned, and is null while there is no window manager, so callers have
// to test it.
CVyxLoadSave* CurrentSaves()
{
    CGameWndManager* manager = CGameWndManager::Get();
    return manager ? &manager->GetProfileManager().GetLoadSave() : nullptr;
}

}  // namespace

// Only the two pointers are kept, not copies of the text. The strings must outlive the window, as
// string literals do, because handler registration and PostLoadHook read them later.
CSaveListWnd::CSaveListWnd(DesktopWnd* desktop, const char* listName, const char* confirmName)
    : CGUIWnd(desktop), listName(listName), confirmName(confirmName)
{}

CSaveListWnd::~CSaveListWnd() { DeleteHandlers(); }

// Has to be called from the derived constructor: during this class's own constructor the virtual
// RegisterHandlers would still resolve to the version here, and the derived window's entries would
// be missing. The qualified Hide at the end skips this class's override, which would otherwise go
// on to the save list.
void CSaveListWnd::Load(const char* fileName)
{
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    CGUIWnd::Hide();
}

void CSaveListWnd::RegisterHandlers()
{
    handlers.Add(this, &CSaveListWnd::OnSort, gnSelectionChanged, "RadioButtonSort");
    handlers.Add(this, &CSaveListWnd::OnDelete, gnButtonClicked, "ButtonDelete");
    handlers.Add(this, &CSaveListWnd::OnConfirm, gnButtonClicked, confirmName);
    handlers.Add(this, &CSaveListWnd::OnCancel, gnButtonClicked, "ButtonCancel");
    handlers.Add(this, &CSaveListWnd::OnDoubleClick, gnLeftDoubleAlways, "");
}

void CSaveListWnd::AddSwallowingHandler(int code, const char* control)
{
    handlers.Add(this, &CSaveListWnd::OnNothing, code, control);
}

void CSaveListWnd::AddConfirmingHandler(int code, const char* control)
{
    handlers.Add(this, &CSaveListWnd::OnConfirm, code, control);
}

void CSaveListWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CSaveListWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CSaveListWnd::PostLoadHook()
{
    list = GetListBox(this, listName);
    confirmButton = GetButton(this, confirmName);
    deleteButton = GetButton(this, "ButtonDelete");
    cancelButton = GetButton(this, "ButtonCancel");
}

void CSaveListWnd::Show()
{
    CGUIWnd::Show();
    saves = CurrentSaves();
    // Without a manager the window is shown, but its rows stay as they were.
    if (!saves) return;
    saves->ReadSaveInfos();
    saves->SortSaves();
    // The list follows the order the player chose last, which the radio
    // group shows.
    const int kind = CheckedIndex(GetRadioButton(this, "RadioButtonSort"));
    // A negative index, meaning no usable choice in the radio group, leaves the order that
    // SortSaves produced.
    if (kind >= 0) saves->SetSortKind(kind);
    FillList();
}

void CSaveListWnd::Hide()
{
    CGUIWnd::Hide();
    // The pointer is null until a Show has found a manager, and without a saves folder there is no
    // place for the list, so both cases skip the writing.
    if (saves && saves->GetSavesFolder().GetLength() > 0) saves->WriteSaveInfos();
}

void CSaveListWnd::FillList()
{
    if (!list) return;
    list->Clear();
    // Without a save manager the count is 0 and the list ends up empty.
    const int count = saves ? static_cast<int>(saves->GetSaveInfos().size()) : 0;
    for (int index = 0; index < count; ++index) AddRow(index);
    list->UpdateLayout(false, false);
}

void CSaveListWnd::AddRow(int index)
{
    CGUIControl* row = list->InsertItem(kRow, kRow, "", false, false, -1);
    if (!row) return;
    // A double click on a row selected by its first click still counts.
    row->SetKillTimersOnDeactivate(false);
    const SSaveInfo& entry = saves->GetSaveInfo(index);
    SetRowText(*row, "LabelName", entry.name, false);
    // An archive whose "info" cannot be read has no type or times to show.
    if (entry.IsUnreadable()) {
        SetRowText(*row, "LabelType", tvk::CMLString(), false);
        // The time labels draw their text as given: the mark is looked up
        // here, in the window's own texts.
        tvk::CMLString mark("ID_SAVE_UNREADABLE");
        mark.Localize(GetName().CStr(), GetDesktop() ? GetDesktop()->GetLocalizationPack() : nullptr, true);
        SetRowText(*row, "LabelSystemTime", mark, false);
        SetRowText(*row, "LabelGameTime", tvk::CMLString(), false);
        return;
    }
    SetRowText(*row, "LabelType",
               tvk::CMLString(entry.saveType != stStrategic ? "TD_TACTICAL_LETTER" : "ID_STRATEGIC_LETTER"), true);
    SetRowText(*row, "LabelSystemTime", SystemTimeText(entry.realTime), false);
    SetRowText(*row, "LabelGameTime", GameTimeText(entry.gameTime), false);
}

int CSaveListWnd::SelectedRow() { return list ? list->GetSelectedIndex() : -1; }

void CSaveListWnd::Update()
{
    CGUIWnd::Update();
    SetControlEnabled(deleteButton, SelectedRow() >= 0);
    SetControlEnabled(confirmButton, CanConfirm());
    ShowPickedRow(list);
    // The flag is cleared before Confirm runs, so one double click confirms once even if the
    // window stays open afterwards. The confirm button's state is not consulted on this path, so
    // Confirm has to check its own conditions.
    if (!doubleClicked) return;
    doubleClicked = false;
    Confirm();
}

// The keys handled here return 0 even when their button is disabled or the list is inactive, so a
// refused Enter is still reported as used.
int CSaveListWnd::OnKeyDown(int key, int, int)
{
    switch (key) {
    case plat::VK_RETURN:
        if (IsControlEnabled(confirmButton)) Confirm();
        return 0;
    case plat::VK_ESCAPE:
        if (IsControlEnabled(cancelButton)) Cancel();
        return 0;
    case plat::VK_UP:
    case plat::VK_DOWN:
        if (list && list->IsActive()) {
            if (key == plat::VK_UP)
                list->SelectPrevious(true);
            else
                list->SelectNext(true);
        }
        return 0;
    case plat::VK_DELETE:
        if (IsControlEnabled(deleteButton)) Delete();
        return 0;
    default:
        return 1;
    }
}

void CSaveListWnd::Delete()
{
    const int row = SelectedRow();
    if (!saves || row < 0 || row >= static_cast<int>(saves->GetSaveInfos().size())) return;
    // A copy, not a reference: Show below reads the list again, which could leave a reference
    // dangling. The row number is no better, since a save picked at row 2 may be at row 0
    // afterwards.
    const SSaveInfo named = saves->GetSaveInfo(row);
    const int answer = saves->ShowMessage(kConfirmQuestion, named.name, "ID_MSG_DELETE_SAVE", nullptr, this);
    // As the question closes the list is read again and may be in another
    // order: the save deleted is found by its archive.
    Show();
    if ((answer & vdOk) != 0) {
        // The archive path identifies the save, as two entries could show the same name. If no
        // entry has that path any more, nothing is deleted.
        const tvk::CString archive = named.GetArchivePath(saves->GetSavesFolder());
        for (int index = 0; index < static_cast<int>(saves->GetSaveInfos().size()); ++index)
            if (saves->GetSaveInfo(index).GetArchivePath(saves->GetSavesFolder()).EqualsString(archive)) {
                saves->DeleteSave(index);
                break;
            }
    }
    // Runs after either answer; after a deletion it removes the row that Show has just put back.
    FillList();
    SetControlEnabled(deleteButton, false);
}

// ---- Handlers ----

int CSaveListWnd::OnNothing(CGUICmdTarget*) { return 1; }

int CSaveListWnd::OnConfirm(CGUICmdTarget*)
{
    Confirm();
    return 1;
}

int CSaveListWnd::OnSort(CGUICmdTarget*)
{
    // The rows keep no link to their saves, so they are rebuilt as soon as the order changes;
    // otherwise Delete would pick the wrong entry.
    const int kind = CheckedIndex(GetRadioButton(this, "RadioButtonSort"));
    if (saves) saves->SetSortKind(kind);
    FillList();
    return 1;
}

int CSaveListWnd::OnDelete(CGUICmdTarget*)
{
    Delete();
    return 1;
}

int CSaveListWnd::OnCancel(CGUICmdTarget*)
{
    Cancel();
    return 1;
}

int CSaveListWnd::OnDoubleClick(CGUICmdTarget* sender)
{
    // The cast gives null for a sender that is no window, and the name test ignores double clicks
    // on other controls. The click is only noted here; the next Update confirms it.
    const auto* control = dynamic_cast<CGUIWnd*>(sender);
    if (control && control->GetName().EqualsString(kRow)) doubleClicked = true;
    return 1;
}
