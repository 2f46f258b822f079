#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/scene/bsp/BSPTypes.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace jrx {
namespace {

constexpr int kStepMs = 16;
// The density of the particle system's rigid bodies (kg per cubic metre).
constexpr dReal kDensity = 5.0;

// A scene whose collision nodes are solid boxes in scene units (centimetres),
// and bodies of the scene's rigid-body world in metres.
class CWorld {
public:
    ODEPhysics& Physics() { return *scene.GetPhysics(); }

    // A collision node of one box, its tree kept in world space.
    void AddSolid(const SVec3& lo, const SVec3& hi)
    {
        auto* tree = new BSPTree;
        const std::vector<bsptest::SBox> boxes{{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}}};
        ASSERT_EQ(bsptest::ReadTree(*tree, bsptest::CBoxTreeText(boxes).Text("", true)), 0);
        scene.AddNode(new SceneNode, nullptr)->SetCollisionTree(tree, nullptr, true);
    }
    // The floor slab: top face at z 0, 20 m square.
    void AddFloor() { AddSolid({-1000, -1000, -100}, {1000, 1000, 0}); }

    dBodyID Body(dGeomID geom, const SVec3& at)
    {
        const dBodyID body = dBodyCreate(Physics().GetWorld());
        dMass mass;
        dMassSetSphere(&mass, kDensity, 0.1);
        dBodySetMass(body, &mass);
        dGeomSetBody(geom, body);
        dBodySetPosition(body, at.x, at.y, at.z);
        return body;
    }
    dGeomID Sphere(dReal radius, const SVec3& at)
    {
        const dGeomID geom = dCreateSphere(Physics().GetSpace(), radius);
        Body(geom, at);
        return geom;
    }

    // Steps until the body comes to rest (disabled by ODE); the steps taken,
    // or -1 when it was still moving after `limit` steps.
    int StepsToRest(dBodyID body, int limit)
    {
        for (int step = 1; step <= limit; ++step) {
            Physics().Step(kStepMs);
            if (!dBodyIsEnabled(body)) return step;
        }
        return -1;
    }

    int Contacts(dGeomID geom, std::vector<dContactGeom>& out, int maximum = ODEPhysics::kMaxContactsPerPair)
    {
        out.assign(ODEPhysics::kMaxContactsPerPair, dContactGeom{});
        const int count = dCollide(Physics().GetSceneGeom(), geom, maximum, out.data(), sizeof(dContactGeom));
        out.resize(size_t(count));
        return count;
    }

    UScene scene;
};

class RigidBodyWorld : public ::testing::Test, protected CWorld {};

TEST(RigidBodyWorldFloor, SphereDroppedOnTheFloorRestsAtItsRadiusWithOneAveragedContact)
{
    // One slab, and the same floor split into two slabs whose seam runs
    // under the sphere: the sphere gets one contact however many faces it
    // touches.
    struct SFloor {
        const char* name;
        bool split;
    };
    for (const SFloor floor : {SFloor{"one slab", false}, SFloor{"two slabs", true}}) {
        CWorld world;
        if (floor.split) {
            world.AddSolid({-1000, -1000, -100}, {0, 1000, 0});
            world.AddSolid({0, -1000, -100}, {1000, 1000, 0});
        } else {
            world.AddFloor();
        }
        const dGeomID sphere = world.Sphere(0.1, {0, 0, 1});
        const dBodyID body = dGeomGetBody(sphere);
        EXPECT_GT(world.StepsToRest(body, 150), 0) << floor.name << ": still moving after 150 steps (2.4 s)";
        const dReal restZ = dBodyGetPosition(body)[2] * 100.0;
        EXPECT_NEAR(restZ, 10.0, 0.5) << floor.name;

        std::vector<dContactGeom> contacts;
        ASSERT_EQ(world.Contacts(sphere, contacts), 1) << floor.name;
        EXPECT_EQ(contacts[0].g1, world.Physics().GetSceneGeom());
        EXPECT_EQ(contacts[0].g2, sphere);
        EXPECT_NEAR(contacts[0].normal[2], -1.0, 1e-6) << floor.name << ": from the body into the floor";
        EXPECT_NEAR(contacts[0].pos[2], 0.0, 1e-6) << floor.name;
        EXPECT_NEAR(contacts[0].depth, 0.1 - restZ * 0.01, 1e-6) << floor.name;
    }
}

TEST_F(RigidBodyWorld, BoxesAndCapsulesGetOneContactPerTreeContactOtherClassesNone)
{
    AddFloor();
    // A 20 cm box face down, sunk 1 cm into the floor.
    const dGeomID box = dCreateBox(Physics().GetSpace(), 0.2, 0.2, 0.2);
    dGeomSetPosition(box, 0, 0, 0.09);
    std::vector<dContactGeom> contacts;
    const int boxContacts = Contacts(box, contacts);
    EXPECT_GE(boxContacts, 1);
    EXPECT_LE(boxContacts, 4);
    for (const dContactGeom& c : contacts) {
        EXPECT_NEAR(c.depth, 0.01, 1e-6);
        EXPECT_NEAR(c.normal[2], -1.0, 1e-6);
        EXPECT_EQ(c.g1, Physics().GetSceneGeom());
        EXPECT_EQ(c.g2, box);
    }
    EXPECT_EQ(Contacts(box, contacts, 2), std::min(boxContacts, 2)) << "the caller's maximum holds";

    // A capsule lying along x (its axis turned from z), sunk 1 cm: the
    // contacts are the floor node's own, in metres.
    const dGeomID capsule = dCreateCapsule(Physics().GetSpace(), 0.05, 0.4);
    dMatrix3 turn;
    dRFromAxisAndAngle(turn, 0, 1, 0, M_PI / 2);
    dGeomSetRotation(capsule, turn);
    dGeomSetPosition(capsule, 0.5, 0, 0.04);
    std::vector<SBSPContact> tree;
    scene.GetCollisionNodes()[0]->CollideCapsule({70, 0, 4}, {30, 0, 4}, 5.0f, tree, 40);
    ASSERT_FALSE(tree.empty());
    ASSERT_EQ(Contacts(capsule, contacts), int(tree.size()));
    for (size_t i = 0; i < tree.size(); ++i) {
        EXPECT_NEAR(contacts[i].depth, tree[i].depth * 0.01, 1e-6);
        EXPECT_NEAR(contacts[i].pos[0], tree[i].point.x * 0.01, 1e-6);
        EXPECT_NEAR(contacts[i].pos[2], tree[i].point.z * 0.01, 1e-6);
    }

    // Neither a ray through the floor nor a sphere far above it touches the
    // scene.
    const dGeomID ray = dCreateRay(Physics().GetSpace(), 2.0);
    dGeomRaySet(ray, 0, 0, 1, 0, 0, -1);
    EXPECT_EQ(Contacts(ray, contacts), 0);
    dContactGeom reversed;
    EXPECT_EQ(dCollide(ray, Physics().GetSceneGeom(), 1, &reversed, sizeof(reversed)), 0);
    EXPECT_EQ(Contacts(Sphere(0.1, {0, 0, 3}), contacts), 0);
    EXPECT_GT(scene.GetDebugPointCount(), 0u) << "each contact leaves a debug point";
}

TEST_F(RigidBodyWorld, SphereWedgedEvenlyBetweenFloorAndCeilingGetsAFiniteContact)
{
    AddFloor();
    AddSolid({-1000, -1000, 20}, {1000, 1000, 100});
    std::vector<dContactGeom> contacts;
    ASSERT_EQ(Contacts(Sphere(0.11, {0, 0, 0.1}), contacts), 1);
    for (const dReal v : contacts[0].normal) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(contacts[0].depth, 0.0, 1e-9);
}

TEST_F(RigidBodyWorld, TouchingBodiesPushEachOtherApart)
{
    const dGeomID a = Sphere(0.1, {0, 0, 1});
    const dGeomID b = Sphere(0.1, {0.15, 0, 1});
    dContactGeom contact;
    ASSERT_EQ(dCollide(a, b, 1, &contact, sizeof(contact)), 1);
    for (int i = 0; i < 5; ++i) Physics().Step(kStepMs);
    const dReal* pa = dBodyGetPosition(dGeomGetBody(a));
    const dReal* pb = dBodyGetPosition(dGeomGetBody(b));
    EXPECT_GT(pb[0] - pa[0], 0.16);
    EXPECT_NEAR(pa[2], pb[2], 1e-6) << "they fall together";
}

TEST(RigidBodyWorldFall, WithoutCollisionNodesBodiesFallFreelyAndStepsAdvanceTheirTime)
{
    // Steps of the given lengths, and the fall speed afterwards in scene
    // units per second: 981 cm/s^2 times the time stepped.
    struct SCase {
        std::vector<int> steps;
        double seconds;
    };
    const SCase cases[] = {
        {{16}, 0.016}, {std::vector<int>(50, 16), 0.8}, {{10, 30, 0, -5}, 0.04},  // steps of 0 or less do nothing
    };
    for (const SCase& c : cases) {
        CWorld world;
        const dBodyID body = dGeomGetBody(world.Sphere(0.1, {0, 0, 100}));
        for (const int ms : c.steps) world.Physics().Step(ms);
        EXPECT_NEAR(dBodyGetLinearVel(body)[2] * 100.0, -981.0 * c.seconds, 1e-6 * 981.0) << c.seconds;
        EXPECT_TRUE(dBodyIsEnabled(body));
    }
}

}  // namespace
}  // namespace jrx
