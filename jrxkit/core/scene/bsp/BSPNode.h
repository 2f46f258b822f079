#pragma once
// jrx::BSPNode: one node of a BSP tree. An inner node splits space by a plane
// of the tree (child0 the positive side, distance >= 0; child1 the negative
// side); a leaf is a convex cell of a type: 0 empty, k >= 1 solid, described
// by entry k-1 of the owner's tree-to-node table. Leaves carry the materials
// of their faces and, once built, their polyhedron; any node may carry
// surfaces for drawing and a box for culling them.
#include <memory>
#include <vector>

#include "jrxkit/core/scene/bsp/BSPTypes.h"

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;

class BSPNode {
public:
    // CLIP_TYPE bits of `flags`.
    enum EFlags { kClipCulled = 0x8, kClipAlways = 0x10 };

    BSPNode() = default;
    BSPNode(const BSPNode&) = delete;
    BSPNode& operator=(const BSPNode&) = delete;

    // Virtual operations in table order.
    virtual ~BSPNode();
    // A new empty node of the same class (children made while reading).
    virtual BSPNode* CreateNode() const;
    // Empties the polyhedron of this node and of its whole subtree.
    virtual void ClearPolyhedra();
    // Rows "BSPNode", "BSPNode-surfaces", "BSPNode-polyhedr",
    // "BSPNode-plane_mat", then both children's rows.
    virtual CMemoryStats& MemoryReport(CMemoryStats& stats) const;

    // Copies every field but the surfaces into `target` and deep-copies the
    // children through their own CreateNode.
    void CopyInto(BSPNode& target) const;

    // Reads one BSPNODE block (the stream positioned at "BSPNODE"); 0 or -1.
    // `depth` is the nesting of this node; blocks nested deeper than
    // kMaxDepth are rejected.
    int Read(CLoadStream& in, int depth = 0);
    // Writes the block at detail 1 (compact) or 2 (with polyhedra).
    void Write(CSaveStream& out, int detail) const;

    bool IsLeaf() const { return plane < 0; }
    BSPNode* Child(int side) const { return side == 0 ? child0.get() : child1.get(); }
    // CLIP_TYPE as written: 0 none, 1 culled by box, 2 always visited.
    int GetClipType() const;
    void SetClipType(int clipType);

    static constexpr int kMaxDepth = 10000;

    SVec3 center{0.0f, 0.0f, 0.0f};
    SVec3 halfDiagonal{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    int plane = -1;
    std::unique_ptr<BSPNode> child0;
    std::unique_ptr<BSPNode> child1;
    int type = 0;
    int flags = 0;
    std::vector<SBSPPlaneMaterial> planeMaterials;
    std::vector<SBSPMaterialPolygon> materialPolygons;
    std::vector<SBSPFace> polyhedron;
    std::vector<SBSPSurface> surfaces;
};

// Reads one SURFACE block into `surface` (reset first); 0 or -1.
int ReadBSPSurface(CLoadStream& in, SBSPSurface& surface);
void WriteBSPSurface(CSaveStream& out, const SBSPSurface& surface);

}  // namespace jrx
