#pragma once
// The sound engine of the running program, as the parts of the engine that
// play sound without owning an engine (the video textures) find it.
class CNewSoundEngine;

namespace jrx::services {

// The sound engine of the main window's GUI window manager, or null when no
// application, main window or engine exists (the program runs without sound).
// The engine belongs to whoever gave it to the GUI manager.
CNewSoundEngine* MainSoundEngine();

}  // namespace jrx::services
