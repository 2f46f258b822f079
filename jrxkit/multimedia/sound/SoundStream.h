#pragma once
// Plays long sound files without loading them whole: each stream decodes its
// file (WAV, Ogg Vorbis or FLAC by extension) block by block into a ring of
// ten OpenAL buffers queued on a streaming source of the sound engine, and
// the stream thread refills the ring every 100 ms. Stream ids are indices;
// id 0 is no stream and every operation on it does nothing; a released
// stream leaves an empty slot.
//
// The stream lock guards the list and every stream; the thread holds it for
// a whole tick. Under it the player calls the engine, so the order is always
// stream lock, then engine lock. The lock lives as long as the player, so
// calls after Stop find it intact.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Thread.h"
#include "tvk/object/Lock.h"

class CNewSoundEngine;

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

class MusicFile;

class CSoundStream {
public:
    static constexpr int kBufferCount = 10;
    static constexpr int kBlockSize = 131072;
    static constexpr int kTickMs = 100;

    struct SStream {
        int id = 0;
        std::string fileName;
        int sourceId = -1;
        uint32_t buffers[kBufferCount] = {};
        bool hasBuffers = false;
        int ringPosition = 0;
        bool playing = false;
        bool loop = false;
        int64_t queuedBytes = 0;  // bytes handed to OpenAL since the last play
        std::unique_ptr<MusicFile> reader;
        std::unique_ptr<uint8_t[]> block;  // this stream's own scratch block
    };

    // Files are read from `fileSystem` (the global one when null).
    explicit CSoundStream(tvk::CVirtualFileSystem* fileSystem = nullptr);
    ~CSoundStream();
    CSoundStream(const CSoundStream&) = delete;
    CSoundStream& operator=(const CSoundStream&) = delete;

    // Keeps the engine given first; regenerates the buffers of kept streams
    // and starts the thread (with `startThread` false the owner calls Tick).
    void Start(CNewSoundEngine* engine, bool startThread = true);
    // Ends the thread between ticks and stops every stream, freeing readers
    // and buffers; with `deleteStreams` the streams go too and the engine is
    // forgotten.
    void Stop(bool deleteStreams);

    // 0 when the file does not exist; otherwise the new stream's id.
    int CreateStream(const char* fileName);
    void ReleaseStream(int id);
    // Plays the stream from its beginning on the engine's streaming source.
    void PlayStream(int id, int sourceId);
    void StopStream(int id);
    bool IsStreamPlaying(int id) const;
    void SetStreamLooping(int id, bool loop);

    // One thread tick: refills every playing stream and ends those whose
    // source ran dry.
    void Tick();

    CNewSoundEngine* GetEngine() const { return engine; }
    // For tests and diagnostics: -1 / 0 for an id without a stream.
    int GetRingPosition(int id) const;
    int64_t GetQueuedBytes(int id) const;
    std::string GetFileName(int id) const;  // "" for an id without a stream
    bool IsThreadRunning() const { return thread.IsRunning(); }

private:
    SStream* StreamAt(int id) const;
    bool GenerateBuffers(SStream& stream);
    void DeleteBuffers(SStream& stream);
    bool OpenFile(SStream& stream);
    bool Play(SStream& stream, int sourceId);
    bool ReadDataIntoBuffer(SStream& stream, uint32_t buffer);
    void Refill(SStream& stream);
    void UnqueueProcessed(SStream& stream);
    void StopOne(SStream& stream);
    // The engine's stop ends this player's thread and buffers first: an exit
    // that closes the device under a running stream (a lost display) would
    // otherwise leave the thread calling the audio library as it goes.
    static void StopWithTheEngine(void* self);
    void ForgetTheEnginesStop();

    tvk::CVirtualFileSystem* fileSystem;
    CNewSoundEngine* engine = nullptr;
    mutable tvk::CCriticalSectionLock lock;
    plat::Thread thread;
    std::vector<std::unique_ptr<SStream>> streams;
    int engineStopCallback = -1;  // -1: none registered, or it has run
};

}  // namespace jrx
