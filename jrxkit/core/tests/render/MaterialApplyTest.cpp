#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/scene/OptimizedMesh.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

using jrx::CMaterialDesc;
using jrx::CMaterialManager;

namespace {

const char* const kMaterialApplyEffects =
    "EFFECT_LIST\n"
    "  EFFECT NAME \"general\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"diffuseTex\" TYPE SAMPLER_2D SIZE 1 DATA 0 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "EFFECT_LIST_END\n"
    "EFFECT_COMBINATIONS\n"
    "  EFFECT_GROUP EFFECTS EFFECT \"general\" EFFECTS_END\n"
    "    SHADERS VERTEX_SHADER \"ma.vert\" FRAGMENT_SHADER \"ma.frag\" SHADERS_END EFFECT_GROUP_END\n"
    "EFFECT_COMBINATIONS_END\n";
const char* const kMaterialApplyVertex =
    "#version 110\nvoid main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n";
const char* const kMaterialApplyFragment =
    "#version 110\nuniform sampler2D diffuseTex;\n"
    "void main() { gl_FragColor = texture2D(diffuseTex, gl_TexCoord[0].xy); }\n";

struct SApplyCase {
    const char* what;
    int drawFlags;
    bool shader;
    int twoSided;
    int blendMode;
    bool alphaTest;
    int32_t lightMapSet;
    bool texturingWhileApplied;
};

class MaterialApplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        // Extensions count once asked for, as the desktop window asks for its
        // whole list at set-up.
        for (const char* name :
             {"GL_ARB_shader_objects", "GL_ARB_vertex_shader", "GL_ARB_fragment_shader", "GL_ARB_multitexture",
              "GL_EXT_blend_color", "GL_EXT_blend_subtract", "GL_EXT_blend_minmax", "GL_EXT_blend_func_separate"})
            extensions.IsSupported(name);
        tm.Init(&extensions, 1);
        ASSERT_TRUE(files.WriteTga("ma_rock.tga", 10, 20, 30));
        files.Write("ma.vert", kMaterialApplyVertex);
        files.Write("ma.frag", kMaterialApplyFragment);
        programs.SetCapabilities(&extensions, true, true);
        // Every context the tests run on (Mesa's included) has shaders, so a
        // shader material that draws without its program is a failure.
        ASSERT_TRUE(programs.CanUsePrograms()) << "the context offers no shader programs";
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(kMaterialApplyEffects, 0));
        ASSERT_EQ(programs.ReadEffectList(*s), 0);
        materials = std::make_unique<CMaterialManager>(&animations, &programs);
        materials->SetExtensions(&extensions);
        // The state the desktop window sets up and every unapply must leave.
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glAlphaFunc(GL_GREATER, 0.5f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override { materials.reset(); }

    int Register(const SApplyCase& c)
    {
        CMaterialDesc d(&tm, &programs);
        d.name = c.what;
        d.AddTextureFile("ma_rock.tga", 0, true, false, false, false);
        d.twoSided = c.twoSided;
        d.blendMode = c.blendMode;
        if (c.blendMode == 2) {
            d.blendParams = std::make_unique<jrx::SBlendParams>();
            d.blendParams->equation = GL_FUNC_REVERSE_SUBTRACT;
            d.blendParams->sourceRGB = GL_ONE;
            d.blendParams->destinationRGB = GL_ONE;
            d.blendParams->colour[2] = 0.25f;
        }
        d.alphaTest = c.alphaTest;
        if (c.alphaTest) {
            d.alphaFunction = GL_LESS;
            d.alphaReference = 0.25f;
        }
        d.lightMapSet = c.lightMapSet;
        // Sharing does not look at the light-map set, so keep this one apart.
        d.unique = c.lightMapSet != -1;
        if (c.shader) d.AddEffect(programs.GetEffectId("general"), false);
        return materials->AddMaterial(d);
    }

    void ExpectDefaults(const char* what)
    {
        SCOPED_TRACE(what);
        GLint value = -1;
        GLfloat reference = 0, colour[4] = {1, 1, 1, 1};
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
        EXPECT_EQ(value, GL_GREATER);
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        EXPECT_FLOAT_EQ(reference, 0.5f);
        glGetIntegerv(GL_BLEND_SRC_RGB, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_EQUATION, &value);
        EXPECT_EQ(value, GL_FUNC_ADD);
        glGetFloatv(GL_BLEND_COLOR, colour);
        EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 0.0f);
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        EXPECT_EQ(value, 0);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
        EXPECT_EQ(value, GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    plat::HiddenGLContext gl{16, 16};
    jrx::CGLExtensions extensions;
    render_test::FolderFixture files;
    jrx::CTextureManager tm{false, false, 1};
    jrx::TexAnimManager animations{&tm};
    jrx::CProgramManager programs;
    std::unique_ptr<CMaterialManager> materials;
};

}  // namespace

TEST_F(MaterialApplyTest, UnapplyLeavesTheEngineDefaults)
{
    const SApplyCase cases[] = {
        {"textured", 0, false, 0, 0, false, -1, true},
        {"two-sided, custom blend, alpha test", 0, false, 1, 2, true, -1, true},
        {"default blend, no texturing flag", 2, false, 0, 1, false, -1, false},
        {"light map switched off by flag 0x40", 0x40, false, 0, 0, false, 1, false},
        {"shader program", 0, true, 0, 1, true, -1, true},
    };
    ExpectDefaults("before any material");
    for (const SApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = Register(c);
        ASSERT_GT(id, 0);
        int32_t unitSets[16];
        for (int32_t& set : unitSets) set = -1;
        int mask = 1;
        jrx::AttributeBindingList attributes;
        ASSERT_EQ(materials->ApplyMaterial(id, c.drawFlags, mask, unitSets, attributes), 0);
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), c.texturingWhileApplied);
        EXPECT_EQ(bool(glIsEnabled(GL_CULL_FACE)), c.twoSided == 0);
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.blendMode != 0);
        EXPECT_EQ(bool(glIsEnabled(GL_ALPHA_TEST)), c.alphaTest);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_NE(bound, 0) << "the texture is bound";
        EXPECT_EQ(mask & 6, 6) << "normals and texture coordinates of set 0";
        EXPECT_EQ(unitSets[0], 0);
        EXPECT_EQ(unitSets[1], -1);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program != 0, c.shader) << "a shader material draws with its program, and only it";
        materials->UnapplyMaterial(id, c.drawFlags);
        ExpectDefaults(c.what);
    }
}

TEST_F(MaterialApplyTest, WhiteFlagAndUnknownIds)
{
    const int id = Register({"red", 0, false, 0, 0, false, -1, true});
    materials->SetColor(id, 0.5f, 0, 0, 1);
    int32_t unitSets[16];
    int mask = 1;
    jrx::AttributeBindingList attributes;
    materials->ApplyMaterial(id, 0x80, mask, unitSets, attributes);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f) << "drawn in white";
    materials->UnapplyMaterial(id, 0x80);
    // An id that names no material sets and restores nothing.
    materials->ApplyMaterial(4321, 0, mask, unitSets, attributes);
    materials->UnapplyMaterial(4321, 0);
    ExpectDefaults("after the white draw");
}

namespace {

struct MaskProbe : jrx::CDrawable {
    int draws = 0, mask = 0;
    bool applied = false;
    void Draw(int, bool materialApplied, int arrays, const int32_t (&)[16], jrx::AttributeBindingList&,
              intptr_t) override
    {
        ++draws;
        applied = materialApplied;
        mask = arrays;
    }
};

}  // namespace

TEST_F(MaterialApplyTest, DrawsStartTheMaskAtTheMaterialsFlags)
{
    const int id = Register({"plain", 0, false, 0, 0, false, -1, true});
    MaskProbe probe;
    materials->DrawWithMaterial(probe, 0x20, 0, 0);
    EXPECT_EQ(probe.draws, 1);
    EXPECT_FALSE(probe.applied) << "material 0 draws without material";
    EXPECT_EQ(probe.mask, 1);
    materials->DrawWithMaterial(probe, 0, id, 0);
    EXPECT_TRUE(probe.applied);
    EXPECT_EQ(probe.mask, 1 | 2 | 4);

    jrx::SOptimizedMesh record;
    record.materialId = 0;
    materials->DrawMeshRecord(record, 0, 0, 0);  // a record of material 0 draws nothing
    int32_t sets[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    jrx::AttributeBindingList attributes;
    int mask = materials->RecordArrayMask(id);
    materials->ApplyMaterial(id, 0, mask, sets, attributes);
    materials->UnapplyMaterial(id, 0);
    EXPECT_EQ(mask, 1 | 2 | 4 | 8) << "mesh records ask for vertex colours";
    mask = materials->RecordArrayMask(id);
    materials->ApplyMaterial(id, 0x20, mask, sets, attributes);
    materials->UnapplyMaterial(id, 0x20);
    EXPECT_EQ(mask, 1 | 2 | 4) << "unless draw flag 0x20 takes them away";
    ExpectDefaults("after drawing");
}
