/*
 * Collects recorded calls in one list shared by the whole program, dropping those that arrive
 * while recording is off.
 */
#include "TactGameLib/services/StandInCalls.h"

namespace tactstandin {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

namespace {

bool recording = true;

}  // namespace

void Record(std::string call)
{
    if (recording) Calls().push_back(std::move(call));
}

void SetRecording(bool on) { recording = on; }

bool IsRecording() { return recording; }

}  // namespace tactstandin
