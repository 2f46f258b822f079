/*
 * The tests draw through a null material manager and check the fixed-function GL state during and
 * after the draw. SetEngineDefaults puts the context into a known state, DrawWithMaterial then
 * applies a material, calls the probe's Draw and unapplies the material. The probe reads the state
 * back from GL in between, and ExpectEngineDefaults checks that the draw left nothing behind. A
 * second test has no GL context and covers material 0, where a drawable is still drawn but a mesh
 * record is not.
 */
#include "jrxkit/core/draw/NullMaterialManager.h"
#include "jrxkit/core/draw/MaterialState.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/scene/OptimizedMesh.h"
#include "platform/window/HiddenGLContext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace jrx;

namespace {

// A material manager whose materials are bare fixed-function states.
class StateMaterials : public CNullMaterialManager {
public:
    explicit StateMaterials(const CGLExtensions* extensions) : extensions(extensions) {}
    // Looking up an id that was never stored creates a default state for it. Apply and unapply
    // both read this entry, so it must not change between the two calls of one draw.
    std::map<int, SMaterialState> materials;

    int ApplyMaterial(int id, int flags, int& mask, int32_t (&)[16], AttributeBindingList&) override
    {
        // The mask goes in by reference, so what is added to it here reaches the drawable as its
        // arrays argument.
        ApplyMaterialState(materials[id], flags, mask);
        ApplyMaterialBlending(materials[id], extensions);
        return 0;
    }
    void UnapplyMaterial(int id, int flags) override { UnapplyMaterialState(materials[id], flags, extensions); }

private:
    // Not owned. The test without a GL context passes null, which works because material 0 is
    // never applied.
    const CGLExtensions* extensions;
};

// Samples the state the material set while it draws.
struct StateProbe : CDrawable {
    int draws = 0;
    bool applied = false;
    int mask = 0;
    GLboolean cull = 0, blend = 0, alpha = 0, texturing = 0;
    GLint source = 0, equation = 0, alphaFunction = 0;
    float colour[4] = {};
    // Runs between apply and unapply, the one moment at which the material's state can be seen.
    // The results go into fields and are compared after the draw.
    void Draw(int, bool materialApplied, int arrays, const int32_t (&)[16], AttributeBindingList&, intptr_t) override
    {
        ++draws;
        applied = materialApplied;
        mask = arrays;
        cull = glIsEnabled(GL_CULL_FACE);
        blend = glIsEnabled(GL_BLEND);
        alpha = glIsEnabled(GL_ALPHA_TEST);
        texturing = glIsEnabled(GL_TEXTURE_2D);
        // With separate blend functions this query answers the RGB source factor, which is the one
        // the custom case changes.
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_EQUATION, &equation);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunction);
        glGetFloatv(GL_CURRENT_COLOR, colour);
    }
};

// The blend equation and the blend colour are not set here. They start at GL's initial values,
// GL_FUNC_ADD and zeros, and stay there between cases only if unapplying restores them.
void SetEngineDefaults()
{
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glAlphaFunc(GL_GREATER, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

void ExpectEngineDefaults(const std::string& what)
{
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << what;
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << what;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << what;
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST)) << what;
    GLint value = 0;
    // The colour starts at ones so that a query that writes nothing fails the comparison with zero
    // below.
    GLfloat reference = 0, colour[4] = {1, 1, 1, 1};
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER) << what;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_FLOAT_EQ(reference, 0.5f) << what;
    // RGB and alpha factors are checked apart because a separate blend function can change one and
    // leave the other. The custom case does so with the RGB source and the alpha destination.
    const std::pair<GLenum, GLint> blend[] = {{GL_BLEND_SRC_RGB, GL_SRC_ALPHA},
                                              {GL_BLEND_SRC_ALPHA, GL_SRC_ALPHA},
                                              {GL_BLEND_DST_RGB, GL_ONE_MINUS_SRC_ALPHA},
                                              {GL_BLEND_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                                              {GL_BLEND_EQUATION, GL_FUNC_ADD}};
    for (const auto& [name, want] : blend) {
        glGetIntegerv(name, &value);
        EXPECT_EQ(value, want) << what << " 0x" << std::hex << name;
    }
    glGetFloatv(GL_BLEND_COLOR, colour);
    for (float c : colour) EXPECT_EQ(c, 0.0f) << what;
    // Comes last so that it also catches errors raised by the material calls and by the queries
    // above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << what;
}

}  // namespace

TEST(MaterialInterfaceGL, ApplySetsTheMaterialAndUnapplyRestoresTheDefaults)
{
    plat::HiddenGLContext gl;
    ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
    CGLExtensions ext;
    ext.Init(gl.GetWindow());
    for (const char* name : {"GL_EXT_blend_color", "GL_EXT_blend_func_separate", "GL_EXT_blend_minmax"})
        ext.IsSupported(name);
    StateMaterials manager(&ext);

    SMaterialState plain;
    plain.textureCount = 1;
    // Red at 0.5 can be told from the white, 1.0, that the second case expects.
    plain.colour[0] = 0.5f, plain.colour[1] = 0, plain.colour[2] = 0;
    SMaterialState blended = plain;
    blended.blendMode = 1;
    // Changes one factor of each pair, the equation, the constant colour and culling together, so
    // unapplying has to undo each of them.
    SMaterialState custom = plain;
    custom.blendMode = 2;
    custom.blendEquation = GL_MAX;
    custom.sourceRGB = GL_ONE;
    custom.destinationAlpha = GL_ZERO;
    custom.blendColour[2] = 0.25f;
    custom.twoSided = 1;
    SMaterialState tested = plain;
    tested.alphaTest = true;
    tested.alphaFunction = GL_LESS;
    tested.alphaReference = 0.25f;
    tested.textureCount = 0;

    struct Case {
        const char* what;
        SMaterialState state;
        int flags;
        GLboolean cull, blend, alpha, texturing;
        GLint source, equation, alphaFunction;
        float red;
        int mask;
    };
    // Without the extension GL_MAX cannot be set, and the custom case then expects the equation to
    // stay at GL_FUNC_ADD.
    const bool minmax = ext.Has(gleEXT_blend_minmax);
    // The numbers after the flags are culling, blending, alpha test and texturing while drawing.
    // For example, the two-sided case reads 0, 1, 0, 1: culling off, blending on, no alpha test,
    // texturing on. The mask is 1 | 4 = 5 in each case, also where the flags replace the colour by
    // white.
    const Case cases[] = {
        {"plain", plain, 0, 1, 0, 0, 1, GL_SRC_ALPHA, GL_FUNC_ADD, GL_GREATER, 0.5f, 1 | 4},
        {"white, no colours", plain, 0x80 | 0x20, 1, 0, 0, 1, GL_SRC_ALPHA, GL_FUNC_ADD, GL_GREATER, 1.0f, 1 | 4},
        {"default blending", blended, 0, 1, 1, 0, 1, GL_SRC_ALPHA, GL_FUNC_ADD, GL_GREATER, 0.5f, 1 | 4},
        {"custom blending, two-sided", custom, 0, 0, 1, 0, 1, GL_ONE, minmax ? GL_MAX : GL_FUNC_ADD, GL_GREATER, 0.5f,
         1 | 4},
        {"alpha test without textures", tested, 2, 1, 0, 1, 0, GL_SRC_ALPHA, GL_FUNC_ADD, GL_LESS, 0.5f, 1 | 4},
    };
    for (const Case& c : cases) {
        SetEngineDefaults();
        // The id must be the one passed to DrawWithMaterial below and must not be 0, which stands
        // for no material.
        manager.materials[7] = c.state;
        StateProbe probe;
        manager.DrawWithMaterial(probe, c.flags, 7, 0);
        EXPECT_EQ(probe.draws, 1) << c.what;
        EXPECT_TRUE(probe.applied) << c.what;
        EXPECT_EQ(probe.mask, c.mask) << c.what;
        EXPECT_EQ(probe.cull, c.cull) << c.what;
        EXPECT_EQ(probe.blend, c.blend) << c.what;
        EXPECT_EQ(probe.alpha, c.alpha) << c.what;
        EXPECT_EQ(probe.texturing, c.texturing) << c.what;
        EXPECT_EQ(probe.source, c.source) << c.what;
        EXPECT_EQ(probe.equation, c.equation) << c.what;
        EXPECT_EQ(probe.alphaFunction, c.alphaFunction) << c.what;
        EXPECT_FLOAT_EQ(probe.colour[0], c.red) << c.what;
        ExpectEngineDefaults(c.what);
    }
}

TEST(MaterialInterface, MaterialZeroDrawsWithoutMaterialOnlyForDrawables)
{
    StateMaterials manager(nullptr);
    StateProbe probe;
    probe.applied = true;
    // No GL context: material 0 must not touch any state.
    struct NoState : CDrawable {
        int draws = 0;
        // Starts as true, so the later check for false proves that Draw received the value.
        bool applied = true;
        int mask = 0;
        void Draw(int, bool a, int m, const int32_t (&sets)[16], AttributeBindingList&, intptr_t) override
        {
            ++draws, applied = a, mask = m;
            for (int32_t s : sets) EXPECT_EQ(s, -1);
        }
    } drawable;
    manager.DrawWithMaterial(drawable, 0, 0, 0);
    EXPECT_EQ(drawable.draws, 1);
    EXPECT_FALSE(drawable.applied);
    // Without a material the mask is just 1, where the cases with a material above get 1 | 4.
    EXPECT_EQ(drawable.mask, 1);

    // Counts applications instead of touching GL. Since DrawMeshRecord has no drawable to report
    // back, a count of 0 is the sign that the record was skipped.
    struct CountingMaterials : CNullMaterialManager {
        int applies = 0;
        int ApplyMaterial(int, int, int&, int32_t (&)[16], AttributeBindingList&) override
        {
            ++applies;
            return 0;
        }
    } counting;
    SOptimizedMesh record;
    record.materialId = 0;
    counting.DrawMeshRecord(record, 0, 0, 0);
    EXPECT_EQ(counting.applies, 0) << "a record without material draws nothing";
}
