#pragma once
// Top-level windows with an OpenGL drawable, on SDL2. A window is created
// with its pixel format (SDL chooses the visual when the window is made), has
// one window procedure that receives its messages (see Messages.h), and can
// carry one compatibility-profile OpenGL context. Everything here runs on the
// thread that called InitVideo, which also receives the windows' input.
#include "platform/window/Messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct GLContext;

// Starts the video subsystem once (later calls answer the first result).
// False when no display can be opened; GetVideoError() says why. Only the
// X11 and Wayland displays named by DISPLAY and WAYLAND_DISPLAY are tried,
// never a driver that draws into memory, unless SDL_VIDEODRIVER names one.
// Installs the on-screen message box.
bool InitVideo();
bool IsVideoInitialized();
const std::string& GetVideoError();

struct PixelFormat {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 0;
    int depthBits = 24, stencilBits = 0;
    int samples = 1;  // more than 1 asks for a multisample buffer
    bool doubleBuffer = true;
};

enum class FrameStyle {
    Popup,       // no frame: full screen, or a borderless window
    ThinBorder,  // a frame without caption
    Caption,     // caption and system menu
};

struct WindowDesc {
    std::string title = "^_^";      // UTF-8
    int x = 0, y = 0;               // top-left of the frame, screen pixels
    int width = 640, height = 480;  // client size
    bool fullScreen = false;
    FrameStyle frame = FrameStyle::Caption;
    bool resizable = false;
    bool hidden = true;  // created hidden; ShowWindow shows it
    bool openGL = true;
    PixelFormat format;
    WindowProc proc = nullptr;  // null: DefWindowProc
    void* userData = nullptr;
};

// Creates the window and sends it WM_CREATE. When a multisample format
// cannot be had the window is made with one sample (GetSamples tells).
// Null on failure, with GetVideoError() set.
Window* CreateWindow(const WindowDesc& desc);

// Sends WM_DESTROY, then destroys the window; its queued messages are
// dropped and later posts to it fail. Null is ignored.
void DestroyWindow(Window* window);

bool IsWindow(const Window* window);
void* GetWindowUserData(const Window* window);
void SetWindowUserData(Window* window, void* data);
WindowProc GetWindowProc(const Window* window);

enum ShowCommand { SW_HIDE = 0, SW_SHOW = 5, SW_MINIMIZE = 6, SW_RESTORE = 9, SW_SHOWMAXIMIZED = 3 };

// Shows, hides, minimises, restores or maximises the window. Showing and
// hiding send WM_SHOWWINDOW (1 or 0) at once, as Windows does; minimising and
// restoring arrive as WM_SIZE when the display has done it.
void ShowWindow(Window* window, ShowCommand command);
bool IsWindowShown(const Window* window);

void SetWindowTitle(Window* window, const std::u16string& title);
void SetWindowTitle(Window* window, const std::string& utf8Title);
std::string GetWindowTitle(const Window* window);

// Sets the window icon from 32-bit RGBA pixels, rows top down.
bool SetWindowIcon(Window* window, const uint32_t* rgbaPixels, int width, int height);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Frame rectangle in screen pixels and client rectangle (0, 0, w, h).
Rect GetWindowRect(const Window* window);
Rect GetClientRect(const Window* window);
// Client-area offset inside the frame (left and top border sizes).
void GetBorders(const Window* window, int& borderX, int& borderY);
// Moves the frame's top-left to (x, y) and gives the client area w x h.
bool SetWindowPos(Window* window, int x, int y, int width, int height);

// Gives the client area w x h, the frame's top-left staying where it is.
bool SetWindowSize(Window* window, int width, int height);

// Confines the pointer to the window (on) or frees it (off).
void ClipCursor(Window* window, bool on);
// Moves the pointer to a client point.
void SetCursorPos(Window* window, int x, int y);
// The window that has the keyboard focus, or null.
Window* GetActiveWindow();
// Scripted runs drive the mouse through posted messages alone: while set, the
// system pointer's moves, buttons and wheel are not reported (on a display
// shared with other programs, a window mapped over this one moves it).
void SetSystemMouseIgnored(bool ignored);
// Input played back from a recording drives the program alone: while set,
// neither the system pointer nor the keyboard (keys and typed text) is
// reported.
void SetSystemInputIgnored(bool ignored);
// Called on the video thread with every message the window system's events
// are translated into, just after it is posted (null: none is told).
using InputObserver = std::function<void(const Message& message)>;
void SetInputObserver(InputObserver observer);

// OpenGL. Contexts are always compatibility profiles (the engine uses the
// fixed pipeline); `shareWith` shares textures, buffers and lists.
GLContext* CreateGLContext(Window* window, GLContext* shareWith);
// Makes `context` current on `window`; a null context releases the current
// one. False on failure.
bool MakeCurrent(Window* window, GLContext* context);
void DeleteGLContext(GLContext* context);
GLContext* GetCurrentContext();
// Whether the calling thread has an OpenGL context current.
bool HasCurrentGLContext();
void SwapBuffers(Window* window);
// Entry point of the current OpenGL implementation, or null.
void* GetGLProcAddress(const char* name);
// Samples of the window's drawable (1 without multisampling).
int GetSamples(const Window* window);

// Display modes of the window's display (the first display without one).
struct DisplayMode {
    int width = 0, height = 0;
    int bitsPerPixel = 0;  // 32 for 8 bits a channel, as Windows counts
    int frequency = 0;     // Hz; 0 when the display does not report one
};
// The mode at `index`, or the current desktop mode for index -1. False past
// the last mode.
bool EnumDisplayModes(int index, DisplayMode& mode);
// Puts a full-screen window into `mode` (or back to the desktop mode with
// null). With `testOnly` only checks that such a mode exists.
bool ChangeDisplayMode(Window* window, const DisplayMode* mode, bool testOnly);

// Gamma ramps of 3 x 256 entries (red, green, blue). Displays without a
// ramp (virtual displays, some drivers) answer false and nothing changes.
bool GetGammaRamp(Window* window, uint16_t ramp[3][256]);
bool SetGammaRamp(Window* window, const uint16_t ramp[3][256]);

// A display ramp of a test's own in place of the display's: while set, the
// two calls above read and write `ramp` for every window and answer true.
// Null puts the display back. The caller keeps `ramp` alive while it is set.
void SetFakeGammaRamp(uint16_t (*ramp)[256]);

// UTF conversions used for titles and text input.
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);

}  // namespace plat
