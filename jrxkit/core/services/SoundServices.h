#pragma once
// Stand-in for the audio subsystem until it exists: the sound engine and the
// streamed sound player as far as the video textures use them, kept as
// bookkeeping only. Nothing is played: no device is opened, a source is a
// record of its properties and a stream is a record of its file, source and
// playing state. The real player refills its buffers from a thread of its
// own; this one has no thread, since no buffer ever drains.
// Replace the two classes with the audio subsystem's; the callers do not
// change. MainSoundEngine stays: it reads the engine that the GUI window
// manager holds.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CNewSoundEngine {
public:
    // Called with its object when the engine stops.
    using Callback = void (*)(void* object);

    CNewSoundEngine() = default;
    // Stops the engine when it runs, so no callback outlives it.
    ~CNewSoundEngine();
    CNewSoundEngine(const CNewSoundEngine&) = delete;
    CNewSoundEngine& operator=(const CNewSoundEngine&) = delete;

    // Sets the started flag.
    void Start();
    // Device starts, as the GUI window manager makes them: the named device
    // (null: the default one), "Generic Hardware" and "Generic Software".
    // No device exists here: which of them open is the mask given to
    // SetOpenableDevices (every one by default), so tests choose. Each sets
    // the started flag when its device opens and answers whether it did.
    enum EDevice : int { kDefaultDevice = 1, kHardwareDevice = 2, kSoftwareDevice = 4, kNamedDevice = 8 };
    static void SetOpenableDevices(int mask);
    bool Start(const char* deviceName);
    bool StartHardware();
    bool StartSoftware();
    // The device the last successful start opened (0 before).
    int GetStartedDevice() const { return startedDevice; }
    // Clears the started flag, then calls every registered callback with its
    // object in list order and deletes the entries. The callbacks run without
    // the engine's lock and may call the engine. Nothing when not started.
    void Stop();
    // True after Start and until Stop.
    bool IsStarted() const { return started; }

    // Appends the pair and returns its index.
    int AddCallback(Callback function, void* object);
    // Empties the entry at `index`; an index outside the list does nothing.
    void RemoveCallback(int index);
    // Registered entries (empty places not counted).
    int GetCallbackCount() const;

    // A new source with one reference; ids start at 1. `streaming` 1 marks a
    // source fed by the stream player.
    int CreateSource(int streaming);
    // Sets the gain and marks the source changed; unknown ids do nothing.
    void SetSourceGain(int source, float gain);
    // Whether the source's position is relative to the listener; unknown ids
    // do nothing.
    void SetSourceRelative(int source, bool relative);
    // Takes the changed properties into use; false for an unknown id.
    bool ApplySource(int source, int flag);
    // Drops one reference; the last frees the source. Unknown ids do nothing.
    void ReleaseSource(int source);
    // The sound groups (a bit mask) of a source; unknown ids do nothing.
    void SetSourceGroups(int source, uint32_t mask);
    bool IsValidSource(int source) const;

    // Sounds: LoadSound answers a new sound id (from 1), or 0 while the
    // engine is not started or for an empty file name (no file is read).
    // PlaySound counts a play of a loaded sound on a valid source and answers
    // whether it did; ReleaseSound forgets the sound. Unknown ids do nothing.
    int LoadSound(const char* fileName, bool preload);
    bool PlaySound(int source, int sound);
    void ReleaseSound(int sound);
    // Plays counted for a loaded sound (0 for an unknown id), and the number
    // of loaded sounds.
    int GetPlayCount(int sound) const;
    int GetSoundCount() const;

    // What a source holds, for callers that check the bookkeeping. False for
    // an unknown id.
    struct SSourceInfo {
        bool streaming = false;
        float gain = 1.0f;
        bool relative = false;
        bool changed = false;
        int references = 0;
        uint32_t groups = 0;
    };
    bool GetSourceInfo(int source, SSourceInfo& info) const;
    int GetSourceCount() const;

private:
    struct SCallback {
        Callback function = nullptr;
        void* object = nullptr;
    };

    SSourceInfo* SourceAt(int source) const;

    struct SSound {
        std::string fileName;
        int plays = 0;
    };

    mutable std::recursive_mutex lock;  // the engine's lock
    bool started = false;
    int startedDevice = 0;
    std::vector<std::unique_ptr<SSound>> sounds;        // index id - 1; released places null
    std::vector<SCallback> callbacks;                   // emptied places keep a null function
    std::vector<std::unique_ptr<SSourceInfo>> sources;  // index id - 1; freed places null
};

namespace jrx {

class CSoundStream {
public:
    CSoundStream() = default;
    // Stops and closes every stream.
    ~CSoundStream();
    CSoundStream(const CSoundStream&) = delete;
    CSoundStream& operator=(const CSoundStream&) = delete;

    // Keeps the engine given first and the flag; the first call reserves id
    // 0, so real stream ids start at 1.
    void Start(CNewSoundEngine* engine, bool flag);
    CNewSoundEngine* GetEngine() const { return engine; }

    // 0 when no global file system holds `fileName` as a file; otherwise a
    // new stream record and its id.
    int OpenStream(const char* fileName);
    // Id 0, an id outside the list or a closed one does nothing; otherwise
    // the stream plays on `source`.
    void PlayStream(int id, int source);
    // The same guards; the stream stops.
    void StopStream(int id);
    // The same guards; the stream stops, its record is freed and its id is
    // not given out again.
    void CloseStream(int id);

    bool IsOpen(int id) const;
    bool IsPlaying(int id) const;
    // The source a stream plays on (0 before its first PlayStream, or for an
    // id that names no open stream).
    int GetSource(int id) const;

private:
    struct SStream {
        std::string fileName;
        bool flag = false;
        bool playing = false;
        int source = 0;
    };
    SStream* StreamAt(int id) const;

    mutable std::mutex lock;
    CNewSoundEngine* engine = nullptr;
    bool flag = false;
    std::vector<std::unique_ptr<SStream>> streams;  // index = id; closed ids null
};

namespace services {

// The sound engine of the main window's GUI window manager, or null when no
// application, main window or engine exists (the program runs without sound).
CNewSoundEngine* MainSoundEngine();

}  // namespace services

}  // namespace jrx
