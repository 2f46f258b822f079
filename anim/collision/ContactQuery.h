#pragma once
// Contact shapes near a sphere and the cached, distance-sorted query that
// holds them. A ragdoll bone asks the level geometry for the surfaces near
// it once in a while (through the physics scene) and reuses the answer for
// several physics steps: the query keeps at most 24 shapes, nearest first.
//
// Shapes: FaceContact, a convex polygon with its plane (signed distance
// normal . p + d), and EdgeContact, a convex edge between two faces. Lengths
// are centimetres. Main (simulation) thread only.
#include <cstddef>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class PhysicsScene;

namespace jrx {
struct SBSPFace;
struct SBSPPlane;
struct SBSPEdge;
}  // namespace jrx

class FaceContact {
public:
    // Builds the polygon of a BSP face: the outward plane of its plane
    // reference (the plane of bits 0-29 when bit 31 is set, else all four
    // numbers negated), one point per edge
    // reference (the edge's second vertex when bit 31 is set, else its
    // first), points closer than 1.0 to the one before merged, the last
    // dropped when it lies closer than 1.0 to the first; the plane is
    // negated when the winding disagrees with it. The caller has checked
    // every reference against the tables. `source` marks the face for the
    // duplicate test.
    void BuildFromFace(const jrx::SBSPFace& face, const std::vector<jrx::SBSPPlane>& planes,
                       const std::vector<jrx::SBSPEdge>& edges, const std::vector<jrx::SVec3>& points);
    // The triangle a, b, c with the unit normal n; no source face.
    void BuildTriangle(const jrx::SVec3& a, const jrx::SVec3& b, const jrx::SVec3& c, const jrx::SVec3& n);
    // False for fewer than 3 points, or when a corner whose cross product is
    // longer than 1 turns against the normal (cosine below 0.95); true when
    // more than two such corners agree.
    bool CheckWinding() const;
    // Whether p (on or near the plane) lies inside the polygon with a
    // tolerance of 1.0 unit.
    bool ContainsProjection(const jrx::SVec3& p) const;
    // The smallest distance from p to an edge of the polygon; 100000.0 for
    // no edges.
    float DistanceToBoundary(const jrx::SVec3& p) const;
    // |plane distance| when p projects inside, else the distance to the
    // boundary.
    float Distance(const jrx::SVec3& p) const;
    // The sphere of radius r moving from a to b against the plane: depth =
    // (normal . b + d) - r, written in every case. False when depth > 0 or a
    // lies behind the plane; else `outNormal` = normal and the answer is
    // whether b projects inside the polygon.
    bool SphereSegmentTest(const jrx::SVec3& a, const jrx::SVec3& b, float r, jrx::SVec3& outNormal,
                           float& depth) const;

    float d = 0.0f;
    jrx::SVec3 normal{0.0f, 0.0f, 1.0f};
    std::vector<jrx::SVec3> polygon;
    // The BSP face this contact came from (duplicate test only); null for
    // triangles of the octree.
    const void* sourceFace = nullptr;
};

class EdgeContact {
public:
    jrx::SVec3 start{0.0f, 0.0f, 0.0f};
    // Unnormalised: the edge ends at start + direction.
    jrx::SVec3 direction{0.0f, 0.0f, 0.0f};
    // Unit outward normal of the edge.
    jrx::SVec3 normal{0.0f, 0.0f, 1.0f};
    // How far from `normal` a contact direction may turn and still touch.
    float cosLimit = 1.0f;
    // Index in the tree's edge table (duplicate test).
    int edgeIndex = -1;
    int spare = -1;
    // When set, the bone contacts use half the spring stiffness on this edge.
    unsigned char halfStiffness = 0;
};

// The sorted entries of a query. Owns its contacts (`ownsContacts` 1): they
// are deleted when entries are removed or the list is cleared.
class ContactList {
public:
    struct Entry {
        void* contact;
        float key;
    };
    enum EKind { kEdges = 0, kFaces = 1 };

    explicit ContactList(int kind) : kind(kind) {}
    ~ContactList() { Clear(); }
    ContactList(const ContactList&) = delete;
    ContactList& operator=(const ContactList&) = delete;

    void Clear();
    // Deletes the contact of entry i as what the list holds.
    void DestroyContact(void* contact) const;
    int Size() const { return int(entries.size()); }
    FaceContact* Face(int i) const { return static_cast<FaceContact*>(entries[size_t(i)].contact); }
    EdgeContact* Edge(int i) const { return static_cast<EdgeContact*>(entries[size_t(i)].contact); }
    float Key(int i) const { return entries[size_t(i)].key; }

    int ownsContacts = 1;
    const int kind;
    std::vector<Entry> entries;
};

class ContactQuery {
public:
    // Kind 0 holds edge contacts, kind 1 face contacts.
    explicit ContactQuery(int kind);
    virtual ~ContactQuery() = default;

    // Clear the list, cut-off 100000.0, centre and maxDistance = radius +
    // 30.0, then let the physics scene fill it (faces from the terrain and
    // the nodes' BSP trees; edges from the BSP trees).
    void StartFaceQuery(PhysicsScene& scene, const jrx::SVec3& center, float radius);
    void StartEdgeQuery(PhysicsScene& scene, const jrx::SVec3& center, float radius);
    // Clear, cut-off back to 100000.0, and the centre and radius given,
    // without any scene: for the trees' own callers and tests.
    void Restart(const jrx::SVec3& center, float radius);

    // False (the contact stays with the caller) when an equal contact is
    // listed (same non-null source face / same edge index); otherwise
    // inserted after every equal key, the list pruned and the cut-off
    // updated; true.
    bool AddFace(FaceContact* contact, float key);
    bool AddEdge(EdgeContact* contact, float key);
    // The number of leading entries whose key is <= x.
    int CountUpTo(float x) const;
    // CountUpTo(|point - center| + radius).
    int CountWithin(const jrx::SVec3& point, float radius) const;

    ContactList list;
    jrx::SVec3 center{0.0f, 0.0f, 0.0f};
    float maxDistance = 0.0f;
    float cutoff;
    // Set by a loaded contact state: the list is filled again from the
    // scene around `center` within `maxDistance` before it is next used,
    // so that it holds what it held when the state was saved.
    bool refillPending = false;

private:
    void Insert(void* contact, float key);
};
