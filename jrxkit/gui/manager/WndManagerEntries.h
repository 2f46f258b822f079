#pragma once
// The timer and accelerator entries of the GUI window manager (private to
// the manager's sources).
#include <functional>
#include <string>

#include "jrxkit/gui/base/GUICmdTarget.h"
#include "jrxkit/gui/manager/WndManager.h"

struct CGUIWndManager::STimerEntry {
    int clockHandle = -1;  // the GUI clock's timer, -1 while unregistered
    int id = 0;
    CGUICmdTarget* owner = nullptr;
    TimerCallback callback;
    std::string name;
    bool repeating = false;
    bool stopped = false;
    uint32_t runningTime = 0;  // ms accumulated while not stopped

    void Fire()
    {
        if (callback) callback(owner, 1);
    }
};

struct CGUIWndManager::SAccelerator {
    int id = 0;
    int key = 0;
    int modifiers = 0;
    CGUICmdTarget* window = nullptr;
    AcceleratorCallback callback;
    bool runWhenDisabled = false;
    std::function<void(int id)> forget;

    bool Matches(int pressed, int mask) const
    {
        if (window && window->IsHidden()) return false;
        return key == pressed && modifiers == mask;
    }
    void Run() const
    {
        if (window && window->IsHidden()) return;
        if (window && window->IsDisabled() && !runWhenDisabled) return;
        if (callback) callback(window);
    }
};
