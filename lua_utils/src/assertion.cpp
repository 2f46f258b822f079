#include "lua_utils/assertion.h"

#include <map>
#include <tuple>

#include "lua_utils/src/format.h"
#include "platform/MessageBox.h"
#include "tvk/report/LogFacility.h"

namespace lua_utils {
namespace {

constexpr int32_t kAbort = 1;
constexpr int32_t kIgnore = 2;
constexpr int32_t kAlwaysIgnore = 3;

bool g_enabled = true;
bool g_dialogs = true;

std::map<assertion_key, bool>& suppression_memory()
{
    static std::map<assertion_key, bool> memory;
    return memory;
}

assertion_dialog_hook& dialog_hook()
{
    static assertion_dialog_hook hook;
    return hook;
}

}  // namespace

bool assertion_key::operator<(const assertion_key& other) const
{
    return std::tie(file, line, condition) < std::tie(other.file, other.line, other.condition);
}

bool report_assertion(const std::string& file, int32_t line, const std::string& function, const std::string& condition,
                      const std::string& message)
{
    if (!g_enabled) return false;
    bool& active = suppression_memory().try_emplace(assertion_key{file, line, condition}, true).first->second;
    if (!active) return false;
    const std::string text = format_text("%1%\n\nFile %2% (line %3%)\nFunction %4%",
                                         message.empty() ? condition : message, file, line, function);
    const int32_t choice = assertion_dialog("Assertion failed.", text);
    if (choice == kAlwaysIgnore) active = false;
    return choice == kAbort;
}

int32_t assertion_dialog(const std::string& title, const std::string& text)
{
    if (dialog_hook()) return dialog_hook()(title, text);
    if (!g_dialogs) {
        tvk::LogPrintf("%s %s\n", title.c_str(), text.c_str());
        return kIgnore;
    }
    // The platform's message box has a single button; its answer is Ignore,
    // which lets the report happen again next time.
    plat::ShowMessageBox(title, text);
    return kIgnore;
}

void disable_assertions() { g_enabled = false; }

void set_assertion_dialogs(bool shown) { g_dialogs = shown; }

void set_assertion_dialog_hook(assertion_dialog_hook hook) { dialog_hook() = std::move(hook); }

}  // namespace lua_utils
