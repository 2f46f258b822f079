/*
 * Checks how SDL scan codes and key codes become Windows virtual key numbers, and how the key
 * state table answers for left, right and generic modifiers and for toggled keys.
 */
#include "platform/window/VirtualKeys.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace plat;

TEST(VirtualKeys, ScancodesMapToWindowsKeyNumbers)
{
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        bool numLock;
        int key;
    };
    // For letters the key code decides, and the scan code only when the key code is unknown, as in
    // the Z row. NumLock switches the keypad: KP_7 is VK_NUMPAD0 + 7 with it and VK_HOME without.
    // Unknown scan codes, and those beyond SDL's range, answer 0.
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, false, 'A'},
        {SDL_SCANCODE_A, SDLK_q, false, 'Q'},  // letters follow the layout
        {SDL_SCANCODE_Z, SDLK_UNKNOWN, false, 'Z'},
        {SDL_SCANCODE_1, SDLK_1, false, '1'},
        {SDL_SCANCODE_0, SDLK_0, false, '0'},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, false, VK_RETURN},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false, VK_ESCAPE},
        {SDL_SCANCODE_F1, SDLK_F1, false, VK_F1},
        {SDL_SCANCODE_F12, SDLK_F12, false, VK_F12},
        {SDL_SCANCODE_F24, SDLK_F24, false, VK_F24},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false, VK_LSHIFT},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, false, VK_RCONTROL},
        {SDL_SCANCODE_RALT, SDLK_RALT, false, VK_RMENU},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, false, VK_PRIOR},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, false, VK_OEM_3},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, false, VK_OEM_1},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, true, VK_NUMPAD0 + 7},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, false, VK_HOME},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, false, VK_DELETE},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true, VK_RETURN},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, true, VK_MULTIPLY},
        {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, false, VK_SNAPSHOT},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, false, 0},
        {SDL_Scancode(SDL_NUM_SCANCODES + 5), SDLK_UNKNOWN, false, 0},
    };
    // GetKeyState and the messages rely on these numbers, so a failure names the scan code's key.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode, c.keycode, c.numLock), c.key) << SDL_GetScancodeName(c.scancode);
}

TEST(VirtualKeys, EveryKeyOfAFullKeyboardHasAKey)
{
    // The main block, function keys, navigation block and keypad of a
    // 105-key keyboard: key mappings may name any of them.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_KP_PERIOD; ++s)
        EXPECT_NE(VirtualKeyFromScancode(s, SDLK_UNKNOWN, true), 0) << SDL_GetScancodeName(SDL_Scancode(s));
    // The modifier keys have a scan code range of their own, apart from the block above. The key
    // code is again unknown, so the scan code alone must be enough.
    for (int s = SDL_SCANCODE_LCTRL; s <= SDL_SCANCODE_RGUI; ++s)
        EXPECT_NE(VirtualKeyFromScancode(s, SDLK_UNKNOWN, true), 0) << SDL_GetScancodeName(SDL_Scancode(s));
}

TEST(VirtualKeys, GenericModifierIsDownWhileEitherSideIs)
{
    // The key states are shared by the whole process, so the test clears them first and again at
    // the end.
    ClearKeyStates();
    SetKeyDown(VK_LSHIFT, true);
    SetKeyDown(VK_RSHIFT, true);
    SetKeyDown(VK_LSHIFT, false);
    // A negative state means down. The right Shift still holds the generic key down although the
    // left one is up.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
    SetKeyDown(VK_RSHIFT, false);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // A toggled key that is up reads 1, which callers must not take for down.
    SetKeyDown(VK_CAPITAL, true);
    SetKeyDown(VK_CAPITAL, false);
    // One press and release toggles the key once. The result is above zero, so a test for "not 0"
    // would take it for down.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    ClearKeyStates();
}
