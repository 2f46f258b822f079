// The node information manager: building levels, fields tied to objects,
// lookups and damage.
#include <gtest/gtest.h>

#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace nodestest {
namespace {

using NodesInfo = MapWorld;

// No appearance a unit's model takes.
constexpr int32_t kStaleAppearance = 99;

TEST_F(NodesInfo, AllLevelsShowAtTheStart)
{
    EXPECT_EQ(Nodes().GetLevelCount(), 2);
    // Levels count from 0, so the top one of two is level 1.
    EXPECT_EQ(Nodes().actualMainLevel, 1);
    EXPECT_EQ(Nodes().GetRoot()->levelsCount, 2) << "the children's levels";
    NewBattle();
    BuildMap(false);
    // Raised while the test still holds the tree, because `SetRoot` takes it over and `Init` picks
    // the starting level from it: 3 levels start at level 2.
    tree->levelsCount = 3;
    Nodes().SetRoot(std::move(tree));
    Nodes().Init();
    EXPECT_EQ(Nodes().actualMainLevel, 2);
}

TEST_F(NodesInfo, LevelsCutAwayTheStoreysAbove)
{
    UnitVisibilityMng& sight = *AddPlayerUnit(1, 1).GetVisMng();
    // A planted value that no update would write, so any change to it proves that the level switch
    // refreshed the unit's sight.
    sight.modelAppearance = kStaleAppearance;
    EXPECT_TRUE(Nodes().LevelDown());
    EXPECT_NE(sight.modelAppearance, kStaleAppearance) << "the units' models follow the shown level";
    EXPECT_EQ(Nodes().actualMainLevel, 0);
    EXPECT_TRUE(upperStorey->sceneNode->IsHidden());
    EXPECT_FALSE(lowerStorey->sceneNode->IsHidden());
    EXPECT_EQ(building->currentLevel, 0);
    EXPECT_TRUE(Nodes().LevelDown()) << "at level 0 it shows level 0 again";
    EXPECT_EQ(Nodes().actualMainLevel, 0);
    // From level 0 the first call reaches level 1 and the second stays there. Both return true, so
    // the result does not tell whether the level changed.
    EXPECT_TRUE(Nodes().LevelUp());
    EXPECT_TRUE(Nodes().LevelUp()) << "at the top it shows the top again";
    EXPECT_EQ(Nodes().actualMainLevel, 1);
    EXPECT_FALSE(upperStorey->sceneNode->IsHidden());
    // Unlike the stepping calls, a direct request is not clamped: with levels 0 and 1, both 2 and
    // -1 are refused.
    EXPECT_FALSE(Nodes().ShowLevel(2));
    EXPECT_FALSE(Nodes().ShowLevel(-1));
}

TEST_F(NodesInfo, AUnitInTheBuildingShowsItsLevel)
{
    TactUnit& outside = AddPlayerUnit(1, 1);
    TactUnit& inside = AddPlayerUnit(5, 5);
    inside.actSquadId = outside.actSquadId = -1;  // not the player's current squad: its covered fields count
    // One call does three things: it finds the building under the unit, stores it in the unit and
    // switches the shown level, here from 1 down to 0.
    EXPECT_EQ(Nodes().UpdateLevelForUnit(inside.id, false), NodesInfoMng::kInBuilding);
    EXPECT_EQ(inside.building, building);
    EXPECT_EQ(Nodes().actualMainLevel, 0);
    EXPECT_EQ(Nodes().UpdateLevelForUnit(outside.id, false), 0) << "found outside any building";
    EXPECT_EQ(outside.building, nullptr);
    EXPECT_EQ(Nodes().UpdateLevelForUnit(99, false), 0) << "no such unit";
    Nodes().AssignUnitsToBuildings();
    EXPECT_EQ(inside.building, building);
    EXPECT_EQ(outside.building, nullptr);
}

// A field counts as its own for one object and in the subtree count of that object's ancestors
// too. The door has no field itself but gets 2 from its closed half, the building gets 32 from its
// lower storey, and the root's 64 are 30 + 2 + 32.
TEST_F(NodesInfo, FieldsBelongToTheObjectsTheyLieOn)
{
    EXPECT_EQ(At(0, 0).nodeInfo, ground);
    EXPECT_EQ(At(3, 3).nodeInfo, closedHalf);
    EXPECT_EQ(At(6, 2).nodeInfo, lowerStorey);
    const struct {
        const NodeInfo* node;
        int32_t own;
        int32_t subtree;
    } cases[] = {{ground, 30, 30}, {closedHalf, 2, 2},        {door, 0, 2}, {lowerStorey, 32, 32}, {building, 0, 32},
                 {wall, 0, 0},     {Nodes().GetRoot(), 0, 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.node->ownFieldCount, c.own) << c.node->name.CStr();
        EXPECT_EQ(c.node->subtreeFieldCount, c.subtree) << c.node->name.CStr();
        EXPECT_EQ(c.node->fields.size(), static_cast<size_t>(c.own)) << c.node->name.CStr();
    }
    EXPECT_EQ(closedHalf->fields, (std::vector<Field*>{&At(3, 3), &At(3, 4)})) << "grid order";
    // With the flag false, a damage model does not lead back to its wall, while the wall's own
    // scene node does.
    EXPECT_EQ(Nodes().NodeOfModel(wall->damageModels[1], false), nullptr) << "a model of no object";
    EXPECT_EQ(Nodes().NodeOfModel(wall->sceneNode, false), wall);
    EXPECT_EQ(Nodes().NodeOfModel(door->sceneNode->GetParent(), true), Nodes().GetRoot());
}

TEST_F(NodesInfo, NamesAreFoundByKindAndSlotPathInAnyCase)
{
    door->slotName = "computers/living_quater_v01";
    // The slot name has just changed and lookups compare whole slot paths, so the paths must be
    // built again before the search.
    Nodes().GetRoot()->BuildSlotPaths(true);
    // Besides upper and lower case, a hyphen matches an underscore. The kind must fit as well, and
    // the leading part of a path finds nothing.
    const struct {
        int32_t kind;
        const char* name;
        const NodeInfo* found;
    } cases[] = {{NodeInfo::kDoor, "/computers/living-quater_v01", door},
                 {NodeInfo::kDoor, "/COMPUTERS/Living-Quater_V01", door},
                 {NodeInfo::kDoor, "/Computers/Living_Quater_v01", door},
                 {NodeInfo::kBuilding, "/computers/living_quater_v01", nullptr},
                 {NodeInfo::kDoor, "/computers", nullptr}};
    for (const auto& c : cases) EXPECT_EQ(Nodes().FindNodeByName(c.kind, c.name), c.found) << c.name;
    std::vector<NodeInfo*> found;
    // Kinds are bits, so one call gathers several of them. The expected list also fixes the order
    // of the result, not just its members.
    Nodes().CollectByKind(NodeInfo::kDestruct | NodeInfo::kBuilding, found);
    EXPECT_EQ(found, (std::vector<NodeInfo*>{openHalf, closedHalf, building, wall}));
}

TEST_F(NodesInfo, ABoxHitFallsOffWithTheSquareRootOfTheDistance)
{
    // The share that arrives is 1 - sqrt(distance / reach): sqrt(75 / 300) is 0.5, so 50 of the
    // 100 hit the wall and leave it at 50, within the band of stage 1.
    Nodes().DamageBox({475, 200, 150}, 100, 300);  // 75 beyond the wall
    EXPECT_EQ(wall->hp, 50);
    EXPECT_FALSE(wall->damageModels[1]->IsDisabled()) << "stage 1 shows";
    EXPECT_TRUE(wall->damageModels[0]->IsDisabled());
    // At the full reach the root is 1 and nothing arrives, so the wall keeps its 50.
    Nodes().DamageBox({700, 200, 150}, 100, 300);  // 300 beyond it
    EXPECT_EQ(wall->hp, 50);
    Nodes().DamageBox({475, 200, 150}, 0, 300);
    EXPECT_EQ(wall->hp, 50);
}

TEST_F(NodesInfo, ANarrowConeSkipsWhatLiesBehindWithItsChildren)
{
    const jrx::SVec3 from{700, 200, 150};
    // Aimed away from the wall, which stands at smaller x than the shooter. The building fails the
    // cone test, and the wall below it in the tree is skipped along with it.
    Nodes().DamageCone(from, {800, 200, 150}, 400, 90, 100);
    EXPECT_EQ(wall->hp, 100) << "the building lies behind the shooter";
    // The same falloff as for the box: 1 - sqrt(300 / 400) is about 0.134, so 13 whole points of
    // 100 go and 87 remain.
    Nodes().DamageCone(from, {0, 200, 150}, 400, 90, 100);
    EXPECT_EQ(wall->hp, 87) << "300 away of 400";
    // The same aim as the first call, which did no damage; with 360 degrees the wall loses another
    // 13, from 87 to 74.
    Nodes().DamageCone(from, {800, 200, 150}, 400, 360, 100);
    EXPECT_EQ(wall->hp, 74) << "360 degrees tests no cone";
}

TEST_F(NodesInfo, RefreshBringsTheIntactModelBack)
{
    // Leaves 30 of 100 hit points, below the 40 where the last of the three stages begins.
    Nodes().DamageNode(wall, 70);
    EXPECT_FALSE(wall->damageModels[2]->IsDisabled());
    Nodes().DamageNode(wall, 0);
    EXPECT_EQ(wall->hp, 30) << "damage below 1 does nothing";
    Nodes().RefreshNode(wall);
    EXPECT_EQ(wall->hp, 100);
    EXPECT_FALSE(wall->damageModels[0]->IsDisabled());
    EXPECT_TRUE(wall->damageModels[2]->IsDisabled());
}

TEST_F(NodesInfo, ReplanningAfterAMapChangeRestartsTheDoorSchedules)
{
    DoorMng& doors = *game->GetDoorMng();
    doors.CreateDoors();
    ASSERT_EQ(doors.GetDoorCount(), 1);
    Door& door = *doors.GetDoor(0);
    // Plans an opening ahead of time, so the field's reservation for the closed door has to end at
    // tick 50. The check at tick 1000 looks well past that.
    door.ScheduleState(Door::kOpen, 50, -1);
    EXPECT_FALSE(At(3, 3).HasReservationOfKindAt(1000, 2)) << "open from tick 50 on";
    // Set before replanning, since the restarted schedule takes the current tick as its first
    // entry's start.
    game->gameTick = 20;
    game->GetUnitMng()->ReplanAll();
    ASSERT_EQ(door.stateList.size(), 1u) << "the planned opening is forgotten";
    EXPECT_EQ(door.stateList[0].state, Door::kClosed);
    EXPECT_EQ(door.stateList[0].tick, 20u);
    EXPECT_TRUE(At(3, 3).HasReservationOfKindAt(1000, 2)) << "closed for good";
}

TEST_F(NodesInfo, ADestroyedHalfDestroysItsDoor)
{
    DoorMng& doors = *game->GetDoorMng();
    doors.CreateDoors();
    // Closes the door and writes its reservations into the fields. The check before the damage
    // makes sure there is one to lose; otherwise its absence afterwards would prove nothing.
    doors.SetAllStatesNow(0);
    doors.ApplyAllReservations();
    ASSERT_EQ(doors.GetDoorCount(), 1);
    EXPECT_TRUE(At(3, 3).HasReservationOfKindAt(10, 2));
    // Damage to one half reaches the other through their shared hit points, the door follows, and
    // both of its fields are freed, near in time as well as far ahead.
    Nodes().DamageNode(closedHalf, 25);
    const Door& door = *doors.GetDoor(0);
    EXPECT_EQ(door.state, Door::kDestroyed);
    EXPECT_TRUE(openHalf->isDestroyedNow) << "the halves keep equal hit points";
    EXPECT_FALSE(At(3, 3).HasReservationOfKindAt(10, 2));
    EXPECT_FALSE(At(3, 4).HasReservationOfKindAt(1000, 2));
}

}  // namespace
}  // namespace nodestest
