/*
 * Checks that a thread's body leaves its loop once Stop is called, that a second Start is refused
 * meanwhile and a second Stop is harmless, and that one thread can take a RecursiveLock twice.
 */
#include "platform/Lock.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

TEST(Thread, StopsCooperativelyAndJoins)
{
    std::atomic<int> loops{0};
    plat::Thread thread;
    ASSERT_TRUE(thread.Start(
        [&](plat::Thread& self) {
            while (!self.WaitForStop(1)) ++loops;
        },
        plat::ThreadPriority::AboveNormal));
    EXPECT_FALSE(thread.Start([](plat::Thread&) {}));
    while (loops < 3) {
    }
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop();
}

TEST(RecursiveLock, SameThreadMayTakeItTwice)
{
    plat::RecursiveLock lock;
    lock.Lock();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
    lock.Unlock();
}
