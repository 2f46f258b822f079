/*
 * Ties the current profile's save list to the life of a window: showing rereads it from the
 * folder, hiding writes it back, and the buttons work on the list in between. Loading and saving
 * end by queueing a command number chosen by the window's opener. The handlers do nothing without
 * a window manager, and those taking a row ignore one outside the list.
 */
#include "app/services/SaveWindows.h"

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/save/VyxLoadSave.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"

namespace {

constexpr int kCallerTactical = 1;
// The load command for a strategic save by opener (strategic, tactical, main
// menu); the tactical save's is the next one.
constexpr int kLoadCommands[] = {50, 59, 40};
// The command after a save by opener (strategic, tactical).
constexpr int kSavedCommands[] = {49, 58};
constexpr int kConfirmCancel = 0x4006;
constexpr int kConfirmed = 4;

void Post(int command, CGUIWnd* window)
{
    if (CVyxBasicWndManager* manager = CVyxBasicWndManager::Get())
        manager->GetCommandQueue().PushCommand(command, window, 0);
}

}  // namespace

CVyxLoadSave* CSaveListWnd::Saves()
{
    CGameWndManager* manager = CGameWndManager::Get();
    return manager ? &manager->GetProfileManager().GetLoadSave() : nullptr;
}

void CSaveListWnd::Show()
{
    if (CVyxLoadSave* saves = Saves()) {
        saves->ReadSaveInfos();
        // ReadSaveInfos has already set the order to real time when there is a saves folder, so a
        // sort chosen earlier does not outlast reopening.
        saves->SortSaves();
    }
    CStandInGameWnd::Show();
}

void CSaveListWnd::Hide()
{
    CStandInGameWnd::Hide();
    CVyxLoadSave* saves = Saves();
    // Without a folder WriteSaveInfos would fail and log an error, so it is skipped.
    if (saves && saves->GetSavesFolder().GetLength() > 0) saves->WriteSaveInfos();
}

void CSaveListWnd::OnSortButton(int index)
{
    if (CVyxLoadSave* saves = Saves()) saves->SetSortKind(index);
}

void CSaveListWnd::OnDelete(int row)
{
    CVyxLoadSave* saves = Saves();
    if (!saves || row < 0 || row >= static_cast<int>(saves->GetSaveInfos().size())) return;
    if (saves->ShowMessage(kConfirmCancel, saves->GetSaveInfo(row).name, "ID_MSG_DELETE_SAVE", nullptr, this) ==
        kConfirmed)
        saves->DeleteSave(row);
}

void CLoadWnd::OnLoad(int row)
{
    CVyxLoadSave* saves = Saves();
    if (!saves || row < 0 || row >= static_cast<int>(saves->GetSaveInfos().size())) return;
    saves->SelectSave(row);
    const int caller = GetCaller() >= 0 && GetCaller() < 3 ? GetCaller() : 0;
    // Opener 2 with a tactical save posts 40 + 1 = 41; an opener outside 0 to 2 counts as
    // strategic.
    Post(kLoadCommands[caller] + (saves->GetSelectedSaveType() == stTactical ? 1 : 0), this);
}

bool CSaveWnd::OnSave(const tvk::CMLString& text)
{
    CVyxLoadSave* saves = Saves();
    if (!saves || text.GetWide().GetLength() == 0) return false;
    const bool tactical = GetCaller() == kCallerTactical;
    if (!saves->SaveGame(text, this, tactical ? stTactical : stStrategic, false, "")) return false;
    Hide();
    Post(kSavedCommands[tactical ? 1 : 0], this);
    return true;
}
