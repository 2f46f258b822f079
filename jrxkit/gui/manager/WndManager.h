#pragma once
// CGUIWndManager: the GUI window manager. One instance, owned by the desktop
// window, which is the only source of its input: every mouse, keyboard,
// focus and quit event enters the GUI through OnEvent, which picks the one
// top-level window that receives it. The manager keeps the ordered list of
// registered top-level windows (index 0 is the topmost: it receives input
// first and is drawn last) with its activation and stacking rules, the
// deferred command queue that windows post to, the accelerators, the GUI
// timers, the key-state table, the message dialogs, the sound engine, and
// runs every frame's tick, passes and rendering.
//
// Ownership: registered windows, dialogs, the tooltip, the timers and the
// accelerators belong to the manager and are deleted with it; the console
// window is only referenced (it is a registered window). Windows are never
// deleted while a command or modal loop still needs them (see RunCommand).
//
// Input operations answer 1 when the event was not consumed and 0 when it
// was. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/manager/GUIBackdrop.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "tvk/object/RandomLcg.h"
#include "tvk/strings/MLString.h"

class CCursor;
class CmdTerminal;
class CFrameGrabber;
class CInputRecording;
class CGUIAccelerator;
class CGUIApplicationConsoleWnd;
class CGUITimer;
class CGUICmdTarget;
class CGUIDiagOverlay;
class CGUIDialogWnd;
class CGUIToolTip;
class CGUIWnd;
class CMemoryStats;
class CMusicEngine;
class CNewSoundEngine;
class ConfigFile;
class DesktopWnd;

namespace jrx {
class CTimer;
}

// The messages the manager posts to the desktop window.
constexpr uint32_t kGUIInputMarkerMessage = 0x8001;
constexpr uint32_t kGUIQuitMessage = 0x8002;

// The GUI's root window as the desktop window sees it: the title shown for
// the whole GUI, and whether it changed since the frame last showed it.
struct CGUIRootWindow {
    std::u16string title;
    bool titleChanged = false;
};

class CGUIWndManager {
public:
    using TimerCallback = std::function<void(CGUICmdTarget* owner, int periods)>;
    using AcceleratorCallback = std::function<void(CGUICmdTarget* window)>;

    // Key-state table size: virtual keys 0..221 are tracked.
    static constexpr int kKeyCount = 222;
    static constexpr int kDefaultFrameLimit = 500;

    // The two names are the creator's (not used by the engine). Creates the
    // sound and music engines (CreateAudio). The GUI clock is the
    // application's GUI timer manager when an application exists.
    CGUIWndManager(const char* first = "", const char* second = "");
    // Deletes every registered window, the dialogs, timers, accelerators,
    // the overlay, the grabber, the command terminal and the cursors; stops sound.
    virtual ~CGUIWndManager();
    CGUIWndManager(const CGUIWndManager&) = delete;
    CGUIWndManager& operator=(const CGUIWndManager&) = delete;

    // ---- Virtual operations (the game's window manager replaces some). ----
    virtual void CreateAudio(const char* first, const char* second);
    // Starts the sound engine by the options "nosound" and "system/sw_sound"
    // and creates the GUI sound source; see the source for the fall-backs.
    virtual void InitSound();
    virtual void ShutdownSound();
    virtual void SetDefaultCursor() {}
    virtual void SetBusyCursor() {}
    virtual void OnShowChanged(bool) {}
    virtual void OnResize(int, int, int) {}
    // The window pixels per GUI unit OnResize gives a window of width x
    // height pixels: the size the desktop renders its fonts' glyphs at.
    virtual void GetGuiScale(int, int, float& scaleX, float& scaleY) const { scaleX = scaleY = 1.0f; }
    // Update on every visible registered window.
    virtual void UpdateWindows();
    // Per-frame passes over the visible registered windows, in this order
    // after the queued commands: idle hooks (entering children neither
    // hidden nor disabled), update hooks (entering visible children; then the
    // window is marked dirty and rebuilds its graphics tree), rendering, and
    // the extra hooks (entering visible children).
    virtual void IdlePass();
    virtual void UpdatePass();
    // Clears the frame, draws every registered window from the bottom of the
    // list to the top, the overlay, steps the grabber and swaps the buffers.
    virtual void RenderFrame();
    virtual void RenderOverlay() {}
    virtual void ExtraPass();
    virtual void InitDialogs() { CreateDefaultDialogs(); }
    // RunDialog at the dialog's current position.
    virtual int ShowDialog(int kind, int dialog, const tvk::CMLString& caption, const tvk::CMLString& text,
                           CGUICmdTarget* owner, void* context);
    // The dialog remembers the focus window and becomes it, runs, and the
    // focus goes back; an owner hidden meanwhile is shown. Answers the
    // dialog's answer.
    virtual int RunDialog(int kind, int dialog, int x, int y, const tvk::CMLString& caption, const tvk::CMLString& text,
                          CGUICmdTarget* owner, void* context);
    // Every registered window but the tooltip refreshes its texts; then
    // UpdateHint.
    virtual void RelocaliseWindows();
    // Each registered window's STRUCT child of `node` named after it goes to
    // the window's load (save: only windows with the save flag; the child is
    // created) operation; the first non-zero answer is returned, else 0.
    virtual int LoadWindowSettings(ConfigFile* node);
    virtual int SaveWindowSettings(ConfigFile* node);
    virtual bool CanQuit() { return true; }
    // Dialogs 0 and 1.
    virtual void CreateDefaultDialogs();
    virtual void CreateToolTip();
    // Command 0 executes the console line; other numbers do nothing here.
    virtual void RunCommand(int command, void* target, int argument);
    // The system keys (Alt+Ctrl+F, I, P, T, Print, the console key); 0 when
    // the key was taken.
    virtual int OnSystemKey(int key, int count, int value);
    // Indexes outside the list use 0; a missing dialog is created and
    // registered. A derived manager may answer null for a kind it has no
    // dialog of: the dialog services then answer 0 and show nothing.
    virtual CGUIDialogWnd* GetDialog(int index);
    // The dialog of slot `index`: slot 1 the input dialog from
    // CGUIInputDlgWnd::kFileName, every other slot (and slot 1 when that
    // file cannot be opened or lacks the edit or its buttons, logged) the
    // built-in default dialog.
    virtual CGUIDialogWnd* CreateDialog(int index);
    virtual uint32_t GetRandomSeed() { return 0; }
    // The design calls this RunConsoleLine.
    virtual void ExecuteConsoleLine();

    // ---- Set-up ----
    // Stores the desktop window; creates the grabber (recording below the
    // folder "grab_folder" when set) and the overlay; reads "record",
    // "replay" (the seed then stays 0), "grab" and "fpslimit" from
    // `config` (none created; 500 unless an INT); InitSound; the tooltip,
    // registered. The input is recorded into the file "record" names, or
    // played from the one "replay" names (InputRecording.h).
    void Init(DesktopWnd* desktop, ConfigFile* config);
    DesktopWnd* GetDesktop() const { return desktop; }
    // The GUI clock the timers live in (borrowed; null: timers never fire).
    void SetClock(jrx::CTimer* clock) { guiClock = clock; }
    jrx::CTimer* GetClock() const { return guiClock; }

    // ---- Events and commands ----
    // The single event entry (kinds of EGUIEvent; the reserved arguments
    // are ignored). Answers 0.
    int OnEvent(int kind, int p1, int p2, int flags, int reserved1, int reserved2);
    bool HasCommands() const { return !commands.Empty(); }
    CGUICommandQueue& GetCommandQueue() { return commands; }

    // ---- Window list ----
    // Refreshes the window's texts, appends it, activates and raises it and
    // posts the input marker. The window is owned from now on.
    void RegisterWindow(CGUIWnd* window);
    // Takes the window out of the list (ownership returns to the caller);
    // null when it was not registered.
    CGUIWnd* UnregisterWindow(CGUIWnd* window);
    void SetActiveWindow(CGUIWnd* window);
    CGUIWnd* GetActiveWindow() const { return activeWindow; }
    void BringToFront(CGUIWnd* window);
    void RaiseAndActivate(CGUIWnd* window);
    void ActivateWindow(CGUICmdTarget* window);
    // Brings a registered window to the front of its band without activating it.
    void RaiseWindow(CGUICmdTarget* window);
    void OnWindowHidden(CGUICmdTarget* window);
    void UpdateDepths();
    int GetWindowCount() const { return int(windows.size()); }
    // The window at list position `index`; null outside the list.
    CGUIWnd* GetWindow(int index) const;
    // Whether the window is registered.
    bool IsRegistered(const CGUICmdTarget* window) const;
    // Hides the window (new game windows start hidden).
    void HoldHidden(CGUIWnd* window);

    // The focus window: set when a top-level window sets its focus flag.
    // Clearing it (null) hands the focus to the first visible window in list
    // order that still holds its focus flag, if any.
    void SetFocusWindow(CGUICmdTarget* window);
    CGUICmdTarget* GetFocusWindow() const { return focusWindow; }

    // ---- Input state ----
    bool IsKeyDown(int key) const { return key >= 0 && key < kKeyCount && keyState[key] != 0; }
    // The mouse position in GUI coordinates.
    int GetCursorX() const
    {
        if (!CursorCacheHolds()) CacheCursor();
        return cursorCacheX;
    }
    int GetCursorY() const
    {
        if (!CursorCacheHolds()) CacheCursor();
        return cursorCacheY;
    }
    bool IsInputBlocked() const { return inputBlocked; }
    void SetDepthOrderDirty() { depthOrderDirty = true; }
    bool IsDepthOrderDirty() const { return depthOrderDirty; }
    // Posts the input marker (see the source).
    void DiscardPendingInput();

    // ---- Frame ----
    // One frame's tick: measures the clock, limits the frame rate by
    // sleeping, advances the clock and the GUI time.
    void FrameTick(jrx::CTimer& clock);
    void AdvanceGuiTime(uint32_t ms);
    uint32_t GetGuiTime() const { return guiTime; }
    // How the tick sleeps (ms); plat::SleepMs unless set.
    void SetSleep(std::function<void(uint32_t)> sleep) { sleepMs = std::move(sleep); }
    int GetFrameLimit() const { return frameLimit; }
    void SetFrameLimit(int limit) { frameLimit = limit; }
    // The GUI is never frozen.
    bool IsFrozen() const { return false; }
    void SetFpsValue(float value);

    // ---- Timers ----
    // A GUI timer of `period` ms in the GUI clock (a timer never fires
    // without a clock); ids from 1, unique in the process. Each firing gets
    // the whole periods elapsed since the last (at least 1); a one-shot
    // timer is killed after its first call unless its handler restarted it
    // as repeating. Handlers may start, stop and kill timers, their own
    // included.
    int AddTimer(int period, CGUICmdTarget* owner, TimerCallback callback, const char* name, bool repeating);
    // Stops the timer when needed and starts it again, counting from zero;
    // nothing for unknown ids.
    void RestartTimer(int period, int id, bool repeating);
    void StopTimer(int id);
    // Kills the timer: its owner forgets the id. Nothing for unknown ids.
    void RemoveTimer(int id);
    // Listed and not stopped.
    bool HasTimer(int id) const;
    // Listed, stopped or not.
    bool HasTimerEntry(int id) const;
    // The running time of a timer (ms while not stopped); 0 for unknown ids.
    uint32_t GetTimerRunningTime(int id) const;

    // ---- Accelerators (modifier mask Alt 1, Ctrl 2, Shift 4, Windows 8) ----
    // A new record (ids from 1, unique in the process) appended to the
    // list; answers its id.
    int AddAccelerator(int key, int modifiers, CGUICmdTarget* window, AcceleratorCallback callback,
                       bool runWhenDisabled);
    // The record tells its window to forget the id and is deleted; nothing
    // for unknown ids.
    void RemoveAccelerator(int id);
    int GetAcceleratorCount() const { return int(accelerators.size()); }

    // ---- Dialogs ----
    // Caption and text from the keys: looked up in the localisation pack
    // under the dialog's name with `localise`, else the keys themselves.
    int MessageBox(int kind, int dialog, const char* captionKey, const char* textKey, CGUICmdTarget* owner,
                   void* context, bool localise);
    // The desktop window's boxes: dialog 0 with the button bits and ready
    // texts; flags naming no button show `fallback` instead, so the box
    // can always be closed. The input box runs dialog 1 on `input` and
    // writes the edited text back however the dialog ends (4 OK, 2 Cancel);
    // a text left as it was keeps `input` untouched.
    // Whether a message dialog runs its modal loop now.
    bool IsDialogRunning() const { return !dialogOwners.empty(); }
    int MessageBoxText(const std::u16string& text, const std::u16string& caption, int buttons, int fallback);
    int InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input);
    static constexpr int kMessageDialog = 0;
    static constexpr int kInputDialog = 1;

    // ---- Services ----
    // The hint of the first visible window under the mouse goes to the
    // tooltip, shown when the option named by "mouseover_hints" allows.
    void UpdateHint();
    void ToggleConsole();
    void SetConsoleWindow(CGUIApplicationConsoleWnd* console) { consoleWindow = console; }
    CGUIApplicationConsoleWnd* GetConsoleWindow() const { return consoleWindow; }
    // The command terminal that runs the console lines no window took;
    // owned from now on (null: none).
    void SetCommandTerminal(std::unique_ptr<CmdTerminal> terminal);
    CmdTerminal* GetCommandTerminal() const { return commandTerminal.get(); }
    // Prints the line into the console window; nothing without one.
    void PrintToConsole(const tvk::CMLString& line, bool hypertext);
    // Whether (x, y) lies over a child of a visible registered window.
    bool IsPointOverControls(CGUIWnd* window, int x, int y);
    // Reads the cursor list file into a new cursor manager and loads the
    // cursor files. 0, or the framing's failure code (the entries read before
    // the failure are kept).
    int LoadCursors(const char* fileName, const char* second);
    void SetCursor(const char* name);
    CCursor* GetCursors() const { return cursors.get(); }

    // A new generator seeded from the manager's own sequence (bits 16..30 of
    // the advanced seed), or null when the manager has no generator.
    std::unique_ptr<tvk::CRandomLcg> NewRandom();
    // Replaces the manager's own generator (null: none).
    void SetRandom(std::unique_ptr<tvk::CRandomLcg> generator) { random = std::move(generator); }

    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // ---- What the desktop window reads ----
    CGUIRootWindow* GetRootWindow() { return &rootWindow; }
    CNewSoundEngine* GetSoundEngine() const { return soundEngine.get(); }
    // Replaces the sound engine CreateAudio made (null: the program runs
    // without sound), before InitSound.
    void SetSoundEngine(std::unique_ptr<CNewSoundEngine> engine);
    CMusicEngine* GetMusicEngine() const { return musicEngine.get(); }
    int GetGUISoundSource() const { return guiSoundSource; }
    CGUIToolTip* GetToolTip() const { return toolTip; }
    CGUIDiagOverlay* GetOverlay() const { return overlay.get(); }
    // What the frame shows where no window draws (CGUIBackdrop): around the
    // box of the shown windows' rectangles before the windows, and outside
    // the 2D pass's viewport after them.
    CGUIBackdrop& GetBackdrop() { return backdrop; }
    CFrameGrabber* GetFrameGrabber() const { return grabber.get(); }
    // The input recorded or played back; never null.
    CInputRecording& GetInputRecording() const { return *inputRecording; }
    const tvk::CString& GetRecordingFile() const { return recordingFile; }
    const tvk::CString& GetGrabFolder() const { return grabFolder; }
    // The viewport and scissor calls of the frame (GL unless replaced:
    // tests follow the frame without a context).
    struct SFrameCalls {
        std::function<void(int x, int y, int width, int height)> viewport;
        std::function<void(int x, int y, int width, int height)> scissor;
        std::function<void()> swap;
    };
    void SetFrameCalls(SFrameCalls calls) { frameCalls = std::move(calls); }

    // The scissor seam shared with the window layout (glScissor unless
    // replaced).
    void Scissor(int x, int y, int width, int height);

protected:
    // The dialog places by kind (registered windows, or null), for managers
    // that keep dialog kinds of their own.
    std::vector<CGUIDialogWnd*>& GetDialogPlaces() { return dialogs; }
    // Where CreateToolTip leaves the tooltip it made (Init registers it).
    void SetToolTip(CGUIToolTip* tip) { toolTip = tip; }

private:
    // Events.
    bool IsUnderFocus() const;
    bool PrepareEvent(int kind, int& p1, int& p2, int flags);
    bool PrepareMove(int& p1, int& p2);
    void SetKeyState(int key, uint8_t down);
    int RouteEvent(int kind, int p1, int p2, int flags, bool underFocus);
    bool SkipsWindow(const CGUIWnd* window, bool underFocus) const;
    bool RoutePress(CGUIWnd* window, int kind, int p1, int p2, int flags);
    bool RouteRelease(CGUIWnd* window, int kind, int p1, int p2, int flags);
    void RouteMove(CGUIWnd* window, int dx, int dy, int flags);
    // The tooltip's delay restarts once a move has reached the windows.
    void RestartToolTipAfterMove();
    void RunOneCommand();
    void DestroyWindow(CGUIWnd* window);
    bool MustWait(const CGUIWnd* window) const;
    void FlushPendingDestroys();
    void OnUnhandledKey(int key, int count, int flags, bool down);
    int ModifierMask() const;
    void DispatchKeyBindings(int key, int mask, bool down);
    void UpdateMouseActivation();
    bool ChainAllowsLosingActivation(CGUICmdTarget* window) const;
    void ResyncInput();
    void FinishDrag(CGUIWnd* window, int flags);
    void CheckDragOnMove(CGUIWnd* window, int kind, int dx, int dy, int flags);
    void CopyDebugText(CGUIWnd* window);
    void RequestQuit();
    void RemoveQueuedInput();
    // Passes.
    void RenderWindow(CGUIWnd* window);
    void RenderGuiPart(CGUIWnd* window);
    void RenderCursor();
    void Viewport(int x, int y, int width, int height);
    // The desktop's 2D viewport (DesktopWnd::GetGuiViewport); a desktop is needed.
    void GuiViewport();
    // The box {x, y from the bottom, width, height} in window pixels around
    // the rectangles (GetWindowRect) of the shown windows, empty when none
    // shows; false when the frame has no backdrop. A desktop is needed.
    bool ShownWindowsBox(int box[4]) const;
    // Timers.
    static void OnTimer(int clockSlot, int periods, void* argument);
    CGUITimer* FindTimer(int id) const;
    int RegisterClockTimer(int period);
    bool SoundOption(const char* path, bool def);
    void StartSoundDevice();
    ConfigFile* Options() const;

    // Members, in the order of the manager's data model where it names one.
    std::unique_ptr<CGUIDiagOverlay> overlay;
    CGUIBackdrop backdrop;
    std::vector<std::unique_ptr<CGUIAccelerator>> accelerators;
    std::vector<std::unique_ptr<CGUITimer>> timers;
    // The ids the next accelerator and the next timer take: unique among
    // this manager's, which are the only ones its windows can name.
    int nextAcceleratorId = 1;
    int nextTimerId = 1;
    // Timers killed while a handler runs live until the firing ends.
    std::vector<std::unique_ptr<CGUITimer>> killedTimers;
    int32_t firingDepth = 0;
    std::unique_ptr<CCursor> cursors;
    CGUICmdTarget* focusWindow = nullptr;
    CGUIApplicationConsoleWnd* consoleWindow = nullptr;
    std::unique_ptr<CmdTerminal> commandTerminal;
    std::vector<CGUIWnd*> windows;        // owned; index 0 topmost
    uint64_t windowListChanges = 0;       // counts registrations and removals
    std::vector<CGUIDialogWnd*> dialogs;  // registered windows as well, or null
    CGUIWnd* activeWindow = nullptr;
    CGUIToolTip* toolTip = nullptr;  // a registered window
    CGUICommandQueue commands;
    DesktopWnd* desktop = nullptr;
    ConfigFile* config = nullptr;
    std::unique_ptr<CNewSoundEngine> soundEngine;
    std::unique_ptr<CMusicEngine> musicEngine;
    int guiSoundSource = -1;
    std::unique_ptr<CFrameGrabber> grabber;
    // The recording and replaying switches are the state of this object.
    std::unique_ptr<CInputRecording> inputRecording;
    bool grabbing = false;
    int32_t captureCounter = 0;
    int32_t frameLimit = kDefaultFrameLimit;
    int32_t rawMouseX = 0, rawMouseY = 0;
    // While an event is routed, the GUI cursor of the raw position
    // (cursorCacheRawX, cursorCacheRawY): every control asks for it.
    int32_t routingDepth = 0;
    mutable bool cursorCached = false;
    mutable int32_t cursorCacheRawX = 0, cursorCacheRawY = 0, cursorCacheX = 0, cursorCacheY = 0;
    void CacheCursor() const;
    // Inline: every control under the mouse asks during a routed event.
    bool CursorCacheHolds() const
    {
        return cursorCached && cursorCacheRawX == rawMouseX && cursorCacheRawY == rawMouseY;
    }
    uint8_t keyState[kKeyCount] = {};
    tvk::CString recordingFile;
    tvk::CString grabFolder;
    uint32_t randomSeed = 0;
    std::unique_ptr<tvk::CRandomLcg> random = std::make_unique<tvk::CRandomLcg>();
    int32_t lastGuiX = 0, lastGuiY = 0;
    bool inputBlocked = false;
    bool depthOrderDirty = false;

    // Beyond the data model: the GUI clock, time and the seams.
    jrx::CTimer* guiClock = nullptr;
    uint32_t guiTime = 0;
    std::function<void(uint32_t)> sleepMs;
    SFrameCalls frameCalls;
    CGUIRootWindow rootWindow;
    // Windows whose destroy request waits for a running modal loop, and the
    // owners of the dialogs running now.
    std::vector<CGUIWnd*> pendingDestroy;
    std::vector<const CGUICmdTarget*> dialogOwners;
};
