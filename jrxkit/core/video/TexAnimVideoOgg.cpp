/*
 * Plays an Ogg Theora video, with optional sound, into a texture. A text description names the
 * sources and the texture; playback is then shared by two threads. The decoder thread pulls chunks
 * from the source manager through Ogg pages and packets into Theora, and rests once frameReady
 * announces a frame. Update, on the caller's side, converts that frame when the video clock
 * reaches its position, lowers the flag and wakes the decoder for the next one. One mutex covers
 * this hand-over. The description must be read before Play, since it supplies the stream slot, the
 * texture and its size.
 */
#include "jrxkit/core/video/TexAnimVideoOgg.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include <theora/theora.h>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/video/VideoSourceManager.h"
#include "jrxkit/core/video/YuvConversion.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"

namespace jrx {

// Data moves from syncState through page, streamState and packet into decoderState. The page and
// the packet own no memory: they point into buffers of syncState and streamState and go stale when
// those are refilled.
struct TexAnimVideoOgg::SDecoder {
    ogg_sync_state syncState;
    ogg_page page;
    ogg_stream_state streamState;
    theora_state decoderState;
    ogg_packet packet;
    theora_info info;
    theora_comment comment;
};

namespace {

// Each value is one above the index of its name in kVideoKeywordNames: kPreload is 8 and "PRELOAD"
// stands at index 7. A new keyword has to go into both lists at the same place.
enum EVideoKeyword {
    kVideoAnimation = 1,
    kOggFile,
    kAudioFile,
    kAudioGainRatio,
    kVideoLoop,
    kBuffer,
    kClearAfterStop,
    kPreload,
    kTextureOptions,
    kTextureWidth,
    kTextureHeight,
    kFormat,
    kRgba8,
    kRgb5A1,
    kRgb8,
    kSharedTexture,
    kEndOfTextureOptions,
    kEndOfVideoAnimation,
};
const char* const kVideoKeywordNames[] = {"VIDEO_ANIMATION",
                                          "OGG_FILE",
                                          "AUDIO_FILE",
                                          "AUDIO_GAIN_RATIO",
                                          "LOOP",
                                          "BUFFER",
                                          "CLEAR_AFTER_STOP",
                                          "PRELOAD",
                                          "TEXTURE_OPTIONS",
                                          "WIDTH",
                                          "HEIGHT",
                                          "FORMAT",
                                          "RGBA8",
                                          "RGB5_A1",
                                          "RGB8",
                                          "SHARED_TEXTURE",
                                          "END_OF_TEXTURE_OPTIONS",
                                          "END_OF_VIDEO_ANIMATION"};
SKeywordTable gVideoKeywords(kVideoKeywordNames);

// The most one ReadChunk asks for. A decoder pass handles one packet or one such chunk while it
// holds the mutex, which bounds how long Update can be kept waiting.
constexpr int kChunkBytes = 16384;
// Passes of the decoder thread without a frame after which the data counts
// as ended.
constexpr int kEmptyPassesToEnd = 10;

}  // namespace

// The library structures are zeroed because their clear functions free the pointers they find; a
// video that is destroyed without ever having played then frees nothing. A null clock selects the
// steady clock.
TexAnimVideoOgg::TexAnimVideoOgg(TexAnimManager* manager, CVideoSourceManager* sources, const plat::IClock* clock)
    : TexAnimBasic(manager),
      textureFormat(GL_RGB8),
      decoder(std::make_unique<SDecoder>()),
      sources(sources),
      clock(clock ? clock : &plat::SteadyClock())
{
    kind = kVideo;
    std::memset(&decoder->syncState, 0, sizeof decoder->syncState);
    std::memset(&decoder->page, 0, sizeof decoder->page);
    std::memset(&decoder->streamState, 0, sizeof decoder->streamState);
    std::memset(&decoder->decoderState, 0, sizeof decoder->decoderState);
    std::memset(&decoder->packet, 0, sizeof decoder->packet);
    std::memset(&decoder->info, 0, sizeof decoder->info);
    std::memset(&decoder->comment, 0, sizeof decoder->comment);
}

TexAnimVideoOgg::~TexAnimVideoOgg()
{
    // The thread is asked to leave and joined: it never holds anything of
    // ours once it has returned.
    {
        std::lock_guard<std::mutex> guard(lock);
        quit = true;
    }
    wake.notify_all();
    thread.Stop();
    // The stop callback registered with the sound engine carries this object's address, so it has
    // to be withdrawn before the object goes.
    StopAudio();
    if (sources && streamSlot >= 0) sources->RemoveStream(streamSlot);
    if (CTextureManager* tm = TextureManager(); tm && textureHandle >= 0) tm->Release(textureHandle, false);
    textureHandle = -1;
    ClearDecoder();
    // ClearDecoder leaves the sync state alone while theoraFound is false. A repeated clear does
    // no harm, because libogg zeroes the structure after freeing its buffer.
    ogg_sync_clear(&decoder->syncState);
}

// Frees what the two flags mark as live, so it may be called repeatedly. The decoder state goes
// before the info structure because it keeps a pointer to it.
void TexAnimVideoOgg::ClearDecoder()
{
    if (decoderInitialised) theora_clear(&decoder->decoderState);
    decoderInitialised = false;
    if (theoraFound) {
        ogg_stream_clear(&decoder->streamState);
        theora_comment_clear(&decoder->comment);
        theora_info_clear(&decoder->info);
        ogg_sync_clear(&decoder->syncState);
    }
    theoraFound = false;
    headersRead = false;
}

// The file named in the description is the text that ReadFile parses, not the Ogg data itself.
int TexAnimVideoOgg::Init(const STexDesc& desc)
{
    description.CopyFrom(desc);
    return LoadFile(desc.fileName.c_str());
}

int TexAnimVideoOgg::LoadFile(const char* name)
{
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, name));
    if (!stream) return -1;
    return ReadFile(*stream);
}

// Returns 0 only from END_OF_VIDEO_ANIMATION, once the texture exists; the entries before it may
// come in any order. The string after the opening keyword must be present but is not kept.
int TexAnimVideoOgg::ReadFile(CLoadStream& s)
{
    gVideoKeywords.Install(s);
    if (s.ReadKeyword() != kVideoAnimation || !s.ReadString()) return -1;
    for (;;) {
        switch (s.ReadKeyword()) {
        case kOggFile: {
            const char* text = s.ReadString();
            if (!text) return -1;
            oggFileName = text;
            break;
        }
        case kAudioFile: {
            const char* text = s.ReadString();
            if (!text) return -1;
            audioFileName = text;
            // Whether the video has sound is decided here, from the engine's state at the time the
            // description is read.
            const CNewSoundEngine* engine = services::MainSoundEngine();
            audioEnabled = engine && engine->IsStarted();
            break;
        }
        case kAudioGainRatio: audioGain = s.ReadFloat(); break;
        case kVideoLoop: loop = s.ReadInt() == 1; break;
        case kBuffer: buffered = true; break;
        case kClearAfterStop: clearAfterStop = true; break;
        case kTextureOptions:
            // A break inside the inner switch leaves only that switch, so the flag is what ends
            // the loop.
            for (bool inBlock = true; inBlock;) {
                switch (s.ReadKeyword()) {
                case kTextureWidth: width = s.ReadInt(); break;
                case kTextureHeight: height = s.ReadInt(); break;
                case kFormat:
                    switch (s.ReadKeyword()) {
                    case kRgba8: textureFormat = GL_RGBA8; break;
                    case kRgb5A1: textureFormat = GL_RGB5_A1; break;
                    case kRgb8: textureFormat = GL_RGB8; break;
                    default: return -1;
                    }
                    break;
                case kSharedTexture: {
                    const char* text = s.ReadString();
                    if (!text) return -1;
                    sharedTextureName = text;
                    break;
                }
                case kEndOfTextureOptions: inBlock = false; break;
                default: return -1;
                }
            }
            break;
        case kEndOfVideoAnimation: {
            // The stream and the texture are made only now because BUFFER, the sizes, the format
            // and the shared name may stand anywhere before this keyword.
            if (sources) streamSlot = sources->AddStream(oggFileName.c_str(), buffered);
            CTextureManager* tm = TextureManager();
            if (!tm) return -1;
            STexParams params;
            params.minFilter = 1;
            params.magFilter = 1;
            params.wrapS = 0;
            params.wrapT = 0;
            params.anisotropy = 1;
            textureHandle = tm->CreateTexture(sharedTextureName.empty() ? nullptr : sharedTextureName.c_str(), width,
                                              height, 0, textureFormat, 0, true, params, false);
            return textureHandle >= 0 ? 0 : -1;
        }
        default: return -1;  // "PRELOAD", an unknown keyword or the end of input
        }
    }
}

// Returns the number of bytes added to the sync state. 0 stands for the end of the data as well as
// for a missing buffer or source manager, and callers treat them alike. libogg sees the new bytes
// only after ogg_sync_wrote.
int TexAnimVideoOgg::ReadChunk()
{
    char* buffer = ogg_sync_buffer(&decoder->syncState, kChunkBytes);
    if (!buffer || !sources) return 0;
    const int got = sources->ReadStream(streamSlot, buffer, kChunkBytes);
    ogg_sync_wrote(&decoder->syncState, got);
    return got;
}

// Called by Start with the mutex held. The headers are parsed only if restoring them fails; a
// stream that yields neither leaves decoderReady false, so the next start tries again.
bool TexAnimVideoOgg::SetupDecoder()
{
    if (!RestoreHeaders() && !ReadHeaders()) return false;
    // Rows as wide as the texture, so converted rows land on texture rows.
    yuvRowBytes = width * 2;
    // YUY2 takes two bytes a pixel: a 320 x 240 texture gives rows of 640 bytes and a buffer of
    // 153600.
    const size_t bytes = size_t(height) * size_t(yuvRowBytes);
    if (!yuvBuffer || yuvBufferBytes != bytes) {
        yuvBuffer.reset(new uint8_t[bytes]);
        yuvBufferBytes = bytes;
    }
    // ConvertFrame fills only the picture's own columns, so without this the rest of each row
    // would still hold the previous playback or uninitialised memory.
    std::memset(yuvBuffer.get(), 0, bytes);
    decoderReady = true;
    return true;
}

// Quick way back to the first frame. It reuses the info structure filled by an earlier
// ReadHeaders, hence the test of headersRead; false sends SetupDecoder on to the full parse.
bool TexAnimVideoOgg::RestoreHeaders()
{
    if (!theoraFound || !headersRead || !sources) return false;
    const CVideoHeaderSnapshot* snapshot = sources->GetSnapshot(streamSlot);
    if (!snapshot || !snapshot->RestoreInto(decoder->syncState, decoder->streamState)) return false;
    // The decoder counts frames on from the last playback whatever granule
    // position it is told; a new one numbers them from the start again.
    if (decoderInitialised) theora_clear(&decoder->decoderState);
    std::memset(&decoder->decoderState, 0, sizeof decoder->decoderState);
    decoderInitialised = theora_decode_init(&decoder->decoderState, &decoder->info) == 0;
    if (!decoderInitialised) {
        headersRead = false;
        return false;
    }
    // The restored sync state already holds bytes read before the snapshot was taken. Reading must
    // go on right behind them, or data would be repeated or skipped.
    sources->SetReadPosition(streamSlot, snapshot->GetReadPosition());
    return true;
}

// Finds the Theora stream among those in the file, reads its three header packets and creates the
// decoder. It drops all earlier decoder state first, so a failure part way leaves headersRead
// false and DecodeStep refuses to run.
bool TexAnimVideoOgg::ReadHeaders()
{
    ClearDecoder();
    ogg_sync_clear(&decoder->syncState);
    std::memset(&decoder->syncState, 0, sizeof decoder->syncState);
    std::memset(&decoder->streamState, 0, sizeof decoder->streamState);
    std::memset(&decoder->decoderState, 0, sizeof decoder->decoderState);
    std::memset(&decoder->info, 0, sizeof decoder->info);
    std::memset(&decoder->comment, 0, sizeof decoder->comment);
    ogg_sync_init(&decoder->syncState);
    theora_info_init(&decoder->info);
    theora_comment_init(&decoder->comment);
    // theoraFound from here on means "the structures above are live".
    theoraFound = true;
    ++headerSearches;
    bool streamFound = false;
    int headers = 0;

    // The search ends at the first page after the beginning-of-stream pages,
    // or at the end of the data: a file without a Theora stream ends it.
    for (bool searching = true; searching;) {
        if (ReadChunk() == 0) break;
        while (searching && ogg_sync_pageout(&decoder->syncState, &decoder->page) > 0) {
            if (!ogg_page_bos(&decoder->page)) {
                // This page has already left the sync state and may carry the next headers, so it
                // is passed on before the search ends. libogg rejects it if its serial number
                // belongs to another stream.
                if (streamFound) ogg_stream_pagein(&decoder->streamState, &decoder->page);
                searching = false;
                break;
            }
            // Every beginning-of-stream page is tried in a stream of its own, since only its first
            // packet tells whether Theora accepts it.
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&decoder->page));
            ogg_stream_pagein(&test, &decoder->page);
            const bool gotPacket = ogg_stream_packetout(&test, &decoder->packet) == 1;
            if (!streamFound && gotPacket &&
                theora_decode_header(&decoder->info, &decoder->comment, &decoder->packet) == 0) {
                // The copy takes over the buffers of the test stream, so test is not cleared on
                // this path; clearing it would free memory that streamState now uses.
                std::memcpy(&decoder->streamState, &test, sizeof test);
                streamFound = true;
                headers = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
    if (!streamFound) return false;
    // One header was consumed by the search, which leaves two. A negative result means a gap in
    // the data and ends the attempt, because a lost header cannot be made up for.
    while (headers < 3) {
        const int got = ogg_stream_packetout(&decoder->streamState, &decoder->packet);
        if (got < 0) return false;
        if (got == 1) {
            if (theora_decode_header(&decoder->info, &decoder->comment, &decoder->packet) != 0) return false;
            ++headers;
            continue;
        }
        // Pages already in the sync state are used before more data is read, so a chunk that holds
        // several pages is worked off in order.
        if (ogg_sync_pageout(&decoder->syncState, &decoder->page) > 0) {
            ogg_stream_pagein(&decoder->streamState, &decoder->page);
        } else if (ReadChunk() == 0) {
            return false;
        }
    }
    // Has to come before theora_decode_init, which allocates memory according to the sizes in the
    // header.
    if (!FrameFitsTexture()) return false;
    if (theora_decode_init(&decoder->decoderState, &decoder->info) != 0) return false;
    decoderInitialised = true;
    headersRead = true;
    // Taken once per buffered stream, before any frame packet has been removed, so that a restore
    // starts at the first frame.
    if (sources && sources->IsBuffered(streamSlot) && !sources->HasSnapshot(streamSlot))
        sources->AttachSnapshot(streamSlot, CVideoHeaderSnapshot::Take(decoder->syncState, decoder->streamState,
                                                                       sources->GetReadPosition(streamSlot)));
    return true;
}

bool TexAnimVideoOgg::FrameFitsTexture() const
{
    // The decoder's memory and work grow with the encoded frame, which a
    // damaged header can make up to a million pixels a side, while only the
    // picture is ever shown and only when it fits the texture (ConvertFrame).
    // An encoder pads the picture to whole 16-pixel blocks; a margin of more
    // than one block on top of that holds nothing to show.
    const uint64_t fw = decoder->info.frame_width, fh = decoder->info.frame_height;
    // A negative texture size counts as 0 instead of turning into a huge unsigned number. With a
    // picture 180 rows high the encoded height must stay below 212: 192 passes, 224 is refused.
    return fw <= uint64_t(std::max(width, 0)) && fh <= uint64_t(std::max(height, 0)) && decoder->info.width < fw + 32 &&
           decoder->info.height < fh + 32;
}

// Does one unit of work: decodes a waiting packet or, if there is none, reads one chunk and sorts
// its pages into the stream. True means progress, not a frame; frameReady tells that. The caller
// holds the mutex.
bool TexAnimVideoOgg::DecodeStep()
{
    if (!headersRead) return false;
    if (ogg_stream_packetout(&decoder->streamState, &decoder->packet) > 0) {
        if (theora_decode_packetin(&decoder->decoderState, &decoder->packet) != 0) return false;
        frameGranule = decoder->decoderState.granulepos;
        position = float(theora_granule_time(&decoder->decoderState, frameGranule));
        frameReady = true;
        return true;
    }
    const int got = ReadChunk();
    while (ogg_sync_pageout(&decoder->syncState, &decoder->page) > 0)
        ogg_stream_pagein(&decoder->streamState, &decoder->page);
    return got > 0;
}

bool TexAnimVideoOgg::DecodeFirstFrame()
{
    // A step that gives no frame and reads nothing means the data is over;
    // pages already buffered are worked off first.
    while (!frameReady) {
        // All three conditions are needed: a packet that fails to decode also returns false, yet
        // later packets may still be waiting in the stream.
        if (!DecodeStep() && !frameReady && ogg_stream_packetpeek(&decoder->streamState, nullptr) <= 0) return false;
    }
    return true;
}

// Copies the decoded picture into the texture's image by way of yuvBuffer. The caller holds the
// mutex, which keeps the decoder from overwriting the planes meanwhile. On -1 the texture is not
// marked as changed.
int TexAnimVideoOgg::ConvertFrame()
{
    CTextureManager* tm = TextureManager();
    RawImageBase* image = tm ? tm->GetImage(textureHandle) : nullptr;
    if (!image || !image->data || !yuvBuffer || !headersRead) return -1;
    const int fw = int(decoder->info.frame_width), fh = int(decoder->info.frame_height);
    const int ox = int(decoder->info.offset_x), oy = int(decoder->info.offset_y);
    // A picture larger than the texture, or a texture not of 3-byte pixels,
    // is refused: the converter writes width x 3 bytes a row.
    if (fw > width || fh > height || width % 2 != 0 || image->bitsPerPixel != 24 || image->width != width ||
        image->height < fh)
        return -1;
    yuv_buffer yuv;
    if (theora_decode_YUVout(&decoder->decoderState, &yuv) != 0) return -1;
    if (ox + fw > yuv.y_width || oy + fh > yuv.y_height) return -1;
    for (int k = 0; k < fh; ++k) {
        // Rows are written bottom up: with 240 rows, output row 0 takes picture row 239. The
        // chroma planes have half the rows, so r / 2 serves two luma rows.
        const int r = fh - 1 - k;
        const uint8_t* y = yuv.y + ptrdiff_t(oy + r) * yuv.y_stride + ox;
        const uint8_t* u = yuv.u + ptrdiff_t(oy / 2 + r / 2) * yuv.uv_stride + ox / 2;
        const uint8_t* v = yuv.v + ptrdiff_t(oy / 2 + r / 2) * yuv.uv_stride + ox / 2;
        uint8_t* out = yuvBuffer.get() + size_t(k) * yuvRowBytes;
        // Two pixels share four bytes in the order Y, U, Y, V. For x = 2, bytes 4 to 7 receive
        // y[2], u[1], y[3] and v[1].
        for (int x = 0; x < fw; x += 2) {
            out[2 * x] = y[x];
            out[2 * x + 1] = u[x / 2];
            // An odd picture width has no partner for its last pixel, which is doubled. The full
            // pair still fits because the texture width is even: 319 pixels in a 320 texture end
            // at byte 639 of 640.
            out[2 * x + 2] = x + 1 < fw ? y[x + 1] : y[x];
            out[2 * x + 3] = v[x / 2];
        }
    }
    const uint8_t* start = yuvBuffer.get();
    if (ConvertYuy2ToBgr(start, image->data.get(), start + size_t(fh) * yuvRowBytes, yuvRowBytes, yuvRowBytes, 0,
                         size_t(image->dataSize)) != 0)
        return -1;
    tm->MarkChanged(textureHandle);
    return 0;
}

// Goes on after a pause, or starts from the beginning otherwise. Does nothing while the video is
// already playing.
void TexAnimVideoOgg::Play()
{
    if (playing) return;
    if (paused) {
        paused = false;
        const int64_t now = clock->NowMs();
        // This comes to now - pauseElapsed, so the clock continues where it stood. Paused at 5000
        // with offset 0 and resumed at 9000, the offset becomes 4000 and the time is 5000 again.
        clockOffset += (now - clockOffset) - pauseElapsed;
        std::lock_guard<std::mutex> guard(lock);
        playing = true;
        wake.notify_all();
        return;
    }
    Start();
}

// Decodes and converts the first frame on the calling thread, so the texture has its picture
// before Play returns. If the headers or a first frame cannot be had, playing is not set.
void TexAnimVideoOgg::Start()
{
    bool started = false;
    {
        // Under the lock: the decoder thread is then waiting, never in the
        // middle of a step on the state rebuilt here.
        std::lock_guard<std::mutex> guard(lock);
        if (!decoderReady && !SetupDecoder()) return;
        // A frame left waiting would make DecodeFirstFrame return at once without decoding
        // anything.
        frameReady = false;
        started = DecodeFirstFrame();
        if (started) {
            ConvertFrame();
            frameReady = false;
            ended = false;
            idlePasses = 0;
            playing = true;
            paused = false;
        }
    }
    // The thread outlives Stop and sleeps until the next start, so it is created only once.
    if (started && !thread.IsRunning())
        thread.Start([this](plat::Thread&) { ThreadBody(); }, plat::ThreadPriority::AboveNormal);
    // Woken even when no frame was left: a playing video's waiting frame was
    // dropped above, and without a wake its decoder would sleep on with
    // nothing to show, so the video would never come to its end.
    wake.notify_all();
    if (started && audioEnabled) StartAudio();
}

void TexAnimVideoOgg::StartAudio()
{
    // A start without a stop between would leave the earlier registration
    // behind, calling this video after it is gone.
    StopAudio();
    CSoundStream* player = sources ? sources->EnsureSoundStream() : nullptr;
    CNewSoundEngine* engine = services::MainSoundEngine();
    if (!player || !engine) {
        audioEnabled = false;
        return;
    }
    // A stopped engine plays nothing; the sound comes back at a start after
    // the engine was started again.
    if (!engine->IsStarted()) return;
    audioEngine = engine;
    audioCallback = engine->AddStopCallback(&TexAnimVideoOgg::OnSoundEngineStop, this);
    audioSource = engine->CreateSource(true);
    engine->SetSourceGain(audioSource, audioGain);
    engine->SetSourceRelative(audioSource, true);
    engine->ApplySource(audioSource, true);
    audioStream = player->CreateStream(audioFileName.c_str());
}

// Does nothing without a registration, so repeated calls are harmless. It must not take the mutex,
// because Stop calls it with the mutex held. The stream is stopped before the source it plays on
// is released.
void TexAnimVideoOgg::StopAudio()
{
    if (!audioEnabled || audioCallback == -1) return;
    if (CSoundStream* player = sources ? sources->GetSoundStream() : nullptr) {
        player->StopStream(audioStream);
        player->ReleaseStream(audioStream);
    }
    audioEngine->ReleaseSource(audioSource);
    audioEngine->RemoveStopCallback(audioCallback);
    audioCallback = -1;
    audioEngine = nullptr;
    // Ids of closed streams and freed sources are never played again.
    audioStream = 0;
    audioSource = 0;
}

void TexAnimVideoOgg::OnSoundEngineStop(void* video) { static_cast<TexAnimVideoOgg*>(video)->StopAudio(); }

// Apart from quit, the opposite of the condition ThreadBody waits for: true when the decoder has
// no reason to run.
bool TexAnimVideoOgg::DecoderIdle() const { return quit || !playing || frameReady || ended; }

// Holds the mutex except while waiting, so other threads see the decoder state only between steps.
// DecodeStep's result is not used; passes without a frame are counted instead, whether or not they
// read data, and each frame sets the count back to 0.
void TexAnimVideoOgg::ThreadBody()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        decoderWaiting = true;
        idle.notify_all();
        wake.wait(guard, [this] { return quit || (playing && !frameReady && !ended); });
        decoderWaiting = false;
        if (quit) return;
        DecodeStep();
        if (frameReady) {
            idlePasses = 0;
        } else if (++idlePasses >= kEmptyPassesToEnd) {
            ended = true;
        }
    }
}

// False when the time runs out. decoderWaiting alone would not do: it stays true after a wake
// until the thread really runs, while DecoderIdle shows whether there is work for it.
bool TexAnimVideoOgg::WaitDecoderIdle(unsigned timeoutMs)
{
    std::unique_lock<std::mutex> guard(lock);
    if (!thread.IsRunning()) return true;
    return idle.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                         [this] { return decoderWaiting && DecoderIdle(); });
}

// Seconds of playing time, counted from the first call after Stop has set clockBase to -1.
double TexAnimVideoOgg::VideoClock()
{
    const int64_t t = clock->NowMs() - clockOffset;
    if (clockBase == -1) clockLast = clockBase = t;
    const int64_t d = t - clockLast;
    // A caller that halted for more than a second does not make the video
    // jump; steps back are ignored.
    if (d > 1000) clockBase += d;
    clockLast = t;
    return double(t - clockBase) * 0.001;
}

// Takes at most one frame per call. A video that lags behind therefore shows its frames one call
// after another instead of skipping any.
void TexAnimVideoOgg::TryTakeFrame()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // The clock is asked only when a frame is waiting, so it starts with the first frame
        // decoded after the one Start has shown. A decoder delay of more than a second does not
        // count as playing time.
        if (!frameReady || VideoClock() < double(position)) return;
        ConvertFrame();
        frameReady = false;
        // The sound starts with the first frame taken after Start.
        if (audioEnabled && !audioStarted) {
            if (CSoundStream* player = sources ? sources->GetSoundStream() : nullptr)
                player->PlayStream(audioStream, audioSource);
            audioStarted = true;
        }
    }
    wake.notify_all();
}

// Returns to the beginning and keeps the texture, the thread and the parsed headers. Clearing
// decoderReady sends the next Start through SetupDecoder.
void TexAnimVideoOgg::Stop()
{
    if (!playing) return;
    bool restart = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        playing = false;
        if (sources) sources->RewindStream(streamSlot);
        // The stream and decoder stay: the next start restores them from the
        // header snapshot, or reads the headers again.
        ogg_sync_clear(&decoder->syncState);
        decoder->decoderState.granulepos = 0;
        position = 0;
        frameGranule = -1;
        frameReady = false;
        clockBase = -1;
        audioStarted = false;
        decoderReady = false;
        if (clearAfterStop) {
            CTextureManager* tm = TextureManager();
            if (RawImageBase* image = tm ? tm->GetImage(textureHandle) : nullptr; image && image->data) {
                std::memset(image->data.get(), 0, size_t(image->dataSize));
                tm->MarkChanged(textureHandle);
            }
        }
        // Must be read before ended is cleared. A looping video restarts only when its data had
        // run out, not when it is stopped half way.
        restart = loop && ended;
        ended = false;
        StopAudio();
    }
    // Outside the locked block, because Play takes the same mutex.
    if (restart) Play();
}

void TexAnimVideoOgg::Unload()
{
    if (playing) Stop();
}

void TexAnimVideoOgg::Resume()
{
    if (!playing) Play();
}

// The time of the frame decoded last, which may still be waiting to be shown. Locked because the
// decoder thread writes it.
float TexAnimVideoOgg::GetPosition() const
{
    std::lock_guard<std::mutex> guard(lock);
    return position;
}

void TexAnimVideoOgg::SetLength(float value)
{
    length = value;
    std::lock_guard<std::mutex> guard(lock);
    if (position >= value) position = value - FLT_MIN;
}

// Keeps the clock reading for Play and lets the decoder go to sleep after its current step. A
// waiting frame stays and is shown after resuming.
void TexAnimVideoOgg::Pause()
{
    if (!playing) return;
    pauseElapsed = clock->NowMs() - clockOffset;
    std::lock_guard<std::mutex> guard(lock);
    playing = false;
    paused = true;
}

// Does not seek in the stream: it changes when a waiting frame falls due, and the next decoded
// frame sets the position anew.
void TexAnimVideoOgg::SetPosition(float value)
{
    if (boundToRealTime || boundToGameTime) return;
    std::lock_guard<std::mutex> guard(lock);
    position = value;
}

// The argument is unused because the video keeps its own clock. The decoder sets ended only when
// no frame is waiting, so stopping here loses none.
void TexAnimVideoOgg::Update(float)
{
    bool hasEnded;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Copied inside a block of its own, since Stop and TryTakeFrame lock the mutex themselves.
        hasEnded = ended;
    }
    if (hasEnded) Stop();
    // Tested after Stop, which may have started a looping video again.
    if (playing) TryTakeFrame();
}

}  // namespace jrx
