/*
 * Wraps SDL windows, OpenGL contexts, display modes and gamma ramps in functions shaped like the
 * Win32 ones, and converts between UTF-8 and UTF-16. InitVideo has to succeed first; CreateWindow
 * and EnumDisplayModes call it themselves. Its outcome and the map of live windows sit in one
 * static VideoState. A window enters that map in CreateWindow and leaves it in DestroyWindow, and
 * handles are checked against it through IsWindow before they are read, so a stale handle gives a
 * neutral result. Contexts have no such list: the caller owns them until DeleteGLContext.
 */
#include "platform/window/Window.h"

#include "platform/MessageBox.h"
#include "platform/window/KeyboardHook.h"
#include "platform/window/WindowInternal.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace plat {

// Allocated by CreateGLContext and freed by DeleteGLContext. Nothing checks whether a pointer to
// one is still live, so it must not be used after deletion.
struct GLContext {
    SDL_GLContext sdl = nullptr;
};

namespace {

// `tried` with `ok` false means that initialisation failed and will not be repeated. `error` keeps
// the last failure of InitVideo, CreateWindow or CreateGLContext; a later success does not clear
// it, so read it only after a failure.
struct VideoState {
    bool tried = false;
    bool ok = false;
    std::string error;
    std::thread::id thread;
    std::unordered_map<uint32_t, Window*> windows;  // by SDL id
};

VideoState& Video()
{
    static VideoState state;
    return state;
}

// The null parent means the box belongs to no window. InitVideo installs this handler only once
// video works.
void ShowSdlMessageBox(const std::string& title, const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

// SDL keeps these attributes globally, not per window, so they are reset first to stop the
// settings of an earlier window from carrying over. A sample count of 1 means no multisampling and
// is passed on as 0 buffers and 0 samples.
void SetGLAttributes(const PixelFormat& f, int samples)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, f.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, f.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, f.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, f.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, f.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    // The engine draws with the fixed pipeline: never a core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

uint32_t WindowFlags(const WindowDesc& desc)
{
    // Windows start hidden, so WM_CREATE is handled before anything appears; CreateWindow then
    // shows the window unless the description asks for a hidden one.
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (desc.openGL) flags |= SDL_WINDOW_OPENGL;
    if (desc.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    else if (desc.frame == FrameStyle::Popup)
        flags |= SDL_WINDOW_BORDERLESS;
    // A full-screen window ignores `resizable`.
    if (desc.resizable && !desc.fullScreen) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

SDL_Window* CreateSdlWindow(const WindowDesc& desc, int samples)
{
    // Has to come before SDL_CreateWindow, because SDL chooses the pixel format of an OpenGL
    // window when it creates it.
    if (desc.openGL) SetGLAttributes(desc.format, samples);
    const int x = desc.fullScreen ? 0 : desc.x;
    const int y = desc.fullScreen ? 0 : desc.y;
    // A width or height of zero or less is raised to 1. Returns null on failure, with the reason
    // left in SDL_GetError.
    return SDL_CreateWindow(desc.title.c_str(), x, y, std::max(desc.width, 1), std::max(desc.height, 1),
                            WindowFlags(desc));
}

// The video drivers that can show a window to someone, from the environment:
// X11 with DISPLAY, Wayland with WAYLAND_DISPLAY. Left to themselves, SDL's
// last resorts draw into memory (offscreen, dummy) and the program would run
// unseen, so only SDL_VIDEODRIVER may ask for those (or for KMSDRM). Empty
// when nothing can be shown; `why` then says so.
std::string DisplayDrivers(std::string& why)
{
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    std::string drivers, names;
    if (display && *display) {
        drivers = "x11";
        names = "DISPLAY \"" + std::string(display) + "\"";
    }
    // With both variables set the list is "x11,wayland", so X11 is tried first.
    if (wayland && *wayland) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
        names += (names.empty() ? "" : " or ") + std::string("WAYLAND_DISPLAY \"") + wayland + "\"";
    }
    // Filled in on success too: InitVideo holds the "cannot open" text ready in case the listed
    // drivers then fail to start.
    why = drivers.empty() ? "DISPLAY and WAYLAND_DISPLAY are not set (SDL_VIDEODRIVER may name another video driver)"
                          : "cannot open " + names;
    return drivers;
}

// A display server that is busy (just started, or starved on a loaded
// machine) can refuse a connection it accepts a moment later, so a few
// attempts are made, about a second in all, before the display counts as
// missing.
bool InitVideoSubsystem()
{
    constexpr int kAttempts = 5;
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        // The last attempt returns without sleeping. The four waits before it are 60, 120, 240 and
        // 480 ms, 900 ms together.
        if (attempt + 1 == kAttempts) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(60 << attempt));
    }
}

}  // namespace

// Does its work once. Later calls return the first outcome, so a failure is permanent for the
// process, even if a display turns up afterwards.
bool InitVideo()
{
    VideoState& v = Video();
    if (v.tried) return v.ok;
    v.tried = true;
    // Closing the last window is the program's decision (a close message),
    // not a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Keeps a full-screen window in place when it loses the focus instead of minimising it.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::string why;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A driver named by the user is left to SDL as it is; the display check applies only when none
    // is named.
    if (!chosen || !*chosen) {
        const std::string drivers = DisplayDrivers(why);
        if (drivers.empty()) {
            v.error = why;
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (!InitVideoSubsystem()) {
        // `why` is empty only when the user named the driver; SDL's own message is reported then.
        v.error = why.empty() ? SDL_GetError() : why;
        return false;
    }
    v.ok = true;
    // The thread of the first successful call becomes the video thread for IsVideoThread.
    v.thread = std::this_thread::get_id();
    // Text input events supply the characters that arrive as WM_CHAR.
    SDL_StartTextInput();
    SetMessageBoxHandler(ShowSdlMessageBox);
    return true;
}

bool IsVideoInitialized() { return Video().ok; }
const std::string& GetVideoError() { return Video().error; }

// False on every thread until InitVideo has succeeded.
bool IsVideoThread()
{
    const VideoState& v = Video();
    return v.ok && v.thread == std::this_thread::get_id();
}

Window* FindWindowBySdlId(uint32_t id)
{
    auto& windows = Video().windows;
    const auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second;
}

// `visit` must not create or destroy windows: either can invalidate the map iterator this loop is
// using.
void ForEachWindow(void (*visit)(Window* window))
{
    for (const auto& [id, window] : Video().windows) visit(window);
}

// Returns null on failure, with the reason in GetVideoError. The window is freed by DestroyWindow,
// not by the caller.
Window* CreateWindow(const WindowDesc& desc)
{
    if (!InitVideo()) return nullptr;
    int samples = std::max(desc.format.samples, 1);
    SDL_Window* sdl = CreateSdlWindow(desc, samples);
    // The sample count is the only setting that is relaxed for a second try; any other unsupported
    // format fails.
    if (!sdl && samples > 1) {
        samples = 1;  // no multisample visual: fall back quietly
        sdl = CreateSdlWindow(desc, samples);
    }
    if (!sdl) {
        Video().error = SDL_GetError();
        return nullptr;
    }
    Window* window = new Window;
    window->sdl = sdl;
    window->sdlId = SDL_GetWindowID(sdl);
    // Without a procedure of its own the window gets the default one, so `proc` is never null.
    window->proc = desc.proc ? desc.proc : DefWindowProc;
    window->userData = desc.userData;
    // Ties the window to the creating thread, whose queue receives its messages.
    window->queue = &CurrentThreadQueue();
    window->fullScreen = desc.fullScreen;
    window->samples = samples;
    // Registration and all fields come before WM_CREATE, because the procedure may already call
    // functions that check the handle with IsWindow or read the user data.
    Video().windows[window->sdlId] = window;
    ListWindow(window);
    ApplyKeyboardGrab(window);
    SendMessage(window, WM_CREATE, 0, 0);
    if (!desc.hidden) ShowWindow(window, SW_SHOW);
    return window;
}

// Does nothing for a handle that is null or already destroyed.
void DestroyWindow(Window* window)
{
    if (!IsWindow(window)) return;
    // Sent while the window is still registered, so the procedure can use the handle one last
    // time. Only then does it leave the map, and the memory is released last.
    SendMessage(window, WM_DESTROY, 0, 0);
    Video().windows.erase(window->sdlId);
    UnlistWindow(window);
    SDL_DestroyWindow(window->sdl);
    delete window;
}

bool IsWindow(const Window* window)
{
    // Handles outlive their windows, so a handle is compared, never read.
    for (const auto& [id, live] : Video().windows)
        if (live == window) return window != nullptr;
    return false;
}

void* GetWindowUserData(const Window* window) { return IsWindow(window) ? window->userData : nullptr; }

void SetWindowUserData(Window* window, void* data)
{
    if (IsWindow(window)) window->userData = data;
}

WindowProc GetWindowProc(const Window* window) { return IsWindow(window) ? window->proc : nullptr; }

void ShowWindow(Window* window, ShowCommand command)
{
    if (!IsWindow(window)) return;
    // Compared at the end so that WM_SHOWWINDOW is sent only on a real change; showing a window
    // that is already shown sends nothing.
    const bool wasShown = window->shown;
    switch (command) {
    case SW_HIDE:
        SDL_HideWindow(window->sdl);
        window->shown = false;
        break;
    // Minimising and restoring return at once: they leave `shown` alone and send no WM_SHOWWINDOW,
    // so a minimised window still counts as shown.
    case SW_MINIMIZE: SDL_MinimizeWindow(window->sdl); return;
    case SW_RESTORE: SDL_RestoreWindow(window->sdl); return;
    case SW_SHOWMAXIMIZED:
        SDL_ShowWindow(window->sdl);
        SDL_MaximizeWindow(window->sdl);
        window->shown = true;
        break;
    case SW_SHOW:
        SDL_ShowWindow(window->sdl);
        window->shown = true;
        break;
    }
    if (wasShown != window->shown) SendMessage(window, WM_SHOWWINDOW, window->shown ? 1 : 0, 0);
}

bool IsWindowShown(const Window* window) { return IsWindow(window) && window->shown; }

void SetWindowTitle(Window* window, const std::u16string& title) { SetWindowTitle(window, Utf16ToUtf8(title)); }

void SetWindowTitle(Window* window, const std::string& utf8Title)
{
    if (IsWindow(window)) SDL_SetWindowTitle(window->sdl, utf8Title.c_str());
}

// An unknown window gives an empty string, the same answer as an empty title.
std::string GetWindowTitle(const Window* window)
{
    return IsWindow(window) ? std::string(SDL_GetWindowTitle(window->sdl)) : std::string();
}

// Expects tightly packed rows of four bytes per pixel in the order red, green, blue, alpha; a
// 32-pixel row takes 128 bytes.
bool SetWindowIcon(Window* window, const uint32_t* rgbaPixels, int width, int height)
{
    if (!IsWindow(window) || !rgbaPixels || width <= 0 || height <= 0) return false;
    // The surface only borrows the pixels, hence the const_cast; they are read and not changed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgbaPixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // SDL makes its own copy of the icon, so the surface can be freed at once and the caller keeps
    // its pixels.
    SDL_SetWindowIcon(window->sdl, surface);
    SDL_FreeSurface(surface);
    return true;
}

// Reports the left and top borders only. Both are 0 for an unknown window or when SDL cannot tell
// the sizes.
void GetBorders(const Window* window, int& borderX, int& borderY)
{
    borderX = borderY = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (IsWindow(window) && SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) == 0) {
        borderX = left;
        borderY = top;
    }
}

// Only `right` and `bottom` are filled in, so they hold the client width and height rather than a
// screen position.
Rect GetClientRect(const Window* window)
{
    Rect r;
    if (IsWindow(window)) SDL_GetWindowSize(window->sdl, &r.right, &r.bottom);
    return r;
}

// Grows SDL's client area by the borders. A client area of 800x600 at (100, 100) with a top border
// of 30 and others of 4 gives left 96, top 70, right 904 and bottom 704.
Rect GetWindowRect(const Window* window)
{
    Rect r;
    if (!IsWindow(window)) return r;
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right);
    r.left = x - left;
    r.top = y - top;
    r.right = x + w + right;
    r.bottom = y + h + bottom;
    return r;
}

// The position is that of the outer frame, but the size is that of the client area. A size taken
// from GetWindowRect would therefore make the window grow by its borders.
bool SetWindowPos(Window* window, int x, int y, int width, int height)
{
    if (!IsWindow(window) || width <= 0 || height <= 0) return false;
    int borderX = 0, borderY = 0;
    GetBorders(window, borderX, borderY);
    // SDL positions the client area, so the borders are added: (96, 70) with borders of 4 and 30
    // becomes (100, 100).
    SDL_SetWindowPosition(window->sdl, x + borderX, y + borderY);
    SDL_SetWindowSize(window->sdl, width, height);
    return true;
}

bool SetWindowSize(Window* window, int width, int height)
{
    if (!IsWindow(window) || width <= 0 || height <= 0) return false;
    SDL_SetWindowSize(window->sdl, width, height);
    return true;
}

void ClipCursor(Window* window, bool on)
{
    if (IsWindow(window)) SDL_SetWindowGrab(window->sdl, on ? SDL_TRUE : SDL_FALSE);
}

// The coordinates are relative to the window, not the screen. SDL reports the warp as mouse
// motion.
void SetCursorPos(Window* window, int x, int y)
{
    if (IsWindow(window)) SDL_WarpMouseInWindow(window->sdl, x, y);
}

// Null when no window of this program has the keyboard focus, or when video is not initialised.
Window* GetActiveWindow()
{
    SDL_Window* focus = IsVideoInitialized() ? SDL_GetKeyboardFocus() : nullptr;
    return focus ? FindWindowBySdlId(SDL_GetWindowID(focus)) : nullptr;
}

bool HasCurrentGLContext() { return IsVideoInitialized() && SDL_GL_GetCurrentContext() != nullptr; }

// On success the new context is current on the calling thread, replacing whichever was current
// before.
GLContext* CreateGLContext(Window* window, GLContext* shareWith)
{
    if (!IsWindow(window)) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    if (shareWith) {
        // SDL shares objects with whichever context is current, so `shareWith` has to be made
        // current first.
        SDL_GL_MakeCurrent(window->sdl, shareWith->sdl);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    }
    SDL_GLContext sdl = SDL_GL_CreateContext(window->sdl);
    // The attribute is global, so it is switched off again whether or not creation worked;
    // otherwise the next context would share too.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!sdl) {
        Video().error = SDL_GetError();
        return nullptr;
    }
    int buffers = 0, samples = 0;
    // Replaces the requested sample count with what the driver really gave: 1 buffer with 4
    // samples stores 4, no buffer stores 1. If a query fails, the earlier value stays.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 &&
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) == 0)
        window->samples = buffers > 0 && samples > 1 ? samples : 1;
    return new GLContext{sdl};
}

bool MakeCurrent(Window* window, GLContext* context)
{
    // A null context releases the current one, and that works even when the window is already
    // gone.
    if (!context) return SDL_GL_MakeCurrent(IsWindow(window) ? window->sdl : nullptr, nullptr) == 0;
    if (!IsWindow(window)) return false;
    return SDL_GL_MakeCurrent(window->sdl, context->sdl) == 0;
}

void DeleteGLContext(GLContext* context)
{
    if (!context) return;
    // Unbinds the context first if it is current on this thread, so that no deleted context stays
    // current.
    if (SDL_GL_GetCurrentContext() == context->sdl) SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    SDL_GL_DeleteContext(context->sdl);
    delete context;
}

void SwapBuffers(Window* window)
{
    if (IsWindow(window)) SDL_GL_SwapWindow(window->sdl);
}

// With X11, a non-null result does not prove that the driver supports the function; check the
// extension or version as well.
void* GetGLProcAddress(const char* name)
{
    return IsVideoInitialized() && name ? SDL_GL_GetProcAddress(name) : nullptr;
}

int GetSamples(const Window* window) { return IsWindow(window) ? window->samples : 1; }

namespace {

DisplayMode FromSdl(const SDL_DisplayMode& m)
{
    DisplayMode mode;
    mode.width = m.w;
    mode.height = m.h;
    // Counts storage bytes rather than colour bits, so a 24-bit format kept in four bytes reports
    // 32 and a 15-bit one reports 16.
    mode.bitsPerPixel = int(SDL_BYTESPERPIXEL(m.format)) * 8;
    mode.frequency = m.refresh_rate;
    return mode;
}

// Falls back to the first display for an unknown window or when SDL reports an error.
int DisplayOf(const Window* window)
{
    const int index = IsWindow(window) ? SDL_GetWindowDisplayIndex(window->sdl) : 0;
    return index < 0 ? 0 : index;
}

}  // namespace

// A negative index asks for the desktop mode. Callers can count up from 0 until the answer is
// false; `mode` is left untouched then.
bool EnumDisplayModes(int index, DisplayMode& mode)
{
    if (!InitVideo()) return false;
    SDL_DisplayMode m{};
    const int result = index < 0 ? SDL_GetDesktopDisplayMode(0, &m) : SDL_GetDisplayMode(0, index, &m);
    if (result != 0) return false;
    mode = FromSdl(m);
    return true;
}

// A null `mode` goes back to how the window was created: desktop full screen or windowed. With
// `testOnly` nothing changes and only the answer counts.
bool ChangeDisplayMode(Window* window, const DisplayMode* mode, bool testOnly)
{
    if (!IsWindow(window)) return false;
    if (!mode) {
        if (testOnly) return true;
        return SDL_SetWindowFullscreen(window->sdl, window->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    }
    SDL_DisplayMode wanted{};
    wanted.w = mode->width;
    wanted.h = mode->height;
    wanted.refresh_rate = mode->frequency;
    SDL_DisplayMode closest{};
    // SDL may offer a larger mode than the one asked for, so the size must match exactly: a wish
    // for 1000x700 answered with 1024x768 is refused. The refresh rate may differ, and the colour
    // depth is not compared.
    if (!SDL_GetClosestDisplayMode(DisplayOf(window), &wanted, &closest) || closest.w != mode->width ||
        closest.h != mode->height)
        return false;
    if (testOnly) return true;
    // The mode is set first, since real full screen then switches the display to it.
    return SDL_SetWindowDisplayMode(window->sdl, &closest) == 0 &&
           SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN) == 0;
}

namespace {
// Points to the first of three rows of 256 values. The memory stays the caller's and must outlive
// its use here; setting null returns to the real display.
uint16_t (*fakeGammaRamp)[256] = nullptr;
}  // namespace

void SetFakeGammaRamp(uint16_t (*ramp)[256]) { fakeGammaRamp = ramp; }

// With a fake ramp in place the window is not looked at, so even a null one succeeds.
bool GetGammaRamp(Window* window, uint16_t ramp[3][256])
{
    if (fakeGammaRamp) {
        // The size is written out because an array parameter is really a pointer, and sizeof(ramp)
        // would give only the pointer's size.
        std::memcpy(ramp, fakeGammaRamp, sizeof(uint16_t) * 3 * 256);
        return true;
    }
    return IsWindow(window) && SDL_GetWindowGammaRamp(window->sdl, ramp[0], ramp[1], ramp[2]) == 0;
}

bool SetGammaRamp(Window* window, const uint16_t ramp[3][256])
{
    if (fakeGammaRamp) {
        std::memcpy(fakeGammaRamp, ramp, sizeof(uint16_t) * 3 * 256);
        return true;
    }
    return IsWindow(window) && SDL_SetWindowGammaRamp(window->sdl, ramp[0], ramp[1], ramp[2]) == 0;
}

// Bad input never fails the conversion; it yields U+FFFD and decoding goes on.
std::u16string Utf8ToUtf16(const std::string& utf8)
{
    std::u16string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = utf8[i];
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(u'\uFFFD');  // a broken sequence becomes one replacement character
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. C3 A9 gives 3, then (3 << 6) | 0x29, which is 0xE9.
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char cc = utf8[i + k];
            valid = valid && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a bad continuation only the lead byte is skipped, so the next byte gets its own
        // chance: C3 41 becomes U+FFFD and 'A'. A complete sequence for a surrogate is skipped
        // whole.
        i += valid ? length : 1;
        if (!valid || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
        } else if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give D83D and
            // lower ten bits DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& utf16)
{
    std::string out;
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t cp = utf16[i];
        // A high surrogate followed by a low one forms a single code point, and the ++i below
        // consumes the second unit. A surrogate without its partner becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        // The value decides the length, from one to four bytes. U+20AC takes the three-byte branch
        // and gives E2 82 AC.
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace plat
