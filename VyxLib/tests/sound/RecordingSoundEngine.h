#pragma once
// A sound engine that opens no device: it records what game objects ask of
// it and keeps just enough state (which sounds play, which sources are
// active) to answer them. While a CMainRecordingEngine lives, its engine is
// the main window's (jrx::services::MainSoundEngine).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace soundtest {

struct SRecordedSource {
    float gain = -1.0f, volume = -1.0f, referenceDistance = -1.0f, maxDistance = -1.0f;
    float position[3] = {0, 0, 0};
    uint32_t groups = 0;
    bool looping = true;
    int applies = 0;
};

class CRecordingSoundEngine : public CNewSoundEngine {
public:
    // Answer of every load; 0 behaves like an engine that is not started.
    int loadAnswer = 17;
    // A play marks the instance as playing and its source as active until
    // the test clears them.
    std::set<int> playing, activeSources;
    std::vector<std::string> loads;
    std::vector<int> releasedSounds, releasedSources;
    std::map<int, SRecordedSource> sources;
    std::vector<std::pair<int, int>> plays;  // source, instance

    int LoadSound(const char* fileName, bool) override
    {
        loads.emplace_back(fileName ? fileName : "");
        return loadAnswer;
    }
    int CopySound(int) override { return ++lastCopy; }
    bool IsSoundPlaying(int sound) const override { return playing.count(sound) != 0; }
    void ReleaseSound(int sound) override { releasedSounds.push_back(sound); }
    int CreateSource(bool) override
    {
        sources[++lastSource];
        return lastSource;
    }
    void ReleaseSource(int id) override { releasedSources.push_back(id); }
    bool IsSourceActive(int id) const override { return activeSources.count(id) != 0; }
    void SetSourceGain(int id, float value) override { sources[id].gain = value; }
    void SetSourceVolume(int id, float value) override { sources[id].volume = value; }
    void SetSourceReferenceDistance(int id, float value) override { sources[id].referenceDistance = value; }
    void SetSourceMaxDistance(int id, float value) override { sources[id].maxDistance = value; }
    void SetSourcePosition(int id, float x, float y, float z) override
    {
        SRecordedSource& source = sources[id];
        source.position[0] = x;
        source.position[1] = y;
        source.position[2] = z;
    }
    void SetSourceLooping(int id, bool looping) override { sources[id].looping = looping; }
    void SetSourceGroups(int id, uint32_t mask) override { sources[id].groups = mask; }
    bool ApplySource(int id, bool) override
    {
        ++sources[id].applies;
        return true;
    }
    bool PlaySound(int source, int sound) override
    {
        plays.emplace_back(source, sound);
        playing.insert(sound);
        activeSources.insert(source);
        return true;
    }

private:
    int lastCopy = 1000;
    int lastSource = -1;  // the engine's source ids start at 0
};

// An application and main window whose GUI owns a recording engine.
class CMainRecordingEngine {
public:
    CMainRecordingEngine()
    {
        auto owned = std::make_unique<CRecordingSoundEngine>();
        engine = owned.get();
        auto* gui = new CGUIWndManager("", "");
        gui->SetSoundEngine(std::move(owned));
        main = std::make_unique<MainDesktopWnd>(gui, nullptr, nullptr, 0, 0, 64, 48);
        app.SetActiveWindow(main.get());
    }
    CRecordingSoundEngine& Engine() const { return *engine; }

private:
    BasicApp app{nullptr, ""};
    std::unique_ptr<MainDesktopWnd> main;
    CRecordingSoundEngine* engine = nullptr;
};

}  // namespace soundtest
