// The body parts an eye point sees of a soldier standing in a real battle
// scene: the line-of-sight test to each of the six part helpers of its
// model, parts cut off by what lies between, and the units that have no
// parts to see.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/VisibleBodyParts.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

constexpr const char* kConfig = "maps/d1/base.cfg";
constexpr const char* kSoldierBody = "units/models/humans/combat_suit.txt";
constexpr const char* kSoldierAnimations = "units/anims/VyxHumanoid/computed.txt";

const char* const kMap = R"(CONFIG_VERSION 16
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT
      NAME ground XSIZE 400 YSIZE 300 ZSIZE 10 LEVELS 1
      MODELS
        MDL_VARIANT MODEL "maps/d1/floor.mdl" END_OF_MDL_VARIANT
      END_OF_MODELS
    END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE base 1 0 1 LOGICAL_TYPE Ground
      NODE NAME ground SUBCOMPONENTS END_OF_SUBCOMPONENTS END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
CAMERA_LIMITS
  BBOX_FROM 0 0 -100
  BBOX_TO 400 300 300
  ZOOM_RANGE 800 2500
  ANGLE_RANGE 30 60
END_OF_CAMERA_LIMITS
)";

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

class BodyPartsGL : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        files->RegisterGroundBlend();
        files->Model("maps/d1/floor.mdl", {{mapfixture::Quad(0, 0, 400, 300, 0.0f), "ground_sand"}});
        files->Write(kConfig, kMap);
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
        battletest::AddBattleRows(*data);
        SubSubrace& man = data->subrace.list[unittest::kMan];
        man.g_animationsid.Assign(kSoldierAnimations);
        SubArmour& body = man.ListOfArmour.emplace_back();
        body.armourTemplateIndex = itemtest::kCombatArmour;
        body.g_modelid.Assign(kSoldierBody);
        CBasicAnimSystem::Create(false);
        items = std::make_unique<CItemManager>();
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kConfig);
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->CreateManagers(0);
        game->LoadMap(kConfig, mission.dayTime);
        ASSERT_TRUE(TactGame::GetTactScene() && TactGame::GetTactScene()->GetScene());
    }
    void TearDown() override
    {
        game.reset();
        records.clear();
        items.reset();
        CBasicAnimSystem::Destroy();
        DestroySharedData();
        files.reset();
        GameSceneWorld::TearDown();
    }

    // A soldier in combat armour standing on field (x, y), its model in the scene.
    TactUnit& Soldier(int x, int y)
    {
        records.push_back(unittest::MakeBareUnit(unittest::kMan));
        EXPECT_TRUE(records.back()->EquipArmour(itemtest::kCombatArmour));
        TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "soldier", -1);
        EXPECT_TRUE(unit.Place(SFieldId{x, y, 0}, 2, false, false));
        unit.UpdateAnimation();
        return unit;
    }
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

    std::unique_ptr<mapfixture::MapFiles> files;
    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    CMission mission;
    std::unique_ptr<TactGame> game;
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

}  // namespace
