#pragma once
// Names and local time of the machine the program runs on.
#include <string>

namespace plat {

struct LocalTime {
    int year, month, day, hour, minute, second, milliseconds;
};

LocalTime GetLocalTime();
std::string GetComputerName();  // "unknown" when the host has no name
std::string GetUserName();      // "unknown" when the user cannot be found

}  // namespace plat
