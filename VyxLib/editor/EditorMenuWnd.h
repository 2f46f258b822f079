#pragma once
// CEditorMenuWnd: the developers' menu bar: one menu control "MainMenu"
// whose items switch between editor and game mode, quit, save the
// developer's window layout and options, and edit any option of the game
// options in place. Each item may carry a condition (its ATTRIBS, read by
// EvaluateMenuItemCondition) that hides or disables it by the current
// mode; items bound to a boolean option (OPTION) carry a check mark that
// follows it. The conditions follow a mode change within 500 ms of GUI
// time, at once after a click that changed an option. A base class: the
// program's menu derives it and adds its own items and handlers. Main
// thread only.
#include <cstdint>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIMenu;
class CGUIMenuItem;
class COptions;
class ConfigFile;

class CEditorMenuWnd : public CGUIWnd {
public:
    // GUI milliseconds between two readings of the modes.
    static constexpr uint32_t kRefreshMs = 500;

    // Reads `fileName`, registers with the GUI manager and takes the
    // menu's size at (0, 0). The options are the current game options.
    CEditorMenuWnd(const char* fileName, DesktopWnd* desktop);
    ~CEditorMenuWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Reads the modes when due and re-evaluates the items when they changed.
    void Update() override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // Stores the options (noting a change), re-evaluates the conditions
    // when forced or the modes changed, and the check marks when the
    // options changed; a changed item lays the menu out again.
    void Refresh(bool force);
    // Reads the three modes from the window manager; true when any changed.
    bool PollStates();
    // Hides, shows, disables and enables the items of `menu` (the bar when
    // null) and their submenus by their conditions; true when any changed.
    // A separator's enabled state is never touched.
    bool ApplyItemConditions(CGUIMenu* menu);
    // The check mark of every item bound to a boolean option takes its
    // value; true when any changed.
    bool SyncCheckMarks(CGUIMenu* menu);

    CGUIMenu* GetMenu() const { return menu; }
    bool IsActivationSuspended() const { return activationSuspended; }

protected:
    // ---- Handlers ----
    int OnMainMenuActivated(CGUICmdTarget* sender);
    int OnMainMenuDeactivated(CGUICmdTarget* sender);
    int OnCloseMenus(CGUICmdTarget* sender);
    int OnExit(CGUICmdTarget* sender);
    int OnEditorMode(CGUICmdTarget* sender);
    int OnGameMode(CGUICmdTarget* sender);
    int OnSavePersonalOptions(CGUICmdTarget* sender);
    int OnWindowMenu(CGUICmdTarget* sender);
    // Any other menu item: edits the option its OPTION names.
    int OnOptionItem(CGUICmdTarget* sender);

private:
    void PostCommand(int command);
    // The options wrote their variables into the configuration: true when
    // any changed.
    bool StoreOptions();
    void ShowError(const char* text);
    // The input dialog pre-filled with `value`; false when cancelled or
    // left empty.
    bool AskValue(const char* prompt, tvk::CString& value);
    void EditOption(CGUIMenuItem& item);

    CGUIEventHandlerTable handlers;
    CGUIMenu* menu = nullptr;
    COptions* options = nullptr;
    ConfigFile* optionsNode = nullptr;
    bool activationSuspended = false;
    int32_t savedActivation = 0;
    bool pollNow = false;
    bool itemsDirty = false;
    uint32_t lastRefresh = 0;
    bool editorMode = false, gameMode = false, thirdState = false;
};
