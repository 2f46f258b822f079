#pragma once
// CNewGameWnd: creates a player profile and starts its new game, shown in
// the state asNewGame. The player types the profile's name ("EditboxName"),
// chooses the difficulty on the tab sheet "TabSheetDifficulty" (tab 0: one
// level for both layers in "RadioButtonDifficulty", which sits on sheet 1;
// tab 1: separate levels in "RadioButtonStratDifficulty" and
// "RadioButtonTactDifficulty" on sheet 0; both sheets share one place),
// whether tutorials are on ("CheckboxTutorial") and whether the profile
// starts from default options (item 0 of "RadioButtonOptions").
//
// Start refuses an empty name and the name of an existing profile (letters
// A to Z in either case) with the error dialog, and a profile the profile
// manager could not create likewise ("MSG_PROFILE_NOT_CREATED"): the window
// then stays as it was and posts nothing. Otherwise it posts 19; Cancel
// posts 18. A level is the checked item's index, -1 with none checked.
// Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIEdit;
class CGUITabSheet;

class CNewGameWnd : public CGUIWnd {
public:
    static constexpr int kCancelCommand = 18;
    static constexpr int kStartCommand = 19;

    // The window read from `fileName`, hidden. The window manager registers
    // it.
    CNewGameWnd(const char* fileName, DesktopWnd* desktop);
    ~CNewGameWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Keeps the start button (disabled) and the tab sheet, puts sheet 1 on
    // sheet 0's place and arranges the sheets for the active tab.
    void PostLoadHook() override;
    // The base's, tab 0 chosen, the name emptied (without notification: the
    // start button keeps its state) and the name edit activated. The radio
    // groups and the check box keep the player's last choice.
    void Show() override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

private:
    // Tab 0 shows sheet 1 only, any other tab sheet 0 only.
    void ArrangeSheets();
    CGUIWnd* Sheet(int index) const;
    void Start();
    void ShowError(const char* textId);

    int OnNothing(CGUICmdTarget* sender);
    int OnNameChanged(CGUICmdTarget* sender);
    int OnNameEnter(CGUICmdTarget* sender);
    int OnTabChanged(CGUICmdTarget* sender);
    int OnSingleDifficulty(CGUICmdTarget* sender);
    int OnCancel(CGUICmdTarget* sender);
    int OnStart(CGUICmdTarget* sender);

    CGUIEventHandlerTable handlers;
    CGUIWnd* startButton = nullptr;
    CGUITabSheet* difficultyTabs = nullptr;
    CGUIEdit* nameEdit = nullptr;
};
