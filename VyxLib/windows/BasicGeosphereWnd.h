#pragma once
// CBasicGeosphereWnd: the base of the eleven full-screen strategic windows
// (the globe and the ten management windows), of which one is visible at a
// time. It gives each the navigation bar of eleven buttons, the strategic
// keyboard shortcuts, the switch to another strategic window
// (CStratWindowSwitch) with a signal to interested parties before a window
// is left, and an idle hint. The window takes every mouse position as its
// own, so no input reaches windows below it. The subclass loads its window
// file after this constructor. Main thread only.
#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <vector>

#include "VyxLib/windows/CmdTargetWnd.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/gui/base/GUIEventHandler.h"

class CKeyMappingTable;

class CBasicGeosphereWnd : public CCmdTargetWnd {
public:
    using StateSignal = boost::signals2::signal<void(EManagementWndState)>;

    // Key-mapping rows this window reacts to, in the order they are tried.
    static constexpr int32_t kShortcutRows[] = {166, 152, 153, 154, 155, 156, 157, 158,
                                                159, 160, 161, 162, 163, 164};
    // Milliseconds of GUI time: a pause this long restarts the idle
    // measurement; idle hints come at most this often.
    static constexpr int32_t kIdleRestartMs = 5000;
    static constexpr int32_t kIdleHintMs = 500;

    explicit CBasicGeosphereWnd(DesktopWnd* desktop);
    // Deletes the handler entries and disconnects every state handler.
    ~CBasicGeosphereWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // A window named "Tactical" takes no strategic shortcuts.
    void PostLoadHook() override;
    // A window shown while no strategic window is current becomes current.
    void Show() override;
    // The shortcut rows whose key this is all run (a press only).
    int OnKeyDown(int key, int count, int flags) override;
    // The command tree's update; then completes a pending switch (and does
    // nothing else that frame), or gives the idle hint.
    void Update() override;

    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    // Each navigation button switches to its window.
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
    // Hooks of the strategic windows; nothing here.
    virtual void OnAdvisorTick(int32_t) {}
    virtual void OnIdleHint(int32_t) {}

    // Strategic windows connect their state handlers when they are built.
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
};
