#pragma once
// The stand-ins of later subsystems (particles, the
// localisation pack) name what happens to them here: their
// creation, deletion and the operations the windows call on them, so the
// order in which the windows drive them can be followed. The real subsystems do not report; this goes
// with the last stand-in. Main thread only.
#include <functional>

namespace jrx::services {

// Receives texts such as "ParticleManager created" or "ParticleManager
// deleted". An empty observer (the default) drops them.
using StandInObserver = std::function<void(const char* what)>;
void SetStandInObserver(StandInObserver observer);

// Passes `what` to the observer, if any.
void TraceStandIn(const char* what);

}  // namespace jrx::services
