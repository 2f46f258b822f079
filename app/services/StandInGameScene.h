#pragma once
// Stand-in for the scenes of the running games (the globe, subsystem 19, and
// the battle, subsystem 21): a scene with one current camera, whose camera a
// resize flags changed.
#include <memory>

namespace jrx {
class UScene;
}

class CStandInGameScene {
public:
    CStandInGameScene();
    ~CStandInGameScene();
    jrx::UScene& GetScene() { return *scene; }

private:
    std::unique_ptr<jrx::UScene> scene;
};
