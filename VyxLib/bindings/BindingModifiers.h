#pragma once
// CBindingModifiers: the condition a binding puts on other keys or buttons.
// Three entries, each empty (code 0) or naming a virtual-key code that must
// be held or must be up. The held state is the GUI manager's at the moment
// of the test (VyxLib/objects/GuiInput.h). A plain value.
#include <cstdint>

#include "tvk/happystring.h"

struct CBindingModifiers {
    // Entry i from the i-th number: positive names a key that must be held,
    // negative one that must be up, 0 leaves the entry empty.
    void Set(int32_t first, int32_t second, int32_t third);
    // True when every non-empty entry's key is held exactly when the entry
    // says it must be down.
    bool Matches() const;
    // As Matches, but an entry naming `countedCode` (when not 0) counts as
    // held without asking the key state.
    bool MatchesCountingKey(int32_t countedCode) const;
    // Appends "<name>" for each non-empty entry that must be down, in entry
    // order; answers `text`.
    tvk::CHappyString& Describe(tvk::CHappyString& text) const;

    bool mustBeDown[3] = {false, false, false};
    int32_t codes[3] = {0, 0, 0};
};

// Appends "<", the name of `code` (nothing for a code without one) and ">".
void AppendKeyName(tvk::CHappyString& text, int32_t code);
