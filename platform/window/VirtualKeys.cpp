/*
 * Turns SDL key presses into Windows virtual-key numbers and keeps the down and toggle bits of 256
 * keys. Translation is a pure lookup: it tries the key code from the layout first, then the key's
 * position, backed by constant tables. The state half is separate: SetKeyDown writes one shared
 * array and GetKeyState reads it back in the Windows form. The generic Shift, Control and Alt
 * entries are recomputed from their left and right entries whenever a side key changes.
 */
#include "platform/window/VirtualKeys.h"

#include <SDL2/SDL.h>

#include <array>
#include <atomic>

namespace plat {
namespace {

// One row of the positional table. Several scancodes may share a key: Return and keypad Enter both
// give VK_RETURN, and only IsExtendedScancode tells them apart.
struct ScancodeKey {
    SDL_Scancode scancode;
    uint8_t key;
};

// Keys that keep their meaning whatever the layout: the table follows the
// physical key, as the Windows keyboard driver does for these.
constexpr ScancodeKey kPositionalKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_F1, 0x70},
    {SDL_SCANCODE_F2, 0x71},
    {SDL_SCANCODE_F3, 0x72},
    {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74},
    {SDL_SCANCODE_F6, 0x75},
    {SDL_SCANCODE_F7, 0x76},
    {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78},
    {SDL_SCANCODE_F10, 0x79},
    {SDL_SCANCODE_F11, 0x7A},
    {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_F13, 0x7C},
    {SDL_SCANCODE_F14, 0x7D},
    {SDL_SCANCODE_F15, 0x7E},
    {SDL_SCANCODE_F16, 0x7F},
    {SDL_SCANCODE_F17, 0x80},
    {SDL_SCANCODE_F18, 0x81},
    {SDL_SCANCODE_F19, 0x82},
    {SDL_SCANCODE_F20, 0x83},
    {SDL_SCANCODE_F21, 0x84},
    {SDL_SCANCODE_F22, 0x85},
    {SDL_SCANCODE_F23, 0x86},
    {SDL_SCANCODE_F24, 0x87},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_KP_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
    {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_MENU, VK_APPS},
    {SDL_SCANCODE_SELECT, VK_SELECT},
    {SDL_SCANCODE_STOP, VK_BROWSER_STOP},
    {SDL_SCANCODE_MUTE, VK_VOLUME_MUTE},
    {SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP},
    {SDL_SCANCODE_VOLUMEDOWN, VK_VOLUME_DOWN},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
    {SDL_SCANCODE_INTERNATIONAL2, VK_KANA},
    {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT},
    {SDL_SCANCODE_LANG1, VK_KANA},
    {SDL_SCANCODE_LANG2, VK_HANJA},
    {SDL_SCANCODE_CANCEL, VK_CANCEL},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_PRIOR, VK_PRIOR},
    {SDL_SCANCODE_CRSEL, VK_CRSEL},
    {SDL_SCANCODE_EXSEL, VK_EXSEL},
    {SDL_SCANCODE_KP_DECIMAL, VK_DECIMAL},
    {SDL_SCANCODE_CLEARAGAIN, VK_OEM_CLEAR},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_MODE, VK_MODECHANGE},
    {SDL_SCANCODE_AUDIONEXT, VK_MEDIA_NEXT_TRACK},
    {SDL_SCANCODE_AUDIOPREV, VK_MEDIA_PREV_TRACK},
    {SDL_SCANCODE_AUDIOSTOP, VK_MEDIA_STOP},
    {SDL_SCANCODE_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE},
    {SDL_SCANCODE_AUDIOMUTE, VK_VOLUME_MUTE},
    {SDL_SCANCODE_MEDIASELECT, VK_LAUNCH_MEDIA_SELECT},
    {SDL_SCANCODE_MAIL, VK_LAUNCH_MAIL},
    {SDL_SCANCODE_CALCULATOR, VK_LAUNCH_APP2},
    {SDL_SCANCODE_COMPUTER, VK_LAUNCH_APP1},
    {SDL_SCANCODE_AC_SEARCH, VK_BROWSER_SEARCH},
    {SDL_SCANCODE_AC_HOME, VK_BROWSER_HOME},
    {SDL_SCANCODE_AC_BACK, VK_BROWSER_BACK},
    {SDL_SCANCODE_AC_FORWARD, VK_BROWSER_FORWARD},
    {SDL_SCANCODE_AC_STOP, VK_BROWSER_STOP},
    {SDL_SCANCODE_AC_REFRESH, VK_BROWSER_REFRESH},
    {SDL_SCANCODE_AC_BOOKMARKS, VK_BROWSER_FAVORITES},
    {SDL_SCANCODE_SLEEP, VK_SLEEP},
};

// Keypad keys: with Num Lock the digit keys, without it the navigation keys.
struct KeypadKey {
    SDL_Scancode scancode;
    uint8_t withNumLock;
    uint8_t withoutNumLock;
};

// These scancodes have no row in kPositionalKeys, because their answer depends on Num Lock.
// VirtualKeyFromScancode therefore has to search here before it falls back to the positional
// table.
constexpr KeypadKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_0, 0x60, VK_INSERT},
    {SDL_SCANCODE_KP_1, 0x61, VK_END},
    {SDL_SCANCODE_KP_2, 0x62, VK_DOWN},
    {SDL_SCANCODE_KP_3, 0x63, VK_NEXT},
    {SDL_SCANCODE_KP_4, 0x64, VK_LEFT},
    {SDL_SCANCODE_KP_5, 0x65, VK_CLEAR},
    {SDL_SCANCODE_KP_6, 0x66, VK_RIGHT},
    {SDL_SCANCODE_KP_7, 0x67, VK_HOME},
    {SDL_SCANCODE_KP_8, 0x68, VK_UP},
    {SDL_SCANCODE_KP_9, 0x69, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// The keypad digits are left out on purpose of meaning: keypad 7 without Num Lock gives VK_HOME
// just as the Home key does, but only the Home key counts as extended.
constexpr SDL_Scancode kExtendedScancodes[] = {
    SDL_SCANCODE_RCTRL,        SDL_SCANCODE_RALT,      SDL_SCANCODE_INSERT,      SDL_SCANCODE_DELETE,
    SDL_SCANCODE_HOME,         SDL_SCANCODE_END,       SDL_SCANCODE_PAGEUP,      SDL_SCANCODE_PAGEDOWN,
    SDL_SCANCODE_LEFT,         SDL_SCANCODE_RIGHT,     SDL_SCANCODE_UP,          SDL_SCANCODE_DOWN,
    SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_KP_ENTER,    SDL_SCANCODE_PRINTSCREEN,
    SDL_SCANCODE_LGUI,         SDL_SCANCODE_RGUI,      SDL_SCANCODE_APPLICATION,
};

// Built once: a scancode-indexed table of the positional keys.
const std::array<uint8_t, SDL_NUM_SCANCODES>& PositionalTable()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // the table can be read without a lock afterwards.
    static const std::array<uint8_t, SDL_NUM_SCANCODES> table = [] {
        // The braces zero the array, and 0 is the answer for a scancode without a row.
        std::array<uint8_t, SDL_NUM_SCANCODES> t{};
        // The first row for a scancode wins. Using 0 as the mark for a free slot works because no
        // row maps to key 0.
        for (const ScancodeKey& k : kPositionalKeys)
            if (t[k.scancode] == 0) t[k.scancode] = k.key;
        return t;
    }();
    return table;
}

// Indexed by virtual key. Each entry is atomic by itself, but a reader of several entries does not
// get one consistent snapshot.
std::array<std::atomic<uint8_t>, 256> gKeyStates{};

bool IsDown(int virtualKey) { return (gKeyStates[virtualKey & 0xFF] & 0x80) != 0; }

// Updates both bits of one entry. From 0x00 a press gives 0x81, an auto-repeat leaves 0x81, the
// release gives 0x01, and the next press and release give 0x80 and 0x00.
void Press(std::atomic<uint8_t>& state, bool down)
{
    const uint8_t old = state;
    uint8_t now = down ? uint8_t(old | 0x80) : uint8_t(old & ~0x80);
    if (down && !(old & 0x80)) now ^= 0x01;  // a fresh press toggles, as Caps Lock does
    state = now;
}

}  // namespace

// Left and right keys map to their generic key. The generic keys themselves give 0, which is what
// stops SetKeyDown from deriving them again.
uint8_t GenericSideKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return 0;
    }
}

// The order of the tests matters: layout letters and digits, then main-block positions, then the
// keypad, then the table. On a French layout the key at SDL_SCANCODE_Q has key code 'a' and so
// gives 'A'.
uint8_t VirtualKeyFromScancode(int scancode, int keycode, bool numLock)
{
    // Letters and digits of the main block follow the layout.
    if (keycode >= 'a' && keycode <= 'z') return uint8_t(keycode - 'a' + 'A');
    // The scancode range limits this to the main digit row; SDL numbers those keys 1 to 9 and then
    // 0, without gaps.
    if (keycode >= '0' && keycode <= '9' && scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return uint8_t(keycode);
    // Reached when the layout gives no Latin letter. On a Cyrillic layout the key at
    // SDL_SCANCODE_Q is 16 places after SDL_SCANCODE_A, so it becomes 'A' + 16, which is 'Q'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return uint8_t('A' + (scancode - SDL_SCANCODE_A));
    // Covers layouts whose unshifted digit row holds symbols: a French '&' at SDL_SCANCODE_1 still
    // gives '1'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return uint8_t('1' + (scancode - SDL_SCANCODE_1));
    // Needs its own test because SDL places 0 after 9, while the character '0' comes before '1'.
    if (scancode == SDL_SCANCODE_0) return '0';
    for (const KeypadKey& k : kKeypadKeys)
        if (k.scancode == scancode) return numLock ? k.withNumLock : k.withoutNumLock;
    // Must stay ahead of the table access, which does no bounds check of its own.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return PositionalTable()[scancode];
}

bool IsExtendedScancode(int scancode)
{
    for (SDL_Scancode s : kExtendedScancodes)
        if (s == scancode) return true;
    return false;
}

// An entry of 0x81 (down and toggled) becomes 0xFF81, or -127; 0x01 (up but toggled) becomes 1.
// Test for a negative value to learn whether the key is down. Only the low eight bits of the
// argument select the entry.
int16_t GetKeyState(int virtualKey)
{
    const uint8_t state = gKeyStates[virtualKey & 0xFF];
    // Windows answers a negative value (high bit set) for a key that is down.
    return int16_t(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

void SetKeyDown(int virtualKey, bool down)
{
    // The side entry has to be stored first, since the generic state below is computed from it.
    Press(gKeyStates[virtualKey & 0xFF], down);
    const uint8_t generic = GenericSideKey(virtualKey);
    if (!generic) return;
    // With both Shift keys held, releasing the left one leaves VK_SHIFT down because the right is
    // still down. Pressing the second one does not flip the toggle bit either, as Press sees the
    // generic key already down.
    const bool anyDown = generic == VK_SHIFT     ? IsDown(VK_LSHIFT) || IsDown(VK_RSHIFT)
                         : generic == VK_CONTROL ? IsDown(VK_LCONTROL) || IsDown(VK_RCONTROL)
                                                 : IsDown(VK_LMENU) || IsDown(VK_RMENU);
    Press(gKeyStates[generic], anyDown);
}

// Clears the toggle bits as well as the down bits, so a lock key reads as off afterwards.
void ClearKeyStates()
{
    for (auto& s : gKeyStates) s = 0;
}

}  // namespace plat
