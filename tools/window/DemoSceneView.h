#pragma once
// The content scene as the window program shows it: the scene read from the
// game data, advanced each frame and drawn into the current viewport. What
// the scene file cannot keep is set up here: the stalk is bound to its
// skeleton and sways, and the turntable turns. Two cameras look at it: the
// player's controllable camera (current at the start) and the scene's own
// camera, which flies its flight to and fro. Main thread; drawing needs the
// window's GL context current.
#include <memory>

#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {
class BasicSkeleton;
class ControllableCamera;
class SceneModelNode;
class SkeletonManager;
class UScene;
}  // namespace jrx

class CDemoSceneView {
public:
    // `skeletons` (borrowed) gives the stalk its skeleton.
    explicit CDemoSceneView(jrx::SkeletonManager* skeletons);
    ~CDemoSceneView();
    CDemoSceneView(const CDemoSceneView&) = delete;
    CDemoSceneView& operator=(const CDemoSceneView&) = delete;

    // Reads the scene through the global file system. False, with a message
    // naming the file, when it does not read; the view then draws nothing.
    bool Load(const char* file);
    bool IsLoaded() const { return scene != nullptr; }

    // Moves the scene, the stalk's sway and the current camera on.
    void Advance(int milliseconds);
    // One frame of the scene into the current viewport, cleared to the sky
    // colour first.
    void Draw();

    // Switches between the flight and the player's camera.
    void SetFlying(bool on);
    bool IsFlying() const { return flying; }
    // The player's camera; null before a scene is loaded.
    jrx::ControllableCamera* GetPlayerCamera() const { return playerCamera; }
    jrx::UScene* GetScene() const { return scene.get(); }

private:
    void ChooseLeafLayers() const;
    void BindStalk();
    void StartTurntable() const;
    void AddPlayerCamera();
    // The first child of the root named `name`; null when none.
    jrx::SceneNode* FindTopNode(const char* name) const;

    jrx::SkeletonManager* skeletons;
    std::unique_ptr<jrx::UScene> scene;
    jrx::SceneModelNode* stalk = nullptr;
    jrx::BasicSkeleton* skeleton = nullptr;
    jrx::ControllableCamera* playerCamera = nullptr;  // owned by the scene
    int flightCamera = -1;
    int playerCameraIndex = -1;
    bool flying = false;
    int swayTime = 0;
};
