#pragma once
// The mouse cursor manager: up to 256 named cursors loaded from static
// ".cur" and animated ".ani" files, shown as the system's colour cursor over
// the main window. Animated cursors are stepped every 17 ms by a callback of
// an independent timer, on that timer's thread, so they keep moving while
// the main thread is busy drawing; the display only accepts a cursor from
// the main thread, so the step posts the frame to the desktop window, which
// shows it when it pumps its messages (one frame waits at most; the step
// posts no more until it is shown). Selecting, adding and destroying run on
// the main thread and change the cursors under the timer's lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/gui/cursor/CursorFile.h"
#include "jrxkit/gui/cursor/SoftCursor.h"

class BasicApp;
class DesktopWnd;
class IndependentTimer;

namespace plat {
struct ColorCursor;
}

class CCursor : public CSoftCursor {
public:
    static constexpr int kSlotCount = 256;
    static constexpr uint32_t kStepMs = 17;

    struct SIcon {
        plat::ColorCursor* handle = nullptr;  // owned
        int rate = 0;                         // ticks the frame stays beyond its first
        int counter = 0;
        plat::CursorImage image;  // what DrawCursorOnWindow draws
        unsigned texture = 0;     // its OpenGL texture, made at the first draw
    };

    struct SCursor {
        int index = -1;
        tvk::CString name;
        int frameCount = 0;
        int currentFrame = 0;
        int hotX = 0, hotY = 0;
        bool animated = false;
        tvk::CString file;
        std::vector<std::unique_ptr<SIcon>> frames;
        ~SCursor();
    };

    // `desktop` (borrowed, may be null in tests) is the main window whose
    // pointer the cursor is. With `independentTimer` the animation runs on
    // the timer's thread; without it nothing steps it but StepAnimation.
    CCursor(DesktopWnd* desktop, BasicApp* app, bool independentTimer = true);
    // Stops the timer, then frees every frame and cursor.
    ~CCursor() override;

    // Loads `file` ("cur" or "ani" extension, exactly so) from the global file
    // system into the first free slot under `name`; the slot, or -1 when the
    // file cannot be read or is damaged, has another extension or every slot
    // is used.
    int AddCursor(const char* file, const char* name) override;
    // FindCursor, then SelectCursor. -1 (current cursor kept) without such
    // a cursor.
    int SetCursor(const char* name) override;
    // Hides the system cursor (once) until the next selection.
    void ResetCursor() override { HideSystemCursor(); }
    int FindCursor(const char* name) const override;

    // Makes the cursor in slot `index` current at its frame 0 and shows the
    // system cursor again if it was hidden. The previous cursor's slot (0
    // when there was none), or -1 for an index outside 0..255.
    int SelectCursor(int index);
    void HideSystemCursor();
    bool IsSystemCursorHidden() const { return systemHidden; }
    // Calls AddCursor for every definition in list order when `loadFlag` is 1.
    void RegisterListedCursors(int loadFlag);

    // One animation tick (the timer calls it under its lock): the current
    // animated cursor's frame stays for its rate plus one ticks, then the
    // next follows (after the last, the first). Then the frame is posted to
    // the main window unless one still waits there.
    void StepAnimation();
    // Main thread: shows the current frame as the system cursor when the
    // pointer is inside the active main window (the posted frame arrives
    // here). False when it set nothing.
    bool ShowCurrentFrame();
    // Main thread, with the main window's context current and its GUI
    // projection set: draws the current frame at the pointer as a textured
    // quad, under the same condition as ShowCurrentFrame.
    void DrawCursorOnWindow();

    const SCursor* GetCurrent() const { return current; }
    const SCursor* GetCursorAt(int index) const;
    int GetDefaultFrameRate() const { return defaultFrameRate; }
    BasicApp* GetApp() const { return app; }

private:
    static void OnTimer(int id, void* self);
    bool LoadFrames(const char* file, bool animated, SCursor& cursor);
    bool PointerInMainWindow() const;
    SIcon* CurrentIcon() const;
    void LockCursors() const;
    void UnlockCursors() const;

    DesktopWnd* desktop;
    BasicApp* app;
    std::unique_ptr<IndependentTimer> timer;
    int timerId = -1;
    SCursor* current = nullptr;
    std::vector<std::unique_ptr<SCursor>> cursors;
    bool systemHidden = false;
    int defaultFrameRate = 0;
    bool framePosted = false;          // a posted frame waits for the main thread
    const SIcon* shownIcon = nullptr;  // the frame last made the system cursor
};
