// Bone contacts: swept capsule ends against cached faces, the bone axis
// against cached convex edges, each turned into a spring-damper force with
// friction limited by the bone's reference mass and step.
#include "anim/collision/BoneContacts.h"

#include <algorithm>
#include <cmath>

#include "anim/collision/CollisionMath.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/Spring.h"
#include "jrxkit/core/math/GeometryTests.h"

using collision::Normalised;
using jrx::SVec3;

namespace {

constexpr float kFrictionShare = 0.25f;
constexpr float kFrictionFactor = 1.0f;
// Used both as a distance, below which the offset between bone and edge gives no reliable
// direction, and as the least length of the cross product that replaces it.
constexpr float kNearAxis = 0.1f;

float Length(const SVec3& v) { return std::sqrt(v.LengthSq()); }

// The parameters of the closest points of segments p + s u and q + t w;
// false when either lies outside [0, 1]. Parallel segments take the
// clamped closest points.
bool ClosestInside(const SVec3& p, const SVec3& u, const SVec3& q, const SVec3& w, float& s, float& t)
{
    const float a = u.Dot(u), b = u.Dot(w), c = w.Dot(w);
    const SVec3 r = p - q;
    const float d = u.Dot(r), e = w.Dot(r);
    const float denom = a * c - b * b;
    if (a <= 0.0f || c <= 0.0f) return false;
    // The determinant equals a * c times the squared sine of the angle between the segments, so
    // the test does not depend on their lengths. Below a sine of about 0.001 the division would be
    // unstable.
    if (std::fabs(denom) <= 1e-6f * a * c) {
        jrx::SegmentSegmentDistanceSq(p, u, q, w, &s, &t);
        return true;
    }
    s = (b * e - c * d) / denom;
    t = (a * e - b * d) / denom;
    return s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

}  // namespace

void BoneContactState::Reset()
{
    for (ContactSet& set : ends) {
        set.query.Restart(set.query.center, 0.0f);
        set.tentativeValid = set.committedValid = 0;
    }
    edgeQuery.Restart(edgeQuery.center, 0.0f);
}

// Adds a spring push along n, damping of the normal velocity and friction against the tangential
// velocity. With stiffness 5 and depth -2 the spring part is 10 along n.
SVec3 BoneContactResolver::ContactForce(const SVec3& n, float stiffness, float depth, const SVec3& v,
                                        const CSpring& spring, float h)
{
    const SVec3 vn = v.Dot(n) * n;
    const SVec3 vt = v - vn;
    SVec3 f = (-depth * stiffness) * n - spring.GetC() * vn;
    // Friction may take away at most a quarter of the tangential velocity in one step, because a
    // force of k * vt over h changes it by k * h / mass. Without this cap a large step could
    // reverse the sliding. A step of zero gives no friction.
    const float limit = h > 0.0f ? spring.GetMass() / h * kFrictionShare : 0.0f;
    const float vtLength = Length(vt);
    const float k = vtLength > 0.0f ? std::min(Length(f) * kFrictionFactor / vtLength, limit) : 0.0f;
    return f - k * vt;
}

void BoneContactResolver::ApplyForce(CRagdollBone& bone, const SVec3& force, const SVec3& point)
{
    bone.AddForceAtWorld(force, point);
}

int BoneContactResolver::Refresh(ContactQuery& query, const SVec3& center, float radius, bool faces)
{
    auto start = [&] {
        ++counters.restarts;
        if (faces)
            query.StartFaceQuery(scene, center, radius);
        else
            query.StartEdgeQuery(scene, center, radius);
    };
    // A refill renews the contents around the old centre and keeps maxDistance, so the count below
    // still has to allow for how far the bone has moved.
    if (query.refillPending) {
        query.refillPending = false;
        query.list.Clear();
        query.cutoff = phys::kPhysFarDistance;
        if (faces)
            scene.QueryTerrainAndNodes(query);
        else
            scene.QueryNodes(query);
    }
    if (query.list.Size() == 0) start();
    int n = query.CountWithin(center, radius);
    // When even the last entry is in reach, nearer contacts may exist that the list never held, so
    // the query starts again at the new centre. If one entry lies out of reach, the sorted list
    // covers the whole sphere.
    if (n == query.list.Size()) {
        start();
        n = query.CountUpTo(radius);
    }
    counters.listed += query.list.Size();
    counters.largestList = std::max(counters.largestList, query.list.Size());
    return n;
}

bool BoneContactResolver::CollideCapsuleEnd(const SVec3& p, float radius, const CSpring& spring, const SVec3& velocity,
                                            ContactSet& set, CRagdollBone& bone, float h)
{
    ++counters.endCalls;
    // Each evaluation starts from the committed point again, so repeated evaluations within a step
    // sweep from the same place.
    set.tentativePoint = set.committedPoint;
    set.tentativeValid = set.committedValid;
    const float reff = radius + spring.GetRigidity();
    const SVec3 s = set.tentativeValid ? set.tentativePoint : p;
    // The sphere around the sweep's middle that holds all of it: a sweep of 6 with reff 10 needs
    // radius 13.
    const float d = Length(p - s) / 2.0f + reff;
    const SVec3 m = 0.5f * (s + p);
    const int n = Refresh(set.query, m, d, true);
    bool applied = false, deep = false;
    for (int i = 0; i < n; ++i) {
        ++counters.examined;
        const FaceContact& face = *set.query.list.Face(i);
        SVec3 normal{0.0f, 0.0f, 0.0f};
        float depth = 0.0f;
        if (!face.SphereSegmentTest(s, p, reff, normal, depth)) continue;
        // Deep means the end's centre is less than half of reff in front of the plane, or behind
        // it: with reff 10, a depth of -6 puts it 4 in front.
        deep = deep || depth < -reff / 2.0f;
        ApplyForce(bone, ContactForce(normal, spring.GetK(), depth, velocity, spring, h), p - radius * normal);
        applied = true;
    }
    // SphereSegmentTest ignores a face whose plane the sweep starts behind. Moving the start to a
    // deep point could therefore lose the face that has to push the end out.
    if (deep && set.tentativeValid) return applied;
    set.tentativePoint = p;
    set.tentativeValid = 1;
    // The first evaluation has no accepted step to start from and seeds the committed point
    // itself.
    if (!set.committedValid) {
        set.committedPoint = p;
        set.committedValid = 1;
    }
    return applied;
}

// The force and its point are meaningful only when this returns true; distance and alignment may
// be written before a rejection.
bool EdgeHit::Evaluate(const EdgeContact& edge, const SVec3& a, const SVec3& b, const SVec3& va, const SVec3& vb,
                       float reff, const CSpring& spring, float h)
{
    contact = &edge;
    state = kNone;
    const SVec3 axis = b - a;
    float s = 0.0f, u = 0.0f;
    if (!ClosestInside(a, axis, edge.start, edge.direction, s, u)) return false;
    const SVec3 bonePoint = a + s * axis;
    const SVec3 d = bonePoint - (edge.start + u * edge.direction);
    distance = Length(d);
    if (distance > reff) return false;
    SVec3 n;
    if (distance >= kNearAxis) {
        n = d / distance;
        alignment = n.Dot(edge.normal);
    } else {
        // With the axes almost touching, the direction is taken across both and turned to the edge
        // normal's side, so this case never ends as kBehind.
        n = edge.direction.Cross(Normalised(axis));
        if (Length(n) >= kNearAxis) {
            n = Normalised(n);
            alignment = n.Dot(edge.normal);
            if (alignment < 0.0f) {
                n = -n;
                alignment = -alignment;
            }
        } else {
            n = edge.normal;
            alignment = 1.0f;
        }
    }
    // With a cosLimit of 0.71, an alignment of 0.9 is in front, -0.9 behind, and 0.5 belongs to
    // neither.
    if (alignment >= edge.cosLimit)
        state = kFront;
    else if (alignment < 0.0f && -alignment >= edge.cosLimit)
        state = kBehind;
    else
        return false;
    t = s;
    float k = spring.GetK();
    if (edge.halfStiffness) k *= 0.5f;
    float penetration;
    if (state == kFront) {
        penetration = reff - distance;
        point = bonePoint - reff * n;
    } else {
        // Behind the edge n points into the solid, so the bone has to travel back past the edge:
        // reff 10 and distance 2 give 12. The negated stiffness turns the push against n.
        penetration = reff + distance;
        k = -k;
        point = bonePoint + reff * n;
    }
    const SVec3 v = (1.0f - t) * va + t * vb;
    // ContactForce takes a depth: the penetration counts inward.
    force = BoneContactResolver::ContactForce(n, k, -penetration, v, spring, h);
    return true;
}

bool BoneContactResolver::CollideEdges(BoneContactState& state, CCapsuleBone& bone, float h)
{
    ++counters.edgeCalls;
    const CSpring& spring = bone.collisionSpring;
    const float reff = bone.radius + spring.GetRigidity();
    const SVec3 a = bone.worldCapEnd1, b = bone.worldCapEnd2;
    const SVec3 m = 0.5f * (a + b);
    // Half the axis plus reff reaches both caps from the middle: an axis of 20 with reff 5 needs
    // 15.
    const float rho = bone.axisLength / 2.0f + reff;
    const int n = Refresh(state.edgeQuery, m, rho, false);
    bool applied = false;
    for (int i = 0; i < n; ++i) {
        ++counters.examined;
        EdgeHit hit;
        if (!hit.Evaluate(*state.edgeQuery.list.Edge(i), a, b, bone.capVelocity1, bone.capVelocity2, reff, spring, h))
            continue;
        ApplyForce(bone, hit.force, hit.point);
        applied = true;
    }
    return applied;
}
