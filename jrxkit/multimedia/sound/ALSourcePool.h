#pragma once
// Lends OpenAL sources to the sound engine: at most 64 exist at once, each
// playing sound borrows one, a streaming source keeps one for its whole life,
// and when none is free a request of higher priority takes one from a holder
// of lower priority (equal priority never takes). Slot 0 is a placeholder
// that holds no source and is never lent, so lent slots are 1 and above.
// No lock: the engine calls it under its own lock, with a context current.
//
// Per-slot operations on an index outside the list answer false (or 0)
// without effect; on a slot without an OpenAL source (the placeholder) they
// answer true without effect; an OpenAL error answers false and changes
// nothing else.
#include <cstdint>
#include <memory>
#include <vector>

namespace jrx {

struct CALSource {
    int id = 0;
    uint32_t name = 0;  // OpenAL source name
    bool lent = false;
    bool created = false;
    int queued = 0;    // buffers queued and not yet unqueued
    int priority = 2;  // the current holder's
};

class CALSourcePool {
public:
    static constexpr int kMaxSources = 64;

    CALSourcePool() = default;
    ~CALSourcePool();
    CALSourcePool(const CALSourcePool&) = delete;
    CALSourcePool& operator=(const CALSourcePool&) = delete;

    // Appends slot 0; the owner calls it once right after construction.
    void AddPlaceholder();
    // A slot index >= 1 lent at `priority`, or -1 when none can be had. When
    // the slot was taken from another holder, `stolen` receives its index
    // (the same as the result), else -1; the victim's sound has stopped.
    int Acquire(int priority, int* stolen = nullptr);
    // Stops the slot's source and detaches its buffer; with `keep` the slot
    // stays lent (a streaming source's reservation). False when OpenAL
    // refuses the stop or the detach (the slot is then left as it was).
    bool ReleaseSlot(int index, bool keep);
    // Stops, detaches and deletes every OpenAL source and empties the list.
    void DestroyAll();

    bool SetGain(int index, float value);
    bool SetReferenceDistance(int index, float value);
    bool SetMaxDistance(int index, float value);
    bool SetRolloff(int index, float value);
    bool SetPitch(int index, float value);
    bool SetPosition(int index, const float* xyz);
    bool SetDirection(int index, const float* xyz);
    bool SetVelocity(int index, const float* xyz);
    bool SetLooping(int index, bool looping);
    bool SetRelative(int index, bool relative);
    bool Play(int index);
    bool AttachBuffer(int index, uint32_t buffer);
    bool QueueBuffer(int index, uint32_t buffer);
    bool UnqueueBuffer(int index);
    // Created, lent and not AL_STOPPED.
    bool IsActive(int index) const;
    // AL_BUFFERS_PROCESSED of an active slot; 0 otherwise or on an error.
    int GetBuffersProcessed(int index) const;
    uint32_t GetALName(int index) const;

    int GetSlotCount() const { return static_cast<int>(slots.size()); }
    int GetLentCount() const { return lentCount; }
    const CALSource* GetSlot(int index) const;

private:
    CALSource* SlotAt(int index) const;
    int FindFree() const;
    int Lend(int index, int priority);
    template <typename Call>
    bool SlotCall(int index, Call call);

    std::vector<std::unique_ptr<CALSource>> slots;
    int nextId = 0;
    int lentCount = 0;
};

}  // namespace jrx
