// The camera records: the manager's choice of camera, the engine camera's
// pose in its 23 numbers, the automatic camera and the order tolerance of
// the manager's doubled fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/camera/CameraRules.h"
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
    // GetState returns the numbers stored last, which after a load are those of the record.
    // StoreState must run first to bring them up to the camera's present pose.
    camera.StoreState();
    return camera.GetState();
}

// A pose away from a new camera's.
void Move(jrx::ControllableCamera& camera)
{
    // Every value is set away from the start, so a load that skips the pose cannot pass by finding
    // the defaults.
    camera.SetTranslation({-100.0f, -250.0f, -900.0f});
    camera.SetAngles({-45.0f, 3.0f, 120.0f, 0.0f});
    camera.SetZoom(75.0f);
}

TEST_F(CameraRecords, TheSavedTypeIsCurrentAgainAfterALoad)
{
    // `savedPrev` is selected first and `savedType` second. Selecting 7 after 0 records 7 itself
    // as the previous type, while selecting 1 after 6 leaves 6 there.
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
        // Another type is selected between save and load, so that the load has something to undo.
        // With the types in the table this is 5 each time.
        manager.SetCameraType(c.savedType == 5 ? 0 : 5);
        ASSERT_EQ(Load(manager, text), 0) << c.savedType;
        EXPECT_EQ(manager.GetCameraType(), c.savedType);
        EXPECT_EQ(manager.GetPrevType(), c.expectedPrev) << c.savedType;
        if (c.savedType == 7) {
            // The load must also make the camera current in the scene; restoring the type number
            // alone would not pass.
            EXPECT_EQ(TactGame::GetTactScene()->GetCurrentCamera(), manager.GetAutoCamera());
        }
    }
}

TEST_F(CameraRecords, TheBattleWithoutMinimapWritesThatPointerEmpty)
{
    const std::string text = Save(Manager());
    EXPECT_EQ(CountOf(text, "PTR 1"), 4) << text;
    EXPECT_EQ(CountOf(text, "PTR 0"), 1);
    // The search text joins PTR 0 to the cameraType line that follows, so it checks the position
    // of the empty pointer as well as its presence. Lines of the record end in CR and LF.
    EXPECT_NE(text.find("PTR 0\r\n  cameraType"), std::string::npos) << "the minimap camera is the last pointer";
    EXPECT_NE(text.find("currentAutoCamera AutoCamera RECORD"), std::string::npos);
    EXPECT_NE(text.find("freeCamera DebugCamera RECORD"), std::string::npos);
}

// The record holds cameraType and prevType twice. Each case cuts one of the four lines, counted
// from 0 by WithoutLine; only the loss of the second cameraType makes the load fail, with -2.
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
        // The manager leaves type 6 before each load, so finding 6 afterwards proves that the
        // remaining line was read.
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
    // The camera is moved off its starting pose, so a load that reset or recreated it would show
    // in the comparison at the end.
    Move(*debug);
    const std::vector<float> pose = CameraPose(*debug);
    std::string text = Save(manager);
    const size_t begin = text.find("PTR 1");
    const size_t end = text.find("END_OF_DebugCamera", begin);
    // Cuts from the first PTR 1 up to the line break after the first END_OF_DebugCamera and puts
    // PTR 0 there. The whole nested record goes with its pointer, so the next entry follows
    // directly.
    text.replace(begin, text.find('\n', end) - begin, "PTR 0");
    ASSERT_EQ(Load(manager, text), 0);
    // The address is compared, not just the pose: the manager and the scene must both still hold
    // the very same camera object.
    EXPECT_EQ(manager.GetDebugCamera(), debug);
    EXPECT_EQ(TactGame::GetTactScene()->GetScene()->GetCamera(manager.GetCameraIndexes()[0]), debug);
    EXPECT_EQ(CameraPose(*debug), pose);
}

TEST_F(CameraRecords, AManagerWithoutSceneCamerasCreatesAndOwnsTheCamerasItReads)
{
    CameraMng& manager = Manager();
    // An unusual zoom marks this camera, so the copy in the other manager can be recognised as
    // read from the record.
    manager.GetAutoCamera()->SetZoom(1234.0f);
    const std::string text = Save(manager);
    CameraMng fresh;  // its indexes name the debug camera for every type
    ASSERT_EQ(Load(fresh, text), 0);
    ASSERT_NE(fresh.GetAutoCamera(), nullptr);
    // Different addresses show that the second manager made a camera of its own and does not share
    // the scene's one.
    EXPECT_NE(fresh.GetAutoCamera(), manager.GetAutoCamera());
    EXPECT_EQ(fresh.GetAutoCamera()->GetZoom(), 1234.0f);
    ASSERT_NE(fresh.GetFreeCamera(), nullptr);
    // The minimap pointer was saved empty, so nothing is created for it.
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
    // The index stays at 10 because each removal moves the later lines up by one. Thirteen
    // removals from 23 lines leave the first ten, matching the count written in the header.
    for (int i = 0; i < 13; ++i) shortText = WithoutLine(shortText, "FLT", 10);
    jrx::ControllableCamera kept;
    const std::vector<float> pose = CameraPose(kept);
    ASSERT_EQ(Load(kept, shortText), 0);
    // This must be read before CameraPose, whose StoreState overwrites the ten loaded numbers. The
    // load itself succeeds; the short vector is held but not applied to the pose.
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
    // The look-at point is the negated translation, so -20 set above is read as 20 here.
    EXPECT_EQ(loaded.GetLookAt().y, 20.0f);
    EXPECT_EQ(loaded.GetRotation().z, 90.0f);
    EXPECT_EQ(loaded.GetZoom(), 800.0f);
}

// A camera saved in the middle of its glides and of its obstruction
// search, loaded into a new camera over the same ground: both go on the
// same, frame by frame, to the same end.
using AutoCameraUnderWay = CameraTest;

// What one frame of the automatic camera looks like from outside. Two cameras are in step when all
// these fields are equal; the floats are compared exactly, with no tolerance.
struct SCameraFrame {
    jrx::SVec3 lookAt, rotation, target;
    float zoom;
    bool lookAtMoving, zoomMoving, avoiding, saved;
    size_t candidates;
    int cursor;
    bool operator==(const SCameraFrame&) const = default;
};

SCameraFrame FrameOf(const AutoCamera& camera)
{
    // The values are matched to the members by position, so a change in the order of the struct's
    // fields must be repeated here.
    return {camera.GetLookAt(),         camera.GetRotation(),     camera.GetTargetLookAt(),
            camera.GetZoom(),           camera.IsLookAtMoving(),  camera.IsZoomMoving(),
            camera.IsAvoiding(),        camera.IsAnythingSaved(), camera.GetCandidates().size(),
            camera.GetCandidateCursor()};
}

// Compares the bytes of the matrices, which is stricter than comparing floats: 0 and -0 count as
// different.
bool SameView(const jrx::SMat4_4& a, const jrx::SMat4_4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(AutoCameraUnderWay, ALoadedCameraGoesOnAsTheSavedOne)
{
    struct SCase {
        const char* what;
        bool walled;
        int firstFrameMs;
    };
    const SCase cases[] = {{"a glide to a point over the ground, the ride and a zoom", false, 40},
                           {"the obstruction search and the view it turns to", true, 600}};
    for (const SCase& c : cases) {
        // Both cases share the fixture's world, so the ground of the first must be gone before the
        // wall of the second is set up.
        world.boxes.clear();
        world.triangles.clear();
        std::unique_ptr<AutoCamera> saved;
        if (c.walled) {
            // A wall 400 away across the view: the idle search runs over
            // several frames, then the camera turns to a view past it.
            saved = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 1000.0f);
            const jrx::SVec3 axis = ViewAxis(-40.0f, 0.0f);
            // The wall is a box along the axes, so it is placed across whichever horizontal axis
            // the view follows more closely.
            const bool alongX = std::fabs(axis.x) > std::fabs(axis.y);
            // The sign puts the wall in front of the camera's axis. For a positive direction the
            // box runs from 400 to 410; for a negative one from -410 to -400, where fmin and fmax
            // keep min below max.
            const float near = ((alongX ? axis.x : axis.y) > 0.0f ? 1.0f : -1.0f) * 400.0f;
            maptest::CollisionWorld::SBox wall;
            wall.min = {-20000.0f, -20000.0f, -5000.0f};
            wall.max = {20000.0f, 20000.0f, 5000.0f};
            (alongX ? wall.min.x : wall.min.y) = std::fmin(near, near * 1.025f);
            (alongX ? wall.max.x : wall.max.y) = std::fmax(near, near * 1.025f);
            world.boxes.push_back(wall);
        } else {
            AddGround(world, 0.0f);
            saved = MakeAutoCamera({0.0f, 0.0f, 120.0f}, -40.0f, 0.0f, 1000.0f);
            saved->LookAt({-1500.0f, -700.0f, 0.0f}, false);
            saved->Execute(jrx::SceneCamera::cmdZoomIn);
        }
        // One step before the save sets the movement or the search going, so the record has to
        // carry a state between start and end.
        saved->Update(c.firstFrameMs);
        const std::string text = Save(*saved);
        // Built with another look-at point, rotation and zoom, so any agreement after the load
        // comes from the record.
        auto loaded = MakeAutoCamera({300.0f, 300.0f, 0.0f}, -60.0f, 45.0f, 600.0f);
        ASSERT_EQ(Load(*loaded, text), 0) << c.what;
        EXPECT_EQ(FrameOf(*loaded), FrameOf(*saved)) << c.what;
        bool underWay = false;
        for (int frame = 0; frame < 40; ++frame) {
            // Read before the step, so the first pass sees the state that was saved. Without this
            // flag the test would also pass for a camera at rest, where there is nothing to
            // continue.
            underWay = underWay || saved->IsLookAtMoving() || saved->IsZoomMoving() || saved->IsRotationMoving() ||
                       !saved->GetCandidates().empty();
            // Both cameras get the same 40 ms steps, 1600 ms in all, and are compared after each
            // one, so a failure names the first frame at which they part.
            saved->Update(40);
            loaded->Update(40);
            ASSERT_EQ(FrameOf(*loaded), FrameOf(*saved)) << c.what << ", frame " << frame;
            ASSERT_TRUE(SameView(loaded->GetLastView(), saved->GetLastView())) << c.what << ", frame " << frame;
        }
        EXPECT_TRUE(underWay) << c.what << ": the camera was saved under way";
        // The closing comparison of the records also catches saved state that SCameraFrame does
        // not show.
        EXPECT_EQ(Save(*loaded), Save(*saved)) << c.what;
        if (c.walled) {
            EXPECT_TRUE(saved->IsAnythingSaved()) << "the search turned to a clear view";
        }
    }
}

TEST_F(AutoCameraUnderWay, ASearchCursorOutsideTheTableStartsTheSearchOver)
{
    auto camera = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 1000.0f);
    const std::string text = Save(*camera);
    // All three cursors load as 0 with result 0: a bad cursor costs the search its progress but
    // does not refuse the save.
    for (const char* cursor : {"candidateCursor INT 51", "candidateCursor INT -1", "candidateCursor INT 2147483647"}) {
        const std::string damaged = Replaced(text, "candidateCursor INT 0", cursor);
        ASSERT_NE(damaged, text);
        auto loaded = MakeAutoCamera({0.0f, 0.0f, 0.0f}, -40.0f, 0.0f, 1000.0f);
        ASSERT_EQ(Load(*loaded, damaged), 0) << cursor;
        EXPECT_EQ(loaded->GetCandidateCursor(), 0) << cursor;
        // Nothing is compared after these long steps. They run the camera on from the loaded
        // cursor, where an index outside the table would do its harm.
        loaded->Update(600);
        loaded->Update(600);
    }
}

}  // namespace
}  // namespace cameratest
