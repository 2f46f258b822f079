// Moving trees into another space, uniting them into one tree and
// compacting the result. Planes that agree within 0.0005 are shared through
// a hash on their offsets, so a map of many components keeps one copy of
// every wall plane.
#include <cmath>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/bsp/BSPSplitter.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"

namespace jrx {

namespace {

// Must stay a power of two, because Bucket uses kHashBuckets - 1 as a bit mask.
constexpr int kHashBuckets = 1024;
// Bounds three things: the offset difference of two planes, the squared length of their normal
// difference (so about 0.022 in length), and the distance at which a point still counts as lying
// on a plane.
constexpr float kPlaneTolerance = 0.0005f;
constexpr float kMergedBoxMargin = 5.0f;

float PlaneDistance(const SBSPPlane& p, const SVec3& v)
{
    return float(double(p.a) * v.x + double(p.b) * v.y + double(p.c) * v.z + double(p.d));
}

// Offsets beyond the range of a 64-bit integer (and NaN) share one bucket.
size_t Bucket(float d)
{
    // The sign is dropped so that a plane and its reverse meet in one bucket. Offsets 20.5 and
    // -20.5 both give 20 / 8 = bucket 2; 8200 gives 1025, which wraps to bucket 1.
    const double a = std::fabs(double(d));
    const uint64_t whole = a < 9.2e18 ? uint64_t(a) : 0;
    return size_t((whole / 8) & (kHashBuckets - 1));
}

// A sign of -1 compares p with q turned round, which finds the same plane seen from its other
// side.
float SquaredDifference(const SBSPPlane& p, const SBSPPlane& q, float sign)
{
    const float x = p.a - sign * q.a;
    const float y = p.b - sign * q.b;
    const float z = p.c - sign * q.c;
    return x * x + y * y + z * z;
}

bool SamePlane(const SBSPPlane& p, const SBSPPlane& q, float sign)
{
    return SquaredDifference(p, q, sign) < kPlaneTolerance && std::fabs(p.d - sign * q.d) < kPlaneTolerance;
}

// Moves a subtree from its old plane numbers to those in remap, so it may run only once per tree.
// Inner nodes must have both children.
void RenumberPlanes(BSPNode& node, const std::vector<int>& remap)
{
    if (!node.IsLeaf()) {
        const uint32_t r = uint32_t(remap[size_t(node.plane)]);
        // The shared plane faces the other way, so front and back trade places. If remap[3] is 7
        // with the flip bit, a node on plane 3 gets plane 7 and its children are swapped.
        if (r & kBSPFlipBit) std::swap(node.child0, node.child1);
        node.plane = int(r & ~kBSPFlipBit);
        RenumberPlanes(*node.child0, remap);
        RenumberPlanes(*node.child1, remap);
        return;
    }
    // Materials name a plane but no side, so the flip bit is dropped here.
    for (SBSPPlaneMaterial& pm : node.planeMaterials) pm.plane = int(uint32_t(remap[size_t(pm.plane)]) & ~kBSPFlipBit);
    for (SBSPMaterialPolygon& polygon : node.materialPolygons)
        polygon.plane = int(uint32_t(remap[uint32_t(polygon.plane) & kBSPPlaneIndexMask]) & ~kBSPFlipBit);
}

int PlaneIndex(int planeRef) { return int(uint32_t(planeRef) & kBSPPlaneIndexMask); }

// Rebuilds the material lists of one half of a split cell from the uncut cell, keeping entries
// only for planes that still bound this half. The half's lists are emptied first because it starts
// as a clone.
void TransferMaterials(BSPNode& target, const BSPNode& source)
{
    target.planeMaterials.clear();
    target.materialPolygons.clear();
    for (SBSPFace& face : target.polyhedron) {
        if (face.planeRef == -1) continue;
        // A face counts as not real until a material or material polygon of the source is found on
        // its plane.
        face.planeRef = int(uint32_t(face.planeRef) | kBSPNotRealBit);
        const int plane = PlaneIndex(face.planeRef);
        for (const SBSPPlaneMaterial& pm : source.planeMaterials)
            if (pm.plane == plane) {
                face.planeRef = int(uint32_t(face.planeRef) & ~kBSPNotRealBit);
                target.planeMaterials.push_back(pm);
            }
        for (const SBSPMaterialPolygon& polygon : source.materialPolygons)
            if (int(uint32_t(polygon.plane) & kBSPEdgeIndexMask) == plane) {
                face.planeRef = int(uint32_t(face.planeRef) & ~kBSPNotRealBit);
                // The polygon is copied whole, not clipped, so both halves may carry the same one.
                target.materialPolygons.push_back(polygon);
            }
    }
}

// Merges the plane materials of two equal solid leaves into `node`; false
// when they give one plane two materials.
bool MergePlaneMaterials(BSPNode& node)
{
    // Entries on the node's own plane are left out, since that wall vanishes when both sides
    // become one cell. With node plane 4, lists {4: 1, 9: 2} and {9: 2, 6: 3} give {9: 2, 6: 3}.
    node.planeMaterials.clear();
    const std::vector<SBSPPlaneMaterial>& first = node.child0->planeMaterials;
    const std::vector<SBSPPlaneMaterial>& second = node.child1->planeMaterials;
    for (const SBSPPlaneMaterial& a : first) {
        if (a.plane == node.plane) continue;
        for (const SBSPPlaneMaterial& b : second)
            if (b.plane == a.plane && b.material != a.material) {
                node.planeMaterials.clear();
                return false;
            }
        node.planeMaterials.push_back(a);
    }
    for (const SBSPPlaneMaterial& b : second) {
        bool taken = b.plane == node.plane;
        for (const SBSPPlaneMaterial& a : first) taken = taken || a.plane == b.plane;
        if (!taken) node.planeMaterials.push_back(b);
    }
    return true;
}

// Surfaces reference optimized meshes that this pass is not given: every
// area counts as 0, so a collapsed node keeps its own surfaces.
bool TryCollapse(BSPNode& node)
{
    const BSPNode& a = *node.child0;
    const BSPNode& b = *node.child1;
    // Two leaves join if both are empty, or if they share a type, have no material polygons and
    // agree on their plane materials. Otherwise the node stays an inner node.
    if (!a.IsLeaf() || !b.IsLeaf()) return false;
    const bool empty = a.type == 0 && b.type == 0;
    if (!empty && (a.type != b.type || !a.materialPolygons.empty() || !b.materialPolygons.empty())) return false;
    if (empty)
        node.planeMaterials.clear();
    else if (!MergePlaneMaterials(node))
        return false;
    node.materialPolygons.clear();
    node.polyhedron.clear();
    node.plane = -1;
    // The type must be taken before the children are reset, because a refers to child0.
    node.type = a.type;
    node.child0.reset();
    node.child1.reset();
    return true;
}

}  // namespace

SBSPPlane BSPTree::TransformPlane(const SBSPPlane& plane, const SMat4_4* matrix)
{
    if (!matrix) return plane;
    const float* m = matrix->m;
    const float nx = m[0] * plane.a + m[4] * plane.b + m[8] * plane.c;
    const float ny = m[1] * plane.a + m[5] * plane.b + m[9] * plane.c;
    const float nz = m[2] * plane.a + m[6] * plane.b + m[10] * plane.c;
    // Takes the point -d * n on the old plane, moves it by the matrix and measures the new offset
    // there. Plane x = 2 with d = -2, shifted by 3 along x, gives -(3 + 2) = -5, so x = 5. The
    // normal is not rescaled and stays a unit vector only if the matrix has no scale.
    const float d = -((m[12] - plane.d * nx) * nx + (m[13] - plane.d * ny) * ny + (m[14] - plane.d * nz) * nz);
    return {nx, ny, nz, d};
}

void BSPTree::Transform(const SMat4_4* matrix)
{
    if (!matrix) return;
    for (SBSPPlane& p : planes) p = TransformPlane(p, matrix);
    const SAABox3 old = boundBox;
    // Starts inside out so that the first corner added sets both ends.
    boundBox.min = {1e9f, 1e9f, 1e9f};
    boundBox.max = {-1e9f, -1e9f, -1e9f};
    // The bits of corner choose min or max per axis: 5 is max x, min y, max z. All eight are
    // needed, since a rotation can make any of them the new extreme; the result stays axis-aligned
    // and may be looser than the old box.
    for (int corner = 0; corner < 8; ++corner) {
        const SVec3 p{(corner & 1) ? old.max.x : old.min.x, (corner & 2) ? old.max.y : old.min.y,
                      (corner & 4) ? old.max.z : old.min.z};
        boundBox.AddPoint(matrix->TransformPoint(p));
    }
    polyhedraDirty = 1;
}

void BSPTree::BuildPlaneHash()
{
    planeHash.assign(kHashBuckets, {});
    for (size_t i = 0; i < planes.size(); ++i) planeHash[Bucket(planes[i].d)].push_back(int(i));
}

// Returns, for each incoming plane, its index in this tree, with the flip bit set when the shared
// plane faces the other way. A plane added here can be matched by later ones of the same list.
std::vector<int> BSPTree::AddPlanes(const std::vector<SBSPPlane>& incoming, const SMat4_4* matrix)
{
    if (planeHash.empty()) BuildPlaneHash();
    planes.reserve(planes.size() + incoming.size());
    std::vector<int> remap;
    remap.reserve(incoming.size());
    for (const SBSPPlane& source : incoming) {
        const SBSPPlane p = TransformPlane(source, matrix);
        std::vector<int>& bucket = planeHash[Bucket(p.d)];
        int found = -1;
        const auto match = [&](int q) {
            if (SamePlane(p, planes[size_t(q)], 1.0f))
                found = q;
            else if (SamePlane(p, planes[size_t(q)], -1.0f))
                found = int(uint32_t(q) | kBSPFlipBit);
            return found != -1;
        };
        // The linear search tries every plane in index order; the hashed one looks only at planes
        // with a similar offset.
        if (linearPlaneSearch) {
            for (int q = 0; q < int(planes.size()) && !match(q); ++q) {
            }
        } else {
            for (size_t i = 0; i < bucket.size() && !match(bucket[i]); ++i) {
            }
        }
        if (found == -1) {
            found = int(planes.size());
            planes.push_back(p);
            // Filed under the linear search too, so a later hashed search can find the plane.
            bucket.push_back(found);
        }
        remap.push_back(found);
    }
    return remap;
}

// Uses up the other tree: its nodes are renumbered and partly moved out. If either root is missing
// it returns -1 and changes nothing.
int BSPTree::Merge(BSPTree& other, const SMat4_4* matrix)
{
    if (!root || !other.root) return -1;
    // Types of the other tree are shifted past those in use here: with maxType 3, its type 1
    // becomes 4.
    const int offset = maxType;
    // Renumbering comes first, because the steps below look up the other tree's planes in this
    // tree's list.
    RenumberPlanes(*other.root, AddPlanes(other.planes, matrix));
    {
        BSPSplitter splitter = MakeSplitter();
        // Partition sorts leaves by their corner points, and a leaf without a polyhedron would
        // vanish, so the cells are built before Insert.
        BuildCellPolyhedra(*other.root, false, kMergedBoxMargin, other.boundBox, matrix, splitter);
        Insert(*root, *other.root, offset, splitter);
    }
    maxType += other.maxType;
    polyhedraDirty = 1;
    if (other.boundBox.IsValid()) boundBox.AddBox(other.boundBox, matrix);
    // Cutting along foreign planes leaves neighbouring cells of equal content, which are joined
    // again here.
    Collapse(*root, true);
    return 0;
}

// Adds the part node2, already cut down to the region of node. Solid space present as a leaf wins
// over the newcomer, while a solid leaf of node2 replaces a whole subtree of node.
void BSPTree::Insert(BSPNode& node, BSPNode& node2, int offset, BSPSplitter& splitter)
{
    if (node2.IsLeaf()) {
        if (node2.type == 0 || (node.IsLeaf() && node.type != 0)) return;
        node.plane = -1;
        node.type = offset + node2.type;
        node.planeMaterials = node2.planeMaterials;
        node.materialPolygons = node2.materialPolygons;
        node.child0.reset();
        node.child1.reset();
        return;
    }
    if (node.IsLeaf()) {
        if (node.type != 0) return;
        node.plane = node2.plane;
        // An empty region takes over the other subtree without cutting. The children are moved, so
        // node2 is left as a shell with plane -1.
        node.child0 = std::move(node2.child0);
        node.child1 = std::move(node2.child1);
        node2.plane = -1;
        node.type = 0;
        node.planeMaterials = node2.planeMaterials;
        node.materialPolygons = node2.materialPolygons;
        OffsetTypes(node, offset);
        return;
    }
    std::unique_ptr<BSPNode> front, back;
    // Both are inner nodes, so node2 is cut by this node's plane and each part goes down its own
    // side. A null part means nothing lies there.
    Partition(node2, node.plane, splitter, front, back);
    if (front) Insert(*node.child0, *front, offset, splitter);
    if (back) Insert(*node.child1, *back, offset, splitter);
}

// Cuts a subtree by one plane into two new trees and leaves the source as it was. Either result
// may come back null.
void BSPTree::Partition(const BSPNode& node, int plane, BSPSplitter& splitter, std::unique_ptr<BSPNode>& front,
                        std::unique_ptr<BSPNode>& back) const
{
    if (!node.IsLeaf()) {
        // The first index is the child, the second the side of the cutting plane, 0 for front.
        std::unique_ptr<BSPNode> parts[2][2];
        Partition(*node.child0, plane, splitter, parts[0][0], parts[0][1]);
        Partition(*node.child1, plane, splitter, parts[1][0], parts[1][1]);
        front = Combine(node, std::move(parts[0][0]), std::move(parts[1][0]));
        back = Combine(node, std::move(parts[0][1]), std::move(parts[1][1]));
        return;
    }
    const SBSPPlane& p = planes[size_t(plane)];
    bool inFront = false;
    bool behind = false;
    for (const SBSPFace& face : node.polyhedron)
        for (size_t i = 0; i < face.edges.size() && !(inFront && behind); ++i) {
            // A cell from x = 1 to 3 against the plane x = 2 has points at -1 and 1 and is split;
            // against x = 3 it has -2 and 0, so it goes whole to the back.
            const float d = PlaneDistance(p, points[size_t(splitter.Start(face.edges[i]))]);
            inFront = inFront || d > kPlaneTolerance;
            behind = behind || d < -kPlaneTolerance;
        }
    if (inFront != behind) {
        std::unique_ptr<BSPNode> whole(CloneNode(node));
        // CopyInto does not carry surfaces, so a cell that stays whole is given them here.
        whole->surfaces = node.surfaces;
        (inFront ? front : back) = std::move(whole);
        return;
    }
    if (!inFront) return;  // flat or empty: the cell vanishes
    front.reset(CloneNode(node));
    back.reset(CloneNode(node));
    // The clones bring the uncut polyhedron along; it must go before the splitter fills in the
    // faces of each half.
    front->polyhedron.clear();
    back->polyhedron.clear();
    SBSPFace cap;
    splitter.SplitPolyhedron(node.polyhedron, plane, front->polyhedron, back->polyhedron, cap);
    TransferMaterials(*front, node);
    TransferMaterials(*back, node);
}

std::unique_ptr<BSPNode> BSPTree::Combine(const BSPNode& node, std::unique_ptr<BSPNode> first,
                                          std::unique_ptr<BSPNode> second) const
{
    // When one child has nothing on this side, the other takes the node's place and the split is
    // dropped. If both are null the result is null.
    if (!first) return second;
    if (!second) return first;
    std::unique_ptr<BSPNode> combined(CreateNode());
    // Centre and size are those of the uncut node, so they may be larger than this part needs.
    combined->center = node.center;
    combined->halfDiagonal = node.halfDiagonal;
    combined->radius = node.radius;
    combined->flags = node.flags;
    combined->plane = node.plane;
    combined->polyhedron = node.polyhedron;
    combined->type = node.type;
    combined->planeMaterials = node.planeMaterials;
    combined->materialPolygons = node.materialPolygons;
    combined->child0 = std::move(first);
    combined->child1 = std::move(second);
    return combined;
}

void BSPTree::Collapse(BSPNode& node, bool dropInnerSurfaces)
{
    if (node.IsLeaf()) return;
    // Children go first so that joins can climb: four empty leaves under two nodes become two
    // leaves, then one.
    Collapse(*node.child0, dropInnerSurfaces);
    Collapse(*node.child1, dropInnerSurfaces);
    if (!TryCollapse(node) && dropInnerSurfaces) node.surfaces.clear();
}

void BSPTree::Optimize()
{
    if (root) Collapse(*root, true);
}

}  // namespace jrx
