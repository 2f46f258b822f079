#pragma once
// CVYXDialogWnd: the game's message dialog (dialog kind 3 of the window
// manager, and the base of the key capture dialog, kind 4). Beside the
// caption and the body text it has an icon (alert, ban or event), a
// do-not-show-again check box and the game's own buttons, each with its
// result bit; a run's request flags choose what shows (EVYXDialogFlag).
// Enter, Escape, N and Y answer for the shown buttons, and every key is
// taken while the dialog runs, so no window below it sees one.
//
// The window file must hold "LabelBodyText", "LabelIcon" with "IconAlert",
// "IconBan" and "IconEvent", "CheckboxDoNotShowAgain" and the seven
// buttons; a file that lacks one is a failure report naming the file and the
// control (without a report facility the dialog goes on without that
// control). Main thread only.
#include "VyxLib/windows/ResizableDlgWnd.h"

class CGUICheckBox;

// Request flags of a run, and the result bits (the button bits, 0x100 and
// 0x400 mean the same in both).
enum EVYXDialogFlag : int {
    vdCancel = 0x2,
    vdOk = 0x4,
    vdYes = 0x8,
    vdNo = 0x10,
    vdCloseOutside = 0x100,    // request: a click outside ends the run with 0x100; stays for later runs
    vdDoNotShowAgain = 0x400,  // request: show the box unticked; result: it was ticked
    vdConfirm = 0x800,
    vdChangeAnyways = 0x1000,
    vdUnassignOld = 0x2000,
    vdIconAlert = 0x4000,
    vdIconBan = 0x8000,
    vdIconEvent = 0x10000,
};

class CVYXDialogWnd : public CResizableDlgWnd {
public:
    // The dialog read from `fileName`; its own handlers bound, the body
    // label found, its loaded size the least (and its loaded width the only)
    // size, at most 1000 high.
    CVYXDialogWnd(const char* fileName, DesktopWnd* desktop);
    ~CVYXDialogWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The first entry of the dialog's own table that matches; the engine
    // dialog's standard bindings are not consulted.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Always 0: every key is taken (see the header comment).
    int OnKeyDown(int key, int count, int flags) override;
    void DeleteHandlers() override;
    void RegisterHandlers() override;
    // Sets 0x800 and ends the run.
    int OnConfirm(CGUICmdTarget* sender) override;
    // Adds 0x400 when the do-not-show-again box is shown and ticked.
    void EndDialog() override;
    // Shows what the request flags ask for and hides the rest.
    int SetButtons(int flags) override;

    // False when the window file lacked a control the dialog needs.
    bool IsComplete() const { return complete; }

private:
    int OnOk(CGUICmdTarget* sender);
    int OnChangeAnyways(CGUICmdTarget* sender);
    int OnUnassignOld(CGUICmdTarget* sender);
    int EndWith(int bit);
    // The named button when it exists, is shown and is enabled.
    CGUIWnd* AvailableButton(const char* name) const;
    void CheckControls(const char* fileName);

    CGUIEventHandlerTable gameHandlers;
    CGUICheckBox* doNotShowAgain = nullptr;
    CGUIWnd* iconLabel = nullptr;
    bool complete = true;
};
