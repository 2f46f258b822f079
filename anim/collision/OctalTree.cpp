// The octree: build, the OCTREE block at the tree level, post-load index
// table, copies, the tree slots and the render batches.
#include "anim/collision/OctalTree.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "anim/collision/OctreeFormat.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

using jrx::SAABox3;
using jrx::SVec3;

namespace {

// Owns the octree's root and passes queries on to the nodes, after checks on the root and the
// bounding box. A tree comes from Build, from Read or from a copy; after Read, PostLoad has to
// resolve the records before the mesh index can be made. The mesh index and the batch node list
// hold raw pointers into the tree, so they are dropped together with the root and made anew or
// translated for a copy. The ray casts share one segment query and differ in the filters they set
// on it.
constexpr size_t kScratchRoom = 50;

static_assert(OctalTree::kMaxBuildDepth <= OctreeNode::kMaxDepth, "a built tree reads back");

bool IsFinite(const SAABox3& b)
{
    for (const SVec3& p : {b.min, b.max})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// Pairs nodes by child position, so both trees need the same shape; the descent stops where either
// side has no child.
void MapNodes(const OctreeNode* from, OctreeNode* to, std::unordered_map<const OctreeNode*, OctreeNode*>& map)
{
    if (!from || !to) return;
    map[from] = to;
    for (int i = 0; i < 8; ++i) MapNodes(from->GetChild(i), to->GetChild(i), map);
}

}  // namespace

// Just an exact zero selects the default. A negative or NaN size is kept and refused later by
// Build.
OctalTree::OctalTree(float cellSize) : minCellSize(cellSize == 0.0f ? kDefaultCellSize : cellSize) {}

OctalTree::~OctalTree() = default;

OctalTree::OctalTree(const OctalTree& other)
    : jrx::Tree(other), owner(other.owner), box(other.box), minCellSize(other.minCellSize)
{
    if (!other.root) return;
    root.reset(other.root->Clone(nullptr));
    if (root->kind == OctreeNode::kInner) static_cast<OctreeInnerNode&>(*root).PostBuild();
    std::unordered_map<const OctreeNode*, OctreeNode*> map;
    MapNodes(other.root.get(), root.get(), map);
    // The other tree's batch nodes are translated to their counterparts here, in the same order;
    // copying the pointers would tie this tree to nodes it does not own.
    for (const OctreeInnerNode* node : other.batchNodes) {
        const auto it = map.find(node);
        if (it != map.end()) batchNodes.push_back(static_cast<OctreeInnerNode*>(it->second));
    }
    // Rebuilt rather than copied because its entries hold addresses of the other tree's records.
    // An index that was empty stays empty.
    if (!other.meshIndex.empty()) BuildMeshIndex();
}

jrx::Tree* OctalTree::Clone() const { return new OctalTree(*this); }

// Leaves `box` alone: Read may already have taken it from the stream before the root block
// arrives, and Build resets it itself.
void OctalTree::Clear()
{
    root.reset();
    meshIndex.clear();
    batchNodes.clear();
}

// Does not fill the mesh index or the batch list; PostLoad and BindOptimizedMeshes do that.
int OctalTree::Build(const std::vector<OctreeMeshRecord>& input)
{
    Clear();
    box = SAABox3::Empty();
    // Written as a negated comparison so that NaN is refused as well.
    if (!(minCellSize > 0.0f) || !std::isfinite(minCellSize)) return kBadCellSize;
    std::vector<GeomInfo> records;
    for (const OctreeMeshRecord& in : input) {
        GeomInfo r(in.transform, in.mesh, in.node, in.matType, in.geomType);
        const SAABox3 world = r.WorldBox();
        // A record without a mesh or with an invalid box is left out and does not fail the build.
        if (!world.IsValid()) continue;
        box.AddBox(world, nullptr);
        records.push_back(std::move(r));
    }
    if (!box.IsValid()) return kBuilt;
    if (!IsFinite(box)) {
        box = SAABox3::Empty();
        return kBadGeometry;
    }
    // `work` is what gets divided, while `box` stays tight around the geometry. When x or y is the
    // longest side, z is widened about its centre to match: extents 1000 x 400 x 100 with z from 0
    // to 100 give z from -450 to 550. The shorter horizontal side is not changed.
    SAABox3 work = box;
    const SVec3 e = box.max - box.min;
    const float cz = box.Center().z;
    if (e.x > e.y && e.x > e.z) {
        work.min.z = cz - e.x / 2.0f;
        work.max.z = cz + e.x / 2.0f;
    } else if (e.y >= e.x && e.y > e.z) {
        work.min.z = cz - e.y / 2.0f;
        work.max.z = cz + e.y / 2.0f;
    }
    auto node = std::make_unique<OctreeInnerNode>(nullptr, 0);
    // One less than the limit, because the root has already been made.
    OctreeBuildBudget budget{kMaxBuildDepth, kMaxBuildNodes - 1};
    // On failure the local pointer frees the partial tree; the member root has been empty since
    // Clear.
    if (!node->Build(std::move(records), work, minCellSize, 0, budget)) {
        box = SAABox3::Empty();
        return kTooLarge;
    }
    node->PostBuild();
    root = std::move(node);
    return kBuilt;
}

void OctalTree::Write(jrx::CSaveStream& out) const
{
    octree_format::Install(out);
    out.IndentIn();
    octree_format::WriteBox(out, box);
    if (root) {
        // The keyword records the kind of the root, which Read passes to ReadNode to make the
        // matching node.
        out.WriteKeywordLine(root->kind == OctreeNode::kInner ? octree_format::kInnerNode : octree_format::kLeafNode);
        root->Write(out);
        // Set again after the nodes have written, so that the closing keyword is looked up in this
        // level's table.
        octree_format::Install(out);
    }
    out.IndentOut();
    out.WriteKeywordLine(octree_format::kEndOctree);
}

// Loops until the end keyword, so the box and the root may come in either order and both may be
// absent. An unknown keyword fails the block.
int OctalTree::Read(jrx::CLoadStream& in)
{
    octree_format::Install(in);
    for (;;) {
        const int keyword = in.ReadKeyword();
        switch (keyword) {
        case octree_format::kBoundBox:
            if (!octree_format::ReadBox(in, box)) return -1;
            break;
        case octree_format::kInnerNode:
        case octree_format::kLeafNode: {
            // A second root block replaces the first, with its batch nodes.
            Clear();
            int result = 0;
            root = octree_format::ReadNode(in, keyword, nullptr, 0, batchNodes, 0, result);
            // Tested before the root is dereferenced below, as a failed read may have given none.
            if (result != 0) return result;
            if (root->kind == OctreeNode::kInner) static_cast<OctreeInnerNode&>(*root).PostBuild();
            octree_format::Install(in);
            break;
        }
        case octree_format::kEndOctree: return 0;
        default: return -1;
        }
    }
}

// A tree without a root counts as success. The index is built last because it groups the records
// by the mesh pointers that the nodes resolve first.
int OctalTree::PostLoad(const OctreeLoadContext& context)
{
    if (!root) return 0;
    if (root->PostLoad(context) != 0) {
        Clear();
        return -1;
    }
    BuildMeshIndex();
    return 0;
}

void OctalTree::BuildMeshIndex()
{
    meshIndex.clear();
    if (!root) return;
    std::vector<OctreeMeshNode> pairs;
    root->CollectMeshNodes(pairs);
    std::vector<GeomInfo*> records;
    root->CollectRecords(records);
    // Records are matched by mesh alone, so two pairs with one mesh and different nodes each list
    // all the records of that mesh.
    for (const OctreeMeshNode& pair : pairs) {
        MeshIndexEntry entry{pair.mesh, {}, {}};
        for (GeomInfo* r : records)
            if (r->mesh == pair.mesh) entry.records.push_back(r);
        std::sort(entry.records.begin(), entry.records.end(), std::less<GeomInfo*>());
        entry.scratch.resize(entry.records.size());
        // Room is reserved per vector after the resize, since copies of a reserved vector need not
        // keep its capacity. scratch[i] belongs to records[i].
        for (std::vector<int>& s : entry.scratch) s.reserve(kScratchRoom);
        meshIndex.push_back(std::move(entry));
    }
}

void OctalTree::BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs, std::vector<jrx::SOptimizedMesh>& meshes,
                                    int base, const jrx::SMat4_4* matrix)
{
    if (!root) return;
    // Emptied first so that binding a second time does not list nodes twice.
    batchNodes.clear();
    root->BindOptimizedMeshes(pairs, meshes, base, matrix, batchNodes);
}

void OctalTree::DropRenderBatches()
{
    // The batches go before the list, which is the way to find the nodes that carry them.
    for (OctreeInnerNode* node : batchNodes) node->batches.reset();
    batchNodes.clear();
}

bool OctalTree::SegmentQuery(OctreeSegmentQuery& query) const
{
    // Uses the tight box, so a segment that passes through just the widened part of the root is
    // turned away without a descent.
    if (!root || !box.IsValid() || !box.IntersectsSegment(query.start, query.end)) return false;
    return root->SegmentQuery(query);
}

void OctalTree::CollectSphereContacts(ContactQuery& query, const SVec3& center) const
{
    // Tests the root's box, not the tight one: over flat ground Build widened it in z, so a centre
    // some way above the ground still gets contacts. A centre outside adds nothing.
    if (root && root->box.Contains(center)) root->CollectSphereContacts(query, center);
}

bool OctalTree::CollectTrianglesInPyramid(const SVec3& p0, const SVec3& p1, const SVec3& p2, const SVec3& apex,
                                          std::vector<VolumeTriangle>& out,
                                          const std::vector<jrx::SOptimizedMesh>& meshes) const
{
    // The last argument tells the volume how to read the fourth vector: 0 for an apex, 1 for a
    // direction as in the prism below.
    return root && root->CollectTrianglesInVolume(OctreeVolume(p0, p1, p2, apex, 0), out, meshes);
}

bool OctalTree::CollectTrianglesInPrism(const SVec3& p0, const SVec3& p1, const SVec3& p2, const SVec3& direction,
                                        std::vector<VolumeTriangle>& out,
                                        const std::vector<jrx::SOptimizedMesh>& meshes) const
{
    return root && root->CollectTrianglesInVolume(OctreeVolume(p0, p1, p2, direction, 1), out, meshes);
}

bool OctalTree::HasMesh(const jrx::MeshBase* mesh) const
{
    // Answers from the mesh index, so it is false until PostLoad has run or an indexed tree was
    // copied; FindNodeOfMesh walks the records and does not need the index.
    for (const MeshIndexEntry& e : meshIndex)
        if (e.mesh == mesh) return true;
    return false;
}

jrx::SceneNode* OctalTree::FindNodeOfMesh(const jrx::MeshBase* mesh) const
{
    if (!root) return nullptr;
    std::vector<GeomInfo*> records;
    root->CollectRecords(records);
    // Null can also mean that the first matching record has no node, so it does not prove the mesh
    // absent.
    for (const GeomInfo* r : records)
        if (r->mesh == mesh) return r->node;
    return nullptr;
}

int OctalTree::CountBatchTriangles(const std::vector<jrx::SOptimizedMesh>& meshes) const
{
    int count = 0;
    for (const OctreeInnerNode* node : batchNodes) {
        if (!node->batches) continue;
        for (const OctreeInnerNode::Batch& b : *node->batches) {
            // The cast turns a negative index into a huge one, so one comparison covers both ends.
            if (size_t(b.opmIndex) >= meshes.size() || !meshes[size_t(b.opmIndex)].mesh) continue;
            const jrx::MeshBase& mesh = *meshes[size_t(b.opmIndex)].mesh;
            if (b.group < 0 || b.group >= mesh.GetGroupSlots()) continue;
            const jrx::SPrimitiveGroup& g = mesh.GetGroup(b.group);
            // Counted per batch: a group named by two batches counts twice.
            count += CountTriangles(g.type, g.indexCount);
        }
    }
    return count;
}

void OctalTree::CollectVisibleBatches(const jrx::SFrustum& frustum, std::vector<jrx::SOptimizedMesh>& meshes) const
{
    for (const OctreeInnerNode* node : batchNodes) {
        if (!node->batches || !jrx::BoxInFrustum(nullptr, node->box, frustum)) continue;
        for (const OctreeInnerNode::Batch& b : *node->batches) {
            if (size_t(b.opmIndex) >= meshes.size()) continue;
            jrx::SOptimizedMesh& m = meshes[size_t(b.opmIndex)];
            if (m.hidden) continue;
            m.flags |= jrx::SOptimizedMesh::kHasRanges;
            // Appends without clearing, so the caller must empty the lists between views or groups
            // pile up.
            m.visibleGroups.push_back(b.group);
        }
    }
}

void OctalTree::CollectMeshNodes(std::vector<OctreeMeshNode>& list) const
{
    if (root) root->CollectMeshNodes(list);
}

void OctalTree::Draw(CPhysDebugSink& sink) const
{
    if (root) root->Draw(sink);
}

namespace {

int Segment(const OctalTree& tree, OctreeSegmentQuery& q, SVec3& hitPoint, SVec3& hitNormal, int& material)
{
    // On a miss the three outputs keep the caller's values.
    if (!tree.SegmentQuery(q)) return 0;
    hitPoint = q.point;
    hitNormal = q.normal;
    material = q.matType;
    return 1;
}

}  // namespace

int OctalTree::RayCast(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                       const jrx::STreeConvEntry*) const
{
    OctreeSegmentQuery q{a, b};
    q.flagChoice = 1;
    return Segment(*this, q, hitPoint, hitNormal, material);
}

int OctalTree::RayCastVisible(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                              const jrx::STreeConvEntry*) const
{
    OctreeSegmentQuery q{a, b};
    q.flagChoice = 0;
    return Segment(*this, q, hitPoint, hitNormal, material);
}

int OctalTree::RayCastFiltered(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                               const jrx::STreeConvEntry*, const std::vector<int>& ignored, bool useDisabled) const
{
    OctreeSegmentQuery q{a, b};
    // The query points at the caller's vector, which is fine because it does not outlive this
    // call.
    q.excluded = &ignored;
    q.flagChoice = useDisabled ? 1 : 0;
    return Segment(*this, q, hitPoint, hitNormal, material);
}

bool OctalTree::SegmentHitsMaterial(const SVec3& a, const SVec3& b, int material, const jrx::STreeConvEntry*,
                                    bool useDisabled) const
{
    OctreeSegmentQuery q{a, b};
    q.wantedGeomType = material;
    q.flagChoice = useDisabled ? 1 : 0;
    // Calls the query directly, as the point, normal and material of the hit are not wanted.
    return SegmentQuery(q);
}

// Notes the GL states first, changes those that differ and puts the same ones back, so the
// caller's drawing goes on as before. Depth writes are off so that the view cannot hide what is
// drawn later, and GL_LEQUAL lets it show on surfaces at equal depth.
void OctalTree::DrawDebug(const SVec3&, const jrx::STreeConvEntry*)
{
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    if (texturing) glDisable(GL_TEXTURE_2D);
    if (depthFunc != GL_LEQUAL) glDepthFunc(GL_LEQUAL);
    if (depthWrites) glDepthMask(GL_FALSE);
    if (!blending) glEnable(GL_BLEND);
    {
        // The inner scope ends the sink before the states are restored, so whatever its destructor
        // does still runs under them.
        CGLPhysDebugDraw sink;
        Draw(sink);
    }
    if (!blending) glDisable(GL_BLEND);
    if (depthWrites) glDepthMask(GL_TRUE);
    if (depthFunc != GL_LEQUAL) glDepthFunc(GLenum(depthFunc));
    if (texturing) glEnable(GL_TEXTURE_2D);
}

int OctalTree::WriteInline(jrx::CSaveStream& out) const
{
    Write(out);
    return 0;
}

void OctalTree::SetScene(jrx::UScene* scene) { owner = dynamic_cast<PhysicsScene*>(scene); }

int OctalTree::ResolveSurfaceNodes(jrx::SceneNode* sceneNode)
{
    OctreeLoadContext context;
    // Without a scene the context stays as constructed and PostLoad still runs; if that fails, the
    // tree is emptied. The id table must be sorted, since FindNode searches it by halves.
    if (jrx::UScene* scene = sceneNode ? sceneNode->GetScene() : nullptr) {
        context.ids = scene->GetStreamIdTable();
        context.meshes = &scene->GetOctreeMeshes();
    }
    return PostLoad(context);
}

CMemoryStats& OctalTree::ReportMemory(CMemoryStats& stats) const
{
    // Counts entries in use, not reserved capacity, nor the vectors inside each index entry.
    int bytes =
        int(sizeof(*this) + meshIndex.size() * sizeof(MeshIndexEntry) + batchNodes.size() * sizeof(OctreeInnerNode*));
    if (root) bytes += root->MemorySize();
    stats.Add(bytes, "OctalTree");
    return stats;
}
