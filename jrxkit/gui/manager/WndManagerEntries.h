/*
 * Ties a key and its exact modifier mask to a callback: Matches tests a pressed key, Run makes the
 * call, and both refuse while the window is hidden.
 */
#pragma once
// The accelerator entries of the GUI window manager (private to the
// manager's sources).
#include <functional>
#include <string>

#include "jrxkit/gui/base/GUICmdTarget.h"
#include "jrxkit/gui/manager/WndManager.h"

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
        // The masks must be equal: a record for Ctrl (2) does not answer Ctrl+Shift (6).
        return key == pressed && modifiers == mask;
    }
    void Run() const
    {
        if (window && window->IsHidden()) return;
        if (window && window->IsDisabled() && !runWhenDisabled) return;
        if (callback) callback(window);
    }
};
