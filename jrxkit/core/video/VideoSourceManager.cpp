/*
 * Serves bytes to videos through numbered slots, each with a read position of its own. An
 * unbuffered slot holds a file handle that is opened by its first read; a buffered one points to a
 * record shared by file name, whose data is loaded on demand and may be evicted between two reads.
 * The public methods that touch this state take the one mutex, while the private helpers rely on
 * the caller holding it.
 */
#include "jrxkit/core/video/VideoSourceManager.h"

#include <cstdio>
#include <cstring>

#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

CVideoSourceManager::CVideoSourceManager(int64_t budget) : budget(budget) {}

CVideoSourceManager::~CVideoSourceManager()
{
    // Only unbuffered slots can have an open handle; cached data and snapshots are freed with
    // their records.
    for (auto& slot : slots)
        if (slot) CloseFile(*slot);
}

// Gives null for an index out of range and for a slot already removed. The caller holds the mutex.
CVideoSourceManager::SSlot* CVideoSourceManager::SlotAt(int slot) const
{
    if (slot < 0 || size_t(slot) >= slots.size()) return nullptr;
    return slots[slot].get();
}

void CVideoSourceManager::CloseFile(SSlot& slot)
{
    if (slot.fileHandle < 0) return;
    if (tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem()) fs->Close(slot.fileHandle);
    slot.fileHandle = -1;
}

// Does not touch the file system, so a missing file shows up only as a read of 0 bytes.
int CVideoSourceManager::AddStream(const char* fileName, bool buffered)
{
    std::lock_guard<std::mutex> guard(mutex);
    auto slot = std::make_unique<SSlot>();
    slot->fileName = fileName ? fileName : "";
    slot->buffered = buffered;
    if (buffered) {
        SFileRecord* record = nullptr;
        for (auto& r : records)
            if (r->fileName == slot->fileName) record = r.get();
        if (!record) {
            // Records are allocated one by one because slots keep raw pointers to them, which must
            // survive the growth of the vector.
            records.push_back(std::make_unique<SFileRecord>());
            record = records.back().get();
            record->fileName = slot->fileName;
        }
        ++record->entry.refCount;
        slot->record = record;
    }
    // Indices are not reused: a removed slot leaves a null place behind, so an old index cannot
    // reach a newer video.
    slots.push_back(std::move(slot));
    ++slotsInUse;
    return int(slots.size()) - 1;
}

// The early return keeps the size from being subtracted twice. The reference count stays, so a
// slot still in use reloads the data at its next read.
void CVideoSourceManager::Evict(SFileData& entry)
{
    if (!entry.data) return;
    entry.data.reset();
    bytesInUse -= entry.size;
}

void CVideoSourceManager::RemoveStream(int slot)
{
    std::lock_guard<std::mutex> guard(mutex);
    SSlot* s = SlotAt(slot);
    if (!s) return;
    if (s->buffered) {
        // Only the data goes with the last reference. The record and its header snapshot stay for
        // a later video of the same file.
        if (--s->record->entry.refCount <= 0) {
            s->record->entry.refCount = 0;
            Evict(s->record->entry);
        }
    } else {
        CloseFile(*s);
    }
    slots[slot].reset();
    if (slotsInUse > 0) --slotsInUse;
    if (slotsInUse == 0) soundStream.reset();
}

bool CVideoSourceManager::LoadIntoCache(SFileRecord& record)
{
    tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem();
    if (!fs) return false;
    const int handle = fs->Open(record.fileName.c_str(), tvk::fmRead);
    if (handle < 0) return false;
    const int64_t size = fs->GetLength(handle);
    // Refused before anything is evicted, since a file over the budget would not fit even in an
    // empty cache.
    if (size < 0 || size > budget) {
        fs->Close(handle);
        return false;
    }
    // Least recently read first, until the file fits.
    while (budget - bytesInUse < size) {
        // With a budget of 25000000, 20000000 in use and a file of 8000000, only 5000000 is free,
        // so the entry with the smallest `lastUse` goes and the check repeats.
        SFileData* oldest = nullptr;
        for (auto& r : records)
            if (r->entry.data && (!oldest || r->entry.lastUse < oldest->lastUse)) oldest = &r->entry;
        if (!oldest) break;
        Evict(*oldest);
    }
    // An empty file still gets one byte, so that its data is not null and it counts as cached.
    std::unique_ptr<uint8_t[]> block(new uint8_t[size > 0 ? size : 1]);
    const int got = size > 0 ? fs->Read(handle, block.get(), int(size)) : 0;
    fs->Close(handle);
    // After a short read the record stays uncached and `bytesInUse` is not raised; the next read
    // tries again.
    if (got != size) return false;
    record.entry.data = std::move(block);
    record.entry.size = size;
    bytesInUse += size;
    return true;
}

int CVideoSourceManager::ReadStream(int slot, void* buffer, int bytes)
{
    std::lock_guard<std::mutex> guard(mutex);
    SSlot* s = SlotAt(slot);
    if (!s || !buffer || bytes <= 0) return 0;
    int got = 0;
    if (s->buffered) {
        SFileData& entry = s->record->entry;
        if (!entry.data && !LoadIntoCache(*s->record)) return 0;
        // With a size of 100 and a position of 90, a request for 4096 bytes gives 10 and the next
        // one 0.
        const int64_t left = entry.size - s->position;
        if (left <= 0) return 0;
        got = int(left < bytes ? left : bytes);
        std::memcpy(buffer, entry.data.get() + s->position, size_t(got));
        entry.lastUse = ++useCounter;
    } else {
        tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem();
        if (!fs) return 0;
        if (s->fileHandle < 0) {
            s->fileHandle = fs->Open(s->fileName.c_str(), tvk::fmRead);
            if (s->fileHandle < 0) return 0;
            // The position may have been set while the file was closed, so it is applied on
            // opening.
            if (s->position > 0) fs->Seek(s->fileHandle, int(s->position), SEEK_SET);
        }
        got = fs->Read(s->fileHandle, buffer, bytes);
        if (got < 0) got = 0;
    }
    s->position += got;
    return got;
}

// Closing makes the next unbuffered read open the file afresh; cached data stays in place.
void CVideoSourceManager::RewindStream(int slot)
{
    std::lock_guard<std::mutex> guard(mutex);
    SSlot* s = SlotAt(slot);
    if (!s) return;
    if (!s->buffered) CloseFile(*s);
    s->position = 0;
}

// The position is not checked against the file size; a buffered read beyond the end returns 0.
void CVideoSourceManager::SetReadPosition(int slot, int64_t position)
{
    std::lock_guard<std::mutex> guard(mutex);
    SSlot* s = SlotAt(slot);
    if (!s || position < 0) return;
    if (!s->buffered && s->fileHandle >= 0)
        if (tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem()) fs->Seek(s->fileHandle, int(position), SEEK_SET);
    s->position = position;
}

int64_t CVideoSourceManager::GetReadPosition(int slot) const
{
    std::lock_guard<std::mutex> guard(mutex);
    const SSlot* s = SlotAt(slot);
    return s ? s->position : 0;
}

bool CVideoSourceManager::IsBuffered(int slot) const
{
    std::lock_guard<std::mutex> guard(mutex);
    const SSlot* s = SlotAt(slot);
    return s && s->buffered;
}

// Takes no lock itself: GetSnapshot locks the mutex, which is not recursive.
bool CVideoSourceManager::HasSnapshot(int slot) const { return GetSnapshot(slot) != nullptr; }

const CVideoHeaderSnapshot* CVideoSourceManager::GetSnapshot(int slot) const
{
    std::lock_guard<std::mutex> guard(mutex);
    const SSlot* s = SlotAt(slot);
    // The pointer stays valid after the lock is released because records are not erased and an
    // attached snapshot is not replaced.
    return s && s->buffered ? s->record->snapshot.get() : nullptr;
}

bool CVideoSourceManager::AttachSnapshot(int slot, std::unique_ptr<CVideoHeaderSnapshot> snapshot)
{
    std::lock_guard<std::mutex> guard(mutex);
    SSlot* s = SlotAt(slot);
    // When two videos of one file both parsed the headers, the first snapshot stays, since others
    // may already be reading it.
    if (!snapshot || !s || !s->buffered || s->record->snapshot) return false;
    s->record->snapshot = std::move(snapshot);
    return true;
}

// The returned pointer is valid until RemoveStream empties the last slot.
CSoundStream* CVideoSourceManager::EnsureSoundStream()
{
    std::lock_guard<std::mutex> guard(mutex);
    if (!soundStream) {
        // Without an engine there is nothing to play through: no player, so
        // the video turns its sound off.
        CNewSoundEngine* engine = services::MainSoundEngine();
        if (!engine) return nullptr;
        soundStream = std::make_unique<CSoundStream>();
        soundStream->Start(engine);
    }
    return soundStream.get();
}

CSoundStream* CVideoSourceManager::GetSoundStream() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return soundStream.get();
}

int CVideoSourceManager::GetSlotsInUse() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return slotsInUse;
}

int64_t CVideoSourceManager::GetBytesInUse() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return bytesInUse;
}

}  // namespace jrx
