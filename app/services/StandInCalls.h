#pragma once
// The calls the game flow makes to the stand-ins of this folder, one line
// each and in order ("Show CMainMenuWnd", "barracks DeleteUnits" ...), so
// tests can see what a command or a job did and in which order. Grows until
// cleared. Main thread only.
#include <string>
#include <vector>

namespace standin {

std::vector<std::string>& Calls();
void Record(std::string call);

}  // namespace standin
