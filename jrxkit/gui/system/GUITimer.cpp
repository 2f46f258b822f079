/*
 * Ties a window's callback to one entry of the clock's timer list. Stop gives the entry back and
 * Restart attaches another one, while the record and its id live on.
 */
#include "jrxkit/gui/system/GUITimer.h"

#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/base/GUICmdTarget.h"

CGUITimer::CGUITimer(jrx::CTimer* timerList, int slot, int timerId, CGUICmdTarget* target, Handler run,
                     const char* timerName, bool repeat)
    : handler(std::move(run)),
      owner(target),
      clockSlot(slot),
      id(timerId),
      repeating(repeat ? 1 : 0),
      name(timerName ? timerName : ""),
      clock(timerList)
{}

CGUITimer::~CGUITimer() { Stop(); }

void CGUITimer::Fire(int periods) const
{
    if (handler) handler(owner, periods);
}

void CGUITimer::Stop()
{
    // The early return makes a repeated Stop harmless, including the one from the destructor.
    if (stopped) return;
    if (clock && clockSlot >= 0) clock->RemoveTimer(clockSlot);
    clockSlot = -1;
    stopped = 1;
}

void CGUITimer::Restart(int slot, bool repeat)
{
    // No earlier entry is removed here, and the elapsed total carries on.
    clockSlot = slot;
    repeating = repeat ? 1 : 0;
    stopped = 0;
}

void CGUITimer::AddElapsed(uint32_t ms)
{
    if (!stopped) elapsed += int32_t(ms);
}

void CGUITimer::NotifyRemoval() const
{
    if (owner) owner->ForgetTimer(id);
}
