#pragma once
// Stand-in for the engine GUI's window manager until the GUI toolkit exists:
// the event entry, frame passes, command queue, timer step and settings that
// the application object and the desktop window call, with the behaviour
// they rely on (event 1 runs a queued command, event 2 decides a quit and
// posts 0x8002, the timer step applies "fpslimit"). Replace this file with
// the real manager's header; the callers do not change.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tvk/object/RandomLcg.h"

class CGUICmdTarget;
class CNewSoundEngine;
class ConfigFile;
class DesktopWnd;
class CMemoryStats;

namespace jrx {
class CTimer;
}

// The GUI's root window as the desktop window sees it: the title shown for
// the whole GUI, and whether it changed since the GUI last showed it.
struct CGUIRootWindow {
    std::u16string title;
    bool titleChanged = false;
};

class CGUIWndManager {
public:
    struct SCommand {
        int command;
        int parameter;
        int extra;
    };

    CGUIWndManager(const char* first = "", const char* second = "");
    virtual ~CGUIWndManager();

    // The single event entry. 1 runs the oldest queued command; 2 is a quit
    // request: when quits are accepted it posts 0x8002 with wParam 0 to the
    // bound window; 14 and 15 keep the key table. The result is not used.
    int OnEvent(int event, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e);

    // Stores the window served and reads "fpslimit" (500 unless an integer
    // entry; 0 switches limiting off).
    void BindWindow(DesktopWnd* window, ConfigFile* config);
    void Init() { initialized = true; }
    bool IsBound() const { return window != nullptr; }

    bool IsFrozen() const { return freezeCount > 0; }
    void Freeze(bool on) { freezeCount += on ? 1 : -1; }

    // Measures the GUI timer's elapsed time, sleeps up to the minimum frame
    // time (1000 / limit ms), advances the GUI timers by the total and runs
    // the per-frame update.
    void StepTimers(jrx::CTimer& guiTimers);
    int GetFrameLimit() const { return frameLimit; }
    uint32_t GetLastStepMs() const { return lastStepMs; }
    // How the timer step sleeps (milliseconds); plat::SleepMs unless a test
    // drives a clock of its own.
    void SetSleep(std::function<void(uint32_t)> sleep) { sleepMs = std::move(sleep); }

    void SetFpsValue(float value) { fpsValue = value; }
    float GetFpsValue() const { return fpsValue; }

    bool HasPendingCommands() const { return !commands.empty(); }
    void QueueCommand(int command, int parameter, int extra);
    // Called with each command that event 1 runs (the application's state
    // machine takes this place later).
    void SetCommandHandler(std::function<void(const SCommand&)> handler) { commandHandler = std::move(handler); }

    bool IsKeyDown(int virtualKey) const { return keys[virtualKey & 0xFF] != 0; }

    // The mouse position in GUI coordinates, as the cameras read it. The
    // stand-in keeps what SetCursorPosition gave (0, 0 at first).
    int GetCursorX() const { return cursorX; }
    int GetCursorY() const { return cursorY; }
    void SetCursorPosition(int x, int y)
    {
        cursorX = x;
        cursorY = y;
    }

    // Sees every event that reaches OnEvent (tests follow the window's
    // input through it).
    using EventObserver = std::function<void(int event, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e)>;
    void SetEventObserver(EventObserver observer) { eventObserver = std::move(observer); }
    // Called by the render pass between the clear and the swap, where the
    // real manager draws its windows.
    void SetDrawHandler(std::function<void()> handler) { drawHandler = std::move(handler); }

    // Frame passes. The render pass clears, draws and swaps the bound window.
    void UpdatePass() {}
    void LayoutPass() {}
    void RenderPass();
    void ClosingPass() {}
    void RedrawPass();

    // Whether a quit request is accepted (default yes), and how many came.
    void SetAcceptQuit(bool accept) { acceptQuit = accept; }
    int GetQuitRequests() const { return quitRequests; }
    int GetRenderedFrames() const { return renderedFrames; }

    // The root window. The render pass shows a changed title on the bound
    // window and clears the flag.
    CGUIRootWindow* GetRootWindow() { return &rootWindow; }

    // Dialogs of the GUI. The stand-in shows nothing: it records each call
    // and answers the value given to SetDialogAnswer (0 until then). The
    // message box shows `text` under `caption` with the buttons of `style`;
    // the question box asks a yes-or-no question the same way; the input box
    // asks for a line of text under `prompt`, `input` holding the proposed
    // text and, when the player confirms, the text entered. They answer the
    // button pressed.
    enum EDialogKind { dkMessageBox, dkQuestionBox, dkInputBox };
    struct SDialogCall {
        EDialogKind kind;
        std::u16string text;  // message, question or prompt
        std::u16string caption;
        int style;             // 0 for the input box
        std::u16string input;  // the input box's proposed text
    };
    int MessageBox(const std::u16string& text, const std::u16string& caption, int style);
    int QuestionBox(const std::u16string& text, const std::u16string& caption, int style);
    int InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input);
    void SetDialogAnswer(int answer) { dialogAnswer = answer; }
    const std::vector<SDialogCall>& GetDialogCalls() const { return dialogCalls; }

    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // What the GUI's window tree asks of its manager. The stand-in records
    // each call and does the bookkeeping that the tree reads back; it runs no
    // timer, shortcut or dialog. Windows are borrowed, never deleted here.

    // GUI timers. Ids start at 1 and are never given out twice; a stopped
    // timer stays listed. Restart, stop and remove do nothing for an unknown
    // id. HasTimer: listed and not stopped.
    using TimerCallback = std::function<void(CGUICmdTarget* owner, int periods)>;
    struct STimerRecord {
        int id;
        int period;  // milliseconds
        CGUICmdTarget* owner;
        std::string name;
        bool repeating;
        bool stopped;
        TimerCallback callback;
    };
    int AddTimer(int period, CGUICmdTarget* owner, TimerCallback callback, const char* name, bool repeating);
    void RestartTimer(int period, int id, bool repeating);
    void StopTimer(int id);
    void RemoveTimer(int id);
    bool HasTimer(int id) const;
    const std::vector<STimerRecord>& GetTimers() const { return timers; }

    // Shortcuts (key, modifier mask Alt 1, Ctrl 2, Shift 4, Windows 8). Ids
    // start at 1. Removing one calls its `forget` with the id first (the
    // window drops the id from its list); an unknown id does nothing.
    using AcceleratorCallback = std::function<void(CGUICmdTarget* window)>;
    struct SAcceleratorRecord {
        int id;
        int key;
        int modifiers;
        CGUICmdTarget* window;
        AcceleratorCallback callback;
        bool runWhenDisabled;
        std::function<void(int id)> forget;
    };
    int AddAccelerator(int key, int modifiers, CGUICmdTarget* window, AcceleratorCallback callback,
                       bool runWhenDisabled, std::function<void(int id)> forget);
    void RemoveAccelerator(int id);
    const std::vector<SAcceleratorRecord>& GetAccelerators() const { return accelerators; }

    // The window tree's message dialogs: recorded, answered with the value
    // given to SetDialogAnswer. ShowDialog runs at the dialog's own position
    // (x and y recorded as -1); MessageBox takes keys, looked up when
    // `localise` is set (the stand-in records the keys).
    enum EDialogEntry { deShowDialog, deRunDialog, deMessageBox };
    struct SDialogRun {
        EDialogEntry entry;
        int kind;
        int dialog;
        int x, y;
        std::string caption;  // 8-bit part, or the key
        std::string text;
        CGUICmdTarget* owner;
        void* context;
        bool localise;
    };
    int ShowDialog(int kind, int dialog, const char* caption, const char* text, CGUICmdTarget* owner, void* context);
    int RunDialog(int kind, int dialog, int x, int y, const char* caption, const char* text, CGUICmdTarget* owner,
                  void* context);
    int MessageBox(int kind, int dialog, const char* captionKey, const char* textKey, CGUICmdTarget* owner,
                   void* context, bool localise);
    const std::vector<SDialogRun>& GetDialogRuns() const { return dialogRuns; }

    // The window holding exclusive input; null for none.
    void SetFocusWindow(CGUICmdTarget* window) { focusWindow = window; }
    CGUICmdTarget* GetFocusWindow() const { return focusWindow; }

    // A top-level window was hidden, or asks to be activated and raised.
    enum EWindowCall { wcHidden, wcActivate };
    struct SWindowCall {
        EWindowCall call;
        CGUICmdTarget* window;
    };
    void OnWindowHidden(CGUICmdTarget* window) { windowCalls.push_back(SWindowCall{wcHidden, window}); }
    void ActivateWindow(CGUICmdTarget* window) { windowCalls.push_back(SWindowCall{wcActivate, window}); }
    const std::vector<SWindowCall>& GetWindowCalls() const { return windowCalls; }

    // Set when a drawable's depth extent changed; the depths of the
    // top-level windows are to be assigned again.
    void SetDepthOrderDirty() { depthOrderDirty = true; }
    bool IsDepthOrderDirty() const { return depthOrderDirty; }
    void ClearDepthOrderDirty() { depthOrderDirty = false; }

    // Key and button states as the tree reads them (1 left, 2 right, 4
    // middle button); tests set them.
    void SetKeyDown(int virtualKey, bool down) { keys[virtualKey & 0xFF] = down ? 1 : 0; }
    // The GUI clock in milliseconds (advanced by tests).
    uint32_t GetGuiTime() const { return guiTime; }
    void AdvanceGuiTime(uint32_t ms) { guiTime += ms; }
    // Cursor shapes: hooks, empty in the engine.
    void SetDefaultCursor() {}
    void SetBusyCursor() {}

    // The sound engine, owned by whoever created it; null when the program
    // runs without sound. The video textures play their sound through it.
    void SetSoundEngine(CNewSoundEngine* engine) { soundEngine = engine; }
    CNewSoundEngine* GetSoundEngine() const { return soundEngine; }

    // A new generator for the caller, seeded with the next value (0..32767)
    // of the manager's own generator, so the seeds of the game's generators
    // repeat from the manager's seed; null when the manager has none.
    std::unique_ptr<tvk::CRandomLcg> NewRandom()
    {
        return random ? std::make_unique<tvk::CRandomLcg>(random->Next()) : nullptr;
    }
    // Replaces the manager's own generator (null: none).
    void SetRandom(std::unique_ptr<tvk::CRandomLcg> generator) { random = std::move(generator); }

private:
    DesktopWnd* window = nullptr;
    int frameLimit = 500;
    int freezeCount = 0;
    bool initialized = false;
    bool acceptQuit = true;
    int quitRequests = 0;
    int renderedFrames = 0;
    uint32_t lastStepMs = 0;
    std::function<void(uint32_t)> sleepMs;
    float fpsValue = 0.0f;
    std::deque<SCommand> commands;
    std::function<void(const SCommand&)> commandHandler;
    std::function<void()> drawHandler;
    EventObserver eventObserver;
    uint8_t keys[256] = {};
    int cursorX = 0;
    int cursorY = 0;
    CGUIRootWindow rootWindow;
    int dialogAnswer = 0;
    std::vector<SDialogCall> dialogCalls;
    CNewSoundEngine* soundEngine = nullptr;

    // The window tree's calls.
    STimerRecord* FindTimer(int id);
    int RunDialog(int kind, int dialog, int x, int y, const char* caption, const char* text, CGUICmdTarget* owner,
                  void* context, EDialogEntry entry);
    std::vector<STimerRecord> timers;
    int nextTimerId = 1;
    std::vector<SAcceleratorRecord> accelerators;
    int nextAcceleratorId = 1;
    std::vector<SDialogRun> dialogRuns;
    CGUICmdTarget* focusWindow = nullptr;
    std::vector<SWindowCall> windowCalls;
    bool depthOrderDirty = false;
    uint32_t guiTime = 0;
    std::unique_ptr<tvk::CRandomLcg> random = std::make_unique<tvk::CRandomLcg>();
};
