// A soldier's model in a real battle scene: the body parts an eye point
// sees (the line-of-sight test to each of the six part helpers), parts cut
// off by what lies between, the units that have no parts to see, the
// model shown again after it was hidden and the fire point of empty hands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/VisibleBodyParts.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/support/SoldierBattleGL.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

// A collision object that blocks every segment ending below `belowZ`.
class LowWall : public jrx::SceneNode {
public:
    explicit LowWall(float height) : belowZ(height) {}
    jrx::SceneNode* SegmentTest(const jrx::SVec3& from, const jrx::SVec3& to, jrx::SVec3& bestPoint, jrx::SVec3&, int&,
                                int&) override
    {
        if (to.z >= belowZ) return nullptr;
        bestPoint = (from + to) * 0.5f;
        return this;
    }
    jrx::SceneNode* SegmentTestFiltered(const jrx::SVec3& start, const jrx::SVec3& end, jrx::SVec3& bestPoint,
                                        jrx::SVec3& bestNormal, int& bestMaterial, const std::vector<int>*,
                                        int& word) override
    {
        return SegmentTest(start, end, bestPoint, bestNormal, bestMaterial, word);
    }

    float belowZ;
};

class BodyPartsGL : public battletest::SoldierBattleGL {
protected:
    static jrx::SVec3 PartAt(const TactUnit& unit, int part)
    {
        jrx::SVec3 at{0.0f, 0.0f, 0.0f};
        unit.GetModel()->GetHelperPosition(CUnitModel::kPartHelpers[static_cast<size_t>(part)], at);
        return at;
    }
    // A collision object under the scene's root (the root owns it).
    void AddBlocker(jrx::SceneNode* object)
    {
        jrx::UScene& scene = *TactGame::GetTactScene()->GetScene();
        scene.GetRoot()->AddChild(object, nullptr, false);
        scene.AddCollisionNode(object);
    }
};

TEST_F(BodyPartsGL, EachPartWithAClearLineIsSeen)
{
    TactUnit& soldier = Soldier(2, 2);
    for (int part = 0; part < CUnitModel::kPartCount; ++part)
        ASSERT_GE(soldier.GetModel()->GetPartIndex(static_cast<CUnitModel::EPart>(part)), 0) << part;
    const jrx::SVec3 eyes = soldier.GetPosition() + jrx::SVec3{300.0f, 0.0f, 170.0f};
    EXPECT_EQ(VisibleBodyParts(eyes, &soldier), 0x3F);

    // The legs lie lowest: a wall that cuts every line ending below the
    // middle between legs and body leaves the four upper parts.
    const float legs = PartAt(soldier, CUnitModel::kLeftLeg).z;
    const float body = PartAt(soldier, CUnitModel::kBody).z;
    ASSERT_LT(legs, body);
    AddBlocker(new LowWall((legs + body) * 0.5f));
    EXPECT_EQ(VisibleBodyParts(eyes, &soldier), 0x0F);
}

TEST_F(BodyPartsGL, UnitsWithoutAPlacedModelShowNothing)
{
    TactUnit& soldier = Soldier(2, 2);
    const jrx::SVec3 eyes = soldier.GetPosition() + jrx::SVec3{300.0f, 0.0f, 170.0f};
    EXPECT_EQ(VisibleBodyParts(eyes, nullptr), 0);
    soldier.Unplace();
    EXPECT_EQ(VisibleBodyParts(eyes, &soldier), 0) << "not placed";
    TactUnit bare(7, nullptr, "no record", -1);
    bare.placed = true;
    EXPECT_EQ(VisibleBodyParts(eyes, &bare), 0) << "a model without a body node has no part helpers";
}

TEST_F(BodyPartsGL, TheModelShowsAgainAndEmptyHandsFireFromTheBody)
{
    TactUnit& soldier = Soldier(2, 2);
    EXPECT_TRUE(soldier.IsModelShown());
    soldier.GetModel()->Hide();
    EXPECT_FALSE(soldier.IsModelShown());
    soldier.ShowModel();
    EXPECT_TRUE(soldier.IsModelShown());

    const jrx::SceneNode* body = soldier.GetModel()->GetBody().GetNode();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(soldier.GetWeaponFireHelper(TactUnit::kWeaponHand, 0), body) << "no weapon model: the body's helper";
    jrx::SVec3 expected, fire;
    ASSERT_TRUE(TactGame::GetTactScene()->GetHelperPosition(body, "point-f", expected));
    soldier.GetWeaponFirePoint(fire, TactUnit::kWeaponHand, 0);
    EXPECT_LT((fire - expected).Length(), 0.01f);
}

}  // namespace
