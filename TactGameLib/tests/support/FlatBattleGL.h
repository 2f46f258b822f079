#pragma once
// A battle loaded from a one-component map (a 400 x 300 floor at height 0,
// or the one Floor gives) in a real scene of the packed game data, with the
// unit database and the test battle's rows. AddTables adds a test's own rows and files before the
// battle's rows; ReleaseTables lets go of what they made before the
// database goes. Needs a GL context.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {

class FlatBattleGL : public scene_test::GameSceneWorld {
protected:
    static constexpr const char* kConfig = "maps/d1/base.cfg";

    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        files->RegisterGroundBlend();
        files->Model("maps/d1/floor.mdl", {{Floor(), "ground_sand"}});
        files->Write(kConfig, kMap);
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        AddTables();
        battletest::AddBattleRows(*data);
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
        ReleaseTables();
        DestroySharedData();
        files.reset();
        GameSceneWorld::TearDown();
    }
    // The walking surface over 0..400 x 0..300.
    virtual mapfixture::MeshMaker Floor() const { return mapfixture::Quad(0, 0, 400, 300, 0.0f); }
    virtual void AddTables() {}
    virtual void ReleaseTables() {}

    TactScene& Scene() const { return *TactGame::GetTactScene(); }

    std::unique_ptr<mapfixture::MapFiles> files;
    CSharedData* data = nullptr;
    CMission mission;
    std::unique_ptr<TactGame> game;

private:
    static constexpr const char* kMap = R"(CONFIG_VERSION 16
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
};

}  // namespace battletest
