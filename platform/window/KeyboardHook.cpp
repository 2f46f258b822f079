/*
 * Holds the program's single hook in a static record whose address serves as the handle.
 * Installing and removing set gInstalled and then run GrabAll, which reads that flag to grab or
 * release the keyboard. KeyboardHookSwallows puts key events to the procedure while the flag is
 * set.
 */
#include "platform/window/KeyboardHook.h"

#include "platform/window/Window.h"
#include "platform/window/WindowInternal.h"

namespace plat {

struct KeyboardHook {
    KeyboardHookProc proc = nullptr;
};

namespace {

KeyboardHook gHook;
bool gInstalled = false;

// Every window grabs the keyboard while the hook is installed.
void GrabAll()
{
    ForEachWindow([](Window* window) { SDL_SetWindowKeyboardGrab(window->sdl, gInstalled ? SDL_TRUE : SDL_FALSE); });
}

}  // namespace

KeyboardHook* InstallKeyboardHook(KeyboardHookProc proc)
{
    if (!proc) return nullptr;
    gHook.proc = proc;
    if (!gInstalled) {
        // Set before GrabAll, which would otherwise release the keyboard.
        gInstalled = true;
        if (IsVideoInitialized()) GrabAll();
    }
    return &gHook;
}

bool RemoveKeyboardHook(KeyboardHook* hook)
{
    if (hook != &gHook || !gInstalled) return false;
    gInstalled = false;
    gHook.proc = nullptr;
    if (IsVideoInitialized()) GrabAll();
    return true;
}

bool IsKeyboardHookInstalled() { return gInstalled; }

LRESULT CallNextKeyboardHook(int, WPARAM, const KeyboardHookEvent&) { return 0; }

bool KeyboardHookSwallows(uint32_t message, uint32_t virtualKey, bool alt)
{
    if (!gInstalled) return false;
    KeyboardHookEvent event;
    event.virtualKey = virtualKey;
    event.flags = alt ? kKeyHookAltFlag : 0;
    // The procedure cannot be null here, since installing refuses null and removal clears the flag
    // with it. An answer other than 1 lets the event through.
    return gHook.proc(kKeyHookAction, message, event) == 1;
}

void ApplyKeyboardGrab(Window* window)
{
    if (gInstalled && window && window->sdl) SDL_SetWindowKeyboardGrab(window->sdl, SDL_TRUE);
}

}  // namespace plat
