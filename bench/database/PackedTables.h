#pragma once
// The table files of a database benchmark packed into an archive as the game
// reads them: each text compressed under its path, in the folders the path
// names. The archive's file is removed once it is open; the archive lives as
// long as the benchmark program.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tvk/vfs/FatVirtualFileSystem.h"

namespace benchdb {

using TableTexts = std::vector<std::pair<const char*, std::string>>;

// `name` tells the archives of several benchmarks apart.
inline tvk::CFatVirtualFileSystem* PackTables(const char* name, const TableTexts& texts)
{
    const std::string path = std::string("/tmp/") + name + "_" + std::to_string(getpid()) + ".vfs";
    {
        tvk::CFatVirtualFileSystem packing(path.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate);
        for (const auto& [file, text] : texts) {
            packing.MakePath(std::string(file, std::strrchr(file, '/')).c_str());
            const int handle = packing.Open(file, tvk::fmWrite | tvk::fmCreate | tvk::fmCompressed, 1);
            packing.Write(handle, text.data(), static_cast<int>(text.size()));
            packing.Close(handle);
        }
    }
    auto* archive = new tvk::CFatVirtualFileSystem(path.c_str(), tvk::afRead | tvk::afNoDigest);
    std::remove(path.c_str());
    return archive;
}

}  // namespace benchdb
