#pragma once
// CMainMenuWnd: the first interactive window, shown in the state
// asMainMenu. It lists the player profiles ("ListboxGames", rows of the
// template "GameProfile") and lets the player choose the current profile,
// resume its latest game, open the load window, delete the profile, start a
// new profile, open the options, the credits and the intro video, and quit.
// Its buttons post the state machine's commands with the window as their
// parameter (37 load, 17 new game, 14 options, 13 credits, 12 video, 1
// quit, 38 or 42 resume); the window itself talks only to the profile
// manager, its save manager, the options window and the message dialog.
//
// Every Show rebuilds the window from the profile manager and lets the
// options window take a snapshot of the options; every Hide applies the
// options that changed since (a profile chosen here brings its own) to the
// running engine. Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIListBox;
class CProfileManager;

class CMainMenuWnd : public CGUIWnd {
public:
    static constexpr int kQuitCommand = 1;
    static constexpr int kVideoCommand = 12;
    static constexpr int kCreditsCommand = 13;
    static constexpr int kOptionsCommand = 14;
    static constexpr int kNewGameCommand = 17;
    static constexpr int kLoadCommand = 37;
    static constexpr int kResumeStrategicCommand = 38;
    static constexpr int kResumeTacticalCommand = 42;

    // The window read from `fileName`, hidden. The window manager registers
    // it.
    CMainMenuWnd(const char* fileName, DesktopWnd* desktop);
    ~CMainMenuWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The background picture and the profile list.
    void PostLoadHook() override;
    // The base's, the default cursor, then Refresh.
    void Show() override;
    // The base's; then the options changed since the last snapshot reach the
    // engine (the restart answer is dropped: the options window reports
    // restarts itself).
    void Hide() override;
    // Enter resumes; L opens the load window when its button is enabled; N
    // opens the new game window. 0 for those keys, 1 for any other.
    int OnKeyDown(int key, int count, int flags) override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // Rebuilds the buttons and the profile rows from the profile manager,
    // selects the current profile's row, shows the version title and has
    // the options window take a new snapshot.
    void Refresh();

private:
    void OpenLoadWindow();
    void Leave(int command);

    int OnResume(CGUICmdTarget* sender);
    int OnLoad(CGUICmdTarget* sender);
    int OnDelete(CGUICmdTarget* sender);
    int OnNewGame(CGUICmdTarget* sender);
    int OnOptions(CGUICmdTarget* sender);
    int OnCredits(CGUICmdTarget* sender);
    int OnVideo(CGUICmdTarget* sender);
    int OnQuit(CGUICmdTarget* sender);
    int OnProfileSelected(CGUICmdTarget* sender);

    CGUIEventHandlerTable handlers;
    CGUIListBox* profileList = nullptr;
    CGUIWnd* resumeButton = nullptr;
    CGUIWnd* loadButton = nullptr;
    CGUIWnd* deleteButton = nullptr;
    // New game, video, credits and quit: enabled on every refresh.
    CGUIWnd* alwaysEnabled[4] = {};
};
