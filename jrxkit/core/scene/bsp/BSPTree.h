#pragma once
// jrx::BSPTree: the BSP collision tree (tree kind 0) of a scene node. A binary
// tree of planes partitions the node's local space into convex cells; leaves
// of type k >= 1 are solid and belong to entry k-1 of the node's
// tree-to-node table (jrx::STreeConvEntry). Read from and written to the
// BSPTREE keyword block (".bspt" side files of a SCENE file).
//
// Trees come from maps and mods: after reading, every reference is checked
// (node planes, face planes, plane materials and material polygons, edges and
// their points, children) before any query can run; a tree that breaks one is
// rejected by Read with -1 and left empty.
#include <memory>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/scene/bsp/BSPNode.h"
#include "jrxkit/core/scene/bsp/BSPSplitter.h"
#include "jrxkit/core/scene/CollisionTree.h"

namespace tvk {
class CVirtualFileSystem;
}

namespace jrx {

struct STreeConvEntry;
class SceneNode;

class BSPTree : public Tree {
public:
    BSPTree() = default;
    // A copy that shares nothing: nodes (without surfaces), planes, points
    // and edges are copied; the copy has no plane hash.
    BSPTree(const BSPTree& other);
    BSPTree& operator=(const BSPTree&) = delete;

    // Virtual operations in table order.
    ~BSPTree() override;
    int GetTreeKind() const override { return kBSPTree; }
    Tree* Clone() const override { return new BSPTree(*this); }
    int GetMaxType() const override { return maxType; }
    SAABox3 GetBoundBox() const override { return boundBox; }
    int RayCast(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                const STreeConvEntry* table) const override;
    int RayCastVisible(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                       const STreeConvEntry* table) const override;
    int RayCastFiltered(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                        const STreeConvEntry* table, const std::vector<int>& ignored, bool useDisabled) const override;
    bool SegmentHitsMaterial(const SVec3& a, const SVec3& b, int material, const STreeConvEntry* table,
                             bool useDisabled) const override;
    // Contacts with the solid cells (every solid cell counts; no table), in
    // tree space. They read the cell polyhedra, which BuildPolyhedra must
    // have made since the last change. Capsule and box contacts are added
    // through AddContact while the vector holds fewer than `maxCount`; the
    // capsule test is true when a contact was added, the box test when a
    // face of a solid cell overlaps the box. The box's axes are the first
    // three columns of `axes`; its corners are axes * (+-halfExtents), taken
    // as points, plus `center`. The sphere test appends a record per touched
    // face and is true when it appended one or the center lies in a solid
    // cell.
    bool CapsuleContacts(const SVec3& a, const SVec3& b, float radius, std::vector<SBSPContact>& contacts,
                         int maxCount) const override;
    bool BoxContacts(const SVec3& center, const SVec3& halfExtents, const SMat4_4& axes,
                     std::vector<SBSPContact>& contacts, int maxCount) const override;
    bool SphereContacts(const SVec3& center, float radius, std::vector<SBSPSphereContact>& contacts) const override;
    int FindCell(const SVec3& point, const STreeConvEntry* table) const override;
    // Draws the tree for debugging (OpenGL immediate mode, tree space) with
    // the settings of SetDebugDraw, far side of every plane first as seen
    // from `eye`; builds the polyhedra first when they are out of date.
    // Mode 0 draws the empty cells, 1-4 the solid ones (1 without the cells
    // of hidden table nodes, 3 without faces that have no plane material),
    // modes other than 2 also the splitting polygons as lines. `table` (may
    // be null) gives the cells' materials and nodes.
    void DrawDebug(const SVec3& eye, const STreeConvEntry* table) override;
    void SetDebugDraw(int mode, int depth, bool onlyDepth, bool boxes) override;
    // Builds the convex polyhedron of every leaf (and the splitting polygon
    // of every inner node) by cutting the bound box, enlarged by 50, with the
    // node planes; replaces the tree's points and edges. Faces on a plane of
    // the leaf's plane materials are real. Clears the dirty state.
    void BuildPolyhedra() override;
    SAABox3 GetRootBox() const override;
    // Always 0: a surface whose owner id names no node keeps no owner.
    int ResolveSurfaceNodes(SceneNode* sceneNode) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // Every triangle of `meshes` (a BSP tree does not know which of the
    // octree mesh records it draws).
    int CountBatchTriangles(const std::vector<SOptimizedMesh>& meshes) const override;
    // A new empty node / a deep copy of `node` (without surfaces).
    virtual BSPNode* CreateNode() const;
    virtual BSPNode* CloneNode(const BSPNode& node) const;

    // Opens `fileName` through `fileSystem` (the global one when null) and
    // reads it; -1 when it cannot be opened or the block is rejected.
    int Load(const char* fileName, tvk::CVirtualFileSystem* fileSystem = nullptr);
    // Reads one BSPTREE block, replacing everything held; 0 or -1. A -1
    // leaves the tree empty (no root, planes, points or edges).
    int Read(CLoadStream& in);
    // Writes a stream header and the block to `fileName` (binary or text);
    // -1 when the stream cannot be created or the tree has no root.
    int Save(const char* fileName, bool binary, int detail, tvk::CVirtualFileSystem* fileSystem = nullptr) const;
    // Detail 1: compact; detail 2 adds POINTS, EDGES and leaf polyhedra.
    // -1 (nothing written) for a tree without root.
    int Write(CSaveStream& out, int detail) const;

    // Largest leaf type below `node` (its own type at a leaf).
    static int GetMaxTypeBelow(const BSPNode& node);
    // Adds `offset` to every nonzero leaf type of the subtree.
    static void OffsetTypes(BSPNode& node, int offset);
    // Triangles of the surfaces of the subtree (index count / 3 per surface).
    static int CountTriangles(const BSPNode& node);
    // The frustum test of a node's box (center +- halfDiagonal). `planeMask`
    // holds a bit per frustum plane still to test (63: all six); planes that
    // hold the whole box are cleared from it.
    static bool TestNodeBox(const BSPNode& node, const SFrustum& frustum, int& planeMask);
    // Appends the index ranges of the visible surfaces of the subtree to the
    // draw lists of `meshes` (list renderModeIndex * 32 + pass of the owner,
    // for every pass of `passes` in the owner's visible-pass mask) and sets
    // their flag 0x2. The side of each plane that holds the eye comes first.
    // Surfaces must have resolved owners (ResolveSurfaceNodes).
    void CollectSurfaces(const BSPNode& node, const SFrustum& frustum, const std::vector<int>& passes, int planeMask,
                         std::vector<SOptimizedMesh>& meshes) const;

    // ---- Moving, uniting and compacting ----
    // The plane moved by `matrix` (its rotation part must be orthonormal);
    // unchanged for a null matrix.
    static SBSPPlane TransformPlane(const SBSPPlane& plane, const SMat4_4* matrix);
    // Moves the planes and the bound box (rebuilt from its eight corners);
    // node boxes and polyhedra stay as they are (rebuild them). Nothing
    // happens for a null matrix.
    void Transform(const SMat4_4* matrix);
    // (Re)builds the hash of plane indices by offset: bucket
    // (trunc(|d|) / 8) mod 1024.
    void BuildPlaneHash();
    // Adds the planes (moved by `matrix`, may be null), sharing every plane
    // this tree holds within 0.0005 in normal (squared) and offset; the
    // index of each in this tree, with bit 31 when held opposite. Builds the
    // plane hash when there is none.
    std::vector<int> AddPlanes(const std::vector<SBSPPlane>& incoming, const SMat4_4* matrix);
    // Unites `other`, moved by `matrix` (may be null), into this tree; where
    // both have a solid cell this tree's wins. The other tree's types follow
    // this tree's (offset by its maxType). `other` is consumed: it is left
    // renumbered and partly emptied and must be destroyed. The polyhedra of
    // this tree must be rebuilt afterwards. -1 (nothing done) when either
    // tree has no root.
    int Merge(BSPTree& other, const SMat4_4* matrix);
    // Merges inner nodes whose two leaves are equal (both empty, or solid of
    // one type without material polygons and without two materials for one
    // plane) into one leaf, bottom up. With `dropInnerSurfaces`, inner nodes
    // that stay release their surfaces. A merged node keeps its own surfaces.
    void Collapse(BSPNode& node, bool dropInnerSurfaces);
    // Collapse of the whole tree, dropping inner surfaces.
    void Optimize();
    // The parts of `node`'s subtree (with polyhedra in this tree's points and
    // edges) in front of and behind plane `plane`, as new nodes; either may
    // be null. A cell within 0.0005 of the plane vanishes.
    void Partition(const BSPNode& node, int plane, BSPSplitter& splitter, std::unique_ptr<BSPNode>& front,
                   std::unique_ptr<BSPNode>& back) const;
    // A splitter over this tree's planes, points and edges, for one
    // operation (its split cache lives as long as it does).
    BSPSplitter MakeSplitter() { return BSPSplitter(planes, points, edges); }
    const std::vector<std::vector<int>>& GetPlaneHash() const { return planeHash; }
    // For measurements: AddPlanes compares every plane of the tree, in index
    // order, instead of the hash bucket.
    void SetLinearPlaneSearch(bool on) { linearPlaneSearch = on; }

    // Appends `contact`, or, when a held record is within squared distance
    // 0.001 of its point and squared difference 0.001 of its normal, lowers
    // that record's depth to the smaller of the two instead.
    static void AddContact(std::vector<SBSPContact>& contacts, const SBSPContact& contact);
    // Clips the segment a-b to the side n·x + d >= 0: false when both ends
    // are behind; otherwise the end behind (if the other is in front) moves
    // to the crossing.
    static bool ClipSegment(SVec3& a, SVec3& b, const SVec3& n, float d);
    // Keeps the part of a convex polygon where n·p + d >= -2^-23. Crossings
    // take the exact coordinate -d (d) along a normal component of exactly
    // 1 (-1). Empties the polygon when no point lies clearly in front or
    // fewer than three points remain.
    static void ClipPolygon(std::vector<SVec3>& polygon, const SVec3& n, float d);

    // 0 when every reference of the tree is in range and the structure is
    // sound (see the header comment), else -1.
    int Validate() const;
    void Clear();

    const BSPNode* GetRoot() const { return root.get(); }
    BSPNode* GetRoot() { return root.get(); }
    void SetRoot(std::unique_ptr<BSPNode> node) { root = std::move(node); }
    const std::vector<SBSPPlane>& GetPlanes() const { return planes; }
    std::vector<SBSPPlane>& GetPlanes() { return planes; }
    const std::vector<SVec3>& GetPoints() const { return points; }
    const std::vector<SBSPEdge>& GetEdges() const { return edges; }
    // For trees filled in code; BuildPolyhedra replaces both.
    std::vector<SVec3>& GetPoints() { return points; }
    std::vector<SBSPEdge>& GetEdges() { return edges; }
    void SetBoundBox(const SAABox3& box) { boundBox = box; }
    bool IsPolyhedraDirty() const { return polyhedraDirty != 0; }
    int GetDebugDrawMode() const { return debugDrawMode; }
    int GetDebugDrawDepth() const { return debugDrawDepth; }
    bool GetDebugDrawOnlyDepth() const { return debugDrawOnlyDepth != 0; }
    bool GetDebugDrawBoxes() const { return debugDrawBoxes != 0; }

private:
    // Empties every polyhedron, the points and the edges, then cuts the box
    // (enlarged by `margin`, its corners moved by `matrix` when given) down
    // the subtree of `start`, which may belong to another tree whose planes
    // are this tree's.
    void BuildCellPolyhedra(BSPNode& start, bool innerCaps, float margin, const SAABox3& box, const SMat4_4* matrix,
                            BSPSplitter& splitter);
    void Insert(BSPNode& node, BSPNode& node2, int offset, BSPSplitter& splitter);
    std::unique_ptr<BSPNode> Combine(const BSPNode& node, std::unique_ptr<BSPNode> first,
                                     std::unique_ptr<BSPNode> second) const;
    int ReadBlock(CLoadStream& in);
    int ValidateNode(const BSPNode& node, int depth) const;
    bool ValidPlaneRef(int planeRef) const;

    std::unique_ptr<BSPNode> root;
    std::vector<SBSPPlane> planes;
    std::vector<std::vector<int>> planeHash;  // empty until built
    bool linearPlaneSearch = false;
    SAABox3 boundBox = SAABox3::Empty();
    uint8_t polyhedraDirty = 1;
    int maxType = 0;
    int debugDrawMode = 1;
    int debugDrawDepth = -1;
    uint8_t debugDrawOnlyDepth = 0;
    uint8_t debugDrawBoxes = 0;
    std::vector<SVec3> points;
    std::vector<SBSPEdge> edges;
};

}  // namespace jrx
