#pragma once
// The lock interface of engine objects: the base does nothing, the
// critical-section lock is a recursive mutex.
#include "platform/Lock.h"

namespace tvk {

class CLock {
public:
    virtual ~CLock() = default;
    virtual void Init() {}
    virtual void Destroy() {}
    virtual void Lock() {}
    virtual void Unlock() {}
};

// Recursive for the owning thread. The owner calls Init after construction
// and Destroy before deletion; Lock and Unlock pair up on one thread.
class CCriticalSectionLock : public CLock {
public:
    void Init() override {}
    void Destroy() override {}
    void Lock() override { mutex.Lock(); }
    void Unlock() override { mutex.Unlock(); }

private:
    plat::RecursiveLock mutex;
};

// Holds `lock` for the lifetime of the guard.
class CLockGuard {
public:
    explicit CLockGuard(CLock& lock) : lock(lock) { lock.Lock(); }
    ~CLockGuard() { lock.Unlock(); }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

private:
    CLock& lock;
};

}  // namespace tvk
