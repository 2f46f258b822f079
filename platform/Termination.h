#pragma once
// A request from outside to end the program: SIGTERM, or SIGINT from a
// terminal. While a CTerminationWatch exists those signals only raise a
// flag; the run loop reads it (IsTerminationRequested) and ends the run as
// a quit does, so profiles and options are written as at any end and no
// game is saved. A load or any other long job reads no message meanwhile:
// a watchdog thread gives the program `deadline` to end its run loop
// (AcknowledgeTermination) and otherwise ends the process itself with
// kOverdueExitCode. Saves are written to a temporary and renamed, so such
// an end loses nothing saved. One watch at a time, made and destroyed on
// the main thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

// True once SIGTERM or SIGINT came while a watch exists.
bool IsTerminationRequested();
// The run loop has ended on the request: the watchdog stands down.
void AcknowledgeTermination();

class CTerminationWatch {
public:
    // The exit code of a program the watchdog ended: a shell's code for a
    // program ended by SIGTERM.
    static constexpr int kOverdueExitCode = 143;
    static constexpr std::chrono::milliseconds kDeadline{1000};

    // Installs the handlers (the previous ones come back when the watch
    // goes) and starts the watchdog, which calls `onOverdue` (empty: the
    // process ends at once with kOverdueExitCode) when the request is not
    // acknowledged within `deadline`.
    explicit CTerminationWatch(std::chrono::milliseconds deadline = kDeadline, std::function<void()> onOverdue = {});
    // Stops the watchdog, puts the previous handlers back and forgets any request.
    ~CTerminationWatch();
    CTerminationWatch(const CTerminationWatch&) = delete;
    CTerminationWatch& operator=(const CTerminationWatch&) = delete;

private:
    void Watch();

    const std::chrono::milliseconds deadline;
    const std::function<void()> onOverdue;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::thread watchdog;
};

}  // namespace plat
