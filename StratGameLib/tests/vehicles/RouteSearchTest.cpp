// The route search over small hand-made graphs on the small planet.
#include <vector>

#include "StratGameLib/tests/vehicles/VehicleFixture.h"
#include "StratGameLib/vehicles/RouteSearch.h"

namespace strat_test {
namespace {

using Points = std::vector<CGeoPoint>;

// Strips a track down to its globe points, so that a whole route is compared in one expectation
// and a failure prints both lists.
Points TrackPoints(const TPathPointList& track)
{
    Points points;
    for (const NVehiclePath::SPathPoint& p : track) points.push_back(p.point);
    return points;
}

using RouteSearchTest = VehicleTest;

TEST_F(RouteSearchTest, OneNodeGivesNoTrackAndANeighbourGivesStartAndTarget)
{
    UseGraph({{0.0f, 0.0f}, {3.0f, 0.0f}}, {{0, 1}});
    TPathPointList track;
    // Both points lie nearest to node 0, so the search starts and ends at the same node and writes
    // no points. The next target, (2.9, 0), is nearest to node 1; its track then holds the exact
    // start and target, not the nodes (0, 0) and (3, 0).
    FindRoute({0.2f, 0.1f}, {-0.4f, 0.3f}, track);
    EXPECT_TRUE(track.empty());
    FindRoute({0.2f, 0.1f}, {2.9f, 0.0f}, track);
    EXPECT_EQ(TrackPoints(track), (Points{{0.2f, 0.1f}, {2.9f, 0.0f}}));

    // The controller keeps its track when the route is empty.
    CVehicleTechnician& technician = Technician();
    UseGraph({SlotPoint("Landing", tsMain), {5.0f, 5.0f}}, {{0, 1}});
    // The two points set here act as a marker: they come through MoveTo unchanged because the
    // route found is empty.
    technician.GetController().SetTrack({{{-4.8f, 5.0f}}, {{-4.6f, 5.0f}}});
    technician.MoveTo(Index("Landing"), tsMain);
    EXPECT_EQ(TrackPoints(technician.GetController().track), (Points{{-4.8f, 5.0f}, {-4.6f, 5.0f}}));
    EXPECT_TRUE(technician.GetController().IsStopped()) << "closer than 1.5 degrees";
}

TEST_F(RouteSearchTest, OfTwoEqualRoutesTheStraighterIsFound)
{
    // Two staircases of four unit steps from (0, 0) to (2, 2): one turn
    // through (0, 2), three through (1, 1).
    UseGraph({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {1, 0}, {1, 1}, {2, 1}},
             {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 5}, {5, 6}, {6, 7}, {7, 4}});
    TPathPointList track;
    FindRoute({0, 0}, {2, 2}, track);
    EXPECT_EQ(TrackPoints(track), (Points{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
    // The steps along lattitude 2 are slightly shorter than one degree of arc, which the tolerance
    // of 0.01 absorbs. The search cost includes the one turn at (0, 2); the staircase through (1,
    // 1) would pay for three.
    EXPECT_NEAR(game->GetTerritoryList().reCoGon.nodes[4].searchCost, 4.0f + kRouteTurnPenalty, 0.01f);
}

TEST_F(RouteSearchTest, AWarTerritoryIsAvoidedUnlessItIsTheTarget)
{
    // A square: L at the start (Landing), K at the goal (Kessel), D
    // (Dunmoor) and M (Marsh) the two ways between.
    const CGeoPoint l{-5, 5}, d{15, 5}, k{15, 30}, m{-5, 30};
    UseGraph({l, d, k, m}, {{0, 1}, {1, 2}, {0, 3}, {3, 2}});
    const CTerritoryOwnershipTable& ownership = game->GetTerritoryList().ownership;
    const int warTerritory = ownership.GetCell(d);
    ASSERT_GE(warTerritory, 0);
    // The other three corners must lie outside D's territory, or the penalty would also fall on
    // the way through M.
    for (const CGeoPoint& p : {l, k, m}) ASSERT_NE(ownership.GetCell(p), warTerritory);
    // SetUp gave all territories to the player, so this is the one owner that differs along the
    // two ways.
    game->GetTerritoryList().At(static_cast<unsigned>(warTerritory)).owner = gsVeskaran;
    SetRelationshipType(gsVeskaran, 1);

    TPathPointList track;
    FindRoute(l, k, track);
    EXPECT_EQ(TrackPoints(track), (Points{l, m, k}));
    track.clear();
    FindRoute(l, d, track);
    EXPECT_EQ(TrackPoints(track), (Points{l, d}));
    EXPECT_FLOAT_EQ(game->GetTerritoryList().reCoGon.nodes[1].searchCost, l.GetDistanceOnSphere(d))
        << "no penalty into the target's territory";
}

TEST(RouteMarksTest, ANodeTakesASmallerCostOnly)
{
    struct SCase {
        bool reached;
        float cost;
        float g;
        int parent;  // after marking from 7
    };
    // An unreached node takes 9 although its stored cost is 0, so the reached flag decides before
    // the cost does. A reached node with cost 5 takes 3 but refuses 5 and 8; a tie keeps the
    // earlier parent.
    const SCase cases[] = {{false, 0.0f, 9.0f, 7}, {true, 5.0f, 3.0f, 7}, {true, 5.0f, 5.0f, 1}, {true, 5.0f, 8.0f, 1}};
    for (const SCase& c : cases) {
        SRCGNode node;
        node.searchReached = c.reached;
        node.searchCost = c.cost;
        node.searchParent = 1;
        MarkRouteNode(node, 7, c.g);
        EXPECT_TRUE(node.searchReached);
        EXPECT_EQ(node.searchParent, c.parent) << c.g;
        // Cost and parent change together or not at all: parent 7 goes with the new cost, parent 1
        // with the old one.
        EXPECT_EQ(node.searchCost, c.parent == 7 ? c.g : c.cost) << c.g;
    }
}

}  // namespace
}  // namespace strat_test
