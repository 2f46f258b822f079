// A soldier's blob shadows drawn on a slope of the battle ground, at its
// foot and at its top: seen from straight above, the ground is darker where
// each low body part's shadow lies, at its downhill and its uphill end, than
// in the same frame drawn without the shadows, and the ground beside the
// soldier is not; each shadow lies in the ground's plane and darkens the
// ground by its opacity. The floor draws
// in its own layer, as a map's ground does: the shadows come after it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/support/SoldierBattleGL.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/animation/UnitModel.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "TactGameLib/tests/support/MeshLeaves.h"

namespace {

constexpr float kRise = 0.5f;  // of the ramp per unit along x
constexpr float kEyeHeight = 600.0f;
// The ground points looked at lie this far along the slope from a part,
// inside its 32-wide shadow.
constexpr float kAlongSlope = 9.0f;
// A shadow of less opacity than this is too faint to tell from the ground.
constexpr float kDarkShadow = 0.2f;

int Brightness(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return rgba[0] + rgba[1] + rgba[2];
}

using battletest::ForMeshLeaves;

class SlopedShadowsGL : public battletest::SoldierBattleGL {
protected:
    mapfixture::MeshMaker Floor() const override { return mapfixture::Ramp(0, 0, 400, 300, 0.0f, 400.0f * kRise); }
    void SetUp() override
    {
        SoldierBattleGL::SetUp();
        // The floor's own material has no texture to draw with: the ground
        // is drawn plain grey, for the shadows to darken.
        const int grey = ColourMaterial(0.7f, 0.7f, 0.7f, "lit ground");
        ForMeshLeaves(Scene().GetScene()->GetRoot(), [grey](jrx::SceneDummyModelLeaf& leaf) {
            static_cast<jrx::SceneModelLeaf&>(leaf).SetConstantsSpace(false, false, false);
            leaf.SetMaterial(grey, false);
        });
    }

    // A camera straight above `target`, world x to the right and y up in
    // the frame, seeing about two units a pixel.
    void LookDownAt(const jrx::SVec3& target)
    {
        auto* eye = new jrx::SceneCamera;
        eye->SetDepthRange(10.0, 2000.0);
        eye->SetVerticalFov(9.0f);
        eye->LookAt(target.x, target.y, target.z + kEyeHeight, target.x, target.y, target.z, 0.0f, 1.0f, 0.0f);
        Scene().SelectCamera(eye);
        camera = eye;
        lookedAt = target;
    }
    // The pixel (GL's rows, from the bottom) a world point shows at.
    void Project(const jrx::SVec3& point, int& x, int& y) const
    {
        float xScale = 0.0f, yScale = 0.0f;
        camera->GetProjectionScales(&xScale, &yScale);
        const float depth = lookedAt.z + kEyeHeight - point.z;
        x = static_cast<int>(scene_test::kWidth * 0.5f * (1.0f + xScale * (point.x - lookedAt.x) / depth));
        y = static_cast<int>(scene_test::kHeight * 0.5f * (1.0f + yScale * (point.y - lookedAt.y) / depth));
    }
    // The brightness at each of the points in a frame of the scene.
    std::vector<int> Frame(const std::vector<jrx::SVec3>& points)
    {
        glClearColor(0.0f, 0.0f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Scene().RenderFrame();
        std::vector<int> seen;
        for (const jrx::SVec3& point : points) {
            int x = 0, y = 0;
            Project(point, x, y);
            EXPECT_TRUE(x >= 0 && x < scene_test::kWidth && y >= 0 && y < scene_test::kHeight) << x << "," << y;
            seen.push_back(Brightness(x, y));
        }
        return seen;
    }
    static jrx::SVec3 OnGround(float x, float y) { return {x, y, x * kRise}; }

    jrx::SceneCamera* camera = nullptr;  // the scene's
    jrx::SVec3 lookedAt{0.0f, 0.0f, 0.0f};
};

TEST_F(SlopedShadowsGL, TheGroundIsDarkerUnderTheLowPartsAtBothEndsOfTheirShadows)
{
    for (const int column : {1, 6}) {
        TactUnit& soldier = Soldier(column, 3);
        SCOPED_TRACE(testing::Message() << "on column " << column);
        CUnitShadows& shadows = *soldier.GetShadows();
        ASSERT_FALSE(shadows.GetShadows().empty());
        shadows.Update();
        // The body would cover much of what lies under it from above.
        Scene().HideNode(soldier.GetModel()->GetBody().GetNode());

        const jrx::SVec3 body = soldier.GetPosition();
        std::vector<jrx::SVec3> under;
        for (const auto& shadow : shadows.GetShadows()) {
            jrx::SVec3 part;
            ASSERT_TRUE(
                Scene().GetHelperPositionByIndex(soldier.GetModel()->GetBody().GetNode(), shadow->GetHelper(), part));
            if (shadow->GetAlpha() < kDarkShadow) continue;
            ASSERT_FALSE(shadow->IsHidden());
            // Fitted to the slope: the shadow's up is the ground's normal.
            const jrx::SMat4_4& world = *TactScene::GetNodeMatrix(shadow->GetNode());
            jrx::SVec3 up;
            world.TransformNormal({0.0f, 0.0f, 1.0f}, up);
            EXPECT_NEAR(up.x, -kRise / std::sqrt(1.0f + kRise * kRise), 0.02f);
            EXPECT_NEAR(up.y, 0.0f, 0.02f);
            under.push_back(OnGround(part.x - kAlongSlope, part.y));
            under.push_back(OnGround(part.x + kAlongSlope, part.y));
        }
        ASSERT_FALSE(under.empty()) << "the legs' shadows are dark";
        std::vector<jrx::SVec3> points = under;
        points.push_back(OnGround(body.x - 45.0f, body.y + 40.0f));  // beside the soldier

        LookDownAt(body);
        const std::vector<int> shaded = Frame(points);
        shadows.HideSet();
        const std::vector<int> bare = Frame(points);
        shadows.ShowSet();
        for (size_t i = 0; i < under.size(); ++i)
            EXPECT_LT(shaded[i] + 30, bare[i]) << (i % 2 ? "uphill" : "downhill") << " end of shadow " << i / 2;
        EXPECT_GT(bare.back(), 30) << "the ground is lit";
        EXPECT_NEAR(shaded.back(), bare.back(), 6) << "beside the soldier";
        Scene().ShowNode(soldier.GetModel()->GetBody().GetNode());
    }
}

// Where a part's shadow lies alone, the ground keeps 1 - opacity of its
// light: the shadow blends with the ground rather than covering it.
TEST_F(SlopedShadowsGL, EachShadowDarkensTheGroundByItsOpacity)
{
    TactUnit& soldier = Soldier(3, 3);
    CUnitShadows& shadows = *soldier.GetShadows();
    shadows.Update();
    Scene().HideNode(soldier.GetModel()->GetBody().GetNode());
    const auto inside = [](const CUnitShadow& shadow, const jrx::SVec3& point) {
        jrx::SMat4_4 toLocal;
        TactScene::GetNodeMatrix(shadow.GetNode())->InverseAffine(toLocal);
        const jrx::SVec3 local = toLocal.TransformPoint(point);
        return std::fabs(local.x) < 16.0f && std::fabs(local.y) < 16.0f;
    };
    // The first of a few points of the shadow's square that lies in no
    // other shown shadow.
    const auto alone = [&](const CUnitShadow& shadow, jrx::SVec3& found) {
        const jrx::SMat4_4& world = *TactScene::GetNodeMatrix(shadow.GetNode());
        for (const float x : {0.0f, -8.0f, 8.0f})
            for (const float y : {0.0f, -8.0f, 8.0f}) {
                found = world.TransformPoint({x, y, 0.0f});
                bool single = true;
                for (const auto& other : shadows.GetShadows())
                    single = single && (other.get() == &shadow || other->IsHidden() || !inside(*other, found));
                if (single) return true;
            }
        return false;
    };
    std::vector<jrx::SVec3> points;
    std::vector<float> alphas;
    for (const auto& shadow : shadows.GetShadows()) {
        jrx::SVec3 point;
        if (shadow->IsHidden() || shadow->GetAlpha() < kDarkShadow || !alone(*shadow, point)) continue;
        points.push_back(point);
        alphas.push_back(shadow->GetAlpha());
    }
    ASSERT_GE(points.size(), 2u) << "shadows that lie alone somewhere";
    LookDownAt(soldier.GetPosition());
    const std::vector<int> shaded = Frame(points);
    shadows.HideSet();
    const std::vector<int> bare = Frame(points);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(shaded[i], bare[i] * (1.0f - alphas[i]), bare[i] * 0.05f) << "opacity " << alphas[i];
}

}  // namespace
