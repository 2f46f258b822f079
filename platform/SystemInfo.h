#pragma once
// Names and local time of the machine the program runs on, and the
// desktop settings the GUI reads from it.
#include <cstdint>
#include <string>

namespace plat {

struct LocalTime {
    int year, month, day, hour, minute, second, milliseconds;
};

LocalTime GetLocalTime();
// The local time of `secondsSince1970` (UTC seconds); milliseconds 0.
LocalTime GetLocalTime(int64_t secondsSince1970);
std::string GetComputerName();  // "unknown" when the host has no name
std::string GetUserName();      // "unknown" when the user cannot be found
// The period of a blinking text caret in milliseconds; the desktop has no
// setting of its own here, so it answers the classic 530.
int GetCaretBlinkTime();

}  // namespace plat
