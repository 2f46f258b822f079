#pragma once
// The assertion report of the script runtime. Every check of the runtime ends
// here; a report never stops the program. While reports are enabled, each
// distinct report (source file, line, condition) shows a dialog with the
// buttons Abort (1), Ignore (2) and Always Ignore (3); Always Ignore silences
// that report for the rest of the run.
#include <cstdint>
#include <functional>
#include <string>

namespace lua_utils {

// The key of the suppression memory. The function name is not part of it.
struct assertion_key {
    std::string file;
    int32_t line = 0;
    std::string condition;

    bool operator<(const assertion_key& other) const;
};

// Reports a failed check. `message` empty shows `condition` instead.
// Returns true when the user chose Abort; callers go on either way.
bool report_assertion(const std::string& file, int32_t line, const std::string& function, const std::string& condition,
                      const std::string& message);

// Shows the dialog and returns the button chosen (1, 2, 3), 0 when it was
// closed otherwise, -1 when it could not be shown. Without an installed hook
// the report goes to the message-box service of the platform (stderr, and an
// on-screen box once the window layer provides one) and counts as Ignore.
int32_t assertion_dialog(const std::string& title, const std::string& text);

// Switches reports off for the rest of the run.
void disable_assertions();

// With dialogs off (the strategic game's scripts run so), a report without
// an installed hook goes to the program's log (tvk::LogPrintf) instead of a
// box and counts as Ignore. On by default.
void set_assertion_dialogs(bool shown);

// Answers the dialog instead of a person (tests, tools). An empty hook
// restores the default presentation.
using assertion_dialog_hook = std::function<int32_t(const std::string& title, const std::string& text)>;
void set_assertion_dialog_hook(assertion_dialog_hook hook);

}  // namespace lua_utils
