#pragma once
// The camera tests' world: the camera constants set by the test (restored
// afterwards), a camera host without GL (800 x 600 viewport), a collision
// world of boxes and triangles as the probe scene, and the battle of the
// battle tests with a tactical scene and the camera file in its memory file
// system for the manager's tests.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

class CameraMng;

namespace cameratest {

// The seven camera constants of the constant table.
struct SCameraConstants {
    float minZoom = 300.0f;
    float maxZoom = 3000.0f;
    float minTiltNear = -80.0f;
    float maxTiltNear = 0.0f;
    float minTiltFar = -60.0f;
    float maxTiltFar = -10.0f;
    float autoZoomWeight = 0.1f;
};
void SetCameraConstants(const SCameraConstants& c);
SCameraConstants GetCameraConstants();

// The camera file the manager's tests read: a camera 1500 up over (100,
// 200), looking down.
extern const char kCameraText[];

// A ground square over the whole map at `height`: faces of the class the
// automatic camera rides on (8192) and of the ground mask (8).
void AddGround(maptest::CollisionWorld& world, float height);

class CameraTest : public testing::Test {
protected:
    CameraTest();
    ~CameraTest() override;

    // An automatic camera probing `world` looking at `lookAt` (world) with
    // `tilt`, rotation `rotation` and `zoom`, limits settled.
    std::unique_ptr<AutoCamera> MakeAutoCamera(const jrx::SVec3& lookAt, float tilt, float rotation, float zoom);

    SCameraConstants saved;
    jrx::FakeCameraHost host;
    maptest::CollisionWorld world;
};

// A running battle (battle tests' fixture) with a tactical scene, the camera
// file, the constants and the host of CameraTest, and its camera manager
// initialised.
class ManagerTest : public battletest::Battle {
protected:
    void SetUp() override;
    void TearDown() override;
    static CameraMng& Manager();

    SCameraConstants saved;
    jrx::FakeCameraHost host;
};

}  // namespace cameratest
