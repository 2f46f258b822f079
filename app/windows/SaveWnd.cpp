/*
 * Adds a name box to the shared save list and stores the running game under the name in it. The
 * name is typed or copied from a selected row; Confirm then saves, hides the window and posts the
 * command that fits the opener mode. An empty name blocks saving by every route, because Confirm
 * repeats the check that enables the button.
 */
#include "app/windows/SaveWnd.h"

#include <cstring>

#include "VyxLib/windows/ControlLookup.h"
#include "app/save/VyxLoadSave.h"
#include "app/shell/GameWndManager.h"
#include "app/windows/FrontEndControls.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

constexpr const char* kSaveWndClassName = "CSaveWnd";
constexpr int kSaveOpeners = 2;
// By opener mode: after the save, cancel.
constexpr int kSaved[kSaveOpeners] = {49, 58};
constexpr int kSaveCancels[kSaveOpeners] = {48, 57};

// Guards the lookups in both command tables: modes 0 and 1 are valid, while -1 or 2 would read
// outside them.
bool IsSaveOpener(int mode) { return mode >= 0 && mode < kSaveOpeners; }

}  // namespace

CSaveWnd::CSaveWnd(const char* fileName, DesktopWnd* desktop) : CSaveListWnd(desktop, "ListboxSave", "ButtonSave")
{
    Load(fileName);
}

void CSaveWnd::GetClassName(tvk::CString& name) const { name = kSaveWndClassName; }

bool CSaveWnd::IsClass(const char* name) const { return name && std::strcmp(name, kSaveWndClassName) == 0; }

bool CSaveWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CSaveWnd::RegisterHandlers()
{
    handlers.Add(this, &CSaveWnd::OnRowSelected, gnSelectionChanged, "ListboxSave");
    handlers.Add(this, &CSaveWnd::OnNameChanged, gnEditChanged, "Editbox");
    // Escape in the name box is marked as handled without cancelling, while Enter there saves. The
    // base's helpers are needed because its handlers are private.
    AddSwallowingHandler(gnEditEscape, "Editbox");
    AddConfirmingHandler(gnEditEnter, "Editbox");
    CSaveListWnd::RegisterHandlers();
}

void CSaveWnd::PostLoadHook()
{
    CSaveListWnd::PostLoadHook();
    nameEdit = GetEdit(this, "Editbox");
}

void CSaveWnd::Show()
{
    CSaveListWnd::Show();
    if (!nameEdit) return;
    // Delete in the base also calls Show, so the name is emptied after its question too, whatever
    // the answer.
    nameEdit->SetCaption(tvk::CMLString(""), false);
    nameEdit->ActivateChain(true);
}

bool CSaveWnd::CanConfirm() { return nameEdit && !nameEdit->GetWideText().empty(); }

void CSaveWnd::Confirm()
{
    CVyxLoadSave* saves = GetSaveManager();
    if (!saves || !IsSaveOpener(openerMode) || !CanConfirm()) return;
    tvk::CMLString name;
    name.SetWide(tvk::CWString(nameEdit->GetWideText().c_str()));
    CGameWndManager* manager = CGameWndManager::Get();
    if (manager) {
        manager->SetBusyCursor();
        // The save's "options" entry carries the windows' states.
        manager->SaveWindowSettings(nullptr);
    }
    const bool saved = saves->SaveGame(name, this, openerMode == omTacticalMenu ? stTactical : stStrategic, false, "");
    if (manager) manager->SetDefaultCursor();
    // A failed save leaves the window open with the name still in the box, so the player can try
    // again.
    if (!saved) return;
    Hide();
    PostWindowCommand(*this, kSaved[openerMode]);
}

void CSaveWnd::Cancel()
{
    // Mode 1 posts 57; a mode outside the table posts 4 instead.
    PostWindowCommand(*this, IsSaveOpener(openerMode) ? kSaveCancels[openerMode] : kNoHandlerCommand);
}

int CSaveWnd::OnRowSelected(CGUICmdTarget* sender)
{
    const auto* row = dynamic_cast<CGUIWnd*>(sender);
    const CGUIWnd* label = row ? FindControl(row, "LabelName") : nullptr;
    if (!label || !nameEdit) return 1;
    nameEdit->SetCaption(label->GetCaption(), false);
    nameEdit->ActivateChain(true);
    return 1;
}

int CSaveWnd::OnNameChanged(CGUICmdTarget*)
{
    SetControlEnabled(GetConfirmButton(), CanConfirm());
    return 1;
}
