#pragma once
// What the game flow's test doubles were asked, one line each and in order
// ("music stop", "job LoadTacticalGame", "progress 0 50 ..."), so the flow
// tests see what a command or a job did and in which order. Grows until
// cleared. Main thread only.
#include <string>
#include <utility>
#include <vector>

namespace flowtest {

inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

inline void Record(std::string call) { Calls().push_back(std::move(call)); }

}  // namespace flowtest
