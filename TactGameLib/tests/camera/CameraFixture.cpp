/*
 * Puts the camera tests into a known state and undoes it afterwards. The camera constants are
 * globals shared by all tests, so both fixtures save them, set the defaults and write the saved
 * values back at the end. CameraTest hands out cameras probing its own collision world, while
 * ManagerTest builds a battle and a scene and lets the battle's manager read the camera file from
 * memory.
 */
#include "TactGameLib/tests/camera/CameraFixture.h"

#include <string>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "VyxLib/database/GameConstants.h"

namespace cameratest {

const char kCameraText[] =
    "CAMERA \"TestCamera\"\n"
    "EXPORT_VERSION 4.5\n"
    "POS 100 200 1500\n"
    "ROTAXIS 1 0 0\n"
    "ROTANGLE 0\n"
    "FOV 1.2\n"
    "END_OF_CAMERA \"TestCamera\"\n";

void SetCameraConstants(const SCameraConstants& c)
{
    MinZoomDistance = c.minZoom;
    MaxZoomDistance = c.maxZoom;
    MinTiltNear = c.minTiltNear;
    MaxTiltNear = c.maxTiltNear;
    MinTiltFar = c.minTiltFar;
    MaxTiltFar = c.maxTiltFar;
    AutoZoomWeight = c.autoZoomWeight;
}

SCameraConstants GetCameraConstants()
{
    return {MinZoomDistance, MaxZoomDistance, MinTiltNear, MaxTiltNear, MinTiltFar, MaxTiltFar, AutoZoomWeight};
}

void AddGround(maptest::CollisionWorld& world, float height)
{
    world.AddGround(-20000.0f, -20000.0f, 20000.0f, 20000.0f, height, maptest::CollisionWorld::kPlainSurface);
    world.AddGround(-20000.0f, -20000.0f, 20000.0f, 20000.0f, height, 8);
}

// The initialiser list saves the constants before the body overwrites them.
CameraTest::CameraTest() : saved(GetCameraConstants()) { SetCameraConstants({}); }

CameraTest::~CameraTest() { SetCameraConstants(saved); }

std::unique_ptr<AutoCamera> CameraTest::MakeAutoCamera(const jrx::SVec3& lookAt, float tilt, float rotation, float zoom)
{
    auto camera = std::make_unique<AutoCamera>();
    camera->SetProbeScene(&world);
    camera->SetTranslation(-lookAt);
    camera->SetAngles({tilt, 0.0f, rotation, 0.0f});
    camera->SetZoom(zoom);
    // Comes last, as the limits depend on position, angles and zoom together.
    camera->ApplyLimits();
    return camera;
}

void ManagerTest::SetUp()
{
    saved = GetCameraConstants();
    SetCameraConstants({});
    Battle::SetUp();
    // The file and the scene must exist before Init, which reads the one and adds its cameras to
    // the other.
    files.files[CameraMng::kCameraFile].assign(kCameraText, kCameraText + std::char_traits<char>::length(kCameraText));
    game->CreateTactScene()->CreateScene(false);
    Manager().Init();
}

void ManagerTest::TearDown()
{
    Battle::TearDown();
    SetCameraConstants(saved);
}

CameraMng& ManagerTest::Manager() { return *TactGame::GetCameraMng(); }

}  // namespace cameratest
