#include "jrxkit/core/video/VideoHeaderSnapshot.h"

#include <cstdlib>
#include <cstring>

namespace jrx {

namespace {

// The copies are made with malloc because the Ogg library frees the buffers
// of the states it clears with free.
template <typename T>
T* CopyOggArray(const T* from, long storage, long used)
{
    if (!from || storage <= 0) return nullptr;
    T* to = static_cast<T*>(std::malloc(sizeof(T) * size_t(storage)));
    if (!to) return nullptr;
    if (used > storage) used = storage;
    if (used > 0) std::memcpy(to, from, sizeof(T) * size_t(used));
    return to;
}

// A copy of `from` with buffers of its own; false when memory runs out (then
// nothing is left allocated).
bool CopySync(ogg_sync_state& to, const ogg_sync_state& from)
{
    ogg_sync_state copy = from;
    copy.data = CopyOggArray(from.data, from.storage, from.fill);
    if (from.data && from.storage > 0 && !copy.data) return false;
    if (!copy.data) copy.storage = copy.fill = copy.returned = 0;
    to = copy;
    return true;
}

bool CopyStream(ogg_stream_state& to, const ogg_stream_state& from)
{
    ogg_stream_state copy = from;
    copy.body_data = CopyOggArray(from.body_data, from.body_storage, from.body_fill);
    copy.lacing_vals = CopyOggArray(from.lacing_vals, from.lacing_storage, from.lacing_fill);
    copy.granule_vals = CopyOggArray(from.granule_vals, from.lacing_storage, from.lacing_fill);
    const bool bodyOk = !from.body_data || from.body_storage <= 0 || copy.body_data;
    const bool lacingOk = !from.lacing_vals || from.lacing_storage <= 0 || (copy.lacing_vals && copy.granule_vals);
    if (!bodyOk || !lacingOk) {
        std::free(copy.body_data);
        std::free(copy.lacing_vals);
        std::free(copy.granule_vals);
        return false;
    }
    to = copy;
    return true;
}

}  // namespace

std::unique_ptr<CVideoHeaderSnapshot> CVideoHeaderSnapshot::Take(const ogg_sync_state& sync,
                                                                 const ogg_stream_state& stream, int64_t readPosition)
{
    std::unique_ptr<CVideoHeaderSnapshot> snapshot(new CVideoHeaderSnapshot);
    if (!CopySync(snapshot->sync, sync)) return nullptr;
    if (!CopyStream(snapshot->stream, stream)) return nullptr;
    snapshot->readPosition = readPosition;
    return snapshot;
}

CVideoHeaderSnapshot::~CVideoHeaderSnapshot()
{
    // Clearing a zeroed state is harmless, so a half-made snapshot frees
    // exactly what it holds.
    ogg_sync_clear(&sync);
    ogg_stream_clear(&stream);
}

bool CVideoHeaderSnapshot::RestoreInto(ogg_sync_state& liveSync, ogg_stream_state& liveStream) const
{
    ogg_sync_state syncCopy;
    ogg_stream_state streamCopy;
    if (!CopySync(syncCopy, sync)) return false;
    if (!CopyStream(streamCopy, stream)) {
        ogg_sync_clear(&syncCopy);
        return false;
    }
    // The live states may still hold the buffers of the last playback.
    ogg_sync_clear(&liveSync);
    ogg_stream_clear(&liveStream);
    liveSync = syncCopy;
    liveStream = streamCopy;
    return true;
}

}  // namespace jrx
