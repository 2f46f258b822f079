/*
 * Plays sounds and streams through OpenAL on slots borrowed from a pool. LoadSound shares one
 * buffer entry among the sounds of a file name, and PlaySound ties a sound, a source and a slot
 * together in a playing record until that record is ended. Property setters such as SetSourceGain
 * only store a value and raise its mark; ApplySource, ApplyListener, a fade or the next PlaySound
 * carries it to OpenAL. The watcher thread runs Tick, which retires finished records and advances
 * fades under the same lock as the callers. Start must come before loading or playing.
 */
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "jrxkit/multimedia/sound/ALBufferCache.h"
#include "jrxkit/multimedia/sound/ALSourcePool.h"
#include "jrxkit/multimedia/sound/FLACFile.h"
#include "jrxkit/multimedia/sound/OggFile.h"
#include "jrxkit/multimedia/sound/WAVFile.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Rank with which a streaming source asks the pool for its slot; ordinary sounds ask with their
// own priority.
constexpr int kStreamingPriority = 4;

// Any extension other than ogg or flac, including none at all, gets the WAV reader, so the result
// is never null.
std::unique_ptr<jrx::MusicFile> MakeStreamReader(tvk::CVirtualFileSystem* fileSystem, const char* fileName)
{
    switch (jrx::GetSoundFileKind(fileName)) {
    case jrx::sfkOgg: return std::make_unique<jrx::OggFile>(fileSystem, fileName);
    case jrx::sfkFLAC: return std::make_unique<jrx::FLACFile>(fileSystem, fileName);
    default: return std::make_unique<jrx::WAVFile>(fileSystem, fileName);
    }
}

// Stores `value` and sets the mark only when it differs.
template <typename T>
void Store(T& field, T value, bool& mark)
{
    if (field != value) {
        field = value;
        mark = true;
    }
}

void Store3(float* field, float x, float y, float z, bool& mark)
{
    if (field[0] != x || field[1] != y || field[2] != z) {
        field[0] = x, field[1] = y, field[2] = z;
        mark = true;
    }
}

// The engines with an open device. exit() (Xlib's handler of a lost
// display, a fatal report) skips their owners' destructors, and the audio
// library's own clean-up at exit then finds a device still mixing on its
// thread and may abort: the devices are closed by an exit handler first
// (it runs before any library's destructors).
// Never destroyed: an engine may stop after the statics' destructors ran.
std::mutex& OpenEnginesLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<CNewSoundEngine*>& OpenEngines()
{
    static auto* engines = new std::vector<CNewSoundEngine*>;
    return *engines;
}

void StopOpenEnginesAtExit()
{
    // Works on a copy because Stop calls ForgetOpenEngine, which takes the same mutex and erases
    // from the list. Holding the guard across the loop would deadlock, and walking the original
    // would break the iteration.
    std::vector<CNewSoundEngine*> engines;
    {
        std::lock_guard<std::mutex> guard(OpenEnginesLock());
        engines = OpenEngines();
    }
    for (CNewSoundEngine* engine : engines) engine->Stop();
}

void RememberOpenEngine(CNewSoundEngine* engine)
{
    // The static's initialiser runs once, so the handler is registered by the first engine that
    // opens and not again by later ones.
    static const bool stopsAtExit = std::atexit(StopOpenEnginesAtExit) == 0;
    (void)stopsAtExit;
    std::lock_guard<std::mutex> guard(OpenEnginesLock());
    OpenEngines().push_back(engine);
}

void ForgetOpenEngine(CNewSoundEngine* engine)
{
    std::lock_guard<std::mutex> guard(OpenEnginesLock());
    std::vector<CNewSoundEngine*>& engines = OpenEngines();
    // An engine that is not in the list is no error: the destructor calls Stop even when the
    // engine never started or was already stopped.
    engines.erase(std::remove(engines.begin(), engines.end(), engine), engines.end());
}

}  // namespace

CNewSoundEngine::CNewSoundEngine(tvk::CVirtualFileSystem* fileSystem)
    : fileSystem(fileSystem ? fileSystem : tvk::GetGlobalFileSystem())
{
    lock.Init();
}

CNewSoundEngine::~CNewSoundEngine()
{
    // Stop takes the lock, so the lock can be destroyed only after it.
    Stop();
    lock.Destroy();
}

// A null name asks OpenAL for its default device, and deviceName then reads "default".
bool CNewSoundEngine::OpenDevice(const char* name)
{
    device = alcOpenDevice(name);
    deviceName = device ? (name ? name : "default") : "none";
    return device != nullptr;
}

bool CNewSoundEngine::Start(const char* name, bool startWatcher)
{
    if (started) return false;
    deviceName = "none";
    // A named device that fails to open falls back to the default one. With a null name the
    // default has just been tried, so there is no second attempt.
    if (!OpenDevice(name) && !(name && OpenDevice(nullptr))) return false;
    auto* alDevice = static_cast<ALCdevice*>(device);
    context = alcCreateContext(alDevice, nullptr);
    // On failure the context goes before its device and both pointers return to null, leaving the
    // engine as it was before the call so that Start can be tried again.
    if (!context || !alcMakeContextCurrent(static_cast<ALCcontext*>(context))) {
        if (context) alcDestroyContext(static_cast<ALCcontext*>(context));
        context = nullptr;
        alcCloseDevice(alDevice);
        device = nullptr;
        deviceName = "none";
        return false;
    }
    // alGetString can return null, from which a std::string must not be built.
    const auto text = [](ALenum what) {
        const char* value = alGetString(what);
        return std::string(value ? value : "");
    };
    vendor = text(AL_VENDOR);
    renderer = text(AL_RENDERER);
    extensions = text(AL_EXTENSIONS);
    // Gain falls with distance, which is first clamped between a source's reference and maximum
    // distance. With reference distance 1 and rolloff 1, a source at distance 4 is heard at 1 / (1
    // + 3) = 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    {
        tvk::CLockGuard guard(lock);
        // Sounds outlive Stop, so only the first Start adds the placeholder. It keeps index 0
        // occupied, which lets LoadSound and CopySound return 0 for failure.
        if (sounds.empty())
            sounds.push_back(std::make_unique<SSoundInstance>());  // the placeholder: no real sound has id 0
        pool = std::make_unique<jrx::CALSourcePool>();
        pool->AddPlaceholder();
        cache = std::make_unique<jrx::CALBufferCache>(fileSystem);
        // Set last and under the lock: PlaySound and Tick use the pool without a null test once
        // they see this flag.
        started = true;
    }
    RememberOpenEngine(this);
    // The first Tick runs at once and the wait follows it. If the thread can't start, Start still
    // succeeds, but without Tick finished sounds keep their records and fades stand still.
    if (startWatcher && !watcher.Start([this](plat::Thread& self) {
            do Tick();
            while (!self.WaitForStop(kWatchPeriodMs));
        }))
        TVK_REPORT("can't start sound engine watcher\n");
    return true;
}

// The answer comes from deviceKind and not from Start, so a repeated call on an engine already
// running this way still returns true although Start refuses. Since Start may fall back to the
// default device, the kind tells which entry point was used, not which device opened.
bool CNewSoundEngine::StartHardware()
{
    if (Start("Generic Hardware")) deviceKind = 2;
    return deviceKind == 2;
}

bool CNewSoundEngine::StartSoftware()
{
    if (Start("Generic Software")) deviceKind = 1;
    return deviceKind == 1;
}

void CNewSoundEngine::Stop()
{
    ForgetOpenEngine(this);
    // Stopped before the lock is taken, because the watcher's Tick needs that lock to finish its
    // round.
    watcher.Stop();
    std::vector<SStopCallback> callbacks;
    {
        tvk::CLockGuard guard(lock);
        // Records refer to pool slots: they end before the pool goes.
        while (!playing.empty()) EndPlaying(playing.size() - 1);
        // The callbacks are moved out so that they run without the lock and once per registration.
        // Device, pool and cache still exist while they run.
        callbacks.swap(stopCallbacks);
    }
    for (const SStopCallback& callback : callbacks) {
        if (callback.function) callback.function(callback.user);
    }
    tvk::CLockGuard guard(lock);
    // Entries stay but forget their cache ids, so after another Start EnsureSoundLoaded loads the
    // files again. This must precede cache.reset, and the buffers must go while the context is
    // still current.
    for (auto& entry : entries) {
        if (entry && cache) cache->Unload(entry->cacheId);
        if (entry) entry->cacheId = -1;
    }
    cache.reset();
    pool.reset();
    // The numbers refer to the pool just destroyed; in a later pool the same numbers would mean
    // slots of other holders.
    for (auto& source : sources) {
        if (source) source->poolSlots.clear();
    }
    // OpenAL wants a context released as current before it is destroyed, and a device closed only
    // after its contexts are gone.
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context));
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(static_cast<ALCdevice*>(device));
        device = nullptr;
    }
    started = false;
}

// The returned index is the handle for RemoveStopCallback. It holds until the next Stop, which
// empties the list and lets numbering begin at 0 again.
int CNewSoundEngine::AddStopCallback(StopCallback function, void* user)
{
    tvk::CLockGuard guard(lock);
    stopCallbacks.push_back({function, user});
    return static_cast<int>(stopCallbacks.size()) - 1;
}

void CNewSoundEngine::RemoveStopCallback(int index)
{
    tvk::CLockGuard guard(lock);
    // The entry is blanked, not erased, so the indices given out for later callbacks stay right;
    // Stop skips blank ones.
    if (index >= 0 && index < static_cast<int>(stopCallbacks.size())) stopCallbacks[index] = {};
}

void CNewSoundEngine::SetMasterVolume(float volume)
{
    // Values outside the range are pulled to its ends, so 1.5 is stored as 1.0. Nothing is heard
    // until ApplyListener runs.
    volume = std::clamp(volume, 0.0f, 1.0f);
    Store(listener.gain, volume, listener.gainMark);
}

void CNewSoundEngine::SetListenerPosition(float x, float y, float z)
{
    Store3(listener.position, x, y, z, listener.positionMark);
}

void CNewSoundEngine::SetListenerOrientation(const float* at, const float* up)
{
    // Both vectors share one mark because OpenAL takes the orientation as a single set of six
    // floats, "at" first and then "up".
    Store3(listener.at, at[0], at[1], at[2], listener.orientationMark);
    Store3(listener.up, up[0], up[1], up[2], listener.orientationMark);
}

bool CNewSoundEngine::ApplyListener()
{
    if (!started) return true;
    tvk::CLockGuard guard(lock);
    // Clears any error left by an earlier call, so the check after each step sees only that step's
    // own result.
    alGetError();
    const float orientation[6] = {listener.at[0], listener.at[1], listener.at[2],
                                  listener.up[0], listener.up[1], listener.up[2]};
    const struct {
        bool mark;
        ALenum what;
        const float* values;
    } kSteps[] = {
        {listener.gainMark, AL_GAIN, &listener.gain},
        {listener.positionMark, AL_POSITION, listener.position},
        {listener.orientationMark, AL_ORIENTATION, orientation},
        {listener.velocityMark, AL_VELOCITY, listener.velocity},
    };
    for (const auto& step : kSteps) {
        if (!step.mark) continue;
        if (step.what == AL_GAIN)
            alListenerf(AL_GAIN, *step.values);
        else
            alListenerfv(step.what, step.values);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            const char* textOfError = alGetString(error);
            TVK_REPORT("%s\n", textOfError ? textOfError : "");
            // The first failing step ends the call, and the properties after it in the table are
            // not sent.
            return false;
        }
    }
    return true;
}

// An id is an index into sources. Released sources leave a null behind and new ones are appended,
// so an old id gives null and never someone else's source.
SSoundSource* CNewSoundEngine::SourceAt(int id) const
{
    return id >= 0 && id < static_cast<int>(sources.size()) ? sources[id].get() : nullptr;
}

// Gate for the stream calls: null unless the source exists, is streaming, holds a slot and the
// pool is up. Callers may then use poolSlots.front() and pool untested.
SSoundSource* CNewSoundEngine::StreamingSourceAt(int id) const
{
    SSoundSource* source = SourceAt(id);
    return source && source->streaming && !source->poolSlots.empty() && pool ? source : nullptr;
}

// A streaming source gets its single slot here, while an ordinary one gets a slot per PlaySound.
// If no slot is to be had the source is still created, and its stream calls do nothing.
int CNewSoundEngine::CreateSource(bool streaming)
{
    auto source = std::make_unique<SSoundSource>();
    tvk::CLockGuard guard(lock);
    source->id = static_cast<int>(sources.size());
    if (streaming) {
        source->streaming = true;
        int stolen = -1;
        const int slot = pool ? pool->Acquire(kStreamingPriority, &stolen) : -1;
        // The slot may have been taken from a playing sound; that sound's record has to end now,
        // or Tick would later treat the stream's slot as the sound's own.
        if (stolen > 0) EndPlayingOfSlot(stolen);
        if (slot > 0) source->poolSlots.push_back(slot);
    }
    sources.push_back(std::move(source));
    ++liveSources;
    return static_cast<int>(sources.size()) - 1;
}

void CNewSoundEngine::ReleaseSource(int id)
{
    tvk::CLockGuard guard(lock);
    SSoundSource* source = SourceAt(id);
    // Each call drops one reference, and only the call that drops the last goes on to free the
    // source.
    if (!source || --source->references > 0) return;
    if (started && pool) {
        if (source->streaming) {
            if (!source->poolSlots.empty()) pool->ReleaseSlot(source->poolSlots.front(), false);
        } else {
            // The first sound ends; any others play to their end and the
            // watcher retires them.
            for (size_t i = 0; i < playing.size(); ++i) {
                if (playing[i].sourceId == id) {
                    EndPlaying(i);
                    break;
                }
            }
        }
    }
    // Records still playing keep this id. EndPlaying finds null for it and simply skips the
    // source's part.
    sources[id].reset();
    --liveSources;
}

bool CNewSoundEngine::IsValidSource(int id) const { return SourceAt(id) != nullptr; }

void CNewSoundEngine::SetSourceGain(int id, float gain)
{
    if (SSoundSource* source = SourceAt(id)) {
        Store(source->gain, gain, source->gainMark);
        // Cancels a running fade; otherwise the next Tick would move the gain away from the value
        // just set.
        source->fadeStep = 0.0f;
    }
}

void CNewSoundEngine::SetSourceVolume(int id, float volume)
{
    if (SSoundSource* source = SourceAt(id)) {
        Store(source->volume, volume, source->gainMark);
        source->fadeStep = 0.0f;
    }
}

void CNewSoundEngine::SetSourceReferenceDistance(int id, float value)
{
    if (SSoundSource* source = SourceAt(id)) Store(source->referenceDistance, value, source->referenceMark);
}

void CNewSoundEngine::SetSourceMaxDistance(int id, float value)
{
    if (SSoundSource* source = SourceAt(id)) Store(source->maxDistance, value, source->maxDistanceMark);
}

void CNewSoundEngine::SetSourceRolloff(int id, float value)
{
    if (SSoundSource* source = SourceAt(id)) Store(source->rolloff, value, source->rolloffMark);
}

void CNewSoundEngine::SetSourcePosition(int id, float x, float y, float z)
{
    if (SSoundSource* source = SourceAt(id)) Store3(source->position, x, y, z, source->positionMark);
}

void CNewSoundEngine::SetSourceLooping(int id, bool looping)
{
    if (SSoundSource* source = SourceAt(id)) Store(source->looping, looping, source->loopingMark);
}

void CNewSoundEngine::SetSourceRelative(int id, bool relative)
{
    if (SSoundSource* source = SourceAt(id)) Store(source->relative, relative, source->relativeMark);
}

void CNewSoundEngine::SetSourceGroups(int id, uint32_t mask)
{
    // No mark is raised, since groups are not a property of the slot; they are read only when a
    // group volume is set or asked for.
    if (SSoundSource* source = SourceAt(id)) source->groups = mask;
}

float CNewSoundEngine::GetSourceVolume(int id) const
{
    const SSoundSource* source = SourceAt(id);
    return source ? source->volume : 1.0f;
}

float CNewSoundEngine::GetSourceGain(int id) const
{
    const SSoundSource* source = SourceAt(id);
    return source ? source->gain : 1.0f;
}

// Sends marked properties only, or all of them with `force`. A newly acquired slot needs `force`,
// because it may still carry the values of its previous holder.
void CNewSoundEngine::ApplyToSlot(const SSoundSource& source, int slot, bool force)
{
    if (!pool) return;
    if (source.gainMark || force) pool->SetGain(slot, source.volume * source.gain);
    if (source.referenceMark || force) pool->SetReferenceDistance(slot, source.referenceDistance);
    if (source.maxDistanceMark || force) pool->SetMaxDistance(slot, source.maxDistance);
    if (source.rolloffMark || force) pool->SetRolloff(slot, source.rolloff);
    if (source.pitchMark || force) pool->SetPitch(slot, source.pitch);
    if (source.positionMark || force) pool->SetPosition(slot, source.position);
    if (source.directionMark || force) pool->SetDirection(slot, source.direction);
    if (source.velocityMark || force) pool->SetVelocity(slot, source.velocity);
    if (source.loopingMark || force) pool->SetLooping(slot, source.looping);
    if (source.relativeMark || force) pool->SetRelative(slot, source.relative);
}

// True means the source exists, even if it holds no slot at the moment. Its stored values then
// reach OpenAL when PlaySound gives it one.
bool CNewSoundEngine::ApplySource(int id, bool force)
{
    tvk::CLockGuard guard(lock);
    const SSoundSource* source = SourceAt(id);
    if (!source) return false;
    for (int slot : source->poolSlots) ApplyToSlot(*source, slot, force);
    return true;
}

void CNewSoundEngine::FadeSource(int id, float target, int milliseconds)
{
    tvk::CLockGuard guard(lock);
    SSoundSource* source = SourceAt(id);
    if (!source) return;
    // A duration shorter than one watch period divides to 0 and is raised to 1, which also keeps
    // the next division valid. Going from gain 0.2 to 1.0 in 4 ticks gives a step of 0.2.
    const int ticks = std::max(1, milliseconds / kWatchPeriodMs);
    source->fadeTarget = target;
    source->fadeStep = (target - source->gain) / static_cast<float>(ticks);
}

// Advances a fade by one tick. A step of 0 means no fade is running, so a fade whose target equals
// the current gain ends before it begins.
void CNewSoundEngine::FadeStep(SSoundSource& source)
{
    if (source.fadeStep == 0.0f) return;
    // The mark is needed because the slots are updated below without force.
    source.gainMark = true;
    source.gain += source.fadeStep;
    // Rounding may carry the gain past the target: the last step lands on it.
    const bool passed = source.fadeStep > 0 ? source.gain >= source.fadeTarget : source.gain <= source.fadeTarget;
    // The tolerance catches a sum that rounding leaves just short of the target, which would
    // otherwise cost one more tick.
    if (passed || std::fabs(static_cast<double>(source.gain) - source.fadeTarget) < 0.0001) {
        source.gain = source.fadeTarget;
        source.fadeStep = 0.0f;
    }
    for (int slot : source.poolSlots) ApplyToSlot(source, slot, false);
}

bool CNewSoundEngine::IsSourceGainAt(int id, float value) const
{
    const SSoundSource* source = SourceAt(id);
    return source && std::fabs(source->gain - value) < 0.0001f;
}

// Touches the sources that share at least one bit with the mask: mask 6 reaches groups 2 and 4 but
// not 1.
void CNewSoundEngine::SetGroupVolume(uint32_t mask, float volume)
{
    tvk::CLockGuard guard(lock);
    for (auto& source : sources) {
        if (!source || !(source->groups & mask)) continue;
        if (source->volume != volume) {
            source->volume = volume;
            source->fadeStep = 0.0f;
            source->gainMark = true;
        }
        // ApplySource takes the lock again on the same thread, so the lock must allow nested
        // entry.
        ApplySource(source->id, false);
    }
}

// A group stores no volume of its own. The answer is that of the matching source with the lowest
// id, or 1 when none matches.
float CNewSoundEngine::GetGroupVolume(uint32_t mask) const
{
    tvk::CLockGuard guard(lock);
    for (const auto& source : sources)
        if (source && (source->groups & mask)) return source->volume;
    return 1.0f;
}

bool CNewSoundEngine::IsSourceActive(int id) const
{
    tvk::CLockGuard guard(lock);
    const SSoundSource* source = SourceAt(id);
    if (!source || source->poolSlots.empty()) return false;
    // An ordinary source holds slots only while it has playing records, so having one is enough. A
    // streaming source keeps its slot when silent, so the pool has to be asked.
    if (!source->streaming) return true;
    return pool && pool->IsActive(source->poolSlots.front());
}

// A source that is not streaming or has no slot counts as success with nothing done; false means
// an unknown id or a refusal by the pool.
bool CNewSoundEngine::PlayStreamSource(int id)
{
    tvk::CLockGuard guard(lock);
    const SSoundSource* source = SourceAt(id);
    if (!source) return false;
    if (!source->streaming || source->poolSlots.empty() || !pool) return true;
    return pool->Play(source->poolSlots.front());
}

void CNewSoundEngine::StopStreamSource(int id)
{
    tvk::CLockGuard guard(lock);
    // The slot number stays in poolSlots, so later queue and play calls for this source still go
    // to the same slot.
    if (const SSoundSource* source = StreamingSourceAt(id)) pool->ReleaseSlot(source->poolSlots.front(), true);
}

bool CNewSoundEngine::QueueStreamBuffer(int id, uint32_t buffer)
{
    tvk::CLockGuard guard(lock);
    const SSoundSource* source = StreamingSourceAt(id);
    return source && pool->QueueBuffer(source->poolSlots.front(), buffer);
}

bool CNewSoundEngine::UnqueueStreamBuffer(int id)
{
    tvk::CLockGuard guard(lock);
    const SSoundSource* source = StreamingSourceAt(id);
    return source && pool->UnqueueBuffer(source->poolSlots.front());
}

int CNewSoundEngine::GetStreamBuffersProcessed(int id)
{
    tvk::CLockGuard guard(lock);
    const SSoundSource* source = StreamingSourceAt(id);
    return source ? pool->GetBuffersProcessed(source->poolSlots.front()) : 0;
}

// Id 0 yields the placeholder once the engine has started, not null, which is why callers test for
// 0 themselves.
SSoundInstance* CNewSoundEngine::SoundAt(int id) const
{
    return id >= 0 && id < static_cast<int>(sounds.size()) ? sounds[id].get() : nullptr;
}

SSoundBuffer* CNewSoundEngine::EntryOf(const SSoundInstance& sound) const
{
    const int id = sound.bufferEntry;
    return id >= 0 && id < static_cast<int>(entries.size()) ? entries[id].get() : nullptr;
}

int CNewSoundEngine::LoadSound(const char* fileName, bool preload)
{
    tvk::CLockGuard guard(lock);
    if (!started) return 0;
    const std::string name = fileName ? fileName : "";
    SSoundBuffer* entry = nullptr;
    // Names are compared exactly, so two spellings of one path that differ in case get separate
    // entries and separate buffers.
    for (auto& candidate : entries) {
        if (candidate && candidate->fileName == name) {
            entry = candidate.get();
            break;
        }
    }
    if (!entry) {
        if (!jrx::WAVFile(fileSystem, name.c_str()).Exists()) return 0;
        auto created = std::make_unique<SSoundBuffer>();
        created->id = static_cast<int>(entries.size());
        created->fileName = name;
        entry = created.get();
        entries.push_back(std::move(created));
        ++entryCount;
    }
    auto sound = std::make_unique<SSoundInstance>();
    sound->id = static_cast<int>(sounds.size());
    sound->bufferEntry = entry->id;
    ++entry->soundCount;
    sounds.push_back(std::move(sound));
    ++soundCount;
    // A failed preload does not change the result: the id is returned all the same, and PlaySound
    // tries to load again.
    if (preload) EnsureSoundLoaded(*sounds.back());
    return static_cast<int>(sounds.size()) - 1;
}

// The copy shares the buffer entry and takes over the priority. As one sound can play only once at
// a time, a copy is the way to hear the same file overlapping itself.
int CNewSoundEngine::CopySound(int soundId)
{
    tvk::CLockGuard guard(lock);
    const SSoundInstance* original = SoundAt(soundId);
    if (!started || soundId == 0 || !original) return 0;
    SSoundBuffer* entry = EntryOf(*original);
    if (!entry) return 0;
    auto sound = std::make_unique<SSoundInstance>();
    sound->id = static_cast<int>(sounds.size());
    sound->bufferEntry = original->bufferEntry;
    sound->priority = original->priority;
    ++entry->soundCount;
    sounds.push_back(std::move(sound));
    ++soundCount;
    return static_cast<int>(sounds.size()) - 1;
}

void CNewSoundEngine::EnsureSoundLoaded(SSoundInstance& sound)
{
    SSoundBuffer* entry = EntryOf(sound);
    // An id the cache no longer accepts is treated like none, and the file is loaded again under a
    // new id.
    if (!entry || !cache || (entry->cacheId != -1 && cache->IsValid(entry->cacheId))) return;
    entry->cacheId = cache->Load(entry->fileName.c_str());
}

bool CNewSoundEngine::PlaySound(int sourceId, int soundId)
{
    tvk::CLockGuard guard(lock);
    // A stopped engine and id 0 count as success, so callers can go on without sound.
    if (!started || soundId == 0) return true;
    SSoundInstance* sound = SoundAt(soundId);
    if (!sound || sound->playing || !EntryOf(*sound)) return false;
    SSoundSource* source = SourceAt(sourceId);
    if (!source) return false;
    // Loading comes before Acquire, so a file that can't be loaded does not cost another sound its
    // slot.
    EnsureSoundLoaded(*sound);
    const int cacheId = EntryOf(*sound)->cacheId;
    if (!cache->IsValid(cacheId)) return false;
    int stolen = -1;
    const int slot = pool->Acquire(sound->priority, &stolen);
    if (slot < 0) return false;
    if (stolen > 0) EndPlayingOfSlot(stolen);  // the victim's record ends now, not when the watcher finds it stopped
    // Must follow EndPlayingOfSlot: when the victim played on this same source, that call removes
    // the slot number from the very list it is added to here.
    source->poolSlots.push_back(slot);
    pool->AttachBuffer(slot, cache->GetALBuffer(cacheId));
    // Holds the buffer in use for this record; EndPlaying or EndPlayingOfSlot gives the reference
    // back.
    cache->AddRef(cacheId);
    ApplyToSlot(*source, slot, true);
    // The result is not tested. If the slot turns out not to be active, the next Tick retires the
    // record.
    pool->Play(slot);
    playing.push_back({soundId, slot, sourceId});
    sound->playing = true;
    if (recordingStarts) startedFiles.push_back(EntryOf(*sound)->fileName);
    return true;
}

void CNewSoundEngine::RecordStartedFiles(bool on)
{
    tvk::CLockGuard guard(lock);
    recordingStarts = on;
    // Switching on starts a fresh list, while switching off keeps the old one readable through
    // GetStartedFiles.
    if (on) startedFiles.clear();
}

std::vector<std::string> CNewSoundEngine::GetStartedFiles() const
{
    tvk::CLockGuard guard(lock);
    return startedFiles;
}

void CNewSoundEngine::EndPlayingOfSlot(int slot)
{
    for (size_t i = 0; i < playing.size(); ++i) {
        if (playing[i].poolSlot == slot) {
            // The slot now belongs to its new holder: only the record and the
            // victim's bookkeeping end.
            const SPlayingSound record = playing[i];
            playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
            if (SSoundSource* source = SourceAt(record.sourceId)) {
                auto& slots = source->poolSlots;
                slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
            }
            if (SSoundInstance* sound = SoundAt(record.soundId)) {
                sound->playing = false;
                if (const SSoundBuffer* entry = EntryOf(*sound); entry && cache) cache->Release(entry->cacheId);
            }
            return;
        }
    }
}

// Later records move down by one, so a loop over `playing` must either remove from the back, as
// Stop does, or stay at the same index, as Tick does.
void CNewSoundEngine::EndPlaying(size_t position)
{
    if (position >= playing.size()) {
        TVK_REPORT("%i: invalid playing sound position in vector\n", static_cast<int>(position));
        return;
    }
    const SPlayingSound record = playing[position];
    if (pool) pool->ReleaseSlot(record.poolSlot, false);
    if (SSoundSource* source = SourceAt(record.sourceId)) {
        auto& slots = source->poolSlots;
        const auto found = std::find(slots.begin(), slots.end(), record.poolSlot);
        if (found != slots.end()) slots.erase(found);
    }
    SSoundInstance* sound = SoundAt(record.soundId);
    if (sound) {
        if (const SSoundBuffer* entry = EntryOf(*sound); entry && cache) cache->Release(entry->cacheId);
        sound->playing = false;
    }
    // Erased last, so the position stays valid throughout; the copy taken above keeps the record
    // readable whatever happens to the vector.
    playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(position));
}

// Succeeds when there is nothing to stop, that is for id 0 or a silent sound; an unknown id gives
// false.
bool CNewSoundEngine::StopSound(int soundId)
{
    tvk::CLockGuard guard(lock);
    if (soundId == 0) return true;
    const SSoundInstance* sound = SoundAt(soundId);
    if (!sound) return false;
    if (!sound->playing) return true;
    for (size_t i = 0; i < playing.size(); ++i) {
        if (playing[i].soundId == soundId) {
            EndPlaying(i);
            return true;
        }
    }
    return false;
}

void CNewSoundEngine::ReleaseSound(int soundId)
{
    tvk::CLockGuard guard(lock);
    SSoundInstance* sound = SoundAt(soundId);
    if (soundId == 0 || !sound) return;
    // Has to come before the entry is unloaded, because ending the record releases its cache
    // reference through that entry.
    if (sound->playing) StopSound(soundId);
    if (SSoundBuffer* entry = EntryOf(*sound); entry && --entry->soundCount <= 0) {
        if (cache) cache->Unload(entry->cacheId);
        // Destroys the object `entry` points to, so nothing may use the pointer after this line.
        entries[entry->id].reset();
        --entryCount;
    }
    sounds[soundId].reset();
    --soundCount;
}

bool CNewSoundEngine::IsValidSound(int soundId) const { return SoundAt(soundId) != nullptr; }

// The flag falls when the record ends, so a sound that has run out still counts as playing until
// the next Tick.
bool CNewSoundEngine::IsSoundPlaying(int soundId) const
{
    const SSoundInstance* sound = soundId == 0 ? nullptr : SoundAt(soundId);
    return sound && sound->playing;
}

int CNewSoundEngine::GetSoundLength(int soundId)
{
    tvk::CLockGuard guard(lock);
    const SSoundInstance* sound = SoundAt(soundId);
    SSoundBuffer* entry = sound ? EntryOf(*sound) : nullptr;
    if (!started || !entry) return 0;
    // Here -1 means not measured yet. The result is kept in the entry, so copies of a sound share
    // it. A file that can't be opened returns -1 without storing anything, and the next call tries
    // again.
    if (entry->lengthMs == -1) {
        std::unique_ptr<jrx::MusicFile> reader = MakeStreamReader(fileSystem, entry->fileName.c_str());
        if (!reader->Exists() || !reader->Open(true)) return -1;
        if (jrx::GetSoundFileKind(entry->fileName.c_str()) == jrx::sfkFLAC) {
            // The stream's description arrives with its first decoded block.
            uint8_t probe[4];
            reader->Read(probe, sizeof probe);
        }
        entry->lengthMs = reader->GetDurationMs();
    }
    return entry->lengthMs;
}

// Ends the records made by PlaySound; streaming sources have none and are not touched. With
// `unload` the buffers go too, but the entries remain, so the next PlaySound loads them again.
void CNewSoundEngine::StopAllSounds(bool unload)
{
    tvk::CLockGuard guard(lock);
    while (!playing.empty()) EndPlaying(playing.size() - 1);
    if (!unload) return;
    for (auto& entry : entries) {
        if (!entry) continue;
        if (cache) cache->Unload(entry->cacheId);
        entry->cacheId = -1;
    }
}

void CNewSoundEngine::Tick()
{
    tvk::CLockGuard guard(lock);
    // Checked under the lock, since Stop clears the flag and destroys the pool while holding it.
    if (!started) return;
    // The index stands still after EndPlaying: if record 1 of 3 has finished, the old record 2
    // moves to index 1 and must be looked at next.
    for (size_t i = 0; i < playing.size();) {
        if (pool->IsActive(playing[i].poolSlot))
            ++i;
        else
            EndPlaying(i);
    }
    // Fades run after the clean-up, so a new gain is not sent to slots that were just given back.
    for (auto& source : sources) {
        if (source) FadeStep(*source);
    }
}

// Counts PlaySound records, not streams, and includes finished sounds that Tick has not retired
// yet.
int CNewSoundEngine::GetPlayingCount() const
{
    tvk::CLockGuard guard(lock);
    return static_cast<int>(playing.size());
}
