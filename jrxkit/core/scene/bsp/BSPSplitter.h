#pragma once
// jrx::BSPSplitter: cuts convex polyhedra (faces of edge loops over a tree's
// points and edges) by the tree's planes. Split points are shared: an edge
// cut twice at the same place (from the two faces that hold it) gives one
// point and one pair of halves, through a cache of the splits made while the
// splitter lives (one polyhedron build or one merge). New points and edges
// are appended to the tree's arrays.
#include <vector>

#include "jrxkit/core/scene/bsp/BSPTypes.h"

namespace jrx {

class BSPSplitter {
public:
    BSPSplitter(const std::vector<SBSPPlane>& planes, std::vector<SVec3>& points, std::vector<SBSPEdge>& edges);

    struct SFaceCut {
        std::vector<int> front;  // edge loops; empty when the face has no part there
        std::vector<int> back;
        int cutEdge = 0;  // valid when hasCut: an on-plane edge as the front loop walks it
        bool hasCut = false;
    };

    // Cuts `faces` by plane `plane` (front: distance >= 0). Faces lying in
    // the plane vanish. When two or more on-plane edges were found, the
    // largest loop they chain into caps both parts (the back part's cap
    // faces along the plane, the front part's against it); `frontCap` is then
    // the front part's cap and the result true.
    bool SplitPolyhedron(const std::vector<SBSPFace>& faces, int plane, std::vector<SBSPFace>& front,
                         std::vector<SBSPFace>& back, SBSPFace& frontCap);
    // Cuts one face loop; `firstNewEdge` is the edge count before the cut
    // (closing edges are looked for among the edges from there).
    SFaceCut SplitFace(const std::vector<int>& loop, int plane, int firstNewEdge);
    // Splits the edge reference at t (from its walking start); the halves in
    // walking order and the split point.
    void SplitEdge(int edgeRef, float t, int plane, int& firstHalf, int& secondHalf, int& point);

    int Start(int edgeRef) const;
    int End(int edgeRef) const;

private:
    struct SSplit {
        int edge, firstHalf, secondHalf;
        float t;  // from the stored start
    };
    struct SPiece {
        int ref, from, to;
    };

    int FindOrAddEdge(int from, int to, int firstNewEdge);
    std::vector<int> CloseLoop(const std::vector<SPiece>& pieces, int firstNewEdge, std::vector<int>* connectors);
    std::vector<std::vector<int>> ChainLoops(std::vector<int> cutEdges) const;
    float LengthSq(int edgeRef) const;

    const std::vector<SBSPPlane>& planes;
    std::vector<SVec3>& points;
    std::vector<SBSPEdge>& edges;
    std::vector<std::vector<SSplit>> cache;
};

}  // namespace jrx
