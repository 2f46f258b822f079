// Drawing a culled scene at 128 x 128: render layers, transparent leaves far
// to near, never-drawn nodes, debug points, the optimized meshes' ranges
// collected by a BSP tree with their overlays, and the GL state the drawing
// leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/draw/NullMaterialManager.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/scene/Light.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/SceneGLFixture.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"
#include "platform/window/HiddenGLContext.h"

namespace jrx {
namespace {

constexpr int kRenderLayersSize = 128;

// A mesh of quads in the plane z = 0, each {x0, y0, x1, y1}, as one
// triangle list (six indices a quad), normals along +y.
std::unique_ptr<MeshBase> QuadMesh(const std::vector<std::array<float, 4>>& quads)
{
    // Corners run (x0, y0), (x1, y0), (x1, y1), (x0, y1), counter-clockwise seen from +z, where
    // the test camera stands. Both triangles share the diagonal from the first corner to the
    // third, and the wireframe test looks for that line.
    auto mesh = std::make_unique<MeshBase>();
    const int32_t format[kVertexComponents] = {3, 0, 3, 0, 0, 0, 0};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(int(quads.size()) * 4);
    std::vector<uint32_t> indices;
    for (const auto& q : quads) {
        // Taken before the quad's own corners are added: the second quad starts at 4 and gets the
        // indices 4, 5, 6, 4, 6, 7.
        const uint32_t base = uint32_t(mesh->GetVertexCount());
        for (int c = 0; c < 4; ++c) {
            const float v[6] = {(c == 1 || c == 2) ? q[2] : q[0], c >= 2 ? q[3] : q[1], 0.0f, 0.0f, 1.0f, 0.0f};
            mesh->AddVertex(v);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->AddPrimitiveGroups(1);
    SPrimitiveGroup group = SPrimitiveGroup::Make(gtList, 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

// Leaf materials: ids 10 and up are blended (alpha 0.5), red for 10, green
// for 11; other ids opaque black.
class BlendMaterials : public CNullMaterialManager {
public:
    int GetBlendMode(int id) const override { return id >= 10 ? 1 : 0; }
    int ApplyMaterial(int id, int, int&, int32_t (&)[16], AttributeBindingList&) override
    {
        glDisable(GL_TEXTURE_2D);
        if (id >= 10) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glColor4f(id == 10 ? 1.0f : 0.0f, id == 11 ? 1.0f : 0.0f, 0.0f, id >= 10 ? 0.5f : 1.0f);
        return 0;
    }
    // Puts back what ApplyMaterial changes: blending off, texturing on. SkyMaterials inherits it,
    // so the ApplyMaterial there may change no state beyond these and the current colour.
    void UnapplyMaterial(int, int) override
    {
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
    }
};

// An opaque blue for the sky box, the others as BlendMaterials.
class SkyMaterials : public BlendMaterials {
public:
    // Below 10, so the inherited GetBlendMode answers 0 and the sky is not blended.
    static constexpr int kSky = 5;
    int ApplyMaterial(int id, int pass, int& units, int32_t (&sets)[16], AttributeBindingList& bindings) override
    {
        if (id != kSky) return BlendMaterials::ApplyMaterial(id, pass, units, sets, bindings);
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        return 0;
    }
};

class RenderLayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.Open(nullptr);
        // A fatal failure inside Open returns only from Open, so SetUp has to stop here itself
        // before it makes GL calls without a working context.
        if (HasFatalFailure()) return;
        camera = new SceneCamera;
        camera->SetDepthRange(1.0, 500.0);
        scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));
        camera->LookAt(0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        scene.SetRenderModeCount(1);
        // RestoresTheStatesItChanges expects the depth test, GL_LESS and texturing to be as set
        // here once a frame is done.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        white.flags = SClearDesc::kColour | SClearDesc::kDepth;
        for (float& c : white.colour) c = 1.0f;
    }
    void TearDown() override { frame.Close(nullptr); }

    // A leaf of material `material` showing `mesh` (kept by the test) at
    // height z.
    SceneModelLeaf* AddLeaf(std::unique_ptr<MeshBase> mesh, int material, float z, CBasicMaterialManager* materials)
    {
        auto* leaf = new SceneModelLeaf;
        leaf->SetMaterialManager(materials);
        leaf->SetMesh(mesh.get());
        leaf->SetMaterial(material, false);
        const SMat4_4 at(0.0f, 0.0f, z);
        scene.AddNode(leaf, &at);
        meshes.push_back(std::move(mesh));
        return leaf;
    }

    // Draws one frame of the layers from first to last. The order matters, as each step feeds the
    // next: the camera's view decides what Cull marks visible, the queue is built from that, and
    // RenderLayers draws the queue.
    void Frame(int first, int last)
    {
        scene.ApplyCurrentCamera();
        scene.UpdateCamera(scene.GetCurrentCameraIndex(), 1);
        scene.Cull(0, UScene::SceneVisibilityTest, scenetest::SetVisible);
        scene.BuildRenderQueue(1);
        scene.RenderLayers(nullptr, 0, &white, first, last);
        scene.EndFrame();
    }

    // Pixel (x, y) in scene units of the plane z = 0.
    static std::array<int, 3> At(float x, float y)
    {
        // 100 units in front of a 53 degree view: half the window is
        // 100 * tan(26.5) units.
        const float half = 100.0f * 0.49858f;
        // glReadPixels counts from the lower left, so y needs no flip. The middle is pixel 64, and
        // x 40 gives (40 / 49.858 + 1) * 64 = 115.3, so pixel 115. Positions beyond about 49.8
        // units from the middle fall outside the window.
        const int px = int((x / half + 1.0f) * 0.5f * kRenderLayersSize),
                  py = int((y / half + 1.0f) * 0.5f * kRenderLayersSize);
        uint8_t rgba[4];
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // Whether a pixel within 2 of (x, y) has the colour (each channel within 40).
    static bool Near(float x, float y, std::array<int, 3> colour)
    {
        // The scene units one pixel covers in the plane z = 0: 99.716 / 128, about 0.78. The
        // search takes in 25 pixels, since a thin line or a point may land a pixel beside the
        // computed place.
        const float unit = 100.0f * 0.49858f * 2.0f / kRenderLayersSize;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const std::array<int, 3> p = At(x + float(dx) * unit, y + float(dy) * unit);
                if (std::abs(p[0] - colour[0]) < 40 && std::abs(p[1] - colour[1]) < 40 &&
                    std::abs(p[2] - colour[2]) < 40)
                    return true;
            }
        return false;
    }

    scenetest::SceneGL frame{kRenderLayersSize};
    // The leaves' managers outlive the scene that deletes the leaves.
    CNullMaterialManager plain;
    BlendMaterials blended;
    SkyMaterials sky;
    UScene scene;
    SceneCamera* camera = nullptr;
    SClearDesc white;
    std::vector<std::unique_ptr<MeshBase>> meshes;
};

const std::array<int, 3> kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0};

TEST_F(RenderLayersTest, LayersZeroTo255DrawMaterialZeroLeavesBlack)
{
    AddLeaf(QuadMesh({{-20.0f, -20.0f, 20.0f, 20.0f}}), 0, 0.0f, &plain);
    Frame(0, 255);
    EXPECT_EQ(At(0.0f, 0.0f), kBlack);
    EXPECT_EQ(At(40.0f, 40.0f), kWhite);

    Frame(0, 9);
    EXPECT_EQ(At(0.0f, 0.0f), kWhite) << "layers 0-9 only clear";

    // Cleared by hand, so the white expected next does not depend on layers 11-99 clearing the
    // window.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Frame(11, 99);
    EXPECT_EQ(At(0.0f, 0.0f), kWhite) << "no solid leaf lies in layers 11-99";
}

// Drawn under the solids or behind them, the sky box shows where no solid
// lies and under the transparent leaves, which are drawn over it.
TEST_F(RenderLayersTest, TheSkyBoxBehindTheSolidsGivesTheSamePicture)
{
    AddLeaf(QuadMesh({{-20.0f, -20.0f, 20.0f, 20.0f}}), 0, 0.0f, &sky);
    AddLeaf(QuadMesh({{25.0f, 25.0f, 45.0f, 45.0f}}), 10, 0.0f, &sky);
    // A wall 300 units ahead of the camera, wherever the camera stands.
    auto* wall = new SceneModelLeaf;
    // At 300 units the view reaches about 150 units to each side, so this wall fills it.
    meshes.push_back(QuadMesh({{-400.0f, -400.0f, 400.0f, 400.0f}}));
    wall->SetMaterialManager(&sky);
    wall->SetMesh(meshes.back().get());
    wall->SetMaterial(SkyMaterials::kSky, false);
    const SMat4_4 ahead(0.0f, 0.0f, -300.0f);
    scene.GetSkyBoxRoot()->AddChild(wall, &ahead, true);
    UScene::SetLayerOfSubtree(wall, UScene::kSkyBoxLayer);
    scene.ShowSkyBox(true);
    const std::array<int, 3> kBlue{0, 0, 255};
    for (const bool behind : {false, true}) {
        scene.SetSkyBoxBehindSolids(behind);
        Frame(0, 255);
        EXPECT_EQ(At(0.0f, 0.0f), kBlack) << "the solid, behind " << behind;
        EXPECT_EQ(At(-40.0f, 40.0f), kBlue) << "the sky, behind " << behind;
        // Red at alpha 0.5 over blue leaves half of 255 in both channels. That is 127.5, which may
        // round either way, hence the tolerance.
        const std::array<int, 3> over = At(35.0f, 35.0f);
        EXPECT_NEAR(over[0], 128, 3) << "red at half over the sky, behind " << behind;
        EXPECT_NEAR(over[2], 127, 3) << behind;
        GLfloat range[2] = {};
        glGetFloatv(GL_DEPTH_RANGE, range);
        EXPECT_EQ(range[1] - range[0], 1.0f) << "the whole depth range again";
    }
}

TEST_F(RenderLayersTest, TransparentLeavesDrawFarToNear)
{
    // Green nearer the camera than red, added first: the queue sorts them.
    SceneModelLeaf* green = AddLeaf(QuadMesh({{-20.0f, -20.0f, 20.0f, 20.0f}}), 11, 10.0f, &blended);
    // Red is 100 units from the camera and green 90, so red has to be drawn first although it was
    // added second.
    SceneModelLeaf* red = AddLeaf(QuadMesh({{-20.0f, -20.0f, 20.0f, 20.0f}}), 10, 0.0f, &blended);
    ASSERT_EQ(green->GetRenderLayer(), UScene::kTransparentLayer);
    ASSERT_EQ(red->GetRenderLayer(), UScene::kTransparentLayer);
    Frame(0, 255);
    // White, then red at half, then green at half: (128, 191, 64); the other
    // order would give (191, 128, 64).
    const std::array<int, 3> p = At(0.0f, 0.0f);
    // Blue ends at 64 in either order, so only red and green can tell the orders apart.
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_NEAR(p[1], 191, 3);
}

TEST_F(RenderLayersTest, NeverDrawnLeavesStayOut)
{
    SceneModelLeaf* leaf = AddLeaf(QuadMesh({{-20.0f, -20.0f, 20.0f, 20.0f}}), 0, 0.0f, &plain);
    leaf->SetFlags(SceneNode::kNeverDrawn, true, false);
    Frame(0, 255);
    EXPECT_EQ(At(0.0f, 0.0f), kWhite);
    // The empty queue shows that the leaf was held back before drawing; a white pixel alone could
    // also come from a leaf that was queued but left no mark.
    EXPECT_TRUE(scene.GetQueue(0).empty());
}

TEST_F(RenderLayersTest, DebugPointsLastTheirFramesPlusOne)
{
    const float red[3] = {1.0f, 0.0f, 0.0f};
    scene.AddDebugPoint({0.0f, 0.0f, 0.0f}, red, 0);
    scene.AddDebugPoint({20.0f, 0.0f, 0.0f}, red, 2);
    std::vector<std::pair<bool, bool>> drawn;
    // Each Frame clears to white, so a red pixel comes from this pass's DrawDebug. The point of 0
    // shows in one frame, the point of 2 in three, and the fourth frame shows neither.
    for (int frame = 0; frame < 4; ++frame) {
        Frame(0, 255);
        scene.DrawDebug();
        drawn.emplace_back(Near(0.0f, 0.0f, kRed), Near(20.0f, 0.0f, kRed));
    }
    const std::vector<std::pair<bool, bool>> expected = {{true, true}, {false, true}, {false, true}, {false, false}};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(scene.GetDebugPointCount(), 0u);
}

// One BSP leaf whose surface names the first quad of optimized mesh 0.
std::string SurfaceTree()
{
    // Six indices from index 0 are the two triangles of one quad in QuadMesh's list. A second
    // quad, at indices 6 to 11, is named by no surface and so is not collected.
    return "BSPTREE PLANES 1 PLANE 0 0 1 -1000 END_OF_PLANES "
           "BSPNODE TYPE 0 CLIP_TYPE 2 CENTER 0 0 0 HALF_DIAG 100 100 100 "
           "SURFACES 1 SURFACE OPTIMIZED_MESHES_ID 0 STREAM_ID 1 INDEX 0 NUM_INDICES 6 END_OF_SURFACE "
           "END_OF_SURFACES END_OF_BSPNODE END_OF_BSPTREE";
}

TEST_F(RenderLayersTest, OptimizedRangesThenWireframeThenNormals)
{
    SceneNode* owner = scene.AddNode(new SceneNode, nullptr);
    auto* tree = new BSPTree;
    ASSERT_EQ(bsptest::ReadTree(*tree, SurfaceTree()), 0);
    tree->GetRoot()->surfaces[0].ownerNode = owner;
    owner->SetCollisionTree(tree, nullptr, false);
    ASSERT_EQ(scene.GetCollisionNodes().size(), 1u);
    // The id has to be 0 because the surface names mesh 0. release() takes the mesh out of its
    // unique_ptr, so the test no longer deletes it.
    ASSERT_EQ(
        scene.AddOptimizedMesh(QuadMesh({{-40.0f, -10.0f, -10.0f, 10.0f}, {10.0f, -10.0f, 40.0f, 10.0f}}).release(), 0),
        0);
    scene.BuildOrderedGroupList();
    scene.SetRenderMode(0, 0x1 | 0x8, nullptr);
    // The overlays lie on the meshes' own depths.
    glDepthFunc(GL_LEQUAL);

    Frame(0, 255);
    // This point is clear of the edges and about 10 units below the diagonal, which passes (-17,
    // 5.3), so no overlay line covers it.
    EXPECT_EQ(At(-17.0f, -5.0f), kBlack) << "the collected range, drawn untextured";
    EXPECT_EQ(At(25.0f, -4.0f), kWhite) << "the quad no surface names";
    EXPECT_TRUE(Near(-25.0f, 0.0f, kWhite)) << "the wireframe's diagonal over the quad";
    EXPECT_TRUE(Near(-40.0f, 16.0f, kRed)) << "a normal above the quad";
    // The normal of the corner (-10, -10) runs up along the quad's right edge. Both lines have the
    // same depth there and GL_LEQUAL lets the later one win, so red means the normals came last.
    EXPECT_TRUE(Near(-10.0f, -4.0f, kRed)) << "normals drawn over the wireframe edge they share";
    scene.ReleaseOptimizedMeshes(true);
}

TEST_F(RenderLayersTest, RestoresTheStatesItChanges)
{
    SceneModelLeaf* leaf = AddLeaf(QuadMesh({{-20.0f, -20.0f, 20.0f, 20.0f}}), 11, 0.0f, &blended);
    // A blended leaf, a solid leaf, an optimized mesh and a render mode share this frame, so a
    // state left behind by any of them can show in the checks below.
    leaf->SetFlags(0x10 | 0x1000 | 0x2000, true, false);
    SceneModelLeaf* solid = AddLeaf(QuadMesh({{-30.0f, -30.0f, -25.0f, -25.0f}}), 0, 0.0f, &plain);
    solid->SetFlags(0x2 | 0x10 | 0x2000 | 0x4000, true, false);
    scene.AddOptimizedMesh(QuadMesh({{30.0f, 30.0f, 40.0f, 40.0f}}).release(), 0);
    scene.BuildOrderedGroupList();
    scene.SetRenderMode(0, 0x1 | 0x8, nullptr);
    SClearDesc masked = white;
    // The frame runs with a colour mask of its own; finding all four channels on at the end shows
    // that it was undone.
    masked.colourMask = 0x7;
    float viewport[4];
    UScene::SaveViewState(viewport);
    // The steps of Frame are written out because Frame clears with `white`, and this test needs
    // `masked`. Index 0 is the fixture's only camera.
    scene.ApplyCurrentCamera();
    scene.UpdateCamera(0, 1);
    scene.Cull(0, UScene::SceneVisibilityTest, scenetest::SetVisible);
    scene.BuildRenderQueue(1);
    scene.RenderLayers(nullptr, 0, &masked, 0, 255);
    scene.EndFrame();
    UScene::RestoreViewState(viewport);

    GLint modes[2], frontFace, depthFunc;
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_FILL) << "back faces go back to fill too";
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(frontFace, GL_CCW);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    GLboolean depthWrites = GL_FALSE, colourMask[4];
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    for (const GLboolean channel : colourMask) EXPECT_TRUE(channel) << "the queue ran to its end";
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    GLint matrixMode, depth;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // GL counts the base matrix, so 1 means nothing is left pushed. A push without its pop would
    // add up from node to node until the stack overflowed.
    EXPECT_EQ(depth, 1) << "every matrix pushed for a node popped";
    scene.ReleaseOptimizedMeshes(true);
}

// The line segments an omni light of radii 0 and 100 draws: three axes and,
// in three planes, loops of 4 and 8 points.
TEST_F(RenderLayersTest, OmniLightDrawsAxesAndCircleLoops)
{
    Light light;
    light.type = Light::kOmni;
    light.direction = {1.0f, 0.0f, 0.0f};
    light.endRadius = 100.0f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The volume reaches 500 units each way, so loops of radius 100 lie inside it; a line wholly
    // outside would leave no token to count.
    glOrtho(-500, 500, -500, 500, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> feedback(4096);
    // GL wants the buffer named before feedback mode is entered. GL_2D stores x and y for a
    // vertex, so the 39 expected segments take 195 of the 4096 floats.
    glFeedbackBuffer(GLsizei(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    light.Draw();
    // Leaving feedback mode returns the number of floats written, or a negative number when the
    // buffer was too small, which the next check catches.
    const GLint values = glRenderMode(GL_RENDER);
    ASSERT_GT(values, 0);
    int segments = 0;
    for (GLint i = 0; i < values;) {
        const GLint token = GLint(feedback[size_t(i)]);
        // The reset token marks a line where the stipple pattern starts again, such as the first
        // of a loop; both tokens stand for one segment. Another kind of token could have a
        // different length and break the step of 5.
        ASSERT_TRUE(token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) << token;
        ++segments;
        i += 5;  // token and two 2D vertices
    }
    // A closed loop has as many segments as points, so this is 3 + 3 * 12 = 39.
    EXPECT_EQ(segments, 3 + 3 * (4 + 8));
}

}  // namespace
}  // namespace jrx
