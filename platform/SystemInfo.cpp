/*
 * Answers questions about the host, the user and local time, with fixed fallbacks where a lookup
 * fails.
 */
#include "platform/SystemInfo.h"

#include <chrono>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace plat {

LocalTime GetLocalTime(int64_t secondsSince1970)
{
    const std::time_t seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, 0};
}

LocalTime GetLocalTime()
{
    const auto now = std::chrono::system_clock::now();
    // Both parts come from the same reading, so the milliseconds belong to the second shown.
    LocalTime local = GetLocalTime(std::chrono::system_clock::to_time_t(now));
    local.milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return local;
}

int GetCaretBlinkTime() { return 530; }

std::string GetComputerName()
{
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == 0) return "unknown";
    return name;
}

std::string GetUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    // A missing user also returns 0 but leaves found null. The name points into the local buffer
    // and is copied into the returned string.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return "unknown";
}

}  // namespace plat
