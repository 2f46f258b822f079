// SDL events become the messages the window procedure expects. The queue is
// filled in event order, so a key press and the text it types sit next to
// each other, as WM_KEYDOWN and WM_CHAR do on Windows.
#include <atomic>

#include "platform/window/KeyboardHook.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInternal.h"

namespace plat {
namespace {

std::atomic<bool> systemMouseIgnored{false};
std::atomic<bool> systemInputIgnored{false};
InputObserver inputObserver;

bool IsMouseEvent(uint32_t type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL;
}

bool IsKeyboardEvent(uint32_t type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING;
}

void Post(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (!window || !PostMessage(window, message, wParam, lParam)) return;
    if (inputObserver) inputObserver(Message{window, message, wParam, lParam});
}

Window* TargetOf(uint32_t sdlWindowId)
{
    Window* window = FindWindowBySdlId(sdlWindowId);
    return window ? window : GetActiveWindow();
}

// Button and modifier bits that mouse messages carry in wParam.
WPARAM MouseKeys(uint32_t buttons)
{
    WPARAM keys = 0;
    if (buttons & SDL_BUTTON_LMASK) keys |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) keys |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) keys |= MK_MBUTTON;
    const SDL_Keymod mods = SDL_GetModState();
    if (mods & KMOD_SHIFT) keys |= MK_SHIFT;
    if (mods & KMOD_CTRL) keys |= MK_CONTROL;
    return keys;
}

// Key messages name the generic Shift, Control and Alt keys; the scan code
// in lParam tells the side.
uint8_t MessageKey(uint8_t key)
{
    const uint8_t generic = GenericSideKey(key);
    return generic ? generic : key;
}

void TranslateKey(const SDL_KeyboardEvent& e)
{
    const bool numLock = (e.keysym.mod & KMOD_NUM) != 0;
    const uint8_t key = MessageKey(VirtualKeyFromScancode(e.keysym.scancode, e.keysym.sym, numLock));
    if (key == 0) return;
    const bool down = e.type == SDL_KEYDOWN;
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    LPARAM lParam = 1 | (LPARAM(e.keysym.scancode & 0xFF) << 16);
    if (IsExtendedScancode(e.keysym.scancode)) lParam |= KEY_EXTENDED_BIT;
    if (alt) lParam |= KEY_ALT_BIT;
    if (!down || e.repeat) lParam |= KEY_PREVIOUS_BIT;
    if (!down) lParam |= KEY_RELEASE_BIT;
    // Alt, keys held with Alt and F10 are system keys on Windows.
    const bool system = alt || key == VK_MENU || key == 0x79;
    const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (KeyboardHookSwallows(message, key, alt)) return;
    Post(TargetOf(e.windowID), message, key, lParam & 0xFFFFFFFF);
}

void TranslateText(const SDL_TextInputEvent& e)
{
    Window* window = TargetOf(e.windowID);
    for (char16_t unit : Utf8ToUtf16(e.text)) Post(window, WM_CHAR, unit, 1);
}

void TranslateButton(const SDL_MouseButtonEvent& e)
{
    uint32_t message = 0;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    switch (e.button) {
    case SDL_BUTTON_LEFT: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case SDL_BUTTON_RIGHT: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    case SDL_BUTTON_MIDDLE: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    default: return;
    }
    // The mouse state is the one after every event pumped so far: a quick
    // click pumped at once reads the button up already at its press. The
    // message carries the event's own button as it was.
    const uint32_t own = SDL_BUTTON(e.button);
    const uint32_t state = SDL_GetMouseState(nullptr, nullptr);
    Post(TargetOf(e.windowID), message, MouseKeys(down ? state | own : state & ~own), MakeLParam(e.x, e.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& e)
{
    int steps = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    int x = 0, y = 0;
    const uint32_t buttons = SDL_GetGlobalMouseState(&x, &y);
    const WPARAM wParam = MouseKeys(buttons) | (WPARAM(uint16_t(steps * WHEEL_DELTA)) << 16);
    Post(TargetOf(e.windowID), WM_MOUSEWHEEL, wParam, MakeLParam(x, y));
}

void TranslateWindowEvent(const SDL_WindowEvent& e)
{
    Window* window = FindWindowBySdlId(e.windowID);
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    const bool maximized = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
    switch (e.event) {
    case SDL_WINDOWEVENT_MOVED: Post(window, WM_MOVE, 0, MakeLParam(e.data1, e.data2)); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Post(window, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MakeLParam(e.data1, e.data2));
        break;
    case SDL_WINDOWEVENT_MINIMIZED: Post(window, WM_SIZE, SIZE_MINIMIZED, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED: Post(window, WM_SIZE, SIZE_MAXIMIZED, MakeLParam(w, h)); break;
    case SDL_WINDOWEVENT_RESTORED: Post(window, WM_SIZE, SIZE_RESTORED, MakeLParam(w, h)); break;
    case SDL_WINDOWEVENT_EXPOSED: Post(window, WM_PAINT, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(window, WM_SETFOCUS, 0, 0);
        Post(window, WM_ACTIVATEAPP, 1, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(window, WM_KILLFOCUS, 0, 0);
        Post(window, WM_ACTIVATEAPP, 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE: Post(window, WM_CLOSE, 0, 0); break;
    default: break;  // shown and hidden are sent by ShowWindow itself
    }
}

void Translate(const SDL_Event& e)
{
    if ((systemMouseIgnored || systemInputIgnored) && IsMouseEvent(e.type)) return;
    if (systemInputIgnored && IsKeyboardEvent(e.type)) return;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTINPUT: TranslateText(e.text); break;
    case SDL_MOUSEMOTION:
        Post(TargetOf(e.motion.windowID), WM_MOUSEMOVE, MouseKeys(e.motion.state), MakeLParam(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
    case SDL_MOUSEWHEEL: TranslateWheel(e.wheel); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    // Only a signal (Ctrl+C, a session ending) makes SDL quit by itself.
    case SDL_QUIT: PostQuitMessage(0); break;
    default: break;
    }
}

}  // namespace

void SetSystemMouseIgnored(bool ignored) { systemMouseIgnored = ignored; }

void SetSystemInputIgnored(bool ignored) { systemInputIgnored = ignored; }

void SetInputObserver(InputObserver observer) { inputObserver = std::move(observer); }

void PumpSdlEvents(int waitMs)
{
    SDL_Event e;
    if (waitMs > 0) {
        if (!SDL_WaitEventTimeout(&e, waitMs)) return;
        Translate(e);
    }
    while (SDL_PollEvent(&e)) Translate(e);
}

}  // namespace plat
