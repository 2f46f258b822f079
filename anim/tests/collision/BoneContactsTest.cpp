#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anim/collision/BoneContacts.h"
#include "anim/collision/PhysicsScene.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/Spring.h"

namespace {

using jrx::SVec3;

// Lists copies of its faces for every face query.
class FaceTerrain : public PhysicsTerrain {
public:
    void Query(ContactQuery& query) const override
    {
        ++queries;
        for (const FaceContact& f : faces) {
            auto* copy = new FaceContact(f);
            const float d = copy->Distance(query.center);
            if (!query.AddFace(copy, d)) delete copy;
        }
    }
    std::vector<FaceContact> faces;
    mutable int queries = 0;
};

// Records the forces instead of applying them.
class ContactRecorder : public BoneContactResolver {
public:
    using BoneContactResolver::BoneContactResolver;
    struct Applied {
        SVec3 force, point;
    };
    std::vector<Applied> applied;

protected:
    void ApplyForce(CRagdollBone&, const SVec3& force, const SVec3& point) override
    {
        applied.push_back({force, point});
    }
};

FaceContact Square(float x, const SVec3& n)
{
    // A 200 x 200 square in the plane x = const, facing n (+x or -x).
    FaceContact f;
    const float s = n.x > 0 ? 1.0f : -1.0f;
    f.polygon = {{x, -100, -100}, {x, 100 * s, -100 * s}, {x, 100, 100}, {x, -100 * s, 100 * s}};
    f.normal = n;
    f.d = -n.Dot({x, 0, 0});
    return f;
}

void ExpectNearVec(const SVec3& a, const SVec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

SVec3 Unit(const SVec3& v) { return v / std::sqrt(v.LengthSq()); }

CSpring Spring()
{
    CSpring s;
    s.SetK(2.0f);
    s.SetC(0.5f);
    s.SetMass(8.0f);  // K and C stay; the rigidity follows
    return s;
}

TEST(BoneContacts, TheContactForceIsASpringAlongTheNormalWithLimitedFriction)
{
    const CSpring spring = Spring();
    ASSERT_EQ(spring.GetK(), 2.0f);
    ASSERT_EQ(spring.GetC(), 0.5f);
    const SVec3 n{0, 0, 1};
    struct Case {
        float depth;
        SVec3 v;
        SVec3 expected;
    } cases[] = {
        {-3.0f, {0, 0, 0}, {0, 0, 6}},       // -delta K N
        {-3.0f, {0, 0, -2}, {0, 0, 7}},      // - C vn
        {-3.0f, {0.001f, 0, 0}, {0, 0, 6}},  // friction |F|/|vt| capped at m/h x 0.25 = 0.5
        {-1.0f, {4, 0, 0}, {-2, 0, 2}},      // |F| / |vt| = 0.5: the cap is reached exactly
        {-1.0f, {1, 0, 0}, {-0.5f, 0, 2}},   // capped: 0.5 per unit of speed
        {-1.0f, {40, 0, 0}, {-2, 0, 2}},     // never more than |F|
    };
    for (const Case& c : cases) {
        const SVec3 f = BoneContactResolver::ContactForce(n, spring.GetK(), c.depth, c.v, spring, 4.0f);
        if (c.v.x == 0.001f) {
            EXPECT_NEAR(f.z, 6.0f, 1e-5f);
            EXPECT_NEAR(f.x, -0.0005f, 1e-6f);
        } else {
            ExpectNearVec(f, c.expected);
        }
    }
    // Small friction stays below the cap: |F| / |vt| = 2 / 8 = 0.25.
    const SVec3 slow = BoneContactResolver::ContactForce(n, spring.GetK(), -1.0f, {8, 0, 0}, spring, 1.0f);
    ExpectNearVec(slow, {-2, 0, 2});
}

TEST(BoneContacts, AFastEndThroughAThinWallFindsItAndKeepsItsTentativePoint)
{
    PhysicsScene scene;
    auto* terrain = new FaceTerrain;
    terrain->faces = {Square(0.0f, {-1, 0, 0}), Square(2.0f, {1, 0, 0})};
    scene.SetTerrain(terrain);
    ContactRecorder resolver(scene);
    CCapsuleBone bone(nullptr, nullptr);
    const CSpring spring = Spring();
    ContactSet set;
    set.committedPoint = {-20, 0, 0};
    set.committedValid = 1;
    // The end jumps from x = -20 to x = 5, through the wall.
    EXPECT_TRUE(resolver.CollideCapsuleEnd({5, 0, 0}, 3.0f, spring, {0, 0, 0}, set, bone, 4.0f));
    ASSERT_EQ(resolver.applied.size(), 1u);  // the far side faces away from the sweep's start
    const float reff = 3.0f + spring.GetRigidity();
    ExpectNearVec(resolver.applied[0].force, {-2.0f * (5.0f + reff), 0, 0});  // depth -(5 + reff)
    ExpectNearVec(resolver.applied[0].point, {8, 0, 0});
    ExpectNearVec(set.tentativePoint, {-20, 0, 0});

    // Clear of the wall: the tentative point follows the end.
    resolver.applied.clear();
    EXPECT_FALSE(resolver.CollideCapsuleEnd({-30, 0, 0}, 3.0f, spring, {0, 0, 0}, set, bone, 4.0f));
    EXPECT_TRUE(resolver.applied.empty());
    ExpectNearVec(set.tentativePoint, {-30, 0, 0});
    EXPECT_EQ(set.tentativeValid, 1);

    // A query that found nothing is restarted at every evaluation.
    terrain->faces.clear();
    ContactSet empty;
    const int before = terrain->queries;
    resolver.CollideCapsuleEnd({500, 0, 0}, 3.0f, spring, {0, 0, 0}, empty, bone, 4.0f);
    resolver.CollideCapsuleEnd({500, 0, 0}, 3.0f, spring, {0, 0, 0}, empty, bone, 4.0f);
    EXPECT_GE(terrain->queries - before, 2);
    EXPECT_EQ(empty.committedValid, 1);
    ExpectNearVec(empty.committedPoint, {500, 0, 0});

    BoneContactState state;
    state.ends[0].committedValid = state.ends[1].tentativeValid = 1;
    state.Reset();
    EXPECT_EQ(state.ends[0].committedValid, 0);
    EXPECT_EQ(state.ends[1].tentativeValid, 0);
}

// The edge along y at the origin between a floor facing +z and a wall
// facing -x: its normal points up and out of the corner... here a convex
// step edge with normal (-1, 0, 1) / sqrt 2 and cosLimit sqrt 0.5.
EdgeContact StepEdge()
{
    EdgeContact e;
    e.start = {0, -100, 0};
    e.direction = {0, 200, 0};
    const float h = std::sqrt(0.5f);
    e.normal = {-h, 0, h};
    e.cosLimit = h;
    return e;
}

TEST(BoneContacts, EdgesPushFromTheFrontAndBehindAndNotFromTheSide)
{
    const CSpring spring = Spring();
    const float reff = 4.0f;
    const EdgeContact edge = StepEdge();
    const SVec3 side = Unit({0.3f, 0, 0.954f});
    const SVec3 across = side.Cross({0, 1, 0});
    struct Case {
        const char* what;
        SVec3 a, b;
        int state;
    } cases[] = {
        {"in front: crossing over the edge along its normal's plane", {-5, 0, 0}, {1, 0, 6}, EdgeHit::kFront},
        {"behind: crossing under it", {5, 0, 0}, {-1, 0, -6}, EdgeHit::kBehind},
        {"beside: within reach but turned too far", 3.0f * side - 3.0f * across, 3.0f * side + 3.0f * across,
         EdgeHit::kNone},
        {"closest points beyond the bone's end", {-2, -5, 2}, {-2, 5, 3}, EdgeHit::kNone},
        {"out of reach", {-10, 0, 0}, {0, 0, 10}, EdgeHit::kNone},
        {"parallel and on the edge", {0, -5, 0}, {0, 5, 0}, EdgeHit::kFront},
    };
    for (const Case& c : cases) {
        EdgeHit hit;
        const bool touched = hit.Evaluate(edge, c.a, c.b, {0, 0, 0}, {0, 0, 0}, reff, spring, 4.0f);
        EXPECT_EQ(touched, c.state != EdgeHit::kNone) << c.what;
        if (!touched) continue;
        EXPECT_EQ(hit.state, c.state) << c.what;
        const float push = c.state == EdgeHit::kFront ? reff - hit.distance : reff + hit.distance;
        EXPECT_NEAR(std::sqrt(hit.force.LengthSq()), 2.0f * push, 1e-3f) << c.what;
        // Front pushes along the edge's normal side, behind towards it too.
        EXPECT_GT(hit.force.Dot(edge.normal), 0.0f) << c.what;
    }
    EdgeHit parallel;
    ASSERT_TRUE(parallel.Evaluate(edge, {0, -5, 0}, {0, 5, 0}, {}, {}, reff, spring, 4.0f));
    EXPECT_EQ(parallel.alignment, 1.0f);
    ExpectNearVec(parallel.force, 2.0f * reff * edge.normal);
    const SVec3 onAxis = parallel.point + reff * edge.normal;
    EXPECT_NEAR(onAxis.x, 0.0f, 1e-4f);
    EXPECT_NEAR(onAxis.z, 0.0f, 1e-4f);

    // Friction along the edge's tangent, limited by m / h x 0.25.
    EdgeHit sliding;
    ASSERT_TRUE(sliding.Evaluate(edge, {0, -5, 0}, {0, 5, 0}, {0, 0, 0}, {0, 1000, 0}, reff, spring, 4.0f));
    EXPECT_NEAR(sliding.force.y, -0.5f * 1000.0f * sliding.t, 1e-2f);

    EdgeContact half = edge;
    half.halfStiffness = 1;
    EdgeHit full, halved;
    ASSERT_TRUE(full.Evaluate(edge, {0, -5, 0}, {0, 5, 0}, {}, {}, reff, spring, 4.0f));
    ASSERT_TRUE(halved.Evaluate(half, {0, -5, 0}, {0, 5, 0}, {}, {}, reff, spring, 4.0f));
    ExpectNearVec(halved.force, 0.5f * full.force);
}

}  // namespace
