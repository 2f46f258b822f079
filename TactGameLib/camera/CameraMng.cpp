/*
 * Owns the set-up and switching of the battle's cameras and passes the game's requests on to the
 * current one. Set-up fills the scene with one camera per supported type and remembers each scene
 * index; later lookups go from type to index to scene, while cached typed pointers serve the calls
 * that need a particular class. Player actions become engine commands for the current camera, and
 * focus requests go to the game cameras or the free camera. Without a battle scene the lookups
 * give null and commands are dropped. The cached pointers have to be refreshed whenever the
 * scene's cameras are replaced.
 */
#include "TactGameLib/camera/CameraMng.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/FirstPersonCamera.h"
#include "TactGameLib/camera/FreeCamera.h"
#include "TactGameLib/camera/TerrainFollowCamera.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr double kNearPlane = 30.0;
constexpr double kFarPlane = 50000.0;

// The engine camera commands of the player's camera actions 4 to 19: the
// start command and the stop command (0: none).
struct SActionCommands {
    int start, stop;
};
constexpr int kFirstAction = 4;
// Actions 18 and 19 are single commands with nothing to stop, so StopCameraAction ends its range
// here.
constexpr int kLastStoppedAction = 17;
// Indexed by action minus kFirstAction, so the order of the rows is the mapping: action 14 reads
// entry 10, the zoom-in pair.
constexpr SActionCommands kActionCommands[] = {
    {jrx::SceneCamera::cmdMoveXPlus, jrx::SceneCamera::cmdStopMoveX},          // 4
    {jrx::SceneCamera::cmdMoveXMinus, jrx::SceneCamera::cmdStopMoveX},         // 5
    {jrx::SceneCamera::cmdMoveYPlus, jrx::SceneCamera::cmdStopMoveY},          // 6
    {jrx::SceneCamera::cmdMoveYMinus, jrx::SceneCamera::cmdStopMoveY},         // 7
    {jrx::SceneCamera::cmdYawPlus, jrx::SceneCamera::cmdStopYaw},              // 8
    {jrx::SceneCamera::cmdYawMinus, jrx::SceneCamera::cmdStopYaw},             // 9
    {jrx::SceneCamera::cmdPitchMinus, jrx::SceneCamera::cmdStopPitch},         // 10
    {jrx::SceneCamera::cmdPitchPlus, jrx::SceneCamera::cmdStopPitch},          // 11
    {jrx::SceneCamera::cmdMoveZPlus, jrx::SceneCamera::cmdStopMoveZ},          // 12
    {jrx::SceneCamera::cmdMoveZMinus, jrx::SceneCamera::cmdStopMoveZ},         // 13
    {jrx::SceneCamera::cmdZoomIn, jrx::SceneCamera::cmdZoomStop},              // 14
    {jrx::SceneCamera::cmdZoomOut, jrx::SceneCamera::cmdZoomStop},             // 15
    {jrx::SceneCamera::cmdBeginMouseLook, jrx::SceneCamera::cmdEndMouseLook},  // 16
    {jrx::SceneCamera::cmdSlowModeOn, jrx::SceneCamera::cmdSlowModeOff},       // 17
    {jrx::SceneCamera::cmdCommand36, 0},                                       // 18
    {jrx::SceneCamera::cmdSyncFromMatrix, 0},                                  // 19
};
constexpr int kActionCount = static_cast<int>(std::size(kActionCommands));
// The order in which the battle releases the camera controls.
constexpr int32_t kReleasedActions[] = {4, 5, 6, 7, 8, 9, 10, 11, 16, 12, 13, 17};

// SetCameraType does not remember types in this range as the previous camera, so a return from one
// of them leads to the camera used before it.
bool IsFixedType(int32_t type) { return type >= CameraMng::kAltSceneCamera && type <= CameraMng::kLockedPlainCamera; }
bool IsGameCameraType(int32_t type)
{
    return type == CameraMng::kAutoCamera || type == CameraMng::kTerrainFollowCamera;
}

TactScene* CameraScene() { return TactGame::Exists() ? TactGame::GetTactScene() : nullptr; }

bool GameCameraSwitch()
{
    BasicApp* app = BasicApp::GetApp();
    ConfigFile* config = app ? app->GetConfig() : nullptr;
    // The game camera is also the choice when there is no application or no configuration to ask.
    return config ? config->GetBoolDefault(CameraMng::kGameCameraKey, true) : true;
}

}  // namespace

CameraMng::CameraMng() : cameraIndex(kCameraTypeCount, 0) {}

CameraMng::~CameraMng() = default;

jrx::SceneCamera* CameraMng::CurrentCamera()
{
    const TactScene* scene = CameraScene();
    return scene ? scene->GetCurrentCamera() : nullptr;
}

jrx::SceneCamera* CameraMng::CameraOfType(int32_t type) const
{
    const TactScene* scene = CameraScene();
    if (!scene || type < 0 || type >= kCameraTypeCount) return nullptr;
    // A type that was given no camera keeps index 0 from the constructor and so yields the scene's
    // first camera; callers that care must rule such types out themselves.
    const int32_t index = cameraIndex[static_cast<size_t>(type)];
    return index >= 0 && index < scene->GetCameraCount() ? scene->GetScene()->GetCamera(index) : nullptr;
}

TactCameraBase* CameraMng::CurrentGameCamera() const
{
    // The free camera is not a game camera in this sense, so callers get null for it and handle it
    // on their own.
    return IsGameCameraType(cameraType) ? dynamic_cast<TactCameraBase*>(CurrentCamera()) : nullptr;
}

void CameraMng::SendCommand(int command, float value) const
{
    if (jrx::SceneCamera* camera = CurrentCamera()) camera->Execute(command, value);
}

// --- set-up --------------------------------------------------------------------------

void CameraMng::Init()
{
    TactScene* scene = CameraScene();
    if (!scene || !scene->GetScene()) return;
    // Clearing first lets set-up run again on a scene that already has cameras, without leaving
    // old ones behind or shifting the new indices.
    RemoveAllCameras(*scene);
    auto* debug = new jrx::ControllableCamera;
    auto* autoCamera = new AutoCamera;
    auto* firstPerson = new FirstPersonCamera;
    auto* free = new FreeCamera;
    AddCamera(*scene, debug, kDebugCamera);
    AddCamera(*scene, new jrx::SceneCamera, kPlainCamera);
    AddCamera(*scene, new jrx::SceneCamera, kLockedPlainCamera);
    AddCamera(*scene, autoCamera, kAutoCamera);
    AddCamera(*scene, firstPerson, kFirstPersonCamera);
    AddCamera(*scene, free, kFreeCamera);
    AddCamera(*scene, new TerrainFollowCamera, kTerrainFollowCamera);
    // The cameras the player steers get the battle's planes.
    jrx::SceneCamera* const playerCameras[] = {debug, autoCamera, firstPerson, free};
    for (jrx::SceneCamera* camera : playerCameras) {
        // SetDepthRange takes both planes at once, so each plane is changed together with the
        // current value of the other, and just when it differs.
        if (camera->GetZNear() != kNearPlane) camera->SetDepthRange(kNearPlane, camera->GetZFar());
        camera->SetMatrix(nullptr);
        if (camera->GetZFar() != kFarPlane) camera->SetDepthRange(camera->GetZNear(), kFarPlane);
    }
    // The old cameras were deleted above, so the cached pointers must be looked up again before
    // SetCameraType reads them.
    RefreshCameraPointers();
    SetCameraType(GameCameraSwitch() ? kAutoCamera : kDebugCamera);
}

// The scene owns its cameras; the ones it lets go of are deleted here.
void CameraMng::RemoveAllCameras(TactScene& scene)
{
    while (scene.GetCameraCount() > 0) {
        // The pointer is fetched before the removal, since afterwards index 0 stands for the next
        // camera or for none.
        jrx::SceneCamera* camera = scene.GetScene()->GetCamera(0);
        scene.RemoveCamera(0);
        delete camera;
    }
}

void CameraMng::AddCamera(TactScene& scene, jrx::SceneCamera* camera, int32_t type)
{
    camera->LoadAnimation(kCameraFile);
    // This index is what CameraOfType and SetCameraType later use to find the camera, so removing
    // or reordering scene cameras elsewhere would make it point to the wrong one.
    cameraIndex[static_cast<size_t>(type)] = scene.AddCameraAndSelect(camera);
}

void CameraMng::RefreshCameraPointers()
{
    currentAutoCamera = dynamic_cast<AutoCamera*>(CameraOfType(kAutoCamera));
    freeCamera = dynamic_cast<FreeCamera*>(CameraOfType(kFreeCamera));
    firstPersonCamera = dynamic_cast<FirstPersonCamera*>(CameraOfType(kFirstPersonCamera));
    currentDebugCamera = dynamic_cast<jrx::ControllableCamera*>(CameraOfType(kDebugCamera));
    // No camera type stands for the minimap camera, so there is nothing to look up and the pointer
    // is cleared.
    currentMinimapCamera = nullptr;
}

int CameraMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSField;
    using jrx::MDSKeptPointerField;
    jrx::SMDSRecordForm form = jrx::MDSSaveForm();
    form.record = this;
    // The refresh runs before saving and before loading, so the pointer fields start from the
    // cameras now in the scene and not from stale addresses.
    form.onBeforeSave = form.onBeforeLoad = [](void* self, int, jrx::CMDSArchive&) {
        static_cast<CameraMng*>(self)->RefreshCameraPointers();
    };
    form.onAfterLoad = [](void* self, int, jrx::CMDSArchive&) { static_cast<CameraMng*>(self)->ReapplyCameraType(); };
    const int result = jrx::MDSRecordAs(
        form, flags, archive, "CameraMng", name, objFlags, MDSField("cameraType", cameraType),
        MDSField("prevType", prevType), MDSKeptPointerField("currentDebugCamera", currentDebugCamera),
        MDSKeptPointerField("currentAutoCamera", currentAutoCamera), MDSKeptPointerField("freeCamera", freeCamera),
        MDSKeptPointerField("firstPersonCamera", firstPersonCamera),
        MDSKeptPointerField("currentMinimapCamera", currentMinimapCamera), MDSField("cameraType", cameraType),
        MDSField("prevType", prevType));
    // Runs after the whole record has been read, when the pointer fields have their loaded values.
    if (flags & jrx::kMDSLoad) AdoptLoadedCameras();
    return result;
}

void CameraMng::AdoptLoadedCameras()
{
    // The type -1 makes CameraOfType return null, so a loaded minimap camera can't be taken for
    // one of the scene's.
    const std::pair<jrx::SceneCamera*, int32_t> cameras[] = {
        {currentDebugCamera, kDebugCamera},      {currentAutoCamera, kAutoCamera}, {freeCamera, kFreeCamera},
        {firstPersonCamera, kFirstPersonCamera}, {currentMinimapCamera, -1},
    };
    // Named copies: clang 14 lets no lambda capture a structured binding.
    for (const auto& entry : cameras) {
        jrx::SceneCamera* const camera = entry.first;
        // A camera found in the scene belongs to the scene; adopting it as well would delete it
        // twice.
        if (!camera || camera == CameraOfType(entry.second)) continue;
        // The same holds for a camera adopted by an earlier load, which must not get a second
        // owner.
        const bool owned = std::any_of(ownCameras.begin(), ownCameras.end(),
                                       [camera](const auto& own) { return own.get() == camera; });
        if (!owned) ownCameras.emplace_back(camera);
    }
}

void CameraMng::SetCameraLimits(const jrx::SAABox3& box)
{
    limits = box;
    if (TactScene* scene = CameraScene()) scene->UpdateSceneBounds();
    if (freeCamera) freeCamera->SetLimits(box);
    // For the automatic camera new limits mean a full reset: glides, saved view and history are
    // gone afterwards.
    if (currentAutoCamera) currentAutoCamera->SetLimits(box);
    if (auto* terrain = dynamic_cast<TactCameraBase*>(CameraOfType(kTerrainFollowCamera))) terrain->SetLimits(box);
}

// --- switching -----------------------------------------------------------------------

void CameraMng::SetCameraType(int32_t type)
{
    const int32_t old = cameraType;
    // Both old values are read before prevType is overwritten. Example: with the automatic camera
    // current and the free one previous, asking for kPreviousCamera makes the free camera current
    // and the automatic one previous, so repeating the request toggles between the two.
    const int32_t oldPrev = prevType;
    // The free camera turns first, so that placed in front of the eye it
    // orbits back onto it: the view does not jump.
    if (old == kAutoCamera && type == kFreeCamera && freeCamera && currentAutoCamera) {
        freeCamera->SetAngles(currentAutoCamera->GetAngles());
        // The eye is negated to match the engine's position convention, and the angles set just
        // before decide where in front of it the camera goes.
        freeCamera->PlaceInFrontOf(-currentAutoCamera->GetEye());
    }
    if (!IsFixedType(old)) prevType = old;
    cameraType = type == kPreviousCamera ? oldPrev : type;
    // An unknown type, including a remembered one out of range, falls back to the debug camera,
    // which also keeps the index below within cameraIndex.
    if (cameraType < 0 || cameraType >= kCameraTypeCount) cameraType = kDebugCamera;
    // The debug camera takes over position, angles and zoom as they are, because both sides use
    // the negated look-at as position; the player goes on from the same view.
    if (IsGameCameraType(old) && cameraType == kDebugCamera && currentDebugCamera) {
        if (const auto* from = dynamic_cast<const jrx::ControllableCamera*>(CameraOfType(old))) {
            currentDebugCamera->SetTranslation(from->GetTranslation());
            currentDebugCamera->SetAngles(from->GetAngles());
            currentDebugCamera->SetZoom(from->GetZoom());
        }
    }
    // Types 1 and 2 belong to an alternative scene, which the battle does not
    // build: they keep the current camera.
    TactScene* scene = CameraScene();
    if (scene && cameraType != kAltSceneCamera && cameraType != kSecondAltSceneCamera && CameraOfType(cameraType))
        scene->SetCurrentCamera(cameraIndex[static_cast<size_t>(cameraType)]);
    // Switching slow mode on and off again leaves the camera now current out of slow mode,
    // whatever state it was in when last used.
    SendCommand(jrx::SceneCamera::cmdSlowModeOn);
    SendCommand(jrx::SceneCamera::cmdSlowModeOff);
}

void CameraMng::UpdateCurrentCamera()
{
    TactScene* scene = CameraScene();
    if (!scene) return;
    // The scene is handed over again on each call, so a camera that has just become current gets
    // its collision queries; without them the automatic camera skips ground ride and obstruction
    // search.
    if (cameraType == kFreeCamera && freeCamera) freeCamera->SetProbeScene(scene);
    if (cameraType >= kAutoCamera)
        if (auto* camera = dynamic_cast<TactCameraBase*>(CurrentCamera())) camera->SetProbeScene(scene);
}

// --- player actions ------------------------------------------------------------------

void CameraMng::StartCameraAction(int32_t action)
{
    // The locked camera refuses new actions, but StopCameraAction has no such check, so a key held
    // when the lock began can still be released.
    if (cameraType == kLockedPlainCamera || action < kFirstAction || action >= kFirstAction + kActionCount) return;
    SendCommand(kActionCommands[action - kFirstAction].start);
}

void CameraMng::StopCameraAction(int32_t action)
{
    if (action < kFirstAction || action > kLastStoppedAction) return;
    SendCommand(kActionCommands[action - kFirstAction].stop);
}

void CameraMng::StopAllCameraActions()
{
    for (const int32_t action : kReleasedActions) StopCameraAction(action);
}

void CameraMng::ZoomBy(int32_t amount) { SendCommand(jrx::SceneCamera::cmdZoomBy, static_cast<float>(amount)); }

// --- requests of the game ------------------------------------------------------------

int CameraMng::FocusOnUnit(const TactUnit* unit, bool allowFree, bool immediate)
{
    // The result is 0 when there is no unit, battle or model, 1 when a camera took the request,
    // and otherwise the current camera type, with the view left alone.
    if (!unit || !TactGame::Exists() || !unit->GetModel()) return 0;
    // Cameras take positions negated, so the unit's place is turned round before it is passed on.
    const jrx::SVec3 position = -unit->GetPosition();
    if (TactCameraBase* camera = CurrentGameCamera())
        camera->LookAt(position, immediate);
    else if (cameraType == kFreeCamera && allowFree && freeCamera)
        freeCamera->FlyTo(position, immediate);
    else
        return cameraType;
    // The shown building level follows the unit, or the view could arrive at a floor that is not
    // displayed.
    if (NodesInfoMng* nodes = TactGame::Exists() ? TactGame::GetNodesInfoMng() : nullptr)
        nodes->UpdateLevelForUnit(unit->id, false);
    return 1;
}

void CameraMng::LookAtPoint(const jrx::SVec3& point, bool immediate)
{
    // The point comes in plain world coordinates and is negated for the camera; with other camera
    // types the request does nothing.
    if (TactCameraBase* camera = CurrentGameCamera())
        camera->LookAt(-point, immediate);
    else if (cameraType == kFreeCamera && freeCamera)
        freeCamera->FlyTo(-point, immediate);
}

void CameraMng::FocusOnPair(const TactUnit* from, const TactUnit* to)
{
    TactCameraBase* camera = CurrentGameCamera();
    if (!camera || !from || !to) return;
    const jrx::SVec3 a = from->GetPosition(), b = to->GetPosition();
    const jrx::SVec4 angles = camera->GetAngles();
    // The x difference is the first argument, so the angle counts from the +y direction: a target
    // 100 further along y gives 0 degrees, and one 100 further along x gives 90.
    const float rotation = std::atan2(b.x - a.x, b.y - a.y) * jrx::kDegreesPerRadian;
    // Tilt and roll are passed on unchanged; the look-at goes to the second unit, with the view
    // direction taken from the line between the two.
    camera->LookAtWithRotation(-b, {angles.x, angles.y, rotation});
    if (NodesInfoMng* nodes = TactGame::Exists() ? TactGame::GetNodesInfoMng() : nullptr)
        nodes->UpdateLevelForUnit(to->id, false);
}

void CameraMng::OnViewLevelChanged()
{
    // Steering is stopped just when the automatic camera is the current one, so a level change
    // seen through another camera leaves it untouched.
    if (cameraType == kAutoCamera && currentAutoCamera) currentAutoCamera->StopSteering();
}

void CameraMng::NotifyAutoCameraLoaded()
{
    if (currentAutoCamera) currentAutoCamera->RestoreLastView();
}
