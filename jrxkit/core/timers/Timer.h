#pragma once
// Timer manager: periodic callbacks advanced by elapsed milliseconds, plus
// stop-watch measurements. The owner measures time with Elapsed() and feeds
// it to Advance(); the application keeps two managers (the GUI timers and the
// application clock).
#include <cstdint>
#include <memory>
#include <vector>

class CMemoryStats;

namespace jrx {

// Where a timer manager reads time. The default reads the platform's
// performance counter; tests hand in a counter they step by hand.
class IPerfCounter {
public:
    virtual ~IPerfCounter() = default;
    virtual int64_t Count() const = 0;      // monotonic counts
    virtual int64_t Frequency() const = 0;  // counts per second, > 0
};

// The process-wide performance counter.
const IPerfCounter& SystemPerfCounter();

class CTimer {
public:
    using Callback = void (*)(int id, void* argument);
    using CountedCallback = void (*)(int id, int count, void* argument);

    // One periodic timer. A timer fires only when strictly more than its
    // period has accumulated.
    struct STimers {
        uint32_t period = 0;       // ms; 0 never fires
        uint32_t accumulated = 0;  // ms gathered since the last firing
        Callback callback = nullptr;
        CountedCallback countedCallback = nullptr;
        void* argument = nullptr;
        bool catchUp = false;  // fire once per whole period that elapsed
        bool counted = false;  // fire once with the number of periods
        bool enabled = true;
        int32_t fireCount = 0;
        bool skipNext = false;  // the next advance counts firings but calls nothing
        // The advance pass running when the timer was added (0 outside any).
        // A timer starts counting with the first pass that begins after it.
        uint64_t addedInPass = 0;
    };

    struct SMeasurement {
        int64_t start = 0;  // counter value
        bool raw = false;   // readings in counter ticks instead of ms
    };

    // `counter` must outlive the manager; null means the system counter.
    explicit CTimer(const IPerfCounter* counter = nullptr);
    virtual ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    // Milliseconds since the previous call (or construction); now becomes the
    // new reference. The fraction of a millisecond is carried over to the next
    // call, so a caller that asks very often loses no time.
    uint32_t Elapsed();

    // Feeds `elapsedMs` to every enabled timer and fires those whose period
    // was exceeded. Callbacks may add, remove, enable and disable timers,
    // their own included. A timer added during a pass (or a pass nested in
    // one) is left alone by that pass, whatever slot it took, so whether it
    // fires in this frame cannot depend on which slots happened to be free.
    void Advance(uint32_t elapsedMs);

    // Returns the new timer's id (its slot; slots are reused after removal).
    int AddTimer(uint32_t period, bool catchUp, Callback callback, void* argument);
    // A catch-up timer whose callback is called once per advance with the
    // number of whole periods that elapsed.
    int AddCountedTimer(uint32_t period, CountedCallback callback, void* argument);

    // 0, or -1 for an empty slot; an id outside the table is a failure report
    // "ErrorArrayPtr" (and -1 when reports return).
    int RemoveTimer(int id);
    int EnableTimer(int id);
    int DisableTimer(int id);

    // The timer's record, or null for an empty or invalid slot.
    STimers* GetTimer(int id);
    const STimers* GetTimer(int id) const;
    int GetTimerCount() const;  // used slots

    // Starts a stop-watch at the counter's current value; returns its id.
    int StartMeasurement(bool raw);
    // Writes now - start (ms, or counter ticks when raw) into `out` and returns
    // 0; -1 without a measurement of that id (`out` unchanged).
    int ReadMeasurement(int id, int64_t& out) const;
    // As ReadMeasurement, then restarts the measurement from now.
    int LapMeasurement(int id, int64_t& out);
    int RemoveMeasurement(int id);

    // Adds "Timer": the manager, one timer record per timer and one
    // measurement record per measurement.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    int64_t GetFrequency() const { return frequency; }

private:
    bool CheckTimerId(int id) const;
    int AddRecord(std::unique_ptr<STimers> record);
    void FireCatchUp(size_t index, STimers* record, bool call);
    int64_t TicksToMs(int64_t ticks) const;
    SMeasurement* FindMeasurement(int id) const;

    const IPerfCounter* counter;
    int64_t frequency;
    int64_t lastCount;
    int64_t carry = 0;  // fraction of a ms left from Elapsed, in counts x 1000
    std::vector<std::unique_ptr<STimers>> timers;
    std::vector<std::unique_ptr<STimers>> retired;  // removed while advancing
    int advanceDepth = 0;
    uint64_t passesStarted = 0;  // every Advance, nested ones included
    std::unique_ptr<std::vector<std::unique_ptr<SMeasurement>>> measurements;
};

}  // namespace jrx
