#pragma once
// The stand-ins of later subsystems note each operation the game calls on
// them, so that the order of those calls can be checked before the real
// members exist. Nothing is kept unless a log is installed (tests do); the
// check is inline, as the strategic tick calls a dozen stand-ins each time.
// Goes with the last stand-in. Main thread only.
#include <string>
#include <vector>

// The installed log; null for none.
inline std::vector<std::string>* gStandInCallLog = nullptr;

inline void NoteStandInCall(const char* operation)
{
    if (gStandInCallLog) gStandInCallLog->emplace_back(operation);
}

// Makes `log` (owned by the caller; null for none) the list the notes are appended to.
inline void SetStandInCallLog(std::vector<std::string>* log) { gStandInCallLog = log; }
