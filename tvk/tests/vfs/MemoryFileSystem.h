/*
 * Serves the byte vectors in one map through the ordinary file interface. Open looks a name up and
 * hands out a number; the reading and seeking calls turn that number back into a record with a
 * pointer to the bytes and a position. The bytes are not copied, so an entry must stay in the map
 * while a handle to it is open, though adding other entries does no harm.
 */
#pragma once
// Read-only files held in memory for tests, fuzzers and benchmarks: every
// other name fails to open, writes fail and nothing reaches the OS.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tvk/vfs/VirtualFileSystem.h"

namespace vfstest {

class CMemoryFileSystem : public tvk::CVirtualFileSystem {
public:
    // Names match exactly as stored: neither case nor slashes are adapted.
    std::map<std::string, std::vector<uint8_t>> files;

    int Open(const char* path, int mode, int = 1) override
    {
        const auto found = path ? files.find(path) : files.end();
        if (found == files.end() || (mode & tvk::fmWrite) || !(mode & tvk::fmRead)) return -1;
        // Numbers are not reused after Close, so a stale handle finds no record and fails.
        const int handle = next++;
        open[handle] = {&found->second, 0};
        return handle;
    }
    int Close(int handle) override { return open.erase(handle) ? 0 : -1; }
    int Read(int handle, void* buffer, int count) override
    {
        SOpen* file = Find(handle);
        if (!file || count < 0) return -1;
        const int64_t left = int64_t(file->bytes->size()) - file->position;
        // With 10 bytes, position 8 and count 5, left is 2 and so is n. At the end n is 0, which
        // is a result and not an error.
        const int n = int(left < count ? left : count);
        if (n > 0) std::memcpy(buffer, file->bytes->data() + file->position, size_t(n));
        file->position += n;
        return n;
    }
    int Write(int, const void*, int) override { return -1; }
    int AtEnd(int handle) override
    {
        SOpen* file = Find(handle);
        return !file || file->position >= int64_t(file->bytes->size()) ? 1 : 0;
    }
    int Seek(int handle, int offset, int origin) override
    {
        SOpen* file = Find(handle);
        if (!file) return -1;
        const int64_t base = origin == 0 ? 0 : origin == 1 ? file->position : int64_t(file->bytes->size());
        const int64_t target = base + offset;
        // The end itself is a valid position, one past it is not: with 10 bytes and origin 2,
        // offset 0 gives 10, while offset 1 gives 11 and fails without moving.
        if (target < 0 || target > int64_t(file->bytes->size())) return -1;
        file->position = target;
        return int(target);
    }
    int Tell(int handle) override
    {
        SOpen* file = Find(handle);
        return file ? int(file->position) : -1;
    }
    int GetLength(int handle) override
    {
        SOpen* file = Find(handle);
        return file ? int(file->bytes->size()) : -1;
    }
    int GetChar(int handle) override
    {
        uint8_t c = 0;
        return Read(handle, &c, 1) == 1 ? c : -1;
    }
    int FileExists(const char* path) override { return path && files.count(path) ? 1 : 0; }
    bool RenameFile(const char*, const char*) override { return false; }

private:
    struct SOpen {
        const std::vector<uint8_t>* bytes;
        int64_t position;
    };
    SOpen* Find(int handle)
    {
        const auto found = open.find(handle);
        return found == open.end() ? nullptr : &found->second;
    }
    std::map<int, SOpen> open;
    int next = 1000;
};

}  // namespace vfstest
