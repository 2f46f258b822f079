// Patrols on the map world's logic node graph (the yard beside a house): a
// squad walking the graph, its node scores, patrol type "place" and an
// empty "node" list.
#include <gtest/gtest.h>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/tests/nodes/MapFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"

namespace nodestest {
namespace {

// Puts a squad of four on a map whose logic nodes include "ground" and "house" and checks what
// SquadAI::Think makes of a patrol or follow role. The role and the params of the alert levels
// decide the squad's task, and the squad hands it down to its units as their squadTask. SetUp
// rebuilds the node tree, places the units and gives the patrol role, so a test has only to change
// params or the world before it thinks. No test moves the clock on from tick 10.
class Patrol : public MapWorld {
protected:
    void SetUp() override
    {
        MapWorld::SetUp();
        game->GetFieldMng()->ApplyNodeLogicTypes();
        game->GetLogicNodeTree()->Rebuild(true);
        CTactGameSideMng& sides = *TactGame::GetTactGameSideMng();
        guards = &TactGame::GetSquadMng()->CreateSquad(
            sides.GetSide(CTactGameSideMng::GetDefaultSideId(kSideVeskarans)), false, "guards");
        const int places[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
        for (const auto& p : places) {
            TactUnit& unit = AddUnit();
            guards->AddUnit(unit.id, -1);
            EXPECT_TRUE(unit.Place(SFieldId{p[0], p[1], 0}, 0, false, false));
            WaitEndlessly(unit);
            units.push_back(&unit);
        }
        guards->AI->SetRolePatrol();
        // Node scores are built on the current tick, so the 1010 expected in NodeScores is this 10
        // plus 1000.
        game->gameTick = 10;
    }
    SquadAI& AI() { return *guards->AI; }
    // The node found is dereferenced unchecked, so the name must belong to a node of the rebuilt
    // tree.
    int32_t Index(const char* name) { return game->GetLogicNodeTree()->FindNodeByName(name)->index; }

    TactSquad* guards = nullptr;
    std::vector<TactUnit*> units;
};

TEST_F(Patrol, ASquadBesideThePassageCrossesAtOnce)
{
    AI().Think();
    ASSERT_EQ(AI().actNodeId, Index("ground"));
    ASSERT_EQ(AI().task.type, kSquadCrossPassage) << "every unit within 500 and 150 units of the passage";
    EXPECT_EQ(AI().task.targetNodeId, Index("house"));
    // Units queue for the passage by rank, 200 units apart: rank 0 waits at 100, rank 3 at 700.
    const float distances[] = {100, 300, 500, 700};
    for (const TactUnit* unit : units) {
        const SquadUnitTask& t = unit->GetAI()->squadTask;
        EXPECT_EQ(t.type, kUnitCrossPassage);
        ASSERT_GE(t.squadOrder, 0);
        ASSERT_LT(t.squadOrder, 4);
        EXPECT_FLOAT_EQ(t.idealDist, distances[t.squadOrder]) << "rank " << t.squadOrder;
        EXPECT_EQ(t.maxFailurePoints, 100);
    }
    EXPECT_FALSE(AI().task.changed) << "handed out";
}

TEST_F(Patrol, NodeScores)
{
    EXPECT_EQ(AI().NodeScore(Index("house")), 1010) << "never visited: now + 1000";
    // This squad has no units: writing its actNodeId is enough to count it as standing in the
    // house. The score then drops from 1010 to 252, a quarter with the fraction cut off.
    TactSquad& other = TactGame::GetSquadMng()->CreateSquad(guards->GetSide(), false, "others");
    other.AI->actNodeId = Index("house");
    EXPECT_EQ(AI().NodeScore(Index("house")), 252) << "a quarter for a squad of the side standing there";
    other.SetSide(TactGame::GetTactGameSideMng()->GetSide(CTactGameSideMng::GetDefaultSideId(kSideRebels)), false);
    EXPECT_EQ(AI().NodeScore(Index("house")), 1010) << "other sides do not count";
}

TEST_F(Patrol, PlaceSetsNoTaskAndAnEmptyNodeListWalksTheGraph)
{
    // Set on each alert level, so the result does not hang on which one the squad is in.
    for (int level = 0; level < SquadAI::kAlertLevels; ++level)
        AI().GetParams(level)->patrolType = SquadAI::kPatrolPlace;
    AI().Think();
    EXPECT_EQ(AI().task.type, kSquadNone);
    for (const TactUnit* unit : units) EXPECT_EQ(unit->GetAI()->squadTask.type, kUnitNone);

    struct Run {
        int32_t type, passage;
    };
    Run runs[2] = {};
    for (int i = 0; i < 2; ++i) {
        AI().SetRolePatrol();
        AI().GetParams(0)->patrolType = i == 0 ? SquadAI::kPatrolAll : SquadAI::kPatrolNode;
        // The same seed before both runs makes random picks repeat, so the chosen passages can be
        // compared.
        game->GetRandom().Seed(7);
        AI().Think();
        runs[i] = {AI().task.type, AI().task.targetPassageId};
    }
    EXPECT_EQ(runs[1].type, runs[0].type) << "\"node\" without nodes is \"all\"";
    EXPECT_EQ(runs[1].passage, runs[0].passage);
}

TEST_F(Patrol, AFollowedUnitsDeathPassesToItsSquadMate)
{
    TactSquad& leaders = TactGame::GetSquadMng()->CreateSquad(guards->GetSide(), false, "leaders");
    TactUnit* pair[2] = {};
    for (int i = 0; i < 2; ++i) {
        pair[i] = &AddUnit();
        leaders.AddUnit(pair[i]->id, -1);
        EXPECT_TRUE(pair[i]->Place(SFieldId{1 + i, 5, 0}, 0, false, false));
        WaitEndlessly(*pair[i]);
    }
    AI().SetRoleFollowUnit(pair[0]->id);
    AI().Think();
    EXPECT_EQ(AI().task.type, kSquadFollowUnit);
    EXPECT_EQ(AI().task.targetUnitId, pair[0]->id);
    EXPECT_EQ(units[0]->GetAI()->squadTask.type, kUnitFollow);
    EXPECT_FLOAT_EQ(units[0]->GetAI()->squadTask.idealDist, 300.0f);
    EXPECT_EQ(units[0]->GetAI()->squadTask.maxFailurePoints, 500);

    Kill(*pair[0]);
    // With the old task cleared, the follow task checked below can only come from this Think.
    AI().task.SetNone(0);
    AI().Think();
    EXPECT_EQ(AI().CurrentParams().assignedUnitId, pair[1]->id) << "the first living placed unit of its squad";
    EXPECT_EQ(AI().task.targetUnitId, pair[1]->id);

    Kill(*pair[1]);
    // Cleared again, so kSquadNone below means that Think found nobody to follow and set nothing
    // new.
    AI().task.SetNone(0);
    AI().Think();
    EXPECT_EQ(AI().CurrentParams().assignedUnitId, pair[1]->id) << "none left: the dead unit is kept";
    EXPECT_EQ(AI().task.type, kSquadNone) << "and no task is set";
}

}  // namespace
}  // namespace nodestest
