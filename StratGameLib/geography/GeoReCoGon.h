#pragma once
// The route graph: waypoints on the globe joined by undirected links, along
// which vehicles travel. Read once at start-up from
// "Game/Configs/Strategic/TerritoryReCoGon.txt", or generated as a six
// times subdivided octahedron (16,386 nodes) when the file is missing or
// rejected; never saved by the game (SaveFile serves the content tool, which
// ships a three times subdivided one).
//
// File form: root record "CGeoReCoGon" with the field "nodes", an ARRAY of
// "SRCGNode" records, each with "pt" (a "GeoPoint" record) and "edges" (an
// ARRAY of node indices).
//
// Every link is listed on both of its nodes, at most once on each; a node's
// identity is its index, and nodes are never moved or removed once added.
#include <vector>

#include "StratGameLib/geography/GeoPointIndex.h"

namespace tvk {
class CVirtualFileSystem;
}

struct SRCGNode {
    CGeoPoint pt;
    std::vector<int> edges;  // neighbours, in the order the links were made
    // Scratch of the vehicles' route search, not saved.
    int searchParent = -1;
    bool searchReached = false;
    float searchCost = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class CGeoReCoGon {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritoryReCoGon.txt";
    // A step's cost never falls below this.
    static constexpr float kMinEdgeCost = 0.01f;
    static constexpr float kWarCost = 4000.0f;
    static constexpr float kNoRelationCost = 1000.0f;
    // The subdivisions of the graph that start-up generates.
    static constexpr int kGeneratedSubdivisions = 6;

    // Reads the file (true), else generates (false). Silent.
    bool Load();
    // Takes the file when it reads, has nodes and links only to listed
    // nodes: 0; otherwise nonzero and the graph is unchanged.
    int ReadFile();
    // Replaces the graph by the octahedron subdivided `subdivisions` times
    // (4^(n+1) + 2 nodes: 258 for 3, 16,386 for 6), with one more link per
    // node to its nearest unlinked node, twice.
    void Generate(int subdivisions = kGeneratedSubdivisions);
    // Every triangle of the graph becomes four (see the .cpp).
    void Subdivide();
    // Each node, in index order, is linked to the nearest node not linked to
    // it before this step (the lowest index on ties).
    void LinkNearest();
    // Adds b to a's links unless there, then a to b's. Indices outside the
    // nodes throw std::out_of_range "invalid vector<T> subscript".
    void Connect(int a, int b);
    // Removes every link between a and b. Throws as Connect.
    void Disconnect(int a, int b);
    // The node nearest to `point` by GetDistanceOnSphere (lowest index on
    // ties), -1 without nodes.
    int FindNearestNode(const CGeoPoint& point) const;
    void ClearReached();
    // The distance of the step in degrees, plus 4000 into a territory of a
    // side at war with the player or 1000 into one of a side with no
    // relation, unless the territory is `targetTerritory`, is the player's,
    // or the step stays in one territory; at least kMinEdgeCost. Throws as
    // Connect for a node outside the list.
    float GetEdgeCost(int from, int to, int targetTerritory) const;

    int SaveFile(tvk::CVirtualFileSystem* files = nullptr);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    std::vector<SRCGNode> nodes;

private:
    SRCGNode& Node(int index);
    const SRCGNode& Node(int index) const;
    // Rebuilds the nearest-node index when nodes were added since.
    const CGeoPointIndex& Index() const;

    mutable CGeoPointIndex index;
};
