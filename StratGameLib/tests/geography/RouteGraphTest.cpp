// The route graph: its generator, its nearest-node queries against a plain
// scan, and the cost of a step.
#include <set>
#include <utility>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/TableAccessors.h"

namespace strat_test {
namespace {

// Collects each undirected link once, as (lower, higher) index: node 4 listing 2 and node 2
// listing 4 both give (2, 4).
std::set<std::pair<int, int>> Edges(const CGeoReCoGon& graph)
{
    std::set<std::pair<int, int>> edges;
    for (size_t i = 0; i < graph.nodes.size(); ++i)
        for (const int j : graph.nodes[i].edges) edges.insert(std::minmax(static_cast<int>(i), j));
    return edges;
}

// Every link is listed on both ends, once on each, and never to the node itself.
void ExpectSymmetricLinks(const CGeoReCoGon& graph)
{
    for (size_t i = 0; i < graph.nodes.size(); ++i) {
        const std::vector<int>& edges = graph.nodes[i].edges;
        EXPECT_EQ(std::set<int>(edges.begin(), edges.end()).size(), edges.size()) << i;
        for (const int j : edges) {
            ASSERT_NE(j, static_cast<int>(i));
            const std::vector<int>& back = graph.nodes[static_cast<size_t>(j)].edges;
            ASSERT_EQ(std::count(back.begin(), back.end(), static_cast<int>(i)), 1) << i << " " << j;
        }
    }
}

// The plain scan the index must agree with.
int ScanNearest(const CGeoReCoGon& graph, const CGeoPoint& point)
{
    int best = -1;
    float bestDistance = 3.4028235e38f;
    for (size_t i = 0; i < graph.nodes.size(); ++i) {
        const float distance = point.GetDistanceOnSphere(graph.nodes[i].pt);
        // Strictly less, so of equally distant nodes the lowest index stays. An empty graph gives
        // -1.
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// An octahedron from the first six generated nodes: the poles 0 and 1 and the ring 2 to 5. The
// generated edges are cleared because they may name nodes that the resize cut off; then the twelve
// edges of the eight faces are linked.
CGeoReCoGon Octahedron()
{
    CGeoReCoGon graph;
    graph.Generate();
    graph.nodes.resize(6);
    for (SRCGNode& node : graph.nodes) node.edges.clear();
    const std::pair<int, int> links[] = {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {1, 3},
                                         {1, 4}, {1, 5}, {2, 3}, {3, 4}, {4, 5}, {5, 2}};
    for (const auto& [a, b] : links) graph.Connect(a, b);
    return graph;
}

TEST(RouteGraphTest, OneSubdivisionSplitsEveryTriangleInFour)
{
    CGeoReCoGon graph = Octahedron();
    graph.Subdivide();
    // Six corners plus a midpoint on each of the 12 edges make 18 nodes. Each edge becomes two
    // halves and each of the 8 triangles gains three inner edges: 24 + 24 = 48.
    ASSERT_EQ(graph.nodes.size(), 18u);
    EXPECT_EQ(Edges(graph).size(), 48u);
    ExpectSymmetricLinks(graph);
    EXPECT_TRUE(graph.nodes[6].pt.IsSamePoint(0.0f, 45.0f, 0.01f)) << "the midpoint of (0, 2)";
    EXPECT_EQ(Edges(graph).count({0, 2}), 0u) << "the old edge is gone";
    EXPECT_EQ(graph.nodes[0].edges.size(), 4u);
    // A midpoint has two half edges, and two inner edges in each of the two triangles it borders:
    // 2 + 4 = 6.
    EXPECT_EQ(graph.nodes[6].edges.size(), 6u);
}

TEST(RouteGraphTest, TheGeneratedGraphAndItsNearestNodes)
{
    EXPECT_EQ(GReCoGon(), nullptr) << "no game";
    CGeoReCoGon graph;
    EXPECT_EQ(graph.FindNearestNode({0, 0}), -1) << "empty";
    graph.Generate();
    // n subdivisions of the octahedron give 4^(n+1) + 2 nodes, so six give 16386. A closed
    // triangle mesh has 3 * nodes - 6 edges, here 49152, which the extra links must exceed.
    ASSERT_EQ(graph.nodes.size(), 16386u);
    EXPECT_EQ(graph.nodes[0].pt, CGeoPoint(0, 90));
    EXPECT_EQ(graph.nodes[1].pt, CGeoPoint(0, -90));
    ExpectSymmetricLinks(graph);
    EXPECT_GT(Edges(graph).size(), 49152u) << "the nearest links come on top";

    tvk::CRandomLcg random(7);
    for (int i = 0; i < 3000; ++i) {
        // Scales draws of 0 to 32767 onto longitudes -180 to 180 and latitudes -90 to 90.
        const CGeoPoint point(static_cast<float>(random.Next()) * 360.0f / 32767.0f - 180.0f,
                              static_cast<float>(random.Next()) * 180.0f / 32767.0f - 90.0f);
        ASSERT_EQ(graph.FindNearestNode(point), ScanNearest(graph, point)) << point.longitude << " " << point.lattitude;
    }
    for (size_t i = 0; i < graph.nodes.size(); i += 97)
        ASSERT_EQ(graph.FindNearestNode(graph.nodes[i].pt), static_cast<int>(i));
}

// The content ships a coarser graph: each subdivision keeps the coarser
// graph's nodes as its first ones.
TEST(RouteGraphTest, FewerSubdivisionsGiveACoarserGraph)
{
    CGeoReCoGon coarse;
    coarse.Generate(2);
    CGeoReCoGon graph;
    graph.Generate(3);
    ASSERT_EQ(coarse.nodes.size(), 66u);
    ASSERT_EQ(graph.nodes.size(), 258u);
    ExpectSymmetricLinks(graph);
    EXPECT_GT(Edges(graph).size(), 768u) << "the nearest links come on top";
    for (size_t i = 0; i < coarse.nodes.size(); ++i) EXPECT_EQ(graph.nodes[i].pt, coarse.nodes[i].pt) << i;
}

TEST(RouteGraphTest, TheLowestIndexWinsATie)
{
    CGeoReCoGon graph;
    for (int i = 0; i < 8; ++i) graph.nodes.push_back({{100.0f, static_cast<float>(i * 10 - 80)}, {}});
    // Nodes 3 and 7 lie ten degrees east and west of the query point, a tie; the others, at
    // longitude 100, are more than 90 degrees away.
    graph.nodes[3].pt = {10.0f, 0.0f};
    graph.nodes[7].pt = {-10.0f, 0.0f};
    EXPECT_EQ(graph.FindNearestNode({0.0f, 0.0f}), 3);
    // Half a degree north puts node 3 slightly farther away than node 7. The position changes in
    // place, so the index must not answer from the old one.
    graph.nodes[3].pt = {10.0f, 0.5f};
    graph.nodes.push_back({{50.0f, 50.0f}, {}});  // a node added: the index follows
    EXPECT_EQ(graph.FindNearestNode({0.0f, 0.0f}), 7);
}

class RouteCostTest : public PlanetTest {
protected:
    // Two nodes at `from` and `to` added to the game's graph.
    std::pair<int, int> Step(const CGeoPoint& from, const CGeoPoint& to)
    {
        // The new nodes get no edges: GetEdgeCost prices a pair of indexes whether or not they are
        // linked. Indexes are returned because a later push_back may move the nodes themselves.
        std::vector<SRCGNode>& nodes = game->GetTerritoryList().reCoGon.nodes;
        nodes.push_back({from, {}});
        nodes.push_back({to, {}});
        return {static_cast<int>(nodes.size()) - 2, static_cast<int>(nodes.size()) - 1};
    }
    void Own(const CGeoPoint& point, int territory)
    {
        CTerritoryOwnershipTable& ownership = game->GetTerritoryList().ownership;
        ownership.cells[static_cast<size_t>(CTerritoryGrid::CellIndexOf(point))] = territory;
    }
};

TEST_F(RouteCostTest, StepsIntoForeignTerritoriesCostByRelation)
{
    const CGeoReCoGon& graph = game->GetTerritoryList().reCoGon;
    EXPECT_EQ(GReCoGon(), &graph);
    const CGeoPoint a(40.0f, 40.0f), b(42.0f, 40.0f);
    const auto [from, to] = Step(a, b);
    const float distance = a.GetDistanceOnSphere(b);
    Own(a, 0);
    Own(b, 0);
    EXPECT_FLOAT_EQ(graph.GetEdgeCost(from, to, 5), distance) << "one territory";
    // Two nodes at one spot still cost 0.01, so this step is not free.
    const auto [same, point] = Step(a, a);
    EXPECT_FLOAT_EQ(graph.GetEdgeCost(same, point, 5), 0.01f);

    Own(b, 5);
    Territory("Ridge").owner = gsFerals;
    CFraction& ferals = GFractions()->ferals;
    // Rows 1 to 3 are of the types war, peace and alliance; row 4 is missing.
    CRelationshipStatusList& statuses = *GetRelationshipStatusList();
    statuses.list.resize(4);
    statuses.list[1].type = "war";
    statuses.list[2].type = "peace";
    statuses.list[3].type = "alliance";
    const struct {
        int relation;
        int target;
        float extra;
    } cases[] = {{1, -1, 4000.0f}, {1, 5, 0.0f}, {0, -1, 1000.0f}, {4, -1, 1000.0f}, {2, -1, 0.0f}, {3, -1, 0.0f}};
    // The extra depends on the relation to the entered territory's owner and on the target. War
    // adds 4000 unless the target is that territory (5); peace and alliance add nothing; relation
    // 0, whose row gets no type here, and 4, past the end, add 1000.
    for (const auto& c : cases) {
        ferals.relationshipStatusIndex = c.relation;
        EXPECT_FLOAT_EQ(graph.GetEdgeCost(from, to, c.target), distance + c.extra) << c.relation << " " << c.target;
    }
    Territory("Ridge").owner = gsHuman;
    // War is set again, so the missing extra can only come from the player owning the territory.
    ferals.relationshipStatusIndex = 1;
    EXPECT_FLOAT_EQ(graph.GetEdgeCost(from, to, -1), distance) << "the player's own";
    EXPECT_THROW(graph.GetEdgeCost(from, 1 << 20, -1), std::out_of_range);
}

}  // namespace
}  // namespace strat_test
