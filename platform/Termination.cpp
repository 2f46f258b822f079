/*
 * Turns termination signals into a flag that the run loop polls and a watchdog thread backs with a
 * deadline. The state is file-wide because a signal handler receives no object, so watches must
 * not overlap.
 */
#include "platform/Termination.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

namespace plat {

namespace {

// What the handler may touch: a lock-free flag, and nothing else.
volatile sig_atomic_t gRequested = 0;
std::atomic<bool> gAcknowledged{false};

constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction gPrevious[std::size(kSignals)];

// How often the watchdog looks at the flag.
constexpr std::chrono::milliseconds kPollStep{20};

// Notifying a condition variable is not allowed in a signal handler, so the watchdog polls
// instead.
void OnTerminationSignal(int) { gRequested = 1; }

}  // namespace

bool IsTerminationRequested() { return gRequested != 0; }

void AcknowledgeTermination() { gAcknowledged = true; }

CTerminationWatch::CTerminationWatch(std::chrono::milliseconds deadline, std::function<void()> onOverdue)
    : deadline(deadline), onOverdue(std::move(onOverdue))
{
    // Cleared before the handlers go in, so a signal that arrives during construction is kept.
    gRequested = 0;
    gAcknowledged = false;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
    watchdog = std::thread([this] { Watch(); });
}

CTerminationWatch::~CTerminationWatch()
{
    {
        // Setting this under the mutex keeps Watch from missing the notification between its check
        // and its wait.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    watchdog.join();
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gRequested = 0;
    gAcknowledged = false;
}

void CTerminationWatch::Watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping && !IsTerminationRequested()) stopped.wait_for(lock, kPollStep);
    if (stopping) return;
    // Time runs from when the watchdog sees the flag, normally up to about 20 ms after the signal.
    const auto due = std::chrono::steady_clock::now() + deadline;
    while (!stopping && !gAcknowledged && std::chrono::steady_clock::now() < due) stopped.wait_until(lock, due);
    if (stopping || gAcknowledged) return;
    if (onOverdue) {
        // Runs on the watchdog thread with the mutex held, so the callback must not destroy the
        // watch.
        onOverdue();
        return;
    }
    _exit(kOverdueExitCode);
}

}  // namespace plat
