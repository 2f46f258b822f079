#pragma once
// CStratWindowSwitch: which of the eleven strategic windows (the globe and
// the ten management windows) the player looks at, and the switch from one
// to another. One set of state serves the whole program. A switch is
// prepared by the window being left (CBasicGeosphereWnd::SwitchToWindow),
// begun at once or, when the globe is left or entered, by the handler of
// the command that does so (ContinueSwitch), and completed by the next
// update of the window being left, so the new window shows one frame after
// the request. The windows of each kind come from the game window manager
// (CVyxBasicWndManager::GetWindowByKind). Main thread only.
#include <cstdint>

class CGUIWnd;

// The strategic window kinds.
enum EManagementWndState : int32_t {
    mwsGlobe = 1,
    mwsBase = 2,
    mwsOverview = 3,
    mwsResearch = 4,
    mwsManufacture = 5,
    mwsStorage = 6,
    mwsPeople = 7,
    mwsSquads = 8,
    mwsEquipment = 9,
    mwsDiplomacy = 10,
    mwsLibrary = 11,
};

class CStratWindowSwitch {
public:
    // The program's switching state.
    static CStratWindowSwitch& Get();

    // Back to the start: kind 1, no windows, no selection (a new game
    // window manager, or a test).
    void Reset();

    // The state machine makes the globe current when the strategic game is
    // entered; a window shown while none is current becomes current too.
    void SetCurrentWindow(CGUIWnd* window) { currentWindow = window; }

    // Remembers the target (creating its window with the busy cursor when
    // it does not exist yet); with `startNow` begins the switch when the
    // target differs from the current window.
    void PrepareSwitch(int32_t kind, bool startNow);
    // The handlers of the commands that leave and enter the globe: begins
    // the prepared switch, if any.
    void ContinueSwitch();
    // Shows the target and hides the current window when a switch is
    // pending and a current window exists; answers whether a switch was
    // pending (the caller's update then ends for this frame).
    // The design calls this CompleteWindowSwitch.
    bool CompleteSwitch();
    bool IsSwitchPending() const { return targetWindow != nullptr; }

    // What the rest of the game reads: the visible window's kind and
    // whether the current window is the globe and shown.
    int32_t GetCurrentKind() const { return currentKind; }
    int32_t GetTargetKind() const { return targetKind; }
    int32_t GetPreviousKind() const { return previousKind; }
    // A window opened from outside the strategic windows (the library from
    // a battle) names where it came from with a kind of its own.
    void SetPreviousKind(int32_t kind) { previousKind = kind; }
    CGUIWnd* GetCurrentWindow() const { return currentWindow; }
    CGUIWnd* GetTargetWindow() const { return targetWindow; }
    bool IsGeosphereWndShown() const;

    // The two selections the strategic windows share; every switch resets
    // them to -1.
    int32_t selection[2] = {-1, -1};

private:
    // Disables the current window and resets the target's advisor (which
    // rebuilds the target's contents); the selections start afresh.
    // The design calls this BeginWindowSwitch.
    void BeginSwitch();
    // The current window, made the window of the current kind when none.
    CGUIWnd* CurrentOrCreated();

    int32_t currentKind = mwsGlobe;
    int32_t targetKind = mwsGlobe;
    int32_t previousKind = mwsGlobe;
    CGUIWnd* currentWindow = nullptr;
    CGUIWnd* targetWindow = nullptr;
};
