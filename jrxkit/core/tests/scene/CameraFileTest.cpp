/*
 * Loads camera blocks from text, saves them again and checks that poses, field of view and
 * playback state come through, then exercises locking, viewport handling and playback of a bare
 * SceneCamera. Two helpers form the round trip: one saves a camera to text without its type line,
 * the other parses such text into a camera. Angles are in radians in the file and in degrees in
 * the camera, so each trip converts both ways. Load returns 0 on success and -1 on a damaged
 * block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace jrx {
namespace {

// A camera file as the content tools write it: a three-key flight, the
// field of view in radians (horizontal).
const char kFlight[] =
    "CAMERA \"flyby\"\n"
    "EXPORT_VERSION 4.5\n"
    "SOURCE_FILE \"scene.max\"\n"
    "PLAY_TIME 3000\n"
    "POS 100 -200 300\n"
    "ROTAXIS 0 0.6 0.8\n"
    "ROTANGLE 0.5\n"
    "FOV 1.2\n"
    "PERSPECTIVE TRUE\n"
    "CAMERA_ANIMATION\n"
    "CAMERA_ANIM_START 0\n"
    "CAMERA_ANIM_END 2\n"
    "CAMERA_ANIM_COUNT 3\n"
    "CAMERA_SETTINGS 0\n POS 10 20 30\n ROTAXIS 1 0 0\n ROTANGLE 0.25\nCAMERA_SETTINGS_END\n"
    "CAMERA_SETTINGS 1\n POS -5 7 9\nCAMERA_SETTINGS_END\n"
    "CAMERA_SETTINGS 2\n ROTAXIS 0 0 1\n ROTANGLE 1.5\nCAMERA_SETTINGS_END\n"
    "END_OF_CAMERA_ANIMATION\n"
    "END_OF_CAMERA \"flyby\"\n";

// The buffer is copied with its explicit size, so it need not end in a zero byte. The returned
// text starts after the first line break and can go straight into LoadTextCameraFile.
std::string SaveTextCameraFile(SceneCamera& camera)
{
    CMemSaveStream out(false);
    camera.Save(out);
    const std::string text(out.GetBuffer(), size_t(out.GetSize()));
    // Streams over memory take no header: drop the type line.
    EXPECT_EQ(text.rfind("#!TXT#CAMERA#", 0), 0u);
    return text.substr(text.find('\n') + 1);
}

// The stream is built over the caller's string, which lives until the call ends, and is deleted on
// return.
int LoadTextCameraFile(SceneCamera& camera, const std::string& text)
{
    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    return camera.Load(*in);
}

// The count is asserted first because the loop indexes both animations by the key count of the
// first. A fatal failure here leaves only this helper; the calling test goes on. The tolerance of
// 2e-4 absorbs the rounding of numbers written as text.
void ExpectSameKeys(const Animation& a, const Animation& b)
{
    ASSERT_EQ(a.GetKeyCount(), b.GetKeyCount());
    for (int k = 0; k < a.GetKeyCount(); ++k)
        EXPECT_TRUE(a.GetKeyAt(k).EqualsWithin(b.GetKeyAt(k), 2e-4f)) << "key " << k;
}

TEST(CameraFile, FlightAndFieldOfViewSurviveTwoSaves)
{
    SceneCamera first;
    ASSERT_EQ(LoadTextCameraFile(first, kFlight), 0);
    EXPECT_STREQ(first.GetName().CStr(), "flyby");
    EXPECT_EQ(first.GetPlayTime(), 3000);
    EXPECT_EQ(first.GetKeyCount(), 3);
    ASSERT_NE(first.GetAnimation(), nullptr);
    ASSERT_EQ(first.GetAnimation()->GetKeyCount(), 3);
    // 1.2 radians times 57.295776 is about 68.755 degrees.
    EXPECT_NEAR(first.GetHorizontalFov(), 1.2f * 57.295776f, 1e-3f);
    // Key 1 keeps key 0's axis and angle, key 2 key 1's position.
    SVec3 eye;
    // The first three entries are the axis and the last one is the angle in degrees. Key 1 names
    // no rotation, so its angle is key 0's 0.25 radians, about 14.32 degrees; key 2 names no
    // position, so its z is key 1's 9.
    float rotation[4];
    first.GetAnimation()->GetKeyPose(1, eye, rotation);
    EXPECT_NEAR(eye.x, -5.0f, 1e-3f);
    EXPECT_NEAR(rotation[3], 0.25f * 57.295776f, 1e-3f);
    first.GetAnimation()->GetKeyPose(2, eye, rotation);
    EXPECT_NEAR(eye.z, 9.0f, 1e-3f);
    EXPECT_NEAR(rotation[2], 1.0f, 1e-5f);

    SceneCamera second;
    ASSERT_EQ(LoadTextCameraFile(second, SaveTextCameraFile(first)), 0);
    // A second trip shows errors that one trip could hide, such as an angle converted once too
    // often. Both copies are compared with the first camera rather than with each other, so slow
    // drift counts as well.
    SceneCamera third;
    ASSERT_EQ(LoadTextCameraFile(third, SaveTextCameraFile(second)), 0);
    for (const SceneCamera* copy : {&second, &third}) {
        EXPECT_EQ(copy->GetKeyCount(), 3);
        ExpectSameKeys(*first.GetAnimation(), *copy->GetAnimation());
        EXPECT_NEAR(copy->GetVerticalFov(), first.GetVerticalFov(), 1e-3f);
        // The matrix pointer can be null for a camera without a pose, so it is asserted before it
        // is dereferenced.
        ASSERT_NE(copy->GetViewMatrix(), nullptr);
        EXPECT_TRUE(copy->GetViewMatrix()->EqualsWithin(*first.GetViewMatrix(), 2e-3f));
    }
}

TEST(CameraFile, AngleWithoutPositionOrAxisUsesOriginAndZ)
{
    SceneCamera camera;
    // 1.5707964 radians are 90 degrees. With the origin as position the view matrix has no
    // translation, so it must equal the plain rotation about Z.
    ASSERT_EQ(LoadTextCameraFile(camera, "CAMERA \"c\" ROTANGLE 1.5707964 END_OF_CAMERA \"c\""), 0);
    ASSERT_NE(camera.GetViewMatrix(), nullptr);
    SMat4_4 expected;
    expected.SetRotationDeg(90.0f, {0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(camera.GetViewMatrix()->EqualsWithin(expected, 1e-5f));

    // A field of view alone gives no pose. Loading still succeeds, but the view matrix stays null,
    // so callers have to test for it.
    SceneCamera plain;
    ASSERT_EQ(LoadTextCameraFile(plain, "CAMERA \"c\" FOV 1 END_OF_CAMERA \"c\""), 0);
    EXPECT_EQ(plain.GetViewMatrix(), nullptr);
}

TEST(CameraFile, DamagedBlocksFailAndUnlock)
{
    // The cases run from input without a valid start, through a cut value, a missing end mark and
    // an unknown keyword, to faults inside a key block. The last one is complete in form, but FOV
    // is not accepted within CAMERA_SETTINGS.
    const char* const blocks[] = {
        "",
        "NOT_A_CAMERA \"c\"",
        "CAMERA",
        "CAMERA \"c\" POS 1 2",
        "CAMERA \"c\" PLAY_TIME 5",
        "CAMERA \"c\" BOGUS 1 END_OF_CAMERA \"c\"",
        "CAMERA \"c\" CAMERA_ANIMATION CAMERA_SETTINGS 0 POS 1 2 3",
        "CAMERA \"c\" CAMERA_ANIMATION CAMERA_SETTINGS 0 FOV 1 CAMERA_SETTINGS_END",
    };
    for (const char* block : blocks) {
        SceneCamera camera;
        EXPECT_EQ(LoadTextCameraFile(camera, block), -1) << block;
        // The error path has to release the lock too: a camera left locked would refuse its later
        // commands.
        EXPECT_FALSE(camera.IsLocked()) << block;
    }
}

TEST(CameraFile, CurrentBlockWritesOnlyWhatDiffers)
{
    SceneCamera camera;
    // A camera in its default state writes nothing at all, not even an empty block.
    CMemSaveStream quiet(false);
    camera.SaveCurrent(quiet);
    EXPECT_EQ(quiet.GetSize(), 0);

    camera.SetPlaying(true);
    camera.SetForward(false);
    CMemSaveStream out(false);
    camera.SaveCurrent(out);
    const std::string text(out.GetBuffer(), size_t(out.GetSize()));
    EXPECT_NE(text.find("FORWARD FALSE"), std::string::npos);
    EXPECT_EQ(text.find("CURRENT_TICK"), std::string::npos);
    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    // A fresh camera already holds the defaults, so the values left out of the text, such as the
    // tick, need no entry to match.
    SceneCamera back;
    ASSERT_EQ(back.LoadCurrent(*in), 0);
    EXPECT_TRUE(back.IsPlaying());
    EXPECT_FALSE(back.IsForward());
}

TEST(SceneCamera, LockedCameraRunsNothingButTheLock)
{
    // Counts what gets past the lock. OnCommand stands for the general hook and YawPlus for one
    // concrete action, so the test can tell refusal from a command that merely does nothing.
    struct Counting : SceneCamera {
        int calls = 0;
        uint8_t YawPlus() override
        {
            ++calls;
            return 0;
        }
        uint8_t OnCommand(int) override
        {
            ++calls;
            return 0;
        }
    } camera;
    camera.Execute(SceneCamera::cmdSetLocked, nullptr, 0, 0, 0.0f, true);
    // Starts the count after the locking command, which may itself have passed through OnCommand.
    camera.calls = 0;
    // The range is written out as 0 to 39, so a command with a higher code is not covered until
    // the bound is raised. Execute answers 1 for a refused command.
    for (int code = 0; code <= 39; ++code) {
        if (code != SceneCamera::cmdSetLocked) {
            EXPECT_EQ(camera.Execute(code), 1) << code;
        }
    }
    EXPECT_EQ(camera.calls, 0);
    camera.Execute(SceneCamera::cmdSetLocked, nullptr, 0, 0, 0.0f, false);  // OnCommand
    EXPECT_EQ(camera.Execute(SceneCamera::cmdYawPlus), 0);                  // OnCommand, YawPlus
    // One call comes from unlocking and two from the yaw command, which runs the hook and then the
    // action.
    EXPECT_EQ(camera.calls, 3);
}

TEST(SceneCamera, ApplyKeepsTheAspectOfAViewportWithoutHeightAndPlaysTheFlight)
{
    FakeCameraHost host;
    SceneCamera camera;
    // Entries 2 and 3 are width and height. A height of 0 would make the aspect a division by
    // zero, so the camera keeps 4:3 and still builds a finite projection. With 640 by 320 the
    // aspect becomes 2 and a second projection is built; the third Apply finds nothing changed.
    host.viewport[2] = 640.0f;
    host.viewport[3] = 0.0f;
    camera.Apply();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 4.0f / 3.0f);
    EXPECT_TRUE(std::isfinite(host.projection.m[0]));
    host.viewport[3] = 320.0f;
    camera.Apply();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
    EXPECT_EQ(host.projectionsBuilt, 2);
    camera.Apply();
    EXPECT_EQ(host.projectionsBuilt, 2);  // cached

    camera.SetPlayTime(100);
    camera.SetPlaying(true);
    // Playback stops at its ends instead of wrapping round: 150 ms into a flight of 100 gives tick
    // 100, not 50. Backwards, 500 ms from there stop at 0.
    camera.Update(150);
    EXPECT_EQ(camera.GetCurrentTick(), 100);
    EXPECT_FLOAT_EQ(camera.GetCurrentFrame(), 1.0f);
    camera.SetForward(false);
    camera.Update(500);
    EXPECT_EQ(camera.GetCurrentTick(), 0);
}

}  // namespace
}  // namespace jrx
