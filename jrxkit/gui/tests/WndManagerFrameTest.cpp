// The GUI window manager's frame: the tick with its frame limit, the GUI
// timers, the sound start-up and the drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/manager/CursorList.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/tests/ManualCounter.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"

namespace {

using guitest::ManualCounter;

// Runs the window manager frame by frame with a hand-stepped counter in place of real time, and
// checks what each frame sleeps, fires, draws or plays. Timers and the frame limit read a clock
// built on that counter, so a test decides how long a frame took before it calls FrameTick. The
// drawing test registers SDrawnWnd windows, whose Render appends their name to one shared string,
// so the string's order is the drawing order; that string must outlive the windows, which hold a
// reference to it. Tests that call Init empty the platform's message queue afterwards, so nothing
// left there reaches the next test.
struct SDrawnWnd : CGUIWnd {
    SDrawnWnd(DesktopWnd* desktop, const char* name, std::string& order) : CGUIWnd(desktop), drawn(order)
    {
        SetName(name);
    }
    void Render() override { drawn += GetName().CStr(); }
    std::string& drawn;
};

}  // namespace

TEST(WndManagerFrame, FrameTickSleepsUpToOneFramePeriod)
{
    struct SCase {
        int limit;
        uint32_t frameMs;
        uint32_t slept;
    };
    // The period is 1000 / limit in whole milliseconds, and the sleep is what the frame left of
    // it: 60 gives 16, and 16 - 5 = 11. A limit of 1001 gives a period of 0, so it does not sleep,
    // like zero and negative limits.
    const SCase cases[] = {
        {500, 1, 1}, {500, 2, 0}, {0, 0, 0}, {1000, 0, 1}, {1000, 1, 0}, {1001, 0, 0}, {-5, 0, 0}, {60, 5, 11},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.limit);
        ManualCounter counter;
        jrx::CTimer clock(&counter);
        CGUIWndManager gui;
        gui.SetFrameLimit(c.limit);
        uint32_t slept = 0;
        gui.SetSleep([&](uint32_t ms) {
            slept += ms;
            counter.Step(ms);
        });
        counter.Step(c.frameMs);
        gui.FrameTick(clock);
        EXPECT_EQ(slept, c.slept);
        // The GUI time includes the sleep, so the manager takes the time after it has slept: for
        // {60, 5} that is 5 + 11 = 16.
        EXPECT_EQ(gui.GetGuiTime(), c.frameMs + c.slept);
    }
    ConfigFile config;
    // Stored as a string on purpose: Init must pass over it and leave the limit at 500.
    config.AddOrSetString("fpslimit", "60");
    DesktopWnd desktop(nullptr, 16, 16);  // outlives the manager, whose windows reach it
    CGUIWndManager gui;
    gui.Init(&desktop, &config);
    EXPECT_EQ(gui.GetFrameLimit(), 500) << "only an integer entry counts";
    plat::ClearMessageQueue();
}

TEST(WndManagerFrame, OneShotRepeatingRestartedAndStoppedTimers)
{
    ManualCounter counter;
    jrx::CTimer clock(&counter);
    CGUIWndManager gui;
    gui.SetClock(&clock);
    // No limit means no sleep, so time moves only through Step and the firing times below are
    // exact.
    gui.SetFrameLimit(0);
    int once = 0, repeating = 0;
    const int onceId = gui.AddTimer(
        100, nullptr, [&](CGUICmdTarget*, int) { ++once; }, "Once", false);
    const int repeatingId = gui.AddTimer(
        100, nullptr, [&](CGUICmdTarget*, int) { ++repeating; }, "Rep", true);
    // The frames fall at 60, 120, 180, 240 and 300 ms. A period of 100 ms is first over at 120 and
    // then at 240, so the repeating timer fires twice and the one-shot timer only at 120.
    for (int frame = 0; frame < 5; ++frame) {
        counter.Step(60);
        gui.FrameTick(clock);
    }
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(gui.HasTimerEntry(onceId)) << "a one-shot timer goes after firing";
    EXPECT_EQ(repeating, 2);
    // The running time counts from when the timer was added, not from its last firing.
    EXPECT_EQ(gui.GetTimerRunningTime(repeatingId), 300u);
    // Stopping keeps the entry and its 300 ms. The 500 ms that follow would be enough for several
    // firings, yet none happens and the running time stands still.
    gui.StopTimer(repeatingId);
    counter.Step(500);
    gui.FrameTick(clock);
    EXPECT_EQ(repeating, 2);
    EXPECT_TRUE(gui.HasTimerEntry(repeatingId));
    EXPECT_EQ(gui.GetTimerRunningTime(repeatingId), 300u) << "a stopped timer does not run";
    // The stopped timer starts again under the same id with a period of 50 ms, so one step of 60
    // ms fires it; with false it no longer repeats and its entry is removed.
    gui.RestartTimer(50, repeatingId, false);
    counter.Step(60);
    gui.FrameTick(clock);
    EXPECT_EQ(repeating, 3);
    EXPECT_FALSE(gui.HasTimerEntry(repeatingId)) << "restarted as a one-shot timer";
}

TEST(WndManagerFrame, SoundStartsTheDeviceTheOptionsAskFor)
{
    // OpenAL's null back-end opens every device name the engine asks for,
    // so the fall-backs past the first device are not reached here.
    struct SCase {
        const char* what;
        bool noSound, software;
        bool started, swAfter, noSoundAfter, source, music;
    };
    // The columns after the two options are the engine's state, both options as Init leaves them,
    // whether there is a GUI sound source, and whether music is initialised. In these cases Init
    // leaves the options as they were set.
    const SCase cases[] = {
        {"default device", false, false, true, false, false, true, true},
        {"software asked for", false, true, true, true, false, true, true},
        {"nosound", true, false, false, false, true, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFile config;
        // An option is entered only when the case asks for it, so the other cases also cover a
        // missing entry, which reads as false afterwards.
        if (c.noSound) config.AddOrSetBool("nosound", true);
        if (c.software) config.AddOrSetBool("system/sw_sound", true);
        DesktopWnd desktop(nullptr, 16, 16);
        CGUIWndManager gui;
        gui.Init(&desktop, &config);
        EXPECT_EQ(gui.GetSoundEngine()->IsStarted(), c.started);
        EXPECT_EQ(config.GetBool("system/sw_sound"), c.swAfter);
        EXPECT_EQ(config.GetBool("nosound"), c.noSoundAfter);
        // With nosound the source index is still valid although the engine has not started, so a
        // valid index does not tell that a device is running.
        EXPECT_EQ(gui.GetGUISoundSource() >= 0, c.source);
        EXPECT_EQ(gui.GetMusicEngine()->IsInitialised(), c.music);
        plat::ClearMessageQueue();
    }
}

TEST(WndManagerFrame, WindowsAreDrawnBottomToTop)
{
    plat::ClearMessageQueue();
    // Declared before the desktop so that it outlives the windows that refer to it.
    std::string drawn;
    DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 64, 48);
    CGUIWndManager& gui = *desktop.GetGUI();
    ConfigFile config;
    gui.Init(&desktop, &config);
    int viewports = 0, swaps = 0;
    gui.SetFrameCalls({[&](int, int, int, int) { ++viewports; }, [](int, int, int, int) {}, [&] { ++swaps; }});
    // Each newly registered window goes on top of the earlier ones, so A is the lowest and is
    // drawn first.
    for (const char* name : {"A", "B", "C"}) gui.RegisterWindow(new SDrawnWnd(&desktop, name, drawn));
    auto* hidden = new SDrawnWnd(&desktop, "H", drawn);
    gui.RegisterWindow(hidden);
    hidden->Hide();
    auto* empty = new SDrawnWnd(&desktop, "E", drawn);
    empty->SetDummyStyle(0);  // an Empty style draws no GUI part
    gui.RegisterWindow(empty);
    gui.RenderFrame();
    EXPECT_EQ(drawn, "ABC");
    EXPECT_EQ(swaps, 1);
    // A, B, C and E are visible, which gives 4. Only A, B and C draw a GUI part, which gives 3
    // more. H is hidden and adds nothing.
    EXPECT_EQ(viewports, 4 + 3) << "each visible window's, and the GUI area's for each GUI part";
    plat::ClearMessageQueue();
}

// A second of 8-bit mono silence at 8 kHz, as a WAV file.
std::string SilentWav()
{
    const uint32_t samples = 8000;
    std::string wav = "RIFF";
    // Writes the low byte first by shifting, as WAV needs, whatever the byte order of the machine.
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) wav += char((v >> (8 * i)) & 0xFF);
    };
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus one byte a sample.
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16);
    // PCM, one channel, 8000 samples and so 8000 bytes a second, one byte a frame, 8 bits a
    // sample.
    put16(1), put16(1), put32(8000), put32(8000), put16(1), put16(8);
    wav += "data";
    put32(samples);
    // 8-bit WAV samples are unsigned, so silence is the middle value 0x80 and not 0.
    wav.append(samples, char(0x80));
    return wav;
}

TEST(WndManagerFrame, WindowSoundsPlayOnTheGUISourceOrStaySilent)
{
    plat::ClearMessageQueue();
    render_test::FolderFixture files;
    ASSERT_TRUE(files.Write("over.wav", SilentWav()));
    ConfigFile config;
    for (const bool withSound : {true, false}) {
        SCOPED_TRACE(withSound);
        DesktopWnd desktop(new CGUIWndManager, nullptr, nullptr, 0, 0, 64, 48);
        CGUIWndManager& gui = *desktop.GetGUI();
        // Done before Init, so the manager is set up without an engine in the second turn.
        if (!withSound) gui.SetSoundEngine(nullptr);
        gui.Init(&desktop, &config);
        auto* window = new CGUIWnd(&desktop);
        gui.RegisterWindow(window);
        window->GetMouseOverSound().fileName = "over.wav";
        // Without an engine the load leaves the sound id at 0, and the mouse-over and drop below
        // must still go through without a sound.
        LoadGUISound(window->GetMouseOverSound(), gui.GetSoundEngine());
        EXPECT_EQ(window->GetMouseOverSound().soundId != 0, withSound);
        window->SetMouseOverState(mcEntered);
        EXPECT_EQ(window->OnDrop(nullptr), 1) << "an empty drop sound accepts silently";
        EXPECT_EQ(PlayGUISound(window->GetDropSound(), gui.GetSoundEngine(), gui.GetGUISoundSource()), withSound)
            << "the empty sound plays silently on an engine";
        // The engine is asked only in the turn that has one.
        if (withSound) {
            EXPECT_TRUE(gui.GetSoundEngine()->IsSoundPlaying(window->GetMouseOverSound().soundId));
        }
        plat::ClearMessageQueue();
    }
}

TEST(WndManagerFrame, CursorListsReadAndKeepWhatCameBeforeAFailure)
{
    const std::string good =
        "Cursor RECORD\n  ListOfCursor ARRAY 2\n"
        "    SubCursor RECORD\n      name STR \"arrow\"\n      file STR \"Cursors/arrow.ani\"\n    END_OF_SubCursor\n"
        "    SubCursor RECORD\n      name STR \"busy\"\n      file STR \"Cursors/busy.ani\"\n    END_OF_SubCursor\n"
        "  END_OF_ListOfCursor\nEND_OF_Cursor\n";
    struct SCase {
        std::string text;
        int result;
        size_t cursors;
    };
    // The second text lacks the ARRAY keyword, so no cursor is read. The third is cut before the
    // second SubCursor, where an unknown record follows; the read fails there, but the arrow
    // cursor stays in the list. The two failures have different codes.
    const SCase cases[] = {
        {good, 0, 2},
        {"Cursor RECORD\n  ListOfCursor 2\nEND_OF_Cursor\n", -4, 0},
        {good.substr(0, good.find("    SubCursor RECORD\n      name STR \"busy\"")) + "    Bogus RECORD\n", -6, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.result);
        jrx::CTextLoadStream stream(c.text.c_str(), c.text.size());
        jrx::CMDSArchive archive(&stream);
        CCursorList list;
        EXPECT_EQ(list.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), jrx::kMDSGroup), c.result);
        EXPECT_EQ(list.cursors.size(), c.cursors);
        if (c.cursors > 0) {
            EXPECT_STREQ(list.cursors[0].file.CStr(), "Cursors/arrow.ani");
        }
    }
}
