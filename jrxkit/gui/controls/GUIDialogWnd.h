#pragma once
// CGUIDialogWnd: the modal message dialog. A top-level window kept in front
// of the others, with up to seven standard buttons ("ButtonConfirm",
// "ButtonCancel", "ButtonYes", "ButtonNo", "ButtonAbort", "ButtonRetry",
// "ButtonFail"), a caption label "_Caption" and the message as its own text.
// DoModal shows it and runs the window's modal loop, so the whole GUI keeps
// running, until a button, its key or the mouse leaving ends it; the answer
// is the bit set of the buttons that ended it. The window manager keeps one
// per dialog kind; games load further ones from window files and derive
// their own dialogs. Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

// The button bits, used both for the buttons to show and for the result.
enum EGUIDialogButton : int {
    gdCancel = 2,
    gdConfirm = 4,
    gdYes = 8,
    gdNo = 16,
    gdAbort = 32,
    gdRetry = 64,
    gdFail = 128,
    gdMouseLeave = 256,  // no button: the mouse leaving the dialog ends it
};

class CGUIDialogWnd : public CGUIWnd {
public:
    // On the desktop window; with `useDefault` the built-in default dialog
    // (file/DefaultDialogText.h) is loaded. Hidden afterwards.
    CGUIDialogWnd(DesktopWnd* desktop, bool useDefault);
    // The same from a window file.
    CGUIDialogWnd(const char* fileName, DesktopWnd* desktop);
    ~CGUIDialogWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // SetTarget, SetTexts, result 0, SetButtons, show, the modal loop,
    // hide; answers the result. The manager's focus window is this dialog
    // while it runs and returns to the previous one afterwards.
    using CGUIWnd::DoModal;
    int DoModal(int buttons, int x, int y, const tvk::CMLString& caption, const tvk::CMLString& message, void* target);
    // The window's modal loop (it ends on EndDialog or on the program's end
    // message, which it leaves queued).
    void RunModal() { ModalLoop(); }
    int GetResult() const { return result; }
    bool IsRunning() const { return IsModalRunning(); }
    bool ClosesOnMouseLeave() const { return closeOnMouseLeave; }

    // The window manager keeps its previous focus window here while the
    // dialog runs.
    void SetSavedFocus(CGUICmdTarget* window) { savedFocus = window; }
    CGUICmdTarget* GetSavedFocus() const { return savedFocus; }

    // The handler table once loaded; unmatched notifications go on to the
    // parent.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // With close-on-mouse-leave: result 256 and EndDialog.
    void OnMouseLeave() override;
    // The mouse leaving the shown dialog counts as OnMouseLeave.
    void SetMouseOverState(int code) override;
    // Enter, Escape, A, F, N, R and Y press their shown button (Enter: OK,
    // else Yes); 0 when handled, 1 otherwise.
    int OnKeyDown(int key, int count, int flags) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    virtual void DeleteHandlers();
    // One click entry (code 5) per button, in the order Confirm, Cancel,
    // Yes, No, Abort, Retry, Fail.
    virtual void RegisterHandlers();
    // Each ORs its bit into the result and ends the dialog.
    virtual int OnConfirm(CGUICmdTarget* sender);
    virtual int OnCancel(CGUICmdTarget* sender);
    virtual int OnYes(CGUICmdTarget* sender);
    virtual int OnNo(CGUICmdTarget* sender);
    virtual int OnAbort(CGUICmdTarget* sender);
    virtual int OnRetry(CGUICmdTarget* sender);
    virtual int OnFail(CGUICmdTarget* sender);
    // Nothing here (dialogs that edit a value keep it).
    virtual void SetTarget(void*) {}
    // Stops the loop before its next step.
    virtual void EndDialog() { EndModal(); }
    // Shows the buttons whose bits are set and hides the others; bit 256
    // sets close-on-mouse-leave. The bit of a button the window lacks is
    // ignored. Answers the flags.
    virtual int SetButtons(int buttons);
    // A text with only its 8-bit form is a key, looked up in the dialog's
    // section. The position is kept inside the GUI area; the message
    // becomes the dialog's text and the caption that of "_Caption".
    virtual void SetTexts(int x, int y, const tvk::CMLString& caption, const tvk::CMLString& message);

protected:
    // For dialogs with buttons of their own: the result bits and the
    // close-on-mouse-leave flag their button set decides.
    void AddResult(int bits) { result |= bits; }
    void ClearResult() { result = 0; }
    void SetClosesOnMouseLeave(bool on) { closeOnMouseLeave = on; }
    // A copy of `text`; one with only its 8-bit form is looked up as a key
    // in the dialog's section.
    tvk::CMLString Localised(const tvk::CMLString& text) const;

private:
    void Init();
    void FinishLoad();
    int End(int bit);
    // The named button when it exists and is shown.
    CGUIWnd* ShownButton(const char* name) const;

    CGUIEventHandlerTable handlers;
    bool closeOnMouseLeave = false;
    int32_t result = 0;
    CGUICmdTarget* savedFocus = nullptr;
};
