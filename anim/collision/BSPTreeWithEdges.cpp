// Sphere contact queries over the solid cells of a BSP tree. Every face and
// edge passes a distance test against the query's cut-off before anything is
// allocated; the descent reads the cut-off after the near side was searched.
#include "anim/collision/BSPTreeWithEdges.h"

#include <cmath>

#include "anim/collision/CollisionMath.h"
#include "anim/collision/ContactQuery.h"
#include "anim/ragdoll/PhysDebugDraw.h"
#include "jrxkit/core/memory/MemoryStats.h"

using collision::Normalised;
using collision::SegmentDistance;
using jrx::BSPNode;
using jrx::BSPTree;
using jrx::SBSPFace;
using jrx::SVec3;

namespace {

// Slack taken off a distance before it is compared with the cut-off, so with a cut-off of 30 a
// face at 30.05 is still offered to the query.
constexpr float kSkin = 0.1f;
// Serves two tests: the least sine between two face normals that counts as a convex edge (about 6
// degrees), and the least length of their half sum that is still usable as a direction.
constexpr float kConvexMin = 0.1f;
constexpr float kNormalLength = 40.0f;

bool Skipped(const SBSPFace& face)
{
    return face.planeRef == -1 || (uint32_t(face.planeRef) & jrx::kBSPNotRealBit) != 0;
}

float PlaneDistance(const jrx::SBSPPlane& p, const SVec3& c) { return p.a * c.x + p.b * c.y + p.c * c.z + p.d; }

// Neither this lookup nor EdgeOf checks the index. A face has to pass IsValidFace first, which
// compares each index with its table before using it.
const jrx::SBSPPlane& FacePlane(const SBSPFace& face, const BSPTree& tree)
{
    return tree.GetPlanes()[uint32_t(face.planeRef) & jrx::kBSPPlaneIndexMask];
}

const jrx::SBSPEdge& EdgeOf(int ref, const BSPTree& tree)
{
    return tree.GetEdges()[uint32_t(ref) & jrx::kBSPEdgeIndexMask];
}

bool SharesEdge(const SBSPFace& face, uint32_t edgeIndex)
{
    for (const int e : face.edges)
        if ((uint32_t(e) & jrx::kBSPEdgeIndexMask) == edgeIndex) return true;
    return false;
}

// The neighbour across edge `edgeIndex` of face i: faces without bit 30
// numbered below i were handled from their own side. Null when none.
const SBSPFace* FindNeighbour(const std::vector<SBSPFace>& faces, size_t i, uint32_t edgeIndex, const BSPTree& tree)
{
    for (size_t j = 0; j < faces.size(); ++j) {
        const SBSPFace& f = faces[j];
        // Faces with bit 30 are looked at whatever their number, because they never walk their own
        // edges; the caller drops the edge when it gets one of them back.
        if (j == i || f.planeRef == -1) continue;
        const bool notReal = (uint32_t(f.planeRef) & jrx::kBSPNotRealBit) != 0;
        if (!notReal && j < i) continue;
        if (!BSPTreeWithEdges::IsValidFace(f, tree)) continue;
        if (SharesEdge(f, edgeIndex)) return &f;
    }
    return nullptr;
}

// Visits the side holding the centre first, since close contacts found there lower the cut-off and
// can spare the whole far side. The query's list kind decides which contacts a leaf yields.
void Descend(const BSPNode* node, ContactQuery& query, const BSPTree& tree)
{
    if (!node) return;
    if (node->IsLeaf()) {
        if (query.list.kind == ContactList::kFaces)
            BSPTreeWithEdges::CollectFaceContacts(*node, query, tree);
        else
            BSPTreeWithEdges::CollectEdgeContacts(*node, query, tree);
        return;
    }
    // A plane index outside the table ends the walk at this node, and neither subtree is searched.
    if (size_t(node->plane) >= tree.GetPlanes().size()) return;
    const float s = PlaneDistance(tree.GetPlanes()[size_t(node->plane)], query.center);
    if (s >= 0.0f) {
        Descend(node->child0.get(), query, tree);
        // The distance to the splitting plane is the least distance to anything beyond it. With s
        // = 60 the far side is searched while the cut-off is still 100000, but skipped once the
        // near side has brought it down to 55.
        if (s <= query.cutoff) Descend(node->child1.get(), query, tree);
    } else {
        Descend(node->child1.get(), query, tree);
        if (-s <= query.cutoff) Descend(node->child0.get(), query, tree);
    }
}

void DrawLeaves(const BSPNode* node, const BSPTree& tree, CPhysDebugSink& sink);

}  // namespace

CMemoryStats& BSPNodeWithEdges::MemoryReport(CMemoryStats& stats) const
{
    BSPNode::MemoryReport(stats);
    stats.Add(int32_t(sizeof(BSPNodeWithEdges) - sizeof(BSPNode)), "BSPNodeWithEdges");
    return stats;
}

BSPNode* BSPTreeWithEdges::CloneNode(const BSPNode& node) const
{
    // The copy is a BSPNodeWithEdges whatever the class of the source node, so a tree without edge
    // nodes can be cloned into this one. The caller owns it.
    BSPNode* copy = new BSPNodeWithEdges;
    node.CopyInto(*copy);
    return copy;
}

bool BSPTreeWithEdges::IsValidFace(const SBSPFace& face, const BSPTree& tree)
{
    if (face.planeRef == -1) return false;
    if ((uint32_t(face.planeRef) & jrx::kBSPPlaneIndexMask) >= tree.GetPlanes().size()) return false;
    const size_t pointCount = tree.GetPoints().size();
    // The order matters: the edge index must be in range before EdgeOf reads the edge, and only
    // then can its point indices be tested. A face without edges passes.
    for (const int e : face.edges) {
        if ((uint32_t(e) & jrx::kBSPEdgeIndexMask) >= tree.GetEdges().size()) return false;
        const jrx::SBSPEdge& edge = EdgeOf(e, tree);
        if (size_t(edge.start) >= pointCount || size_t(edge.end) >= pointCount) return false;
    }
    return true;
}

SVec3 BSPTreeWithEdges::OutwardNormal(const SBSPFace& face, const BSPTree& tree)
{
    const jrx::SBSPPlane& p = FacePlane(face, tree);
    const float sign = (uint32_t(face.planeRef) & jrx::kBSPFlipBit) ? 1.0f : -1.0f;
    return {sign * p.a, sign * p.b, sign * p.c};
}

void BSPTreeWithEdges::CollectContacts(const BSPTree& tree, ContactQuery& query)
{
    Descend(tree.GetRoot(), query, tree);
}

void BSPTreeWithEdges::CollectFaceContacts(const BSPNode& leaf, ContactQuery& query, const BSPTree& tree)
{
    if (leaf.type == 0) return;
    const SVec3 c = query.center;
    for (const SBSPFace& face : leaf.polyhedron) {
        if (Skipped(face) || !IsValidFace(face, tree)) continue;
        // No point of a face is nearer than its plane, so this cheap distance rejects a face
        // before a contact is allocated for it.
        const float d = std::fabs(PlaneDistance(FacePlane(face, tree), c));
        if (d - kSkin > query.cutoff) continue;
        auto* contact = new FaceContact;
        contact->BuildFromFace(face, tree.GetPlanes(), tree.GetEdges(), tree.GetPoints());
        bool taken = false;
        // Merging close corners in BuildFromFace can leave fewer than three, and such a face is
        // dropped.
        if (contact->polygon.size() > 2) {
            const float s = contact->normal.Dot(c) + contact->d;
            // Above the polygon the key is the plane distance, beside it the distance to the
            // outline. A centre 3 above the plane and 4 outside the nearest edge gets the key 5,
            // which has to pass the cut-off again.
            if (contact->ContainsProjection(c - s * contact->normal))
                taken = query.AddFace(contact, d);
            else {
                const float e = contact->DistanceToBoundary(c);
                if (e - kSkin <= query.cutoff) taken = query.AddFace(contact, e);
            }
        }
        // A refused contact still belongs to this function. An accepted one belongs to the query
        // and may already have been pruned and deleted, so it must not be touched after the call.
        if (!taken) delete contact;
    }
}

void BSPTreeWithEdges::CollectEdgeContacts(const BSPNode& leaf, ContactQuery& query, const BSPTree& tree)
{
    if (leaf.type == 0) return;
    const SVec3 c = query.center;
    const std::vector<SBSPFace>& faces = leaf.polyhedron;
    const std::vector<SVec3>& points = tree.GetPoints();
    for (size_t i = 0; i < faces.size(); ++i) {
        const SBSPFace& face = faces[i];
        if (Skipped(face) || !IsValidFace(face, tree)) continue;
        // The edges lie in the face's plane, so the plane distance is a lower bound for them too
        // and can reject all of them at once.
        if (std::fabs(PlaneDistance(FacePlane(face, tree), c)) - kSkin > query.cutoff) continue;
        const SVec3 ni = OutwardNormal(face, tree);
        for (const int k : face.edges) {
            const uint32_t index = uint32_t(k) & jrx::kBSPEdgeIndexMask;
            const jrx::SBSPEdge& edge = tree.GetEdges()[index];
            const SVec3& a = points[size_t(edge.start)];
            const SVec3& b = points[size_t(edge.end)];
            const float t = SegmentDistance(c, a, b);
            if (t - kSkin > query.cutoff) continue;
            // The edge direction as this face walks it. The sign of the convexity test below
            // depends on it, so the flip bit has to be honoured.
            const SVec3 g = Normalised((uint32_t(k) & jrx::kBSPFlipBit) ? a - b : b - a);
            const SBSPFace* other = FindNeighbour(faces, i, index, tree);
            if (!other || (uint32_t(other->planeRef) & jrx::kBSPNotRealBit)) continue;
            const SVec3 nj = OutwardNormal(*other, tree);
            // Signed sine of the angle between the outward normals. For a box top (0,0,1) and side
            // (1,0,0) with the edge walked along (0,1,0) it is 1, a convex edge; flat and concave
            // edges fall below the limit.
            if (ni.Cross(nj).Dot(g) < kConvexMin) continue;
            auto* contact = new EdgeContact;
            contact->start = a;
            contact->direction = b - a;
            contact->edgeIndex = int(index);
            // wi lies in this face's plane and wj in the neighbour's, both pointing out over the
            // edge. In the box example they are (1,0,0) and (0,0,1).
            const SVec3 wi = g.Cross(ni);
            const SVec3 wj = nj.Cross(g);
            SVec3 n = 0.5f * (ni + nj);
            // Almost opposite normals, as on a thin blade, nearly cancel in the half sum; the two
            // in-plane vectors then agree and give a steady direction.
            if (std::sqrt(n.LengthSq()) < kConvexMin) n = 0.5f * (wi + wj);
            n = Normalised(n);
            contact->normal = n;
            // Limits how far a contact direction may turn from the edge normal. For the box edge n
            // is (0.71,0,0.71) and the limit 0.71, which is 45 degrees to either side.
            contact->cosLimit = std::min(n.Dot(wi), n.Dot(ni));
            if (!query.AddEdge(contact, t)) delete contact;
        }
    }
}

namespace {

void DrawFace(const SBSPFace& face, const BSPTree& tree, CPhysDebugSink& sink)
{
    const std::vector<SVec3>& points = tree.GetPoints();
    const SVec3 n = BSPTreeWithEdges::OutwardNormal(face, tree);
    const bool back = (uint32_t(face.planeRef) & jrx::kBSPFlipBit) != 0;
    const size_t count = face.edges.size();
    for (size_t k = 0; k < count; ++k) {
        const int ref = face.edges[k];
        const jrx::SBSPEdge& e = EdgeOf(ref, tree);
        const bool reversed = (uint32_t(ref) & jrx::kBSPFlipBit) != 0;
        const SVec3& from = points[size_t(reversed ? e.end : e.start)];
        const SVec3& to = points[size_t(reversed ? e.start : e.end)];
        // A sharp corner: this edge turns back against the next one.
        const jrx::SBSPEdge& e2 = EdgeOf(face.edges[(k + 1) % count], tree);
        const bool reversed2 = (uint32_t(face.edges[(k + 1) % count]) & jrx::kBSPFlipBit) != 0;
        const SVec3 next =
            points[size_t(reversed2 ? e2.start : e2.end)] - points[size_t(reversed2 ? e2.end : e2.start)];
        // True when the next edge runs back at more than about 154 degrees to this one.
        const bool sharp = Normalised(to - from).Dot(Normalised(next)) < -0.9f;
        const SVec3 colour =
            sharp ? SVec3{1.0f, 1.0f, 0.0f} : SVec3{reversed ? 1.0f : 0.2f, back ? 0.3f : 0.8f, reversed ? 0.2f : 1.0f};
        sink.Line(from, to, colour);
        sink.Line(from, from + kNormalLength * n, SVec3{0.2f, 1.0f, 0.2f});
    }
}

void DrawLeaves(const BSPNode* node, const BSPTree& tree, CPhysDebugSink& sink)
{
    if (!node) return;
    if (!node->IsLeaf()) {
        DrawLeaves(node->child0.get(), tree, sink);
        DrawLeaves(node->child1.get(), tree, sink);
        return;
    }
    if (node->type == 0) return;
    for (const SBSPFace& face : node->polyhedron)
        if (!Skipped(face) && !face.edges.empty() && BSPTreeWithEdges::IsValidFace(face, tree))
            DrawFace(face, tree, sink);
}

}  // namespace

void BSPTreeWithEdges::DrawContactFaces(const BSPTree& tree, CPhysDebugSink& sink)
{
    DrawLeaves(tree.GetRoot(), tree, sink);
}
