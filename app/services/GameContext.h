#pragma once
// Stand-ins for what the game window manager reads of a running game, until
// the game context (the shell's game flow), the strategic game (subsystem
// 19) and the tactical game with its camera manager (subsystem 21) exist:
// the context and the games as process-wide singletons, their suspended,
// victory and defeat flags, the scenes whose current camera a resize flags
// changed, the battle's pause, camera stop and camera moves (recorded), and
// the shared game state holding the real tutorial manager. Replace this file
// with the real classes; the game window manager does not change.
#include <cstdint>
#include <memory>
#include <vector>

#include "VyxLib/database/TutorialManager.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class UScene;
}

// A scene with one current camera.
class CStandInGameScene {
public:
    CStandInGameScene();
    ~CStandInGameScene();
    jrx::UScene& GetScene() { return *scene; }

private:
    std::unique_ptr<jrx::UScene> scene;
};

class CStratGame {
public:
    bool suspended = false;
    CStandInGameScene globe;
};
// The strategic game, null while none exists.
CStratGame* GStratGame();
jrx::UScene* GGeosphereScene();

struct STactUnit {
    int32_t id = 0;
};

class CameraMng {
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

class TactGame {
public:
    // The tactical game, null while none exists.
    static TactGame* GetTactGame();
    static bool Exists() { return GetTactGame() != nullptr; }

    void Pause() { paused = true; }
    void StopCameraActions() { ++cameraStops; }
    jrx::UScene* GetTactScene() { return &scene.GetScene(); }
    CameraMng* GetCameraMng() { return &cameraMng; }
    // The unit at `index`, null outside the list.
    const STactUnit* GetUnit(int32_t index) const;

    bool suspended = false, victory = false, defeat = false;
    bool paused = false;
    int cameraStops = 0;
    std::vector<STactUnit> units;
    CStandInGameScene scene;
    CameraMng cameraMng;
};

struct CVYXGame {
    TutorialManager tutorialManager;
};

class CGameContext {
public:
    // Becomes the current context, with a strategic game and a tactical
    // game object as asked.
    CGameContext(bool withStratGame, bool withTactGame);
    ~CGameContext();
    CGameContext(const CGameContext&) = delete;
    CGameContext& operator=(const CGameContext&) = delete;

    std::unique_ptr<CStratGame> stratGame;
    std::unique_ptr<TactGame> tactGame;
    CVYXGame vyxGame;
};

CGameContext* GetGameContext();
bool HasGameContext();
