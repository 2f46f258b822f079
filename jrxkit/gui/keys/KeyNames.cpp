/*
 * Maps key codes to names and back through one table indexed by code, built at compile time from a
 * sparse list. Formatting looks a name up by its code, while parsing cuts a text at its plus signs
 * and searches the table for each piece. A piece found there counts either as a modifier bit or as
 * the single key. The table is constant, so the functions share no changing state.
 */
#include "jrxkit/gui/keys/KeyNames.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/window/VirtualKeys.h"

namespace {

struct SKeyName {
    int code;
    const char* name;
};

// Every named key; the other codes have the empty name. "=" stands at 146
// and at 187.
constexpr SKeyName kNamedKeys[] = {
    {1, "Left Mouse Button"},
    {2, "Right Mouse Button"},
    {4, "Middle Mouse Button"},
    {8, "BackSpace"},
    {9, "Tab"},
    {13, "Enter"},
    {16, "Shift"},
    {17, "Ctrl"},
    {18, "Alt"},
    {19, "Pause"},
    {20, "Caps Lock"},
    {27, "Esc"},
    {32, "Space"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "Left Arrow"},
    {38, "Up Arrow"},
    {39, "Right Arrow"},
    {40, "Down Arrow"},
    {45, "Ins"},
    {46, "Del"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
    {91, "Left Windows"},
    {92, "Right Windows"},
    {93, "Application"},
    {96, "Num 0"},
    {97, "Num 1"},
    {98, "Num 2"},
    {99, "Num 3"},
    {100, "Num 4"},
    {101, "Num 5"},
    {102, "Num 6"},
    {103, "Num 7"},
    {104, "Num 8"},
    {105, "Num 9"},
    {106, "Num *"},
    {107, "Num +"},
    {109, "Num -"},
    {110, "Num ."},
    {111, "Num /"},
    {112, "F1"},
    {113, "F2"},
    {114, "F3"},
    {115, "F4"},
    {116, "F5"},
    {117, "F6"},
    {118, "F7"},
    {119, "F8"},
    {120, "F9"},
    {121, "F10"},
    {122, "F11"},
    {123, "F12"},
    {144, "Num Lock"},
    {145, "Scroll Lock"},
    {146, "="},
    {160, "Left Shift"},
    {161, "Right Shift"},
    {162, "Left Ctrl"},
    {163, "Right Ctrl"},
    {164, "Left Alt"},
    {165, "Right Alt"},
    {186, ";"},
    {187, "="},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/"},
    {192, "`"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "'"},
};

constexpr std::array<const char*, kKeyNameCount> BuildTable()
{
    std::array<const char*, kKeyNameCount> table{};
    // The array starts as null pointers. Filling it with empty strings first lets FindToken
    // compare every slot and GetKeyName return any of them.
    for (const char*& name : table) name = "";
    // A listed code of 223 or more would index past the table, which stops the build since this
    // runs in a constant expression.
    for (const SKeyName& entry : kNamedKeys) table[entry.code] = entry.name;
    return table;
}

constexpr std::array<const char*, kKeyNameCount> kKeyNames = BuildTable();

int FindToken(std::string_view token)
{
    // Codes without a name hold the empty string, so an empty token would otherwise match code 0.
    if (token.empty()) return -1;
    for (int code = 0; code < kKeyNameCount; ++code)
        if (token == kKeyNames[code]) return code;
    return -1;
}

// The modifier bit of a code, 0 for a key.
int ModifierOf(int code)
{
    // Only the general codes are modifiers. "Left Shift" (160) and the other sided Shift, Ctrl and
    // Alt codes count as keys, so "Left Shift+A" fails at the "A".
    switch (code) {
    case plat::VK_SHIFT: return kKeyModShift;
    case plat::VK_CONTROL: return kKeyModCtrl;
    case plat::VK_MENU: return kKeyModAlt;
    case plat::VK_LWIN:
    case plat::VK_RWIN: return kKeyModWindows;
    default: return 0;
    }
}

}  // namespace

const char* GetKeyName(int code) { return code >= 0 && code < kKeyNameCount ? kKeyNames[code] : ""; }

int FindKeyName(const char* name) { return name ? FindToken(name) : -1; }

void FormatKeyString(int code, int modifiers, std::string& out)
{
    // Text is appended, so what `out` already holds stays. Code 77 with mask 6 adds
    // "Ctrl+Shift+M".
    if (modifiers & kKeyModCtrl) out += "Ctrl+";
    if (modifiers & kKeyModAlt) out += "Alt+";
    if (modifiers & kKeyModShift) out += "Shift+";
    out += GetKeyName(code);
}

bool ParseKeyString(const char* text, int& key, int& modifiers)
{
    key = -1;
    modifiers = 0;
    const std::string_view rest = text ? std::string_view(text) : std::string_view();
    size_t start = 0;
    while (start < rest.size()) {
        // A "+" ends the name only when something follows it.
        size_t end = rest.find('+', start);
        // In "Ctrl+Num +" the first plus, at 4, ends "Ctrl". The next, at 9, is the last
        // character, so the rest from 5 is taken whole as "Num +", code 107. "Ctrl+" alone stays
        // one piece and fails as an unknown name.
        if (end != std::string_view::npos && end + 1 >= rest.size()) end = std::string_view::npos;
        const size_t length = end == std::string_view::npos ? rest.size() - start : end - start;
        const int code = FindToken(rest.substr(start, length));
        // Once a key is set, another name of either kind fails: "M+Ctrl" answers false with `key`
        // at 77. Two plus signs in a row, as in "Ctrl++M", give an empty piece, which fails too.
        if (code < 0 || key >= 0) return false;
        const int modifier = ModifierOf(code);
        if (modifier)
            modifiers |= modifier;
        else
            key = code;
        // Steps over the separator, or to the end of the text to finish the loop.
        start = end == std::string_view::npos ? rest.size() : end + 1;
    }
    return true;
}
