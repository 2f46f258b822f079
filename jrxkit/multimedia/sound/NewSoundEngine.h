#pragma once
// The engine's single sound output on OpenAL: one device and context, the
// listener, and four lists addressed by integer ids (an id is an index; a
// released entry leaves an empty slot and ids are never reused):
//  - sources: logical emitters (gain, volume factor, distances, pitch,
//    position, looping, group mask). Each playing sound borrows one pooled
//    OpenAL source; a streaming source reserves one for its whole life and
//    lends it to the stream player.
//  - sounds: playable instances of a sound file; id 0 is no sound.
//  - buffer entries: one per file name, decoded into the buffer cache on
//    first play (or at once with preload).
//  - playing records: one per playing sound, retired by the watcher when its
//    OpenAL source has stopped.
// The watcher thread runs Tick every 60 ms: it retires finished sounds and
// advances gain fades (a fade of n ms takes n / 60 ticks). Stop callbacks let
// other objects learn that the engine stops.
//
// The operations that game objects use to play effects are virtual, so that
// their tests can put an engine in that records what it is asked.
//
// The engine lock guards the lists; the watcher holds it for a whole tick.
// The audio locks are taken in the order music, stream, engine. Setters that
// only store a value into one source do not take the lock; their values reach
// OpenAL through ApplySource, a fade step or a play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Thread.h"
#include "tvk/object/Lock.h"

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {
class CALSourcePool;
class CALBufferCache;
}  // namespace jrx

struct SSoundSource {
    int id = 0;
    float gain = 1.0f;    // fades move this
    float volume = 1.0f;  // factor per source or group; OpenAL gets volume x gain
    float referenceDistance = 5.0f;
    float maxDistance = 100.0f;
    float rolloff = 1.0f;
    float pitch = 1.0f;
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    bool looping = false;
    bool streaming = false;
    float fadeStep = 0.0f;  // 0: no fade running
    float fadeTarget = 1.0f;
    bool relative = false;
    // Set when the property was set since creation; never cleared.
    bool gainMark = false, referenceMark = false, maxDistanceMark = false, rolloffMark = true, pitchMark = false,
         positionMark = false, directionMark = false, velocityMark = false, loopingMark = false, relativeMark = false;
    std::vector<int> poolSlots;  // streaming: the first is the reserved source
    int references = 1;
    uint32_t groups = 1;
};

struct SSoundInstance {
    int id = 0;
    int bufferEntry = 0;
    int priority = 2;
    bool playing = false;
};

struct SSoundBuffer {
    int id = 0;
    std::string fileName;
    int soundCount = 0;
    int cacheId = -1;   // -1 not loaded; 0 a load that failed (plays silence)
    int lengthMs = -1;  // -1 not measured yet
};

struct SPlayingSound {
    int soundId = 0;
    int poolSlot = 0;
    int sourceId = 0;
};

class CNewSoundEngine {
public:
    using StopCallback = void (*)(void* user);
    static constexpr int kWatchPeriodMs = 60;

    // Files are read from `fileSystem` (the global one when null).
    explicit CNewSoundEngine(tvk::CVirtualFileSystem* fileSystem = nullptr);
    // Stops the engine and deletes every source, sound and entry.
    virtual ~CNewSoundEngine();
    CNewSoundEngine(const CNewSoundEngine&) = delete;
    CNewSoundEngine& operator=(const CNewSoundEngine&) = delete;

    // Opens the named device (null: the default one), falling back to the
    // default device when the named one fails, creates the context, the pool,
    // the cache and the watcher. False when already started, when no device
    // opens, or when no context can be created (the device is closed again).
    // With `startWatcher` false no thread runs and the owner calls Tick.
    bool Start(const char* deviceName = nullptr, bool startWatcher = true);
    bool StartHardware();  // "Generic Hardware"; device kind 2 on success
    bool StartSoftware();  // "Generic Software"; device kind 1 on success
    // Ends the watcher between ticks, ends every playing record, calls the
    // stop callbacks (outside the engine lock, so they may take their own
    // locks and call the engine), unloads every buffer, destroys the pool and
    // the cache and closes the device. Sources, sounds and entries stay.
    void Stop();
    bool IsStarted() const { return started; }
    int GetDeviceKind() const { return deviceKind; }
    const char* GetDeviceName() const { return deviceName.c_str(); }

    // The index of the new callback; removing leaves the slot empty (indices
    // outside the list or of empty slots are ignored).
    int AddStopCallback(StopCallback function, void* user);
    void RemoveStopCallback(int index);

    // Listener. The master volume is clamped to 0..1.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return listener.gain; }
    void SetListenerPosition(float x, float y, float z);
    void SetListenerOrientation(const float* at, const float* up);
    const float* GetListenerPosition() const { return listener.position; }
    // The orientation's forward and up vectors, three floats each.
    const float* GetListenerForward() const { return listener.at; }
    const float* GetListenerUp() const { return listener.up; }
    // Sends the changed listener properties; an OpenAL error is a fatal
    // report with its text. True when not started.
    bool ApplyListener();

    // Sources. Operations on an id out of range or released are ignored
    // (false / 0 / 1.0 as the result).
    virtual int CreateSource(bool streaming);
    virtual void ReleaseSource(int id);
    bool IsValidSource(int id) const;
    // Both cancel a running fade.
    virtual void SetSourceGain(int id, float gain);
    virtual void SetSourceVolume(int id, float volume);
    virtual void SetSourceReferenceDistance(int id, float value);
    virtual void SetSourceMaxDistance(int id, float value);
    void SetSourceRolloff(int id, float value);
    virtual void SetSourcePosition(int id, float x, float y, float z);
    virtual void SetSourceLooping(int id, bool looping);
    void SetSourceRelative(int id, bool relative);
    virtual void SetSourceGroups(int id, uint32_t mask);
    float GetSourceVolume(int id) const;
    float GetSourceGain(int id) const;
    // Sends the marked properties (all with `force`) to every pool slot.
    virtual bool ApplySource(int id, bool force);
    // Moves the gain to `target` over `milliseconds` (at least one tick).
    void FadeSource(int id, float target, int milliseconds);
    bool IsSourceGainAt(int id, float value) const;
    // Sources sharing a bit with `mask` take `volume` (cancelling fades) and
    // are applied.
    void SetGroupVolume(uint32_t mask, float volume);
    // The volume of the first source sharing a bit with `mask`; 1.0 when no
    // source is in that group.
    float GetGroupVolume(uint32_t mask) const;
    virtual bool IsSourceActive(int id) const;

    // Streaming sources, used by the stream player.
    bool PlayStreamSource(int id);
    void StopStreamSource(int id);
    bool QueueStreamBuffer(int id, uint32_t buffer);
    bool UnqueueStreamBuffer(int id);
    int GetStreamBuffersProcessed(int id);

    // Sounds. LoadSound: 0 when not started or the file does not exist.
    virtual int LoadSound(const char* fileName, bool preload);
    virtual int CopySound(int soundId);
    // True without effect when not started or for sound 0; false for an
    // invalid or playing sound, an invalid source or no free OpenAL source.
    virtual bool PlaySound(int sourceId, int soundId);
    bool StopSound(int soundId);
    virtual void ReleaseSound(int soundId);
    bool IsValidSound(int soundId) const;
    virtual bool IsSoundPlaying(int soundId) const;
    // Milliseconds, measured once by the reader the file's extension
    // chooses; 0 when not started or invalid, -1 when the file cannot be
    // opened (measured again next time).
    int GetSoundLength(int soundId);
    void StopAllSounds(bool unload);

    // One watcher tick: retires finished sounds and advances fades.
    void Tick();

    int GetPlayingCount() const;
    jrx::CALSourcePool* GetSourcePool() const { return pool.get(); }

    // For tests that listen: while recording, the file of every sound that
    // starts playing is appended, in start order (what a player would hear,
    // also on a device that plays into nothing). Starting to record empties
    // the record.
    void RecordStartedFiles(bool on);
    std::vector<std::string> GetStartedFiles() const;

private:
    struct SListener {
        float gain = 1.0f;
        float position[3] = {0, 0, 0};
        float at[3] = {0, 0, -1};
        float up[3] = {0, 1, 0};
        float velocity[3] = {0, 0, 0};
        bool gainMark = false, positionMark = false, orientationMark = false, velocityMark = false;
    };
    struct SStopCallback {
        StopCallback function = nullptr;
        void* user = nullptr;
    };

    SSoundSource* SourceAt(int id) const;
    SSoundSource* StreamingSourceAt(int id) const;
    SSoundInstance* SoundAt(int id) const;
    SSoundBuffer* EntryOf(const SSoundInstance& sound) const;
    bool OpenDevice(const char* name);
    void ApplyToSlot(const SSoundSource& source, int slot, bool force);
    void EnsureSoundLoaded(SSoundInstance& sound);
    void EndPlaying(size_t position);
    void EndPlayingOfSlot(int slot);
    void FadeStep(SSoundSource& source);

    tvk::CVirtualFileSystem* fileSystem;
    bool started = false;
    int deviceKind = 0;
    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    mutable tvk::CCriticalSectionLock lock;
    plat::Thread watcher;
    std::string deviceName = "none";
    std::string vendor, renderer, extensions;
    SListener listener;
    std::vector<std::unique_ptr<SSoundSource>> sources;
    int liveSources = 0;
    std::vector<std::unique_ptr<SSoundBuffer>> entries;
    int entryCount = 0;
    std::vector<std::unique_ptr<SSoundInstance>> sounds;
    int soundCount = 0;
    std::unique_ptr<jrx::CALSourcePool> pool;
    std::unique_ptr<jrx::CALBufferCache> cache;
    std::vector<SPlayingSound> playing;  // start order
    std::vector<SStopCallback> stopCallbacks;
    bool recordingStarts = false;
    std::vector<std::string> startedFiles;
};
