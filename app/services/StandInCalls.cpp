/*
 * Keeps one process-wide list of text lines, created on the first call.
 */
#include "app/services/StandInCalls.h"

namespace standin {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void Record(std::string call) { Calls().push_back(std::move(call)); }

}  // namespace standin
