#pragma once
// A texture animation that plays an Ogg Theora video into a texture. Its
// description file (".video") names the Ogg file and the texture. A decoder
// thread of its own stays one frame ahead; Update takes the waiting frame
// when the video clock has reached its time, converts it to BGR pixels in
// the texture's memory and marks the texture for upload. Video time is in
// seconds. A video that names a sound file plays it through the main
// window's sound engine when that engine has been started: the sound starts
// with the first frame taken after Start and stops with Stop, or when the
// engine stops.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "jrxkit/core/render/textures/TexAnimBasic.h"
#include "platform/Clock.h"
#include "platform/Thread.h"

class CNewSoundEngine;

namespace jrx {

class CLoadStream;
class CVideoSourceManager;

class TexAnimVideoOgg : public TexAnimBasic {
public:
    // `clock` gives "now" in milliseconds (the steady clock when null); it
    // must outlive the video.
    TexAnimVideoOgg(TexAnimManager* manager, CVideoSourceManager* sources, const plat::IClock* clock = nullptr);
    ~TexAnimVideoOgg() override;

    // Videos are never shared.
    bool IsEqual(const STexDesc&) const override { return false; }
    // Copies the description and reads its file; 0 or -1.
    int Init(const STexDesc& desc) override;
    int Save(bool) override { return 0; }
    void Play() override;
    // Reads the headers, puts the first frame into the texture and starts
    // the decoder. A file without a readable Theora stream does not play,
    // nor does one whose picture is larger than the texture or whose encoded
    // frame leaves more than a 16-pixel block of margin beyond the blocks
    // the picture needs.
    void Start() override;
    // Rewinds; with "CLEAR_AFTER_STOP" the texture turns black; a looping
    // video whose data ran out starts again.
    void Stop() override;
    bool IsPlaying() const override { return playing; }
    void Unload() override;
    void Resume() override;
    float GetLength() const override { return length; }
    float GetPosition() const override;
    void SetLength(float value) override;
    void SetLoop(bool flag) override { loop = flag; }
    void Pause() override;
    void SetPosition(float value) override;
    // Stops an ended video, then takes the waiting frame when its time has
    // come. The argument is not used.
    void Update(float milliseconds) override;

    // Opens a load stream on `name` and reads it; -1 when it cannot be opened.
    int LoadFile(const char* name);
    // Reads a VIDEO_ANIMATION record and creates the texture; 0 or -1.
    int ReadFile(CLoadStream& stream);

    // Blocks until the decoder thread has nothing to do (a frame waits, the
    // data ended or the video is not playing) or `timeoutMs` passed; true
    // when idle.
    bool WaitDecoderIdle(unsigned timeoutMs);

    bool IsLooping() const { return loop; }
    bool ClearsAfterStop() const { return clearAfterStop; }
    bool IsAudioEnabled() const { return audioEnabled; }
    bool IsPaused() const { return paused; }
    float GetAudioGain() const { return audioGain; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    uint32_t GetTextureFormat() const { return textureFormat; }
    const std::string& GetOggFileName() const { return oggFileName; }
    const std::string& GetAudioFileName() const { return audioFileName; }
    int GetStreamSlot() const { return streamSlot; }
    // The sound of the current playback: its stream id in the videos' sound
    // stream player and its source in the engine (0 when none), and whether
    // the stream was started.
    int GetAudioStream() const { return audioStream; }
    int GetAudioSource() const { return audioSource; }
    bool IsAudioStarted() const { return audioStarted; }
    // How often the headers were searched in the file (restores from the
    // header snapshot do not count).
    int GetHeaderSearches() const { return headerSearches; }

private:
    bool SetupDecoder();
    bool RestoreHeaders();
    bool ReadHeaders();
    bool FrameFitsTexture() const;
    void ClearDecoder();
    int ReadChunk();
    bool DecodeStep();
    bool DecodeFirstFrame();
    int ConvertFrame();
    void TryTakeFrame();
    double VideoClock();
    void ThreadBody();
    bool DecoderIdle() const;
    void StartAudio();
    void StopAudio();
    static void OnSoundEngineStop(void* video);

    bool playing = false;
    float length = 40.0f;
    float position = 0.0f;
    std::string oggFileName, audioFileName;
    int32_t streamSlot = -1;
    bool buffered = false;
    bool theoraFound = false;
    bool headersRead = false;  // the three headers decoded and the decoder made
    bool audioEnabled = false;
    bool audioStarted = false;
    float audioGain = 1.0f;
    int32_t audioStream = 0;
    int32_t audioSource = 0;
    int32_t audioCallback = -1;
    CNewSoundEngine* audioEngine = nullptr;  // the engine audioCallback is registered with
    bool loop = false, ended = false, clearAfterStop = false, paused = false;
    bool frameReady = false;
    int64_t frameGranule = -1;
    int64_t clockBase = -1, clockLast = 0, pauseElapsed = 0, clockOffset = 0;
    int32_t width = 16, height = 16;
    uint32_t textureFormat;
    std::string sharedTextureName;
    std::unique_ptr<uint8_t[]> yuvBuffer;
    size_t yuvBufferBytes = 0;
    int32_t yuvRowBytes = 0;
    bool decoderReady = false;

    // The Ogg and Theora decoder state, defined in the source file so the
    // decoder library stays out of this header. Always present.
    struct SDecoder;
    const std::unique_ptr<SDecoder> decoder;
    bool decoderInitialised = false;  // decoder->decoderState holds a live decoder
    int headerSearches = 0;

    CVideoSourceManager* sources;
    const plat::IClock* clock;

    // Guards the decoder state, frameReady, position, ended and playing
    // between the main thread and the decoder thread.
    mutable std::mutex lock;
    std::condition_variable wake;  // the decoder thread waits here
    std::condition_variable idle;  // WaitDecoderIdle waits here
    bool quit = false;
    bool decoderWaiting = false;
    int idlePasses = 0;
    plat::Thread thread;
};

}  // namespace jrx
