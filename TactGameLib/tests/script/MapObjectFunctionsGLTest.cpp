// The door, component and patrol-node functions through Lua on the map
// objects' test map (a door "/entrance", a wall, the logic nodes "ground"
// and "house"): door states, component hit points and damage models.
#include <gtest/gtest.h>

#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "TactGameLib/tests/script/ScriptBattle.h"
#include "TactGameLib/units/SquadMng.h"
#include "jrxkit/core/scene/SceneModelNode.h"

namespace scripttest {
namespace {

// Stands on the map objects' world instead of ScriptBattle, so it has its own Eval and ExpectAll,
// which hand this game's script manager to the shared EvalIn and ExpectAllIn. Doors are made in
// SetUp, after the map exists, and every case starts with the door open.
class MapObjectFunctions : public nodestest::MapWorld {
protected:
    void SetUp() override
    {
        MapWorld::SetUp();
        game->GetDoorMng()->CreateDoors();
        game->GetDoorMng()->UpdateAllVisuals();
    }
    std::string Eval(const std::string& expression) { return EvalIn(*game->GetScriptMng(), expression); }
    void ExpectAll(std::initializer_list<SCase> cases) { ExpectAllIn(*game->GetScriptMng(), cases); }
    Door& TheDoor() { return *game->GetDoorMng()->GetDoor(0); }
    // A door's state is asked for a given tick, so the current one is passed on each call.
    int32_t DoorState() { return TheDoor().GetStateAt(game->gameTick); }
    // The wall with `stages` damage models and 100 hit points; its name.
    std::string WallWithStages(int stages)
    {
        // Adds just the models that are lacking; a wall that already has more than `stages` keeps
        // them. New models start disabled.
        while (static_cast<int>(wall->damageModels.size()) < stages) {
            jrx::SceneNode* model = wall->sceneNode->AddChild(new jrx::SceneModelNode, nullptr, false);
            model->Disable();
            wall->damageModels.push_back(model);
        }
        // Both values are set together, so the cases can reckon from a full wall of 100 points.
        wall->hp = wall->hpMax = 100;
        return wall->slotPath.CStr();
    }
};

TEST_F(MapObjectFunctions, DoorsChangeOnlyFromTheStateTheyNeed)
{
    ASSERT_EQ(DoorState(), Door::kOpen);
    // From the open state closing is the one change that works: locking needs a closed door, and
    // unlocking or opening an open door gives false.
    ExpectAll({{"is_closed('/entrance')", "false"},
               {"lock_door('/entrance')", "false"},
               {"unlock_door('/entrance')", "false"},
               {"open_door('/entrance')", "false"},
               {"close_door('/entrance')", "true"},
               {"is_closed('/entrance')", "true"},
               {"is_locked('/entrance')", "false"},
               {"unlock_door('/entrance')", "true"},  // closed already: no change
               {"close_door('/entrance')", "false"}});
    EXPECT_EQ(DoorState(), Door::kClosed);
    // Locking twice succeeds both times. A locked door also counts as closed, yet it can't be
    // opened until it is unlocked.
    ExpectAll({{"lock_door('/entrance')", "true"},
               {"lock_door('/entrance')", "true"},
               {"is_locked('/entrance')", "true"},
               {"is_closed('/entrance')", "true"},
               {"open_door('/entrance')", "false"}});
    EXPECT_EQ(DoorState(), Door::kLocked);
    // Unlocking leads back to closed, from which opening works. A destroyed door can't be closed
    // again, and an unknown name gives false instead of an error.
    ExpectAll({{"unlock_door('/entrance')", "true"},
               {"open_door('/entrance')", "true"},
               {"is_closed('/entrance')", "false"},
               {"destroy_door('/entrance')", "true"},
               {"is_destroyed('/entrance')", "true"},
               {"close_door('/entrance')", "false"},
               {"is_closed('/exit')", "false"},
               {"destroy_door('/exit')", "false"}});
}

TEST_F(MapObjectFunctions, HitPointsKeepTheirMaximumAbove)
{
    const std::string name = "'" + WallWithStages(3) + "'";
    // Setting 150 points on a maximum of 100 raises the maximum to 150, while going down to 100
    // leaves it there. A maximum of 40 pulls the points down to 40. Damage of 15.9 is cut to 15,
    // so 40 - 15 = 25 remain. Restoring the destroyed wall fills it up to its maximum of 40. The
    // calls with 1e20 go far beyond an integer and still have to succeed.
    ExpectAll({{("component_exists(" + name + ")").c_str(), "true"},
               {"component_exists('/nothing')", "false"},
               {("set_component_hp(" + name + ", 150)").c_str(), "true"},
               {("get_component_hp(" + name + ")").c_str(), "150"},
               {("get_component_max_hp(" + name + ")").c_str(), "150"},
               {("set_component_hp(" + name + ", 100)").c_str(), "true"},
               {("set_component_max_hp(" + name + ", 40)").c_str(), "true"},
               {("get_component_hp(" + name + ")").c_str(), "40"},
               {("get_component_max_hp(" + name + ")").c_str(), "40"},
               {("damage_component(" + name + ", 15.9)").c_str(), "true"},
               {("get_component_hp(" + name + ")").c_str(), "25"},
               {("destroy_component(" + name + ")").c_str(), "true"},
               {("is_component_destroyed(" + name + ")").c_str(), "true"},
               {("get_component_hp(" + name + ")").c_str(), "0"},
               {("restore_state(" + name + ")").c_str(), "true"},
               {("is_component_destroyed(" + name + ")").c_str(), "false"},
               {("get_component_hp(" + name + ")").c_str(), "40"},
               {("set_component_max_hp(" + name + ", 1e20)").c_str(), "true"},
               {("destroy_component(" + name + ")").c_str(), "true"},  // held in the integer range
               {("damage_component(" + name + ", -1e20)").c_str(), "true"},
               {("set_component_hp(" + name + ", -1e20)").c_str(), "true"},
               {("damage_component(" + name + ", 1e20)").c_str(), "true"},
               {"get_component_hp('/nothing')", "-1"}});
}

TEST_F(MapObjectFunctions, DamageModelsSetTheMiddleOfTheirBand)
{
    const std::string name = "'" + WallWithStages(5) + "'";
    // The index is text because it is pasted into the Lua call, which allows rows such as "2.9".
    struct SModel {
        const char* index;
        const char* result;
        const char* hp;
    };
    // Five models split 100 points into bands of 20. Model 1 covers 60 to 80 and sets 70; model 4
    // covers 0 to 20 and sets 10. Model 0 is the exception: it sets the full 100, not 90. An index
    // of 2.9 is cut to 2 and sets 50. The order of the rows matters: 5 and -1 are refused and must
    // still show the 100 left by the row before them.
    const SModel models[] = {{"1", "true", "70"},   {"4", "true", "10"},    {"0", "true", "100"},
                             {"5", "false", "100"}, {"-1", "false", "100"}, {"2.9", "true", "50"}};
    EXPECT_EQ(Eval("get_component_damaged_count(" + name + ")"), "5");
    for (const SModel& m : models) {
        EXPECT_EQ(Eval("set_component_damaged_model(" + name + ", " + m.index + ")"), m.result) << m.index;
        EXPECT_EQ(Eval("get_component_hp(" + name + ")"), m.hp) << m.index;
    }
    // Reads the model back from the last row: 50 points lie in the band of model 2.
    EXPECT_EQ(Eval("get_component_damaged_model(" + name + ")"), "2");
}

TEST_F(MapObjectFunctions, FlagsAndMarksOfComponents)
{
    const std::string name = "'" + WallWithStages(3) + "'";
    // The flag starts out true and takes a boolean. With nil the setter gives no value at all, so
    // a missing argument isn't taken for false.
    ExpectAll({{("is_component_destructible_by_player(" + name + ")").c_str(), "true"},
               {("set_component_destructible_by_player(" + name + ", false)").c_str(), "true"},
               {("is_component_destructible_by_player(" + name + ")").c_str(), "false"},
               {("set_component_destructible_by_player(" + name + ", nil)").c_str(), "none"},
               {("mark_component(" + name + ")").c_str(), "true"}});
    EXPECT_TRUE(wall->marked);
    EXPECT_EQ(Eval("unmark_component(" + name + ")"), "true");
    EXPECT_FALSE(wall->marked);
}

TEST_F(MapObjectFunctions, PatrolNodesAreKeptOncePerLevel)
{
    // The logic types are applied and the tree rebuilt before any node is looked up, and the two
    // indices are read after the rebuild, so they match what the script calls will find.
    game->GetFieldMng()->ApplyNodeLogicTypes();
    game->GetLogicNodeTree()->Rebuild(true);
    const int32_t house = game->GetLogicNodeTree()->FindNodeByName("house")->index;
    const int32_t yard = game->GetLogicNodeTree()->FindNodeByName("ground")->index;
    // The level name is read without regard to case, so 'ALL' repeats the 'all' call: it reports
    // true but adds no second entry. An unknown node gives false.
    ExpectAll({{"create_squad('guards', 'rebels')", "2"},
               {"add_logic_node_for_patrol('guards', 'all', 'house')", "true"},
               {"add_logic_node_for_patrol('guards', 'ALL', 'house')", "true"},
               {"add_logic_node_for_patrol('guards', 'red', 'ground')", "true"},
               {"add_logic_node_for_patrol('guards', 'all', 'nothing')", "false"}});
    const SquadAI& ai = *game->GetSquadMng()->FindSquad("guards")->AI;
    // Levels 0 to 2 got "house" from 'all'. Level 3 is 'red' and also holds "ground", in the order
    // of the calls.
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(ai.alertLevelParams[static_cast<size_t>(level)].assignedLogicNodesIds, std::vector<int32_t>{house});
    EXPECT_EQ(ai.alertLevelParams[3].assignedLogicNodesIds, (std::vector<int32_t>{house, yard}));
    // Setting replaces the level's list, where adding appends to it: {house, yard} becomes {yard}.
    EXPECT_EQ(Eval("set_logic_node_for_patrol('guards', 'red', 'ground')"), "true");
    EXPECT_EQ(ai.alertLevelParams[3].assignedLogicNodesIds, std::vector<int32_t>{yard});
    EXPECT_EQ(Eval("set_ai_role_patrol('guards')"), "true");
    EXPECT_TRUE(ai.alertLevelParams[3].assignedLogicNodesIds.empty()) << "the role clears the patrol nodes";
}

}  // namespace
}  // namespace scripttest
