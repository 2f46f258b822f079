#pragma once
// The single application object. It owns the configuration tree, the log and
// the log facility, the two timer managers (GUI timers and application
// clock) and the list of top-level windows, and it runs the message loop
// whose idle time draws every frame. The program entry constructs it, calls
// Init, creates and registers the main window and calls Run; Run's result is
// the process exit code. Everything else reaches it through GetApp().
#include "platform/Clock.h"
#include "platform/window/Messages.h"

#include <cstdint>
#include <memory>

class ConfigFile;
class CMemoryStats;
class DesktopWnd;
class BasicWnd;

namespace tvk {
class CLog;
class LogFacility;
}  // namespace tvk
namespace jrx {
class CFrameClock;
class CTimer;
class IPerfCounter;
}  // namespace jrx

// The message that ends the run loop; its wParam is the exit code.
constexpr uint32_t kQuitRunMessage = 0x8002;
// The configuration entry of the fixed frame step in milliseconds (an
// integer entry above 0; "--option fixed_frame_ms=N" on the command line).
constexpr const char* kFixedFrameOption = "fixed_frame_ms";

class BasicApp {
public:
    // Registers itself as the single instance, creates the timer managers
    // (on `counter`, the system performance counter when null; it must
    // outlive the application) and adds the frames-per-second timer
    // (1000 ms, no catch-up) to the application clock. `commandLine` holds
    // the arguments without the program name; it is kept, not copied.
    BasicApp(void* instance, const char* commandLine, const jrx::IPerfCounter* counter = nullptr);
    // Removes its timers, destroys every listed window (destroy-GL, the
    // window, the object), then the timers, the log facility, the log and
    // the configuration.
    virtual ~BasicApp();
    BasicApp(const BasicApp&) = delete;
    BasicApp& operator=(const BasicApp&) = delete;

    // Starts the time measurement, installs the do-nothing log and the log
    // facility (versionTitle, userName as first filter word), reads
    // "config.cfg" from the working folder and the command line into the
    // configuration. The first five arguments go to the log factory, which
    // ignores them. With "fixed_frame_ms" the application runs on the fixed
    // frame clock (SetFixedFrameStep) and its time starts at 0. Returns 0.
    virtual int Init(const char* logName, const char* logInfo, int channelCount, const void* channelTable, int mode,
                     const char* versionTitle, const char* userName);
    // Runs the message loop until message 0x8002 and returns its wParam.
    // WM_QUIT never ends it: each one becomes a quit request to the main
    // window, whose GUI manager decides. A request to end the program from
    // outside (plat::IsTerminationRequested) posts 0x8002 with 0 at the next
    // pump, so the run, and any modal loop, ends at once; the run then
    // acknowledges it.
    virtual int Run();
    // One frame. Returns 0.
    virtual int OnIdle();
    virtual DesktopWnd* FindWindowByTag(const void* tag) const;
    virtual bool IsDialogWindow(const plat::Window* handle) const;
    virtual int AddDialogWindow(const void* tag, DesktopWnd* window);
    // Kept for derived applications; always true.
    virtual bool Query(int) const { return true; }
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // One step of the pump: with a visible window takes one message without
    // waiting (a frame when none waits); without one waits for a message,
    // so no frames are drawn. Also used by modal loops. First turns a
    // request to end the program into the run's end message (once).
    void PumpMessage();

    // Appends the window to the list. 0, or -1 for null.
    int AddWindow(DesktopWnd* window);
    // Destroys a listed window (destroy-GL, its handle, the object) and
    // unlists it. 0, or -1 when it is not listed (nothing is destroyed).
    int RemoveWindow(DesktopWnd* window);
    // The listed window of a handle, or null.
    DesktopWnd* FindWindow(const plat::Window* handle) const;
    bool IsListed(const DesktopWnd* window) const;
    int GetWindowCount() const { return windowCount; }

    void UpdateAnyVisible();
    void SetAnyVisible() { anyVisible = 1; }
    bool IsAnyVisible() const { return anyVisible != 0; }

    int SetCommandWindow(DesktopWnd* window);
    DesktopWnd* GetCommandWindow() const;
    // Makes `window` the main window and its context current. -1 for null.
    int SetActiveWindow(DesktopWnd* window);
    DesktopWnd* GetMainWindow() const { return mainWindow; }

    // Milliseconds since Init (also stored as the frame time).
    int32_t GetTime();
    // The application's time as a clock, for the parts that take one (the
    // scripts' timers, the battle's units); it lives as long as the object.
    const plat::IClock& GetClock() const { return timeClock; }

    // The fixed frame clock: from the next frame on every frame advances
    // the GUI timers, the application clock and the time by exactly
    // `stepMs` milliseconds, however long it took, so the same input plays
    // the same game on any machine. Time goes on from where it stands; 0
    // returns to the wall clock. The frame limit still sleeps a frame whose
    // step is shorter than its period.
    void SetFixedFrameStep(uint32_t stepMs);
    // 0 on the wall clock.
    uint32_t GetFixedFrameStep() const;
    int32_t GetFrameTime() const { return timeMs; }
    uint32_t GetFrameCount() const { return frameCount; }
    uint32_t GetLastFpsFrameCount() const { return lastFpsFrameCount; }
    // The log facility's version title; "" without one.
    const char* GetVersionTitle() const;
    void AddAssertFilter(const char* word);

    // An off-screen window of that size and format in the main window's
    // context, sharing its managers; the previous main window stays main.
    DesktopWnd* CreatePbufferWindow(int width, int height, int red, int green, int blue, int alpha, int depth,
                                    int stencil, bool floatPixels);
    void DestroyPbufferWindow(DesktopWnd* window);

    ConfigFile* GetConfig() const { return config.get(); }
    jrx::CTimer& GetGuiTimers() const { return *guiTimers; }
    jrx::CTimer& GetAppClock() const { return *appClock; }
    tvk::CLog* GetLog() const { return log.get(); }
    const char* GetCommandLine() const { return commandLine; }
    // Reads "config.cfg" and the command line over the configuration again,
    // so that what they name wins over the defaults that binding options
    // wrote into the tree. A missing or damaged file changes nothing.
    void ReapplyConfigFile();
    void* GetInstance() const { return instance; }

    // The single instance, or null.
    static BasicApp* GetApp();

private:
    struct SWindowRecord {
        plat::Window* hwnd = nullptr;
        DesktopWnd* window = nullptr;
        SWindowRecord* next = nullptr;
        SWindowRecord* previous = nullptr;
        const void* tag = nullptr;
    };

    // GetTime as a clock.
    class CTimeClock : public plat::IClock {
    public:
        explicit CTimeClock(BasicApp& app) : app(app) {}
        int64_t NowMs() const override { return app.GetTime(); }

    private:
        BasicApp& app;
    };

    static void OnFpsTimer(int id, void* argument);
    void ApplyFixedFrameOption();
    SWindowRecord* FindRecord(const DesktopWnd* window) const;
    SWindowRecord* FindRecordByHandle(const plat::Window* handle) const;
    int AppendRecord(DesktopWnd* window, const void* tag);
    void DestroyRecordWindow(SWindowRecord* record);
    void DispatchFolded(const plat::Message& message);
    void LoadConfiguration();

    std::unique_ptr<jrx::CFrameClock> frameClock;  // what both timer managers read
    std::unique_ptr<jrx::CTimer> guiTimers;
    std::unique_ptr<jrx::CTimer> appClock;
    std::unique_ptr<tvk::CLog> log;
    std::unique_ptr<ConfigFile> config;
    SWindowRecord* windows = nullptr;  // sentinel; its window is null
    int32_t windowCount = 0;
    void* instance = nullptr;
    int32_t anyVisible = 0;
    // The request to end the program from outside became the run's end message.
    bool terminationPosted = false;
    const char* commandLine = nullptr;
    SWindowRecord* commandWindow = nullptr;
    DesktopWnd* mainWindow = nullptr;
    int32_t fpsTimerId = -1;
    uint32_t frameCount = 0;
    uint32_t lastFpsFrameCount = 0;
    int32_t timeMs = 0;
    int32_t startMeasurementId = -1;
    std::unique_ptr<tvk::LogFacility> logFacility;
    CTimeClock timeClock{*this};
};

// Newly allocated text (free with free()): prefix, the computer name, "_",
// the user name and suffix.
char* MakeLogFileName(const char* prefix, const char* suffix);

// The failure-report callback of the log facility: writes `text` to the log
// at the level of `kind` (0: 11, 1: 10, 2: 9, 3: 12, 4: 7, any other 7 with
// "unknown assert type:%i with msg:%s\n"). Returns 0.
int ReportToLog(unsigned kind, const char* text, tvk::CLog* log);

class LocalizationPack;
namespace jrx {
// The localisation pack of the main window, or null.
LocalizationPack* GetLocalizationPack();
}  // namespace jrx
