/*
 * Streams sound files by decoding blocks into a ring of OpenAL buffers that the engine queues on a
 * source. Play opens a reader and fills the ring from its start; Tick then takes back the played
 * buffers, refills them in the same order and ends streams whose source is no longer active. The
 * public calls and Tick take the stream lock, and the private helpers that touch a stream rely on
 * their caller holding it.
 */
#include "jrxkit/multimedia/sound/SoundStream.h"

#include <AL/al.h>
#include <cstring>

#include "jrxkit/multimedia/sound/FLACFile.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/WAVFile.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

CSoundStream::CSoundStream(tvk::CVirtualFileSystem* fileSystem)
    : fileSystem(fileSystem ? fileSystem : tvk::GetGlobalFileSystem())
{
    lock.Init();
}

CSoundStream::~CSoundStream()
{
    // Ends the thread before the lock goes, because Tick takes that lock.
    Stop(true);
    lock.Destroy();
}

void CSoundStream::Start(CNewSoundEngine* soundEngine, bool startThread)
{
    {
        tvk::CLockGuard guard(lock);
        if (!engine) engine = soundEngine;
        if (streams.empty())
            streams.push_back(std::make_unique<SStream>());  // the placeholder: real ids start at 1
        else {
            // Streams kept by Stop(false) lost their buffers there but still have their id, file
            // name and loop flag, so new buffers make them playable again.
            for (size_t i = 1; i < streams.size(); ++i) {
                if (streams[i]) GenerateBuffers(*streams[i]);
            }
        }
    }
    if (engine && engineStopCallback == -1) engineStopCallback = engine->AddStopCallback(StopWithTheEngine, this);
    if (startThread) {
        thread.Start(
            [this](plat::Thread& self) {
                // Ticks once at once, then after each wait that ends without a stop request.
                do Tick();
                while (!self.WaitForStop(kTickMs));
            },
            plat::ThreadPriority::AboveNormal);
    }
}

void CSoundStream::StopWithTheEngine(void* self)
{
    auto* player = static_cast<CSoundStream*>(self);
    // The engine forgets its callbacks as it stops.
    player->engineStopCallback = -1;
    // With the index already -1, Stop makes no call to remove a callback. The streams and the
    // engine pointer stay for a later Start.
    player->Stop(false);
}

void CSoundStream::ForgetTheEnginesStop()
{
    if (engineStopCallback != -1 && engine) engine->RemoveStopCallback(engineStopCallback);
    engineStopCallback = -1;
}

void CSoundStream::Stop(bool deleteStreams)
{
    ForgetTheEnginesStop();
    // Has to come before the lock is taken: the thread may be waiting for it in Tick, and holding
    // it here while waiting for the thread would deadlock.
    thread.Stop();
    tvk::CLockGuard guard(lock);
    for (auto& stream : streams) {
        if (!stream) continue;
        stream->playing = false;
        stream->sourceId = -1;
        stream->reader.reset();
        DeleteBuffers(*stream);
    }
    if (deleteStreams) {
        // The placeholder goes too, so ids start again at 1 and an id from before may later name a
        // different stream.
        streams.clear();
        engine = nullptr;
    }
}

CSoundStream::SStream* CSoundStream::StreamAt(int id) const
{
    return id > 0 && id < static_cast<int>(streams.size()) ? streams[id].get() : nullptr;
}

bool CSoundStream::GenerateBuffers(SStream& stream)
{
    DeleteBuffers(stream);
    // Clears an older error, so that the check below sees only the result of alGenBuffers.
    alGetError();
    alGenBuffers(kBufferCount, stream.buffers);
    stream.hasBuffers = alGetError() == AL_NO_ERROR;
    return stream.hasBuffers;
}

void CSoundStream::DeleteBuffers(SStream& stream)
{
    if (stream.hasBuffers) alDeleteBuffers(kBufferCount, stream.buffers);
    stream.hasBuffers = false;
    std::memset(stream.buffers, 0, sizeof stream.buffers);
}

int CSoundStream::CreateStream(const char* fileName)
{
    if (!fileName || !fileSystem || fileSystem->FileExists(fileName) != 1) return 0;
    auto stream = std::make_unique<SStream>();
    stream->fileName = fileName;
    tvk::CLockGuard guard(lock);
    if (streams.empty()) streams.push_back(std::make_unique<SStream>());
    // A failure here does not fail the call: the stream gets its id, but Play refuses it until a
    // Start generates its buffers.
    GenerateBuffers(*stream);
    stream->id = static_cast<int>(streams.size());
    streams.push_back(std::move(stream));
    return static_cast<int>(streams.size()) - 1;
}

void CSoundStream::ReleaseStream(int id)
{
    tvk::CLockGuard guard(lock);
    SStream* stream = StreamAt(id);
    if (!stream) return;
    // Stopping first takes the played buffers off the source; OpenAL refuses to delete a buffer
    // that is still queued.
    StopOne(*stream);
    DeleteBuffers(*stream);
    streams[id].reset();
}

bool CSoundStream::OpenFile(SStream& stream)
{
    // An open reader means the stream is in use, so PlayStream on a running stream leaves it
    // undisturbed.
    if (stream.reader) return false;
    const char* name = stream.fileName.c_str();
    switch (GetSoundFileKind(name)) {
    case sfkWAV: stream.reader = std::make_unique<WAVFile>(fileSystem, name); break;
    case sfkOgg: stream.reader = std::make_unique<OggFile>(fileSystem, name); break;
    case sfkFLAC: stream.reader = std::make_unique<FLACFile>(fileSystem, name); break;
    default: break;
    }
    if (!stream.reader || !stream.reader->Open(true)) {
        tvk::LogPrintf("Sound file %s is of no sound kind, missing or damaged and is not played\n", name);
        stream.reader.reset();
        return false;
    }
    return true;
}

bool CSoundStream::ReadDataIntoBuffer(SStream& stream, uint32_t buffer)
{
    if (!stream.reader) return false;
    if (!stream.block) stream.block.reset(new (std::nothrow) uint8_t[kBlockSize]);
    if (!stream.block) return false;
    std::memset(stream.block.get(), 0, kBlockSize);
    int count = stream.reader->Read(stream.block.get(), kBlockSize);
    // Rewinds once at most, so a file that yields nothing ends with false instead of looping
    // forever. A short last block is queued short, and the repeat begins with the next buffer.
    if (count == 0 && stream.loop) {
        stream.reader->Rewind();
        count = stream.reader->Read(stream.block.get(), kBlockSize);
    }
    // The format is known only after the first read for some files (FLAC).
    const int format = stream.reader->GetFormat();
    if (count == 0 || format == 0) return false;
    alGetError();
    // Passes the bytes read, not the block size, so no silence is added. A full block of 44100 Hz
    // 16-bit stereo lasts about 0.74 s, and ten cover about 7.4 s between refills.
    alBufferData(buffer, format, stream.block.get(), count, stream.reader->GetFrequency());
    if (alGetError() != AL_NO_ERROR) return false;
    // Repeats count too, so a looping stream's total grows past the size of its file.
    stream.queuedBytes += count;
    return true;
}

bool CSoundStream::Play(SStream& stream, int sourceId)
{
    if (!engine || !stream.hasBuffers || !OpenFile(stream)) return false;
    stream.sourceId = sourceId;
    stream.queuedBytes = 0;
    // A short file fills only part of the ring: 300000 decoded bytes without looping give blocks
    // of 131072, 131072 and 37856, and the other seven buffers stay unqueued.
    for (uint32_t buffer : stream.buffers) {
        if (ReadDataIntoBuffer(stream, buffer)) engine->QueueStreamBuffer(sourceId, buffer);
    }
    stream.ringPosition = 0;
    stream.playing = engine->PlayStreamSource(sourceId);
    return true;
}

void CSoundStream::PlayStream(int id, int sourceId)
{
    tvk::CLockGuard guard(lock);
    if (SStream* stream = StreamAt(id)) Play(*stream, sourceId);
}

void CSoundStream::UnqueueProcessed(SStream& stream)
{
    const int processed = engine->GetStreamBuffersProcessed(stream.sourceId);
    for (int i = 0; i < processed; ++i) engine->UnqueueStreamBuffer(stream.sourceId);
}

void CSoundStream::StopOne(SStream& stream)
{
    if (!stream.playing) return;
    stream.playing = false;
    if (stream.sourceId != -1 && engine) {
        engine->StopStreamSource(stream.sourceId);
        // OpenAL counts all queued buffers of a stopped source as processed, so this empties the
        // queue for the next play.
        UnqueueProcessed(stream);
    }
    stream.reader.reset();
}

void CSoundStream::StopStream(int id)
{
    tvk::CLockGuard guard(lock);
    if (SStream* stream = StreamAt(id)) StopOne(*stream);
}

bool CSoundStream::IsStreamPlaying(int id) const
{
    tvk::CLockGuard guard(lock);
    const SStream* stream = StreamAt(id);
    return stream && stream->playing && stream->sourceId != -1;
}

void CSoundStream::SetStreamLooping(int id, bool loop)
{
    tvk::CLockGuard guard(lock);
    if (SStream* stream = StreamAt(id)) stream->loop = loop;
}

void CSoundStream::Refill(SStream& stream)
{
    const int count = engine->GetStreamBuffersProcessed(stream.sourceId);
    // Unqueues before filling, since OpenAL does not let a queued buffer's data be replaced.
    // Buffers come back in the order they were queued, which is why ringPosition names the oldest:
    // from position 8 with three processed, buffers 8, 9 and 0 are refilled and the position
    // becomes 1.
    for (int i = 0; i < count; ++i) engine->UnqueueStreamBuffer(stream.sourceId);
    for (int i = 0; i < count; ++i) {
        const uint32_t buffer = stream.buffers[stream.ringPosition];
        if (!ReadDataIntoBuffer(stream, buffer)) return;
        engine->QueueStreamBuffer(stream.sourceId, buffer);
        stream.ringPosition = (stream.ringPosition + 1) % kBufferCount;
    }
}

void CSoundStream::Tick()
{
    tvk::CLockGuard guard(lock);
    if (!engine) return;
    for (auto& stream : streams) {
        if (!stream || !stream->playing || stream->sourceId == -1) continue;
        Refill(*stream);
        // Ends the stream by the source's state, not by the end of the file, so blocks still
        // queued after the last read are heard.
        if (!engine->IsSourceActive(stream->sourceId)) StopOne(*stream);
    }
}

int CSoundStream::GetRingPosition(int id) const
{
    tvk::CLockGuard guard(lock);
    const SStream* stream = StreamAt(id);
    return stream ? stream->ringPosition : -1;
}

int64_t CSoundStream::GetQueuedBytes(int id) const
{
    tvk::CLockGuard guard(lock);
    const SStream* stream = StreamAt(id);
    return stream ? stream->queuedBytes : 0;
}

std::string CSoundStream::GetFileName(int id) const
{
    tvk::CLockGuard guard(lock);
    const SStream* stream = StreamAt(id);
    return stream ? stream->fileName : std::string();
}

}  // namespace jrx
