#pragma once
// The Ogg parser state of a video taken right after its Theora headers were
// read: a copy of the sync state with its data buffer, a copy of the stream
// state with its body, lacing and granule arrays, and the read position of
// the byte source at that moment. Copying it back lets a restarted video skip
// the header search. A snapshot owns its copies; it never changes after it
// was taken, so any number of videos of the same file may restore from it at
// the same time.
#include <ogg/ogg.h>

#include <cstdint>
#include <memory>

namespace jrx {

class CVideoHeaderSnapshot {
public:
    // Copies `sync` and `stream`; null when memory for the copies runs out.
    static std::unique_ptr<CVideoHeaderSnapshot> Take(const ogg_sync_state& sync, const ogg_stream_state& stream,
                                                      int64_t readPosition);
    ~CVideoHeaderSnapshot();
    CVideoHeaderSnapshot(const CVideoHeaderSnapshot&) = delete;
    CVideoHeaderSnapshot& operator=(const CVideoHeaderSnapshot&) = delete;

    // Frees the buffers of the live `sync` and `stream` and puts new copies of
    // the saved states in their place. False, with both left untouched, when
    // memory for the copies runs out.
    bool RestoreInto(ogg_sync_state& sync, ogg_stream_state& stream) const;

    // The byte source's read position that belongs to the saved states.
    int64_t GetReadPosition() const { return readPosition; }

private:
    CVideoHeaderSnapshot() = default;

    ogg_sync_state sync{};
    ogg_stream_state stream{};
    int64_t readPosition = 0;
};

}  // namespace jrx
