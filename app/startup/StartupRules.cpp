#include "app/startup/StartupRules.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "platform/window/VirtualKeys.h"

namespace app {

namespace {

constexpr const char* kScreenModeOverride = "fullscreen";

bool IsSide(int value) { return value > 0 && value <= kMaxWindowSide; }

void FromResolutionOption(int option, SResolution& r)
{
    switch (option) {
    case 1024: r.width = 1024, r.height = 768; break;
    case 1152: r.width = 1152, r.height = 864; break;
    case 1600: r.width = 1600, r.height = 1200; break;
    default: r.width = 1280, r.height = 960; break;
    }
}

bool IsKeyMessage(plat::WPARAM message)
{
    return message == plat::WM_KEYDOWN || message == plat::WM_KEYUP || message == plat::WM_SYSKEYDOWN ||
           message == plat::WM_SYSKEYUP;
}

}  // namespace

SResolution ChooseResolution(ConfigFile& config)
{
    SResolution r;
    const int width = config.GetIntDefault("system/resolution_x", 0);
    const int height = config.GetIntDefault("system/resolution_y", 0);
    const int option = config.GetIntDefault("resolution", 0);
    r.fromOption = option != 0;
    if (r.fromOption || !IsSide(width) || !IsSide(height))
        FromResolutionOption(option, r);
    else
        r.width = width, r.height = height;
    return r;
}

bool IsScreenModeOverridden(const ConfigFile& config) { return config.IsBool(kScreenModeOverride); }

bool ChooseFullScreen(const ConfigFile& config)
{
    if (IsScreenModeOverridden(config)) return config.GetBool(kScreenModeOverride);
    return config.GetBool("system/fullscreen");
}

plat::LRESULT KeyboardHookProc(int code, plat::WPARAM message, const plat::KeyboardHookEvent& event)
{
    if (code == plat::kKeyHookAction && IsKeyMessage(message)) {
        const bool alt = (event.flags & plat::kKeyHookAltFlag) != 0;
        const bool control = plat::GetKeyState(plat::VK_CONTROL) < 0;
        switch (event.virtualKey) {
        case plat::VK_TAB:
            if (alt) return 1;
            break;
        case plat::VK_ESCAPE:
            if (alt || control) return 1;
            break;
        case plat::VK_LWIN:
        case plat::VK_RWIN: return 1;
        default: break;
        }
    }
    return plat::CallNextKeyboardHook(code, message, event);
}

std::vector<std::string> SplitFilterWords(const char* text)
{
    std::vector<std::string> words;
    const std::string all = text ? text : "";
    size_t start = 0;
    for (size_t space = all.find(' '); space != std::string::npos; space = all.find(' ', start)) {
        words.push_back(all.substr(start, space - start));
        start = space + 1;
    }
    if (start < all.size()) words.push_back(all.substr(start));
    return words;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        const size_t blank = argument.find(' ');
        if (blank == std::string::npos || argument.find('"') != std::string::npos) {
            line += argument;
            continue;
        }
        const size_t equals = argument.find('=');
        if (equals != std::string::npos && equals < blank)
            line += argument.substr(0, equals + 1) + '"' + argument.substr(equals + 1) + '"';
        else
            line += '"' + argument + '"';
    }
    return line;
}

std::string MaskedCommandLine(const char* commandLine)
{
    std::string line = commandLine ? commandLine : "";
    static const std::string kKey = "remoteaddr";
    for (size_t at = line.find(kKey); at != std::string::npos; at = line.find(kKey, at + 1)) {
        size_t value = at + kKey.size();
        while (value < line.size() && (line[value] == '=' || line[value] == ' ')) ++value;
        size_t end = value;
        while (end < line.size() && line[end] != ' ') ++end;
        const size_t credentials = line.rfind('@', end);
        if (credentials == std::string::npos || credentials < value) continue;
        line.replace(value, credentials - value, "***");
    }
    return line;
}

}  // namespace app
