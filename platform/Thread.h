#pragma once
// A thread that is stopped cooperatively: its body polls StopRequested() (or
// waits on WaitForStop) and returns; Stop() sets the flag and joins. This is
// what stands in for terminating a thread from outside.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

enum class ThreadPriority { Normal, AboveNormal, Highest };

class Thread {
public:
    using Body = std::function<void(Thread&)>;

    Thread() = default;
    ~Thread() { Stop(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts `body` on a new thread. Returns false when one is already running.
    bool Start(Body body, ThreadPriority priority = ThreadPriority::Normal);

    // Asks the body to return, wakes WaitForStop and joins. Safe to call twice.
    void Stop();

    bool IsRunning() const { return worker.joinable(); }
    bool StopRequested() const { return stopFlag.load(std::memory_order_acquire); }

    // Sleeps up to `ms` milliseconds; returns true at once when a stop is asked.
    bool WaitForStop(unsigned ms);

private:
    std::thread worker;
    std::atomic<bool> stopFlag{false};
    std::mutex waitMutex;
    std::condition_variable waitSignal;
};

// Best effort: raising a thread's priority needs privileges on Linux, so a
// refusal is not an error.
void SetCurrentThreadPriority(ThreadPriority priority);

}  // namespace plat
