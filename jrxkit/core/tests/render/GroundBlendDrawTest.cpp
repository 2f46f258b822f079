// The shipped ground blend drawn at 64 x 64: a strip whose vertices carry
// the blend factors "gbKoef" shows the material's three ground textures
// where the factors pick them and a mix where they change.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

namespace jrx {
namespace {

// 64 pixels across 4 units make 16 pixels per unit.
constexpr int kGroundBlendDrawSize = 64;
constexpr float kGroundBlendDrawHalfView = 2.0f;  // the view shows -2 .. 2 on x and y

// Columns of the strip (x, then the two factors), from left to right: the
// first texture alone, the first meeting the second, the second meeting the
// third (the factors' remainder).
struct SColumn {
    float x, w0, w1;
};
// Between two columns the factors change linearly. At x = 0 they are 0.5 and 0.5; at x = 1.5 they
// are 0 and 0.5, which leaves 0.5 for the third texture.
constexpr SColumn kColumns[] = {{-2, 1, 0}, {-1, 1, 0}, {1, 0, 1}, {2, 0, 0}};

// The strip y -1 .. 1, facing +z, with texture coordinates and the factors
// in the generic attribute `weights`.
std::unique_ptr<MeshBase> Strip(int weights)
{
    auto mesh = std::make_unique<MeshBase>();
    // The component counts 3, 3 and 2 add up to the 8 floats of a vertex: position, normal and
    // texture coordinates.
    const int32_t format[kVertexComponents] = {3, 0, 3, 0, 2, 0, 0};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(int(std::size(kColumns)) * 2);
    for (const SColumn& c : kColumns)
        for (const float y : {-1.0f, 1.0f}) {
            // Each column adds its lower vertex, then its upper one, so column c owns the vertices
            // 2c and 2c + 1. The factors and the indices below depend on this order.
            const float vertex[8] = {c.x, y, 0, 0, 0, 1, (c.x + 2) / 4, (y + 1) / 2};
            mesh->AddVertex(vertex);
        }
    const float none[2] = {0, 0};
    // The attribute has to be added before its data can be asked for per vertex in the loop below.
    mesh->AddGenericAttrib(weights, 0, none);
    for (int i = 0; i < mesh->GetVertexCount(); ++i) {
        float* w = mesh->GetGenericAttribData(i, weights);
        if (!w) continue;
        w[0] = kColumns[i / 2].w0;
        w[1] = kColumns[i / 2].w1;
    }
    std::vector<uint32_t> indices;
    // Two triangles for each pair of neighbouring columns, counterclockwise seen from +z. The
    // first pair gives 0, 2, 3 and 0, 3, 1; the three pairs give 18 indices.
    for (uint32_t c = 0; c + 1 < std::size(kColumns); ++c)
        indices.insert(indices.end(), {2 * c, 2 * c + 2, 2 * c + 3, 2 * c, 2 * c + 3, 2 * c + 1});
    mesh->AddPrimitiveGroups(1);
    SPrimitiveGroup group = SPrimitiveGroup::Make(gtList, 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

// Sets up a hidden GL context, the managers and a folder with the effects and textures. A failed
// ASSERT in SetUp skips the test body, but TearDown still runs, so it has to cope with `materials`
// being null.
class GroundBlendDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything below needs a current context, from the extension query to the GL calls.
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        // Generic attributes come with vertex programs.
        for (const char* name : {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
                                 "GL_ARB_vertex_program", "GL_ARB_multitexture", "GL_ARB_vertex_buffer_object"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        textures.Init(&extensions, 1);
        arrays.SetMode(extensions, false);
        programs.SetCapabilities(&extensions, true, true);
        files = std::make_unique<render_test::FolderFixture>();
        ASSERT_EQ(files->CopyShippedGeneralEffects(VYX_GAME_DATA, programs), 0);
        // Blue, green, red in the file's byte order.
        ASSERT_TRUE(files->WriteTga("gb_red.tga", 0, 0, 255));
        ASSERT_TRUE(files->WriteTga("gb_green.tga", 0, 255, 0));
        ASSERT_TRUE(files->WriteTga("gb_blue.tga", 255, 0, 0));
        materials = std::make_unique<CMaterialManager>(&animations, &programs);
        materials->SetExtensions(&extensions);
        // The mesh code gets plain pointers to members of this fixture, which TearDown has to take
        // back.
        SetMeshServices(&arrays, &programs);

        glViewport(0, 0, kGroundBlendDrawSize, kGroundBlendDrawSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kGroundBlendDrawHalfView, kGroundBlendDrawHalfView, -kGroundBlendDrawHalfView,
                kGroundBlendDrawHalfView, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Without depth test and culling, neither old depth values nor the winding of the
        // triangles can hide the strip.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        // White matches none of the expected colours, so a strip that was not drawn fails the
        // test.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The managers die with the fixture, so the pointers are cleared while they are still
        // valid.
        SetMeshServices(nullptr, nullptr);
        materials.reset();
    }

    // The order of the files matters: red goes with the first factor, green with the second and
    // blue with the remainder. Returns the material's index, which the caller checks for being
    // negative.
    int BlendedMaterial()
    {
        CMaterialDesc desc(&textures, &programs);
        desc.name = "sand_rock_moss";
        for (const char* file : {"gb_red.tga", "gb_green.tga", "gb_blue.tga"})
            desc.AddTextureFile(file, 0, true, false, false, false);
        desc.AddEffect(programs.GetEffectId("general"), false);
        desc.AddEffect(programs.GetEffectId("groundBlend3"), false);
        return materials->AddMaterial(desc);
    }

    // The colour at x (scene units) on the line y = 0.
    static std::array<int, 3> At(float x)
    {
        // x = -1.5 gives pixel 8, 0 gives 32 and 1.5 gives 56. x has to stay below 2, which would
        // give 64, one past the last pixel.
        const int px = int((x / kGroundBlendDrawHalfView + 1.0f) * 0.5f * kGroundBlendDrawSize);
        uint8_t rgba[4];
        glReadPixels(px, kGroundBlendDrawSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives all the
    // others. The managers likewise come before those that are given pointers to them.
    plat::HiddenGLContext gl{kGroundBlendDrawSize, kGroundBlendDrawSize};
    CGLExtensions extensions;
    CTextureManager textures{true, false, 1};
    TexAnimManager animations{&textures};
    CProgramManager programs;
    CVertexArrayManager arrays;
    std::unique_ptr<render_test::FolderFixture> files;
    std::unique_ptr<CMaterialManager> materials;
};

TEST_F(GroundBlendDrawTest, TheFactorsPickAndMixTheThreeGroundTextures)
{
    // The lookup needs the effects that SetUp has loaded. Its result is the attribute index under
    // which the strip stores its factors.
    const int weights = programs.FindParameter("gbKoef", psVertAttribGeneric, ptFloat, 2);
    ASSERT_GE(weights, 0);
    ASSERT_GE(programs.GetEffectId("groundBlend3"), 0);
    const int material = BlendedMaterial();
    ASSERT_GE(material, 0);
    std::unique_ptr<MeshBase> strip = Strip(weights);
    strip->Render(*materials, 0, material, nullptr, 0);

    struct SCase {
        const char* what;
        float x;
        std::array<int, 3> expected;
    } cases[] = {
        {"the first texture where its factor is 1", -1.5f, {255, 0, 0}},
        {"the first and second half and half", 0.0f, {128, 128, 0}},
        {"the second and third half and half", 1.5f, {0, 128, 128}},
    };
    for (const SCase& c : cases) {
        const std::array<int, 3> got = At(c.x);
        // The tolerance covers sampling at pixel centres. Pixel 56 has its centre at x = 1.53,
        // where the second factor is 0.47 and the channels come out near 120 and 136 instead of
        // 128.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[size_t(k)], c.expected[size_t(k)], 12)
                << c.what << ": channel " << k << " of " << got[0] << ' ' << got[1] << ' ' << got[2];
    }
}

}  // namespace
}  // namespace jrx
