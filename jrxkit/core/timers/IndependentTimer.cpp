#include "jrxkit/core/timers/IndependentTimer.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kStepMs = 5;

}  // namespace

IndependentTimer::IndependentTimer(const jrx::IPerfCounter* counter) : jrx::CTimer(counter) {}

IndependentTimer::~IndependentTimer()
{
    lock.Lock();
    running = false;
    lock.Unlock();
    worker.Stop();
}

int IndependentTimer::AddTimer(uint32_t period, bool catchUp, Callback callback, void* argument)
{
    // A thread left over from the last removal has been told to end; it is
    // joined before a new one may start.
    if (timerCount == 0 && worker.IsRunning()) worker.Stop();

    lock.Lock();
    if (timerCount == 0) running = true;
    const int id = jrx::CTimer::AddTimer(period, catchUp, callback, argument);
    const bool start = ++timerCount == 1;
    if (start) {
        finished = false;
        Elapsed();  // the time spent without a thread is not fed to the new timer
    }
    lock.Unlock();

    if (start && !worker.Start([this](plat::Thread&) { Loop(); })) return -1;
    return id;
}

int IndependentTimer::RemoveTimer(int id)
{
    lock.Lock();
    running = false;
    const int result = jrx::CTimer::RemoveTimer(id);
    if (result == 0) --timerCount;
    lock.Unlock();
    return result;
}

void IndependentTimer::Loop()
{
    lock.Lock();
    while (running && timerCount > 0) {
        Advance(Elapsed());
        lock.Unlock();
        plat::SleepMs(kStepMs);
        lock.Lock();
    }
    finished = true;
    lock.Unlock();
}

CMemoryStats& IndependentTimer::ReportMemory(CMemoryStats& stats) const
{
    jrx::CTimer::ReportMemory(stats);
    stats.Add(static_cast<int32_t>(sizeof(IndependentTimer) - sizeof(jrx::CTimer)), "IndependentTimer");
    return stats;
}
