#pragma once
// CLoadWnd: lists the current profile's saves ("ListboxLoad") and loads the
// selected one ("ButtonLoad", Enter or a double click on a row) by posting
// the load command of its opener mode and the save's type:
//
//   mode                        strategic save  tactical save  cancel
//   0 strategic system menu     50              51             47
//   1 tactical system menu      59              60             56
//   2 main menu                 40              41             39
//
// Every SAVE_TYPE but 0 loads as tactical; any other mode posts 4. Before a
// load is posted the save manager checks the save's seal: a save sealed
// under another root's key, changed since, or unreadable is refused (the
// manager shows its message for a seal that does not match) and the window
// stays. Sorting, deleting and the keys are the shared list's
// (SaveListWnd.h); Load and Delete are enabled exactly while a row is
// selected. Main thread only.
#include "app/windows/SaveListWnd.h"

class CLoadWnd : public CSaveListWnd {
public:
    enum EOpener { omStrategicMenu = 0, omTacticalMenu = 1, omMainMenu = 2 };

    // The window read from `fileName`, hidden. The window manager registers
    // it.
    CLoadWnd(const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    void RegisterHandlers() override;

protected:
    // The selected save chosen in the save manager and checked, then its
    // command.
    void Confirm() override;
    bool CanConfirm() override { return SelectedRow() >= 0; }
    void Cancel() override;
};
