// A lit leaf drawn through the shipped lighting effects at 64 x 64: the
// light data reaches the pixels, and an unlit leaf beside it keeps its
// material's own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

namespace jrx {
namespace {

constexpr int kLitLeafSize = 64;

// Cull calls this with a pass and a verdict. Only the bit of that pass changes, so the results of
// other passes survive: pass 3 touches just bit 8. The shift needs a pass from 0 to 31.
void SetVisible(SceneNode* node, int pass, bool visible)
{
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

// The square x0..x0 + 20, -10..10 in the plane z = 0, facing +z, as a
// mesh of positions, normals and texture coordinates.
std::unique_ptr<MeshBase> Square(float x0)
{
    auto mesh = std::make_unique<MeshBase>();
    // The counts add up to 8 floats, the length of the vertex array filled below. Format and array
    // must change together, in the same order: position, normal, texture coordinate.
    const int32_t format[kVertexComponents] = {3, 0, 3, 0, 2, 0, 0};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(4);
    // Corners 0 to 3 get (u, v) = (0,0), (1,0), (1,1), (0,1), which runs counter-clockwise seen
    // from +z. With x0 = 5 they stand at x 5, 25, 25, 5 and y -10, -10, 10, 10.
    for (int c = 0; c < 4; ++c) {
        const float u = (c == 1 || c == 2) ? 1.0f : 0.0f, v = c >= 2 ? 1.0f : 0.0f;
        const float vertex[8] = {x0 + 20.0f * u, -10.0f + 20.0f * v, 0.0f, 0.0f, 0.0f, 1.0f, u, v};
        mesh->AddVertex(vertex);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->AddPrimitiveGroups(1);
    SPrimitiveGroup group = SPrimitiveGroup::Make(gtList, 2, indices, 6);
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

class LitLeafTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        for (const char* name : {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
                                 "GL_ARB_multitexture", "GL_ARB_vertex_buffer_object"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        textures.Init(&extensions, 1);
        arrays.SetMode(extensions, false);
        programs.SetCapabilities(&extensions, true, true);
        files = std::make_unique<render_test::FolderFixture>();
        ASSERT_EQ(files->CopyShippedGeneralEffects(VYX_GAME_DATA, programs), 0);
        ASSERT_TRUE(files->WriteTga("litleaf_white.tga", 255, 255, 255));
        materials = std::make_unique<CMaterialManager>(&animations, &programs);
        materials->SetExtensions(&extensions);
        SSceneServices services;
        services.materials = materials.get();
        services.programs = &programs;
        // The services are in place before the scene and its leaves are made, and TearDown
        // withdraws them only after the scene is gone.
        SetSceneServices(services);
        SetMeshServices(&arrays, &programs);
        scene = std::make_unique<UScene>();
        camera = new SceneCamera;
        camera->SetDepthRange(1.0, 500.0);
        scene->SetCurrentCamera(scene->AddCamera(camera, nullptr));
        // The eye is 100 units in front of the plane z = 0 with +y up, so scene x runs to the
        // right in the picture. At() counts on this distance and on the view being centred.
        camera->LookAt(0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        scene->SetRenderModeCount(1);
        glViewport(0, 0, kLitLeafSize, kLitLeafSize);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        clear.flags = SClearDesc::kColour | SClearDesc::kDepth;

        // The texture is white, so an unlit pixel reads 255, 255, 255 and a lit one shows the
        // light's colour unchanged.
        CMaterialDesc desc(&textures, &programs);
        desc.AddTextureFile("litleaf_white.tga", 0, true, false, false, false);
        desc.AddEffect(programs.GetEffectId("general"), false);
        material = materials->AddMaterial(desc);
        // Held here: the leaves take variants of it when they join the tree.
        materials->AddRefMaterial(material);
        // The squares cover x -25..-5 and 5..25. The tests sample their middles, -15 and 15, well
        // away from the edges.
        unlit = AddLeaf(-25.0f, false);
        lit = AddLeaf(5.0f, true);
    }
    void TearDown() override
    {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The order matters: the leaves point at meshes they do not own and at the material
        // manager, so the scene goes before both.
        scene.reset();
        meshes.clear();
        SetMeshServices(nullptr, nullptr);
        SetSceneServices({});
        materials.reset();
    }

    SceneModelLeaf* AddLeaf(float x0, bool advancedLighting)
    {
        auto* leaf = new SceneModelLeaf;
        leaf->SetMaterialManager(materials.get());
        // Leaves draw meshes they do not own.
        meshes.push_back(Square(x0));
        leaf->SetMesh(meshes.back().get());
        leaf->SetMaterial(material, false);
        // The flag must be set before AddNode, because the leaf takes its material variant on
        // joining the tree. Both leaves start from the same material id, and this flag alone makes
        // them differ.
        leaf->SetFlags(SceneNode::kAdvancedLighting, advancedLighting, false);
        scene->AddNode(leaf, nullptr);
        return leaf;
    }

    // Draws one frame: the camera is applied first, culling then tests the nodes against it and
    // records the result through SetVisible, and the queue is built and drawn last. Pixels are
    // read only after this returns.
    void Frame()
    {
        scene->ApplyCurrentCamera();
        scene->UpdateCamera(scene->GetCurrentCameraIndex(), 1);
        scene->Cull(0, UScene::SceneVisibilityTest, SetVisible);
        scene->BuildRenderQueue(1);
        scene->RenderLayers(nullptr, 0, &clear, 0, 255);
        scene->EndFrame();
    }

    // The shader defines of a quality and a dynamic lighting, every program
    // built again with them.
    void SetQuality(const char* quality, const char* lighting)
    {
        // Defines left from the previous case would mix with the new ones, so they are cleared
        // first. The programs are rebuilt before the materials reload, so that the materials meet
        // the new programs.
        programs.ClearDefines();
        programs.SetDefine("shaders", quality);
        programs.SetDefine("dyn_lights", lighting);
        programs.ReloadAll();
        materials->ReloadPrograms();
    }

    // The colour at x (scene units) on the line y = 0.
    static std::array<int, 3> At(float x)
    {
        // Half the width of the view in the plane z = 0, as the camera's distance times a factor,
        // so a change of camera or projection must be followed here. At x = 15: half is 49.858,
        // (15 / 49.858 + 1) * 0.5 * 64 = 41.6, pixel column 41. At x = -15 it is column 22.
        const float half = 100.0f * 0.49858f;
        const int px = int((x / half + 1.0f) * 0.5f * kLitLeafSize);
        uint8_t rgba[4];
        glReadPixels(px, kLitLeafSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the objects
    // that hold GL resources. For the same reason the managers stand before those that keep
    // pointers to them.
    plat::HiddenGLContext gl{kLitLeafSize, kLitLeafSize};
    CGLExtensions extensions;
    CTextureManager textures{true, false, 1};
    TexAnimManager animations{&textures};
    CProgramManager programs;
    CVertexArrayManager arrays;
    std::unique_ptr<render_test::FolderFixture> files;
    std::unique_ptr<CMaterialManager> materials;
    std::unique_ptr<UScene> scene;
    std::vector<std::unique_ptr<MeshBase>> meshes;
    SceneCamera* camera = nullptr;
    SClearDesc clear;
    int material = -1;
    SceneModelLeaf* unlit = nullptr;
    SceneModelLeaf* lit = nullptr;
};

TEST_F(LitLeafTest, TwoDirectionalLightsColourTheLitLeafOnly)
{
    // The directions point from the face towards the light. In the first case the normal (0, 0, 1)
    // gives 1 with direction0 and -1 with direction1, so red arrives in full and green is cut to
    // 0. In the last case both give -1 and the ambient 0.5 * 255 = 127.5 remains, hence 128.
    struct SCase {
        const char* what;
        float dir0z, dir1z;
        std::array<float, 3> colour0, colour1, ambient;
        std::array<int, 3> expected;
    } cases[] = {
        {"the first light falls on it", 1, -1, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {255, 0, 0}},
        {"the second light falls on it", -1, 1, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 255, 0}},
        {"both behind it: ambient only", -1, -1, {1, 0, 0}, {0, 1, 0}, {0, 0, 0.5f}, {0, 0, 128}},
    };
    // On a flat face the lights summed per vertex are the pixels' own.
    for (const char* quality : {"very_high", "high", "medium", "low"})
        for (const SCase& c : cases) {
            SetQuality(quality, "dynLight_high");
            SLightData data;
            data.direction0[0] = data.direction0[1] = data.direction1[0] = data.direction1[1] = 0.0f;
            data.direction0[2] = c.dir0z;
            data.direction1[2] = c.dir1z;
            for (int i = 0; i < 3; ++i) {
                data.colour0[i] = c.colour0[size_t(i)];
                data.colour1[i] = c.colour1[size_t(i)];
                data.ambient[i] = c.ambient[size_t(i)];
            }
            scene->SetLightData(&data);
            // Equal ids would mean that the lit leaf never took its lighting variant, and the
            // colours below would prove nothing.
            ASSERT_NE(lit->GetMaterial(), unlit->GetMaterial()) << c.what;
            Frame();
            const std::array<int, 3> seen = At(15.0f);
            // The tolerance of 3 absorbs rounding in the shader and the frame buffer. The unlit
            // leaf has no such arithmetic and must match exactly.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(seen[size_t(i)], c.expected[size_t(i)], 3) << c.what << " " << i << " at " << quality;
            EXPECT_EQ(At(-15.0f), (std::array<int, 3>{255, 255, 255})) << c.what << ": the unlit leaf";
        }
}

// An omni light close over the middle of the lit leaf: lit per pixel its
// pool is brightest under it; from the corners, as the lower qualities
// light, it spreads dimmer over the face. Either way it lights the leaf
// alone.
TEST_F(LitLeafTest, AnOmniLightLightsPerPixelOrFromTheCornersByQuality)
{
    // Lighting per pixel is expected only where the quality is at least "high" and the lighting is
    // "dynLight_high". Lowering either one moves the work to the corners.
    struct SCase {
        const char* quality;
        const char* lighting;
        int low, high;  // the bounds of the red under the light
    } cases[] = {
        {"high", "dynLight_high", 240, 255}, {"very_high", "dynLight_high", 240, 255},
        {"high", "dynLight_medium", 20, 90}, {"medium", "dynLight_high", 20, 90},
        {"low", "dynLight_high", 20, 90},
    };
    for (const SCase& c : cases) {
        SetQuality(c.quality, c.lighting);
        SLightData data;
        // With the directional and ambient colours black, any red on the leaf comes from the omni
        // light.
        for (float* colour : {data.colour0, data.colour1, data.ambient}) colour[0] = colour[1] = colour[2] = 0.0f;
        // Three units above the middle of the lit leaf. A pixel there faces the light squarely and
        // comes out nearly full red. A corner is 10 units off in x and y, so its distance is
        // sqrt(100 + 100 + 9) = 14.5 and its cosine 3 / 14.5 = 0.21, about 53 of 255 before any
        // falloff. That value, spread from the corners, lies inside the bounds 20 to 90.
        const float over[4] = {15.0f, 0.0f, 3.0f, 0.001f};
        std::copy(std::begin(over), std::end(over), data.omniPositions[0]);
        const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        std::copy(std::begin(red), std::end(red), data.omniColours[0]);
        data.omniCount = 1;
        scene->SetLightData(&data);
        Frame();
        const std::array<int, 3> seen = At(15.0f);
        EXPECT_GE(seen[0], c.low) << c.quality << " " << c.lighting;
        EXPECT_LE(seen[0], c.high) << c.quality << " " << c.lighting;
        EXPECT_EQ(seen[1], 0) << c.quality << " " << c.lighting;
        EXPECT_EQ(At(-15.0f), (std::array<int, 3>{255, 255, 255})) << c.quality << ": the unlit leaf";
    }
}

}  // namespace
}  // namespace jrx
