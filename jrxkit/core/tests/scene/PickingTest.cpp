/*
 * Checks how a scene turns screen positions into rays and points and back, how it tests segments
 * and points against collision boxes, and how it updates its trees. The fixture can put a camera
 * into the scene, because rays, projections and pick points all go through the current camera; the
 * segment test needs collision nodes instead. Results come back through reference arguments, so
 * several tests fill these with known values and expect them untouched after a miss. The last test
 * works without the fixture and counts updates through a tree class of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace jrx {
namespace {

void ExpectNear(const SVec3& v, const SVec3& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(v.x, expected.x, tolerance) << what;
    EXPECT_NEAR(v.y, expected.y, tolerance) << what;
    EXPECT_NEAR(v.z, expected.z, tolerance) << what;
}

// A scene whose current camera stands at `eye` looking at the origin, z up,
// through the fake host's 800 x 600 view.
class Picking : public scenetest::NodeWorld {
protected:
    // Each call adds one more camera and makes it current, so a test can move its view midway.
    // Apply comes before UpdateFrustum, which works from the matrices the host holds at that
    // moment.
    void Look(const SVec3& eye)
    {
        auto* camera = new SceneCamera;
        camera->LookAt(eye, {0, 0, 0}, {0, 0, 1});
        scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));
        camera->Apply();
        camera->UpdateFrustum();
    }
    const SFrustum& Frustum() const { return scene.GetCurrentCamera()->GetFrustum(); }

    // A mesh leaf whose box [lo, hi] makes the scene's bound box.
    void BoundBox(const SVec3& lo, const SVec3& hi)
    {
        auto* leaf = new SceneModelLeaf;
        leaf->SetMesh(world.meshes.CreateMesh(0, nullptr));
        SAABox3 box;
        box.Set(lo, hi);
        leaf->SetBoundBox(box);
        scene.AddNode(leaf, nullptr);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(scene.ComputeSceneBounds());
    }

    // A collision node of the solid box [lo, hi] (world space), its cell
    // type 1 of material `material`.
    static SceneNode* Solid(UScene& scene, const SVec3& lo, const SVec3& hi, int material)
    {
        auto* tree = new BSPTree;
        const std::vector<bsptest::SBox> boxes{{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}}};
        // EXPECT is used because this function returns a node, and ASSERT needs a void function.
        EXPECT_EQ(bsptest::ReadTree(*tree, bsptest::CBoxTreeText(boxes).Text()), 0);
        SceneNode* node = scene.AddNode(new SceneNode, nullptr);
        auto* table = static_cast<STreeConvEntry*>(std::malloc(sizeof(STreeConvEntry)));
        *table = {node, material};
        node->SetCollisionTree(tree, table, true);
        return node;
    }

    // Members are destroyed in reverse order, so the host is still there while the scene is torn
    // down.
    FakeCameraHost host;
    UScene scene;
};

TEST_F(Picking, PickRaysAndScreenProjectionMeetOnTheNearPlane)
{
    Look({0, -500, 200});
    const SFrustum& f = Frustum();
    SVec3 origin, direction;
    scene.PickRay(0.5f, 0.5f, origin, direction);
    ExpectNear(origin, {0, -500, 200}, 1e-3f, "the camera position");
    // A pick direction is not a unit vector: it runs from the camera to the near plane, so at the
    // screen centre it is nearDist long.
    ExpectNear(direction, f.nearDist * f.dir, 1e-4f, "the screen centre");

    // Pick rays take y from the top of the view, the projection answers it
    // from the bottom: a ray's near-plane point projects back mirrored in y.
    struct SCase {
        float x, y;
    };
    for (const SCase c : {SCase{0.5f, 0.5f}, SCase{0.0f, 0.0f}, SCase{1.0f, 0.25f}, SCase{0.2f, 0.9f}}) {
        scene.PickRay(c.x, c.y, origin, direction);
        float x = -1, y = -1, depth = -1;
        // For the case {0.2, 0.9} the projection has to answer x 0.2 and y 0.1, with depth 0
        // because origin plus direction lies on the near plane.
        scene.ProjectToScreen(origin + direction, x, y, depth);
        EXPECT_NEAR(x, c.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(y, 1.0f - c.y, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(depth, 0.0f, 1e-4f) << c.x << "," << c.y;
    }
    scene.PickRay(0.5f, 0.0f, origin, direction);
    EXPECT_GT(direction.z, f.nearDist * f.dir.z) << "y 0 is the top edge";
}

TEST_F(Picking, WithoutACameraOrOnTheCameraPlaneNothingIsWritten)
{
    const SVec3 sentinel{7, 8, 9};
    SVec3 origin = sentinel, direction = sentinel, point = sentinel;
    float x = 5, y = 6, depth = 7;
    // No camera has been added yet, so these calls must leave the sentinels alone.
    scene.PickRay(0.5f, 0.5f, origin, direction);
    EXPECT_FALSE(scene.PickPoint(0.5f, 0.5f, origin, point));
    scene.ProjectToScreen({0, 0, 0}, x, y, depth);
    for (const SVec3& v : {origin, direction, point}) EXPECT_EQ(v, sentinel);
    EXPECT_EQ((std::vector<float>{x, y, depth}), (std::vector<float>{5, 6, 7}));

    // Through a projection that keeps z and makes w -2: a point of z 0 lies
    // on the camera plane; others are divided by |w|.
    Look({0, -500, 200});
    host.modelView.SetIdentity();
    host.projection.SetIdentity();
    host.projection.m[15] = -2.0f;
    // Apply is left out here: UpdateFrustum alone picks up the matrices just written to the host.
    scene.GetCurrentCamera()->UpdateFrustum();
    scene.ProjectToScreen({0.5f, 1.0f, 0.0f}, x, y, depth);
    EXPECT_EQ((std::vector<float>{x, y, depth}), (std::vector<float>{5, 6, 7}));
    // The clip position is (0.5, 1, -1, -2). Divided by 2 it is (0.25, 0.5, -0.5), and halving and
    // adding 0.5 gives (0.625, 0.75, 0.25). Dividing by -2 would mirror it to (0.375, 0.25, 0.75).
    scene.ProjectToScreen({0.5f, 1.0f, -1.0f}, x, y, depth);
    EXPECT_EQ((std::vector<float>{x, y, depth}), (std::vector<float>{0.625f, 0.75f, 0.25f}));
}

TEST_F(Picking, PickPointEntersTheSceneBoxOneUnitDeep)
{
    BoundBox({-100, -100, -10}, {100, 100, 10});
    Look({0, -500, 200});
    SVec3 origin, direction, point;
    scene.PickRay(0.5f, 0.5f, origin, direction);
    ASSERT_TRUE(scene.PickPoint(0.5f, 0.5f, origin, point));
    // At length 1, distances along the ray count scene units. The camera is 190 units above the
    // top face and the ray drops 2 for every 5 it moves in y, so it enters at y -25, well inside
    // the box.
    direction.SetLength(1.0f);
    // The centre ray enters through the top face (z 10).
    const float enter = (10.0f - origin.z) / direction.z;
    ExpectNear(point, origin + (enter + 1.0f) * direction, 1e-2f, "entry plus one unit");

    const SVec3 untouched{1, 2, 3};
    point = untouched;
    EXPECT_FALSE(scene.PickPoint(0.5f, 0.0f, origin, point)) << "the top edge looks over the box";
    EXPECT_EQ(point, untouched);

    // From inside the box the ray starts at the camera.
    Look({0, -50, 0});
    ASSERT_TRUE(scene.PickPoint(0.5f, 0.5f, origin, point));
    ExpectNear(point, {0, -49, 0}, 1e-3f, "inside");
}

TEST_F(Picking, SegmentTestKeepsTheNearestHitWhateverTheListOrder)
{
    const SVec3 start{-50, 0.5f, 0.5f}, end{50, 0.5f, 0.5f};
    SVec3 point{1, 2, 3}, normal{4, 5, 6};
    EXPECT_FALSE(scene.SegmentTest(start, end, point, normal)) << "no collision nodes";
    EXPECT_EQ(scene.FindCollisionCell({0, 0, 0}), 0);
    EXPECT_EQ(point, (SVec3{1, 2, 3}));
    EXPECT_EQ(normal, (SVec3{4, 5, 6}));

    // Each pass builds its own scene, with the two boxes added in opposite orders. The segment
    // crosses both, at x -10 and x 20, so a search that kept its first or its last hit would fail
    // one of the passes.
    for (const bool nearFirst : {true, false}) {
        UScene boxes;
        if (nearFirst) Solid(boxes, {-10, 0, 0}, {-9, 1, 1}, 4);
        Solid(boxes, {20, 0, 0}, {21, 1, 1}, 7);
        if (!nearFirst) Solid(boxes, {-10, 0, 0}, {-9, 1, 1}, 4);
        ASSERT_TRUE(boxes.SegmentTest(start, end, point, normal)) << nearFirst;
        ExpectNear(point, {-10, 0.5f, 0.5f}, 1e-4f, nearFirst ? "near first" : "far first");
        ExpectNear(normal, {-1, 0, 0}, 1e-4f, "facing the start");
        EXPECT_EQ(boxes.FindCollisionCell({20.5f, 0.5f, 0.5f}), 8) << "material 7 plus one";
        EXPECT_FALSE(boxes.SegmentTest({0, 5, 5}, {10, 5, 5}, point, normal)) << "above the boxes";
    }
}

// A tree that counts its per-frame updates.
class CCountingTree : public Tree {
public:
    explicit CCountingTree(int& updates) : updates(updates) {}
    int GetTreeKind() const override { return kOctalTree; }
    // A clone counts into the same number as its source.
    Tree* Clone() const override { return new CCountingTree(updates); }
    int UpdatePerFrame() override { return ++updates; }

private:
    int& updates;
};

// The trees sit on a parent and on its child: a walk over the top nodes alone would count 1, and
// one that visited the child twice would count 3.
TEST(CollisionTreeUpdate, EveryTreeOfTheRootTreeIsUpdatedOnce)
{
    UScene scene;
    int updates = 0;
    SceneNode* parent = scene.AddNode(new SceneNode, nullptr);
    parent->SetOctree(new CCountingTree(updates), true);
    auto* child = new SceneNode;
    parent->AddChild(child, nullptr, true);
    child->SetOctree(new CCountingTree(updates), true);
    scene.AddNode(new SceneNode, nullptr);  // no tree
    scene.UpdateCollisionTrees();
    EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace jrx
