// Octree queries: the segment hit per record, sphere contacts from the leaf
// holding the centre and its corner neighbours, front-facing triangles of
// the leaves a pyramid or prism selects, and resolving loaded records.
#include <algorithm>
#include <cmath>

#include "anim/collision/CollisionMath.h"
#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctreeNode.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

using collision::Normalised;
using jrx::SAABox3;
using jrx::SVec3;

namespace {

// Bounds the contact work of one sphere query: the leaf holding the centre and its neighbours
// together pass on at most this many triangles.
constexpr size_t kCandidateRoom = 200;
// A squared distance: a segment touches a triangle when it passes within sqrt(0.001), about
// 0.0316, measured in the record's own space.
constexpr float kHitDistanceSq = 0.001f;

// A record without a node is never excluded. Only flagChoice 1 asks for the disabled state; other
// values ask for the hidden state.
bool Excluded(const jrx::SceneNode* node, int flagChoice)
{
    if (!node) return false;
    return flagChoice == 1 ? node->IsDisabledInTreeState() : node->IsHiddenInTree();
}

// The key is the squared distance from the query centre to the nearest corner, not to the face.
// Same compares the corners in order, so a triangle listed from another starting corner counts as
// a different one.
struct Candidate {
    float key;
    SVec3 a, b, c;
    bool Same(const Candidate& o) const { return a == o.a && b == o.b && c == o.c; }
};

// Keeps the candidates in ascending key order, a new one before equal keys;
// the nearest kCandidateRoom stay.
void AddCandidate(std::vector<Candidate>& list, const Candidate& cand)
{
    // Finds the first entry whose key is not smaller. With keys 1, 4, 9 a new 4 lands on the old
    // 4; if that is the same triangle, met again through a neighbouring leaf, it is dropped.
    auto at =
        std::lower_bound(list.begin(), list.end(), cand.key, [](const Candidate& e, float key) { return e.key < key; });
    if (at != list.end() && at->Same(cand)) return;
    if (list.size() >= kCandidateRoom) {
        if (at == list.end()) return;
        list.pop_back();
    }
    list.insert(at, cand);
}

void AddLeafCandidates(const OctreeLeaf& leaf, const SVec3& center, std::vector<Candidate>& list)
{
    struct SCtx {
        std::vector<Candidate>* list;
        SVec3 center;
        const jrx::SMat4_4* m;
    };
    for (const GeomInfo& r : leaf.records) {
        SCtx ctx{&list, center, r.transform.get()};
        r.ForEachTriangle(
            &ctx,
            [](void* p, const SVec3& a, const SVec3& b, const SVec3& c, int, int) {
                const SCtx& s = *static_cast<SCtx*>(p);
                Candidate cand{0.0f, a, b, c};
                // The corners leave the record's space before the key is taken, so that they and
                // the centre are measured in the same space.
                if (s.m) {
                    cand.a = s.m->TransformPoint(a);
                    cand.b = s.m->TransformPoint(b);
                    cand.c = s.m->TransformPoint(c);
                }
                cand.key = std::min(cand.a.DistanceSq(s.center),
                                    std::min(cand.b.DistanceSq(s.center), cand.c.DistanceSq(s.center)));
                AddCandidate(*s.list, cand);
            },
            nullptr);
    }
}

// Whether the box lies wholly behind the plane through `at` with normal n.
bool BoxBehind(const SAABox3& box, const SVec3& at, const SVec3& n)
{
    // The bits of i pick the corner: i = 5 (binary 101) takes max.x, min.y, max.z. One corner on
    // the plane or in front of it is enough to keep the box.
    for (int i = 0; i < 8; ++i) {
        const SVec3 p{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z};
        if ((p - at).Dot(n) >= 0.0f) return false;
    }
    return true;
}

bool Selected(const OctreeVolume& v, const SAABox3& box)
{
    // Settles boxes lying deep inside the volume, which none of its faces would touch.
    if (v.Contains(box.Center())) return true;
    // Rejects a box only when it lies wholly behind one single plane. A box outside near an edge,
    // with its corners behind different planes, still passes, so the selection can be too wide but
    // not too narrow.
    if (v.mode == 1)
        return !(BoxBehind(box, v.p[0], v.nBase) || BoxBehind(box, v.p[0], v.nA) || BoxBehind(box, v.p[1], v.nB) ||
                 BoxBehind(box, v.p[0], v.nC));
    static const int kFaces[4][3] = {{0, 1, 2}, {1, 3, 2}, {3, 0, 2}, {0, 3, 1}};
    for (const auto& f : kFaces)
        if (jrx::TriangleOverlapsBox(&v.p[f[0]], &v.p[f[1]], &v.p[f[2]], box)) return true;
    // A pyramid small enough to sit inside the box has all four corners in it.
    for (const SVec3& p : v.p)
        if (!box.Contains(p)) return false;
    return true;
}

}  // namespace

// The side normals must point inwards, which depends on the corner order: (p1 - p0) x (p2 - p0)
// has to point to the side of p3. With p0 at the origin and p1, p2, p3 one unit along x, y, z,
// nBase is (0, 0, 1), nA (0, 1, 0), nC (1, 0, 0), and nB points along (-1, -1, -1). The view
// direction then runs from the tip p3 to the middle of the base, (1/3, 1/3, -1). Swapping p1 and
// p2 turns all four normals outwards.
OctreeVolume::OctreeVolume(const SVec3& p0, const SVec3& p1, const SVec3& p2, const SVec3& p3, int mode)
    : p{p0, p1, p2, p3}, mode(mode)
{
    nBase = Normalised((p1 - p0).Cross(p2 - p0));
    if (mode == 0) {
        nA = Normalised((p3 - p0).Cross(p1 - p0));
        nB = Normalised((p3 - p1).Cross(p2 - p1));
        nC = Normalised((p2 - p0).Cross(p3 - p0));
        viewDirection = (1.0f / 3.0f) * (p0 + p1 + p2) - p3;
    } else {
        // Here p3 is a direction, not a point, so the sides run parallel to it. No plane closes
        // the prism opposite its base.
        nA = Normalised(p3.Cross(p1 - p0));
        nB = Normalised(p3.Cross(p2 - p1));
        nC = Normalised((p2 - p0).Cross(p3));
        viewDirection = p3;
    }
}

// p[0] lies on the base, A and C planes and p[1] on the B plane, so each product is a signed
// distance to its plane. Points on a plane count as inside.
bool OctreeVolume::Contains(const SVec3& q) const
{
    return (q - p[0]).Dot(nBase) >= 0.0f && (q - p[0]).Dot(nA) >= 0.0f && (q - p[1]).Dot(nB) >= 0.0f &&
           (q - p[0]).Dot(nC) >= 0.0f;
}

// Asks the crossed children in the order of their box centres' distance from the start and stops
// at the first that answers. The order goes by box centre, not by the distance of the hit.
bool OctreeInnerNode::SegmentQuery(OctreeSegmentQuery& q) const
{
    if (empty) return false;
    struct SKey {
        float key;
        int child;
    } keys[8];
    int crossed = 0;
    int nearest = -1;
    float nearestKey = 0.0f;
    for (int i = 0; i < 8; ++i) {
        if (!children[i]) continue;
        const float key = q.start.DistanceSq(children[i]->box.Center());
        if (nearest < 0 || key < nearestKey) {
            nearest = i;
            nearestKey = key;
        }
        if (children[i]->box.IntersectsSegment(q.start, q.end)) keys[crossed++] = {key, i};
    }
    // When the segment crosses no child box, the child with the nearest centre is still asked, and
    // its answer is final.
    if (crossed == 0) return nearest >= 0 && children[nearest]->SegmentQuery(q);
    std::stable_sort(keys, keys + crossed, [](const SKey& a, const SKey& b) { return a.key < b.key; });
    for (int k = 0; k < crossed; ++k)
        if (children[keys[k].child]->SegmentQuery(q)) return true;
    return false;
}

bool OctreeLeaf::SegmentQuery(OctreeSegmentQuery& q) const
{
    bool answer = false;
    struct SHit {
        SVec3 start, dir;
        float length;
        float best;
        bool hit;
        SVec3 point, normal;
        // The segment's box grown by the hit distance: a triangle wholly on
        // one side of it cannot be within the hit distance, and the exact
        // distance test, which dominates a probe over a fine ground mesh,
        // is skipped for it.
        SVec3 low, high;
        bool Apart(const SVec3& v0, const SVec3& v1, const SVec3& v2) const
        {
            for (float SVec3::*axis : {&SVec3::x, &SVec3::y, &SVec3::z}) {
                if (std::max({v0.*axis, v1.*axis, v2.*axis}) < low.*axis) return true;
                if (std::min({v0.*axis, v1.*axis, v2.*axis}) > high.*axis) return true;
            }
            return false;
        }
    };
    for (const GeomInfo& r : records) {
        if (q.excluded && std::find(q.excluded->begin(), q.excluded->end(), int(r.matType)) != q.excluded->end())
            continue;
        if (q.wantedGeomType != -1 && int(r.geomType) != q.wantedGeomType) continue;
        if (Excluded(r.node, q.flagChoice)) return false;
        SVec3 a = q.start, b = q.end;
        // Moving the two segment ends once is cheaper than moving every triangle; the hit is
        // brought back with the forward matrix below.
        if (r.inverse) {
            a = r.inverse->TransformPoint(a);
            b = r.inverse->TransformPoint(b);
        }
        SHit h{a, b - a, std::sqrt((b - a).LengthSq()), (b - a).LengthSq(), false, {}, {}, {}, {}};
        // A segment from x = 2 to x = 5 gives low.x 1.968 and high.x 5.032. Without the margin an
        // upright segment's box would have no width, and triangles it passes within the hit
        // distance would be dropped.
        const float reach = std::sqrt(kHitDistanceSq);
        h.low = {std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::min(a.z, b.z) - reach};
        h.high = {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach, std::max(a.z, b.z) + reach};
        r.ForEachTriangle(
            &h,
            [](void* p, const SVec3& v0, const SVec3& v1, const SVec3& v2, int, int) {
                SHit& s = *static_cast<SHit*>(p);
                if (s.Apart(v0, v1, v2)) return;
                float t = 0.0f;
                // The negated less-than makes a distance that is not a number a miss as well.
                if (!(jrx::SegmentTriangleDistanceSq(s.start, s.dir, v0, v1, v2, &t) < kHitDistanceSq)) return;
                if (t < 0.0f || t > 1.0f) return;
                // The distance from the start, whose square is kept in best. At length 10 a hit at
                // t = 0.25 stores 6.25; a later one at t = 0.5 gives 25 and is passed over.
                const float along = t * s.length;
                // The first hit counts even at the segment's end (t = 1),
                // where a ground probe ending on a flat floor meets it.
                if (s.hit && along * along >= s.best) return;
                s.best = along * along;
                s.hit = true;
                s.point = s.start + t * s.dir;
                s.normal = Normalised((v1 - v0).Cross(v2 - v0));
            },
            nullptr);
        if (!h.hit) continue;
        if (r.transform) {
            h.point = r.transform->TransformPoint(h.point);
            SVec3 n;
            r.transform->RotateVectorTo(h.normal, n);
            h.normal = Normalised(n);
        }
        q.point = h.point;
        q.normal = h.normal;
        q.matType = r.matType;
        q.node = r.node;
        answer = true;
    }
    return answer;
}

// Follows a single path down. A centre on a face shared by two boxes goes to the lower child index
// only; the leaf there reaches the other side through its neighbour links. A centre in no child
// box adds nothing.
void OctreeInnerNode::CollectSphereContacts(ContactQuery& query, const SVec3& center) const
{
    for (const std::unique_ptr<OctreeNode>& child : children)
        if (child && child->box.Contains(center)) {
            child->CollectSphereContacts(query, center);
            return;
        }
}

void OctreeLeaf::CollectSphereContacts(ContactQuery& query, const SVec3& center) const
{
    std::vector<Candidate> candidates;
    candidates.reserve(kCandidateRoom);
    AddLeafCandidates(*this, center, candidates);
    const SVec3 mid = box.Center();
    // The values are slots of the neighbours array, so both must keep the same order. In a leaf
    // from 0 to 10 a centre at (6, 3, 9) gives dx 0, dy 3, dz 4. The sides not chosen are at least
    // half a leaf away.
    const int dx = center.x >= mid.x ? 0 : 2;  // +x or -x
    const int dy = center.y >= mid.y ? 1 : 3;  // +y or -y
    const int dz = center.z >= mid.z ? 4 : 5;  // +z or -z
    const int steps[7][3] = {{dx, -1, -1}, {-1, dy, -1}, {dx, dy, -1}, {-1, -1, dz},
                             {dx, -1, dz}, {-1, dy, dz}, {dx, dy, dz}};
    // Each row is a route of up to three links, -1 meaning no step. A null link ends the route and
    // that leaf is skipped.
    for (const auto& s : steps) {
        const OctreeLeaf* leaf = this;
        for (int k = 0; k < 3 && leaf; ++k)
            if (s[k] >= 0) leaf = leaf->neighbours[s[k]];
        if (leaf) AddLeafCandidates(*leaf, center, candidates);
    }
    for (const Candidate& c : candidates) {
        auto* contact = new FaceContact;
        contact->BuildTriangle(c.a, c.b, c.c, Normalised((c.b - c.a).Cross(c.c - c.a)));
        const float d = contact->Distance(center);
        if (d > query.cutoff) {
            delete contact;
            return;
        }
        // The query takes over the contact only when AddFace returns true; otherwise it still
        // belongs to this loop.
        if (!query.AddFace(contact, d)) delete contact;
    }
}

bool OctreeInnerNode::CollectTrianglesInVolume(const OctreeVolume& volume, std::vector<VolumeTriangle>& out,
                                               const std::vector<jrx::SOptimizedMesh>& meshes) const
{
    if (empty) return false;
    bool added = false;
    // The call stands left of the || so that it runs for each selected child; with added first,
    // collecting would end after the first success.
    for (const std::unique_ptr<OctreeNode>& child : children)
        if (child && Selected(volume, child->box))
            added = child->CollectTrianglesInVolume(volume, out, meshes) || added;
    return added;
}

// Keeps out sorted and free of duplicates, so it must already be sorted on entry. Triangles are
// not tested against the volume itself, only for their facing. The result is true only when
// something new went in.
bool OctreeLeaf::CollectTrianglesInVolume(const OctreeVolume& volume, std::vector<VolumeTriangle>& out,
                                          const std::vector<jrx::SOptimizedMesh>& meshes) const
{
    const size_t before = out.size();
    for (const GeomInfo& r : records) {
        if (!r.IsBound() || !r.mesh) continue;
        // A negative opmIndex turns into a huge size_t and so also takes the 0 branch.
        const int batchValue = size_t(r.opmIndex) < meshes.size() ? meshes[size_t(r.opmIndex)].batchValue : 0;
        for (int i = 0; i < r.faceCount && size_t(3 * i + 2) < r.indexTriples.size(); ++i) {
            const int i0 = r.indexTriples[size_t(3 * i)], i1 = r.indexTriples[size_t(3 * i + 1)],
                      i2 = r.indexTriples[size_t(3 * i + 2)];
            const int n = r.mesh->GetVertexCount();
            if (i0 >= n || i1 >= n || i2 >= n) continue;
            const SVec3 a = r.mesh->GetPosition(i0), b = r.mesh->GetPosition(i1), c = r.mesh->GetPosition(i2);
            // A normal along the view direction means the triangle faces away. For a view of (0,
            // 0, -1) an upward normal gives a negative product and stays; edge-on triangles, with
            // 0, stay too.
            if ((b - a).Cross(c - a).Dot(volume.viewDirection) > 0.0f) continue;
            const VolumeTriangle entry{r.mesh, batchValue, i0, i1, i2, r.geomType};
            auto at = std::lower_bound(out.begin(), out.end(), entry);
            if (at == out.end() || !(*at == entry)) out.insert(at, entry);
        }
    }
    return out.size() > before;
}

// The first failing child ends the walk, leaving later children unresolved, so a tree that
// returned -1 must not be queried.
int OctreeInnerNode::PostLoad(const OctreeLoadContext& context)
{
    for (std::unique_ptr<OctreeNode>& child : children)
        if (child && child->PostLoad(context) != 0) return -1;
    return 0;
}

int OctreeLeaf::PostLoad(const OctreeLoadContext& context)
{
    for (GeomInfo& r : records) {
        // The node may stay null without failing the load; the segment query then treats the
        // record as not excluded.
        r.node = context.FindNode(r.nodeId);
        if (!context.meshes || r.opmIndex < 0 || size_t(r.opmIndex) >= context.meshes->size()) return -1;
        r.mesh = (*context.meshes)[size_t(r.opmIndex)].mesh;
        if (!r.mesh) return -1;
        const uint32_t n = uint32_t(r.mesh->GetVertexCount());
        // Checks the whole index list against the vertex count, including entries beyond
        // faceCount.
        for (const uint16_t index : r.indexTriples)
            if (index >= n) return -1;
    }
    return 0;
}
