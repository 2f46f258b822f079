/*
 * Fires timer callbacks as elapsed milliseconds are fed in, and measures intervals on the same
 * counter. Elapsed turns the counter's progress into whole milliseconds, which the caller hands to
 * Advance to walk the timer table. An id is a table index and is given out again after its timer
 * is removed. Callbacks may add or remove timers, so records removed during an advance are kept
 * until the outermost one ends, and new ones wait for a later pass. Nothing here locks;
 * IndependentTimer adds that around its calls.
 */
#include "jrxkit/core/timers/Timer.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "platform/Clock.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

constexpr size_t kTimerGrowth = 50;
constexpr size_t kMeasurementSlots = 20;

class CSystemPerfCounter : public IPerfCounter {
public:
    int64_t Count() const override { return plat::QueryPerformanceCounter(); }
    int64_t Frequency() const override { return plat::QueryPerformanceFrequency(); }
};

// First empty slot, growing the table by `growth` slots when it is full.
template <typename T>
size_t FreeSlot(std::vector<std::unique_ptr<T>>& slots, size_t growth)
{
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) return i;
    }
    const size_t index = slots.size();
    // Growing moves only the owning pointers, so record addresses held by a running advance stay
    // valid.
    slots.resize(slots.size() + growth);
    return index;
}

}  // namespace

const IPerfCounter& SystemPerfCounter()
{
    static const CSystemPerfCounter counter;
    return counter;
}

// The source is kept by pointer and must outlive the timer. A frequency of zero or less becomes 1
// because the conversions divide by it.
CTimer::CTimer(const IPerfCounter* source)
    : counter(source ? source : &SystemPerfCounter()),
      frequency(counter->Frequency() > 0 ? counter->Frequency() : 1),
      lastCount(counter->Count())
{}

CTimer::~CTimer() = default;

uint32_t CTimer::Elapsed()
{
    const int64_t now = counter->Count();
    // A counter that steps back counts as no time, and measuring goes on from the lower value.
    const int64_t delta = now > lastCount ? now - lastCount : 0;
    lastCount = now;
    // Whole seconds and the rest are converted apart so that delta x 1000
    // cannot overflow; the remainder below one millisecond stays in `carry`.
    const int64_t wholeSeconds = delta / frequency;
    // At a frequency of 3,000, 10 counts give 10,000 / 3,000 = 3 ms and carry 1,000; 2 more counts
    // give 2,000 + 1,000, exactly 1 ms.
    const int64_t scaledRest = (delta % frequency) * 1000 + carry;
    carry = scaledRest % frequency;
    const int64_t ms = wholeSeconds * 1000 + scaledRest / frequency;
    return ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
}

void CTimer::Advance(uint32_t elapsedMs)
{
    ++advanceDepth;
    // A timer added by a callback in pass 5 is marked 5 and first takes part in pass 6. A nested
    // advance gets a higher number of its own.
    const uint64_t pass = ++passesStarted;
    // The table may grow while callbacks run, so its size is read anew.
    for (size_t i = 0; i < timers.size(); ++i) {
        STimers* record = timers[i].get();
        // A period of 0 never fires, which also protects the division below. Disabled timers
        // gather no time.
        if (!record || record->period == 0 || !record->enabled || record->addedInPass >= pass) continue;
        // A skip lasts one pass, whether or not the timer is due: time and fire count still move
        // on, only the callback is left out.
        const bool call = !record->skipNext;
        record->skipNext = false;
        record->accumulated += elapsedMs;
        if (record->catchUp && !record->counted) {
            FireCatchUp(i, record, call);
            continue;
        }
        // The period must be exceeded: with 100, a total of 100 waits and 101 fires.
        if (record->accumulated <= record->period) continue;
        // With a period of 100 and 250 gathered, periods is 2 and 50 remain. A counted timer is
        // told 2; a plain one gets a single call.
        const uint32_t periods = record->accumulated / record->period;
        record->accumulated %= record->period;
        record->fireCount += 1;
        if (!call) continue;
        if (record->counted) {
            if (record->countedCallback)
                record->countedCallback(static_cast<int>(i), static_cast<int>(periods), record->argument);
        } else if (record->callback) {
            record->callback(static_cast<int>(i), record->argument);
        }
    }
    // Only the outermost advance may free removed records, since a nested one can run inside a
    // callback whose record the outer loop still holds.
    if (--advanceDepth == 0) retired.clear();
}

void CTimer::FireCatchUp(size_t index, STimers* record, bool call)
{
    while (record->accumulated > record->period) {
        // Subtracted before the call, so that a callback which advances the timers itself does not
        // find the same period still due. From 250 with a period of 100 there are two calls and 50
        // remain.
        record->accumulated -= record->period;
        if (call && record->callback) record->callback(static_cast<int>(index), record->argument);
        // The callback may have removed its timer (or put another in its
        // slot); the record must not be touched then. Records removed during
        // an advance live until it ends, so the address cannot be reused.
        if (index >= timers.size() || timers[index].get() != record) return;
        record->fireCount += 1;
    }
}

int CTimer::AddRecord(std::unique_ptr<STimers> record)
{
    const size_t index = FreeSlot(timers, kTimerGrowth);
    if (advanceDepth > 0) record->addedInPass = passesStarted;
    timers[index] = std::move(record);
    return static_cast<int>(index);
}

int CTimer::AddTimer(uint32_t period, bool catchUp, Callback callback, void* argument)
{
    auto record = std::make_unique<STimers>();
    record->period = period;
    record->callback = callback;
    record->argument = argument;
    record->catchUp = catchUp;
    return AddRecord(std::move(record));
}

int CTimer::AddCountedTimer(uint32_t period, CountedCallback callback, void* argument)
{
    auto record = std::make_unique<STimers>();
    record->period = period;
    record->countedCallback = callback;
    record->argument = argument;
    // Counted timers do not take the catch-up loop; Advance gives them one call with the number of
    // periods.
    record->catchUp = true;
    record->counted = true;
    return AddRecord(std::move(record));
}

bool CTimer::CheckTimerId(int id) const
{
    // Only the range is checked and reported. An empty slot passes, so callers still have to test
    // for null.
    if (id >= 0 && static_cast<size_t>(id) < timers.size()) return true;
    TVK_REPORT("ErrorArrayPtr");
    return false;
}

CTimer::STimers* CTimer::GetTimer(int id) { return CheckTimerId(id) ? timers[id].get() : nullptr; }

const CTimer::STimers* CTimer::GetTimer(int id) const { return CheckTimerId(id) ? timers[id].get() : nullptr; }

int CTimer::GetTimerCount() const
{
    int count = 0;
    for (const auto& record : timers) count += record ? 1 : 0;
    return count;
}

int CTimer::RemoveTimer(int id)
{
    if (!CheckTimerId(id) || !timers[id]) return -1;
    // During an advance the record may belong to the callback now running, so it moves to the
    // retired list. Otherwise the reset below frees it at once.
    if (advanceDepth > 0) retired.push_back(std::move(timers[id]));
    timers[id].reset();
    return 0;
}

int CTimer::EnableTimer(int id)
{
    STimers* record = GetTimer(id);
    if (!record) return -1;
    // Time gathered before the timer was disabled still counts.
    record->enabled = true;
    return 0;
}

int CTimer::DisableTimer(int id)
{
    STimers* record = GetTimer(id);
    if (!record) return -1;
    record->enabled = false;
    return 0;
}

int64_t CTimer::TicksToMs(int64_t ticks) const
{
    // Split into seconds and rest like Elapsed, to keep the product small: 4,000 ticks at 3,000
    // per second give 1,000 + 333 ms.
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

int CTimer::StartMeasurement(bool raw)
{
    if (!measurements) {
        measurements = std::make_unique<std::vector<std::unique_ptr<SMeasurement>>>(kMeasurementSlots);
    }
    const size_t index = FreeSlot(*measurements, kMeasurementSlots);
    (*measurements)[index] = std::make_unique<SMeasurement>(SMeasurement{counter->Count(), raw});
    return static_cast<int>(index);
}

CTimer::SMeasurement* CTimer::FindMeasurement(int id) const
{
    if (!measurements || id < 0 || static_cast<size_t>(id) >= measurements->size()) return nullptr;
    return (*measurements)[id].get();
}

int CTimer::ReadMeasurement(int id, int64_t& out) const
{
    const SMeasurement* measurement = FindMeasurement(id);
    if (!measurement) return -1;
    const int64_t ticks = counter->Count() - measurement->start;
    out = measurement->raw ? ticks : TicksToMs(ticks);
    return 0;
}

int CTimer::LapMeasurement(int id, int64_t& out)
{
    SMeasurement* measurement = FindMeasurement(id);
    if (!measurement) return -1;
    // One reading both ends this lap and starts the next, so no ticks fall between them.
    const int64_t now = counter->Count();
    const int64_t ticks = now - measurement->start;
    out = measurement->raw ? ticks : TicksToMs(ticks);
    measurement->start = now;
    return 0;
}

int CTimer::RemoveMeasurement(int id)
{
    if (!FindMeasurement(id)) return -1;
    (*measurements)[id].reset();
    return 0;
}

CMemoryStats& CTimer::ReportMemory(CMemoryStats& stats) const
{
    size_t bytes = sizeof(CTimer) + static_cast<size_t>(GetTimerCount()) * sizeof(STimers);
    if (measurements) {
        for (const auto& m : *measurements) bytes += m ? sizeof(SMeasurement) : 0;
    }
    stats.Add(static_cast<int32_t>(bytes), "Timer");
    return stats;
}

}  // namespace jrx
