#pragma once
// The names of the keys, indexed by virtual-key code, and the parsing of
// shortcut texts such as "Shift+Ctrl+M" written in window, menu and
// key-mapping files. The shortcut parser and the key-name formatter of the
// key-mapping screens read the same table. Any thread (the table is fixed).

#include <string>

// Codes 0 to 222 have an entry; most entries are the empty name.
constexpr int kKeyNameCount = 223;

// The modifier mask of shortcuts and accelerators.
enum EKeyModifier : int {
    kKeyModAlt = 1,
    kKeyModCtrl = 2,
    kKeyModShift = 4,
    kKeyModWindows = 8,
};

// The name of `code` ("Left Arrow", "F5", "Num +"); "" for a code without a
// name and for a code outside 0..222. Never null.
const char* GetKeyName(int code);

// The lowest code whose name equals `name` exactly (case matters), or -1
// when none does. The empty name and null match nothing. "=" gives 146.
int FindKeyName(const char* name);

// Appends the text a key-mapping screen shows for `code` with the
// EKeyModifier mask `modifiers` to `out`: "Ctrl+", "Alt+" and "Shift+" for
// the bits that are set, in this order, then the key's name (nothing for a
// code without one). The Windows bit shows nothing.
void FormatKeyString(int code, int modifiers, std::string& out);

// Parses a shortcut text: names separated by "+", modifiers ("Shift",
// "Ctrl", "Alt", "Left Windows", "Right Windows") before at most one key. A
// "+" that ends the text belongs to the last name, so "Num +" and
// "Ctrl+Num +" name the plus key of the numeric pad. `key` becomes the key's
// code (-1 when only modifiers were given) and `modifiers` the EKeyModifier
// mask. Answers false for an unknown name (names are case-sensitive), a name
// after the key or a second key; `key` and `modifiers` then hold what was
// parsed before the failure. A null or empty text answers true with key -1
// and modifiers 0. Reads no further than the text's terminator.
bool ParseKeyString(const char* text, int& key, int& modifiers);
