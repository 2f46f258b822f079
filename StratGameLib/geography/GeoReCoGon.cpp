/*
 * Keeps a graph of globe points joined by two-way links, read from a planet file or, when that
 * fails, generated by splitting an octahedron and adding links between near nodes. Link costs
 * combine the distance in degrees with a charge for entering another owner's territory.
 * Nearest-node lookups go through a point index that is built on first use and rebuilt when the
 * node count differs, so code that replaces the nodes also resets it.
 */
#include "StratGameLib/geography/GeoReCoGon.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/geography/SubscriptError.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr int kNearestLinkSteps = 2;

using Edge = std::pair<int, int>;

Edge Ordered(int a, int b) { return a < b ? Edge(a, b) : Edge(b, a); }

// Every link once, as (lower, higher), ordered by the lower then the higher index.
std::vector<Edge> EdgeSet(const std::vector<SRCGNode>& nodes)
{
    std::vector<Edge> edges;
    for (size_t i = 0; i < nodes.size(); ++i)
        for (const int other : nodes[i].edges)
            if (other != static_cast<int>(i)) edges.push_back(Ordered(static_cast<int>(i), other));
    // The sort brings the two sightings of a link together for unique, and EdgePosition's binary
    // search depends on the order.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The pair must be a link in the list: for another pair the search still returns a position, that
// of some other link or the end.
int EdgePosition(const std::vector<Edge>& edges, int a, int b)
{
    return static_cast<int>(std::lower_bound(edges.begin(), edges.end(), Ordered(a, b)) - edges.begin());
}

int OtherEnd(const Edge& edge, int end) { return edge.first == end ? edge.second : edge.first; }

// Rejects an empty graph and links to nodes that do not exist, so following a loaded link cannot
// make Node throw.
bool ValidGraph(const std::vector<SRCGNode>& nodes)
{
    if (nodes.empty()) return false;
    for (const SRCGNode& node : nodes)
        for (const int other : node.edges)
            if (other < 0 || static_cast<size_t>(other) >= nodes.size()) return false;
    return true;
}

// The extra cost of stepping into `territory`: by the relation of its
// owner with the player.
float RelationCost(int territory)
{
    CTerritoryList* list = GTerritoryList();
    // Without a list, or for an index outside it, there is no owner to judge and the step costs
    // nothing extra.
    if (!list || territory < 0 || territory >= static_cast<int>(list->Size())) return 0.0f;
    const int owner = list->GetByOffset(territory)->owner;
    if (owner == gsHuman) return 0.0f;
    const CFraction* fraction = FractionOf(owner);
    // An owner without a fraction counts as rtOther and so falls through to kNoRelationCost below.
    const int relation = fraction ? fraction->GetRelationshipType() : rtOther;
    if (relation == rtWar) return CGeoReCoGon::kWarCost;
    return relation == rtPeace || relation == rtAlliance ? 0.0f : CGeoReCoGon::kNoRelationCost;
}

}  // namespace

// Only the point and its links are stored; searchReached is not part of the record.
int SRCGNode::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SRCGNode", fieldName, groupMask, jrx::MDSField("pt", pt),
                          jrx::MDSField("edges", edges, true));
}

// The nodes are filled either way; the result only tells whether they came from the file.
bool CGeoReCoGon::Load()
{
    if (ReadFile() == 0) return true;
    Generate();
    return false;
}

int CGeoReCoGon::ReadFile()
{
    // Reading into a separate object keeps the current graph intact when the file cannot be read
    // or its graph is rejected with -1.
    CGeoReCoGon read;
    if (const int result = ReadPlanetFile(read, kFile)) return result;
    if (!ValidGraph(read.nodes)) return -1;
    nodes.swap(read.nodes);
    // Index() compares only sizes, so a new graph with as many nodes as the old one would
    // otherwise be searched with the old points.
    index = CGeoPointIndex();
    return 0;
}

void CGeoReCoGon::Generate(int subdivisions)
{
    nodes.clear();
    index = CGeoPointIndex();
    // The two poles, then four equator points a quarter turn apart. The links below leave out the
    // opposite pairs 0-1, 2-4 and 3-5, whose midpoint would be undefined.
    const CGeoPoint corners[] = {{0, 90}, {0, -90}, {0, 0}, {90, 0}, {-180, 0}, {-90, 0}};
    for (const CGeoPoint& corner : corners) nodes.push_back({corner, {}});
    const Edge links[] = {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {1, 3},
                          {1, 4}, {1, 5}, {2, 3}, {3, 4}, {4, 5}, {5, 2}};
    for (const Edge& link : links) Connect(link.first, link.second);
    // The first step turns 6 nodes and 12 links into 18 nodes and 48 links: one node per link, two
    // halves of each link and three inner links in each of the 8 triangles.
    for (int i = 0; i < subdivisions; ++i) Subdivide();
    // Comes after the splitting, because Subdivide relies on a pure triangle mesh in which the
    // ends of a link share two apexes. The second pass sees the links of the first and so reaches
    // for further nodes.
    for (int i = 0; i < kNearestLinkSteps; ++i) LinkNearest();
}

// Each edge gets a node at its midpoint; the midpoint links to the edge's
// two ends and to the midpoints of the four other edges of the two
// triangles that share the edge (their apexes are the nodes linked to both
// ends); the edge's own link then goes.
void CGeoReCoGon::Subdivide()
{
    // This sorted copy stays fixed while the graph changes. The midpoint of edges[k] becomes node
    // base + k, which lets middleOf find a midpoint from its two ends.
    const std::vector<Edge> edges = EdgeSet(nodes);
    const int base = static_cast<int>(nodes.size());
    std::vector<std::vector<int>> incident(nodes.size());
    for (size_t k = 0; k < edges.size(); ++k) {
        incident[static_cast<size_t>(edges[k].first)].push_back(static_cast<int>(k));
        incident[static_cast<size_t>(edges[k].second)].push_back(static_cast<int>(k));
    }
    nodes.reserve(nodes.size() + edges.size());
    for (const Edge& edge : edges) {
        SRCGNode& middle = nodes.emplace_back();
        GetMidPoint(nodes[static_cast<size_t>(edge.first)].pt, nodes[static_cast<size_t>(edge.second)].pt, middle.pt);
    }
    const auto middleOf = [&](int a, int b) { return base + EdgePosition(edges, a, b); };
    for (size_t k = 0; k < edges.size(); ++k) {
        const auto [lo, hi] = edges[k];
        std::vector<int> apexes;
        for (const int atLow : incident[static_cast<size_t>(lo)]) {
            for (const int atHigh : incident[static_cast<size_t>(hi)]) {
                // Link k itself leads to no apex. For link 0-2 of the octahedron, node 0 also
                // links to 3, 4 and 5 and node 2 to 1, 3 and 5, so the apexes are 3 and 5.
                if (atLow == static_cast<int>(k) || atHigh == static_cast<int>(k) || apexes.size() == 2) continue;
                const int apex = OtherEnd(edges[static_cast<size_t>(atLow)], lo);
                if (apex == OtherEnd(edges[static_cast<size_t>(atHigh)], hi)) apexes.push_back(apex);
            }
        }
        const int m = base + static_cast<int>(k);
        Connect(m, lo);
        Connect(m, hi);
        for (const int apex : apexes) {
            // An apex is linked to both ends, so both lookups hit real links. Neighbouring
            // midpoints are joined again when the other one's turn comes, which Connect ignores.
            Connect(m, middleOf(apex, lo));
            Connect(m, middleOf(apex, hi));
        }
    }
    for (const Edge& edge : edges) Disconnect(edge.first, edge.second);
}

void CGeoReCoGon::LinkNearest()
{
    // Candidates are judged by the links as they stood before this pass, so links added on the way
    // do not change what later nodes choose. Two nodes that choose each other end up with a single
    // link.
    std::vector<std::vector<int>> before(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) before[i] = nodes[i].edges;
    // The reference stays valid through the loop, since Connect changes neither the node count nor
    // the points.
    const CGeoPointIndex& nearest = Index();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int self = static_cast<int>(i);
        const int other = nearest.Nearest(nodes[i].pt, [&](int j) {
            const std::vector<int>& links = before[static_cast<size_t>(j)];
            return j != self && std::find(links.begin(), links.end(), self) == links.end();
        });
        if (other >= 0) Connect(other, self);
    }
}

// Links are kept in both nodes' lists without repeats. Both nodes are looked up first, so a bad
// index throws before either list has changed.
void CGeoReCoGon::Connect(int a, int b)
{
    std::vector<int>& fromA = Node(a).edges;
    std::vector<int>& fromB = Node(b).edges;
    if (std::find(fromA.begin(), fromA.end(), b) == fromA.end()) fromA.push_back(b);
    if (std::find(fromB.begin(), fromB.end(), a) == fromB.end()) fromB.push_back(a);
}

// Removes the link from both ends; a link that is not there leaves the lists as they were.
void CGeoReCoGon::Disconnect(int a, int b)
{
    std::vector<int>& fromA = Node(a).edges;
    std::vector<int>& fromB = Node(b).edges;
    fromA.erase(std::remove(fromA.begin(), fromA.end(), b), fromA.end());
    fromB.erase(std::remove(fromB.begin(), fromB.end(), a), fromB.end());
}

int CGeoReCoGon::FindNearestNode(const CGeoPoint& point) const { return Index().Nearest(point); }

void CGeoReCoGon::ClearReached()
{
    for (SRCGNode& node : nodes) node.searchReached = false;
}

// The cost depends on the direction, because only the territory being entered is charged.
float CGeoReCoGon::GetEdgeCost(int from, int to, int targetTerritory) const
{
    const CGeoPoint& start = Node(from).pt;
    const CGeoPoint& end = Node(to).pt;
    float cost = start.GetDistanceOnSphere(end);
    if (const CTerritoryList* list = GTerritoryList()) {
        const int startTerritory = list->ownership.GetCell(start);
        const int endTerritory = list->ownership.GetCell(end);
        // Moving within one territory or into the target's adds nothing. A 5 degree link into a
        // territory at war costs 5 + kWarCost, unless that territory is the target.
        if (startTerritory != endTerritory && endTerritory != targetTerritory) cost += RelationCost(endTerritory);
    }
    // The floor keeps links between nodes at almost the same place from costing less than
    // kMinEdgeCost.
    return cost < kMinEdgeCost ? kMinEdgeCost : cost;
}

int CGeoReCoGon::SaveFile(tvk::CVirtualFileSystem* files) { return SavePlanetFile(*this, kFile, files); }

int CGeoReCoGon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CGeoReCoGon", fieldName, groupMask, jrx::MDSField("nodes", nodes, true));
}

SRCGNode& CGeoReCoGon::Node(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= nodes.size()) throw std::out_of_range(kSubscriptError);
    return nodes[static_cast<size_t>(index)];
}

// The other overload only looks the node up, so casting const away modifies nothing.
const SRCGNode& CGeoReCoGon::Node(int index) const { return const_cast<CGeoReCoGon*>(this)->Node(index); }

const CGeoPointIndex& CGeoReCoGon::Index() const
{
    // Adding nodes triggers a rebuild here, but moving a point does not, as the count stays equal;
    // such a change has to reset the index itself. Positions in the index equal node indices
    // because the points are copied in node order.
    if (index.Size() != nodes.size()) {
        std::vector<CGeoPoint> points;
        points.reserve(nodes.size());
        for (const SRCGNode& node : nodes) points.push_back(node.pt);
        index.Build(points);
    }
    return index;
}
