#pragma once
// The harness every game-window test drives its windows with, as a player
// would: a headless 1280 x 960 desktop window whose GUI manager is the
// shared layer's (initialised and started, with its dialogs and tooltip), a
// running application, the packed game data as the global file system and
// the localisation pack, and clocks that move only with the frames: every
// reading of the application's counter moves it 10 ms, the GUI timers run in
// the application's GUI clock (inside modal loops too) and each frame of
// StepFrames moves the GUI time by kFrameMs.
//
// Input goes through the desktop window's input handlers, which turn it into
// CGUIWndManager::OnEvent as in the program, to the centre of a control named in a shown window; a name that
// matches no visible, enabled control fails the test and sends nothing.
// Frames run the GUI's passes (no drawing: there is no context); the
// commands windows post with DesktopWnd::PostCommand are taken by the test
// (TakeCommands) instead of being run. Answers to modal runs are given
// ahead: each runs on the first frame of a modal loop (a dialog or a window
// running its own loop) after the previous answer.
//
// One harness at a time (the GUI manager and the application are the
// process's). Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "jrxkit/gui/tests/ModalTestDoubles.h"

class CGUIWnd;
namespace tvk {
class CMLString;
}
class CVyxBasicWndManager;
namespace tvk {
class CFatVirtualFileSystem;
}

namespace wndtest {

// What a text shows: its wide text, the one the renderer draws (ASCII
// narrowed); empty when only an 8-bit text is set, which nothing draws.
std::string ShownText(const tvk::CMLString& text);
// The caption of a control; empty for null.
std::string ShownText(const CGUIWnd* control);

class CWindowHarness {
public:
    static constexpr int kGuiWidth = 1280;
    static constexpr int kGuiHeight = 960;
    // Each frame moves both clocks by this much.
    static constexpr int kFrameMs = 20;
    // A modal loop still running after this many frames without an answer
    // fails the test and is ended.
    static constexpr int kStuckFrames = 300;

    // `manager` null: the shared layer's own manager; a given one (a
    // derived game manager) is owned by the desktop window. Fails the test
    // when the game data or the localisation pack cannot be opened.
    explicit CWindowHarness(CVyxBasicWndManager* manager = nullptr);
    ~CWindowHarness();
    CWindowHarness(const CWindowHarness&) = delete;
    CWindowHarness& operator=(const CWindowHarness&) = delete;

    // ---- Windows ----
    // The first control named `name` (exact) in the shown registered windows,
    // topmost window first; null when none.
    CGUIWnd* Find(const char* name) const;
    // Find, when the control and every ancestor are shown and it is enabled;
    // otherwise a test failure and null.
    CGUIWnd* Target(const char* name) const;
    // The absolute centre of a control.
    static void CentreOf(const CGUIWnd& control, int& x, int& y);
    // What a control localised in `section` draws for `key`: the pack's
    // text as ShownText narrows it, the key itself when the pack lacks it.
    std::string LocalisedText(const char* section, const char* key) const;

    // ---- Input, each to the centre of the named control ----
    // False (and a failure) when the name matches no visible, enabled control.
    bool Click(const char* name);
    bool DoubleClick(const char* name);
    bool RightClick(const char* name);
    // A double click at an absolute screen point, where a control's own
    // name would be ambiguous (a row's text, say).
    void DoubleClickAt(int x, int y);
    bool Wheel(const char* name, int notches);
    // Presses on `from`, moves in steps to `to`, releases there.
    bool Drag(const char* from, const char* to);
    // Key press and release with the character it types (0 for none).
    void Key(int key, char16_t character = 0);
    // Each character as its key (letters by their upper-case codes).
    void Type(const std::u16string& text);
    void MouseTo(int x, int y);

    // ---- Frames, commands and modal runs ----
    void StepFrames(int frames = 1);
    // The commands posted since the last call, oldest first; the queue is
    // emptied (the commands are not run).
    std::vector<SGUICommand> TakeCommands();
    // Queues the answer to the next modal run: a key, or a click on a
    // control of the running dialog.
    void AnswerWithKey(int key, char16_t character = 0);
    void AnswerWithClick(const char* name);
    // Runs `step` on the next frame of a modal loop.
    void AnswerWith(std::function<void()> step);
    bool HasPendingAnswers() const { return !answers.empty(); }

    DesktopWnd& GetDesktop() { return *desktop; }
    CVyxBasicWndManager& GetManager() { return *manager; }
    ConfigFile& GetConfig() { return config; }
    BasicApp& GetApp() { return app; }

private:
    bool PressAt(const char* name, bool rightButton, int presses);
    void PressAtPoint(int x, int y, bool rightButton, int presses);
    // Runs on every frame of the application, also inside modal loops.
    void OnFrameTimer();
    bool IsModalRunning() const;

    guitest::SteppingCounter counter;
    BasicApp app{nullptr, "", &counter};
    ConfigFile config;
    std::unique_ptr<tvk::CFatVirtualFileSystem> archive;
    std::unique_ptr<DesktopWnd> desktop;
    CVyxBasicWndManager* manager = nullptr;  // the desktop's
    CGUIWnd* driver = nullptr;               // the manager's; owns the frame timer
    std::deque<std::function<void()>> answers;
    int framesWithoutAnswer = 0;
};

}  // namespace wndtest
