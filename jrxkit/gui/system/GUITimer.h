#pragma once
// CGUITimer: one GUI timer of the window manager's timer list. A named
// periodic callback of a window ("Scroll_system_timer", "Cursor timer" ...),
// driven by an entry (its clock slot) of the GUI clock's timer list, which
// calls the manager with the number of whole periods elapsed since the last
// call (at least 1). The manager finds the record by that slot, fires it and
// kills it after its first call when it is not repeating.
//
// A stopped timer keeps its record but has no clock slot (-1). The record
// borrows its owner and the clock; the owner lists the timer's id until the
// removal notice. Main thread only.
#include <cstdint>
#include <functional>

#include "tvk/strings/String.h"

class CGUICmdTarget;

namespace jrx {
class CTimer;
}

class CGUITimer {
public:
    // Called with (owner, whole periods elapsed since the last call).
    using Handler = std::function<void(CGUICmdTarget* owner, int periods)>;

    // `clockSlot` is the entry of `clock` that drives the timer (-1: none,
    // the timer never fires); not stopped, nothing elapsed.
    CGUITimer(jrx::CTimer* clock, int clockSlot, int id, CGUICmdTarget* owner, Handler handler, const char* name,
              bool repeating);
    // Stops the timer when it runs.
    ~CGUITimer();
    CGUITimer(const CGUITimer&) = delete;
    CGUITimer& operator=(const CGUITimer&) = delete;

    // Calls the handler with (owner, periods). The handler may kill this
    // timer: the caller keeps the record alive until the call returns.
    void Fire(int periods) const;
    // When running: removes the clock slot's entry, the slot becomes -1 and
    // the timer stopped.
    void Stop();
    // Takes a new clock slot and repeating flag; running again.
    void Restart(int clockSlot, bool repeating);
    // Milliseconds of the GUI clock; ignored while stopped.
    void AddElapsed(uint32_t ms);
    // Tells the owner to forget the id.
    void NotifyRemoval() const;

    int GetId() const { return id; }
    int GetClockSlot() const { return clockSlot; }
    CGUICmdTarget* GetOwner() const { return owner; }
    bool IsRepeating() const { return repeating != 0; }
    bool IsStopped() const { return stopped != 0; }
    // Milliseconds added while running.
    int32_t GetElapsed() const { return elapsed; }
    const tvk::CString& GetName() const { return name; }

private:
    Handler handler;
    CGUICmdTarget* owner;
    int32_t clockSlot;
    int32_t id;
    uint8_t repeating;
    uint8_t stopped = 0;
    int32_t elapsed = 0;
    tvk::CString name;
    jrx::CTimer* clock;
};
