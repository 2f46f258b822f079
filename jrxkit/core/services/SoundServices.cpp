/*
 * Keeps sounds, sources, callbacks and streams as table entries that callers name by number.
 * Removing one empties its place instead of erasing it, so the other numbers stay valid. The
 * engine stores id n at index n - 1, while the stream player stores it at index n behind a
 * reserved place 0. Each object guards its tables with its own lock: the engine's is recursive,
 * the stream player's is not. A stream records its source as a plain number and does not ask the
 * engine about it.
 */
#include "jrxkit/core/services/SoundServices.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// One mask for all engines in the process. With 5 (1 + 4), the default and software devices open,
// while "Generic Hardware" and other names are refused.
int gOpenableDevices = CNewSoundEngine::kDefaultDevice | CNewSoundEngine::kHardwareDevice |
                       CNewSoundEngine::kSoftwareDevice | CNewSoundEngine::kNamedDevice;

}  // namespace

CNewSoundEngine::~CNewSoundEngine() { Stop(); }

void CNewSoundEngine::SetOpenableDevices(int mask) { gOpenableDevices = mask; }

bool CNewSoundEngine::Start(const char* deviceName)
{
    // Null is tested first because a std::string cannot be built from it. The two generic names
    // must match exactly; other text, even in different case, counts as a named device.
    const int device = !deviceName                                     ? kDefaultDevice
                       : std::string(deviceName) == "Generic Hardware" ? kHardwareDevice
                       : std::string(deviceName) == "Generic Software" ? kSoftwareDevice
                                                                       : kNamedDevice;
    // A refused device changes nothing: an engine that already runs stays started and keeps its
    // recorded device.
    if (!(gOpenableDevices & device)) return false;
    Start();
    std::lock_guard<std::recursive_mutex> guard(lock);
    startedDevice = device;
    return true;
}

bool CNewSoundEngine::StartHardware() { return Start("Generic Hardware"); }

bool CNewSoundEngine::StartSoftware() { return Start("Generic Software"); }

void CNewSoundEngine::Start()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    started = true;
}

void CNewSoundEngine::Stop()
{
    std::vector<SCallback> called;
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        // Makes a second stop harmless: the destructor calls no callback again after an explicit
        // Stop.
        if (!started) return;
        // Cleared before the callbacks run, so one that calls Stop returns at once instead of
        // recursing.
        started = false;
        // The swap leaves the member list empty, so callbacks added from now on are numbered from
        // 0 again.
        called.swap(callbacks);
    }
    // Outside the lock: a callback takes its owner's locks and calls back
    // into the engine (its RemoveCallback then finds an empty list).
    for (const SCallback& entry : called)
        if (entry.function) entry.function(entry.object);
}

int CNewSoundEngine::AddCallback(Callback function, void* object)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    callbacks.push_back(SCallback{function, object});
    return int(callbacks.size()) - 1;
}

void CNewSoundEngine::RemoveCallback(int index)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (index < 0 || size_t(index) >= callbacks.size()) return;
    // Emptied rather than erased, since erasing would shift later entries and make the indexes
    // their owners hold wrong.
    callbacks[size_t(index)] = SCallback{};
}

int CNewSoundEngine::GetCallbackCount() const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    int count = 0;
    for (const SCallback& entry : callbacks) count += entry.function ? 1 : 0;
    return count;
}

int CNewSoundEngine::CreateSource(int streaming)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    auto source = std::make_unique<SSourceInfo>();
    // Only the value 1 marks a streaming source; other nonzero values do not.
    source->streaming = streaming == 1;
    source->references = 1;
    sources.push_back(std::move(source));
    return int(sources.size());
}

// Takes no lock itself, so callers hold it while they use the pointer. With three sources created,
// ids 1 to 3 map to places 0 to 2; ids 0 and 4 give null, as does a freed id.
CNewSoundEngine::SSourceInfo* CNewSoundEngine::SourceAt(int source) const
{
    if (source < 1 || size_t(source) > sources.size()) return nullptr;
    return sources[size_t(source) - 1].get();
}

void CNewSoundEngine::SetSourceGain(int source, float gain)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (SSourceInfo* info = SourceAt(source)) {
        info->gain = gain;
        info->changed = true;
    }
}

void CNewSoundEngine::SetSourceRelative(int source, bool relative)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (SSourceInfo* info = SourceAt(source)) {
        info->relative = relative;
        info->changed = true;
    }
}

void CNewSoundEngine::SetSourceGroups(int source, uint32_t mask)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Unlike gain and relative, the groups do not mark the source changed.
    if (SSourceInfo* info = SourceAt(source)) info->groups = mask;
}

bool CNewSoundEngine::IsValidSource(int source) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return SourceAt(source) != nullptr;
}

// Each call makes a new entry, so loading the same file twice gives two ids with separate play
// counts. The second parameter has no effect.
int CNewSoundEngine::LoadSound(const char* fileName, bool)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!started || !fileName || !*fileName) return 0;
    auto sound = std::make_unique<SSound>();
    sound->fileName = fileName;
    sounds.push_back(std::move(sound));
    return int(sounds.size());
}

bool CNewSoundEngine::PlaySound(int source, int sound)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // The range tests come first because they protect the indexing after them. A released sound
    // has a null place and is refused like an unknown id.
    if (sound < 1 || size_t(sound) > sounds.size() || !sounds[size_t(sound) - 1] || !SourceAt(source)) return false;
    ++sounds[size_t(sound) - 1]->plays;
    return true;
}

void CNewSoundEngine::ReleaseSound(int sound)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (sound >= 1 && size_t(sound) <= sounds.size()) sounds[size_t(sound) - 1].reset();
}

int CNewSoundEngine::GetPlayCount(int sound) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (sound < 1 || size_t(sound) > sounds.size() || !sounds[size_t(sound) - 1]) return 0;
    return sounds[size_t(sound) - 1]->plays;
}

int CNewSoundEngine::GetSoundCount() const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    int count = 0;
    // The list never shrinks, so its size would also count released sounds.
    for (const auto& sound : sounds) count += sound ? 1 : 0;
    return count;
}

bool CNewSoundEngine::ApplySource(int source, int)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    SSourceInfo* info = SourceAt(source);
    if (!info) return false;
    // Applying only clears the mark set by the gain and relative setters; it succeeds even when
    // nothing had changed.
    info->changed = false;
    return true;
}

void CNewSoundEngine::ReleaseSource(int source)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    SSourceInfo* info = SourceAt(source);
    // CreateSource sets one reference and no method here adds more, so the first release frees the
    // source. Its id is then unknown to the other methods.
    if (info && --info->references <= 0) sources[size_t(source) - 1].reset();
}

bool CNewSoundEngine::GetSourceInfo(int source, SSourceInfo& info) const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    const SSourceInfo* found = SourceAt(source);
    if (!found) return false;
    // Copies the record, so the caller's values stay as they were at this moment. For an unknown
    // id, `info` is left untouched.
    info = *found;
    return true;
}

int CNewSoundEngine::GetSourceCount() const
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    int count = 0;
    for (const auto& source : sources) count += source ? 1 : 0;
    return count;
}

namespace jrx {

CSoundStream::~CSoundStream()
{
    // Starts at 1 to pass over the reserved place. CloseStream takes the lock itself, and the
    // mutex is not recursive, so it must not be held here.
    for (size_t id = 1; id < streams.size(); ++id) CloseStream(int(id));
}

void CSoundStream::Start(CNewSoundEngine* startEngine, bool startFlag)
{
    std::lock_guard<std::mutex> guard(lock);
    // A later engine is ignored once one is set, but the flag is replaced on each call. Streams
    // already open keep the flag they were opened with.
    if (!engine) engine = startEngine;
    flag = startFlag;
    if (streams.empty()) streams.push_back(std::make_unique<SStream>());  // id 0, never a real stream
}

CSoundStream::SStream* CSoundStream::StreamAt(int id) const
{
    // The caller holds the lock. Id 0 is rejected here although its place holds a record.
    if (id <= 0 || size_t(id) >= streams.size()) return nullptr;
    return streams[size_t(id)].get();
}

int CSoundStream::OpenStream(const char* fileName)
{
    tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem();
    if (!fs || !fileName || fs->FileExists(fileName) != 1) return 0;
    std::lock_guard<std::mutex> guard(lock);
    // Reserves place 0 when a stream is opened before Start, so the first id is 1 in either order.
    if (streams.empty()) streams.push_back(std::make_unique<SStream>());
    auto stream = std::make_unique<SStream>();
    stream->fileName = fileName;
    stream->flag = flag;
    streams.push_back(std::move(stream));
    // Places are never reused: after opening 1 and 2 and closing 1, the next id is 3.
    return int(streams.size()) - 1;
}

void CSoundStream::PlayStream(int id, int source)
{
    std::lock_guard<std::mutex> guard(lock);
    if (SStream* stream = StreamAt(id)) {
        // A stream that already plays simply moves to the new source.
        stream->source = source;
        stream->playing = true;
    }
}

void CSoundStream::StopStream(int id)
{
    std::lock_guard<std::mutex> guard(lock);
    // The source number stays, so GetSource still answers it after a stop.
    if (SStream* stream = StreamAt(id)) stream->playing = false;
}

void CSoundStream::CloseStream(int id)
{
    std::lock_guard<std::mutex> guard(lock);
    if (StreamAt(id)) streams[size_t(id)].reset();
}

bool CSoundStream::IsOpen(int id) const
{
    std::lock_guard<std::mutex> guard(lock);
    return StreamAt(id) != nullptr;
}

bool CSoundStream::IsPlaying(int id) const
{
    std::lock_guard<std::mutex> guard(lock);
    const SStream* stream = StreamAt(id);
    return stream && stream->playing;
}

int CSoundStream::GetSource(int id) const
{
    std::lock_guard<std::mutex> guard(lock);
    const SStream* stream = StreamAt(id);
    return stream ? stream->source : 0;
}

namespace services {

CNewSoundEngine* MainSoundEngine()
{
    BasicApp* app = BasicApp::GetApp();
    // Each step may yield null and ends the lookup. Nothing is cached, so the answer follows the
    // current window.
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetSoundEngine() : nullptr;
}

}  // namespace services

}  // namespace jrx
