#pragma once
// CKeycodeScanDlgWnd: the key capture dialog (dialog kind 4). The options
// window runs it over a key button of its key list (the run's context); the
// first key press, modifier release or mouse button on the dialog body
// writes that key's text ("Ctrl+A", "Shift", "Left Mouse Button": the
// key-name syntax of jrxkit/gui/keys/KeyNames.h, modifiers as held at that
// moment) into the button and ends the run with 1. "ButtonUnassignOld"
// empties the button and answers 1; "ButtonCancel" answers 0 and leaves it.
// Escape is a key like any other: there is no keyboard cancel.
//
// Modifier and system keys (Shift, Ctrl, Alt with their sides, the Windows
// and application keys) are taken when they are released, so one of them
// alone can be bound; pressed, they only modify the next key. Built from the
// game's message dialog file. Main thread only.
#include "VyxLib/windows/VYXDialogWnd.h"

class CGUIDrawable;

class CKeycodeScanDlgWnd : public CVYXDialogWnd {
public:
    CKeycodeScanDlgWnd(const char* fileName, DesktopWnd* desktop);
    ~CKeycodeScanDlgWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Mouse buttons released on the dialog where no control took the
    // release (the toolkit asks these only then): left, middle and right
    // capture the key codes 1, 4 and 2. 0: no click notification follows.
    int TestLeftRelease(int x, int y) override;
    int TestMiddleRelease(int x, int y) override;
    int TestRightRelease(int x, int y) override;
    // 0 when the key was captured, 1 (not handled) for the keys taken on
    // release.
    int OnKeyDown(int key, int count, int flags) override;
    // 0 when a modifier or system key was captured, else 1.
    int OnKeyUp(int key) override;
    void DeleteHandlers() override;
    void RegisterHandlers() override;
    // Answers 0 and ends the run.
    int OnCancel(CGUICmdTarget* sender) override;
    // The control that receives the key text (a CGUIDrawable); null for
    // none. Every run sets it, and input counts again from then on.
    void SetTarget(void* target) override;

    CGUIDrawable* GetTargetControl() const { return targetControl; }

private:
    int Unassign(CGUICmdTarget* sender);
    // 0 when captured, 1 when the run already has its answer.
    int Capture(int keyCode);
    void EndWithText(const char* text);

    CGUIEventHandlerTable handlers;
    CGUIDrawable* targetControl = nullptr;
    // The run has its answer: input that arrives before the modal loop
    // returns (the release of a modifier held for the key) changes nothing.
    bool answered = false;
};
