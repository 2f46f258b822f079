// The scene panel of the test equipment window driven with the mouse:
// turning by dragging with the right button, the pitch limits, zooming with
// the wheel, a release outside the panel, and camera files.
#include "VyxLib/windows/ScenePanel.h"

#include <gtest/gtest.h>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/EquipmentTestWnd.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "platform/window/Messages.h"

namespace {

constexpr char kCamera[] = "Game/Configs/Cameras/Equipment/camera_man.TXT";

class ScenePanelTest : public ::testing::Test {
protected:
    ScenePanelTest()
    {
        // The shared data is created before the window and its panel. The destructor body drops it
        // before the members go, so harness is still alive at that moment.
        CreateSharedData(nullptr);
        window = new wndtest::CTestEquipmentWnd(&harness.GetDesktop());
        panel = window->GetUnitScenePanel();
        wndtest::CWindowHarness::CentreOf(*panel, centreX, centreY);
    }
    ~ScenePanelTest() override { DestroySharedData(); }

    // Presses the right button at the panel's centre moved by (x0, y0),
    // moves by (x1, y1) from there and releases; a frame runs before the
    // release.
    void Drag(int x0, int y0, int x1, int y1)
    {
        harness.MouseTo(centreX + x0, centreY + y0);
        harness.GetDesktop().OnRButtonDown(plat::MK_RBUTTON);
        harness.MouseTo(centreX + x0 + x1, centreY + y0 + y1);
        // The frame between the move and the release lets the panel work on the drag while the
        // button is still down. Callers may read the angles and the dragging state straight after
        // Drag, since one more frame follows the release.
        harness.StepFrames(1);
        harness.GetDesktop().OnRButtonUp(0);
        harness.StepFrames(1);
    }
    VyxUScene& Scene() const { return *panel->GetSceneObject().GetScene(); }

    wndtest::CWindowHarness harness;
    wndtest::CTestEquipmentWnd* window = nullptr;  // the desktop's
    CScenePanel* panel = nullptr;
    int centreX = 0, centreY = 0;
};

TEST_F(ScenePanelTest, DraggingTurnsTheSceneAndTheNextDragGoesOn)
{
    ASSERT_NE(panel, nullptr);
    // Starting 50 to the left and moving 100 keeps both ends within 50 of the centre. The turn is
    // half a degree per unit of movement, so 100 gives a yaw of 50.
    Drag(-50, 0, 100, 0);
    EXPECT_FLOAT_EQ(panel->GetYaw(), 50.0f);
    EXPECT_FALSE(panel->IsDragging());
    // The yaw must also reach the scene: the root's local matrix has to equal a turn of 50 degrees
    // about the z axis, within a small tolerance for rounding.
    jrx::SMat4_4 expected;
    expected.SetRotationDeg(50.0f, jrx::SVec3{0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Scene().GetRoot()->GetLocalMatrix() &&
                Scene().GetRoot()->GetLocalMatrix()->EqualsWithin(expected, 0.0001f))
        << "the root turns about the vertical axis";
    // The same movement again adds its 50 degrees to those kept from the first drag. A drag that
    // started from zero would end at 50 instead of 100.
    Drag(-50, 0, 100, 0);
    EXPECT_FLOAT_EQ(panel->GetYaw(), 100.0f);
    EXPECT_FLOAT_EQ(panel->GetPitch(), 0.0f) << "tilting is off in the equipment window";
}

TEST_F(ScenePanelTest, ThePitchStopsAtItsLimits)
{
    panel->SetPitchEnabled(true);
    // A movement of 3 tilts by one degree. The 300 down would give 100 and stops at 45; the 300 up
    // would lead from there to -55 and stops at -15; the last 30 adds 10 and gives -5. That last
    // step also shows that the excess beyond a limit is not stored.
    Drag(0, -150, 0, 300);
    EXPECT_FLOAT_EQ(panel->GetPitch(), 45.0f);
    Drag(0, 150, 0, -300);
    EXPECT_FLOAT_EQ(panel->GetPitch(), -15.0f);
    Drag(0, 0, 0, 30);
    EXPECT_FLOAT_EQ(panel->GetPitch(), -5.0f);
}

TEST_F(ScenePanelTest, TheWheelNarrowsTheViewWithinItsLimits)
{
    ASSERT_TRUE(panel->AddCameraFromFile(kCamera));
    ASSERT_TRUE(panel->AddCameraFromFile(kCamera));
    // The second camera starts at the wide end of the range set below. The loop then checks both
    // cameras, since the wheel has to narrow every camera in the scene and not just the current
    // one.
    Scene().GetCamera(1)->SetHorizontalFov(20.0f);
    panel->SetFovRange(14.0f, 20.0f);
    ASSERT_TRUE(harness.Wheel("ScenePanelUnit", 4));
    for (int i = 0; i < Scene().GetCameraCount(); ++i)
        EXPECT_NEAR(Scene().GetCamera(i)->GetHorizontalFov(), 14.0f, 0.01f) << "camera " << i;
    // One notch the other way widens the view from the lower limit of 14 to 16. With zooming off,
    // the same notch must leave it at 16.
    ASSERT_TRUE(harness.Wheel("ScenePanelUnit", -1));
    EXPECT_NEAR(Scene().GetCurrentCamera()->GetHorizontalFov(), 16.0f, 0.01f);
    panel->SetZoomEnabled(false);
    ASSERT_TRUE(harness.Wheel("ScenePanelUnit", -1));
    EXPECT_NEAR(Scene().GetCurrentCamera()->GetHorizontalFov(), 16.0f, 0.01f) << "zoom off";
}

TEST_F(ScenePanelTest, AReleaseOutsideEndsTheDragAtTheNextMove)
{
    harness.MouseTo(centreX, centreY);
    harness.GetDesktop().OnRButtonDown(plat::MK_RBUTTON);
    harness.MouseTo(centreX + 40, centreY);
    harness.StepFrames(1);
    ASSERT_TRUE(panel->IsDragging());
    // This point lies outside the panel, so the panel does not hear the release and still counts
    // as dragging. It finds out with the next move over it, now without the button, and keeps the
    // 20 degrees that the movement of 40 had earned.
    harness.MouseTo(5, 950);
    harness.GetDesktop().OnRButtonUp(0);
    EXPECT_TRUE(panel->IsDragging()) << "the release went elsewhere";
    harness.MouseTo(centreX, centreY);
    EXPECT_FALSE(panel->IsDragging());
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(panel->GetYaw(), 20.0f) << "the turn is kept";
}

TEST_F(ScenePanelTest, ACameraFileThatFailsKeepsTheCurrentCamera)
{
    ASSERT_TRUE(panel->AddCameraFromFile(kCamera));
    const int current = Scene().GetCurrentCameraIndex();
    // A missing file and a null name are both refused with false. Neither may add a camera or move
    // the current index, so the one camera loaded before stays in use.
    EXPECT_FALSE(panel->AddCameraFromFile("Game/Configs/Cameras/Equipment/missing.TXT"));
    EXPECT_FALSE(panel->AddCameraFromFile(nullptr));
    EXPECT_EQ(Scene().GetCurrentCameraIndex(), current);
    EXPECT_EQ(Scene().GetCameraCount(), 1);
    // The copy gets a scene object without a scene instead of sharing the panel's. It was not
    // handed to any window, so it is deleted here.
    CScenePanel* copy = static_cast<CScenePanel*>(panel->Clone());
    EXPECT_NE(&copy->GetSceneObject(), &panel->GetSceneObject()) << "a copy has a scene object of its own";
    EXPECT_EQ(copy->GetSceneObject().GetScene(), nullptr);
    delete copy;
}

}  // namespace
