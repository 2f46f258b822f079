#pragma once
// A minimal zip writer for the reference runs: stored and deflated entries,
// no zip64, written through the plain-folder file system.
#include <cstdint>
#include <string>
#include <vector>

#include "tvk/vfs/VirtualFileSystem.h"

namespace vfsbench {

class ZipWriter {
public:
    explicit ZipWriter(const char* path);
    // Adds `name` with `bytes`, deflated when `deflate`.
    bool Add(const std::string& name, const std::string& bytes, bool deflate);
    // Writes the central directory and closes the file.
    bool Finish();

private:
    struct SEntry {
        std::string name;
        uint32_t crc, packedSize, size, offset;
        uint16_t method;
    };
    bool Put(const void* data, size_t size);
    template <typename T>
    bool PutValue(T value)
    {
        return Put(&value, sizeof value);
    }

    tvk::CVirtualFileSystem plain;
    int handle;
    uint32_t offset = 0;
    std::vector<SEntry> entries;
};

}  // namespace vfsbench
