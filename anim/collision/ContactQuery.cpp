// Contact lists: sorted insertion after equal keys, pruning to 24 entries
// and the cut-off that lets the tree walks stop early; the face polygon
// tests used by the bone contacts.
#include "anim/collision/ContactQuery.h"

#include <cmath>

#include "anim/collision/CollisionMath.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/ragdoll/PhysConstants.h"
#include "jrxkit/core/scene/bsp/BSPTypes.h"

using collision::Normalised;
using collision::SegmentDistance;
using jrx::SVec3;

namespace {

// Reach beyond the requested radius, which lets a bone move for a while before its list has to be
// rebuilt.
constexpr float kMargin = 30.0f;
constexpr float kMergeDistance = 1.0f;
constexpr float kInsideTolerance = 1.0f;
constexpr float kWindingCos = 0.95f;

}  // namespace

void FaceContact::BuildFromFace(const jrx::SBSPFace& face, const std::vector<jrx::SBSPPlane>& planes,
                                const std::vector<jrx::SBSPEdge>& edges, const std::vector<SVec3>& points)
{
    const uint32_t ref = uint32_t(face.planeRef);
    const jrx::SBSPPlane& p = planes[ref & jrx::kBSPPlaneIndexMask];
    // The outward plane: the stored one for bit 31, else its negation.
    const float sign = (ref & jrx::kBSPFlipBit) ? 1.0f : -1.0f;
    normal = {sign * p.a, sign * p.b, sign * p.c};
    d = sign * p.d;
    polygon.clear();
    for (const int e : face.edges) {
        const jrx::SBSPEdge& edge = edges[uint32_t(e) & jrx::kBSPEdgeIndexMask];
        const SVec3& v = points[size_t((uint32_t(e) & jrx::kBSPFlipBit) ? edge.end : edge.start)];
        // Corners closer than 1 to the last one kept are merged, since very short edges give
        // unreliable directions in the polygon tests; the closing pair is handled after the loop.
        if (polygon.empty() || (polygon.back() - v).LengthSq() >= kMergeDistance * kMergeDistance) polygon.push_back(v);
    }
    if (polygon.size() > 1 && (polygon.back() - polygon.front()).LengthSq() < kMergeDistance * kMergeDistance)
        polygon.pop_back();
    // Normal and d change sign together, so the plane stays where it is and only its front side
    // changes.
    if (!CheckWinding()) {
        normal = -normal;
        d = -d;
    }
    // Kept as the identity by which AddFace finds duplicates, so the face record must stay at its
    // address while the contact is listed.
    sourceFace = &face;
}

void FaceContact::BuildTriangle(const SVec3& a, const SVec3& b, const SVec3& c, const SVec3& n)
{
    polygon = {a, b, c};
    normal = n;
    d = -a.Dot(n);
    // Without a source face AddFace makes no duplicate check for the triangle.
    sourceFace = nullptr;
}

bool FaceContact::CheckWinding() const
{
    const size_t n = polygon.size();
    if (n < 3) return false;
    SVec3 e0 = Normalised(polygon[n - 1] - polygon[n - 2]);
    SVec3 prev = polygon[n - 1];
    int good = 0;
    for (const SVec3& q : polygon) {
        const SVec3 e = q - prev;
        const SVec3 c = e0.Cross(e);
        const float len = std::sqrt(c.LengthSq());
        // e0 has unit length and e does not, so this is the edge length times the sine of the
        // turn. An edge of 10 turning by 3 degrees gives 0.5 and is ignored as nearly straight; at
        // least three clear turns are needed in the end.
        if (len > 1.0f) {
            ++good;
            if (c.Dot(normal) / len < kWindingCos) return false;
        }
        e0 = Normalised(e);
        prev = q;
    }
    return good > 2;
}

bool FaceContact::ContainsProjection(const SVec3& p) const
{
    if (polygon.empty()) return false;
    SVec3 prev = polygon.back();
    for (const SVec3& q : polygon) {
        // Points into the polygon when the corners run counter-clockwise around the normal, which
        // is why BuildFromFace settles the winding first. The test holds for convex polygons; a
        // point 0.5 outside an edge still counts as inside.
        const SVec3 m = Normalised(normal.Cross(q - prev));
        if ((p - prev).Dot(m) < -kInsideTolerance) return false;
        prev = q;
    }
    return true;
}

float FaceContact::DistanceToBoundary(const SVec3& p) const
{
    float best = phys::kPhysFarDistance;
    if (polygon.empty()) return best;
    SVec3 prev = polygon.back();
    for (const SVec3& q : polygon) {
        const float dist = SegmentDistance(p, prev, q);
        if (dist < best) best = dist;
        prev = q;
    }
    return best;
}

float FaceContact::Distance(const SVec3& p) const
{
    const float s = normal.Dot(p) + d;
    if (ContainsProjection(p - s * normal)) return std::fabs(s);
    return DistanceToBoundary(p);
}

bool FaceContact::SphereSegmentTest(const SVec3& a, const SVec3& b, float r, SVec3& outNormal, float& depth) const
{
    const float sB = normal.Dot(b) + d;
    depth = sB - r;
    // The start must be in front of the plane, but the end may have passed through: with r 10, an
    // end at -3 gives depth -13 and still counts. This catches an end that crossed the face within
    // one step.
    if (depth > 0.0f || normal.Dot(a) + d < 0.0f) return false;
    outNormal = normal;
    return ContainsProjection(b - sB * normal);
}

// Entries hold untyped pointers, so the list's kind alone selects the right delete and must match
// what was inserted.
void ContactList::DestroyContact(void* contact) const
{
    if (kind == kFaces)
        delete static_cast<FaceContact*>(contact);
    else
        delete static_cast<EdgeContact*>(contact);
}

void ContactList::Clear()
{
    if (ownsContacts)
        for (const Entry& e : entries) DestroyContact(e.contact);
    entries.clear();
}

ContactQuery::ContactQuery(int kind) : list(kind), cutoff(phys::kPhysFarDistance) {}

// Keys are distances from the old centre and mean nothing around a new one, so entries and centre
// change together.
void ContactQuery::Restart(const SVec3& c, float radius)
{
    list.Clear();
    cutoff = phys::kPhysFarDistance;
    center = c;
    maxDistance = radius + kMargin;
}

void ContactQuery::StartFaceQuery(PhysicsScene& scene, const SVec3& c, float radius)
{
    Restart(c, radius);
    scene.QueryTerrainAndNodes(*this);
}

void ContactQuery::StartEdgeQuery(PhysicsScene& scene, const SVec3& c, float radius)
{
    Restart(c, radius);
    scene.QueryNodes(*this);
}

bool ContactQuery::AddFace(FaceContact* contact, float key)
{
    if (list.kind != ContactList::kFaces) return false;
    if (contact->sourceFace)
        for (int i = 0; i < list.Size(); ++i)
            if (list.Face(i)->sourceFace == contact->sourceFace) return false;
    Insert(contact, key);
    return true;
}

bool ContactQuery::AddEdge(EdgeContact* contact, float key)
{
    if (list.kind != ContactList::kEdges) return false;
    for (int i = 0; i < list.Size(); ++i)
        if (list.Edge(i)->edgeIndex == contact->edgeIndex) return false;
    Insert(contact, key);
    return true;
}

void ContactQuery::Insert(void* contact, float key)
{
    std::vector<ContactList::Entry>& e = list.entries;
    size_t at = e.size();
    while (at > 0 && key < e[at - 1].key) --at;
    e.insert(e.begin() + std::ptrdiff_t(at), ContactList::Entry{contact, key});
    const size_t n = e.size();
    // One entry beyond maxDistance is kept as proof that the list reaches that far. With
    // maxDistance 50 and keys 10, 20, 40, 55, adding 52 drops the 55, while adding 30 drops
    // nothing. The dropped entry may be the one just inserted.
    if (n >= 5 && (e[n - 2].key > maxDistance || n >= 25)) {
        if (list.ownsContacts) list.DestroyContact(e.back().contact);
        e.pop_back();
    }
    const size_t m = e.size();
    // The far cut-off stays until four entries exist and the last lies at or beyond maxDistance,
    // or the list is full at 24. After that only something nearer than the last entry can matter.
    if (m >= 4 && (e.back().key >= maxDistance || m >= 24))
        cutoff = e.back().key;
    else
        cutoff = phys::kPhysFarDistance;
}

int ContactQuery::CountUpTo(float x) const
{
    int i = 0;
    while (i < list.Size() && list.Key(i) <= x) ++i;
    return i;
}

int ContactQuery::CountWithin(const SVec3& point, float radius) const
{
    // A contact within radius of the new point is at most the moved distance farther from the old
    // centre: a move of 5 with radius 10 takes keys up to 15.
    return CountUpTo(std::sqrt((point - center).LengthSq()) + radius);
}
