/*
 * Checks real windows on top of SDL. Messages reach a test in two ways: those sent directly to the
 * window procedure are recorded in gSent, while posted ones and those translated from SDL events
 * wait in the queue until they are taken. Most window tests push made-up SDL events and compare
 * the messages that come out. The last tests cover the hidden OpenGL context, display modes and
 * the gamma ramp.
 */
#include "platform/window/HiddenGLContext.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace plat;

namespace {

// What the window procedure received, in order. It is shared by all windows that use
// RecordingProc, so a test clears it before the calls it wants to count.
std::vector<Message> gSent;

// Records the message and answers 0 to everything; creating a window succeeds with that answer.
LRESULT RecordingProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    gSent.push_back(Message{window, message, wParam, lParam});
    return 0;
}

// Gives each test a new window of 96 x 64 with an empty queue, no keys down and an empty record.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitVideo()) << GetVideoError();
        WindowDesc desc;
        desc.width = 96;
        desc.height = 64;
        desc.proc = RecordingProc;
        window = CreateWindow(desc);
        ASSERT_NE(window, nullptr) << GetVideoError();
        // Cleared only after the window exists, because creating it already sends messages such as
        // WM_CREATE.
        ClearMessageQueue();
        ClearKeyStates();
        gSent.clear();
    }
    void TearDown() override { DestroyWindow(window); }

    // The first queued message for the window with number `message`.
    bool Take(uint32_t message, Message& out) { return PeekMessage(out, window, message, message, PM_REMOVE); }

    // A failed assertion here returns from this helper only; the test itself goes on.
    void PushSdl(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    // Stays null when SetUp fails early, and GoogleTest calls TearDown even then.
    Window* window = nullptr;
};

// Builds a key event for the window with this SDL id. The pressed or released state is derived
// from the type, so the two cannot disagree.
SDL_Event KeyEvent(uint32_t type, uint32_t windowId, SDL_Scancode scancode, SDL_Keycode keycode, uint16_t mod = 0)
{
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = keycode;
    e.key.keysym.mod = mod;
    return e;
}

// The first window with the same title wins, so a test with several windows needs a unique title
// before it calls this. Returns 0, which is no valid SDL id, when none of the ids up to 999
// matches.
uint32_t SdlIdOf(Window* window)
{
    // The platform keeps SDL ids to itself; find the window by its title.
    for (uint32_t id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && GetWindowTitle(window) == SDL_GetWindowTitle(w)) return id;
    return 0;
}

}  // namespace

TEST_F(WindowTest, CreationSendsCreateAndShowingSendsShowWindow)
{
    WindowDesc desc;
    desc.proc = RecordingProc;
    desc.title = "second";
    Window* second = CreateWindow(desc);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(gSent.empty());
    // WM_CREATE is sent while CreateWindow runs, so it is recorded by the time the call returns.
    EXPECT_EQ(gSent.front().message, WM_CREATE);
    EXPECT_FALSE(IsWindowShown(second));

    gSent.clear();
    ShowWindow(second, SW_SHOW);
    ShowWindow(second, SW_SHOW);  // no change, no message
    ShowWindow(second, SW_HIDE);
    // Three calls but two messages: the second SW_SHOW changed nothing. wParam is 1 for shown and
    // 0 for hidden.
    ASSERT_EQ(gSent.size(), 2u);
    EXPECT_EQ(gSent[0].message, WM_SHOWWINDOW);
    EXPECT_EQ(gSent[0].wParam, 1u);
    EXPECT_EQ(gSent[1].wParam, 0u);

    const uint32_t icon[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
    EXPECT_TRUE(SetWindowIcon(second, icon, 2, 2));
    EXPECT_FALSE(SetWindowIcon(second, nullptr, 2, 2));
    // The title goes in as UTF-16 and is read back as UTF-8, where U+00E9 takes the two bytes C3
    // A9.
    SetWindowTitle(second, u"Ti\u00e9tle");
    EXPECT_EQ(GetWindowTitle(second), "Ti\xC3\xA9tle");

    gSent.clear();
    // A posted message goes to the queue and not to the procedure, so WM_DESTROY is the only entry
    // recorded below.
    PostMessage(second, WM_APP, 0, 0);
    DestroyWindow(second);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].message, WM_DESTROY);
    Message m;
    EXPECT_FALSE(PeekMessage(m, nullptr, WM_APP, WM_APP, PM_REMOVE)) << "a destroyed window's messages are dropped";
    // The pointer is now only a stale handle: posting to it is refused and IsWindow denies it.
    EXPECT_FALSE(PostMessage(second, WM_APP, 0, 0));
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(WindowTest, KeyPressAndItsTextArriveTogetherWithVirtualKeyAndUtf16)
{
    // The title is what SdlIdOf searches for.
    SetWindowTitle(window, std::string("keys"));
    const uint32_t id = SdlIdOf(window);
    ASSERT_NE(id, 0u);
    PushSdl(KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_E, SDLK_e));
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "\xC3\xA9");  // e with acute accent, U+00E9
    PushSdl(text);
    PushSdl(KeyEvent(SDL_KEYUP, id, SDL_SCANCODE_E, SDLK_e));
    // Left pressed, so that the key state can be checked at the end.
    PushSdl(KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT));

    Message m;
    // The range from WM_KEYDOWN to WM_CHAR also contains WM_KEYUP. Taking WM_CHAR second therefore
    // shows that the text comes before the release.
    ASSERT_TRUE(PeekMessage(m, window, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, WPARAM('E'));
    // The bit is clear because the key was up before this press.
    EXPECT_EQ(m.lParam & KEY_PREVIOUS_BIT, 0);
    ASSERT_TRUE(PeekMessage(m, window, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(m.message, WM_CHAR);
    EXPECT_EQ(m.wParam, 0xE9u);
    ASSERT_TRUE(Take(WM_KEYUP, m));
    EXPECT_EQ(m.wParam, WPARAM('E'));
    EXPECT_NE(m.lParam & KEY_RELEASE_BIT, 0);
    ASSERT_TRUE(Take(WM_KEYDOWN, m));
    EXPECT_EQ(m.wParam, WPARAM(VK_SHIFT)) << "key messages name the generic modifier";
    // The message names only VK_SHIFT; which side was pressed is found in the key state, updated
    // when the message was taken.
    EXPECT_LT(GetKeyState(VK_RSHIFT), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
}

TEST_F(WindowTest, MouseAndWindowEventsBecomeMessages)
{
    SetWindowTitle(window, std::string("mouse"));
    const uint32_t id = SdlIdOf(window);
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 12;
    e.motion.y = 34;
    e.motion.state = SDL_BUTTON_LMASK;
    PushSdl(e);
    // SDL_Event is a union, so it is zeroed before it is used as another kind of event.
    e = SDL_Event{};
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 5;
    e.button.y = 6;
    PushSdl(e);
    e = SDL_Event{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = -2;
    PushSdl(e);
    e = SDL_Event{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    PushSdl(e);
    // The same window event again, with only its kind changed.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    PushSdl(e);

    Message m;
    ASSERT_TRUE(Take(WM_MOUSEMOVE, m));
    EXPECT_EQ(SignedLowWord(m.lParam), 12);
    EXPECT_EQ(SignedHighWord(m.lParam), 34);
    EXPECT_EQ(m.wParam & MK_LBUTTON, MK_LBUTTON);
    ASSERT_TRUE(Take(WM_RBUTTONDOWN, m));
    EXPECT_EQ(LowWord(m.lParam), 5);
    EXPECT_EQ(m.wParam & MK_RBUTTON, MK_RBUTTON) << "a press carries its own button";
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    ASSERT_TRUE(Take(WM_MOUSEWHEEL, m));
    // Two notches towards the user at 120 each give -240, held in the high word.
    EXPECT_EQ(SignedHighWord(m.wParam), -240);
    EXPECT_TRUE(Take(WM_CLOSE, m));
    ASSERT_TRUE(Take(WM_SIZE, m));
    EXPECT_EQ(m.wParam, SIZE_MINIMIZED);
}

TEST_F(WindowTest, AnIgnoredSystemMouseReportsNothingButPostedMovesAndKeysStill)
{
    const uint32_t id = SdlIdOf(window);
    // The switch takes no window and outlasts the test's own, so it is turned off again at the
    // end.
    SetSystemMouseIgnored(true);
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 40;
    PushSdl(e);
    e = SDL_Event{};
    e.button.type = SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    PushSdl(e);
    PushSdl(KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_E, SDLK_e));
    PostMessage(window, WM_MOUSEMOVE, 0, MakeLParam(7, 8));

    Message m;
    EXPECT_TRUE(Take(WM_KEYDOWN, m)) << "keys are still reported";
    ASSERT_TRUE(Take(WM_MOUSEMOVE, m));
    // The ignored SDL move had x = 40 and was pushed first, so 7 proves that it was not queued.
    EXPECT_EQ(SignedLowWord(m.lParam), 7) << "the posted move, not the system's";
    EXPECT_FALSE(PeekMessage(m, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(m, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    SetSystemMouseIgnored(false);
}

// While input is played back, the system's keys, text and mouse are not
// reported, its window events still are; the observer is told of what is
// reported as it is posted, not of posts of the program's own.
TEST_F(WindowTest, IgnoredSystemInputReportsWindowEventsAloneAndTheObserverSeesWhatIsReported)
{
    SetWindowTitle(window, std::string("ignored"));
    const uint32_t id = SdlIdOf(window);
    ASSERT_NE(id, 0u);
    std::vector<Message> observed;
    // The observer refers to a local vector, so it must be removed before this test returns.
    SetInputObserver([&observed](const Message& m) { observed.push_back(m); });
    // One key press, one text, one mouse move and one close request, pushed alike in both rounds
    // so that only the switch differs.
    const auto pushInput = [&] {
        PushSdl(KeyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_E, SDLK_e));
        SDL_Event text{};
        text.text.type = SDL_TEXTINPUT;
        text.text.windowID = id;
        std::strcpy(text.text.text, "e");
        PushSdl(text);
        SDL_Event move{};
        move.motion.type = SDL_MOUSEMOTION;
        move.motion.windowID = id;
        move.motion.x = 40;
        PushSdl(move);
        SDL_Event close{};
        close.window.type = SDL_WINDOWEVENT;
        close.window.windowID = id;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        PushSdl(close);
    };

    SetSystemInputIgnored(true);
    pushInput();
    PostMessage(window, WM_KEYDOWN, 'F', 1);
    Message m;
    EXPECT_TRUE(Take(WM_CLOSE, m)) << "window events are reported";
    ASSERT_TRUE(Take(WM_KEYDOWN, m));
    EXPECT_EQ(m.wParam, WPARAM('F')) << "the posted key, not the system's";
    // The range covers text as well as keys, so neither the system's E nor its character was
    // queued.
    EXPECT_FALSE(PeekMessage(m, window, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
    EXPECT_FALSE(Take(WM_MOUSEMOVE, m));
    // Only the close request was reported; the program's own F was queued without reaching the
    // observer.
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].message, WM_CLOSE);

    SetSystemInputIgnored(false);
    observed.clear();
    pushInput();
    std::vector<uint32_t> kinds;
    while (PeekMessage(m, window, 0, 0, PM_REMOVE)) kinds.push_back(m.message);
    SetInputObserver(nullptr);
    // With the switch off all four events come out, in the order they were pushed.
    EXPECT_EQ(kinds, (std::vector<uint32_t>{WM_KEYDOWN, WM_CHAR, WM_MOUSEMOVE, WM_CLOSE}));
    std::vector<uint32_t> seen;
    for (const Message& each : observed) seen.push_back(each.message);
    EXPECT_EQ(seen, kinds) << "the observer sees each reported message in order";
}

TEST_F(WindowTest, GetMessageWakesForAPostFromAnotherThread)
{
    Window* target = window;
    // The post may come before or after GetMessage starts to wait; both must deliver it. The
    // pointer is captured by value.
    std::thread poster([target] { PostMessage(target, WM_APP + 3, 9, 0); });
    Message m;
    EXPECT_EQ(GetMessage(m, window, WM_APP + 3, WM_APP + 3), 1);
    EXPECT_EQ(m.wParam, 9u);
    // A std::thread that is destroyed while still joinable ends the program.
    poster.join();
}

// Needs no fixture, as the context brings its own window.
TEST(HiddenGLContext, DrawsAndReadsBackWithACompatibilityContext)
{
    HiddenGLContext gl(32, 32);
    ASSERT_TRUE(gl.IsValid()) << GetVideoError();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // The fixed pipeline must be there: a core profile would refuse this.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << version;

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Reads one pixel from the middle of the 32 x 32 area, which the clear made red.
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_NE(GetGLProcAddress("glGenFramebuffers"), nullptr);
    // One sample means no multisampling.
    EXPECT_EQ(GetSamples(gl.GetWindow()), 1);
}

TEST(DisplayAndGamma, DesktopModeIsKnownAndGammaFailsSoftly)
{
    ASSERT_TRUE(InitVideo());
    DisplayMode desktop;
    // Index -1 asks for the desktop's current mode; from 0 on the index counts the available
    // modes, and one past the last returns false.
    ASSERT_TRUE(EnumDisplayModes(-1, desktop));
    EXPECT_GT(desktop.width, 0);
    EXPECT_GT(desktop.height, 0);
    DisplayMode mode;
    EXPECT_FALSE(EnumDisplayModes(100000, mode));

    // The gamma calls need a window, which the hidden context supplies.
    HiddenGLContext gl(16, 16);
    ASSERT_TRUE(gl.IsValid());
    uint16_t ramp[3][256];
    // Virtual displays may have no ramp; either answer is fine, but setting
    // back what was read must then succeed.
    if (GetGammaRamp(gl.GetWindow(), ramp)) {
        // Writes back exactly what was read, so the display looks the same afterwards.
        EXPECT_TRUE(SetGammaRamp(gl.GetWindow(), ramp));
    }
}
