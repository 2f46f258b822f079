/*
 * Draws small particle systems into a hidden 64 x 64 GL window and reads single pixels back to
 * check where sprites land, how they blend and which picture they show. The fixture builds the
 * managers, installs them as the particle services and sets up a view of one unit per pixel. A
 * test then loads a system from text, advances it, clears the window, draws and probes pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/tests/SimulationFixture.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/gl/OrthoFrame.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

using particletest::LoadSystem;

namespace {

constexpr int kParticleDrawSize = 64;  // one unit of the view per pixel, -32 .. 32

// One untextured sprite of half-width 10 and colour (1, 0.5, 0) at scene
// position (20, 0, -100), drawn into the 64 x 64 window.
std::string OrangeSprite(const char* extra)
{
    // `extra` comes last, so a keyword repeated there follows the first one: the dead sprite test
    // passes LIFE_TIME 10 after LIFE_TIME 5000 and relies on the 10 being used.
    return std::string(
               "NUM_OF_PARTICLES 1 END_TIME_MS 1000 LIFE_TIME 5000 START_POSITION 0 20 0 -100 "
               "COLOR START_TIME 0 END_TIME 1 MIN_START_COLORA 1 0.5 0 1 MIN_END_COLORA 1 0.5 0 1 "
               "END_OF_COLOR SIZE START_TIME 0 END_TIME 1 MIN_START_SIZE 10 MIN_END_SIZE 10 END_OF_SIZE ") +
           extra;
}

class ParticleDrawGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        // Fetches the entry points, as the desktop window does at set-up.
        ASSERT_TRUE(extensions.IsSupported("GL_ARB_multitexture"));
        arrays.SetMode(extensions, false);
        textures.Init(&extensions, 1);
        jrx::SParticleServices services;
        services.vertexArrays = &arrays;
        services.textures = &textures;
        services.texAnims = &animations;
        services.materials = &materials;
        jrx::SetParticleServices(services);
        gl_test::BeginOrthoFrame(kParticleDrawSize, -32, 32, -32, 32, -200, 200);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override
    {
        // The services point at members of this fixture, so they are cleared before those are
        // destroyed.
        jrx::SetParticleServices({});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    static void ClearTo(float grey)
    {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The rgb of the pixel whose centre is at view (x, y).
    static std::vector<int> PixelAt(int x, int y)
    {
        unsigned char rgba[4] = {};
        // View (20, 0) becomes window pixel (52, 32), counted from the lower left; x and y must
        // stay within -32 .. 31 to hit the window.
        glReadPixels(x + kParticleDrawSize / 2, y + kParticleDrawSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    static void ExpectPixel(int x, int y, std::vector<int> rgb)
    {
        const std::vector<int> actual = PixelAt(x, y);
        // The tolerance of 2 leaves room for rounding: 0.5 is 127.5 of 255 and may be stored as
        // 127 or 128.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[size_t(k)], rgb[size_t(k)], 2) << "at " << x << ", " << y;
    }

    // The context is declared first, so it exists before the managers and outlives them. The order
    // below matters too: the animations take the textures, and the materials take the animations
    // and programs.
    plat::HiddenGLContext gl{kParticleDrawSize, kParticleDrawSize};
    jrx::CGLExtensions extensions;
    jrx::CVertexArrayManager arrays;
    render_test::FolderFixture files;
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
};

TEST_F(ParticleDrawGLTest, UntexturedSpriteCoversItsSquareInViewOrientation)
{
    auto system = LoadSystem(OrangeSprite(""));
    ASSERT_TRUE(system);
    system->Advance(10);
    ClearTo(0);
    // The camera is turned by 90 degrees about its view axis: the sprite's
    // centre moves to (0, 20) and the square stays upright.
    glRotatef(90, 0, 0, 1);
    EXPECT_EQ(system->Draw(0, 0, 0, 0), 0);
    const std::vector<int> orange = {255, 128, 0}, black = {0, 0, 0};
    // The square around (0, 20) spans x -10 .. 10 and y 10 .. 30; the orange probes are its centre
    // and points one unit inside its corners.
    for (const auto& [x, y] : {std::pair{0, 20}, {-9, 11}, {9, 29}, {-9, 29}, {9, 11}}) ExpectPixel(x, y, orange);
    // Four probes lie just outside the edges; (20, 0) is where the sprite would be without the
    // turn.
    for (const auto& [x, y] : {std::pair{0, 8}, {0, 32 - 1}, {-12, 20}, {12, 20}, {20, 0}}) ExpectPixel(x, y, black);
}

TEST_F(ParticleDrawGLTest, DeadSpritesAreDrawnTransparentWithGreyOutlines)
{
    auto system = LoadSystem(OrangeSprite("CYCLE FALSE RESPAWN FALSE END_TIME_MS 5000 LIFE_TIME 10"));
    ASSERT_TRUE(system);
    system->Advance(20);
    ASSERT_GT(system->particles[0].age, system->particles[0].life);
    ClearTo(0.25f);
    system->Draw(1, 0, 0, 0);
    ExpectPixel(20, 0, {64, 64, 64});
    // The outline of the left edge runs through x = 10 (between pixels).
    int greyOnRow = 0;
    // The edge may be drawn in either neighbouring column, so the whole right half of the row is
    // searched for the exact grey.
    for (int x = 0; x < kParticleDrawSize / 2; ++x) greyOnRow += PixelAt(x, 0) == std::vector<int>{128, 128, 128};
    EXPECT_GT(greyOnRow, 0);
}

TEST_F(ParticleDrawGLTest, ScreenBlendIsUsedAndTheDefaultsComeBack)
{
    auto system = LoadSystem(OrangeSprite("BLEND_TYPE 1"));
    ASSERT_TRUE(system);
    system->Advance(10);
    ClearTo(0.5f);
    // These states are switched on beforehand, so that a draw which turned them off without
    // restoring them would fail the checks below.
    glEnable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
    glDepthMask(GL_TRUE);
    // Red gives 0.5 x 1 + 0.5 = 1, green 0.5 x 0.5 + 0.5 = 0.75 (191), blue 0.5 x 0 + 0.5 = 0.5
    // (128).
    system->Draw(0, 0, 0, 0);
    // (1 - destination) x source + destination over grey 0.5.
    ExpectPixel(20, 0, {255, 191, 128});
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    glDisable(GL_LIGHTING);
}

// Two sprites at (-15, 0), aged 100 of 1000 ms with part texture 0, and at
// (15, 0), aged 1000 with part texture `rightTexture`. Red and blue are
// pictures; the animation shows red, then blue, once over a life.
TEST_F(ParticleDrawGLTest, TexturedSpritesDrawWithTheirOwnMaterialAndFrame)
{
    // The colour bytes are passed as blue, green, red.
    ASSERT_TRUE(files.WriteTga("pd_red.tga", 0, 0, 255));
    ASSERT_TRUE(files.WriteTga("pd_blue.tga", 255, 0, 0));
    files.Write("pd_frames.anim",
                "TEX_ANIMATION \"frames\" TEX_ANIMATION_DATA\n"
                "  T_FRAME 100 TEXTURE FILE_NAME \"pd_red.tga\" END_OF_TEXTURE\n"
                "  T_FRAME 100 TEXTURE FILE_NAME \"pd_blue.tga\" END_OF_TEXTURE\n"
                "END_OF_TEX_ANIMATION_DATA END_OF_TEX_ANIMATION\n");
    const struct {
        const char* textures;
        int rightTexture;
        std::vector<int> right;
    } cases[] = {
        {"PNAME \"pd_red.tga\"", 0, {255, 0, 0}},
        {"PNAME \"pd_red.tga\" PNAME \"pd_blue.tga\"", 1, {0, 0, 255}},
        {"PNAME \"pd_frames.anim\"", 0, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textures);
        auto system = LoadSystem(
            std::string("NUM_OF_PARTICLES 2 END_TIME_MS 1000 LIFE_TIME 1000 PART_TEXTURES ") + c.textures +
            " END_OF_PART_TEXTURES SIZE START_TIME 0 END_TIME 1 MIN_START_SIZE 5 MIN_END_SIZE 5 END_OF_SIZE");
        ASSERT_TRUE(system);
        // The step comes first; position, age and texture are then set by hand, and no further
        // step changes them before the draw.
        system->Advance(10);
        // At age 100 of 1000 the two-frame animation is still on red; at age 1000 it has reached
        // its last frame, blue.
        const struct {
            float x;
            int age;
            int texture;
        } sprites[] = {{-15, 100, 0}, {15, 1000, c.rightTexture}};
        for (int i = 0; i < 2; ++i) {
            jrx::SParticle& particle = system->particles[size_t(i)];
            particle.SetPosition({sprites[i].x, 0, -100});
            particle.age = sprites[i].age;
            particle.modelNum = sprites[i].texture;
        }
        ClearTo(0);
        system->Draw(0, 0, 0, 0);
        ExpectPixel(-15, 0, {255, 0, 0});
        ExpectPixel(15, 0, c.right);
        // Sprites of half-width 5 cover x -20 .. -10 and 10 .. 20, which leaves the middle black.
        ExpectPixel(0, 0, {0, 0, 0});
        // Flag 0x2 leaves the textured sprites out.
        ClearTo(0);
        system->Draw(2, 0, 0, 0);
        ExpectPixel(-15, 0, {0, 0, 0});
    }
}

}  // namespace
