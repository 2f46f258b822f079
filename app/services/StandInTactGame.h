#pragma once
// Stand-in for the tactical game core (subsystem 21) as far as the game
// context, the jobs, the state machine and the game window manager use it:
// the tactical game object with its flags, its mission (borrowed), the
// battle's pause, conclusion, camera stop and camera moves, its unit list,
// its event log and its scene. It is a save root like the real one and
// registers itself as the one Get returns; UnSuspend stands for loading the
// mission's battle. Each records its calls (StandInCalls.h), the suspend
// hooks as "tact game Suspend" and "tact game UnSuspend". Replaced by
// TactGame with its CameraMng; the callers change only the type names.
#include <cstdint>
#include <vector>

#include "VyxLib/state/MDSObject.h"
#include "app/services/StandInGameScene.h"
#include "jrxkit/core/math/Vector.h"

class CMission;

struct STactUnit {
    int32_t id = 0;
};

class CStandInCameraMng {
public:
    void FocusOnUnit(const STactUnit* unit, int, int) { focusedUnit = unit ? unit->id : -1; }
    void FocusOnPosition(const jrx::SVec3& position, void*, void*)
    {
        focusedPosition = position, positionFocused = true;
    }

    int32_t focusedUnit = -1;
    bool positionFocused = false;
    jrx::SVec3 focusedPosition{};
};

class CStandInTactGame : public CMDSObject {
public:
    // Registers itself; recorded.
    CStandInTactGame();
    ~CStandInTactGame() override;

    // The tactical game, null while none exists.
    static CStandInTactGame* Get();

    // Recorded.
    void Pause();
    void ConcludeMission();
    void RefreshEventTypes();
    void StopCameraActions() { ++cameraStops; }
    jrx::UScene* GetTactScene() { return &scene.GetScene(); }
    CStandInCameraMng* GetCameraMng() { return &cameraMng; }
    // The unit at `index`, null outside the list.
    const STactUnit* GetUnit(int32_t index) const;

    CMission* mission = nullptr;  // not owned
    bool victory = false, defeat = false;
    bool paused = false;
    bool pendingAutosave = false;
    int cameraStops = 0;
    std::vector<STactUnit> units;
    CStandInGameScene scene;
    CStandInCameraMng cameraMng;

protected:
    void OnSuspend() override;
    void OnUnSuspend() override;
};
