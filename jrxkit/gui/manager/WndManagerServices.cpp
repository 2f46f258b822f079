// Set-up, sound, the frame (tick, passes, rendering), timers, accelerators,
// dialogs, system keys, console, hints, settings, cursors and the random
// seeds of the GUI window manager.
#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "jrxkit/core/CmdTerminal.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/manager/CursorList.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIInputDlgWnd.h"
#include "jrxkit/gui/controls/GUIToolTip.h"
#include "jrxkit/gui/keys/GUIAccelerator.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/system/FrameGrabber.h"
#include "jrxkit/gui/system/InputRecording.h"
#include "jrxkit/gui/system/GUITimer.h"
#include "jrxkit/gui/cursor/Cursor.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/Clock.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr int kConsoleKey = 192;  // the key left of 1 on a US keyboard
constexpr int kPrintKey = 42;
constexpr uint32_t kGUISoundGroup = 2;

tvk::CMLString WideText(const std::u16string& text)
{
    tvk::CMLString shown;
    shown.SetWide(tvk::CWString(text.c_str()));
    return shown;
}

// Opening the file first: the window reader's failure to open is a fatal
// report, and a missing dialog file must not end the game.
bool CanOpen(const char* fileName)
{
    // The probe stream closes when this function returns, so the file is free again before the
    // dialog's constructor reads it.
    const std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    return stream != nullptr;
}

// The input dialog from the game's window file, or null (logged) when the
// file cannot be opened or lacks the edit or one of its two buttons: a
// dialog without them could never be closed.
CGUIDialogWnd* CreateInputDialog(DesktopWnd* desktop)
{
    const char* fileName = CGUIInputDlgWnd::kFileName;
    if (!CanOpen(fileName)) {
        tvk::LogPrintf("Input dialog: cannot open %s; the plain dialog takes its place\n", fileName);
        return nullptr;
    }
    // Held by a unique_ptr until the controls are checked, so the early return below deletes the
    // incomplete dialog. Only a complete one is released to the caller, who then owns it.
    auto dialog = std::make_unique<CGUIInputDlgWnd>(fileName, desktop);
    if (!dialog->GetEditBox() || !dialog->FindChild("ButtonConfirm") || !dialog->FindChild("ButtonCancel")) {
        tvk::LogPrintf(
            "Input dialog: %s lacks \"EditBox\", \"ButtonConfirm\" or \"ButtonCancel\"; the plain dialog takes "
            "its place\n",
            fileName);
        return nullptr;
    }
    return dialog.release();
}

// Runs `hook` on `object` and, recursively, on the children `enters` lets in.
template <typename Hook, typename Enters>
void RunPass(CGUICmdTarget* object, Hook hook, Enters enters)
{
    // The hook runs on the starting object without asking `enters`; the callers test the top-level
    // window themselves, and only for being hidden. A disabled top-level window therefore still
    // gets its idle hook, while a disabled child is skipped with its whole subtree.
    hook(object);
    // The child count is read again on each turn, because a hook may add or remove children while
    // the pass runs.
    for (int i = 0; i < object->GetChildCount(); ++i) {
        auto* child = static_cast<CGUICmdTarget*>(object->GetChild(i));
        if (child && enters(child)) RunPass(child, hook, enters);
    }
}

bool Visible(const CGUICmdTarget* object) { return !object->IsHidden(); }
bool VisibleAndEnabled(const CGUICmdTarget* object) { return !object->IsHidden() && !object->IsDisabled(); }

}  // namespace

CGUIWndManager::CGUIWndManager(const char* first, const char* second)
    : inputRecording(std::make_unique<CInputRecording>())
{
    // Without an application the clock stays null until SetClock gives one.
    if (BasicApp* app = BasicApp::GetApp()) guiClock = &app->GetGuiTimers();
    // A virtual call in a constructor stops at this class, so a derived manager's CreateAudio does
    // not run here. SetSoundEngine is the way to put another engine in place afterwards.
    CreateAudio(first, second);
}

CGUIWndManager::~CGUIWndManager()
{
    // Windows call back into the manager while they go (timers, shortcuts,
    // focus): everything they reach must still exist.
    while (!windows.empty()) {
        // The last window is fetched afresh each time instead of iterating, since deleting one
        // window may change the list. It leaves the list before its destructor runs, so nothing
        // that walks the list meets a half-destroyed window.
        CGUIWnd* window = windows.back();
        UnregisterWindow(window);
        delete window;
    }
    consoleWindow = nullptr;
    grabber.reset();
    overlay.reset();
    // Also a virtual call that ends at this class: the derived part of the object is already gone
    // by now.
    ShutdownSound();
    timers.clear();  // each record takes its entry out of the clock
    accelerators.clear();
    commandTerminal.reset();
    cursors.reset();
}

void CGUIWndManager::CreateAudio(const char*, const char*)
{
    soundEngine = std::make_unique<CNewSoundEngine>();
    musicEngine = std::make_unique<CMusicEngine>();
}

void CGUIWndManager::SetSoundEngine(std::unique_ptr<CNewSoundEngine> engine) { soundEngine = std::move(engine); }

ConfigFile* CGUIWndManager::Options() const
{
    // The configuration given to Init wins; before Init, or when Init got null, the application's
    // own is used. The answer may still be null, and callers must handle that.
    if (config) return config;
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetConfig() : nullptr;
}

bool CGUIWndManager::SoundOption(const char* path, bool def)
{
    ConfigFile* options = Options();
    return options ? options->GetBoolDefault(path, def) : def;
}

void CGUIWndManager::InitSound()
{
    // Without an engine the GUI sound source keeps its value -1, which ShutdownSound takes as
    // nothing to release.
    if (!soundEngine) return;
    if (!SoundOption("nosound", false)) {
        StartSoundDevice();
        // The option is read a second time because StartSoundDevice sets it when every device
        // fails. In that case neither the music engine nor the GUI source is set up.
        if (!soundEngine->IsStarted() && SoundOption("nosound", false)) return;  // no device opened
        if (musicEngine) musicEngine->Init(soundEngine.get());
    }
    // Reached with "nosound" set from the start as well: the source is then created on an engine
    // that was never started.
    guiSoundSource = soundEngine->CreateSource(false);
    soundEngine->SetSourceGroups(guiSoundSource, kGUISoundGroup);
    soundEngine->SetSourceRelative(guiSoundSource, true);
}

// The device fall-backs: software when asked for; else the default device,
// the hardware one, and the software one as a last resort (remembered in
// "system/sw_sound"); when none opens, "nosound" is set.
void CGUIWndManager::StartSoundDevice()
{
    ConfigFile* options = Options();
    // Once the last resort below has set this option, a later start with the same options comes
    // straight here and no longer tries the other devices.
    if (SoundOption("system/sw_sound", false)) {
        soundEngine->StartSoftware();
        return;
    }
    // The order matters through the short circuit: the hardware device is tried only after the
    // default one has failed.
    if (soundEngine->Start(nullptr) || soundEngine->StartHardware()) return;
    if (soundEngine->StartSoftware()) {
        if (options) options->SetBool("system/sw_sound", true);
        return;
    }
    if (options) options->SetBool("nosound", true);
}

void CGUIWndManager::ShutdownSound()
{
    // The music engine was given a bare pointer to the sound engine in InitSound, so it is
    // stopped, shut down and deleted while the sound engine still exists. The GUI source likewise
    // has to be released before its engine goes. A second call finds null engines and source -1
    // and does nothing.
    if (musicEngine) musicEngine->Stop(false);
    if (soundEngine && guiSoundSource >= 0 && soundEngine->IsValidSource(guiSoundSource))
        soundEngine->ReleaseSource(guiSoundSource);
    guiSoundSource = -1;
    if (musicEngine) musicEngine->Shutdown(true);
    musicEngine.reset();
    soundEngine.reset();
}

void CGUIWndManager::Init(DesktopWnd* owner, ConfigFile* options)
{
    desktop = owner;
    // Stored before InitSound runs, since the sound options are read through Options, which
    // prefers this configuration.
    config = options;
    // The grabber is handed the clock held at this moment, so SetClock has to come before Init for
    // it to get that clock.
    grabber = std::make_unique<CFrameGrabber>(owner, guiClock);
    if (options && options->IsString("grab_folder")) grabber->SetFolder(options->GetString("grab_folder"));
    // The overlay starts with its title and centre text off; its title line
    // is the main window's title.
    overlay = std::make_unique<CGUIDiagOverlay>(owner);
    overlay->SetTitleShown(false);
    overlay->SetCentreShown(false);
    overlay->SetTitleText(rootWindow.title);
    if (options && options->IsString("record")) recordingFile = options->GetString("record");
    const bool replay = options && options->IsString("replay");
    // Replaying wins when both options are present: the file name from "record" is overwritten and
    // no recording starts.
    if (replay) recordingFile = options->GetString("replay");
    if (replay)
        inputRecording->StartReplay(recordingFile.CStr());
    else if (recordingFile.GetLength() > 0)
        inputRecording->StartRecording(recordingFile.CStr(), [] {
            const BasicApp* app = BasicApp::GetApp();
            return app ? app->GetFrameCount() : 0u;
        });
    // A replay needs the random numbers to repeat, so its seed is fixed; otherwise GetRandomSeed
    // decides, which a derived manager may replace.
    randomSeed = replay ? 0 : GetRandomSeed();
    random = std::make_unique<tvk::CRandomLcg>(randomSeed);
    InitSound();
    CreateToolTip();
    // CreateToolTip is virtual and may leave no tooltip. A tooltip that was made becomes an owned
    // window here, and the destructor deletes it with the others.
    if (toolTip) RegisterWindow(toolTip);
    if (options && options->IsString("grab")) grabFolder = options->GetString("grab");
    // An integer of 0 or less is kept as it is and switches the limit off in FrameTick; a missing
    // value or one of another type gives the default.
    frameLimit = options && options->IsInt("fpslimit") ? options->GetInt("fpslimit") : kDefaultFrameLimit;
}

void CGUIWndManager::CreateToolTip() { toolTip = new CGUIToolTip(desktop); }

// ---- Passes ----

void CGUIWndManager::UpdateWindows()
{
    // The loop walks a copy, because Update may register or remove windows and so invalidate
    // iterators of the real list. IsRegistered comes first in the test: a window removed earlier
    // in this loop may be deleted already and must not be touched. The other passes follow the
    // same pattern.
    for (CGUIWnd* window : std::vector<CGUIWnd*>(windows))
        if (IsRegistered(window) && !window->IsHidden()) window->Update();
}

void CGUIWndManager::IdlePass()
{
    // Done before the list is copied, so the pass does not start with windows that are destroyed
    // here.
    FlushPendingDestroys();
    for (CGUIWnd* window : std::vector<CGUIWnd*>(windows))
        if (IsRegistered(window) && !window->IsHidden())
            RunPass(
                window,
                [](CGUICmdTarget* object) {
                    if (object->IsIdleHookEnabled()) object->IdleHook();
                },
                VisibleAndEnabled);
}

void CGUIWndManager::UpdatePass()
{
    for (CGUIWnd* window : std::vector<CGUIWnd*>(windows)) {
        if (!IsRegistered(window) || window->IsHidden()) continue;
        RunPass(
            window,
            [](CGUICmdTarget* object) {
                if (object->IsUpdateHookEnabled()) object->UpdateHook();
            },
            Visible);
        // Marked dirty after the hooks, so the graphics tree is rebuilt from the state they left.
        // RenderFrame clears the mark once all windows are drawn.
        window->SetDirty(true);
        window->UpdateGraphicsTree();
    }
}

void CGUIWndManager::ExtraPass()
{
    for (CGUIWnd* window : std::vector<CGUIWnd*>(windows))
        if (IsRegistered(window) && !window->IsHidden())
            RunPass(
                window,
                [](CGUICmdTarget* object) {
                    if (object->IsExtraHookEnabled()) object->ExtraHook();
                },
                Visible);
}

void CGUIWndManager::RenderFrame()
{
    // Depths must be settled before anything is drawn, as the GUI parts are drawn with the depth
    // test on.
    if (depthOrderDirty) UpdateDepths();
    const float* background = desktop ? desktop->GetBackgroundColor() : nullptr;
    // A replaced viewport call also means there may be no GL context, so it switches off every
    // direct GL call on this path: the clear here, the backdrop, and RenderGuiPart in
    // RenderWindow.
    if (!frameCalls.viewport) {
        glClearColor(background ? background[0] : 0.0f, background ? background[1] : 0.0f,
                     background ? background[2] : 0.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    int drawn[4] = {};
    // ShownWindowsBox uses the desktop without a check, so the desktop test has to stay in front
    // of it.
    const bool backdropShows = desktop && !frameCalls.viewport && ShownWindowsBox(drawn);
    if (backdropShows) backdrop.FillAround(*desktop, drawn);
    // From the last entry to the first, so index 0 ends up on top. This walks the real list,
    // unlike the passes: a window must not be registered or removed while it is being drawn.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (!(*it)->IsHidden()) RenderWindow(*it);
    // Cleared in a separate loop after all drawing, so every window sees the marks of the others
    // unchanged during the frame. Hidden windows lose their mark too.
    for (CGUIWnd* window : windows) window->SetDirty(false);
    // A 3D view's clear reaches beyond its viewport, over the bars too.
    if (backdropShows) backdrop.FillBars(*desktop);
    if (overlay) overlay->Render();
    RenderOverlay();
    RenderCursor();
    // The title is passed on only after a change, not on every frame.
    if (desktop && rootWindow.titleChanged) {
        desktop->SetTitle(rootWindow.title);
        rootWindow.titleChanged = false;
    }
    // The grabber reads the finished frame from the back buffer, whose
    // content is undefined once swapped.
    if (grabber) grabber->Step();
    // Without a replaced call the swap needs a real window handle; a desktop without one ends the
    // frame here.
    if (frameCalls.swap)
        frameCalls.swap();
    else if (desktop && desktop->GetHandle())
        plat::SwapBuffers(desktop->GetHandle());
}

void CGUIWndManager::Viewport(int x, int y, int width, int height)
{
    if (frameCalls.viewport)
        frameCalls.viewport(x, y, width, height);
    else
        glViewport(x, y, width, height);
}

bool CGUIWndManager::ShownWindowsBox(int box[4]) const
{
    // The box starts inside out, with the low edges at the desktop's size and the high ones at 0,
    // so the first shown window sets all four. In an 800 x 600 desktop, windows at x 100 with
    // width 200 and at x 250 with width 300 give left 100, right 550 and thus width 450.
    int left = desktop->GetWidth(), bottom = desktop->GetHeight(), right = 0, top = 0;
    for (const CGUIWnd* window : windows) {
        if (window->IsHidden()) continue;
        int rect[4] = {};
        window->GetWindowRect(rect);
        left = std::min(left, rect[0]), bottom = std::min(bottom, rect[1]);
        right = std::max(right, rect[0] + rect[2]), top = std::max(top, rect[1] + rect[3]);
    }
    // With no window shown the edges are still inside out, for example left 800 and right 0; they
    // become an empty box instead of a negative width.
    if (right <= left || top <= bottom) left = right = bottom = top = 0;
    box[0] = left, box[1] = bottom, box[2] = right - left, box[3] = top - bottom;
    // The answer tells only whether a backdrop texture is set; an empty box still gives true when
    // there is one.
    return !backdrop.GetTexture().empty();
}

void CGUIWndManager::GuiViewport()
{
    int rect[4] = {};
    desktop->GetGuiViewport(rect);
    Viewport(rect[0], rect[1], rect[2], rect[3]);
}

void CGUIWndManager::RenderWindow(CGUIWnd* window)
{
    int rect[4] = {};
    window->GetWindowRect(rect);
    // The 3D part is drawn in the window's own rectangle. The GUI part then switches to the
    // viewport shared by all windows, so RenderAfter runs with whichever of the two was set last.
    Viewport(rect[0], rect[1], rect[2], rect[3]);
    window->RenderBefore3D();
    window->Render3D();
    // A window whose style is 0 has no GUI part: Render, the GUI viewport and the scissor reset
    // are all skipped.
    if (window->GetDummyStyle() != 0) {
        if (desktop) {
            GuiViewport();
            // Opens the scissor to the whole desktop, so a smaller box left by earlier drawing
            // does not clip this window.
            Scissor(0, 0, desktop->GetWidth(), desktop->GetHeight());
        }
        if (frameCalls.viewport)
            window->Render();
        else
            RenderGuiPart(window);
    }
    window->RenderAfter();
}

// The GUI part of a window: an orthographic projection over the GUI extents,
// no lighting, depth testing with less-or-equal; the state is restored.
void CGUIWndManager::RenderGuiPart(CGUIWnd* window)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (desktop)
        glOrtho(desktop->GetOrthoLeft(), desktop->GetOrthoRight(), desktop->GetOrthoBottom(), desktop->GetOrthoTop(),
                0.0, 4096.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    window->Render();
    // GL_LESS is GL's default depth function. Lighting is turned on again only if it was on
    // before.
    glDepthFunc(GL_LESS);
    if (lighting) glEnable(GL_LIGHTING);
    // Scissor leaves the test enabled. It must be off before the next window's 3D part and the
    // next frame's glClear, which GL would otherwise clip to the last box.
    glDisable(GL_SCISSOR_TEST);
}

// While the system cursor is hidden, the pointer is drawn into the frame
// over everything else (so grabbed frames show it too).
void CGUIWndManager::RenderCursor()
{
    if (!cursors || !cursors->IsSystemCursorHidden() || !desktop) return;
    // The last window may have left its own rectangle as the viewport, so the GUI one is set again
    // to match the projection below.
    GuiViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(desktop->GetOrthoLeft(), desktop->GetOrthoRight(), desktop->GetOrthoBottom(), desktop->GetOrthoTop(), -1.0,
            1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cursors->DrawCursorOnWindow();
}

void CGUIWndManager::Scissor(int x, int y, int width, int height)
{
    if (frameCalls.scissor) {
        frameCalls.scissor(x, y, width, height);
        return;
    }
    glScissor(x, y, width, height);
    // The test stays on after this call; RenderGuiPart turns it off when the window is done.
    glEnable(GL_SCISSOR_TEST);
}

// ---- Frame tick ----

void CGUIWndManager::FrameTick(jrx::CTimer& clock)
{
    uint32_t elapsed = clock.Elapsed();
    // A negative limit counts as none, like 0.
    if (frameLimit > 0) {
        // Integer division: a limit of 60 gives 16 ms, which is slightly more than 60 frames a
        // second, and the default 500 gives 2 ms. Above 1000 the period is 0 and the tick never
        // sleeps.
        const uint32_t period = uint32_t(1000 / frameLimit);
        if (elapsed < period) {
            if (sleepMs)
                sleepMs(period - elapsed);
            else
                plat::SleepMs(period - elapsed);
            // The sleep is measured, not assumed, since a system sleep may last longer than asked.
            // With a period of 16 and 10 ms elapsed, 6 ms are requested; if 8 pass, the frame
            // counts as 18.
            elapsed += clock.Elapsed();
        }
    }
    clock.Advance(elapsed);
    // The GUI time gets the same amount as the clock, so the two advance in step.
    AdvanceGuiTime(elapsed);
}

void CGUIWndManager::SetFpsValue(float value)
{
    if (overlay) overlay->SetFps(value);
}

// ---- Accelerators ----

int CGUIWndManager::AddAccelerator(int key, int modifiers, CGUICmdTarget* window, AcceleratorCallback callback,
                                   bool runWhenDisabled)
{
    const int id = nextAcceleratorId++;
    accelerators.push_back(
        std::make_unique<CGUIAccelerator>(id, key, modifiers, window, std::move(callback), runWhenDisabled));
    return id;
}

void CGUIWndManager::RemoveAccelerator(int id)
{
    const auto it = std::find_if(accelerators.begin(), accelerators.end(),
                                 [id](const auto& entry) { return entry->GetId() == id; });
    if (it == accelerators.end()) return;
    // Taken out first: the window's forget may remove further shortcuts.
    const std::unique_ptr<CGUIAccelerator> entry = std::move(*it);
    // The record itself lives on in the local pointer and is deleted when the function returns,
    // after the window has been told. `it` must not be used after this line.
    accelerators.erase(it);
    entry->NotifyRemoval();
}

// ---- Dialogs ----

CGUIDialogWnd* CGUIWndManager::GetDialog(int index)
{
    // Guarantees that slot 0 exists, since the next line sends every bad index there. With two
    // slots, index 5 therefore answers dialog 0.
    if (dialogs.empty()) dialogs.push_back(nullptr);
    if (index < 0 || index >= int(dialogs.size())) index = 0;
    if (!dialogs[size_t(index)]) {
        CGUIDialogWnd* dialog = CreateDialog(index);
        // The slot is filled before the window is registered, so a GetDialog call made during
        // registration finds this dialog and does not create another. The table only points at it;
        // the window list owns it.
        dialogs[size_t(index)] = dialog;
        RegisterWindow(dialog);
    }
    return dialogs[size_t(index)];
}

CGUIDialogWnd* CGUIWndManager::CreateDialog(int index)
{
    // Falls through to the plain dialog when the input dialog could not be built, so slot 1 is
    // filled either way.
    if (index == kInputDialog)
        if (CGUIDialogWnd* input = CreateInputDialog(desktop)) return input;
    return new CGUIDialogWnd(desktop, true);
}

void CGUIWndManager::CreateDefaultDialogs()
{
    for (int index = 0; index < 2; ++index) {
        // GetDialog replaces indexes beyond the table with 0, so each slot has to exist before it
        // is asked for.
        dialogs.push_back(nullptr);
        GetDialog(index);
    }
}

int CGUIWndManager::ShowDialog(int kind, int dialog, const tvk::CMLString& caption, const tvk::CMLString& text,
                               CGUICmdTarget* owner, void* context)
{
    const CGUIDialogWnd* window = GetDialog(dialog);
    if (!window) return 0;
    return RunDialog(kind, dialog, window->GetPosX(), window->GetPosY(), caption, text, owner, context);
}

int CGUIWndManager::RunDialog(int kind, int dialog, int x, int y, const tvk::CMLString& caption,
                              const tvk::CMLString& text, CGUICmdTarget* owner, void* context)
{
    CGUIDialogWnd* window = GetDialog(dialog);
    if (!window) return 0;
    // The previous focus is kept in the dialog itself, so a different dialog opened from within
    // this one restores the focus to this one when it ends.
    window->SetSavedFocus(focusWindow);
    focusWindow = window;
    // Null owners are listed too, which lets IsDialogRunning count boxes opened without an owner.
    dialogOwners.push_back(owner);
    const int answer = window->DoModal(kind, x, y, caption, text, context);
    // Removes one entry for this owner, not all of them: with dialogs nested on the same owner,
    // the outer one's entry stays until it ends as well.
    dialogOwners.erase(std::find(dialogOwners.begin(), dialogOwners.end(), owner));
    // The dialog may have gone with a destroy request of its own.
    focusWindow = IsRegistered(window) ? window->GetSavedFocus() : nullptr;
    if (owner && owner->IsHidden()) owner->Show();
    return answer;
}

int CGUIWndManager::MessageBoxText(const std::u16string& text, const std::u16string& caption, int buttons, int fallback)
{
    constexpr int kAnyButton = gdCancel | gdConfirm | gdYes | gdNo | gdAbort | gdRetry | gdFail;
    // Other bits in `buttons` are kept; the fallback is only added to them.
    if (!(buttons & kAnyButton)) buttons |= fallback;
    return ShowDialog(buttons, kMessageDialog, WideText(caption), WideText(text), nullptr, nullptr);
}

int CGUIWndManager::InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input)
{
    // The input dialog edits an 8-bit string, one byte per unit, and writes
    // it back however it ends: the result bits tell OK from Cancel.
    std::string narrow;
    // Only the low byte of each unit survives: U+0141 becomes 0x41, the letter A. That is why the
    // result is compared with this copy before anything is written back.
    for (const char16_t unit : input) narrow += char(unit & 0xFF);
    tvk::CString target(narrow.c_str());
    // Without the default dialogs made yet, slot 1 would be out of the
    // table and the message dialog would stand in.
    if (dialogs.size() <= size_t(kInputDialog)) dialogs.resize(kInputDialog + 1, nullptr);
    const int answer =
        ShowDialog(gdConfirm | gdCancel, kInputDialog, WideText(caption), WideText(prompt), nullptr, &target);
    // An untouched text keeps the units the byte copy could not hold.
    if (!target.Equals(narrow.c_str())) {
        input.clear();
        // The cast through uint8_t keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9, where a
        // signed char would give U+FFE9.
        for (const char* byte = target.CStr(); *byte; ++byte) input += char16_t(uint8_t(*byte));
    }
    return answer;
}

int CGUIWndManager::MessageBox(int kind, int dialog, const char* captionKey, const char* textKey, CGUICmdTarget* owner,
                               void* context, bool localise)
{
    tvk::CMLString caption(captionKey ? captionKey : ""), text(textKey ? textKey : "");
    if (localise) {
        // The dialog is fetched, and created if needed, before it is shown, because its name is
        // the section in which the keys are looked up.
        const CGUIDialogWnd* window = GetDialog(dialog);
        const char* section = window ? window->GetName().CStr() : "";
        LocalizationPack* pack = desktop ? desktop->GetLocalizationPack() : nullptr;
        // A null key stays an empty text and is not looked up.
        if (captionKey) caption.Localize(section, pack, false);
        if (textKey) text.Localize(section, pack, false);
    } else {
        caption.WidenPlain();
        text.WidenPlain();
    }
    return ShowDialog(kind, dialog, caption, text, owner, context);
}

// ---- Localisation, settings, hints ----

void CGUIWndManager::RelocaliseWindows()
{
    for (CGUIWnd* window : windows)
        if (window != toolTip) window->UpdateTexts("", false);
    // Runs last because the tooltip's text comes from the windows, which have their new texts only
    // now.
    UpdateHint();
}

int CGUIWndManager::LoadWindowSettings(ConfigFile* node)
{
    if (!node) return 0;
    for (CGUIWnd* window : windows) {
        ConfigFile* child = node->FindStruct(window->GetName().CStr());
        if (!child) continue;
        // The first failing window ends the loop, so the windows after it keep their present
        // settings. A window without an entry in the node is no failure.
        if (const int answer = window->LoadSettings(child)) return answer;
    }
    return 0;
}

int CGUIWndManager::SaveWindowSettings(ConfigFile* node)
{
    if (!node) return 0;
    for (CGUIWnd* window : windows) {
        if (!window->SavesSettings()) continue;
        // Only windows that save settings reach this call, so the others leave no empty entries in
        // the file.
        ConfigFile* child = node->GetStruct(window->GetName().CStr(), true);
        if (!child) continue;
        if (const int answer = window->SaveSettings(child)) return answer;
    }
    return 0;
}

void CGUIWndManager::UpdateHint()
{
    const int x = GetCursorX(), y = GetCursorY();
    for (CGUIWnd* window : windows) {
        // The first window that passes decides. The tooltip is left out, or it would hide the
        // window beneath it from the search when it lies under the mouse.
        if (window->IsHidden() || window == toolTip || !window->HitTest(x, y, true)) continue;
        const tvk::CMLString hint = window->GetHintAt(x, y);
        // A window without a hint ends the search too, so the hint of a window it covers does not
        // show through.
        if (!hint.CStr()[0] || !toolTip) return;
        toolTip->SetCaption(hint, false);
        toolTip->PlaceAtCursor();
        ConfigFile* options = Options();
        const char* path = options ? options->GetStringDefault("mouseover_hints", "") : "";
        // The option holds the path of another option, not the switch itself: if "mouseover_hints"
        // is "gui/hints", the boolean at "gui/hints" decides. No options, an empty path or a
        // missing boolean all allow the hint.
        const bool allowed = !options || !path || !*path || options->GetBoolDefault(path, true);
        if (allowed) toolTip->Show();
        return;
    }
}

bool CGUIWndManager::IsPointOverControls(CGUIWnd* window, int x, int y)
{
    for (CGUIWnd* other : windows) {
        if (other->IsHidden()) continue;
        const bool over = other->IsPointOverChildren(x, y);
        // The search goes from the top down and stops at `window`, so only it and the windows
        // above it count. A hidden `window` is passed over earlier, and null never matches; in
        // both cases every visible window is asked.
        if (other == window) return over;
        if (over) return true;
    }
    return false;
}

// ---- System keys and console ----

int CGUIWndManager::OnSystemKey(int key, int, int)
{
    // The modifiers come from the manager's key-state table, not from the arguments, so the table
    // must be up to date before this is called.
    const bool alt = IsKeyDown(plat::VK_MENU), control = IsKeyDown(plat::VK_CONTROL);
    const bool shift = IsKeyDown(plat::VK_SHIFT);
    if (alt && control) {
        switch (key) {
        case 'F':
            if (overlay) overlay->ToggleFps();
            return 0;
        case 'I':
            if (overlay) {
                overlay->ToggleTitle();
                overlay->ToggleCentre();
                overlay->ToggleRows();
            }
            return 0;
        case 'P':
            if (desktop) desktop->SaveScreenshot(0);
            return 0;
        case 'T':
            if (desktop) desktop->SaveScreenshot(1);
            return 0;
        // Other keys held with Alt+Ctrl go on to the checks below, so the print key works with any
        // modifiers.
        default: break;
        }
    }
    if (key == kPrintKey) {
        if (desktop) desktop->SaveScreenshot(1);
        return 0;
    }
    if (key == kConsoleKey && !alt && !control && !shift) {
        // The console is opt-in: without options, or without this entry, the key does not toggle
        // it.
        ConfigFile* options = Options();
        if (options && options->GetBoolDefault("enable_system_console", false)) ToggleConsole();
    }
    return 1;
}

void CGUIWndManager::ToggleConsole()
{
    if (!consoleWindow) return;
    if (consoleWindow->IsHidden())
        consoleWindow->Show();
    else
        consoleWindow->Hide();
}

void CGUIWndManager::RunCommand(int command, void*, int)
{
    if (command == 0) ExecuteConsoleLine();
}

void CGUIWndManager::ExecuteConsoleLine()
{
    // Copied into a string of its own, since a window that handles the command may print to the
    // console and change its last line.
    const std::string line = consoleWindow ? std::string(consoleWindow->GetLastLine().CStr()) : std::string();
    bool handled = false;
    for (CGUIWnd* window : std::vector<CGUIWnd*>(windows))
        if (IsRegistered(window) && !window->IsHidden() && !window->IsDisabled())
            handled = window->OnConsoleCommand(line.c_str());
    if (commandTerminal && commandTerminal->Execute(line.c_str()) == 0) handled = true;
    if (!handled) {
        tvk::CMLString answer("> ???");
        PrintToConsole(answer.WidenPlain(), false);
    }
}

void CGUIWndManager::SetCommandTerminal(std::unique_ptr<CmdTerminal> terminal)
{
    commandTerminal = std::move(terminal);
}

void CGUIWndManager::PrintToConsole(const tvk::CMLString& line, bool hypertext)
{
    if (consoleWindow) consoleWindow->PrintLine(line, hypertext);
}

// ---- Cursors ----

int CGUIWndManager::LoadCursors(const char* fileName, const char*)
{
    // The explicit reset is needed because the assignment below builds the new object before it
    // deletes the old one.
    cursors.reset();  // the old manager's timer stops before the new one starts
    cursors = std::make_unique<CCursor>(desktop, BasicApp::GetApp());
    CCursorList list;
    jrx::CMDSArchive archive(nullptr, fileName, 0);
    const int result = list.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup);
    // Handed over whatever the result was, and before the cursors are registered from the list.
    cursors->GetDefinitions() = std::move(list.cursors);
    cursors->RegisterListedCursors(1);
    return result;
}

void CGUIWndManager::SetCursor(const char* name)
{
    if (cursors) cursors->SetCursor(name);
}

// ---- Random seeds and memory ----

std::unique_ptr<tvk::CRandomLcg> CGUIWndManager::NewRandom()
{
    // Each call advances the manager's own sequence, so the generators handed out depend on the
    // order of the calls. A replay, which starts from seed 0, gets the same ones only if that
    // order is the same.
    return random ? std::make_unique<tvk::CRandomLcg>(random->Next()) : nullptr;
}

CMemoryStats& CGUIWndManager::ReportMemory(CMemoryStats& stats) const
{
    for (const CGUIDialogWnd* dialog : dialogs)
        if (dialog) dialog->ReportMemory(stats);
    if (toolTip) toolTip->ReportMemory(stats);
    // Dialogs and the tooltip are registered windows as well; they were reported above and are
    // left out here so that they are not counted twice.
    for (const CGUIWnd* window : windows)
        if (window != toolTip && std::find(dialogs.begin(), dialogs.end(), window) == dialogs.end())
            window->ReportMemory(stats);
    // The engines are listed by name with size 0, so the report shows that they exist but not what
    // they use.
    if (soundEngine) stats.Add(0, "Sound");
    if (musicEngine) stats.Add(0, "Music");
    // Counts the object and its dialog table only: two dialogs add two pointers, 16 bytes on a
    // 64-bit build.
    stats.Add(int32_t(sizeof(*this) + sizeof(void*) * dialogs.size()), "GUIWndManager");
    return stats;
}
