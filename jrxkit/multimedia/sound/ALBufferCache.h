#pragma once
// The OpenAL buffers decoded from sound files, one per file name, within a
// budget of 10,000 KB: loading past the budget unloads the least recently
// acquired buffers that nobody plays, stopping at the first one in use (so
// the cache may go over its budget). Id 0 is no buffer (OpenAL's null
// buffer). No lock: the engine calls it under its own lock, with a context
// current. Destroying the cache deletes the buffers it still holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

struct SCachedBuffer {
    int id = 0;
    uint32_t buffer = 0;  // OpenAL buffer name
    std::string fileName;
    int size = 0;      // bytes of audio data
    int useCount = 0;  // pooled sources playing it
};

class CALBufferCache {
public:
    static constexpr int kBudgetKB = 10000;

    // Files are read from `fileSystem` (not owned; the global one when null).
    explicit CALBufferCache(tvk::CVirtualFileSystem* fileSystem = nullptr);
    ~CALBufferCache();
    CALBufferCache(const CALBufferCache&) = delete;
    CALBufferCache& operator=(const CALBufferCache&) = delete;

    // The id of the entry of that file name (exact), decoding it first when
    // there is none; 0 when the file cannot be read, decoded or uploaded.
    int Load(const char* fileName);
    // A use more (the entry becomes the most recently acquired) or less.
    void AddRef(int id);
    void Release(int id);
    // 0 for id 0, an unknown id or a buffer OpenAL no longer knows.
    uint32_t GetALBuffer(int id) const;
    // True for 0 and for the id of an entry.
    bool IsValid(int id) const;
    // Deletes the buffer and the entry; an entry whose buffer OpenAL refuses
    // to delete (still attached) stays.
    void Unload(int id);

    int GetTotalSize() const { return totalSize; }
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    // How many files were decoded since construction.
    int GetDecodeCount() const { return decodeCount; }
    // Entry ids, most recently acquired first.
    std::vector<int> GetOrder() const;

private:
    int Find(int id) const;  // list index or -1
    void Evict(int amount);

    tvk::CVirtualFileSystem* fileSystem;
    int totalSize = 0;
    int nextId = 1;
    int decodeCount = 0;
    std::vector<std::unique_ptr<SCachedBuffer>> entries;  // most recently acquired first
};

}  // namespace jrx
