// The item states and the handlers of the developers' menu.
#include "VyxLib/editor/MenuItemCondition.h"
#include "VyxLib/services/EditorMenuWnd.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

enum EEditorCommand { kExitCommand = 1, kEditorModeCommand = 2, kGameModeCommand = 3 };

bool Keep(uint8_t& kept, bool now)
{
    if (kept == uint8_t(now)) return false;
    kept = uint8_t(now);
    return true;
}

}  // namespace

bool CEditorMenuWnd::PollStates()
{
    if (!manager) return false;
    bool changed = Keep(editorMode, manager->IsEditorMode());
    changed = Keep(gameMode, manager->IsGameMode()) || changed;
    return Keep(thirdState, manager->IsThirdState()) || changed;
}

bool CEditorMenuWnd::ApplyItemConditions(CEditorMenu* menu)
{
    if (!menu) menu = &menuBar;
    const SMenuItemStates states{editorMode != 0, gameMode != 0, thirdState != 0};
    bool changed = false;
    for (const std::unique_ptr<CEditorMenuItem>& item : menu->items) {
        const SMenuItemCondition computed = EvaluateMenuItemCondition(item->condition.CStr(), states);
        if (computed.hidden != item->hidden) {
            computed.hidden ? item->Hide() : item->Show();
            changed = true;
        }
        if (!item->exempt && computed.disabled != item->disabled) {
            computed.disabled ? item->Disable() : item->Enable();
            changed = true;
        }
        if (item->submenu) changed = ApplyItemConditions(item->submenu.get()) || changed;
    }
    return changed;
}

void CEditorMenuWnd::OnMainMenuSave()
{
    savedValue = value;
    valueSaved = 1;
}

void CEditorMenuWnd::OnMainMenuRestore()
{
    if (!valueSaved) return;
    value = savedValue;
    valueSaved = 0;
}

void CEditorMenuWnd::OnCloseMenus()
{
    for (const std::unique_ptr<CEditorMenuItem>& item : menuBar.items) item->SetSubmenuOpen(false);
}

void CEditorMenuWnd::PostCommand(int command)
{
    if (desktop) desktop->PostCommand(command, this);
}

void CEditorMenuWnd::OnExit() { PostCommand(kExitCommand); }

void CEditorMenuWnd::OnEditorMode() { PostCommand(kEditorModeCommand); }

void CEditorMenuWnd::OnGameMode() { PostCommand(kGameModeCommand); }

void CEditorMenuWnd::OnSavePersonalOptions()
{
    if (!manager) return;
    manager->SaveAllWindowPlacements();
    manager->SaveDesktopSize();
    manager->WritePersonalFiles();
}

void CEditorMenuWnd::OnWindowItem(CEditorMenuItem& item)
{
    if (!item.window) return;
    item.window->SetVisible(!item.window->IsVisible());
    item.SetSubmenuOpen(item.window->IsVisible());
}
