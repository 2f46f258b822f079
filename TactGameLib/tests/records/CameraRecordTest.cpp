// The camera records: the manager's choice of camera, the engine camera's
// pose in its 23 numbers, the automatic camera and the order tolerance of
// the manager's doubled fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/camera/FreeCamera.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/camera/CameraFixture.h"
#include "TactGameLib/tests/records/RecordText.h"
#include "jrxkit/core/scene/ControllableCamera.h"

namespace cameratest {
namespace {

using recordtest::CountOf;
using recordtest::Load;
using recordtest::Replaced;
using recordtest::Save;
using recordtest::WithoutLine;

using CameraRecords = ManagerTest;

// The camera's 23 pose numbers as it stands.
std::vector<float> CameraPose(jrx::ControllableCamera& camera)
{
    camera.StoreState();
    return camera.GetState();
}

// A pose away from a new camera's.
void Move(jrx::ControllableCamera& camera)
{
    camera.SetTranslation({-100.0f, -250.0f, -900.0f});
    camera.SetAngles({-45.0f, 3.0f, 120.0f, 0.0f});
    camera.SetZoom(75.0f);
}

TEST_F(CameraRecords, TheSavedTypeIsCurrentAgainAfterALoad)
{
    struct SCase {
        int32_t savedType, savedPrev;
        int32_t expectedPrev;
    };
    // Types 1 to 4 are never recorded as the previous type.
    const SCase cases[] = {{7, 0, 7}, {6, 7, 6}, {0, 6, 0}, {1, 6, 6}};
    CameraMng& manager = Manager();
    for (const SCase& c : cases) {
        manager.SetCameraType(c.savedPrev);
        manager.SetCameraType(c.savedType);
        const std::string text = Save(manager);
        manager.SetCameraType(c.savedType == 5 ? 0 : 5);
        ASSERT_EQ(Load(manager, text), 0) << c.savedType;
        EXPECT_EQ(manager.GetCameraType(), c.savedType);
        EXPECT_EQ(manager.GetPrevType(), c.expectedPrev) << c.savedType;
        if (c.savedType == 7) {
            EXPECT_EQ(TactGame::GetTactScene()->GetCurrentCamera(), manager.GetAutoCamera());
        }
    }
}

TEST_F(CameraRecords, TheBattleWithoutMinimapWritesThatPointerEmpty)
{
    const std::string text = Save(Manager());
    EXPECT_EQ(CountOf(text, "PTR 1"), 4) << text;
    EXPECT_EQ(CountOf(text, "PTR 0"), 1);
    EXPECT_NE(text.find("PTR 0\r\n  cameraType"), std::string::npos) << "the minimap camera is the last pointer";
    EXPECT_NE(text.find("currentAutoCamera AutoCamera RECORD"), std::string::npos);
    EXPECT_NE(text.find("freeCamera DebugCamera RECORD"), std::string::npos);
}

TEST_F(CameraRecords, TheDoubledTypesMayLackAllButTheSecondCameraType)
{
    CameraMng& manager = Manager();
    manager.SetCameraType(6);
    const std::string text = Save(manager);
    struct SCase {
        const char* what;
        std::string text;
        int result;
    };
    const SCase cases[] = {
        {"first cameraType missing", WithoutLine(text, "cameraType", 0), 0},
        {"first prevType missing", WithoutLine(text, "prevType", 0), 0},
        {"last prevType missing", WithoutLine(text, "prevType", 1), 0},
        {"second cameraType missing", WithoutLine(text, "cameraType", 1), -2},
    };
    for (const SCase& c : cases) {
        manager.SetCameraType(0);
        EXPECT_EQ(Load(manager, c.text), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(manager.GetCameraType(), 6) << c.what;
        }
    }
}

TEST_F(CameraRecords, AnEmptyPointerLeavesTheScenesCamera)
{
    CameraMng& manager = Manager();
    jrx::ControllableCamera* debug = manager.GetDebugCamera();
    Move(*debug);
    const std::vector<float> pose = CameraPose(*debug);
    std::string text = Save(manager);
    const size_t begin = text.find("PTR 1");
    const size_t end = text.find("END_OF_DebugCamera", begin);
    text.replace(begin, text.find('\n', end) - begin, "PTR 0");
    ASSERT_EQ(Load(manager, text), 0);
    EXPECT_EQ(manager.GetDebugCamera(), debug);
    EXPECT_EQ(TactGame::GetTactScene()->GetScene()->GetCamera(manager.GetCameraIndexes()[0]), debug);
    EXPECT_EQ(CameraPose(*debug), pose);
}

TEST_F(CameraRecords, AManagerWithoutSceneCamerasCreatesAndOwnsTheCamerasItReads)
{
    CameraMng& manager = Manager();
    manager.GetAutoCamera()->SetZoom(1234.0f);
    const std::string text = Save(manager);
    CameraMng fresh;  // its indexes name the debug camera for every type
    ASSERT_EQ(Load(fresh, text), 0);
    ASSERT_NE(fresh.GetAutoCamera(), nullptr);
    EXPECT_NE(fresh.GetAutoCamera(), manager.GetAutoCamera());
    EXPECT_EQ(fresh.GetAutoCamera()->GetZoom(), 1234.0f);
    ASSERT_NE(fresh.GetFreeCamera(), nullptr);
    EXPECT_EQ(fresh.GetMinimapCamera(), nullptr);
}

TEST(DebugCameraRecord, APoseOf23ValuesComesBackAndAShortOneKeepsThePose)
{
    jrx::FakeCameraHost host;
    jrx::ControllableCamera saved;
    Move(saved);
    saved.SetFreeCursor(true);
    const std::string text = Save(saved);
    EXPECT_NE(text.find("screenLimitsCamera BOOL TRUE"), std::string::npos) << text;

    jrx::ControllableCamera loaded;
    ASSERT_EQ(Load(loaded, text), 0);
    EXPECT_EQ(CameraPose(loaded), CameraPose(saved));
    EXPECT_EQ(Save(loaded), text);

    // Ten values: lines 11 to 23 of the vector dropped.
    std::string shortText = Replaced(text, "tmpValues ARRAY 23", "tmpValues ARRAY 10");
    for (int i = 0; i < 13; ++i) shortText = WithoutLine(shortText, "FLT", 10);
    jrx::ControllableCamera kept;
    const std::vector<float> pose = CameraPose(kept);
    ASSERT_EQ(Load(kept, shortText), 0);
    EXPECT_EQ(kept.GetState().size(), 10u);
    EXPECT_EQ(CameraPose(kept), pose);
}

TEST(AutoCameraRecord, TheLookAtRotationAndZoomComeBack)
{
    jrx::FakeCameraHost host;
    AutoCamera saved;
    saved.SetTranslation({-10.0f, -20.0f, -30.0f});
    saved.SetAngles({-50.0f, 0.0f, 90.0f, 0.0f});
    saved.SetZoom(800.0f);
    const std::string text = Save(saved);
    EXPECT_EQ(CountOf(text, "tmpValues"), 0) << "no engine camera fields";
    AutoCamera loaded;
    ASSERT_EQ(Load(loaded, text), 0);
    EXPECT_EQ(loaded.GetLookAt().y, 20.0f);
    EXPECT_EQ(loaded.GetRotation().z, 90.0f);
    EXPECT_EQ(loaded.GetZoom(), 800.0f);
}

}  // namespace
}  // namespace cameratest
