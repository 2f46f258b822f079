#pragma once
// CBasicGeosphereWnd: the base of the eleven full-screen strategic windows
// (the globe and the ten management windows), of which one is visible at a
// time. It gives each the navigation bar of eleven buttons, the strategic
// keyboard shortcuts, the switch to another strategic window
// (CStratWindowSwitch) with a signal to interested parties before a window
// is left, an idle hint and the advisor information bar (CAdvisorBar). The
// advisor's names are those the strategic windows use: its
// messages are "comments", and DismissAdvisor is the advisor reset that
// every window extends to rebuild its contents. The window takes every mouse position as its
// own, so no input reaches windows below it. The subclass loads its window
// file after this constructor. Main thread only.
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <vector>

#include "VyxLib/windows/AdvisorBar.h"
#include "VyxLib/windows/CmdTargetWnd.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/gui/base/GUIEventHandler.h"

class CKeyMappingTable;

class CBasicGeosphereWnd : public CCmdTargetWnd {
public:
    using StateSignal = boost::signals2::signal<void(EManagementWndState)>;

    // Key-mapping rows this window reacts to, in the order they are tried.
    // The design fills these rows in RegisterShortcuts.
    static constexpr int32_t kShortcutRows[] = {166, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164};
    // Milliseconds of GUI time: a pause this long restarts the idle
    // measurement; idle hints come at most this often.
    static constexpr int32_t kIdleRestartMs = 5000;
    static constexpr int32_t kIdleHintMs = 500;

    explicit CBasicGeosphereWnd(DesktopWnd* desktop);
    // Deletes the handler entries and disconnects every state handler; the
    // advisor's speech stops.
    ~CBasicGeosphereWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // A window named "Tactical" takes no strategic shortcuts; the advisor bar
    // finds its controls.
    void PostLoadHook() override;
    // A window shown while no strategic window is current becomes current;
    // an advisor stopped by a hide is reset (DismissAdvisor) and may speak
    // again.
    void Show() override;
    // The advisor stops, to be reset at the next show or update.
    // The design calls this hook OnHidden.
    void Hide() override;
    // The shortcut rows whose key this is all run (a press only).
    int OnKeyDown(int key, int count, int flags) override;
    // The command tree's update; then completes a pending switch (and does
    // nothing else that frame), or runs the advisor (unless the tutorial
    // window is shown) and gives the idle hint.
    void Update() override;

    // The design calls this ClearHandlers.
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    // Each navigation button switches to its window. The design calls these
    // GoToGlobe, GoToBase, GoToOverview, GoToResearch, GoToManufacture,
    // GoToStorage, GoToPeople, GoToSquads, GoToEquipment, GoToDiplomacy and
    // GoToLibrary.
    virtual void GoGlobe() { SwitchToWindow(mwsGlobe); }
    virtual void GoBase() { SwitchToWindow(mwsBase); }
    virtual void GoOverview() { SwitchToWindow(mwsOverview); }
    virtual void GoResearch() { SwitchToWindow(mwsResearch); }
    virtual void GoManufacture() { SwitchToWindow(mwsManufacture); }
    virtual void GoStorage() { SwitchToWindow(mwsStorage); }
    virtual void GoPeople() { SwitchToWindow(mwsPeople); }
    virtual void GoSquads() { SwitchToWindow(mwsSquads); }
    virtual void GoEquipment() { SwitchToWindow(mwsEquipment); }
    virtual void GoDiplomacy() { SwitchToWindow(mwsDiplomacy); }
    virtual void GoLibrary() { SwitchToWindow(mwsLibrary); }
    // Tells the state handlers, then leaves for `kind`: the globe is left
    // through command 27 and entered through command 28 (whose handlers
    // continue the switch); between management windows the switch starts at
    // once. Switching to the current kind does nothing.
    virtual void SwitchToWindow(int32_t kind);
    // Shows or hides every navigation button the window has.
    void ShowNavigationButtons(bool shown);
    // Hooks of the strategic windows; nothing here. OnAdvisorIdle runs every
    // 5,000 ms of the advisor's clock; its base calls OnAdvisorTick (Part
    // 28.166's name for the same hook), so a window overrides either.
    virtual void OnAdvisorTick(int32_t) {}
    // The design calls this OnHintTimer.
    virtual void OnIdleHint(int32_t) {}
    virtual void OnAdvisorIdle(int32_t now) { OnAdvisorTick(now); }

    // ---- Advisor information bar (CAdvisorBar) ----
    // The reset of the advisor (the advisor's reset): its clock
    // starts again and the bar is hidden. Run when the window is entered by
    // a switch and at the first show or update after a hide; every
    // strategic window extends it to rebuild its contents.
    virtual void DismissAdvisor();
    // "ControlBossVideo" clicked: a speech is cut short, and the advisor is
    // silent until the window is shown again.
    virtual void OnAdvisorVideoClicked() { advisor.OnVideoClicked(); }
    // Queues the meeting item `name` with
    // `priority` (switched off when `inactive`); answers the priority.
    int32_t RegisterAdvisorComment(const char* name, int32_t priority, bool inactive)
    {
        return advisor.AddMessage(name, priority, inactive);
    }
    // Switches a registered comment on or off; null for an unknown name.
    SAdvisorMessage* EnableAdvisorComment(const char* name, bool enable, int32_t delay)
    {
        return advisor.SetMessageActive(name, enable, delay);
    }
    SAdvisorMessage* FindAdvisorComment(const char* name) { return advisor.FindMessage(name); }
    void ShowAdvisor(bool show, const char* name, bool silent) { advisor.Show(show, name, silent); }
    // One advisor frame at application time `now` (Update passes it).
    void UpdateAdvisor(int32_t now);
    // The speech source (report panels play dialogue on it; -1 without a
    // sound engine) and the speech playing (-1 when none).
    int GetAdvisorSoundSource() const { return advisor.GetSpeechSource(); }
    int GetAdvisorSpeech() const { return advisor.GetSpeech(); }
    const CAdvisorBar& GetAdvisor() const { return advisor; }

    // Strategic windows connect their state handlers when they are built.
    // The design calls this ConnectSwitchSignal.
    void ConnectStateHandler(const StateSignal::slot_type& handler) { stateSignal.connect(handler); }
    void SetKeyMapping(CKeyMappingTable* table) { keyMapping = table; }
    CKeyMappingTable* GetKeyMapping() const { return keyMapping; }
    const std::vector<int32_t>& GetShortcutRows() const { return shortcutIds; }

private:
    void RunShortcut(int32_t row);
    // Whether the player is busy (a drag, a modifier or a mouse button
    // held) or hints are not wanted.
    bool IdleHintAllowed() const;
    void UpdateIdleHint();
    bool TutorialShown() const;
    void PostCommand(int command);

    CGUIEventHandlerTable handlers;
    std::vector<int32_t> shortcutIds;
    CKeyMappingTable* keyMapping = nullptr;
    int32_t lastHintTime = -1;
    StateSignal stateSignal;
    CAdvisorBar advisor{*this};
};
