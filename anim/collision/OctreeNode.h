#pragma once
// The nodes of an octree: inner nodes with eight children and leaves with
// geometry records (which triangles of which mesh, under which transform,
// lie in the leaf), the records' triangle walk, the build, the text blocks,
// the binding to the scene's optimised meshes with the render batches of the
// inner nodes, and the queries (nearest segment hit per record, sphere
// contacts, front-facing triangles inside a pyramid or prism).
//
// Child index bits: bit 0 upper half in x, bit 1 in y, bit 2 in z. Leaf
// neighbours in the order +x, +y, -x, -y, +z, -z (null at the border).
#include <cstdint>
#include <memory>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

class CPhysDebugSink;
class ContactQuery;

namespace jrx {
class CLoadStream;
class CSaveStream;
class MeshBase;
class SceneNode;
struct SOptimizedMesh;
}  // namespace jrx

class OctreeInnerNode;

// The loading context of PostLoad: the scene's saved node ids (pairs sorted
// by id) and its optimised mesh array.
class OctreeLoadContext {
public:
    // The node read for `id`, or null (a halving search).
    jrx::SceneNode* FindNode(int id) const;

    std::vector<std::pair<int, jrx::SceneNode*>> ids;
    std::vector<jrx::SOptimizedMesh>* meshes = nullptr;
};

// What a build may still make: children only below nodes above `maxDepth`
// (the root is at depth 0), and `nodesLeft` more nodes.
struct OctreeBuildBudget {
    int maxDepth;
    int nodesLeft;
};

// One GEOM_INFO record.
class GeomInfo {
public:
    struct Face {
        int group;
        std::vector<int> offsets;  // first index of each triangle in the group
    };
    // The corners a, b, c, the triangle's offset and its group (-1 for
    // bound records).
    using TriangleFn = void (*)(void* context, const jrx::SVec3& a, const jrx::SVec3& b, const jrx::SVec3& c,
                                int offset, int group);
    using GroupFn = void (*)(void* context, int group);

    GeomInfo() = default;
    // Copies `transform` (may be null) and keeps its inverse.
    GeomInfo(const jrx::SMat4_4* transform, const jrx::MeshBase* mesh, jrx::SceneNode* node, uint16_t matType,
             uint16_t geomType);
    GeomInfo(const GeomInfo& other);
    GeomInfo& operator=(const GeomInfo& other);
    GeomInfo(GeomInfo&&) = default;
    GeomInfo& operator=(GeomInfo&&) = default;

    // Bound records walk their triples; unbound ones their face records, or
    // every list group of the mesh without face records. A group of type
    // outside 1..4 stops the walk; triangles whose indices fall outside the
    // mesh are skipped. Corners are in the mesh's space.
    void ForEachTriangle(void* context, TriangleFn triangle, GroupFn group) const;
    // The mesh's box in tree space (by `transform`); empty without mesh.
    jrx::SAABox3 WorldBox() const;
    // A record limited to the triangles that overlap `box` (tree space,
    // touching counts), as face records.
    GeomInfo ClipToBox(const jrx::SAABox3& box) const;
    bool IsBound() const { return opmIndex != -1; }
    // The scene node object; saved id until PostLoad resolves it.
    jrx::SceneNode* Node() const { return node; }
    int NodeId() const;

    std::unique_ptr<jrx::SMat4_4> transform;
    std::unique_ptr<jrx::SMat4_4> inverse;
    const jrx::MeshBase* mesh = nullptr;
    int opmIndex = -1;
    std::vector<uint16_t> indexTriples;  // 3 x faceCount once bound
    int faceCount = 0;
    std::vector<Face> faces;  // empty: every triangle of the mesh
    jrx::SceneNode* node = nullptr;
    int nodeId = 0;  // as read; written from the node's stream id when it has one
    uint16_t matType = 0;
    uint16_t geomType = 0;
};

// A pyramid (mode 0: p3 is the apex) or prism (mode 1: p3 is a direction)
// over the triangle p0 p1 p2.
struct OctreeVolume {
    OctreeVolume(const jrx::SVec3& p0, const jrx::SVec3& p1, const jrx::SVec3& p2, const jrx::SVec3& p3, int mode);
    bool Contains(const jrx::SVec3& p) const;

    jrx::SVec3 p[4];
    int mode;
    jrx::SVec3 nBase, nA, nB, nC;
    // Triangles whose normal has a positive dot with it face away.
    jrx::SVec3 viewDirection;
};

// An entry of a volume query's output, ordered by mesh address, batch
// value, then the indices.
struct VolumeTriangle {
    const jrx::MeshBase* mesh;
    int batchValue;
    int i0, i1, i2;
    int geomType;
    bool operator<(const VolumeTriangle& o) const;
    bool operator==(const VolumeTriangle& o) const;
};

// A (mesh, scene node) pair with the transform of its record.
struct OctreeMeshNode {
    const jrx::MeshBase* mesh;
    jrx::SceneNode* node;
    const jrx::SMat4_4* transform;
    bool operator<(const OctreeMeshNode& o) const;
};

struct OctreeSegmentQuery {
    jrx::SVec3 start, end;
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    jrx::SVec3 normal{0.0f, 0.0f, 0.0f};
    int matType = 0;
    const std::vector<int>* excluded = nullptr;  // MAT_TYPE values that never answer
    int wantedGeomType = -1;                     // -1: any
    int flagChoice = 1;                          // 1: disabled nodes are excluded, 0: hidden ones
    // The scene node of the record hit (may be null for records without
    // one), set with the point, normal and MAT_TYPE when a query answers true.
    jrx::SceneNode* node = nullptr;
};

class OctreeNode {
public:
    enum EKind { kInner = 0, kLeaf = 1 };
    // Readers refuse nodes nested deeper than this (a bound on recursion;
    // the input's length bounds the node count).
    static constexpr int kMaxDepth = 16;

    explicit OctreeNode(int kind, OctreeInnerNode* parent, int index) : kind(kind), parent(parent), index(index) {}
    virtual ~OctreeNode() = default;
    OctreeNode(const OctreeNode&) = delete;
    OctreeNode& operator=(const OctreeNode&) = delete;

    virtual OctreeNode* GetChild(int) const { return nullptr; }
    // Builds the node at `depth` over the records: false, with the subtree
    // only partly made, when it would pass the budget.
    virtual bool Build(std::vector<GeomInfo> records, const jrx::SAABox3& box, float minCellSize, int depth,
                       OctreeBuildBudget& budget) = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Draw(CPhysDebugSink& sink) const = 0;
    virtual void CollectMeshNodes(std::vector<OctreeMeshNode>& list) const = 0;
    virtual void CollectRecords(std::vector<GeomInfo*>& list) = 0;
    virtual void BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs, std::vector<jrx::SOptimizedMesh>& meshes,
                                     int base, const jrx::SMat4_4* matrix,
                                     std::vector<OctreeInnerNode*>& batchNodes) = 0;
    virtual void Write(jrx::CSaveStream& out) const = 0;
    // The block after its opening keyword; 0 or -1.
    virtual int Read(jrx::CLoadStream& in, std::vector<OctreeInnerNode*>& batchNodes, int depth) = 0;
    // 0, or -1 when a record names no optimised mesh or a triple leaves it.
    virtual int PostLoad(const OctreeLoadContext& context) = 0;
    // True on a hit; the leaf's answer is the last record with a hit (its
    // nearest triangle), not the nearest hit over the leaf's records.
    virtual bool SegmentQuery(OctreeSegmentQuery& query) const = 0;
    virtual void CollectSphereContacts(ContactQuery& query, const jrx::SVec3& center) const = 0;
    virtual bool CollectTrianglesInVolume(const OctreeVolume& volume, std::vector<VolumeTriangle>& out,
                                          const std::vector<jrx::SOptimizedMesh>& meshes) const = 0;
    virtual int MemorySize() const = 0;
    // A deep copy under `parent`; neighbours are left for PostBuild.
    virtual OctreeNode* Clone(OctreeInnerNode* parent) const = 0;

    const int kind;
    OctreeInnerNode* parent;
    int index;
    jrx::SAABox3 box = jrx::SAABox3::Empty();
};

class OctreeInnerNode : public OctreeNode {
public:
    struct Batch {
        int opmIndex;
        int group;
    };
    // Batches are made at this size level: kBatchSize < L and L / 2 <
    // kBatchSize for the node's largest extent L.
    static constexpr float kBatchSize = 1240.0f;

    OctreeInnerNode(OctreeInnerNode* parent, int index) : OctreeNode(kInner, parent, index) {}

    OctreeNode* GetChild(int i) const override { return children[i].get(); }
    bool Build(std::vector<GeomInfo> records, const jrx::SAABox3& box, float minCellSize, int depth,
               OctreeBuildBudget& budget) override;
    bool IsEmpty() const override { return empty != 0; }
    void Draw(CPhysDebugSink& sink) const override;
    void CollectMeshNodes(std::vector<OctreeMeshNode>& list) const override;
    void CollectRecords(std::vector<GeomInfo*>& list) override;
    void BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs, std::vector<jrx::SOptimizedMesh>& meshes,
                             int base, const jrx::SMat4_4* matrix, std::vector<OctreeInnerNode*>& batchNodes) override;
    void Write(jrx::CSaveStream& out) const override;
    int Read(jrx::CLoadStream& in, std::vector<OctreeInnerNode*>& batchNodes, int depth) override;
    int PostLoad(const OctreeLoadContext& context) override;
    bool SegmentQuery(OctreeSegmentQuery& query) const override;
    void CollectSphereContacts(ContactQuery& query, const jrx::SVec3& center) const override;
    bool CollectTrianglesInVolume(const OctreeVolume& volume, std::vector<VolumeTriangle>& out,
                                  const std::vector<jrx::SOptimizedMesh>& meshes) const override;
    int MemorySize() const override;
    OctreeNode* Clone(OctreeInnerNode* parent) const override;

    // Neighbour links of the leaves below and the empty flags.
    void PostBuild();
    // Whether a node of this box gets render batches.
    static bool IsBatchLevel(const jrx::SAABox3& box);

    std::unique_ptr<OctreeNode> children[8];
    uint8_t empty = 0;
    std::unique_ptr<std::vector<Batch>> batches;
};

class OctreeLeaf : public OctreeNode {
public:
    enum EDirection { kPlusX = 0, kPlusY, kMinusX, kMinusY, kPlusZ, kMinusZ };

    OctreeLeaf(OctreeInnerNode* parent, int index) : OctreeNode(kLeaf, parent, index) {}

    bool Build(std::vector<GeomInfo> records, const jrx::SAABox3& box, float minCellSize, int depth,
               OctreeBuildBudget& budget) override;
    bool IsEmpty() const override { return records.empty(); }
    void Draw(CPhysDebugSink& sink) const override;
    void CollectMeshNodes(std::vector<OctreeMeshNode>& list) const override;
    void CollectRecords(std::vector<GeomInfo*>& list) override;
    void BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs, std::vector<jrx::SOptimizedMesh>& meshes,
                             int base, const jrx::SMat4_4* matrix, std::vector<OctreeInnerNode*>& batchNodes) override;
    void Write(jrx::CSaveStream& out) const override;
    int Read(jrx::CLoadStream& in, std::vector<OctreeInnerNode*>& batchNodes, int depth) override;
    int PostLoad(const OctreeLoadContext& context) override;
    bool SegmentQuery(OctreeSegmentQuery& query) const override;
    void CollectSphereContacts(ContactQuery& query, const jrx::SVec3& center) const override;
    bool CollectTrianglesInVolume(const OctreeVolume& volume, std::vector<VolumeTriangle>& out,
                                  const std::vector<jrx::SOptimizedMesh>& meshes) const override;
    int MemorySize() const override;
    OctreeNode* Clone(OctreeInnerNode* parent) const override;

    // The adjacent leaf in `direction`, found by climbing and descending the
    // mirrored path; null at the border.
    OctreeLeaf* FindNeighbour(int direction) const;

    std::vector<GeomInfo> records;
    OctreeLeaf* neighbours[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

// Triangles of a primitive group: list count / 3, strip and fan count - 2
// (0 up to 2 indices), quads (count / 4) x 2, other types 0.
int CountTriangles(int type, int count);
