#pragma once
// CameraMng: the battle's cameras. Init creates one camera of each kind from
// the camera file, adds them to the tactical scene (which owns them) and
// remembers each one's scene index; afterwards the manager switches between
// camera types, turns the player's camera actions into engine camera
// commands for the current camera, and carries out the game's requests to
// look at a unit, a point or a pair of units.
//
// Camera types: 0 debug (engine controllable camera), 1 and 2 the cameras of
// an alternative scene (the battle has none: selecting them keeps the
// current camera), 3 and 4 plain scene cameras (camera actions are ignored
// while 4 is current), 5 first person, 6 free, 7 automatic (the game
// camera), 8 terrain-following (never current; where it is named it is
// served as 7). 10 asks for the type used before the current one.
//
// Positions given to the manager are world coordinates; it hands them to
// the cameras in the engine camera convention (negated). Requests a type
// does not support do nothing. The battle object owns the manager; the
// camera pointers are borrowed from the scene. Main thread only.
//
// Saved as the record "CameraMng": the current and previous types (twice,
// before and after the cameras) and the movable state of the debug,
// automatic, free, first-person and minimap cameras. The pointers are
// refreshed from the scenes before saving and loading; after loading the
// saved type is switched to again. A camera field read while its camera is
// missing (no scene holds one) creates the camera, which the manager then
// owns and destroys with itself; "PTR 0" leaves a camera alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/math/AABox.h"

class AutoCamera;
class FirstPersonCamera;
class FreeCamera;
class TactCameraBase;
class TactScene;
class TactUnit;
namespace jrx {
class CMDSArchive;
class ControllableCamera;
class SceneCamera;
}  // namespace jrx
namespace tvk {
class CString;
}

class CameraMng {
public:
    // The camera action of the free rotation with the mouse.
    static constexpr int32_t kFreeRotateAction = 16;

    enum ECameraType : int32_t {
        kDebugCamera = 0,
        kAltSceneCamera = 1,
        kSecondAltSceneCamera = 2,
        kPlainCamera = 3,
        kLockedPlainCamera = 4,
        kFirstPersonCamera = 5,
        kFreeCamera = 6,
        kAutoCamera = 7,
        kTerrainFollowCamera = 8,
        kPreviousCamera = 10,
    };
    static constexpr int kCameraTypeCount = 9;
    static constexpr const char* kCameraFile = "Game/Configs/Cameras/TestCamera.txt";
    // The configuration switch of the starting camera: true the automatic
    // camera, false the debug camera; written as true when missing.
    static constexpr const char* kGameCameraKey = "game_camera";

    CameraMng();
    virtual ~CameraMng();
    CameraMng(const CameraMng&) = delete;
    CameraMng& operator=(const CameraMng&) = delete;

    // Once per battle frame, first: the free camera (type 6) or the current
    // game camera (7, 8) gets the tactical scene as its probe scene.
    virtual void UpdateCurrentCamera();
    // Switches to `type` (10: the previous type; outside 0..8: 0). The
    // previous type never becomes 1 to 4. From 7 to 6 the free camera takes
    // the automatic camera's angles and eye; from 7 or 8 to 0 the debug
    // camera takes the old camera's position, angles and zoom. The current
    // camera then gets slow mode on and off, leaving its normal speeds.
    virtual void SetCameraType(int32_t type);

    // Replaces every camera of the tactical scene by the battle's nine (see
    // the file comment); the debug, automatic, first-person and free cameras
    // get the near and far planes 30 and 50000 and lose their extra view
    // matrix. Then the starting camera of kGameCameraKey. Nothing without a
    // tactical scene.
    void Init();
    void ReapplyCameraType() { SetCameraType(cameraType); }
    // The camera pointers from the scene indexes; the minimap camera is
    // null (the battle has no alternative scene).
    void RefreshCameraPointers();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
    // The mission's camera limits (world) to the free, automatic and
    // terrain-following cameras, which reset; the scene's box is recomputed.
    void SetCameraLimits(const jrx::SAABox3& box);
    // The limits last set (all zero before), the minimap's world frame.
    const jrx::SAABox3& GetCameraLimits() const { return limits; }

    // The player's camera actions 4 to 19 (start) and 4 to 17 (stop) as
    // engine camera commands to the current camera; starts are ignored
    // while type 4 is current, other actions always.
    void StartCameraAction(int32_t action);
    void StopCameraAction(int32_t action);
    // The battle's release of every camera control: actions 4 to 11, 16, 12,
    // 13 and 17 stopped.
    void StopAllCameraActions();
    // A zoom step of the current camera.
    void ZoomBy(int32_t amount);

    // The game camera looks at the unit's model (the free camera flies there
    // when `allowFree`), and the unit's building level is shown. 0 without a
    // unit, a model or a battle; the camera type when the type cannot serve;
    // 1 when served.
    int FocusOnUnit(const TactUnit* unit, bool allowFree, bool immediate);
    // The game camera looks at `point`, the free camera flies there.
    void LookAtPoint(const jrx::SVec3& point, bool immediate);
    // The game camera turns to look from `from` towards `to` and looks at
    // `to`, whose building level is shown.
    void FocusOnPair(const TactUnit* from, const TactUnit* to);
    // The shown building level changed.
    void OnViewLevelChanged();
    // A saved battle was loaded.
    void NotifyAutoCameraLoaded();

    int32_t GetCameraType() const { return cameraType; }
    int32_t GetPrevType() const { return prevType; }
    // The scene index of each type, 0 before Init.
    const std::vector<int32_t>& GetCameraIndexes() const { return cameraIndex; }
    AutoCamera* GetAutoCamera() const { return currentAutoCamera; }
    FreeCamera* GetFreeCamera() const { return freeCamera; }
    FirstPersonCamera* GetFirstPersonCamera() const { return firstPersonCamera; }
    jrx::ControllableCamera* GetDebugCamera() const { return currentDebugCamera; }
    jrx::ControllableCamera* GetMinimapCamera() const { return currentMinimapCamera; }

    // For types 1 and 2: the second camera of the alternative scene; set by
    // the input controller.
    bool useSecondAltCamera = false;

private:
    // The tactical scene's camera of `type`; null before Init or outside 0..8.
    jrx::SceneCamera* CameraOfType(int32_t type) const;
    // The current camera of the active scene, null for none.
    static jrx::SceneCamera* CurrentCamera();
    // The current camera as a game camera when type 7 or 8 is current.
    TactCameraBase* CurrentGameCamera() const;
    void RemoveAllCameras(TactScene& scene);
    void AddCamera(TactScene& scene, jrx::SceneCamera* camera, int32_t type);
    void SendCommand(int command, float value = 0.0f) const;
    // Takes over the cameras that loading created for missing pointers.
    void AdoptLoadedCameras();

    std::vector<int32_t> cameraIndex;
    jrx::SAABox3 limits{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    int32_t cameraType = kDebugCamera;
    int32_t prevType = kDebugCamera;
    AutoCamera* currentAutoCamera = nullptr;
    FreeCamera* freeCamera = nullptr;
    FirstPersonCamera* firstPersonCamera = nullptr;
    jrx::ControllableCamera* currentDebugCamera = nullptr;
    jrx::ControllableCamera* currentMinimapCamera = nullptr;
    // Cameras of no scene, created by loading.
    std::vector<std::unique_ptr<jrx::SceneCamera>> ownCameras;
};
