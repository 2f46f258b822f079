#pragma once
// CGUIInputDlgWnd: the modal text-input dialog, built from a window file
// that holds an edit "EditBox", an OK button "ButtonConfirm" and a Cancel
// button "ButtonCancel" (the game's is "Interface/Configs/Editor/
// InputDlgWnd.txt"). DoModal's target is a tvk::CString: the edit starts
// with its text, all of it selected, and whatever way the dialog ends (the
// result bits tell OK, 4, from Cancel, 2) the edit's text is written back
// into it, one byte per UTF-16 unit. Enter and Escape typed in the edit end
// the dialog like the buttons; the edit takes letters before the dialog's
// keys see them. The dialog is dragged by its "_Caption". Without a target
// nothing is written back. A window file without those children loads
// without them: the missing parts do nothing. Main thread only.
#include "jrxkit/gui/controls/GUIDialogWnd.h"

class CGUIEdit;

class CGUIInputDlgWnd : public CGUIDialogWnd {
public:
    static constexpr const char* kFileName = "Interface/Configs/Editor/InputDlgWnd.txt";

    CGUIInputDlgWnd(const char* fileName, DesktopWnd* desktop);
    ~CGUIInputDlgWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The input dialog's own table (the dialog's buttons, then Enter and
    // Escape from any child).
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Shows the window, puts the target's text into the edit and activates
    // the edit (which selects all of it).
    void Show() override;
    void DeleteHandlers() override;
    void RegisterHandlers() override;
    // `target` is a tvk::CString (borrowed until DoModal returns) or null.
    void SetTarget(void* target) override;
    // Writes the edit's text into the target (with one), forgets the
    // target, then ends the loop.
    void EndDialog() override;
    // Always OK and Cancel, whatever is asked.
    int SetButtons(int buttons) override;
    virtual void SetTexts8(int x, int y, const char* caption, const char* message);

    CGUIEdit* GetEditBox() const { return editBox; }

private:
    void InitControls();
    int OnEnterTyped(CGUICmdTarget* sender);
    int OnEscapeTyped(CGUICmdTarget* sender);
    bool IsButtonShown(const char* name) const;

    CGUIEventHandlerTable handlers;
    tvk::CString* target = nullptr;
    CGUIEdit* editBox = nullptr;
};
