#pragma once
// A timer manager that advances itself on a thread of its own every 5 ms
// (the animated mouse cursor runs on one). Its callbacks run on that thread
// while the manager's lock is held.
#include "jrxkit/core/timers/Timer.h"
#include "platform/Lock.h"
#include "platform/Thread.h"

class IndependentTimer : public jrx::CTimer {
public:
    explicit IndependentTimer(const jrx::IPerfCounter* counter = nullptr);
    // Stops the thread and waits for it before the timers go.
    ~IndependentTimer() override;

    // Adds a timer; the first timer starts the thread. Returns the id, or -1
    // when the thread cannot be started (the timer stays added).
    int AddTimer(uint32_t period, bool catchUp, Callback callback, void* argument);
    // Removes a timer and stops the thread (also for the other timers, of
    // which the program never has any). 0, or -1 for an empty slot.
    int RemoveTimer(int id);

    bool IsThreadRunning() const { return worker.IsRunning(); }

    // The lock the callbacks run under: another thread holds it to change
    // what a callback uses, or to enable and disable a timer. Recursive.
    void Lock() const { lock.Lock(); }
    void Unlock() const { lock.Unlock(); }

    // Adds the "Timer" report and "IndependentTimer" for its own fields.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

private:
    void Loop();

    mutable plat::RecursiveLock lock;
    int timerCount = 0;
    bool running = false;
    bool finished = false;
    plat::Thread worker;
};
