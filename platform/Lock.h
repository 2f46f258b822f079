#pragma once
// A recursive lock: the thread that holds it may take it again, as a
// critical section allows.
#include <mutex>

namespace plat {

class RecursiveLock {
public:
    void Lock() { mutex.lock(); }
    bool TryLock() { return mutex.try_lock(); }
    void Unlock() { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

}  // namespace plat
