/*
 * Stores up to three key conditions as code and wanted state, tests them against the GUI's key
 * state, and writes them as text.
 */
#include "VyxLib/bindings/BindingModifiers.h"

#include "VyxLib/objects/GuiInput.h"
#include "jrxkit/gui/keys/KeyNames.h"

void CBindingModifiers::Set(int32_t first, int32_t second, int32_t third)
{
    const int32_t numbers[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        mustBeDown[i] = numbers[i] > 0;
        // Set(65, -66, 0) gives codes {65, 66, 0}, with only the first to be held. Negating in 64
        // bits avoids overflow for the lowest int32 value.
        codes[i] = int32_t(numbers[i] < 0 ? -int64_t(numbers[i]) : numbers[i]);
    }
}

bool CBindingModifiers::Matches() const { return MatchesCountingKey(0); }

bool CBindingModifiers::MatchesCountingKey(int32_t countedCode) const
{
    for (int i = 0; i < 3; ++i) {
        if (codes[i] == 0) continue;
        // The counted key is taken as held, so an entry that wants that same key up fails.
        const bool held = (countedCode != 0 && codes[i] == countedCode) || IsGuiKeyDown(codes[i]);
        if (held != mustBeDown[i]) return false;
    }
    return true;
}

tvk::CHappyString& CBindingModifiers::Describe(tvk::CHappyString& text) const
{
    for (int i = 0; i < 3; ++i)
        if (codes[i] != 0 && mustBeDown[i]) AppendKeyName(text, codes[i]);
    return text;
}

void AppendKeyName(tvk::CHappyString& text, int32_t code)
{
    text.AppendCStr("<");
    text.AppendCStr(GetKeyName(code));
    text.AppendCStr(">");
}
