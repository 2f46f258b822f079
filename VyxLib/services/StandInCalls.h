#pragma once
// The stand-ins of later subsystems note each operation the game calls on
// them, so that the order of those calls can be checked before the real
// members exist. Nothing is kept unless a log is installed (tests do).
// Goes with the last stand-in. Main thread only.
#include <string>
#include <vector>

void NoteStandInCall(const char* operation);
// Makes `log` (owned by the caller; null for none) the list the notes are appended to.
void SetStandInCallLog(std::vector<std::string>* log);
