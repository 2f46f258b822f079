/*
 * Tests the application's message loop, clocks, window list, configuration and logging, and the
 * window's key, mouse, gamma and mode handling. The fixture joins a BasicApp to a TestWindow that
 * counts the calls it gets and to a counter that moves only when a test steps it, so frame and
 * time values can be checked exactly. Tests either post messages and call Run, which needs an end
 * message or an accepted quit to return, or call OnIdle to draw single frames. Messages given to
 * SendMessage are handled before it returns, so their effect is checked without a run. The tests
 * outside the fixture build their own applications or call static functions.
 */
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"
#include "jrxkit/core/timers/Timer.h"
#include "platform/window/VirtualKeys.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace plat;

namespace {

// Time stands still between Step calls, however long a test really takes. The application keeps a
// pointer to it, so the counter has to outlive the application.
class ManualCounter : public jrx::IPerfCounter {
public:
    int64_t Count() const override { return now; }
    int64_t Frequency() const override { return 1000; }  // one count a millisecond
    void Step(int64_t ms) { now += ms; }

private:
    int64_t now = 0;
};

// The arguments of one OnKeyDown call, unchanged; the key code is in the low 16 bits of wParam and
// the character it typed above them.
struct SKeyCall {
    WPARAM wParam;
    LPARAM lParam;
    uint32_t flags;
};

// A GUI manager that counts the quit requests it decides and accepts them
// only when told to.
class QuitCountingGUIBasicApp : public CGUIWndManager {
public:
    bool CanQuit() override
    {
        // Counted before the answer, so refused requests show up as well.
        ++quitRequests;
        return acceptQuit;
    }
    bool acceptQuit = true;
    int quitRequests = 0;
};

// A main window that records what the application and the window
// procedure call on it.
class TestWindow : public DesktopWnd {
public:
    TestWindow() : DesktopWnd(new QuitCountingGUIBasicApp, nullptr, nullptr, 40, 40, 120, 90) {}
    // The cast is valid because the constructor hands DesktopWnd a GUI of exactly this type.
    QuitCountingGUIBasicApp* Gui() const { return static_cast<QuitCountingGUIBasicApp*>(GetGUI()); }

    void Update() override
    {
        ++updates;
        DesktopWnd::Update();
        // Runs after the base class's update with the number of the current frame, counted from 1
        // over the window's life and not per Run. What it posts is read after this frame, so the
        // frame is still rendered.
        if (onFrame) onFrame(updates);
    }
    // Counts without calling the base class, so frames of a TestWindow draw nothing.
    void Render() override { ++renders; }
    void OnKeyDown(WPARAM wParam, LPARAM lParam, uint32_t flags) override
    {
        keys.push_back(SKeyCall{wParam, lParam, flags});
        DesktopWnd::OnKeyDown(wParam, lParam, flags);
    }
    void OnChar(WPARAM, LPARAM) override { ++chars; }
    void OnAppMessage() override { ++appMessages; }
    void OnCursorFrame() override { ++cursorFrames; }
    void OnSize(int w, int h, int type) override
    {
        ++sizes;
        DesktopWnd::OnSize(w, h, type);
    }

    int updates = 0, renders = 0, chars = 0, appMessages = 0, sizes = 0, cursorFrames = 0;
    std::vector<SKeyCall> keys;
    std::function<void(int)> onFrame;
};

// Members are declared so that the counter and the ramp, which the application and its window use
// through pointers, are destroyed after the application.
class BasicAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Queue and key states start empty, so that message counts and the Shift test depend on
        // the test alone.
        ClearMessageQueue();
        ClearKeyStates();
        // The display's ramp is a fake one: the gamma test reads what the
        // window sets, and no test changes the real display.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) ramp[c][i] = uint16_t(i * 257);
        // Has to come before the window is created, because the window saves the current ramp when
        // its context is made. The steps of 257 spread 0 to 255 over the full 16 bits: 255 x 257 =
        // 65535.
        SetFakeGammaRamp(ramp);
        // A shown desktop window builds the default font; missing, it would
        // be the fatal report.
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", "interface/fonts/default.ttf");
        app = std::make_unique<BasicApp>(nullptr, "", &counter);
        ASSERT_EQ(app->Init("log", nullptr, 14, nullptr, 2, "test 1.0", "tester"), 0);
        app->GetConfig()->AddOrSetInt("fpslimit", 0);
        // The window is created but not shown; HiddenWindowsDrawNoFrames relies on that, and tests
        // that want frames call Show themselves.
        window = new TestWindow;
        ASSERT_EQ(window->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, false, nullptr), 0);
        // The window must be in the list first: SetCommandWindow returns -1 for one that is not,
        // as WindowListOperations checks.
        app->AddWindow(window);
        app->SetCommandWindow(window);
        app->SetActiveWindow(window);
    }
    void TearDown() override
    {
        // The window goes with the application while the fake ramp is still in place; only then is
        // the pointer to this fixture's array withdrawn.
        app.reset();
        ClearMessageQueue();
        SetFakeGammaRamp(nullptr);
    }

    // Ends the run with `code` once `frames` frames were drawn.
    void EndAfter(int frames, int code)
    {
        // Replaces any earlier onFrame. The comparison is for equality with the window's total of
        // updates, so `frames` must be higher than the number already drawn, or the message is
        // never posted.
        window->onFrame = [this, frames, code](int n) {
            if (n == frames) PostMessage(window->GetHandle(), kQuitRunMessage, WPARAM(code), 0);
        };
    }

    font_test::FontFiles fonts;
    ManualCounter counter;
    uint16_t ramp[3][256];  // the display's ramp, as the window sets it
    std::unique_ptr<BasicApp> app;
    TestWindow* window = nullptr;  // owned by the application
};

}  // namespace

TEST_F(BasicAppTest, PostedEndMessageEndsRunWithItsCode)
{
    window->Show();
    EndAfter(5, 3);
    window->onFrame = [this](int n) {
        if (n == 5) {
            PostMessage(window->GetHandle(), kQuitRunMessage, 3, 0);
            PostMessage(window->GetHandle(), WM_APP + 1, 0, 0);  // queued behind it: never pumped
        }
    };
    EXPECT_EQ(app->Run(), 3);
    EXPECT_EQ(window->updates, 5);
    // The end message was posted during the fifth update, yet that frame was still rendered.
    EXPECT_EQ(window->renders, 5);
    // The markers come with Show: HiddenWindowsDrawNoFrames, whose window is still hidden when it
    // runs, counts its own message alone.
    EXPECT_EQ(window->appMessages, 3) << "only the GUI's input markers, posted when the tooltip and the two default "
                                         "dialogs registered";
    EXPECT_EQ(app->GetFrameCount(), 5u);
}

TEST_F(BasicAppTest, MessagesBeforeTheEndMessageArePumpedFirst)
{
    window->Show();
    PostMessage(window->GetHandle(), WM_APP + 1, 0, 0);
    PostMessage(window->GetHandle(), WM_APP + 1, 0, 0);
    PostMessage(window->GetHandle(), kQuitRunMessage, 7, 0);
    EXPECT_EQ(app->Run(), 7);
    // Three markers and the two messages posted above make 5; the end message stands behind them
    // in the queue.
    EXPECT_EQ(window->appMessages, 5) << "the GUI's three input markers came first";
    EXPECT_EQ(window->updates, 0) << "no frame while messages wait";
}

TEST_F(BasicAppTest, ACursorFrameMessageIsShownAndDoesNotEndTheRun)
{
    window->Show();
    PostMessage(window->GetHandle(), BasicWnd::kCursorFrameMessage, 0, 0);
    EndAfter(2, 6);
    // Code 6 can only come from EndAfter, so the cursor message was handled and the run went on to
    // the second frame.
    EXPECT_EQ(app->Run(), 6);
    EXPECT_EQ(window->cursorFrames, 1);
}

TEST_F(BasicAppTest, EachQuitMessageIsOneQuitRequest)
{
    window->Show();
    QuitCountingGUIBasicApp* gui = window->Gui();
    // With requests refused, the run can end only through EndAfter; the two messages must not be
    // merged into one request.
    gui->acceptQuit = false;
    PostQuitMessage(0);
    PostQuitMessage(0);
    EndAfter(3, 9);
    EXPECT_EQ(app->Run(), 9);
    EXPECT_EQ(gui->quitRequests, 2);

    // Accepted, the request ends the run with code 0.
    gui->acceptQuit = true;
    // Without the frame hook nothing posts an end message, so the second Run returns only because
    // the request is accepted. The count is not reset: two refused and one accepted make 3.
    window->onFrame = nullptr;
    PostQuitMessage(0);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(gui->quitRequests, 3);
}

TEST_F(BasicAppTest, ClosingTheMainWindowAsksToQuit)
{
    window->Show();
    // On the main window a close request goes through CanQuit, which accepts by default;
    // WindowListOperations shows the other case, where a dialog is destroyed.
    PostMessage(window->GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(window->Gui()->quitRequests, 1);
    EXPECT_TRUE(app->IsListed(window)) << "the main window stays until the program ends";
}

TEST_F(BasicAppTest, HiddenWindowsDrawNoFrames)
{
    EXPECT_FALSE(app->IsAnyVisible());
    PostMessage(window->GetHandle(), WM_APP + 1, 0, 0);
    PostMessage(window->GetHandle(), kQuitRunMessage, 4, 0);
    EXPECT_EQ(app->Run(), 4);
    EXPECT_EQ(window->appMessages, 1);
    EXPECT_EQ(window->updates, 0);
    EXPECT_EQ(app->GetFrameCount(), 0u);

    // Minimised is hidden too; restored draws again.
    window->Show();
    EXPECT_TRUE(app->IsAnyVisible());
    // The window procedure is called directly here, as Run would have no message to end it.
    SendMessage(window->GetHandle(), WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(app->IsAnyVisible());
    SendMessage(window->GetHandle(), WM_SIZE, SIZE_RESTORED, MakeLParam(120, 90));
    EXPECT_TRUE(app->IsAnyVisible());
    EXPECT_EQ(window->sizes, 0) << "a window without a sizing frame gets no size calls";
}

TEST_F(BasicAppTest, KeyPressWithItsCharacterArrivesAsOneKeyDown)
{
    window->Show();
    Window* handle = window->GetHandle();
    PostMessage(handle, WM_CHAR, 'x', 1);  // text without a key press goes out as itself
    // The low word of lParam is the repeat count and bits 16 to 23 are the scan code, here 1 and
    // 8. The WM_CHAR queued right behind the key press is joined to it and does not reach OnChar.
    PostMessage(handle, WM_KEYDOWN, 'E', 1 | (8 << 16));
    PostMessage(handle, WM_CHAR, 0xE9, 1);
    PostMessage(handle, WM_KEYDOWN, VK_RETURN, 1 | KEY_PREVIOUS_BIT);  // Return types '\r' itself
    // A function key types no character, so the upper half of its wParam stays 0.
    PostMessage(handle, WM_KEYDOWN, VK_F1 + 4, 1);
    PostMessage(handle, kQuitRunMessage, 0, 0);
    EXPECT_EQ(app->Run(), 0);

    ASSERT_EQ(window->keys.size(), 3u);
    // The character is shifted above the key: 0xE9 and 'E' (0x45) give 0x00E90045. Only the 'x'
    // sent without a key press is left for OnChar.
    EXPECT_EQ(window->keys[0].wParam, (WPARAM(0xE9) << 16) | 'E');
    EXPECT_EQ(window->keys[0].lParam, LPARAM(1 | (8 << 16)));
    EXPECT_EQ(window->keys[0].flags, 0u);
    EXPECT_EQ(window->keys[1].wParam, (WPARAM('\r') << 16) | VK_RETURN);
    EXPECT_EQ(window->keys[1].flags, 2u) << "auto-repeat is flag 2 on the main window";
    EXPECT_EQ(window->keys[2].wParam, WPARAM(VK_F1 + 4));
    EXPECT_EQ(window->chars, 1);
}

TEST_F(BasicAppTest, FramesPerSecondTimerFiresOncePerSecondOfClock)
{
    window->Show();
    // Four frames at time 0, one at 1000 ms and one at 1001 ms make the 6 frames counted when the
    // timer fires.
    for (int i = 0; i < 4; ++i) app->OnIdle();
    EXPECT_EQ(app->GetLastFpsFrameCount(), 0u);
    counter.Step(1000);
    app->OnIdle();
    EXPECT_EQ(app->GetLastFpsFrameCount(), 0u) << "exactly the period does not fire yet";
    counter.Step(1);
    app->OnIdle();
    EXPECT_EQ(app->GetLastFpsFrameCount(), 6u);
    // The overlay shows the plain frame count and not a rate over the real interval, since 6 /
    // 1.001 would be about 5.994.
    EXPECT_FLOAT_EQ(window->GetGUI()->GetOverlay()->GetFps(), 6.0f);
    EXPECT_EQ(app->GetTime(), 1001);
}

// On the fixed frame clock every frame is the step long, whatever the
// counter did: the GUI timers, the application clock and the time move
// alike, and a return to the wall clock goes on from there.
TEST_F(BasicAppTest, TheFixedFrameClockAdvancesEveryFrameByItsStep)
{
    window->Show();
    int guiFirings = 0;
    // The callback has no captures, so it converts to a plain function pointer; the counter
    // reaches it through the user pointer given last.
    app->GetGuiTimers().AddTimer(
        99, true, [](int, void* count) { ++*static_cast<int*>(count); }, &guiFirings);
    // Wall time that no frame has used yet when the fixed step is switched on; it must not be
    // added to the fixed time.
    counter.Step(37);
    app->SetFixedFrameStep(50);
    EXPECT_EQ(app->GetFixedFrameStep(), 50u);
    const int32_t start = app->GetTime();
    // The counter moves 5404 ms in all, unevenly, while five frames of 50 ms make 250. On these
    // steps the 99 ms timer is due at 100 and at 200 ms.
    for (const int64_t wall : {0, 3, 400, 1, 5000}) {
        counter.Step(wall);
        app->OnIdle();
    }
    EXPECT_EQ(app->GetTime(), start + 250);
    EXPECT_EQ(app->GetClock().NowMs(), start + 250);
    EXPECT_EQ(app->GetFrameTime(), start + 250);
    EXPECT_EQ(guiFirings, 2) << "250 ms of GUI time fire a 99 ms timer twice";
    // Had the 5404 ms of the counter been used, the one-second timer would have fired.
    EXPECT_EQ(app->GetLastFpsFrameCount(), 0u) << "no second of application time has passed";
    app->SetFixedFrameStep(0);
    counter.Step(10);
    app->OnIdle();
    // Only the direction is checked, not how much of the 10 ms the first frame back on the wall
    // clock adds.
    EXPECT_GE(app->GetTime(), start + 250) << "the wall clock never goes back";
}

TEST(BasicAppStandalone, TheFixedFrameOptionStartsTheTimeAtZero)
{
    ManualCounter counter;
    // A start value far from zero would show in GetTime if the time were taken from the counter.
    counter.Step(12345);
    {
        BasicApp app(nullptr, "--option fixed_frame_ms=200", &counter);
        ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
        EXPECT_EQ(app.GetFixedFrameStep(), 200u);
        // Neither this step nor the start value counts: time moves only with frames, and three of
        // 200 ms make 600.
        counter.Step(999);
        EXPECT_EQ(app.GetTime(), 0);
        for (int i = 0; i < 3; ++i) app.OnIdle();
        EXPECT_EQ(app.GetTime(), 600);
    }
    // Zero, a negative number and text that is no number all leave the fixed clock off.
    for (const char* line : {"--option fixed_frame_ms=0", "--option fixed_frame_ms=-5", "--option fixed_frame_ms=x"}) {
        BasicApp wall(nullptr, line, &counter);
        ASSERT_EQ(wall.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
        EXPECT_EQ(wall.GetFixedFrameStep(), 0u) << line;
    }
}

TEST_F(BasicAppTest, WindowListOperations)
{
    // Never added to the application, so list operations naming it have to fail; it is a local
    // object and must not end up owned by the list.
    TestWindow stranger;
    EXPECT_EQ(app->RemoveWindow(&stranger), -1);
    EXPECT_EQ(app->RemoveWindow(nullptr), -1);
    EXPECT_EQ(app->SetCommandWindow(&stranger), -1);
    EXPECT_EQ(app->SetActiveWindow(nullptr), -1);
    EXPECT_EQ(app->AddWindow(nullptr), -1);

    auto* dialog = new TestWindow;
    ASSERT_EQ(dialog->CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, false, nullptr), 0);
    // The address of any variable can serve as a tag; its value is not used.
    int tag = 0;
    app->AddDialogWindow(&tag, dialog);
    app->SetActiveWindow(window);
    EXPECT_EQ(app->FindWindowByTag(&tag), dialog);
    EXPECT_TRUE(app->IsDialogWindow(dialog->GetHandle()));
    EXPECT_FALSE(app->IsDialogWindow(window->GetHandle()));
    EXPECT_EQ(app->GetWindowCount(), 2);
    // Closing a window other than the main one removes and destroys it.
    SendMessage(dialog->GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app->GetWindowCount(), 1);
    EXPECT_EQ(app->FindWindowByTag(&tag), nullptr);
}

TEST_F(BasicAppTest, OffscreenBufferIsDrawnReadBackAndDestroyed)
{
    DesktopWnd* buffer = app->CreatePbufferWindow(32, 16, 8, 8, 8, 8, 24, 8, false);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(app->GetMainWindow(), window) << "the main window stays main";
    EXPECT_TRUE(buffer->IsPbuffer());
    EXPECT_TRUE(buffer->HasSharedManagers());

    ASSERT_TRUE(buffer->MakeCurrent());
    glViewport(0, 0, 32, 16);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // The far corner of the 32 x 16 buffer, so that a smaller surface would not pass.
    glReadPixels(31, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Back on the window, the buffer's pixels are not what is read.
    ASSERT_TRUE(window->MakeCurrent());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);

    // Destroyed while the window's context is current, so the error check below asks a context
    // that still exists.
    app->DestroyPbufferWindow(buffer);
    EXPECT_EQ(app->GetMainWindow(), window);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BasicAppTest, MemoryReportCoversTimersWindowsAndTheApplication)
{
    CMemoryStats stats;
    app->ReportMemory(stats);
    // Find returns null for a name without an entry, so each of these parts has to have reported
    // itself.
    for (const char* name : {"Timer", "ConfigFile", "BasicOglWnd", "BasicWnd", "Console", "BasicApp"})
        EXPECT_NE(stats.Find(name), nullptr) << name;
    EXPECT_EQ(stats.Find("Timer")->blocks, 2) << "the GUI timers and the application clock";
}

TEST_F(BasicAppTest, GammaRampIsTheSavedRampRaisedToTheExponents)
{
    ASSERT_TRUE(window->HasSavedGammaRamp()) << "the ramp is kept when the context is made";
    // Exponent (1.1666666 - gamma) x 1.5 on entry / 65,536, back in 16 bits.
    struct SPoint {
        int index;
        uint16_t atGamma08;  // exponent 0.55
    };
    // Entry 128 holds 128 x 257 = 32896; divided by 65536 that is 0.50195, to the power 0.55 about
    // 0.68449, and times 65536 about 44858. The tolerance of 1 leaves the rounding open.
    const SPoint points[] = {{0, 0}, {1, 3110}, {64, 30639}, {128, 44858}, {255, 65535}};
    EXPECT_TRUE(window->SetGamma(0.8f));
    EXPECT_FLOAT_EQ(window->GetGammaExponents()[0], 0.55f);
    for (const SPoint& p : points)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(ramp[c][p.index], p.atGamma08, 1) << "entry " << p.index << " channel " << c;

    // Every ramp is made from the saved one, not from the ramp set last.
    const float identity[3] = {1.0f, 1.0f, 1.0f};
    // Exponent 1 has to return the saved values exactly. Worked out from the ramp set just before,
    // entry 128 would stay near 44858 instead of 32896.
    EXPECT_TRUE(window->SetGammaRamp(identity));
    EXPECT_EQ(window->GetGammaExponents()[1], 1.0f);
    for (int i : {0, 1, 128, 255}) EXPECT_EQ(ramp[0][i], uint16_t(i * 257)) << i;
    const float perChannel[3] = {0.5f, 1.0f, 2.0f};
    EXPECT_TRUE(window->SetGammaRamp(perChannel));
    // The entries are fractions below 1, so a smaller exponent gives a brighter value: entry 128
    // becomes about 46431, 32896 and 16512 for 0.5, 1 and 2.
    EXPECT_GT(ramp[0][128], ramp[1][128]);
    EXPECT_GT(ramp[1][128], ramp[2][128]);
}

TEST_F(BasicAppTest, MouseMovesAreDeltasFromTheLastPoint)
{
    Window* handle = window->GetHandle();
    SendMessage(handle, WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(10, 20));
    EXPECT_EQ(window->GetMouseX(), 10);
    EXPECT_EQ(window->GetButtons(), MK_LBUTTON);
    // The same point again without a button: the position stays and the button state is replaced
    // by that of the newest message.
    SendMessage(handle, WM_MOUSEMOVE, 0, MakeLParam(10, 20));
    EXPECT_EQ(window->GetMouseY(), 20);
    EXPECT_EQ(window->GetButtons(), 0u);
    SendMessage(handle, WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_TRUE(window->IsShiftDown());
    SendMessage(handle, WM_KEYUP, VK_SHIFT, 1);
    EXPECT_FALSE(window->IsShiftDown());
}

TEST(BasicAppStandalone, ReportsGoToTheLogAtTheirLevel)
{
    // Keeps what PrintfLevel receives and ignores the format's arguments; the other calls just
    // report success.
    struct RecordingLog : tvk::CLog {
        int Open(const char*) override { return 0; }
        int Write(const char*) override { return 0; }
        int Printf(const char*, ...) override { return 0; }
        int PrintfLevel(int level, int channel, const char* format, ...) override
        {
            levels.push_back(level);
            channels.push_back(channel);
            formats.push_back(format);
            return 0;
        }
        int Flush() override { return 0; }
        int Close(int) override { return 0; }
        int SetChannelOption(int, int) override { return 0; }
        std::vector<int> levels, channels;
        std::vector<std::string> formats;
    } log;
    // Kinds 0 to 3 have levels of their own, while 4 and 9 share the one for unknown kinds. The
    // text contains a percent sign, which would be read as a conversion if it were passed as the
    // format.
    for (unsigned kind : {0u, 1u, 2u, 3u, 4u, 9u}) EXPECT_EQ(ReportToLog(kind, "100% broken", &log), 0);
    EXPECT_EQ(log.levels, (std::vector<int>{11, 10, 9, 12, 7, 7}));
    EXPECT_EQ(log.formats[0], "%s") << "report texts are never formats";
    EXPECT_EQ(log.formats[5], "unknown assert type:%i with msg:%s\n");
    EXPECT_EQ(log.channels[2], 0);

    char* name = MakeLogFileName("Logs/LOG_", ".txt");
    ASSERT_NE(name, nullptr);
    // rfind from position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(std::string(name).rfind("Logs/LOG_", 0), 0u);
    // The prefix is 9 characters long, so the search starts behind its own underscore and must
    // find another one.
    EXPECT_NE(std::string(name).find('_', 9), std::string::npos);
    // The name is allocated for the caller, who releases it with free.
    std::free(name);
}

TEST(BasicAppStandalone, InitReadsConfigurationFromTheWorkingFolder)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vyx_app_config_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The configuration is opened by its bare name, so the current folder decides which file Init
    // reads.
    fs::current_path(folder);  // each test runs in a process of its own
    {
        BasicApp app(nullptr, "");
        EXPECT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0) << "no config.cfg is fine";
        EXPECT_FALSE(app.GetConfig()->IsInt("fpslimit"));
    }
    {
        tvk::CVirtualFileSystem files;
        const int handle = files.Open("config.cfg", 2 | 4 | 16);
        ASSERT_GT(handle, 0);
        files.PutString("STRUCT \"root\"\r\n    KEY \"fpslimit\" INT 7\r\nEND_OF_STRUCT \"root\"\r\n", handle);
        // Closed before the next application starts, so that Init finds the complete file.
        files.Close(handle);
    }
    {
        BasicApp app(nullptr, "");
        ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "version 3", "u"), 0);
        EXPECT_EQ(app.GetConfig()->GetInt("fpslimit"), 7);
        EXPECT_STREQ(app.GetVersionTitle(), "version 3");
    }
    {
        // The command line is read after the file and wins.
        BasicApp app(nullptr, "--option fpslimit=9 --option system/gamma=0.7");
        ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
        EXPECT_EQ(app.GetConfig()->GetInt("fpslimit"), 9);
        EXPECT_FLOAT_EQ(app.GetConfig()->GetFloat("system/gamma"), 0.7f);
    }
    {
        // A damaged file is named, and none of what it held before the
        // fault is used.
        tvk::CVirtualFileSystem files;
        const int handle = files.Open("config.cfg", 2 | 4 | 16);
        ASSERT_GT(handle, 0);
        // The valid fpslimit line stands before the broken one; that it is missing afterwards
        // shows that the whole file was dropped, not just the rest of it.
        files.PutString("STRUCT \"root\"\r\n    KEY \"fpslimit\" INT 7\r\n    broken\r\nEND_OF_STRUCT \"root\"\r\n", handle);
        files.Close(handle);
        // Capturing starts before the application is built, because the report is printed while it
        // starts.
        testing::internal::CaptureStderr();
        BasicApp app(nullptr, "");
        ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(app.GetConfig()->IsInt("fpslimit"));
        // `at` is the position of the opening quote and the name starts one later, so a search
        // from at + 2 misses this mention and finds only a second one. The damage must be reported
        // once.
        const size_t at = printed.find("\"config.cfg\": damaged");
        EXPECT_NE(at, std::string::npos) << printed;
        EXPECT_EQ(printed.find("config.cfg", at + 2), std::string::npos) << printed;
    }
    // The process leaves the folder before deleting it.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
}

TEST(BasicOglWndFormats, PixelFormatAndPbufferRequests)
{
    struct Case {
        int color, alpha, channel;
    };
    // Colour depths of 32 and 24 give 8 bits a channel and 16 gives 5; the alpha bits are passed
    // through and not derived from the depth.
    for (const Case c : {Case{32, 8, 8}, Case{24, 0, 8}, Case{16, 0, 5}, Case{0, 0, 0}}) {
        const PixelFormat f = BasicOglWnd::DescribePixelFormat(c.color, c.alpha, 24, 8, 4);
        EXPECT_EQ(f.redBits, c.channel) << c.color;
        EXPECT_EQ(f.blueBits, c.channel);
        EXPECT_EQ(f.alphaBits, c.alpha);
        EXPECT_EQ(f.samples, 4);
    }

    // Colour without alpha binds as an RGB texture. The requests below have no colour bits and get
    // no colour texture, only a depth texture, and the last argument alone decides texture2D
    // there.
    const SPbufferRequest rgb = BasicOglWnd::DescribePbuffer(8, 8, 8, 0, 0, true);
    EXPECT_EQ(rgb.binding, SPbufferRequest::bindRGB);
    EXPECT_EQ(rgb.bindingValue, 1);
    EXPECT_EQ(rgb.textureFormat, SPbufferRequest::texRGB);
    EXPECT_FALSE(rgb.depthTexture);
    EXPECT_TRUE(rgb.texture2D);
    const SPbufferRequest depthOnly = BasicOglWnd::DescribePbuffer(0, 0, 0, 0, 24, true);
    EXPECT_EQ(depthOnly.bindingValue, 0);
    EXPECT_EQ(depthOnly.textureFormat, SPbufferRequest::texNone);
    EXPECT_TRUE(depthOnly.depthTexture);
    EXPECT_TRUE(depthOnly.texture2D);
    EXPECT_FALSE(BasicOglWnd::DescribePbuffer(0, 0, 0, 0, 24, false).texture2D);
    EXPECT_EQ(BasicOglWnd::DescribePbuffer(8, 8, 8, 8, 0, false).textureFormat, SPbufferRequest::texRGBA);
}

TEST(BasicWndModes, FullScreenModeChoice)
{
    const DisplayMode desktop{1280, 1024, 32, 60};
    const DisplayMode modes[] = {
        {1024, 768, 32, 60}, {1024, 768, 16, 75}, {1024, 768, 32, 75}, {1024, 768, 32, 0}, {800, 600, 32, 75},
    };
    struct Case {
        int width, height, depth, refresh, expectFrequency, expectWidth;
    };
    // Refresh 0 means no preference: the first case takes the first match at 60 Hz, although a
    // mode listed with frequency 0 follows. In the third case the only 16-bit mode runs at 75 Hz
    // and is taken although 60 was asked for, so size and depth must match while the rate is just
    // preferred.
    const Case cases[] = {
        {1024, 768, 32, 0, 60, 1024},   // the first match
        {1024, 768, 32, 75, 75, 1024},  // a later match of the refresh rate wins
        {1024, 768, 16, 60, 75, 1024},
        {640, 480, 32, 0, 60, 1280},  // no match keeps the desktop mode
    };
    for (const Case& c : cases) {
        const DisplayMode m = BasicWnd::ChooseFullScreenMode(modes, 5, c.width, c.height, c.depth, c.refresh, desktop);
        EXPECT_EQ(m.frequency, c.expectFrequency) << c.refresh;
        EXPECT_EQ(m.width, c.expectWidth);
    }
}
