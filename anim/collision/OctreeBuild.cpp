// Building the octree's nodes: splitting records among the octants, the
// neighbour links, binding records to the scene's optimised meshes with the
// render batches, copies and the debug view.
#include <algorithm>
#include <array>
#include <map>

#include "anim/collision/OctreeNode.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/UScene.h"

using jrx::SAABox3;
using jrx::SVec3;

namespace {

// Splits geometry records over a tree of boxes and later turns the triangles in its leaves into
// render batches. Build works from the top down: a node halves its box on each axis and hands each
// child its own list, down to leaves that keep clipped copies. PostBuild must follow once the
// whole tree stands, because the neighbour search passes through other branches and binding skips
// nodes flagged empty. CollectMeshNodes makes a sorted list whose positions give the optimised
// mesh indices; BindOptimizedMeshes then rewrites the leaf records before the inner nodes above
// group them.
float LargestExtent(const SAABox3& b)
{
    const SVec3 e = b.max - b.min;
    return std::max(e.x, std::max(e.y, e.z));
}

// Each bit of i picks the upper half on one axis. For a box from 0 to 8 on all axes, i = 5 (bits 0
// and 2) gives min (4, 0, 4) and max (8, 4, 8).
SAABox3 Octant(const SAABox3& b, int i)
{
    const SVec3 c = b.Center();
    SAABox3 o;
    o.min = {(i & 1) ? c.x : b.min.x, (i & 2) ? c.y : b.min.y, (i & 4) ? c.z : b.min.z};
    o.max = {(i & 1) ? b.max.x : c.x, (i & 2) ? b.max.y : c.y, (i & 4) ? b.max.z : c.z};
    return o;
}

// Meant for the result of ClipToBox, where no face records means nothing was left. In a record
// that was not clipped, an empty list stands for the whole mesh.
bool HasTriangles(const GeomInfo& r) { return !r.faces.empty(); }

void TransformBox(SAABox3& box, const jrx::SMat4_4* matrix)
{
    if (matrix && box.IsValid()) box.Transform(*matrix);
}

}  // namespace

// Octants are split whether or not records fall into them, so the depth follows from the box and
// minCellSize alone. With extent 100 and minCellSize 30 the children measure 50 and are inner
// nodes; their children measure 25 and are leaves.
bool OctreeInnerNode::Build(std::vector<GeomInfo> records, const SAABox3& b, float minCellSize, int depth,
                            OctreeBuildBudget& budget)
{
    box = b;
    // The budget is shared by the whole build and charged before the children are made. With
    // nodesLeft at 20, two splits leave 4 and the third one fails. The failure passes up through
    // all callers, and siblings not yet reached stay without a subtree.
    if (depth >= budget.maxDepth || budget.nodesLeft < 8) return false;
    budget.nodesLeft -= 8;
    std::vector<GeomInfo> lists[8];
    SAABox3 octants[8];
    for (int i = 0; i < 8; ++i) {
        octants[i] = Octant(b, i);
        if (LargestExtent(octants[i]) > minCellSize)
            children[i] = std::make_unique<OctreeInnerNode>(this, i);
        else
            children[i] = std::make_unique<OctreeLeaf>(this, i);
    }
    for (GeomInfo& record : records) {
        // Taken before the octant loop, because the record may be moved from inside it.
        const SAABox3 world = record.WorldBox();
        for (int i = 0; i < 8; ++i) {
            if (!SAABox3::Overlaps(octants[i], world)) continue;
            // A record lying wholly in one octant is handed on without testing its triangles. The
            // break is required: after the move the record must not be read again for the
            // remaining octants.
            if (octants[i].ContainsBox(world)) {
                lists[i].push_back(std::move(record));
                break;
            }
            // A record that crosses octants is copied into each one where triangles remain, so one
            // triangle can end up in several leaves. Binding removes these duplicates later.
            GeomInfo clipped = record.ClipToBox(octants[i]);
            if (HasTriangles(clipped)) lists[i].push_back(std::move(clipped));
        }
    }
    // Releases what the crossing records still hold before the recursion starts, so it is not kept
    // at each level on the way down.
    records.clear();
    for (int i = 0; i < 8; ++i)
        if (!children[i]->Build(std::move(lists[i]), octants[i], minCellSize, depth + 1, budget)) return false;
    return true;
}

bool OctreeLeaf::Build(std::vector<GeomInfo> input, const SAABox3& b, float, int, OctreeBuildBudget&)
{
    box = b;
    records.clear();
    for (const GeomInfo& record : input) {
        // Records can arrive here whole, without face records. Clipping gives them an explicit
        // triangle list for this leaf and drops those that merely have an overlapping box.
        GeomInfo clipped = record.ClipToBox(b);
        if (HasTriangles(clipped)) records.push_back(std::move(clipped));
    }
    return true;
}

// Call it on the root after the whole build: a leaf's neighbour may lie under a different child of
// the root, which must exist by then.
void OctreeInnerNode::PostBuild()
{
    bool allEmpty = true;
    for (const std::unique_ptr<OctreeNode>& child : children) {
        if (!child) continue;
        if (child->kind == kLeaf) {
            auto& leaf = static_cast<OctreeLeaf&>(*child);
            for (int d = 0; d < 6; ++d) leaf.neighbours[d] = leaf.FindNeighbour(d);
        } else
            static_cast<OctreeInnerNode&>(*child).PostBuild();
        // An inner child's flag is valid here because its own PostBuild has just run. A node
        // without children counts as empty.
        allEmpty = allEmpty && child->IsEmpty();
    }
    empty = allEmpty ? 1 : 0;
}

// Climbs until a step in the wanted direction stays inside one parent, then descends along the
// path mirrored on that axis. Example for +x: leaf 1 under root child 0 is already in the upper
// half, so 0 is noted; one level up, child 0 can step to child 1, and its child 0 is the
// neighbour.
OctreeLeaf* OctreeLeaf::FindNeighbour(int direction) const
{
    static const int kBits[6] = {1, 2, 1, 2, 4, 4};
    static const bool kPlus[6] = {true, true, false, false, true, false};
    const int bit = kBits[direction];
    // Built trees and read ones nest at most kMaxDepth levels, and every
    // leaf of a tree finds its six neighbours: the path needs no heap.
    std::array<int, kMaxDepth + 1> path;
    size_t length = 0;
    const OctreeNode* node = this;
    OctreeNode* sibling = nullptr;
    while (node->parent && length < path.size()) {
        const int k = node->index;
        const bool has = (k & bit) != 0;
        // A plus step fits in the same parent if the axis bit is clear, a minus step if it is set.
        // Otherwise the climb goes on, and reaching the root without a match means the border.
        if (kPlus[direction] != has) {
            sibling = node->parent->children[kPlus[direction] ? k + bit : k - bit].get();
            break;
        }
        path[length++] = kPlus[direction] ? k - bit : k + bit;
        node = node->parent;
    }
    while (sibling && sibling->kind == kInner && length > 0) sibling = sibling->GetChild(path[--length]);
    // A leaf met before the path is used up is a larger neighbour and is returned. If the node at
    // the end of the path is still an inner one, there is no single adjacent leaf and the result
    // is null.
    return sibling && sibling->kind == kLeaf ? static_cast<OctreeLeaf*>(sibling) : nullptr;
}

// Extents halve from level to level, so a path down the tree meets at most one such node: from
// 4000, the level of 2000 qualifies, while 4000 and 1000 do not.
bool OctreeInnerNode::IsBatchLevel(const SAABox3& b)
{
    const float l = LargestExtent(b);
    return kBatchSize < l && l / 2.0f < kBatchSize;
}

void OctreeInnerNode::CollectMeshNodes(std::vector<OctreeMeshNode>& list) const
{
    for (const std::unique_ptr<OctreeNode>& child : children)
        if (child) child->CollectMeshNodes(list);
}

void OctreeLeaf::CollectMeshNodes(std::vector<OctreeMeshNode>& list) const
{
    for (const GeomInfo& r : records) {
        // The transform pointer is borrowed from the record, and the first record met for a pair
        // supplies it. Binding frees that matrix, so use the pointer before then.
        const OctreeMeshNode pair{r.mesh, r.node, r.transform.get()};
        auto at = std::lower_bound(list.begin(), list.end(), pair);
        if (at == list.end() || pair < *at) list.insert(at, pair);
    }
}

void OctreeInnerNode::CollectRecords(std::vector<GeomInfo*>& list)
{
    for (std::unique_ptr<OctreeNode>& child : children)
        if (child) child->CollectRecords(list);
}

void OctreeLeaf::CollectRecords(std::vector<GeomInfo*>& list)
{
    for (GeomInfo& r : records) {
        // Keeps records of the same mesh together, in the order they were visited. std::less gives
        // a total order even for pointers to unrelated objects. The collected pointers hold only
        // while the leaves' record vectors stay unchanged.
        auto at = std::upper_bound(list.begin(), list.end(), &r, [](const GeomInfo* a, const GeomInfo* b) {
            return std::less<const void*>()(a->mesh, b->mesh);
        });
        list.insert(at, &r);
    }
}

void OctreeLeaf::BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs, std::vector<jrx::SOptimizedMesh>& meshes,
                                     int base, const jrx::SMat4_4* matrix, std::vector<OctreeInnerNode*>&)
{
    TransformBox(box, matrix);
    for (GeomInfo& r : records) {
        // The key has no transform, so the ordering of OctreeMeshNode must leave that field out,
        // and `pairs` must still be sorted as CollectMeshNodes left it.
        const OctreeMeshNode key{r.mesh, r.node, nullptr};
        auto at = std::lower_bound(pairs.begin(), pairs.end(), key);
        if (at == pairs.end() || key < *at) continue;
        // The meshes of this tree start at `base` in the shared array: with base 10, the pair at
        // position 3 uses mesh 13. A record without a usable mesh is skipped and stays unbound.
        const int opm = base + int(at - pairs.begin());
        if (opm < 0 || size_t(opm) >= meshes.size() || !meshes[size_t(opm)].mesh) continue;
        const jrx::MeshBase* before = r.mesh;
        std::vector<uint16_t> triples;
        if (before && before->GetGroupSlots() > 0) {
            const jrx::SPrimitiveGroup& g = before->GetGroup(0);
            // Copies vertex numbers of the old mesh, which are later used with the optimised mesh
            // unchanged; both must number their vertices alike. An offset needs three indices from
            // there on: with indexCount 6, offset 3 is the last one accepted.
            auto addTriple = [&](int o) {
                if (o < 0 || o > g.indexCount - 3) return;
                for (int k = 0; k < 3; ++k) triples.push_back(uint16_t(g.Index(o + k)));
            };
            if (!r.faces.empty())
                for (const int o : r.faces.front().offsets) addTriple(o);
            else
                for (int o = 0; o + 2 < g.indexCount; o += 3) addTriple(o);
        }
        // From here the record is replaced, so the triples had to be gathered first, while the old
        // mesh and its face offsets were still in place.
        r.opmIndex = opm;
        r.mesh = meshes[size_t(opm)].mesh;
        r.indexTriples = std::move(triples);
        r.faceCount = int(r.indexTriples.size() / 3);
        r.faces.clear();
        // The optimised meshes are in the tree's space.
        r.transform.reset();
        r.inverse.reset();
    }
}

void OctreeInnerNode::BindOptimizedMeshes(const std::vector<OctreeMeshNode>& pairs,
                                          std::vector<jrx::SOptimizedMesh>& meshes, int base,
                                          const jrx::SMat4_4* matrix, std::vector<OctreeInnerNode*>& batchNodes)
{
    TransformBox(box, matrix);
    // Children go first, since the batches below are made from the indices and triples that
    // binding stores in the leaf records.
    for (std::unique_ptr<OctreeNode>& child : children)
        if (child) child->BindOptimizedMeshes(pairs, meshes, base, matrix, batchNodes);
    // The box has already been transformed, so a scaling matrix affects which level gets the
    // batches.
    if (empty || !IsBatchLevel(box)) return;
    std::vector<GeomInfo*> records;
    CollectRecords(records);
    std::map<int, std::vector<std::array<uint16_t, 3>>> groups;
    for (const GeomInfo* r : records) {
        if (!r->IsBound() || size_t(r->opmIndex) >= meshes.size() || !meshes[size_t(r->opmIndex)].mesh) continue;
        auto& list = groups[r->opmIndex];
        for (int i = 0; i + 1 <= r->faceCount && size_t(3 * i + 2) < r->indexTriples.size(); ++i)
            list.push_back({r->indexTriples[size_t(3 * i)], r->indexTriples[size_t(3 * i + 1)],
                            r->indexTriples[size_t(3 * i + 2)]});
    }
    for (auto& [opm, triples] : groups) {
        // A triangle that crosses leaves appears once per leaf. Sorting brings equal triples
        // together for unique to drop; the same corners in a rotated order would count as
        // different.
        std::sort(triples.begin(), triples.end());
        triples.erase(std::unique(triples.begin(), triples.end()), triples.end());
        jrx::MeshBase* mesh = meshes[size_t(opm)].mesh;
        std::vector<uint32_t> values;
        for (const auto& t : triples) values.insert(values.end(), t.begin(), t.end());
        jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, values.data(), int(values.size()));
        // Read before the group is added: a mesh with 3 groups gets its new one at slot 3.
        const int slot = mesh->GetGroupCount();
        mesh->AddPrimitiveGroups(1);
        mesh->SetPrimitiveGroup(group, slot);
        if (!batches) batches = std::make_unique<std::vector<Batch>>();
        batches->push_back({opm, slot});
    }
    if (batches) batchNodes.push_back(this);
}

int OctreeInnerNode::MemorySize() const
{
    int bytes = 80 + (batches ? 8 * int(batches->size()) : 0);
    for (const std::unique_ptr<OctreeNode>& child : children)
        if (child) bytes += child->MemorySize();
    return bytes;
}

int OctreeLeaf::MemorySize() const
{
    int bytes = 80;
    for (const GeomInfo& r : records) {
        bytes += int(sizeof(GeomInfo) + r.indexTriples.size() * sizeof(uint16_t));
        // Counts the matrix and its inverse, which are kept as a pair.
        if (r.transform) bytes += 2 * int(sizeof(jrx::SMat4_4));
        for (const GeomInfo::Face& f : r.faces) bytes += int(sizeof(f) + f.offsets.size() * sizeof(int));
    }
    return bytes;
}

// The caller owns the returned pointer. Children are cloned with the copy as their parent, so no
// link leads back into the old tree.
OctreeNode* OctreeInnerNode::Clone(OctreeInnerNode* newParent) const
{
    auto* copy = new OctreeInnerNode(newParent, index);
    copy->box = box;
    copy->empty = empty;
    if (batches) copy->batches = std::make_unique<std::vector<Batch>>(*batches);
    for (int i = 0; i < 8; ++i)
        if (children[i]) copy->children[i].reset(children[i]->Clone(copy));
    return copy;
}

OctreeNode* OctreeLeaf::Clone(OctreeInnerNode* newParent) const
{
    // The neighbour pointers start out null; run PostBuild on the copied root before using them.
    auto* copy = new OctreeLeaf(newParent, index);
    copy->box = box;
    copy->records = records;
    return copy;
}

// Draws the three planes that split the box, each as a rectangle through its centre. An empty node
// still shows its own planes, but nothing below it.
void OctreeInnerNode::Draw(CPhysDebugSink& sink) const
{
    if (!box.IsValid()) return;
    const SVec3 c = box.Center();
    const SVec3 lo = box.min, hi = box.max;
    auto rect = [&sink](const SVec3(&p)[4], const SVec3& colour) {
        for (int i = 0; i < 4; ++i) sink.Line(p[i], p[(i + 1) % 4], colour);
    };
    const SVec3 zPlane[4] = {{lo.x, lo.y, c.z}, {hi.x, lo.y, c.z}, {hi.x, hi.y, c.z}, {lo.x, hi.y, c.z}};
    const SVec3 yPlane[4] = {{lo.x, c.y, lo.z}, {hi.x, c.y, lo.z}, {hi.x, c.y, hi.z}, {lo.x, c.y, hi.z}};
    const SVec3 xPlane[4] = {{c.x, lo.y, lo.z}, {c.x, hi.y, lo.z}, {c.x, hi.y, hi.z}, {c.x, lo.y, hi.z}};
    rect(zPlane, {0.0f, 0.0f, 1.0f});
    rect(yPlane, {0.0f, 1.0f, 0.0f});
    rect(xPlane, {1.0f, 0.0f, 0.0f});
    if (empty) return;
    for (const std::unique_ptr<OctreeNode>& child : children)
        if (child) child->Draw(sink);
}

void OctreeLeaf::Draw(CPhysDebugSink& sink) const
{
    struct SDraw {
        CPhysDebugSink* sink;
        const jrx::SMat4_4* m;
    };
    for (const GeomInfo& r : records) {
        // Face records refer to the mesh's own space and need the matrix; bound records have none
        // left and are already in tree space.
        SDraw d{&sink, r.faces.empty() ? nullptr : r.transform.get()};
        // The callback is a plain function pointer, so the lambda cannot capture and gets the sink
        // and matrix through `d`.
        r.ForEachTriangle(
            &d,
            [](void* ctx, const SVec3& a, const SVec3& b, const SVec3& c, int, int) {
                const SDraw& s = *static_cast<SDraw*>(ctx);
                SVec3 p[3] = {a, b, c};
                for (SVec3& v : p) {
                    if (s.m) v = s.m->TransformPoint(v);
                    v.z += 0.5f;
                }
                for (int i = 0; i < 3; ++i) s.sink->Line(p[i], p[(i + 1) % 3], {0.5f, 0.0f, 0.0f});
            },
            nullptr);
    }
}
