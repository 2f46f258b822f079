#pragma once
// Stand-in for the sound engine until the audio subsystem exists: what the
// video textures ask of it. No engine runs, so videos play without sound.
// Replace with the audio subsystem's header; the callers do not change.

namespace jrx::services {

// Whether the main window's GUI window manager holds a sound engine that
// has been started.
inline bool SoundEngineRunning() { return false; }

}  // namespace jrx::services
