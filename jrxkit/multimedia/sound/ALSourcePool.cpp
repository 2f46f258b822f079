/*
 * Manages a growing list of slots, which after the placeholder wrap one OpenAL source each, and
 * lends them by index. Acquire reuses a free slot, else creates a source, else takes one from a
 * holder of lower priority through ReleaseSlot. The setters, Play, AttachBuffer and QueueBuffer go
 * through SlotCall, which checks the slot and turns OpenAL's error state into a bool. lentCount
 * must match the number of lent slots, since Acquire uses it to cap the sources.
 */
#include "jrxkit/multimedia/sound/ALSourcePool.h"

#include <AL/al.h>

namespace jrx {

CALSourcePool::~CALSourcePool() { DestroyAll(); }

void CALSourcePool::AddPlaceholder()
{
    auto slot = std::make_unique<CALSource>();
    slot->id = nextId++;
    slots.push_back(std::move(slot));
}

CALSource* CALSourcePool::SlotAt(int index) const
{
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[index].get() : nullptr;
}

const CALSource* CALSourcePool::GetSlot(int index) const { return SlotAt(index); }

int CALSourcePool::FindFree() const
{
    if (lentCount == static_cast<int>(slots.size())) return -1;
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        if (!slots[i]->lent) return i;
    }
    return -1;
}

int CALSourcePool::Lend(int index, int priority)
{
    // The slot must be free on entry, otherwise lentCount would count it twice. A reused source
    // keeps the gain, pitch and similar properties of its previous holder, as ReleaseSlot only
    // stops it and detaches its buffer.
    slots[index]->lent = true;
    slots[index]->priority = priority;
    ++lentCount;
    return index;
}

int CALSourcePool::Acquire(int priority, int* stolen)
{
    if (stolen) *stolen = -1;
    const int free = FindFree();
    if (free != -1) return Lend(free, priority);
    // No slot is free here, so lentCount equals the number of sources and the test caps creation
    // at 64. If OpenAL refuses a source earlier, the code goes on to take one from a holder.
    if (lentCount < kMaxSources) {
        alGetError();
        ALuint name = 0;
        alGenSources(1, &name);
        if (alGetError() == AL_NO_ERROR) {
            auto slot = std::make_unique<CALSource>();
            slot->id = nextId++;
            slot->name = name;
            slot->created = true;
            slots.push_back(std::move(slot));
            return Lend(static_cast<int>(slots.size()) - 1, priority);
        }
    }
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        CALSource& victim = *slots[i];
        // The first lower priority wins, not the lowest: for a request of 3 against holders of 3,
        // 2 and 1 in slots 1 to 3, slot 2 is taken.
        if (victim.lent && victim.priority >= priority) continue;
        const bool taken = victim.lent;
        if (!ReleaseSlot(i, false)) continue;
        const int index = FindFree();
        if (index == -1) return -1;
        if (stolen && taken) *stolen = index;
        return Lend(index, priority);
    }
    return -1;
}

bool CALSourcePool::ReleaseSlot(int index, bool keep)
{
    CALSource* slot = SlotAt(index);
    if (!slot) return false;
    if (slot->created && slot->lent && alIsSource(slot->name)) {
        alGetError();
        // The stop comes first because OpenAL rejects a change of AL_BUFFER on a playing or paused
        // source.
        alSourceStop(slot->name);
        if (alGetError() != AL_NO_ERROR) return false;
        alSourcei(slot->name, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) return false;
        slot->queued = 0;  // detaching the buffer empties the queue
    }
    // The count drops only when a lent slot is given up, so a repeated release with keep false
    // leaves it alone.
    if (slot->lent && !keep) --lentCount;
    slot->lent = keep;
    return true;
}

void CALSourcePool::DestroyAll()
{
    for (auto& slot : slots) {
        if (slot->created && alIsSource(slot->name)) {
            alSourceStop(slot->name);
            alSourcei(slot->name, AL_BUFFER, 0);
            alDeleteSources(1, &slot->name);
        }
    }
    // The placeholder goes too, so AddPlaceholder has to run again before the pool is reused. A
    // second call, as from the destructor, finds an empty list.
    slots.clear();
    lentCount = 0;
}

template <typename Call>
bool CALSourcePool::SlotCall(int index, Call call)
{
    CALSource* slot = SlotAt(index);
    if (!slot) return false;
    if (!slot->created) return true;
    if (!alIsSource(slot->name)) return false;
    // An error left by an earlier call would otherwise be blamed on this one.
    alGetError();
    call(slot->name);
    return alGetError() == AL_NO_ERROR;
}

bool CALSourcePool::SetGain(int index, float value)
{
    return SlotCall(index, [&](ALuint name) { alSourcef(name, AL_GAIN, value); });
}

bool CALSourcePool::SetReferenceDistance(int index, float value)
{
    return SlotCall(index, [&](ALuint name) { alSourcef(name, AL_REFERENCE_DISTANCE, value); });
}

bool CALSourcePool::SetMaxDistance(int index, float value)
{
    return SlotCall(index, [&](ALuint name) { alSourcef(name, AL_MAX_DISTANCE, value); });
}

bool CALSourcePool::SetRolloff(int index, float value)
{
    return SlotCall(index, [&](ALuint name) { alSourcef(name, AL_ROLLOFF_FACTOR, value); });
}

bool CALSourcePool::SetPitch(int index, float value)
{
    return SlotCall(index, [&](ALuint name) { alSourcef(name, AL_PITCH, value); });
}

bool CALSourcePool::SetPosition(int index, const float* xyz)
{
    return SlotCall(index, [&](ALuint name) { alSourcefv(name, AL_POSITION, xyz); });
}

bool CALSourcePool::SetDirection(int index, const float* xyz)
{
    return SlotCall(index, [&](ALuint name) { alSourcefv(name, AL_DIRECTION, xyz); });
}

bool CALSourcePool::SetVelocity(int index, const float* xyz)
{
    return SlotCall(index, [&](ALuint name) { alSourcefv(name, AL_VELOCITY, xyz); });
}

bool CALSourcePool::SetLooping(int index, bool looping)
{
    return SlotCall(index, [&](ALuint name) { alSourcei(name, AL_LOOPING, looping ? 1 : 0); });
}

bool CALSourcePool::SetRelative(int index, bool relative)
{
    return SlotCall(index, [&](ALuint name) { alSourcei(name, AL_SOURCE_RELATIVE, relative ? 1 : 0); });
}

bool CALSourcePool::Play(int index)
{
    CALSource* slot = SlotAt(index);
    // A source OpenAL no longer knows counts as success here, where SlotCall would answer false.
    if (slot && slot->created && !alIsSource(slot->name)) return true;
    return SlotCall(index, [&](ALuint name) { alSourcePlay(name); });
}

bool CALSourcePool::AttachBuffer(int index, uint32_t buffer)
{
    // Buffer 0 is let through, as it detaches the current buffer.
    if (buffer != 0 && !alIsBuffer(buffer)) return false;
    return SlotCall(index, [&](ALuint name) { alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer)); });
}

bool CALSourcePool::QueueBuffer(int index, uint32_t buffer)
{
    if (!alIsBuffer(buffer)) return false;
    CALSource* slot = SlotAt(index);
    const bool queued = SlotCall(index, [&](ALuint name) { alSourceQueueBuffers(name, 1, &buffer); });
    // SlotCall also answers true for the placeholder, which must not gain a count.
    if (queued && slot && slot->created) ++slot->queued;
    return queued;
}

bool CALSourcePool::UnqueueBuffer(int index)
{
    CALSource* slot = SlotAt(index);
    if (!slot) return false;
    if (!slot->created) return true;
    alGetError();
    ALuint buffer = 0;
    alSourceUnqueueBuffers(slot->name, 1, &buffer);
    // OpenAL fails the call when no queued buffer has been processed yet, and then the count
    // stays.
    if (alGetError() != AL_NO_ERROR) return false;
    --slot->queued;
    return true;
}

bool CALSourcePool::IsActive(int index) const
{
    const CALSource* slot = SlotAt(index);
    if (!slot || !slot->created || !slot->lent || !alIsSource(slot->name)) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(slot->name, AL_SOURCE_STATE, &state);
    // Initial and paused sources count as active, so a newly created source does even before its
    // first Play.
    return state != AL_STOPPED;
}

int CALSourcePool::GetBuffersProcessed(int index) const
{
    if (!IsActive(index)) return 0;
    alGetError();
    ALint processed = 0;
    alGetSourcei(SlotAt(index)->name, AL_BUFFERS_PROCESSED, &processed);
    return alGetError() == AL_NO_ERROR ? processed : 0;
}

uint32_t CALSourcePool::GetALName(int index) const
{
    const CALSource* slot = SlotAt(index);
    return slot ? slot->name : 0;
}

}  // namespace jrx
