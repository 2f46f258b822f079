// The input controller's selection rectangle over a humanoid body of the
// test skeleton seen from the side: either of its reference points, the
// head bone or the feet, inside the rectangle picks the unit.
#include <gtest/gtest.h>

#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/animation/TactWorld.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/UnitMng.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"

namespace animtest {
namespace {

constexpr int32_t kRectanglePickWidth = 800, kHeight = 600;
constexpr int32_t kHalfBox = 6;

class RectanglePick : public TactWorld {
protected:
    void SetUp() override
    {
        TactWorld::SetUp();
        game.controlState.SetWindowSize(kRectanglePickWidth, kHeight);
        // Standing on (10, 10), a player slot, in the unit manager's list.
        AddPlan(kActionWait, 100, Field(10, 10), Field(10, 10), 0);
        Enter(0);
        Run(0, 500, 50);
        unit->slot = 0;
        std::vector<std::unique_ptr<TactUnit>>& list = game.GetUnitMng()->units;
        ASSERT_TRUE(list.empty());
        list.push_back(std::move(unit));
        soldier = list.back().get();

        // A camera 600 units south of the unit at its middle height, looking north.
        TactScene& scene = *game.CreateTactScene();
        scene.CreateScene(false);
        const jrx::SVec3 at = soldier->GetPosition() + jrx::SVec3{0.0f, 0.0f, 90.0f};
        auto* camera = new jrx::SceneCamera;
        camera->LookAt(at + jrx::SVec3{0.0f, -600.0f, 0.0f}, at, {0.0f, 0.0f, 1.0f});
        ASSERT_GE(scene.AddCameraAndSelect(camera), 0);
        camera->Apply();
        camera->UpdateFrustum();
    }
    void TearDown() override
    {
        std::vector<std::unique_ptr<TactUnit>>& list = game.GetUnitMng()->units;
        if (!list.empty()) {
            unit = std::move(list.back());
            list.pop_back();
        }
        TactWorld::TearDown();
    }
    // The window pixel of a world point, y from the top edge.
    static void Pixel(const jrx::SVec3& point, int32_t& x, int32_t& y)
    {
        float fx = -1.0f, fy = -1.0f, depth = 0.0f;
        TactGame::GetEngineScene()->ProjectToScreen(point, fx, fy, depth);
        x = static_cast<int32_t>(fx * kRectanglePickWidth);
        y = kHeight - static_cast<int32_t>(fy * kHeight);
    }
    // A rectangle drag of the select button around pixel (x, y).
    void DragAround(int32_t x, int32_t y)
    {
        TactControlState& control = game.controlState;
        control.OnActionPressed(94, x - kHalfBox, y - kHalfBox);
        control.OnCursorMoved(96, x + kHalfBox, y + kHalfBox);
        control.OnActionReleased(94, x + kHalfBox, y + kHalfBox);
    }

    TactUnit* soldier = nullptr;
};

TEST_F(RectanglePick, EitherReferencePointInsideTheRectanglePicks)
{
    jrx::SVec3 head, feet;
    subject->GetHeadPosition(head);
    subject->GetGroundPosition(feet);
    ASSERT_GT(head.z - feet.z, 100.0f) << "a standing body";
    int32_t headX = 0, headY = 0, feetX = 0, feetY = 0;
    Pixel(head, headX, headY);
    Pixel(feet, feetX, feetY);
    ASSERT_GT(feetY - headY, 4 * kHalfBox) << "the head shows well above the feet";

    const CSelection& selection = *game.GetSelection();
    const std::vector<int32_t> picked{soldier->id};
    DragAround(feetX, feetY);
    EXPECT_EQ(selection.unitsIds, picked) << "head outside, feet inside";
    game.GetUnitMng()->ClearSelection();
    DragAround(headX, headY);
    EXPECT_EQ(selection.unitsIds, picked) << "head inside, feet outside";
    game.GetUnitMng()->ClearSelection();
    DragAround(feetX, (feetY + headY) / 2);
    EXPECT_TRUE(selection.unitsIds.empty()) << "the middle of the body is no reference point";
}

}  // namespace
}  // namespace animtest
