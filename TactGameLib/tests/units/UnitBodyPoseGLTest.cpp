// A soldier's body model follows its animated skeleton: standing on the
// ground, each body-part helper lies at the height of its bone (the feet
// near the ground, the body at the hips and chest, the head near the top
// of a man), and every part low enough carries a shown blob shadow.
#include <gtest/gtest.h>

#include <cmath>

#include "TactGameLib/tests/support/SoldierBattleGL.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/scene/SceneObject.h"

namespace {

struct SPartHeight {
    const char* helper;
    float low;  // above the unit's ground point
    float high;
};

// A standing man is about 180 high; the pelvis, where an unbound model's
// node sits, is about 90 up.
constexpr SPartHeight kStanding[] = {
    {"S_LEG_LEFT_0", -10.0f, 60.0f},  {"S_LEG_RIGHT_0", -10.0f, 60.0f},  {"S_BODY_0", 80.0f, 140.0f},
    {"S_HAND_LEFT_0", 60.0f, 150.0f}, {"S_HAND_RIGHT_0", 60.0f, 150.0f}, {"S_HEAD_0", 130.0f, 190.0f},
};

class UnitBodyPoseGL : public battletest::SoldierBattleGL {};

TEST_F(UnitBodyPoseGL, PartHelpersLieAtTheirBonesHeightsAndCastShadows)
{
    TactUnit& soldier = Soldier(3, 3);
    // The unit's position is its root bone's; its feet stand lower.
    jrx::SVec3 feet{0.0f, 0.0f, 0.0f};
    soldier.GetSubject()->GetGroundPosition(feet);
    const float ground = feet.z;
    ASSERT_NEAR(ground, 0.0f, 10.0f) << "on the floor";
    CUnitShadows& shadows = *soldier.GetShadows();
    shadows.Update();
    const jrx::SceneNode* body = soldier.GetModel()->GetBody().GetNode();
    ASSERT_NE(body, nullptr);
    for (const SPartHeight& part : kStanding) {
        SCOPED_TRACE(part.helper);
        jrx::SVec3 at{0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(Scene().GetHelperPosition(body, part.helper, at));
        EXPECT_GE(at.z - ground, part.low);
        EXPECT_LE(at.z - ground, part.high);
        if (part.helper == kStanding[5].helper) {
            jrx::SVec3 head{0.0f, 0.0f, -1000.0f};
            soldier.GetSubject()->GetHeadPosition(head);
            EXPECT_LT(std::fabs(at.z - head.z), 30.0f) << "the head helper rides on the head bone";
        }
        // The shadow that follows this helper.
        const CUnitShadow* cast = nullptr;
        for (const auto& shadow : shadows.GetShadows()) {
            jrx::SVec3 followed{0.0f, 0.0f, 0.0f};
            if (Scene().GetHelperPositionByIndex(body, shadow->GetHelper(), followed) &&
                std::fabs(followed.x - at.x) + std::fabs(followed.y - at.y) + std::fabs(followed.z - at.z) < 0.01f)
                cast = shadow.get();
        }
        ASSERT_NE(cast, nullptr);
        EXPECT_FALSE(cast->IsHidden());
        EXPECT_GT(cast->GetAlpha(), 0.0f);
    }
}

}  // namespace
