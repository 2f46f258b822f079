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
#include "TactGameLib/tests/support/FloorBattle.h"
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
    static constexpr const char* kFloor = "maps/d1/floor.mdl";

    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        files->RegisterGroundBlend();
        files->Model(kFloor, {{Floor(), "ground_sand"}});
        files->Write(kConfig, FloorMap(kFloor, 400, 300));
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        AddTables();
        battletest::AddBattleRows(*data);
        game = LoadBattle(mission, kConfig);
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
};

}  // namespace battletest
