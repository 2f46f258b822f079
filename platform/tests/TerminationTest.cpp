// A request from outside to end the program: while a watch exists SIGTERM
// and SIGINT only raise the flag, the watchdog ends a program that does
// not end its run in time, and the handlers that were there come back.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Termination.h"

namespace {

using namespace std::chrono_literals;

// The handler `signal` has now.
void (*HandlerOf(int signal))(int)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Waits, up to a generous bound, for `done`; the watchdog looks every few
// milliseconds.
bool WaitFor(const std::atomic<bool>& done)
{
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(10ms);
    return done;
}

}  // namespace

TEST(Termination, ASignalRaisesTheFlagAndAnUnansweredOneIsEndedByTheWatchdog)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        std::atomic<bool> overdue{false};
        plat::CTerminationWatch watch(20ms, [&overdue] { overdue = true; });
        EXPECT_FALSE(plat::IsTerminationRequested());
        raise(signal);
        EXPECT_TRUE(plat::IsTerminationRequested()) << signal << ": the program goes on to end in order";
        EXPECT_TRUE(WaitFor(overdue)) << signal << ": a run that never ends is ended";
    }
    EXPECT_FALSE(plat::IsTerminationRequested()) << "forgotten with the watch";
}

TEST(Termination, AnAcknowledgedRequestIsLeftToTheProgram)
{
    std::atomic<bool> overdue{false};
    {
        plat::CTerminationWatch watch(50ms, [&overdue] { overdue = true; });
        raise(SIGTERM);
        plat::AcknowledgeTermination();
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_FALSE(overdue);
}

TEST(Termination, ThePreviousHandlersComeBack)
{
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &ignore, &previous);
    {
        const plat::CTerminationWatch watch;
        EXPECT_NE(HandlerOf(SIGTERM), SIG_IGN);
        EXPECT_NE(HandlerOf(SIGINT), SIG_DFL);
    }
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_IGN);
    sigaction(SIGTERM, &previous, nullptr);
}
