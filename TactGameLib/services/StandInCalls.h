#pragma once
// The calls the battle makes to the stand-ins of this folder, one line each
// and in order ("FieldMng create", "UnitMng CarryOutTick" ...), so tests see
// what the battle did and in which order. Grows until cleared. Main thread
// only.
#include <string>
#include <vector>

namespace tactstandin {

std::vector<std::string>& Calls();
void Record(std::string call);
// Benchmarks turn the recording off (on at start).
void SetRecording(bool on);
bool IsRecording();

}  // namespace tactstandin
