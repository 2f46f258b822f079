// A battle set up from a mission through the real map generator, scene and
// managers: a components configuration of one Ground part whose floor
// height is a variant, with a logic-field file beside it and a campaign
// squad of two soldiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

// Sets up whole battles from a small map written into the test's file system and looks at what the
// managers hold afterwards. Battles start in two ways: Fight creates the managers and loads the
// map step by step with a chosen seed, while UnSuspend runs a new battle's full start, with squad,
// script and pause. Both read the fixture's one mission, so a test changes the mission or writes
// extra files before starting the battle. The floor's height tells which variant a seed drew.
constexpr const char* kConfig = "maps/m1/base.cfg";

// Three floors at heights 0, 20 and 40: the variant drawn decides the grid.
const char* const kMap = R"(CONFIG_VERSION 16
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT
      NAME ground XSIZE 400 YSIZE 300 ZSIZE 10 LEVELS 1
      MODELS
        MDL_VARIANT MODEL "maps/m1/floor0.mdl" END_OF_MDL_VARIANT
        MDL_VARIANT MODEL "maps/m1/floor20.mdl" END_OF_MDL_VARIANT
        MDL_VARIANT MODEL "maps/m1/floor40.mdl" END_OF_MDL_VARIANT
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

// The game only points to the mission, and the soldiers belong to the barracks, so both have to
// outlive each battle. A test may start several battles over the same mission and barracks.
class LoadMapTest : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        files->RegisterGroundBlend();
        // The names must match the model paths in the map text, and each floor lies at the height
        // in its name, so a height read from the grid identifies the variant.
        for (const int height : {0, 20, 40})
            files->Model("maps/m1/floor" + std::to_string(height) + ".mdl",
                         {{mapfixture::Quad(0, 0, 400, 300, float(height)), "ground_sand"}});
        files->Write(kConfig, kMap);
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        battletest::AddBattleRows(*data);
        barracks = std::make_unique<CBarracks>();
        CUnitSquad* squad = barracks->CreateNewSquad(tvk::CMLString("squad"));
        for (int slot = 0; slot < 2; ++slot) {
            // Releasing the pointer hands the soldier to the barracks; the squad then refers to
            // him by his index there, which is the last one just after he is added.
            barracks->AddUnit(unittest::MakeBareUnit(0).release());
            squad->AddUnit(barracks->Size() - 1, slot);
        }
        // UnSuspend is given no path, so the mission has to carry the configuration for the tests
        // that start that way.
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kConfig);
        mission.SetSquadId(0);
        game = std::make_unique<TactGame>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the set-up: the game goes first, while the soldiers,
        // shared data and map files it was built on still exist.
        game.reset();
        barracks.reset();
        DestroySharedData();
        files.reset();
        GameSceneWorld::TearDown();
    }

    // A new battle on the mission, its map drawn from `seed`.
    void Fight(uint32_t seed)
    {
        // Assigning alone would construct the new game before destroying the old one; the reset
        // keeps the two from existing together.
        game.reset();
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->CreateManagers(0);
        // The seed has to be on the mission before LoadMap, which draws the floor variant from it.
        mission.mapSeed = seed;
        game->LoadMap(kConfig, mission.dayTime);
    }
    // The grid as its text FIELD_MANAGER block.
    std::string FieldText() const
    {
        jrx::CMemSaveStream out(false);
        EXPECT_EQ(game->GetFieldMng()->WriteFieldManager(out, true), 0);
        return std::string(out.GetBuffer(), size_t(out.GetSize()));
    }
    // The floor is one flat quad over the whole map, so a single column speaks for all of them.
    float FloorHeight() const { return game->GetFieldMng()->Column(3, 3).data()->height; }

    std::unique_ptr<mapfixture::MapFiles> files;
    CSharedData* data = nullptr;
    std::unique_ptr<CBarracks> barracks;
    CMission mission;
    std::unique_ptr<TactGame> game;
};

TEST_F(LoadMapTest, TheMapIsBuiltWithItsManagers)
{
    // The areas file shares the configuration's path apart from the extension, and must be in
    // place before the map is loaded.
    files->Write("maps/m1/base.arm",
                 "AreasManager RECORD\n areas PARRAY 1\n  PTR 1\n  Area RECORD\n   fields ARRAY 0\n   END_OF_fields\n"
                 "   id STR \"patrol\"\n  END_OF_Area\n END_OF_areas\nEND_OF_AreasManager\n");
    Fight(7);
    TactScene* scene = game->GetTactScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->GetMapRootNode(), nullptr);
    FieldMng& grid = *game->GetFieldMng();
    // The ground of 400 by 300 gives 8 by 6 fields of 50.
    EXPECT_EQ(grid.Width(), 8);
    EXPECT_EQ(grid.Height(), 6);
    EXPECT_TRUE(grid.Column(3, 3).data()->passable);
    EXPECT_NE(grid.Column(3, 3).data()->passWord[0], 0) << "the pass words are computed";
    ASSERT_NE(game->GetNodesInfoMng()->GetRoot(), nullptr) << "the map objects come from the generator";
    EXPECT_EQ(game->GetCameraMng()->GetCameraType(), 0);
    EXPECT_EQ(game->minimapPath, "maps/m1/base.tga");
    EXPECT_NE(game->GetAreasMng()->GetArea("patrol"), nullptr) << "the map's areas file is read";
}

TEST_F(LoadMapTest, TheSameSeedRebuildsTheSameMap)
{
    Fight(7);
    const std::string first = FieldText();
    const float height = FloorHeight();
    Fight(7);
    EXPECT_EQ(FieldText(), first);
    uint32_t other = 8;
    // Tries seeds from 8 up and stops at the first that draws a different floor. One other seed
    // would not be enough, since with three variants it may well draw the same one.
    for (; other < 40 && FloorHeight() == height; ++other) Fight(other);
    EXPECT_NE(FloorHeight(), height) << "no other seed drew another floor";
    EXPECT_NE(FieldText(), first);
}

TEST_F(LoadMapTest, AnAqueductDefenceMarksTheFirstSoldierOnly)
{
    mission.type = mtAquaductAttack;
    Fight(7);
    // Both soldiers are counted, though only the one at index 0 gets the mark.
    EXPECT_EQ(game->missionAquaductDefenseCount, 2);
    EXPECT_TRUE(barracks->Get(0)->missionMarks[CVYXUnit::kAquaductDefence]);
    EXPECT_FALSE(barracks->Get(1)->missionMarks[CVYXUnit::kAquaductDefence]);
    // The mission type stays as it was; only the tutorial flag is added for the second battle, and
    // the mark is read from the second soldier, who had no aqueduct mark.
    mission.isTutorial = true;
    Fight(7);
    EXPECT_TRUE(barracks->Get(1)->missionMarks[CVYXUnit::kFirstExcavation]);
}

TEST_F(LoadMapTest, ANewBattleBringsTheSquadAndStartsPaused)
{
    // The script leaves a global behind as proof that init was called. Were it never run, the
    // global would be nil and read as false below.
    files->Write(TactGame::kTestScript, "function init() init_ran = true end");
    game->mission = &mission;
    game->UnSuspend();
    EXPECT_NE(mission.mapSeed, 0u);
    EXPECT_EQ(game->scriptFile, TactGame::kTestScript);
    TactSquad* player = game->GetSquadMng()->GetPlayerSquad();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->unitIds.size(), 2u);
    EXPECT_GE(game->GetSquadMng()->homingMissilesSquadIndex, -1);
    EXPECT_EQ(game->gameSpeed, 0);
    EXPECT_EQ(game->missionCount, 1);
    // The full start ends on another camera type than loading the map alone, which leaves type 0.
    EXPECT_EQ(game->GetCameraMng()->GetCameraType(), 7);
    lua_getglobal(game->GetScriptMng()->GetState(), "init_ran");
    EXPECT_TRUE(lua_toboolean(game->GetScriptMng()->GetState(), -1));
    // Takes the global pushed above off again, so the script's stack is left as it was found.
    lua_pop(game->GetScriptMng()->GetState(), 1);
}

// A new soldier has no plan beyond his first step, so the first tick's
// plan check asks the player for orders: a player who pauses on finished
// plans meets the battle running until then (each soldier selected in turn,
// the last one kept), any other player finds it paused, nobody asked.
TEST_F(LoadMapTest, ANewBattleRunsUntilThePlanCheckOnlyWhenFinishedPlansPause)
{
    // The options are never passed to the battle, yet its behaviour follows them, so they are kept
    // alive around both rounds and only the flag changes.
    ConfigFile tree;
    CGameOptions options(nullptr, &tree);
    for (const bool finishedPause : {true, false}) {
        SCOPED_TRACE(finishedPause);
        options.game->tact->events[teFinished].pause = finishedPause;
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->UnSuspend();
        EXPECT_EQ(game->running, finishedPause);
        const TactSquad* player = game->GetSquadMng()->GetPlayerSquad();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->unitIds.size(), 2u);
        // At least 1, so that the time moves forward on each frame even if the tick length is
        // zero.
        const int32_t tickLength = std::max(game->tickLength, 1);
        int32_t time = game->lastFrameTime;
        // Time starts from the game's own last frame and grows before each call, so even the first
        // update sees a full tick gone by.
        for (int frame = 0; frame < 20; ++frame) game->FrameUpdate(time += tickLength);
        EXPECT_FALSE(game->running);
        EXPECT_EQ(game->gameTick, 0) << "the check comes before the tick is counted";
        const TactUnit* asked = TactGame::GetSelection()->GetMainUnit();
        // With the pause on finished plans the last soldier asked stays selected, which is index 1
        // of two; otherwise -1 stands for an empty selection.
        EXPECT_EQ(asked ? asked->id : -1, finishedPause ? player->unitIds[1] : -1);
    }
}

}  // namespace
