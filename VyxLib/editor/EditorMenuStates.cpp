// The item states and the handlers of the fixed items of the developers'
// menu.
#include "VyxLib/editor/EditorMenuWnd.h"
#include "VyxLib/editor/MenuItemCondition.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"

namespace {

// These ids reach the desktop through PostCommand; the handlers below only post them and change no
// mode themselves.
enum EEditorCommand { kExitCommand = 1, kEditorModeCommand = 2, kGameModeCommand = 3 };

// Returns whether the value differs from the one kept, and keeps the new one, so a given change is
// reported once.
bool Keep(bool& kept, bool now)
{
    if (kept == now) return false;
    kept = now;
    return true;
}

}  // namespace

// Without a window manager the last states stay as they are and no change is reported.
bool CEditorMenuWnd::PollStates()
{
    const CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    if (!manager) return false;
    bool changed = Keep(editorMode, manager->IsEditorMode());
    // Keep stands left of the || so that it runs even when an earlier mode changed. The other way
    // round, the short circuit would skip the store, and this change would only turn up at the
    // next poll.
    changed = Keep(gameMode, manager->IsGameMode()) || changed;
    return Keep(thirdState, manager->IsThirdState()) || changed;
}

bool CEditorMenuWnd::ApplyItemConditions(CGUIMenu* within)
{
    if (!within) within = menu;
    if (!within) return false;
    const SMenuItemStates states{editorMode, gameMode, thirdState};
    bool changed = false;
    for (int index = 0; index < within->GetItemCount(); ++index) {
        CGUIMenuItem* item = within->GetItem(index);
        if (!item) continue;
        // Uses the states kept by the last PollStates and reads no mode itself, so a caller that
        // needs current modes polls first.
        const SMenuItemCondition computed = EvaluateMenuItemCondition(item->GetAttributes().CStr(), states);
        if (computed.hidden != item->IsHidden()) {
            computed.hidden ? item->Hide() : item->Show();
            changed = true;
        }
        // A hidden item also computes as disabled, so it is disabled along with hiding and enabled
        // again when its condition allows both.
        if (!item->IsSeparator() && computed.disabled != item->IsDisabled()) {
            if (computed.disabled)
                item->Disable(false);
            else
                item->Enable();
            changed = true;
        }
        // The null test matters: a null argument means the bar, so recursing for an item without a
        // submenu would start over at the bar and never end.
        if (CGUIMenu* submenu = item->GetSubmenu()) changed = ApplyItemConditions(submenu) || changed;
    }
    return changed;
}

bool CEditorMenuWnd::SyncCheckMarks(CGUIMenu* within)
{
    if (!within) within = menu;
    if (!within || !optionsNode) return false;
    bool changed = false;
    for (int index = 0; index < within->GetItemCount(); ++index) {
        CGUIMenuItem* item = within->GetItem(index);
        if (!item) continue;
        const char* path = item->GetOption().CStr();
        // Items with no option path, or whose option is not a boolean, keep the check mark they
        // have.
        if (*path && optionsNode->IsBool(path)) {
            const bool value = optionsNode->GetBool(path);
            if (value != item->IsChecked()) {
                item->SetChecked(value, false);
                changed = true;
            }
        }
        if (CGUIMenu* submenu = item->GetSubmenu()) changed = SyncCheckMarks(submenu) || changed;
    }
    return changed;
}

int CEditorMenuWnd::OnMainMenuActivated(CGUICmdTarget*)
{
    // A second activation must not pass, since it would save the 0 set below over the mode to be
    // restored.
    if (activationSuspended) return 0;
    savedActivation = GetMouseOverActivation();
    SetMouseOverActivation(0);
    activationSuspended = true;
    // Not forced: the items are evaluated again only if a mode has changed, but changed options
    // still update the check marks.
    Refresh(false);
    return 0;
}

int CEditorMenuWnd::OnMainMenuDeactivated(CGUICmdTarget*)
{
    // A deactivation without a matching activation has no saved mode to put back, so it must leave
    // the current one alone.
    if (!activationSuspended) return 0;
    SetMouseOverActivation(savedActivation);
    activationSuspended = false;
    return 0;
}

int CEditorMenuWnd::OnCloseMenus(CGUICmdTarget*)
{
    if (menu) menu->CloseSubmenus();
    return 0;
}

void CEditorMenuWnd::PostCommand(int command)
{
    // Without a desktop the command is dropped silently.
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(command, this);
}

int CEditorMenuWnd::OnExit(CGUICmdTarget*)
{
    PostCommand(kExitCommand);
    return 0;
}

int CEditorMenuWnd::OnEditorMode(CGUICmdTarget*)
{
    PostCommand(kEditorModeCommand);
    return 0;
}

int CEditorMenuWnd::OnGameMode(CGUICmdTarget*)
{
    PostCommand(kGameModeCommand);
    return 0;
}

int CEditorMenuWnd::OnSavePersonalOptions(CGUICmdTarget*)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    if (!manager) return 0;
    manager->SaveAllWindowPlacements();
    manager->SaveDesktopSize();
    manager->WritePersonalFiles();
    return 0;
}

int CEditorMenuWnd::OnWindowMenu(CGUICmdTarget* sender)
{
    IsHidden() ? Show() : Hide();
    // Read after the toggle, so the check mark shows the window's new state. Any other sender, or
    // none, only toggles the window.
    if (sender && sender->IsKindOf("CGUIMenuItem")) static_cast<CGUIMenuItem*>(sender)->SetChecked(!IsHidden(), false);
    return 0;
}
