/*
 * Checks which keywords a camera writes for its current state, what a second camera takes back
 * from that text, and how turns add up over time. The tests drive the camera through setters,
 * Execute codes and Update, then compare matrices, pan and switches. Saving goes through one
 * helper that turns the stream into a string, so the same text can be searched or loaded again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/scene/FpfCamera.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace jrx {
namespace {

std::string SaveCurrentText(FpfCamera& camera)
{
    CMemSaveStream out(false);
    camera.SaveCurrent(out);
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

TEST(FpfCamera, StateAtRestHoldsTheTwoMatrices)
{
    FpfCamera camera;
    const std::string text = SaveCurrentText(camera);
    // The blank after CAMERA keeps the search from matching inside END_OF_FPF_CAMERA_CURRENT,
    // where an underscore follows the word.
    for (const char* keyword : {"DEF_CAMERA", "CAMERA ", "END_OF_FPF_CAMERA_CURRENT"})
        EXPECT_NE(text.find(keyword), std::string::npos) << keyword;
    for (const char* keyword : {"PAN", "MOVE_SPEED", "TURN_SPEED", "DRAG_ENABLED", "END_OF_CAMERA_CURRENT"})
        EXPECT_EQ(text.find(keyword), std::string::npos) << keyword;
}

TEST(FpfCamera, StateRoundTrip)
{
    FakeCameraHost host;
    FpfCamera camera;
    SMat4_4 placement;
    placement.SetRotationDeg(25.0f, {0.0f, 0.6f, 0.8f});
    placement.SetTranslation({1.0f, 2.0f, 3.0f});
    camera.SetMatrix(&placement);
    const SVec3 step{4.0f, 5.0f, 6.0f};
    camera.Execute(SceneCamera::cmdPan, &step, 0, 0, 0.0f, true);
    camera.Execute(SceneCamera::cmdYawPlus);
    camera.Execute(SceneCamera::cmdPanModeOff);
    // Gives the rotation something to store: at the -70 degrees a second expected below, 250 ms
    // make a turn of 17.5 degrees.
    camera.Update(250);
    camera.SetPlaying(true);
    const std::string text = SaveCurrentText(camera);

    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
    FpfCamera back;
    ASSERT_EQ(back.LoadCurrent(*in), 0) << text;
    EXPECT_TRUE(back.GetDefaultMatrix().EqualsWithin(placement, 1e-6f));
    EXPECT_TRUE(back.GetRotation().EqualsWithin(camera.GetRotation(), 1e-6f));
    EXPECT_EQ(back.GetPan(), camera.GetPan());
    EXPECT_EQ(back.GetAngularVelocity().x, -70.0f);
    EXPECT_FALSE(back.IsPanEnabled());
    EXPECT_TRUE(back.IsPlaying());
}

TEST(FpfCamera, TurnsAboutItsOwnAxesAndIgnoresZoom)
{
    FakeCameraHost host;
    FpfCamera camera;
    camera.SetAngularVelocity({90.0f, 0.0f, 0.0f});  // a quarter turn about the vertical view axis
    camera.Update(1000);
    camera.SetAngularVelocity({0.0f, 90.0f, 0.0f});  // then about the horizontal one
    camera.Update(1000);
    SMat4_4 expected, pitch;
    expected.SetRotationDeg(90.0f, {0.0f, 1.0f, 0.0f});
    pitch.SetRotationDeg(90.0f, {1.0f, 0.0f, 0.0f});
    expected *= pitch;  // pitch * yaw: turned about the camera's own axis
    EXPECT_TRUE(camera.GetRotation().EqualsWithin(expected, 1e-5f));

    const SMat4_4 before = camera.GetRotation();
    // Steps through the codes by number, so it depends on their order in the enum: a code added
    // between these two is executed here as well.
    for (int code = SceneCamera::cmdZoomBy; code <= SceneCamera::cmdSlowModeOff; ++code) camera.Execute(code, 2.0f);
    camera.SetAngularVelocity({0.0f, 0.0f, 0.0f});
    camera.Update(100);
    // With the angular velocity at zero, Update adds no turn, so a tolerance of 0 is enough to
    // show any effect of the codes.
    EXPECT_TRUE(camera.GetRotation().EqualsWithin(before, 0.0f));
    EXPECT_FALSE(camera.IsSlowMode());
}

}  // namespace
}  // namespace jrx
