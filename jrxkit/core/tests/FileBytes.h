#pragma once
// Whole files read back by tests that check what the engine wrote.
#include <cstdint>
#include <string>
#include <vector>

#include "tvk/vfs/OsFile.h"

namespace testfiles {

// The file's bytes; empty when it is missing, empty, unreadable or above
// 64 MiB.
inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    const int fd = tvk::os::OpenFile(path.c_str(), tvk::os::kRead);
    if (fd < 0) return bytes;
    tvk::os::SStat stat;
    if (tvk::os::StatFile(fd, stat) && stat.size > 0 && stat.size < (1 << 26)) {
        bytes.resize(size_t(stat.size));
        if (tvk::os::ReadFile(fd, bytes.data(), stat.size) != stat.size) bytes.clear();
    }
    tvk::os::CloseFile(fd);
    return bytes;
}

// The same as text.
inline std::string ReadWholeFileText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testfiles
