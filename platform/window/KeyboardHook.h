#pragma once
// The low-level keyboard hook of full-screen play. While a hook is
// installed every window of the program grabs the keyboard, so the desktop's
// own shortcuts (window switching, the system keys) reach the program
// instead of the desktop, and each key event is offered to the hook before
// it becomes a key message: a hook that answers 1 swallows the event, so
// neither the desktop nor the program sees it. Main (video) thread only.
#include <cstdint>

#include "platform/window/Messages.h"

namespace plat {

// What the hook learns of a key event: the virtual key and the flags, of
// which kKeyHookAltFlag tells that Alt was held.
struct KeyboardHookEvent {
    uint32_t virtualKey = 0;
    uint32_t flags = 0;
};
constexpr uint32_t kKeyHookAltFlag = 0x20;
// The code of an event the hook may act on.
constexpr int kKeyHookAction = 0;

// `code` is kKeyHookAction; `message` WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or
// WM_SYSKEYUP. Answers 1 to swallow the event, else CallNextKeyboardHook's
// answer.
using KeyboardHookProc = LRESULT (*)(int code, WPARAM message, const KeyboardHookEvent& event);

struct KeyboardHook;

// Installs `proc` (one hook at a time; a second call replaces the first's
// procedure and answers the same handle). Null for a null procedure.
KeyboardHook* InstallKeyboardHook(KeyboardHookProc proc);
// Removes the hook and releases the keyboard grab. False for a handle that
// is not the installed hook.
bool RemoveKeyboardHook(KeyboardHook* hook);
bool IsKeyboardHookInstalled();
// Passes the event on: nothing follows our hook, so the event goes on as a
// key message. Answers 0.
LRESULT CallNextKeyboardHook(int code, WPARAM message, const KeyboardHookEvent& event);

// Asks the installed hook about one key event; true when it swallows it.
// False without a hook.
bool KeyboardHookSwallows(uint32_t message, uint32_t virtualKey, bool alt);
// Grabs the keyboard for `window` while a hook is installed (new windows).
void ApplyKeyboardGrab(Window* window);

}  // namespace plat
