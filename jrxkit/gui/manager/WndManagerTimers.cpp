// The GUI timer list of the window manager: records driven by counted
// entries of the GUI clock, and the GUI time.
#include <algorithm>

#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/system/GUITimer.h"

void CGUIWndManager::AdvanceGuiTime(uint32_t ms)
{
    // Every record receives the same ms, stopped ones included, because nothing here filters them.
    guiTime += ms;
    for (const auto& timer : timers) timer->AddElapsed(ms);
}

int CGUIWndManager::RegisterClockTimer(int period)
{
    // Clamping before the cast matters: a period of -5 would otherwise turn into 4294967291.
    // Passing this lets the static OnTimer find its manager again.
    return guiClock ? guiClock->AddCountedTimer(uint32_t(std::max(period, 0)), OnTimer, this) : -1;
}

int CGUIWndManager::AddTimer(int period, CGUICmdTarget* owner, TimerCallback callback, const char* name, bool repeating)
{
    // The id is independent of the clock slot, so it stays the same when RestartTimer gives the
    // record a new slot. Without a GUI clock the slot is -1, yet the record is still listed and
    // its id returned.
    const int id = nextTimerId++;
    timers.push_back(std::make_unique<CGUITimer>(guiClock, RegisterClockTimer(period), id, owner, std::move(callback),
                                                 name, repeating));
    return id;
}

void CGUIWndManager::OnTimer(int clockSlot, int periods, void* argument)
{
    auto* manager = static_cast<CGUIWndManager*>(argument);
    const auto it = std::find_if(manager->timers.begin(), manager->timers.end(),
                                 [clockSlot](const auto& timer) { return timer->GetClockSlot() == clockSlot; });
    if (it == manager->timers.end()) return;
    CGUITimer* timer = it->get();
    const int id = timer->GetId();
    // A handler that kills its own timer leaves the record in killedTimers
    // until the outermost firing has returned.
    ++manager->firingDepth;
    timer->Fire(periods);
    --manager->firingDepth;
    // The handler may have removed the timer, so the record is looked up again by id. The
    // repeating flag is read only now, after the handler has run.
    const CGUITimer* after = manager->FindTimer(id);
    if (after && !after->IsRepeating()) manager->RemoveTimer(id);
    if (manager->firingDepth == 0) manager->killedTimers.clear();
}

CGUITimer* CGUIWndManager::FindTimer(int id) const
{
    for (const auto& timer : timers)
        if (timer->GetId() == id) return timer.get();
    return nullptr;
}

void CGUIWndManager::RestartTimer(int period, int id, bool repeating)
{
    CGUITimer* timer = FindTimer(id);
    // Leaving before RegisterClockTimer keeps an unknown id from creating a clock entry that no
    // record owns.
    if (!timer) return;
    timer->Stop();
    timer->Restart(RegisterClockTimer(period), repeating);
}

void CGUIWndManager::StopTimer(int id)
{
    if (CGUITimer* timer = FindTimer(id)) timer->Stop();
}

void CGUIWndManager::RemoveTimer(int id)
{
    const auto it =
        std::find_if(timers.begin(), timers.end(), [id](const auto& timer) { return timer->GetId() == id; });
    if (it == timers.end()) return;
    std::unique_ptr<CGUITimer> timer = std::move(*it);
    // The record leaves the list before NotifyRemoval, so a lookup made from there no longer finds
    // this id.
    timers.erase(it);
    timer->Stop();
    timer->NotifyRemoval();
    if (firingDepth > 0) killedTimers.push_back(std::move(timer));
}

bool CGUIWndManager::HasTimer(int id) const
{
    const CGUITimer* timer = FindTimer(id);
    // A stopped timer keeps its record: this gives false for it while HasTimerEntry gives true.
    return timer && !timer->IsStopped();
}

bool CGUIWndManager::HasTimerEntry(int id) const { return FindTimer(id) != nullptr; }

uint32_t CGUIWndManager::GetTimerRunningTime(int id) const
{
    const CGUITimer* timer = FindTimer(id);
    return timer ? uint32_t(timer->GetElapsed()) : 0;
}
