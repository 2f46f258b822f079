#pragma once
// The process's place on the machine: the folder its program file lies in,
// its working folder, the private folders it may make for its files, and
// its scheduling priority.
#include <string>

namespace plat {

// The absolute folder of the running program file, without a trailing
// "/"; empty when it cannot be found.
std::string GetExecutableFolder();

// The absolute working folder; empty when it cannot be read.
std::string GetWorkingFolder();
// True when the working folder is now `path`.
bool SetWorkingFolder(const std::string& path);

// Makes `path` (absolute) a folder, with every missing folder above it;
// the folders made are readable by their owner only (mode 0700). True when
// `path` is a folder afterwards, also when it existed.
bool MakePrivateFolders(const std::string& path);

// The process runs below normal priority: its nice value goes up by 5
// (at most to the lowest priority).
void LowerProcessPriority();

}  // namespace plat
