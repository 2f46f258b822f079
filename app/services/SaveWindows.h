#pragma once
// Stand-ins for the load and save windows (subsystem 28) as far as they
// drive the save manager of the current profile: opening reads and sorts
// the save list, hiding writes it, the sort buttons set the list's order,
// the delete button deletes a row after the player confirmed, the load
// button selects a row and posts the load command of its type and opener,
// and the save button saves under the edit box's text. They record like
// every stand-in game window (GameWindows.h). Replaced by "Main menu, new
// game, load and save windows"; the game window manager and the state
// machine do not change.
#include "app/services/GameWindows.h"

class CVyxLoadSave;

namespace standin {
inline constexpr char kLoadWnd[] = "CLoadWnd";
inline constexpr char kSaveWnd[] = "CSaveWnd";
}  // namespace standin

class CSaveListWnd : public CStandInGameWnd {
public:
    using CStandInGameWnd::CStandInGameWnd;

    // ReadSaveInfos and SortSaves, then shown.
    void Show() override;
    // Hidden, then WriteSaveInfos.
    void Hide() override;
    // "RadioButtonSort": the chosen button's index.
    void OnSortButton(int index);
    // "ButtonDelete" on a row: asks "ID_MSG_DELETE_SAVE" under the save's
    // name and deletes it when confirmed. Nothing for a row outside the list.
    void OnDelete(int row);

protected:
    // The current profile's save manager; null without a window manager.
    static CVyxLoadSave* Saves();
};

class CLoadWnd : public CSaveListWnd {
public:
    CLoadWnd(const char* fileName, DesktopWnd* desktop) : CSaveListWnd(standin::kLoadWnd, fileName, desktop) {}
    // "ButtonLoad": selects the row and posts the load of its type for the
    // opener (main menu 40 or 41, strategic 50 or 51, tactical 59 or 60).
    void OnLoad(int row);
};

class CSaveWnd : public CSaveListWnd {
public:
    CSaveWnd(const char* fileName, DesktopWnd* desktop) : CSaveListWnd(standin::kSaveWnd, fileName, desktop) {}
    // The save button with the "Editbox" text: nothing for an empty text;
    // saves with the opener's type (0 strategic, 1 tactical), asking before
    // overwriting; once saved the window hides and posts 49 (strategic) or
    // 58 (tactical). True when saved.
    bool OnSave(const tvk::CMLString& text);
};
