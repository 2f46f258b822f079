/*
 * Takes the window's events, runs queued commands, limits the frame rate and records what the GUI
 * asks for. Commands wait in a queue until event 1 runs them, one per event. BindWindow has to
 * come first for the title, the buffer swap and the quit message to reach a window. Timers,
 * shortcuts and dialogs are only kept in lists for callers to read back, and each dialog call
 * returns the one preset answer.
 */
#include "jrxkit/core/services/GUIWndManager.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "platform/Clock.h"
#include "platform/window/Messages.h"

#include <GL/gl.h>

CGUIWndManager::CGUIWndManager(const char*, const char*) {}

CGUIWndManager::~CGUIWndManager() = default;

int CGUIWndManager::OnEvent(int event, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e)
{
    // The observer runs before the event takes effect, so on a key event it still finds the old
    // key state. It also sees events that the switch ignores.
    if (eventObserver) eventObserver(event, a, b, c, d, e);
    switch (event) {
    case geRunCommand:
        if (!commands.empty()) {
            // Copied and popped before the handler runs, so a handler may queue more commands or
            // send event 1 itself without running this one twice. With no handler the command is
            // dropped.
            const SCommand command = commands.front();
            commands.pop_front();
            if (commandHandler) commandHandler(command);
        }
        break;
    case geQuit:
        // Counted even when the quit is refused or no window is bound.
        ++quitRequests;
        if (acceptQuit && window) plat::PostMessage(window->GetHandle(), 0x8002, 0, 0);
        break;
    case geKeyDown: keys[a & 0xFF] = 1; break;
    case geKeyUp: keys[a & 0xFF] = 0; break;
    default: break;
    }
    return 0;
}

void CGUIWndManager::BindWindow(DesktopWnd* bound, ConfigFile* config)
{
    window = bound;
    frameLimit = config && config->IsInt("fpslimit") ? config->GetInt("fpslimit") : 500;
}

void CGUIWndManager::StepTimers(jrx::CTimer& guiTimers)
{
    uint32_t elapsed = guiTimers.Elapsed();
    // A limit of 0 or less skips the wait, which also keeps the division below from dividing by
    // zero.
    if (frameLimit > 0) {
        // Whole milliseconds: a limit of 60 gives 16, the default 500 gives 2, and one above 1000
        // gives 0, which never waits.
        const uint32_t minimum = uint32_t(1000 / frameLimit);
        if (elapsed < minimum) {
            if (sleepMs)
                sleepMs(minimum - elapsed);
            else
                plat::SleepMs(minimum - elapsed);
            // The timer is read again instead of adding the requested wait, because a sleep can
            // last longer than asked.
            elapsed += guiTimers.Elapsed();
        }
    }
    lastStepMs = elapsed;
    guiTimers.Advance(elapsed);
}

void CGUIWndManager::QueueCommand(int command, int parameter, int extra)
{
    commands.push_back(SCommand{command, parameter, extra});
}

void CGUIWndManager::RenderPass()
{
    // The clear runs even without a bound window, so an OpenGL context must be current in either
    // case.
    ++renderedFrames;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawHandler) drawHandler();
    // Without a window the flag stays set, and the title is shown by the first pass after binding.
    if (window && rootWindow.titleChanged) {
        window->SetTitle(rootWindow.title);
        rootWindow.titleChanged = false;
    }
    if (window) plat::SwapBuffers(window->GetHandle());
}

void CGUIWndManager::RedrawPass() { RenderPass(); }

int CGUIWndManager::MessageBox(const std::u16string& text, const std::u16string& caption, int style)
{
    dialogCalls.push_back(SDialogCall{dkMessageBox, text, caption, style, {}});
    return dialogAnswer;
}

int CGUIWndManager::QuestionBox(const std::u16string& text, const std::u16string& caption, int style)
{
    dialogCalls.push_back(SDialogCall{dkQuestionBox, text, caption, style, {}});
    return dialogAnswer;
}

int CGUIWndManager::InputBox(const std::u16string& prompt, const std::u16string& caption, std::u16string& input)
{
    // The proposed text is copied into the record; the caller's string stays as it was, whatever
    // the answer.
    dialogCalls.push_back(SDialogCall{dkInputBox, prompt, caption, 0, input});
    return dialogAnswer;
}

CMemoryStats& CGUIWndManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "GUIWndManager");
    return stats;
}

CGUIWndManager::STimerRecord* CGUIWndManager::FindTimer(int id)
{
    // The pointer goes into the vector, so it must not be kept across AddTimer or RemoveTimer.
    for (STimerRecord& timer : timers)
        if (timer.id == id) return &timer;
    return nullptr;
}

int CGUIWndManager::AddTimer(int period, CGUICmdTarget* owner, TimerCallback callback, const char* name, bool repeating)
{
    // Ids only count up, so one left over from a removed timer cannot reach a newer timer.
    const int id = nextTimerId++;
    timers.push_back(STimerRecord{id, period, owner, name ? name : "", repeating, false, std::move(callback)});
    return id;
}

void CGUIWndManager::RestartTimer(int period, int id, bool repeating)
{
    if (STimerRecord* timer = FindTimer(id)) {
        timer->period = period;
        timer->repeating = repeating;
        // Restarting also lifts an earlier stop, so HasTimer answers true again.
        timer->stopped = false;
    }
}

void CGUIWndManager::StopTimer(int id)
{
    if (STimerRecord* timer = FindTimer(id)) timer->stopped = true;
}

void CGUIWndManager::RemoveTimer(int id)
{
    std::erase_if(timers, [id](const STimerRecord& timer) { return timer.id == id; });
}

bool CGUIWndManager::HasTimer(int id) const
{
    for (const STimerRecord& timer : timers)
        if (timer.id == id) return !timer.stopped;
    return false;
}

int CGUIWndManager::AddAccelerator(int key, int modifiers, CGUICmdTarget* target, AcceleratorCallback callback,
                                   bool runWhenDisabled, std::function<void(int id)> forget)
{
    const int id = nextAcceleratorId++;
    accelerators.push_back(
        SAcceleratorRecord{id, key, modifiers, target, std::move(callback), runWhenDisabled, std::move(forget)});
    return id;
}

void CGUIWndManager::RemoveAccelerator(int id)
{
    for (auto it = accelerators.begin(); it != accelerators.end(); ++it) {
        if (it->id != id) continue;
        // Taken out first: the window's forget may remove further shortcuts.
        const SAcceleratorRecord record = std::move(*it);
        accelerators.erase(it);
        if (record.forget) record.forget(id);
        // The search must end here: the erase made the iterator invalid, and forget may have
        // changed the list further.
        return;
    }
}

int CGUIWndManager::ShowDialog(int kind, int dialog, const char* caption, const char* text, CGUICmdTarget* owner,
                               void* context)
{
    return RunDialog(kind, dialog, -1, -1, caption, text, owner, context, deShowDialog);
}

int CGUIWndManager::RunDialog(int kind, int dialog, int x, int y, const char* caption, const char* text,
                              CGUICmdTarget* owner, void* context)
{
    return RunDialog(kind, dialog, x, y, caption, text, owner, context, deRunDialog);
}

int CGUIWndManager::MessageBox(int kind, int dialog, const char* captionKey, const char* textKey, CGUICmdTarget* owner,
                               void* context, bool localise)
{
    const int answer = RunDialog(kind, dialog, -1, -1, captionKey, textKey, owner, context, deMessageBox);
    // RunDialog appends exactly one record with localise false, so the last one belongs to this
    // call.
    dialogRuns.back().localise = localise;
    return answer;
}

int CGUIWndManager::RunDialog(int kind, int dialog, int x, int y, const char* caption, const char* text,
                              CGUICmdTarget* owner, void* context, EDialogEntry entry)
{
    // The public dialog calls that take a kind all end here, with entry telling which was used.
    // Null strings become empty ones, as std::string cannot be built from null.
    dialogRuns.push_back(
        SDialogRun{entry, kind, dialog, x, y, caption ? caption : "", text ? text : "", owner, context, false});
    return dialogAnswer;
}
