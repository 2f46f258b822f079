/*
 * Runs a real scene and camera in a hidden GL context and checks what culling decides and what the
 * render queue then holds. The fixture's CullPass takes the scene through apply, camera update,
 * cull and queue building in that order, and the tests read the results back from the nodes' pass
 * masks and from queue 0. Visibility reaches the nodes through a callback that also counts its
 * calls, so a test can tell a skipped node from one tested again. A slow separating axis test,
 * written independently of the scene, supplies the expected answers for a grid of boxes.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "platform/window/HiddenGLContext.h"

namespace jrx {
namespace {

// Counts calls of SetVisibleCull across passes. SetUp zeroes it, and a test that compares two
// passes zeroes it again in between.
int gSetVisibleCalls = 0;

// Handed to UScene::Cull as the function that records a verdict. It changes the bit of its own
// pass and keeps the others: pass 0 with mask 6 gives 7 when visible and leaves 6 when not. The
// pass must be below 32 for the shift to be valid.
void SetVisibleCull(SceneNode* node, int pass, bool visible)
{
    ++gSetVisibleCalls;
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

// The box is centred on the leaf's own origin and the position goes into its transform, so callers
// add the leaf with a null matrix. A half of 0.5 gives a box one unit wide.
SceneDummyModelLeaf* Leaf(SVec3 centre, float half, uint8_t layer)
{
    auto* leaf = new SceneModelLeaf;
    SAABox3 box;
    box.Set({-half, -half, -half}, {half, half, half});
    leaf->SetBoundBox(box);
    leaf->SetRenderLayer(layer);
    SMat4_4 at(centre);
    leaf->SetTransform(&at);
    return leaf;
}

// Reference: the frustum as the eight unprojected corners of the clip cube,
// tested against a box's corners on every candidate axis of the two convex
// bodies (face normals and edge cross products), point by point.
bool ReferenceVisible(const SMat4_4& clipToWorld, const SMat4_4& world, const SAABox3& box)
{
    SVec3 f[8], b[8];
    // Bits 0, 1 and 2 of the index pick the high side in x, y and z, for both bodies. Corner 5
    // (binary 101) has high x, low y and high z, so indices that differ in one bit share an edge.
    for (int i = 0; i < 8; ++i) {
        f[i] = clipToWorld.TransformPoint({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
        b[i] = world.TransformPoint(
            {(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z});
    }
    // In a perspective frustum the four edges from near to far are not parallel, so each is
    // listed. The near and far rectangles share their two edge directions, and a box has three in
    // all.
    const SVec3 fEdges[6] = {f[1] - f[0], f[2] - f[0], f[4] - f[0], f[5] - f[1], f[6] - f[2], f[7] - f[3]};
    const SVec3 bEdges[3] = {b[1] - b[0], b[2] - b[0], b[4] - b[0]};
    // Five frustum normals are enough because near and far are parallel; the rest are the bottom,
    // left, right and top faces. The box's own edges double as its face normals, which holds while
    // the world matrix keeps them at right angles.
    std::vector<SVec3> axes = {(f[1] - f[0]).Cross(f[2] - f[0]),
                               (f[1] - f[0]).Cross(f[5] - f[1]),
                               (f[2] - f[0]).Cross(f[6] - f[2]),
                               (f[3] - f[1]).Cross(f[7] - f[3]),
                               (f[3] - f[2]).Cross(f[7] - f[3]),
                               bEdges[0],
                               bEdges[1],
                               bEdges[2]};
    // Adds 6 x 3 = 18 axes to the 8 above. Parallel edges give a zero vector, on which both bodies
    // project to 0, so such an axis cannot report a gap.
    for (const SVec3& e : fEdges)
        for (const SVec3& g : bEdges) axes.push_back(e.Cross(g));
    for (const SVec3& axis : axes) {
        float fMin = 1e30f, fMax = -1e30f, bMin = 1e30f, bMax = -1e30f;
        for (int i = 0; i < 8; ++i) {
            fMin = std::min(fMin, f[i].Dot(axis)), fMax = std::max(fMax, f[i].Dot(axis));
            bMin = std::min(bMin, b[i].Dot(axis)), bMax = std::max(bMax, b[i].Dot(axis));
        }
        // A single axis with a gap proves the bodies apart. The comparison is strict, so bodies
        // that just touch count as visible. Axes need no unit length, since both ranges are scaled
        // alike.
        if (fMax < bMin || bMax < fMin) return false;
    }
    return true;
}

class CullTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here also skips the test body, so no test runs with the camera still null.
        if (!gl.IsValid()) GTEST_SKIP() << "no OpenGL context";
        // The aspect ratio of 2 that the tests expect comes from this viewport, not from the 64 by
        // 64 context.
        glViewport(0, 0, 200, 100);
        camera = new SceneCamera;
        camera->SetDepthRange(1.0, 60.0);
        scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));
        // The eye is at (0, -12, 6) and looks towards (2, 3, 0), so a leaf placed at that target
        // is sure to be in view.
        camera->LookAt(0.0f, -12.0f, 6.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        gSetVisibleCalls = 0;
    }

    // The frame's first steps: apply, update the frustum, cull pass 0.
    void CullPass()
    {
        scene.ApplyCurrentCamera();
        scene.UpdateCamera(scene.GetCurrentCameraIndex(), 1);
        scene.Cull(0, UScene::SceneVisibilityTest, SetVisibleCull);
        scene.BuildRenderQueue(1);
    }

    // Declared before the scene, so the context exists when the scene is built and is destroyed
    // after it.
    plat::HiddenGLContext gl{64, 64};
    UScene scene;
    SceneCamera* camera = nullptr;
};

TEST_F(CullTest, ApplyLoadsTheMatricesAndTheFrustumSpansNearToFar)
{
    scene.ApplyCurrentCamera();
    scene.UpdateCamera(0, 1);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    SMat4_4 modelView;
    // Reads the matrix from GL itself, which proves that it was loaded and not merely stored in
    // the camera.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.m);
    EXPECT_TRUE(modelView.EqualsWithin(*camera->GetViewMatrix(), 1e-6f));
    EXPECT_TRUE(camera->GetModelView().EqualsWithin(modelView, 0.0f));
    // Cotangent of half the 53 degree field of view: 1 / tan(26.5 degrees) is about 2.006.
    // Dividing by the aspect of 2 gives about 1.003 for the x scale.
    const float f = 1.0f / std::tan(53.0f * 3.14159265f / 360.0f);
    EXPECT_NEAR(camera->GetProjection().m[5], f, 1e-5f);
    EXPECT_NEAR(camera->GetProjection().m[0], f / 2.0f, 1e-5f);

    // The near and far depths unproject to the near and far planes.
    const SFrustum& fr = camera->GetFrustum();
    EXPECT_NEAR(fr.eye.y, -12.0f, 1e-3f);
    EXPECT_NEAR(fr.nearDist, 1.0f, 1e-3f);
    // The tolerance is fifty times that of the near distance, because depth is not linear and
    // rounding errors grow towards the far plane.
    EXPECT_NEAR(fr.farDist, 60.0f, 0.05f);
    EXPECT_NEAR(fr.halfHeight, std::tan(53.0f * 3.14159265f / 360.0f), 1e-3f);
    EXPECT_NEAR(fr.halfWidth, 2.0f * fr.halfHeight, 1e-3f);
    EXPECT_NEAR(fr.planes[4].normal.Dot(fr.dir), 1.0f, 1e-4f);   // near faces along the view
    EXPECT_NEAR(fr.planes[5].normal.Dot(fr.dir), -1.0f, 1e-4f);  // far faces back
    EXPECT_EQ(fr.noCulling, 0);
    EXPECT_GT(SphereInFrustum(fr, fr.eye + 10.0f * fr.dir, 0.5f), 0);
}

TEST_F(CullTest, GridVisibilityMatchesTheReference)
{
    std::vector<SceneNode*> leaves;
    // Centres run from -18 to 18 in x and from -10 to 26 in y, four units apart, so the grid
    // reaches past the edges of the view.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            leaves.push_back(scene.AddNode(
                Leaf({float(x) * 4.0f - 18.0f, float(y) * 4.0f - 10.0f, 0.0f}, 0.5f, UScene::kSolidLayer), nullptr));
    CullPass();
    SMat4_4 clip, clipToWorld;
    camera->GetModelView().Multiply(camera->GetProjection(), clip);  // projection * view
    clip.Inverse(clipToWorld);
    int visible = 0;
    for (SceneNode* leaf : leaves) {
        const bool expected = ReferenceVisible(clipToWorld, *leaf->GetWorldMatrix(), leaf->GetBoundBox());
        EXPECT_EQ((leaf->GetVisiblePassMask() & 1) != 0, expected)
            << leaf->GetWorldMatrix()->m[12] << ", " << leaf->GetWorldMatrix()->m[13];
        visible += expected;
    }
    // The bounds keep the comparison meaningful: it would also hold if both sides called
    // everything visible, or nothing.
    EXPECT_GT(visible, 10);
    EXPECT_LT(visible, 90);
    EXPECT_EQ(int(scene.GetQueue(0).size()), visible);
    // The pass's dirty bit is cleared for leaves found invisible too. That is what lets the second
    // pass below make no callback.
    for (SceneNode* leaf : leaves) EXPECT_EQ(leaf->GetDirtyPassMask() & 1, 0u);

    // An unchanged camera tests nothing again, and queues the same leaves.
    scene.EndFrame();
    EXPECT_TRUE(scene.GetQueue(0).empty());
    gSetVisibleCalls = 0;
    CullPass();
    EXPECT_EQ(gSetVisibleCalls, 0);
    EXPECT_EQ(int(scene.GetQueue(0).size()), visible);
}

TEST_F(CullTest, HiddenParentPrunesItsSubtree)
{
    SceneNode* group = scene.AddNode(new SceneNode, nullptr);
    SceneNode* inner = group->AddChild(new SceneNode, nullptr, true);
    inner->AddChild(Leaf({2.0f, 3.0f, 0.0f}, 0.5f, UScene::kSolidLayer), nullptr, true);
    group->Hide();
    CullPass();
    EXPECT_TRUE(scene.GetQueue(0).empty());
    EXPECT_EQ(gSetVisibleCalls, 0);
    // The bit has to survive, or the subtree would count as already tested once its parent is
    // shown.
    EXPECT_EQ(inner->GetDirtyPassMask() & 1, 1u);  // never reached

    group->Show();
    CullPass();
    EXPECT_EQ(scene.GetQueue(0).size(), 1u);
}

TEST_F(CullTest, QueueRunsSkyBoxSolidThenTransparentFarthestFirst)
{
    scene.ShowSkyBox(true);
    SceneNode* sky =
        scene.GetSkyBoxRoot()->AddChild(Leaf({0.0f, 0.0f, 0.0f}, 100.0f, UScene::kSkyBoxLayer), nullptr, true);
    SceneNode* nearGlass = scene.AddNode(Leaf({1.0f, 0.0f, 1.0f}, 0.5f, UScene::kTransparentLayer), nullptr);
    SceneNode* solidA = scene.AddNode(Leaf({2.0f, 3.0f, 0.0f}, 0.5f, UScene::kSolidLayer), nullptr);
    SceneNode* farGlass = scene.AddNode(Leaf({3.0f, 20.0f, 0.0f}, 0.5f, UScene::kTransparentLayer), nullptr);
    SceneNode* solidB = scene.AddNode(Leaf({-1.0f, 5.0f, 0.0f}, 0.5f, UScene::kSolidLayer), nullptr);
    SceneNode* midGlass = scene.AddNode(Leaf({0.0f, 8.0f, 0.0f}, 0.5f, UScene::kTransparentLayer), nullptr);
    CullPass();

    std::vector<SceneNode*> order;
    std::vector<int> layers;
    for (const SQueueEntry& entry : scene.GetQueue(0)) {
        order.push_back(entry.node);
        layers.push_back(entry.layer);
    }
    // Distances from the eye are about 32.7 for farGlass, 20.9 for midGlass and 13.0 for
    // nearGlass. They were added as near, far, mid, so neither adding order nor its reverse gives
    // this result.
    const std::vector<SceneNode*> expected = {sky, solidB, solidA, farGlass, midGlass, nearGlass};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(std::is_sorted(layers.begin(), layers.end()));
    EXPECT_EQ(std::set<SceneNode*>(order.begin(), order.end()).size(), order.size());
    // The sky box follows the camera.
    EXPECT_NEAR(scene.GetSkyBoxRoot()->GetWorldMatrix()->m[13], -12.0f, 1e-4f);

    scene.EndFrame();
    EXPECT_TRUE(scene.GetQueue(0).empty());
}

TEST_F(CullTest, ParticleNodesAreCulledByTheirEffectsBox)
{
    ParticleManager particles(nullptr);
    SetParticleServices({nullptr, nullptr, nullptr, nullptr, &particles});
    // BOUNDBOX lists the maximum corner first, then the minimum.
    const char text[] = "PARTICLE \"dust\" BOUNDBOX 0.5 0.5 0.5 -0.5 -0.5 -0.5 END_OF_PARTICLE";
    CParticleSystem source(nullptr);
    // The length leaves out the terminating zero of the literal.
    CTextLoadStream stream(text, sizeof text - 1);
    ASSERT_EQ(source.Load(stream), 0);
    const struct {
        const char* what;
        bool withEffect;
        SVec3 at;
        bool visible;
    } cases[] = {
        {"in view", true, {2.0f, 3.0f, 0.0f}, true},
        {"behind the camera", true, {0.0f, -30.0f, 6.0f}, false},
        {"without an effect", false, {2.0f, 3.0f, 0.0f}, false},
    };
    std::vector<SceneNode*> nodes;
    for (const auto& c : cases) {
        auto* node = new SceneParticleNode;
        if (c.withEffect) node->SetModel(&source, false, false);
        const SMat4_4 at(c.at);
        nodes.push_back(scene.AddNode(node, &at));
    }
    CullPass();
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ((nodes[i]->GetVisiblePassMask() & 1) != 0, cases[i].visible) << cases[i].what;
    EXPECT_TRUE(scene.GetQueue(0).empty()) << "particle nodes are not queued";
    // The nodes hold effects that belong to the local manager, while the fixture's scene outlives
    // it. They have to go before the manager does, and the global services are cleared for the
    // same reason.
    for (SceneNode* node : nodes) delete scene.GetRoot()->RemoveChild(node, false);
    SetParticleServices({});
}

TEST_F(CullTest, WithoutACameraCullOnlyResetsThePosition)
{
    UScene empty;
    empty.AddNode(Leaf({2.0f, 3.0f, 0.0f}, 0.5f, UScene::kSolidLayer), nullptr);
    // Called without the apply and update steps, as there is no camera to supply a frustum.
    empty.Cull(0, UScene::SceneVisibilityTest, SetVisibleCull);
    EXPECT_TRUE(empty.GetQueue(0).empty());
    EXPECT_EQ(empty.GetCameraPosition(), (SVec3{0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace jrx
