/*
 * Appends operation names to a caller-owned list, and drops them while none is installed.
 */
#include "VyxLib/services/StandInCalls.h"

namespace {
std::vector<std::string>* gLog = nullptr;
}

void NoteStandInCall(const char* operation)
{
    if (gLog) gLog->emplace_back(operation);
}

void SetStandInCallLog(std::vector<std::string>* log) { gLog = log; }
