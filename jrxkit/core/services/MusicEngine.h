#pragma once
// Stand-in for the music engine of the audio subsystem until it exists: the
// calls the GUI window manager makes, kept as bookkeeping. No thread runs and
// nothing plays. Replace it with the audio subsystem's music engine.
class CNewSoundEngine;

class CMusicEngine {
public:
    CMusicEngine() = default;
    CMusicEngine(const CMusicEngine&) = delete;
    CMusicEngine& operator=(const CMusicEngine&) = delete;

    // Binds the engine to `soundEngine` (borrowed) and marks it running.
    void Init(CNewSoundEngine* soundEngine)
    {
        engine = soundEngine;
        running = true;
    }
    // Stops the playback; `flag` is the caller's fade switch.
    void Stop(int) { ++stops; }
    // Stops the engine's thread and releases its sources.
    void Shutdown() { running = false; }

    CNewSoundEngine* GetSoundEngine() const { return engine; }
    bool IsRunning() const { return running; }
    int GetStopCount() const { return stops; }

private:
    CNewSoundEngine* engine = nullptr;
    bool running = false;
    int stops = 0;
};
