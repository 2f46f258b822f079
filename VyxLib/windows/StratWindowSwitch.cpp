/*
 * Carries a switch through two shared fields, targetKind and targetWindow: PrepareSwitch fills
 * them, BeginSwitch readies both windows and CompleteSwitch swaps target and current. A non-null
 * targetWindow is the sole mark of a pending switch, so each path that ends or drops one sets it
 * to null.
 */
#include "VyxLib/windows/StratWindowSwitch.h"

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/BasicGeosphereWnd.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

CGUIWnd* WindowOfKind(int32_t kind, bool existingOnly)
{
    CVyxBasicWndManager* manager = CVyxBasicWndManager::Get();
    return manager ? manager->GetWindowByKind(kind, existingOnly) : nullptr;
}

}  // namespace

CStratWindowSwitch& CStratWindowSwitch::Get()
{
    static CStratWindowSwitch state;
    return state;
}

void CStratWindowSwitch::Reset() { *this = CStratWindowSwitch(); }

bool CStratWindowSwitch::IsGeosphereWndShown() const
{
    return currentKind == mwsGlobe && currentWindow && !currentWindow->IsHidden();
}

void CStratWindowSwitch::PrepareSwitch(int32_t kind, bool startNow)
{
    targetKind = kind;
    targetWindow = WindowOfKind(kind, true);
    if (targetWindow && targetWindow == currentWindow) {
        // Asking for the window already current leaves nothing pending; targetKind still takes the
        // requested kind.
        targetWindow = nullptr;
        return;
    }
    if (!targetWindow) {
        // Creating a window reads its file: the player sees the busy cursor
        // until the switch completes.
        if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->SetBusyCursor();
        targetWindow = WindowOfKind(kind, false);
    }
    if (startNow && targetKind != currentKind && targetWindow) {
        CurrentOrCreated();
        BeginSwitch();
    }
}

void CStratWindowSwitch::ContinueSwitch()
{
    if (targetKind == currentKind || !targetWindow) return;
    CurrentOrCreated();
    BeginSwitch();
}

CGUIWnd* CStratWindowSwitch::CurrentOrCreated()
{
    // CompleteSwitch swaps nothing while there is no current window, so one is made before a
    // switch begins.
    if (!currentWindow) currentWindow = WindowOfKind(currentKind, false);
    return currentWindow;
}

void CStratWindowSwitch::BeginSwitch()
{
    if (currentWindow) currentWindow->Disable(false);
    if (auto* target = dynamic_cast<CBasicGeosphereWnd*>(targetWindow)) target->DismissAdvisor();
    selection[0] = selection[1] = -1;
}

bool CStratWindowSwitch::CompleteSwitch()
{
    if (!targetWindow) return false;
    if (!currentWindow) return true;
    // The target is shown before the current window is hidden, so at no point are both hidden.
    if (targetWindow->IsHidden()) {
        targetWindow->Show();
        targetWindow->Disable(false);
    }
    currentWindow->Hide();
    // Saved before currentKind is overwritten: going from the globe to research leaves
    // previousKind 1 and currentKind 4.
    previousKind = currentKind;
    currentKind = targetKind;
    currentWindow = targetWindow;
    currentWindow->Enable();
    targetWindow = nullptr;
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get()) manager->SetDefaultCursor();
    return true;
}
