#pragma once
// Stand-ins for the battle's scene and its camera
// manager.
// Each records its life and the battle's calls (StandInManager.h).
#include <cstdint>

#include "TactGameLib/services/StandInManager.h"
#include "TactGameLib/services/TactUnit.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class UScene;
}

class TactScene : public CStandInManager {
public:
    TactScene() : CStandInManager("TactScene") {}
    // The engine scene the battle draws; null until one is given.
    jrx::UScene* GetEngineScene() const { return engineScene; }
    void Update(int32_t elapsedMs, float speedFactor)
    {
        lastElapsed = elapsedMs, lastSpeedFactor = speedFactor;
        Call("Update");
    }
    void SetShowMode(int32_t mode) { showMode = mode; }

    jrx::UScene* engineScene = nullptr;  // not owned
    int32_t lastElapsed = 0;
    float lastSpeedFactor = 0.0f;
    int32_t showMode = 0;
};

class CameraMng : public CStandInManager {
public:
    CameraMng() : CStandInManager("CameraMng") {}
    void Update(int32_t /*time*/) { Call("Update"); }
    void Rebuild() { Call("Rebuild"); }
    void StopActions() { Call("StopActions"); }
    // The focus calls of the game flow (the tutorial pop-ups): the unit's id
    // (-1 for none) or the position is kept.
    void FocusOnUnit(const TactUnit* unit, int /*mode*/, int /*flags*/) { focusedUnit = unit ? unit->id : -1; }
    void FocusOnPosition(const jrx::SVec3& position, void* /*camera*/, void* /*limits*/)
    {
        focusedPosition = position, positionFocused = true;
    }

    int32_t focusedUnit = -1;
    bool positionFocused = false;
    jrx::SVec3 focusedPosition{0.0f, 0.0f, 0.0f};
};
