#pragma once
// The byte sources of the video textures: one stream slot per video, read
// either straight from the global file system or from a memory cache of
// whole files shared by every video that plays the same file. The cache has
// a byte budget; files larger than it are never cached, and the least
// recently read files give way when a new one does not fit. Every operation
// may be called from any thread (the decoder threads read through it).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "jrxkit/core/video/VideoHeaderSnapshot.h"

namespace jrx {

class CSoundStream;

class CVideoSourceManager {
public:
    static constexpr int64_t kDefaultBudget = 25000000;

    explicit CVideoSourceManager(int64_t budget = kDefaultBudget);
    ~CVideoSourceManager();
    CVideoSourceManager(const CVideoSourceManager&) = delete;
    CVideoSourceManager& operator=(const CVideoSourceManager&) = delete;

    // A new slot reading `fileName` (through the cache when `buffered`);
    // returns its index. Buffered slots of one name share one file record.
    int AddStream(const char* fileName, bool buffered);
    // Closes the slot's file or gives back its reference to the cached
    // data (freed at none). Unknown slots are ignored.
    void RemoveStream(int slot);
    // Copies up to `bytes` bytes at the slot's read position into `buffer`
    // and advances the position; returns the count, 0 at the end, for a
    // missing file, a file larger than the budget or an unknown slot.
    int ReadStream(int slot, void* buffer, int bytes);
    // Back to the start (an unbuffered slot closes its file).
    void RewindStream(int slot);
    void SetReadPosition(int slot, int64_t position);
    int64_t GetReadPosition(int slot) const;
    bool IsBuffered(int slot) const;

    // The header snapshot of a buffered slot's file record, shared by every
    // slot of that file. GetSnapshot gives null when there is none; the
    // snapshot lives as long as the manager.
    bool HasSnapshot(int slot) const;
    const CVideoHeaderSnapshot* GetSnapshot(int slot) const;
    // Gives the snapshot to the slot's file record; only a buffered slot
    // whose record has none takes it. False (the snapshot is deleted)
    // otherwise.
    bool AttachSnapshot(int slot, std::unique_ptr<CVideoHeaderSnapshot> snapshot);

    // The sound stream player of the videos, created and started with the
    // main window's sound engine on first use; null when no engine exists.
    // It is deleted when the last slot is removed.
    CSoundStream* EnsureSoundStream();
    // The player, or null when none was made.
    CSoundStream* GetSoundStream() const;

    int GetSlotsInUse() const;
    int64_t GetBytesInUse() const;
    int64_t GetBudget() const { return budget; }

private:
    struct SFileData {
        std::unique_ptr<uint8_t[]> data;  // null while not cached
        int64_t size = 0;
        int refCount = 0;
        uint64_t lastUse = 0;
    };
    struct SFileRecord {
        std::string fileName;
        SFileData entry;
        std::unique_ptr<CVideoHeaderSnapshot> snapshot;
    };
    struct SSlot {
        bool buffered = false;
        SFileRecord* record = nullptr;
        std::string fileName;
        int fileHandle = -1;
        int64_t position = 0;
    };

    SSlot* SlotAt(int slot) const;
    bool LoadIntoCache(SFileRecord& record);
    void Evict(SFileData& entry);
    void CloseFile(SSlot& slot);

    mutable std::mutex mutex;  // guards everything below
    std::unique_ptr<CSoundStream> soundStream;
    int64_t budget;
    int64_t bytesInUse = 0;
    uint64_t useCounter = 0;  // orders reads for the least-recently-read eviction
    std::vector<std::unique_ptr<SFileRecord>> records;
    std::vector<std::unique_ptr<SSlot>> slots;  // empty places stay null
    int slotsInUse = 0;
};

}  // namespace jrx
