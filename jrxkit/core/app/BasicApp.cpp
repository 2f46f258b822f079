#include "jrxkit/core/app/BasicApp.h"

#include "jrxkit/core/app/StderrLog.h"
#include "jrxkit/core/config/CommandLine.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/system/InputRecording.h"
#include "jrxkit/core/timers/FrameClock.h"
#include "jrxkit/core/timers/Timer.h"
#include "platform/SystemInfo.h"
#include "platform/Termination.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using plat::Message;
using plat::PM_NOREMOVE;
using plat::PM_REMOVE;

namespace {

BasicApp* gApp = nullptr;

constexpr const char* kConfigFile = "config.cfg";

// Image-library messages are not shown to the player; failed loads are
// reported by the loaders themselves.
void IgnoreImageLibraryMessage(FREE_IMAGE_FORMAT, const char*) {}

bool IsKeyDownMessage(uint32_t message) { return message == plat::WM_KEYDOWN || message == plat::WM_SYSKEYDOWN; }

}  // namespace

BasicApp::BasicApp(void* inst, const char* line, const jrx::IPerfCounter* counter)
    : frameClock(std::make_unique<jrx::CFrameClock>(counter)),
      guiTimers(std::make_unique<jrx::CTimer>(frameClock.get())),
      appClock(std::make_unique<jrx::CTimer>(frameClock.get())),
      windows(new SWindowRecord),
      instance(inst),
      commandLine(line)
{
    gApp = this;
    windows->next = windows->previous = windows;
    fpsTimerId = appClock->AddTimer(1000, false, OnFpsTimer, this);
}

BasicApp::~BasicApp()
{
    appClock->RemoveTimer(fpsTimerId);
    if (startMeasurementId >= 0) appClock->RemoveMeasurement(startMeasurementId);
    for (SWindowRecord* record = windows->next; record->window;) {
        SWindowRecord* next = record->next;
        DestroyRecordWindow(record);
        delete record;
        record = next;
    }
    delete windows;
    guiTimers.reset();
    appClock.reset();
    frameClock.reset();
    logFacility.reset();
    log.reset();
    config.reset();
    if (gApp == this) gApp = nullptr;
}

BasicApp* BasicApp::GetApp() { return gApp; }

int BasicApp::Init(const char* logName, const char* logInfo, int channelCount, const void* channelTable, int mode,
                   const char* versionTitle, const char* userName)
{
    startMeasurementId = appClock->StartMeasurement(false);
    log = CreateLog(logName, logInfo, channelCount, channelTable, mode);
    logFacility = std::make_unique<tvk::LogFacility>(log.get(), ReportToLog, versionTitle, userName);
    LoadConfiguration();
    ApplyFixedFrameOption();
    FreeImage_SetOutputMessage(IgnoreImageLibraryMessage);
    jrx::InitVectorRoutines(false, false);
    return 0;
}

void BasicApp::LoadConfiguration()
{
    config = std::make_unique<ConfigFile>();
    // "config.cfg" sits in the working folder beside the program, not in the
    // game archive, so a plain-folder file system reads it; a missing file
    // leaves the tree empty, and so does a damaged one, whatever it held
    // before the fault.
    tvk::CVirtualFileSystem folder;
    if (folder.FileExists(kConfigFile) && config->LoadFrom(&folder, kConfigFile, 0) != 0) {
        tvk::LogPrintf("\"%s\": damaged, the default settings are used\n", kConfigFile);
        config->Clear();
    }
    if (commandLine) ParseCommandLineString(*config, commandLine);
}

void BasicApp::ReapplyConfigFile()
{
    if (!config) return;
    // Read into a scratch tree first: a damaged file must not leave half of
    // its entries over the bound options.
    tvk::CVirtualFileSystem folder;
    ConfigFile fromFile;
    if (folder.FileExists(kConfigFile) && fromFile.LoadFrom(&folder, kConfigFile, 0) == 0)
        config->LoadFrom(&folder, kConfigFile, 0);
    if (commandLine) ParseCommandLineString(*config, commandLine);
}

void BasicApp::ApplyFixedFrameOption()
{
    if (!config->IsInt(kFixedFrameOption) || config->GetInt(kFixedFrameOption) <= 0) return;
    SetFixedFrameStep(uint32_t(config->GetInt(kFixedFrameOption)));
    // No frame has read the time yet: it starts at 0, so that two runs on
    // the fixed clock read the same times, not only the same differences.
    appClock->RemoveMeasurement(startMeasurementId);
    startMeasurementId = appClock->StartMeasurement(false);
    timeMs = 0;
}

void BasicApp::SetFixedFrameStep(uint32_t stepMs)
{
    frameClock->SetFixedStep(stepMs);
    // The wall time the managers gathered since their last frame is not
    // the step's: it is dropped, so the next frame brings the step alone.
    guiTimers->Elapsed();
    appClock->Elapsed();
}

uint32_t BasicApp::GetFixedFrameStep() const { return frameClock->GetFixedStep(); }

int BasicApp::Run()
{
    Message message;
    for (;;) {
        bool waiting = plat::PeekMessage(message, nullptr, 0, 0, PM_NOREMOVE);
        // Every WM_QUIT is one quit request, also when several wait in a row
        // or one waits first; the pump never takes one.
        while (waiting && message.message == plat::WM_QUIT) {
            plat::PeekMessage(message, nullptr, 0, 0, PM_REMOVE);
            if (mainWindow) mainWindow->RequestQuit();  // the GUI manager decides
            waiting = plat::PeekMessage(message, nullptr, 0, 0, PM_NOREMOVE);
        }
        if (waiting && message.message == kQuitRunMessage) break;
        PumpMessage();
    }
    plat::PeekMessage(message, nullptr, 0, 0, PM_REMOVE);
    if (plat::IsTerminationRequested()) plat::AcknowledgeTermination();
    return int(message.wParam);
}

void BasicApp::PumpMessage()
{
    // A request from outside to end the program ends the run as a quit
    // does; the modal loops give way to the same message.
    // The loops look at the queue's head before each pump, as they do for
    // any end message.
    if (plat::IsTerminationRequested() && !terminationPosted) {
        terminationPosted = true;
        plat::PostMessage(mainWindow ? mainWindow->GetHandle() : nullptr, kQuitRunMessage, 0, 0);
        return;
    }
    Message message;
    if (anyVisible) {
        if (!plat::PeekMessage(message, nullptr, 0, 0, PM_REMOVE)) {
            OnIdle();
            return;
        }
        // Accelerator tables and dialog messages are resources of another
        // window system; no window here has either.
        DispatchFolded(message);
        return;
    }
    // Without a visible window wait for a message, so no frames are drawn.
    // The message that ends the run stays queued for the run loop.
    plat::WaitMessage();
    if (!plat::PeekMessage(message, nullptr, 0, 0, PM_NOREMOVE) || message.message == kQuitRunMessage ||
        message.message == plat::WM_QUIT)
        return;
    plat::PeekMessage(message, nullptr, 0, 0, PM_REMOVE);
    DispatchFolded(message);
}

void BasicApp::DispatchFolded(const Message& message)
{
    plat::TranslateMessage(message);
    // Characters belong to the key press that typed them: only a key-down of
    // the main window collects them (text arriving alone goes out as itself).
    DesktopWnd* target = FindWindow(message.window);
    if (!target || target != mainWindow || !IsKeyDownMessage(message.message)) {
        plat::DispatchMessage(message);
        return;
    }
    Message extra;
    bool dead = false;
    while (plat::PeekMessage(extra, message.window, plat::WM_DEADCHAR, plat::WM_DEADCHAR, PM_REMOVE) ||
           plat::PeekMessage(extra, message.window, plat::WM_SYSDEADCHAR, plat::WM_SYSDEADCHAR, PM_REMOVE))
        dead = true;
    if (dead) return;
    int sent = 0;
    while (plat::PeekMessage(extra, message.window, plat::WM_CHAR, plat::WM_CHAR, PM_REMOVE) ||
           plat::PeekMessage(extra, message.window, plat::WM_SYSCHAR, plat::WM_SYSCHAR, PM_REMOVE) ||
           plat::PeekMessage(extra, message.window, plat::WM_IME_COMPOSITION, plat::WM_IME_COMPOSITION, PM_REMOVE)) {
        if (extra.message == plat::WM_IME_COMPOSITION)
            plat::SendMessage(message.window, plat::WM_APP, 0, message.lParam | plat::KEY_ALT_BIT);
        else
            plat::SendMessage(message.window, plat::WM_APP, ((extra.wParam & 0xFFFF) << 16) | (message.wParam & 0xFFFF),
                              message.lParam);
        ++sent;
    }
    if (sent == 0) plat::DispatchMessage(message);
}

int BasicApp::OnIdle()
{
    ++frameCount;
    CGUIWndManager* gui = mainWindow ? mainWindow->GetGUI() : nullptr;
    if (gui && gui->IsFrozen()) {
        for (SWindowRecord* record = windows->next; record->window; record = record->next)
            if (record->window->IsVisible()) record->window->Redraw();
        return 0;
    }
    frameClock->NextFrame();
    if (gui)
        gui->FrameTick(*guiTimers);
    else
        guiTimers->Advance(guiTimers->Elapsed());
    appClock->Advance(appClock->Elapsed());
    GetTime();
    // A window's frame may close windows; take the next record first.
    for (SWindowRecord* record = windows->next; record->window;) {
        SWindowRecord* next = record->next;
        if (record->window->IsVisible()) {
            record->window->Update();
            if (IsListed(record->window)) record->window->Render();
        }
        record = next;
    }
    // Played-back input of this frame goes to the queue now, to be taken
    // before the next frame, where the window system's would have been.
    if (CGUIWndManager* shown = mainWindow ? mainWindow->GetGUI() : nullptr)
        shown->GetInputRecording().FrameDrawn(frameCount, mainWindow->GetHandle());
    return 0;
}

void BasicApp::OnFpsTimer(int, void* argument)
{
    BasicApp* app = static_cast<BasicApp*>(argument);
    const uint32_t frames = app->frameCount - app->lastFpsFrameCount;
    char text[32];
    std::snprintf(text, sizeof text, "Fps:%i  \n", int(frames));
    if (app->mainWindow && app->mainWindow->GetGUI()) app->mainWindow->GetGUI()->SetFpsValue(float(frames));
    app->lastFpsFrameCount = app->frameCount;
    if (app->log) app->log->Write(text);
}

BasicApp::SWindowRecord* BasicApp::FindRecord(const DesktopWnd* window) const
{
    for (SWindowRecord* record = windows->next; record->window; record = record->next)
        if (record->window == window) return record;
    return nullptr;
}

BasicApp::SWindowRecord* BasicApp::FindRecordByHandle(const plat::Window* handle) const
{
    if (!handle) return nullptr;
    for (SWindowRecord* record = windows->next; record->window; record = record->next)
        if (record->hwnd == handle) return record;
    return nullptr;
}

DesktopWnd* BasicApp::FindWindow(const plat::Window* handle) const
{
    const SWindowRecord* record = FindRecordByHandle(handle);
    return record ? record->window : nullptr;
}

bool BasicApp::IsListed(const DesktopWnd* window) const { return window && FindRecord(window) != nullptr; }

int BasicApp::AppendRecord(DesktopWnd* window, const void* tag)
{
    if (!window) return -1;
    SWindowRecord* record = new SWindowRecord;
    record->hwnd = window->GetHandle();
    record->window = window;
    record->tag = tag;
    record->previous = windows->previous;
    record->next = windows;
    windows->previous->next = record;
    windows->previous = record;
    ++windowCount;
    return 0;
}

int BasicApp::AddWindow(DesktopWnd* window) { return AppendRecord(window, nullptr); }

int BasicApp::AddDialogWindow(const void* tag, DesktopWnd* window) { return AppendRecord(window, tag); }

void BasicApp::DestroyRecordWindow(SWindowRecord* record)
{
    DesktopWnd* window = record->window;
    window->Destroy();
    plat::DestroyWindow(record->hwnd);
    delete window;
}

int BasicApp::RemoveWindow(DesktopWnd* window)
{
    SWindowRecord* record = FindRecord(window);
    if (!record) return -1;
    // Unlink first, so messages sent while the window is destroyed no longer
    // find a window object that is going away.
    record->previous->next = record->next;
    record->next->previous = record->previous;
    --windowCount;
    if (mainWindow == window) mainWindow = nullptr;
    if (commandWindow == record) commandWindow = nullptr;
    DestroyRecordWindow(record);
    delete record;
    return 0;
}

DesktopWnd* BasicApp::FindWindowByTag(const void* tag) const
{
    for (SWindowRecord* record = windows->next; record->window; record = record->next)
        if (record->tag == tag) return record->window;
    return nullptr;
}

bool BasicApp::IsDialogWindow(const plat::Window* handle) const
{
    const SWindowRecord* record = FindRecordByHandle(handle);
    return record && record->tag != nullptr;
}

void BasicApp::UpdateAnyVisible()
{
    anyVisible = 0;
    for (SWindowRecord* record = windows->next; record->window; record = record->next)
        if (record->window->IsVisible()) anyVisible = 1;
}

int BasicApp::SetCommandWindow(DesktopWnd* window)
{
    SWindowRecord* record = FindRecord(window);
    if (!record) return -1;
    commandWindow = record;
    return 0;
}

DesktopWnd* BasicApp::GetCommandWindow() const { return commandWindow ? commandWindow->window : nullptr; }

int BasicApp::SetActiveWindow(DesktopWnd* window)
{
    if (!window) return -1;
    mainWindow = window;
    window->MakeCurrent();
    return 0;
}

int32_t BasicApp::GetTime()
{
    int64_t ms = 0;
    if (appClock->ReadMeasurement(startMeasurementId, ms) == 0) timeMs = int32_t(ms);
    return timeMs;
}

const char* BasicApp::GetVersionTitle() const
{
    const char* title = logFacility ? logFacility->GetVersionTitle() : nullptr;
    return title ? title : "";
}

void BasicApp::AddAssertFilter(const char* word)
{
    if (logFacility) logFacility->AddFilter(word);
}

DesktopWnd* BasicApp::CreatePbufferWindow(int width, int height, int red, int green, int blue, int alpha, int depth,
                                          int stencil, bool floatPixels)
{
    DesktopWnd* previous = mainWindow;
    DesktopWnd* window = new DesktopWnd(instance, width, height);
    if (window->CreateAsPbuffer(previous, true, red, green, blue, alpha, depth, stencil, floatPixels) != 0) {
        delete window;
        if (previous) SetActiveWindow(previous);
        return nullptr;
    }
    SetActiveWindow(window);
    window->Show();
    if (previous) SetActiveWindow(previous);
    return window;
}

void BasicApp::DestroyPbufferWindow(DesktopWnd* window)
{
    if (!window) return;
    DesktopWnd* previous = mainWindow == window ? nullptr : mainWindow;
    SetActiveWindow(window);
    window->Destroy();
    delete window;
    mainWindow = nullptr;
    if (previous) SetActiveWindow(previous);
}

CMemoryStats& BasicApp::ReportMemory(CMemoryStats& stats) const
{
    guiTimers->ReportMemory(stats);
    appClock->ReportMemory(stats);
    if (config) config->ReportMemory(stats);
    for (SWindowRecord* record = windows->next; record->window; record = record->next)
        record->window->ReportMemory(stats);
    if (log) stats.Add(int32_t(sizeof(CStderrLog)), "Console");
    stats.Add(int32_t(sizeof(BasicApp) + windowCount * sizeof(SWindowRecord)), "BasicApp");
    return stats;
}

char* MakeLogFileName(const char* prefix, const char* suffix)
{
    // The names are read into buffers of 258 characters.
    const std::string computer = plat::GetComputerName().substr(0, 257);
    const std::string user = plat::GetUserName().substr(0, 257);
    const std::string name = std::string(prefix ? prefix : "") + computer + "_" + user + (suffix ? suffix : "");
    char* text = static_cast<char*>(std::malloc(name.size() + 1));
    if (text) std::memcpy(text, name.c_str(), name.size() + 1);
    return text;
}

int ReportToLog(unsigned kind, const char* text, tvk::CLog* log)
{
    if (!log) return 0;
    static const int kLevels[] = {11, 10, 9, 12, 7};
    // The text is never used as a format: it may hold '%' from file names.
    if (kind < 5)
        log->PrintfLevel(kLevels[kind], 0, "%s", text);
    else
        log->PrintfLevel(7, 0, "unknown assert type:%i with msg:%s\n", int(kind), text);
    return 0;
}

namespace jrx {

LocalizationPack* GetLocalizationPack()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* main = app ? app->GetMainWindow() : nullptr;
    return main ? main->GetLocalizationPack() : nullptr;
}

}  // namespace jrx
