#pragma once
// Stand-in for the game particle manager of the game's own effects (the
// particle effects subsystem): one per game scene, made by the scene on
// first request, stepped by the scene's per-frame update with the program
// manager's two clocks and deleted with the scene. It only keeps the values
// of its steps. The particle effects issue replaces this header with the
// real manager, keeping the constructor and Update.
#include <cstdint>

class VyxUScene;

class CGameParticleManager {
public:
    explicit CGameParticleManager(VyxUScene* scene) : scene(scene) {}
    virtual ~CGameParticleManager() = default;
    CGameParticleManager(const CGameParticleManager&) = delete;
    CGameParticleManager& operator=(const CGameParticleManager&) = delete;

    // Once a frame: the program manager's time clock (only recorded) and
    // its game time in milliseconds, which drives the effects.
    void Update(uint32_t clock, uint32_t timeMs)
    {
        ++updateCount;
        firstClock = clock;
        time = timeMs;
    }

    VyxUScene* GetScene() const { return scene; }
    int GetUpdateCount() const { return updateCount; }
    uint32_t GetFirstClock() const { return firstClock; }
    uint32_t GetTime() const { return time; }

private:
    VyxUScene* scene;
    int updateCount = 0;
    uint32_t firstClock = 0;
    uint32_t time = 0;
};
