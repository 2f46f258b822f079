#pragma once
// CSaveWnd: lists the current profile's saves ("ListboxSave") and saves the
// running game under the name in "Editbox" ("ButtonSave", Enter in the
// edit or a double click on a row). Opener mode 0 is the strategic system
// menu (a strategic save, then command 49; cancel 48), 1 the tactical one
// (a tactical save, then 58; cancel 57); any other mode never saves and
// cancels with 4. A selected row's name fills the edit; a name that exists
// is overwritten only after the save manager's question, and a declined or
// failed save keeps the window open. Escape in the edit is swallowed.
// Sorting, deleting and the keys are the shared list's (SaveListWnd.h).
// Main thread only.
#include "app/windows/SaveListWnd.h"

class CGUIEdit;

class CSaveWnd : public CSaveListWnd {
public:
    enum EOpener { omStrategicMenu = 0, omTacticalMenu = 1 };

    // The window read from `fileName`, hidden. The window manager registers
    // it.
    CSaveWnd(const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    void RegisterHandlers() override;
    void PostLoadHook() override;
    // The list's Show, then the edit emptied and activated.
    void Show() override;

protected:
    void Confirm() override;
    bool CanConfirm() override;
    void Cancel() override;

private:
    int OnRowSelected(CGUICmdTarget* sender);
    int OnNameChanged(CGUICmdTarget* sender);

    CGUIEdit* nameEdit = nullptr;
};
