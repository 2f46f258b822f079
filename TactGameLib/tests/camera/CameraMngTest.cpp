// The camera manager: the cameras it makes from the camera file, switching
// between camera types, the player's camera actions and the game's focus
// requests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/camera/FirstPersonCamera.h"
#include "TactGameLib/camera/FreeCamera.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/camera/CameraFixture.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace cameratest {
namespace {

using Cameras = ManagerTest;

// No appearance a unit's model takes.
constexpr int32_t kStaleAppearance = 99;

jrx::SceneCamera* Current() { return TactGame::GetTactScene()->GetCurrentCamera(); }

TEST_F(Cameras, InitMakesTheNineCamerasAndStartsWithTheGameCamera)
{
    CameraMng& manager = Manager();
    const TactScene& scene = *TactGame::GetTactScene();
    EXPECT_EQ(scene.GetCameraCount(), 7);
    // Indexed by camera type, giving the scene camera: types 0, 1 and 2 share camera 0, type 7 has
    // camera 3, type 8 camera 6. So nine types need seven cameras.
    EXPECT_EQ(manager.GetCameraIndexes(), (std::vector<int32_t>{0, 0, 0, 1, 2, 4, 5, 3, 6}));
    EXPECT_EQ(manager.GetCameraType(), CameraMng::kAutoCamera);
    EXPECT_EQ(Current(), manager.GetAutoCamera());
    ASSERT_NE(manager.GetFreeCamera(), nullptr);
    ASSERT_NE(manager.GetFirstPersonCamera(), nullptr);
    ASSERT_NE(manager.GetDebugCamera(), nullptr);
    // The four player cameras lose the file's view matrix and get the battle's
    // planes; the plain cameras keep the file's view.
    for (const int32_t type : {0, 5, 6, 7}) {
        // Types 0, 5, 6 and 7 lead to scene cameras 0, 4, 5 and 3; the plain types 3, 4 and 8
        // below lead to 1, 2 and 6, which covers all seven.
        const jrx::SceneCamera* camera = scene.GetScene()->GetCamera(manager.GetCameraIndexes()[size_t(type)]);
        EXPECT_EQ(camera->GetViewMatrix(), nullptr) << type;
        EXPECT_EQ(camera->GetZNear(), 30.0) << type;
        EXPECT_EQ(camera->GetZFar(), 50000.0) << type;
    }
    for (const int32_t type : {3, 4, 8})
        EXPECT_NE(scene.GetScene()->GetCamera(manager.GetCameraIndexes()[size_t(type)])->GetViewMatrix(), nullptr)
            << type;
    EXPECT_NEAR(manager.GetAutoCamera()->GetLookAt().x, 100.0f, 1e-2f) << "reset from the file's matrix";

    manager.Init();
    EXPECT_EQ(scene.GetCameraCount(), 7) << "a second Init replaces the cameras";
}

TEST_F(Cameras, TheCameraFileKeepsWhatWasReadBeforeAKeywordOutOfPlace)
{
    // FOV stands before the unknown keyword and POS too, but the view matrix waits for
    // END_OF_CAMERA, which is not reached. The field of view is in radians: 1.0 is 57.2958
    // degrees.
    const char damaged[] = "CAMERA \"TestCamera\"\nFOV 1.0\nPOS 1 2 3\nBOGUS 7\nEND_OF_CAMERA \"TestCamera\"\n";
    // The - 1 leaves the string's terminating zero out of the file.
    files.files[CameraMng::kCameraFile].assign(damaged, damaged + sizeof(damaged) - 1);
    jrx::SceneCamera camera;
    EXPECT_EQ(camera.LoadAnimation(CameraMng::kCameraFile), -1);
    EXPECT_NEAR(camera.GetHorizontalFov(), 57.2958f, 1e-2f) << "the field of view read before the fault";
    EXPECT_EQ(camera.GetViewMatrix(), nullptr) << "the view matrix is set at END_OF_CAMERA only";
    EXPECT_EQ(camera.LoadAnimation("Game/Configs/Cameras/Missing.txt"), -1);

    Manager().Init();
    EXPECT_EQ(TactGame::GetTactScene()->GetCameraCount(), 7) << "Init does not look at the result";
    // Without the file Init still makes the full set of cameras.
    files.files.erase(CameraMng::kCameraFile);
    Manager().Init();
    EXPECT_EQ(TactGame::GetTactScene()->GetCameraCount(), 7);
}

TEST_F(Cameras, TypeTenGoesBackToTheLastTypeOtherThanTheFixedCameras)
{
    struct SCase {
        std::vector<int32_t> requests;
        int32_t type, prev;
    } cases[] = {
        {{5, 10}, 7, 5},       {{5, 10, 10}, 5, 7}, {{5, 10, 10, 10}, 7, 5}, {{3, 10}, 7, 7},
        {{6, 3, 4, 10}, 6, 6}, {{9}, 0, 7},         {{5, -1}, 0, 5},         {{1}, 1, 7},
    };
    // Init puts the type back to 7 before each case. {5, 10, 10} toggles 7, 5, 7, 5 and ends with
    // 7 as previous. In {6, 3, 4, 10} the fixed types 3 and 4 are not remembered, so 10 returns to
    // 6. The out-of-range 9 and -1 become type 0.
    for (const SCase& c : cases) {
        Manager().Init();
        for (const int32_t type : c.requests) Manager().SetCameraType(type);
        EXPECT_EQ(Manager().GetCameraType(), c.type) << testing::PrintToString(c.requests);
        EXPECT_EQ(Manager().GetPrevType(), c.prev) << testing::PrintToString(c.requests);
    }
    Manager().Init();
    Manager().SetCameraType(CameraMng::kFreeCamera);
    Manager().SetCameraType(CameraMng::kAltSceneCamera);
    EXPECT_EQ(Current(), Manager().GetFreeCamera()) << "without an alternative scene type 1 keeps the camera";
}

TEST_F(Cameras, TheDebugCameraTakesTheGameCamerasViewAndLeavesItAlone)
{
    AutoCamera& autoCamera = *Manager().GetAutoCamera();
    autoCamera.SetTranslation({-800.0f, -300.0f, -100.0f});
    autoCamera.SetAngles({-50.0f, 0.0f, 35.0f, 0.0f});
    autoCamera.SetZoom(1200.0f);
    // Brings the last view up to date with the position, angles and zoom just set; the debug
    // camera is compared with it.
    autoCamera.Update(16);
    const jrx::SMat4_4 view = autoCamera.GetLastView();

    Manager().SetCameraType(CameraMng::kDebugCamera);
    jrx::ControllableCamera& debug = *Manager().GetDebugCamera();
    EXPECT_EQ(Current(), &debug);
    // A step of 0 ms builds the view matrix without letting time move the camera.
    debug.Update(0);
    EXPECT_TRUE(debug.GetViewMatrix()->EqualsWithin(view, 0.05f));

    debug.SetTranslation({500.0f, 500.0f, 0.0f});
    debug.Update(16);
    const jrx::SVec3 lookAt = autoCamera.GetLookAt();
    Manager().SetCameraType(CameraMng::kAutoCamera);
    EXPECT_EQ(autoCamera.GetLookAt(), lookAt);
    EXPECT_EQ(autoCamera.GetZoom(), 1200.0f);
    EXPECT_EQ(autoCamera.GetMoveSpeed(), 1800.0f) << "slow mode on and off leave the normal speeds";
}

TEST_F(Cameras, TheFreeCameraStartsAtTheGameCamerasView)
{
    AutoCamera& autoCamera = *Manager().GetAutoCamera();
    autoCamera.SetTranslation({-800.0f, -300.0f, -100.0f});
    autoCamera.SetAngles({-50.0f, 0.0f, 35.0f, 0.0f});
    autoCamera.Update(16);
    Manager().SetCameraType(CameraMng::kFreeCamera);
    FreeCamera& free = *Manager().GetFreeCamera();
    EXPECT_EQ(Current(), &free);
    // Again 0 ms, so the matrix shows the starting view and no movement.
    free.Update(0);
    EXPECT_TRUE(free.GetViewMatrix()->EqualsWithin(autoCamera.GetLastView(), 0.05f));
}

// A controllable camera that notes the commands it is given.
class SpyCameraCameraMng : public jrx::ControllableCamera {
public:
    // Notes the code and does nothing else, so the lists below hold the commands in the order they
    // arrived, without their values.
    uint8_t OnCommand(int code) override
    {
        commands.push_back(code);
        return 0;
    }
    std::vector<int> commands;
};

// A fresh manager over a scene whose only camera is a spy: every type
// before Init names scene camera 0.
class Actions : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        TactScene& scene = *TactGame::GetTactScene();
        // The pointer is fetched before RemoveCamera, since the index names another camera
        // afterwards; deleting the removed camera is left to the caller.
        while (scene.GetCameraCount() > 0) {
            jrx::SceneCamera* camera = scene.GetScene()->GetCamera(0);
            scene.RemoveCamera(0);
            delete camera;
        }
        spy = new SpyCameraCameraMng;
        scene.AddCameraAndSelect(spy);
        // Init is not called on this manager, as it would replace the spy with the cameras of the
        // file.
        manager = std::make_unique<CameraMng>();
    }
    void TearDown() override
    {
        // The manager goes first, while the battle and the scene it works on still exist.
        manager.reset();
        ManagerTest::TearDown();
    }

    SpyCameraCameraMng* spy = nullptr;
    std::unique_ptr<CameraMng> manager;
};

TEST_F(Actions, ActionsBecomeEngineCameraCommands)
{
    // 18 actions give 16 commands, as two of them start nothing.
    for (int32_t action = 3; action <= 20; ++action) manager->StartCameraAction(action);
    EXPECT_EQ(spy->commands, (std::vector<int>{20, 21, 24, 25, 9, 10, 11, 12, 22, 23, 31, 32, 1, 34, 36, 38}));
    spy->commands.clear();
    for (int32_t action = 3; action <= 20; ++action) manager->StopCameraAction(action);
    // Opposite actions share a stop command: 3 and 4 start 20 and 21, yet both end with 27. With
    // 14 commands, four actions have no stop.
    EXPECT_EQ(spy->commands, (std::vector<int>{27, 27, 29, 29, 16, 16, 17, 17, 28, 28, 33, 33, 2, 35}));
    spy->commands.clear();
    manager->StopAllCameraActions();
    // The same stops without the two 33, and with 2 sent before the pair of 28.
    EXPECT_EQ(spy->commands, (std::vector<int>{27, 27, 29, 29, 16, 16, 17, 17, 2, 28, 28, 35}));
    spy->commands.clear();
    manager->ZoomBy(3);
    EXPECT_EQ(spy->commands, (std::vector<int>{30}));
}

TEST_F(Actions, TheLockedPlainCameraIgnoresStartsButGetsStops)
{
    manager->SetCameraType(CameraMng::kLockedPlainCamera);
    // Switching the type sends 34 and 35 itself; they are cleared so that the next checks see the
    // commands of the actions alone.
    EXPECT_EQ(spy->commands, (std::vector<int>{34, 35}));
    spy->commands.clear();
    manager->StartCameraAction(4);
    manager->StartCameraAction(16);
    EXPECT_TRUE(spy->commands.empty());
    EXPECT_EQ(spy->GetLinearVelocity().x, 0.0f);
    // Stops still get through, so a movement begun under another camera type can be ended after
    // the switch.
    manager->StopCameraAction(4);
    EXPECT_EQ(spy->commands, (std::vector<int>{27}));
}

TEST_F(Cameras, AMissingGameCameraSwitchSelectsTheGameCameraAndIsWrittenAsTrue)
{
    BasicApp application(nullptr, "");
    ASSERT_EQ(application.Init("log", nullptr, 14, nullptr, 2, "test 1.0", "tester"), 0);
    ConfigFile& config = *application.GetConfig();
    // Init ran in SetUp before this application existed, so it has to run again to meet the new
    // configuration, where the key is still missing.
    Manager().Init();
    EXPECT_EQ(Manager().GetCameraType(), CameraMng::kAutoCamera);
    EXPECT_TRUE(config.GetBool(CameraMng::kGameCameraKey));
    config.SetBool(CameraMng::kGameCameraKey, false);
    Manager().Init();
    EXPECT_EQ(Manager().GetCameraType(), CameraMng::kDebugCamera);
    EXPECT_EQ(Current(), Manager().GetDebugCamera());
}

TEST_F(Cameras, FocusRequestsMoveTheCamerasThatServeThem)
{
    TactUnit& unit = AddPlayerUnit(2, 1);
    AutoCamera& autoCamera = *Manager().GetAutoCamera();
    EXPECT_EQ(Manager().FocusOnUnit(nullptr, true, false), 0);
    // A value no model takes, so the check below can tell that the call has written a new one.
    unit.GetVisMng()->modelAppearance = kStaleAppearance;
    EXPECT_EQ(Manager().FocusOnUnit(&unit, true, true), 1);
    // No update lies between, so with the last argument true the camera has jumped there and not
    // glided.
    EXPECT_EQ(autoCamera.GetLookAt(), unit.GetPosition());
    EXPECT_NE(unit.GetVisMng()->modelAppearance, kStaleAppearance) << "the unit's level is shown";

    // Takes the world point itself, unlike the camera's own LookAt, which wants it negated.
    Manager().LookAtPoint({100.0f, 100.0f, 0.0f}, false);
    EXPECT_EQ(autoCamera.GetTargetLookAt(), (jrx::SVec3{100.0f, 100.0f, 0.0f}));
    EXPECT_TRUE(autoCamera.IsLookAtMoving());

    // Same x as the first unit and a larger y, which makes the direction between them +y and the
    // expected rotation 0.
    TactUnit& other = AddPlayerUnit(2, 5);
    Manager().FocusOnPair(&unit, &other);
    EXPECT_EQ(autoCamera.GetTargetLookAt(), other.GetPosition());
    EXPECT_NEAR(autoCamera.GetTargetRotation().z, 0.0f, 1e-3f) << "from the first towards the second: +y";

    Manager().SetCameraType(CameraMng::kFreeCamera);
    // A request that is not served returns the current camera type, a served one 1; that is how
    // the free camera refuses here and the first-person camera below.
    EXPECT_EQ(Manager().FocusOnUnit(&unit, false, false), CameraMng::kFreeCamera) << "not allowed to fly";
    EXPECT_EQ(Manager().FocusOnUnit(&unit, true, false), 1);
    EXPECT_TRUE(Manager().GetFreeCamera()->IsFlying());
    Manager().SetCameraType(CameraMng::kFirstPersonCamera);
    EXPECT_EQ(Manager().FocusOnUnit(&unit, true, false), CameraMng::kFirstPersonCamera);
}

}  // namespace
}  // namespace cameratest
