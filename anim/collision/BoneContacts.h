#pragma once
// Contacts of capsule bones with the level geometry. Per bone, cached
// contact queries around each capsule end (faces) and around the bone
// (edges) are turned into spring-damper forces with friction on the bone at
// the touching point. Queries are restarted only when their lists may no
// longer cover the bone. Lengths in centimetres, times in milliseconds.
// Simulation thread only; queries are not shared between bones.
#include "anim/collision/ContactQuery.h"
#include "jrxkit/core/math/Vector.h"

class CCapsuleBone;
class CRagdollBone;
class CSpring;
class PhysicsScene;

// The cached face query of one capsule end and its swept points.
struct ContactSet {
    ContactSet() : query(ContactList::kFaces) {}
    // Where the end was at the last evaluation and at the last accepted
    // step (the physics system copies tentative into committed).
    jrx::SVec3 tentativePoint{0.0f, 0.0f, 0.0f};
    jrx::SVec3 committedPoint{0.0f, 0.0f, 0.0f};
    unsigned char tentativeValid = 0;
    unsigned char committedValid = 0;
    ContactQuery query;
};

// The contact state of one capsule bone.
class BoneContactState {
public:
    BoneContactState() : edgeQuery(ContactList::kEdges) {}
    // Clears the three queries (cut-offs back to 100000) and every valid flag.
    void Reset();

    ContactSet ends[2];
    ContactQuery edgeQuery;
};

// One examined edge. `state` 5: the bone lies in front of the edge, 4:
// behind it.
struct EdgeHit {
    enum EState { kNone = 0, kBehind = 4, kFront = 5 };

    // Classifies the edge against the bone axis a-b (end velocities va, vb)
    // and, when it touches within `reff`, computes the force and its point.
    // False for an edge whose closest points leave either segment, one
    // farther than `reff`, or one whose contact direction turns farther than
    // its cosLimit from its normal on both sides.
    bool Evaluate(const EdgeContact& edge, const jrx::SVec3& a, const jrx::SVec3& b, const jrx::SVec3& va,
                  const jrx::SVec3& vb, float reff, const CSpring& spring, float h);

    const EdgeContact* contact = nullptr;
    jrx::SVec3 force{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    float alignment = 0.0f;
    float t = 0.0f;
    unsigned char state = kNone;
};

class BoneContactResolver {
public:
    explicit BoneContactResolver(PhysicsScene& scene) : scene(scene) {}
    virtual ~BoneContactResolver() = default;

    // The faces near the sweep of a capsule end from its tentative point to
    // P push the end out: true when a force was applied. A deep face keeps
    // the tentative point where it was, so the next sweep starts outside.
    bool CollideCapsuleEnd(const jrx::SVec3& p, float radius, const CSpring& spring, const jrx::SVec3& velocity,
                           ContactSet& set, CRagdollBone& bone, float h);
    // The convex edges near the bone push it: true when a force was applied.
    bool CollideEdges(BoneContactState& state, CCapsuleBone& bone, float h);

    // The spring-damper force with friction of a contact with unit normal
    // n at depth `depth` (negative inside) and velocity v.
    static jrx::SVec3 ContactForce(const jrx::SVec3& n, float stiffness, float depth, const jrx::SVec3& v,
                                   const CSpring& spring, float h);

    // Diagnostics; they influence nothing.
    struct Counters {
        int endCalls = 0, edgeCalls = 0, restarts = 0, examined = 0, listed = 0, largestList = 0;
    } counters;

protected:
    // Applies the force to the bone (CRagdollBone::AddForceAtWorld).
    virtual void ApplyForce(CRagdollBone& bone, const jrx::SVec3& force, const jrx::SVec3& point);

private:
    // Starts the query when its list is empty; restarts it when every entry
    // may be in reach. The number of entries to examine.
    int Refresh(ContactQuery& query, const jrx::SVec3& center, float radius, bool faces);

    PhysicsScene& scene;
};
