/*
 * Finds a way over the route graph and appends it to a track. FindRoute turns both points into
 * graph nodes, lets CRouteSearch spread from the start node until the target node leaves the
 * queue, then follows the parents back and reverses what it added. The search writes its marks
 * into the graph's own nodes, so two searches on one graph must not overlap, and the marks have to
 * be cleared before each run.
 */
#include "StratGameLib/vehicles/RouteSearch.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"

namespace {

// A node waiting in the queue: g is the cost from the start through `from`, h the distance left to
// the target.
struct SOpenEntry {
    int from;
    int node;
    float g;
    float h;
    float Key() const { return g + h; }
};

// priority_queue keeps the greatest element on top, so the comparison is reversed to bring out the
// smallest g + h.
struct SLaterKey {
    bool operator()(const SOpenEntry& a, const SOpenEntry& b) const { return a.Key() > b.Key(); }
};

using TOpenList = std::priority_queue<SOpenEntry, std::vector<SOpenEntry>, SLaterKey>;

// The unit direction of the step from `from` to `to`, as longitude and
// lattitude differences; a zero step stays zero.
void StepDirection(const CGeoPoint& from, const CGeoPoint& to, float& x, float& y)
{
    const CGeoPoint offset = from.GetOffsetTo(to);
    x = offset.longitude;
    y = offset.lattitude;
    const float length = std::sqrt(x * x + y * y);
    if (length > 0.0f) {
        x /= length;
        y /= length;
    }
}

// Compares the dot product of the two directions with 1. A right angle gives |0 - 1| = 1 and
// turns; a bend of 25 degrees gives about 0.09 and counts as straight. A zero step also gives 1
// and so counts as a turn.
bool Turns(const CGeoPoint& before, const CGeoPoint& at, const CGeoPoint& next)
{
    float x1, y1, x2, y2;
    StepDirection(at, next, x1, y1);
    StepDirection(before, at, x2, y2);
    return std::fabs(x1 * x2 + y1 * y2 - 1.0f) > kRouteTurnTolerance;
}

bool IsGraphNode(const CGeoReCoGon& graph, int index)
{
    return index >= 0 && static_cast<size_t>(index) < graph.nodes.size();
}

class CRouteSearch {
public:
    // Graph and target are kept by reference and must outlive the search.
    CRouteSearch(CGeoReCoGon& graph, const CGeoPoint& target, int targetTerritory)
        : graph(graph), target(target), targetTerritory(targetTerritory), open(graph.nodes.size(), 0)
    {}

    // True when `t` was reached from `s`.
    bool Run(int s, int t)
    {
        // The first steps carry no turn penalty, as there is no earlier direction to compare with.
        for (const int n : graph.nodes[static_cast<size_t>(s)].edges)
            Push({s, n, graph.GetEdgeCost(s, n, targetTerritory), 0.0f});
        while (!queue.empty()) {
            const SOpenEntry e = queue.top();
            queue.pop();
            Expand(e);
            MarkRouteNode(graph.nodes[static_cast<size_t>(e.node)], e.from, e.g);
            if (e.node == t) return true;
        }
        return false;
    }

private:
    void Push(SOpenEntry entry)
    {
        entry.h = graph.nodes[static_cast<size_t>(entry.node)].pt.GetDistanceOnSphere(target);
        open[static_cast<size_t>(entry.node)] = 1;
        queue.push(entry);
    }

    // A node stays marked open after it leaves the queue; by then it is reached.
    void Expand(const SOpenEntry& e)
    {
        const SRCGNode& at = graph.nodes[static_cast<size_t>(e.node)];
        const CGeoPoint& before = graph.nodes[static_cast<size_t>(e.from)].pt;
        for (const int n : at.edges) {
            const SRCGNode& next = graph.nodes[static_cast<size_t>(n)];
            // A node that is open or reached is not queued again, so the node that found it first
            // stays its parent.
            if (open[static_cast<size_t>(n)] || next.searchReached) continue;
            float g = e.g + graph.GetEdgeCost(e.node, n, targetTerritory);
            if (Turns(before, at.pt, next.pt)) g += kRouteTurnPenalty;
            Push({e.node, n, g, 0.0f});
        }
    }

    CGeoReCoGon& graph;
    const CGeoPoint& target;
    int targetTerritory;
    std::vector<char> open;
    TOpenList queue;
};

}  // namespace

void MarkRouteNode(SRCGNode& node, int from, float g)
{
    // An equal cost keeps the earlier parent: a node reached at 12 ignores another 12 and takes
    // 11.
    if (node.searchReached && !(node.searchCost > g)) return;
    node.searchParent = from;
    node.searchCost = g;
    node.searchReached = true;
}

void FindRoute(CTerritoryList& list, const CGeoPoint& start, const CGeoPoint& target, TPathPointList& track)
{
    CGeoReCoGon& graph = list.reCoGon;
    // Cleared before the early returns, so a call that finds no route leaves no old marks either.
    graph.ClearReached();
    const int s = list.otToReCoGon.GetCell(start);
    const int t = list.otToReCoGon.GetCell(target);
    if (s == t || !IsGraphNode(graph, s) || !IsGraphNode(graph, t)) return;
    CRouteSearch search(graph, target, list.ownership.GetCell(target));
    if (!search.Run(s, t)) return;
    // The track may already hold points; only those from here on are reversed. For the nodes s, a,
    // b, t the walk adds target, b, a, start, which becomes start, a, b, target.
    const size_t first = track.size();
    track.push_back({target});
    // Parents always have a smaller cost, so the walk ends at s; the bound
    // only guards a graph whose marks were changed behind the search's back.
    int p = graph.nodes[static_cast<size_t>(t)].searchParent;
    for (size_t steps = 0; p != s && IsGraphNode(graph, p) && steps < graph.nodes.size(); ++steps) {
        track.push_back({graph.nodes[static_cast<size_t>(p)].pt});
        p = graph.nodes[static_cast<size_t>(p)].searchParent;
    }
    track.push_back({start});
    std::reverse(track.begin() + static_cast<std::ptrdiff_t>(first), track.end());
}

void FindRoute(const CGeoPoint& start, const CGeoPoint& target, TPathPointList& track)
{
    if (CTerritoryList* list = GTerritoryList()) FindRoute(*list, start, target, track);
}
