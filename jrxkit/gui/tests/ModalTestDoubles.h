#pragma once
// Stand-ins for tests that run the application's nested loops: a clock that
// keeps the GUI timers moving and a GUI that counts quit requests.
#include <cstdint>

#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace guitest {

// A clock that moves 10 ms each time it is read, so every idle frame
// advances the GUI timers.
class SteppingCounter : public jrx::IPerfCounter {
public:
    int64_t Count() const override { return now += 10; }
    int64_t Frequency() const override { return 1000; }
    mutable int64_t now = 0;
};

// Counts the quit requests and refuses them, so a test sees each one while
// the loop keeps running.
struct SQuitCountingGUI : CGUIWndManager {
    bool CanQuit() override
    {
        ++quitRequests;
        return false;
    }
    int quitRequests = 0;
};

}  // namespace guitest
