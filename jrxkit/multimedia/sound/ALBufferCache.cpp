/*
 * Decodes whole sound files into OpenAL buffers and shares a buffer among the callers that ask for
 * the same name. Load hands out an id, and AddRef and Release count its uses. The list order
 * doubles as the eviction order: AddRef moves an entry to the front, while Evict removes from the
 * back. AddRef, Release, GetALBuffer and Unload look ids up through Find, which also asks OpenAL
 * whether the buffer still exists.
 */
#include "jrxkit/multimedia/sound/ALBufferCache.h"

#include <AL/al.h>

#include "jrxkit/multimedia/sound/FLACFile.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/WAVFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

constexpr int64_t kBudgetBytes = static_cast<int64_t>(CALBufferCache::kBudgetKB) * 1024;

std::unique_ptr<MusicFile> MakeBufferReader(tvk::CVirtualFileSystem* fileSystem, const char* fileName)
{
    switch (GetSoundFileKind(fileName)) {
    case sfkWAV: return std::make_unique<WAVFile>(fileSystem, fileName);
    case sfkOgg: return std::make_unique<OggFile>(fileSystem, fileName);
    case sfkFLAC: return std::make_unique<FLACFile>(fileSystem, fileName);
    default: return nullptr;
    }
}

}  // namespace

CALBufferCache::CALBufferCache(tvk::CVirtualFileSystem* fileSystem)
    : fileSystem(fileSystem ? fileSystem : tvk::GetGlobalFileSystem())
{}

CALBufferCache::~CALBufferCache()
{
    for (const auto& entry : entries) {
        if (alIsBuffer(entry->buffer)) alDeleteBuffers(1, &entry->buffer);
    }
}

int CALBufferCache::Find(int id) const
{
    if (id == 0) return -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (entries[i]->id == id) return alIsBuffer(entries[i]->buffer) ? i : -1;
    }
    return -1;
}

int CALBufferCache::Load(const char* fileName)
{
    if (!fileName) return 0;
    for (const auto& entry : entries) {
        if (entry->fileName == fileName) return entry->id;
    }
    std::unique_ptr<MusicFile> reader = MakeBufferReader(fileSystem, fileName);
    if (!reader || !reader->Exists()) return 0;
    // Clears any earlier error, so the check below reports on alGenBuffers alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Counted before the outcome is known, so a failed decode counts too.
    ++decodeCount;
    if (!reader->Load() || reader->GetFormat() == 0) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // OpenAL copies the samples, so the reader may be destroyed on return.
    alBufferData(buffer, reader->GetFormat(), reader->GetData(), reader->GetDataSize(), reader->GetFrequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    auto entry = std::make_unique<SCachedBuffer>();
    entry->id = nextId++;
    entry->buffer = buffer;
    entry->fileName = fileName;
    entry->size = reader->GetDataSize();
    // Runs before the new entry joins the list, so it cannot evict itself. The whole new size is
    // requested, not just the excess: with 10,200,000 bytes held and 100,000 coming, the sum
    // passes 10,240,000 and Evict tries to free 100,000, not 60,000.
    if (totalSize + static_cast<int64_t>(entry->size) > kBudgetBytes) Evict(entry->size);
    totalSize += entry->size;
    const int id = entry->id;
    // Goes to the back, as nobody has acquired it yet; until AddRef moves it forward it is the
    // first candidate for eviction.
    entries.push_back(std::move(entry));
    return id;
}

void CALBufferCache::Evict(int amount)
{
    int freed = 0;
    while (freed < amount && !entries.empty()) {
        const SCachedBuffer& last = *entries.back();
        if (last.useCount != 0) return;
        const size_t before = entries.size();
        // Added before Unload, which destroys the entry that last refers to.
        freed += last.size;
        Unload(last.id);
        if (entries.size() == before) return;  // OpenAL kept the buffer
    }
}

void CALBufferCache::AddRef(int id)
{
    const int index = Find(id);
    if (index < 0) return;
    // Ids in the order 5, 3, 8 become 8, 5, 3 after AddRef(8).
    std::unique_ptr<SCachedBuffer> entry = std::move(entries[index]);
    ++entry->useCount;
    entries.erase(entries.begin() + index);
    entries.insert(entries.begin(), std::move(entry));
}

void CALBufferCache::Release(int id)
{
    const int index = Find(id);
    if (index >= 0) --entries[index]->useCount;
}

uint32_t CALBufferCache::GetALBuffer(int id) const
{
    const int index = Find(id);
    return index < 0 ? 0 : entries[index]->buffer;
}

bool CALBufferCache::IsValid(int id) const
{
    if (id == 0) return true;
    // Looks at the list alone, without asking OpenAL as Find does.
    for (const auto& entry : entries) {
        if (entry->id == id) return true;
    }
    return false;
}

void CALBufferCache::Unload(int id)
{
    const int index = Find(id);
    if (index < 0) return;
    alGetError();
    alDeleteBuffers(1, &entries[index]->buffer);
    if (alGetError() != AL_NO_ERROR) return;
    totalSize -= entries[index]->size;
    entries.erase(entries.begin() + index);
}

std::vector<int> CALBufferCache::GetOrder() const
{
    std::vector<int> order;
    for (const auto& entry : entries) order.push_back(entry->id);
    return order;
}

}  // namespace jrx
