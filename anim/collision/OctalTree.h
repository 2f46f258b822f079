#pragma once
// The octree of map geometry (collision tree kind 1): built over the meshes
// of a scene subtree, saved in the scene node's OCTREE block, answering
// segment queries (picking, line of sight, ground height), sphere contact
// queries for ragdoll bones and volume queries; its inner nodes at one size
// level carry the render batches of the scene's optimised meshes.
//
// Every node at one depth has the same extents and a node is split while
// its largest extent exceeds `minCellSize`, so all leaves lie at one depth.
// Main thread only.
#include <memory>
#include <vector>

#include "anim/collision/OctreeNode.h"
#include "jrxkit/core/scene/CollisionTree.h"

class PhysicsScene;

namespace jrx {
struct SFrustum;
}

// One input record of Build.
struct OctreeMeshRecord {
    const jrx::SMat4_4* transform;  // null: identity
    const jrx::MeshBase* mesh;
    int unused;
    jrx::SceneNode* node;
    uint16_t matType;
    uint16_t geomType;
};

class OctalTree : public jrx::Tree {
public:
    static constexpr float kDefaultCellSize = 310.0f;
    // Bounds of a build, so that hostile geometry or a tiny cell size cannot
    // allocate without end: leaves at most kMaxBuildDepth levels below the
    // root, and at most kMaxBuildNodes nodes. The demo scene's 10,000-unit
    // ground at the default cell size needs six levels and 299,593 nodes,
    // half the node limit; a complete tree of seven levels (2,396,745 nodes,
    // a map more than 64 cells across) passes the node limit, which so bounds
    // a build to about 100 MB, while the depth limit stops a runaway descent
    // after a few dozen nodes.
    static constexpr int kMaxBuildDepth = 7;
    static constexpr int kMaxBuildNodes = 600000;
    // Results of Build.
    enum EBuildResult {
        kBuilt = 0,
        kBadCellSize = -1,  // not positive and finite
        kBadGeometry = -2,  // a mesh box that is not finite
        kTooLarge = -3,     // beyond the depth or node limit
    };

    // 0 selects kDefaultCellSize.
    explicit OctalTree(float minCellSize = 0.0f);
    ~OctalTree() override;
    OctalTree& operator=(const OctalTree&) = delete;

    // Builds the tree over the records (replacing what it held): an
    // EBuildResult. Without geometry (an empty box on any axis) the tree has
    // no root and the result is kBuilt; a failed build leaves no root and an
    // empty box.
    int Build(const std::vector<OctreeMeshRecord>& records);
    // The block after the scene node's "OCTREE" and cell size.
    void Write(jrx::CSaveStream& out) const;
    // 0, or -1 for a damaged block (the partial tree stays in place).
    int Read(jrx::CLoadStream& in);
    // Resolves the records' nodes and meshes, then builds the leaf index
    // table. -1 when a record names no optimised mesh or an index triple
    // leaves its mesh: the tree is emptied.
    int PostLoad(const OctreeLoadContext& context);
    // Binds the records to the scene's optimised meshes (`pairs` as
    // CollectMeshNodes gives them, at `base` in `meshes`) and makes the
    // render batches.
    void BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs, std::vector<jrx::SOptimizedMesh>& meshes,
                             int base, const jrx::SMat4_4* matrix);
    // Leaves the bound records in place and forgets the render batches: for
    // a scene that draws its leaves itself, whose optimised meshes would
    // otherwise draw the same faces a second time.
    void DropRenderBatches();

    // Segment query from the root when the segment meets the tree's box.
    bool SegmentQuery(OctreeSegmentQuery& query) const;
    // Sphere contacts from the root (face contacts of a kind-1 query) at
    // `center`, in the tree's space.
    void CollectSphereContacts(ContactQuery& query, const jrx::SVec3& center) const;
    bool CollectTrianglesInPyramid(const jrx::SVec3& p0, const jrx::SVec3& p1, const jrx::SVec3& p2,
                                   const jrx::SVec3& apex, std::vector<VolumeTriangle>& out,
                                   const std::vector<jrx::SOptimizedMesh>& meshes) const;
    bool CollectTrianglesInPrism(const jrx::SVec3& p0, const jrx::SVec3& p1, const jrx::SVec3& p2,
                                 const jrx::SVec3& direction, std::vector<VolumeTriangle>& out,
                                 const std::vector<jrx::SOptimizedMesh>& meshes) const;

    // The render query of the scene's octree mesh records (Tree slots).
    bool HasMesh(const jrx::MeshBase* mesh) const override;
    // The scene node of the first record of `mesh`, or null.
    jrx::SceneNode* FindNodeOfMesh(const jrx::MeshBase* mesh) const override;
    // The triangles of the primitive groups the batches name.
    int CountBatchTriangles(const std::vector<jrx::SOptimizedMesh>& meshes) const override;
    // Marks the meshes of the batches in view visible (flag 0x2) and lists
    // their groups; hidden meshes are left out.
    void CollectVisibleBatches(const jrx::SFrustum& frustum, std::vector<jrx::SOptimizedMesh>& meshes) const override;
    // The tree's leaves and nodes, for tools and tests.
    void CollectMeshNodes(std::vector<OctreeMeshNode>& list) const;
    // The debug view through `sink`: centre planes of the inner nodes and
    // the triangles of the leaves.
    void Draw(CPhysDebugSink& sink) const;

    // Tree slots.
    int GetTreeKind() const override { return kOctalTree; }
    // A deep copy sharing no node or index table with this tree.
    jrx::Tree* Clone() const override;
    int GetMaxType() const override { return -1; }
    jrx::SAABox3 GetBoundBox() const override { return box; }
    // The four segment queries answer 1 on a hit (MAT_TYPE in `material`),
    // else 0; `table` is not used. RayCast honours the disabled state of
    // the records' nodes, RayCastVisible the hidden state; the filtered one
    // excludes the MAT_TYPE values of `ignored`; SegmentHitsMaterial asks
    // for the GEOM_TYPE `material`.
    int RayCast(const jrx::SVec3& a, const jrx::SVec3& b, jrx::SVec3& hitPoint, jrx::SVec3& hitNormal, int& material,
                const jrx::STreeConvEntry* table) const override;
    int RayCastVisible(const jrx::SVec3& a, const jrx::SVec3& b, jrx::SVec3& hitPoint, jrx::SVec3& hitNormal,
                       int& material, const jrx::STreeConvEntry* table) const override;
    int RayCastFiltered(const jrx::SVec3& a, const jrx::SVec3& b, jrx::SVec3& hitPoint, jrx::SVec3& hitNormal,
                        int& material, const jrx::STreeConvEntry* table, const std::vector<int>& ignored,
                        bool useDisabled) const override;
    bool SegmentHitsMaterial(const jrx::SVec3& a, const jrx::SVec3& b, int material, const jrx::STreeConvEntry* table,
                             bool useDisabled) const override;
    // The OpenGL debug view (needs a current context); `eye` and `table`
    // are not used.
    void DrawDebug(const jrx::SVec3& eye, const jrx::STreeConvEntry* table) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // The NODE block's "OCTREE": the cell size, then Write's block; ReadInline
    // is Read.
    float GetInlineValue() const override { return minCellSize; }
    int WriteInline(jrx::CSaveStream& out) const override;
    int ReadInline(jrx::CLoadStream& in) override { return Read(in); }
    // `owner` becomes the scene when it is a physics scene, else null.
    void SetScene(jrx::UScene* scene) override;
    // PostLoad with the scene's stream-id table and octree mesh records.
    int ResolveSurfaceNodes(jrx::SceneNode* sceneNode) override;

    struct MeshIndexEntry {
        const jrx::MeshBase* mesh;
        std::vector<GeomInfo*> records;  // sorted by address
        std::vector<std::vector<int>> scratch;
    };

    OctreeNode* GetRoot() const { return root.get(); }
    float GetMinCellSize() const { return minCellSize; }
    const std::vector<MeshIndexEntry>& GetMeshIndex() const { return meshIndex; }
    const std::vector<OctreeInnerNode*>& GetBatchNodes() const { return batchNodes; }
    PhysicsScene* owner = nullptr;

private:
    OctalTree(const OctalTree& other);
    void BuildMeshIndex();
    void Clear();

    std::unique_ptr<OctreeNode> root;
    jrx::SAABox3 box = jrx::SAABox3::Empty();
    std::vector<MeshIndexEntry> meshIndex;
    float minCellSize;
    std::vector<OctreeInnerNode*> batchNodes;
};
