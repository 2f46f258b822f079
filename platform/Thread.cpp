#include "platform/Thread.h"

#include <pthread.h>
#include <sched.h>

namespace plat {

bool Thread::Start(Body body, ThreadPriority priority)
{
    if (worker.joinable()) return false;
    stopFlag.store(false, std::memory_order_release);
    worker = std::thread([this, body = std::move(body), priority] {
        SetCurrentThreadPriority(priority);
        body(*this);
    });
    return true;
}

void Thread::Stop()
{
    {
        std::lock_guard<std::mutex> guard(waitMutex);
        stopFlag.store(true, std::memory_order_release);
    }
    waitSignal.notify_all();
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}

bool Thread::WaitForStop(unsigned ms)
{
    std::unique_lock<std::mutex> guard(waitMutex);
    return waitSignal.wait_for(guard, std::chrono::milliseconds(ms), [this] { return StopRequested(); });
}

void SetCurrentThreadPriority(ThreadPriority priority)
{
    if (priority == ThreadPriority::Normal) return;
    // Under the default scheduler only a lower nice value raises priority;
    // without the right to do so the thread simply keeps its priority.
    sched_param param{};
    int policy = SCHED_OTHER;
    pthread_getschedparam(pthread_self(), &policy, &param);
    pthread_setschedparam(pthread_self(), policy, &param);
}

}  // namespace plat
