// The convex cell polyhedra: an enlarged bound box cut down the tree by the
// node planes. Each leaf receives the faces that reach it; inner nodes may
// keep their splitting polygon.
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/bsp/BSPSplitter.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"

namespace jrx {

namespace {

// Pushes the starting box 50 units past boundBox on each side, so its artificial faces lie outside
// the bounds of the tree.
constexpr float kOwnBoxMargin = 50.0f;
constexpr int kStartEdges[12][2] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}, {5, 4}, {6, 5},
                                    {7, 6}, {4, 7}, {4, 0}, {5, 1}, {6, 2}, {7, 3}};
// Edge k walked forward is k; walked reversed, R(k) (bit 31 set).
constexpr int R(int k) { return int(uint32_t(k) | kBSPFlipBit); }
// Each edge occurs in exactly two faces, once forward and once reversed: edge 0 closes face 0 as 1
// to 0 and face 2 as 0 to 1. The splitter relies on this opposite walking when it matches cut
// edges of neighbouring faces.
constexpr int kStartFaces[6][4] = {{3, 2, 1, 0},        {R(4), R(5), R(6), R(7)}, {R(9), 4, 8, R(0)},
                                   {R(10), 5, 9, R(1)}, {R(11), 6, 10, R(2)},     {R(8), 7, 11, R(3)}};

// Hands the front part to child0 and the back part to child1, so an inner node must have both
// children. A part that vanished travels on as an empty list and leaves its leaves without faces.
void CutDown(BSPNode& node, const std::vector<SBSPFace>& faces, bool innerCaps, BSPSplitter& splitter)
{
    if (node.IsLeaf()) {
        node.polyhedron = faces;
        return;
    }
    std::vector<SBSPFace> front, back;
    SBSPFace cap;
    if (splitter.SplitPolyhedron(faces, node.plane, front, back, cap) && innerCaps) node.polyhedron.push_back(cap);
    CutDown(*node.child0, front, innerCaps, splitter);
    CutDown(*node.child1, back, innerCaps, splitter);
}

// Must run after the cutting, since each cap leaves the splitter marked not real. A leaf's face
// becomes real when the leaf's planeMaterials name its plane; caps kept on inner nodes stay
// unmarked.
void MarkRealFaces(BSPNode& node)
{
    if (!node.IsLeaf()) {
        MarkRealFaces(*node.child0);
        MarkRealFaces(*node.child1);
        return;
    }
    for (SBSPFace& face : node.polyhedron) {
        // -1 names no plane, and masking it would give a bogus index.
        if (face.planeRef == -1) continue;
        const int plane = int(uint32_t(face.planeRef) & kBSPPlaneIndexMask);
        bool real = false;
        for (const SBSPPlaneMaterial& pm : node.planeMaterials) real = real || pm.plane == plane;
        face.planeRef =
            int(real ? uint32_t(face.planeRef) & ~kBSPNotRealBit : uint32_t(face.planeRef) | kBSPNotRealBit);
    }
}

}  // namespace

void BSPTree::BuildCellPolyhedra(BSPNode& start, bool innerCaps, float margin, const SAABox3& box,
                                 const SMat4_4* matrix, BSPSplitter& splitter)
{
    // Clears from the root even when `start` is a subtree: all polyhedra index the same edge
    // array, which is emptied next. `splitter` must come without cached splits, as those hold edge
    // indexes too.
    if (root) root->ClearPolyhedra();
    points.clear();
    edges.clear();
    const SVec3 lo = box.min - SVec3{margin, margin, margin};
    const SVec3 hi = box.max + SVec3{margin, margin, margin};
    const SVec3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                              {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // The corners go in first and in this order because kStartEdges refers to them as points 0 to
    // 7. The margin is applied before the matrix, so it is measured in the space of `box`.
    for (const SVec3& corner : corners) points.push_back(matrix ? matrix->TransformPoint(corner) : corner);
    for (const auto& e : kStartEdges) edges.push_back({e[0], e[1]});
    std::vector<SBSPFace> faces(6);
    for (int f = 0; f < 6; ++f) faces[size_t(f)].edges.assign(kStartFaces[f], kStartFaces[f] + 4);
    CutDown(start, faces, innerCaps, splitter);
}

void BSPTree::BuildPolyhedra()
{
    BSPSplitter splitter = MakeSplitter();
    if (root)
        BuildCellPolyhedra(*root, true, kOwnBoxMargin, boundBox, nullptr, splitter);
    else {
        points.clear();
        edges.clear();
    }
    if (root) MarkRealFaces(*root);
    polyhedraDirty = 0;
}

}  // namespace jrx
