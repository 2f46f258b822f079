// The drawn side of the game scene's modes: the stereo and smart-gamma
// chains, the vision frames and material functions, the screen-space
// shadow passes and the star sky box, through the content's shaders.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/StarSkyBox.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"

namespace scene_test {
namespace {

using Targets = CSceneRenderTargets;

// Every pixel of a render target, read while it is current.
std::vector<SPixel> TargetPixels(int target)
{
    // Index 0 of the result is the bottom left pixel, since glReadPixels fills rows from the
    // bottom up. The target's context stays current on return, which is why the tests call
    // window->MakeCurrent() before they read the window again.
    DesktopWnd* window = Targets::GetTarget(target);
    const int w = window->GetWidth(), h = window->GetHeight();
    // Four bytes per pixel make the length of a row a multiple of 4, so GL's default pack
    // alignment adds no padding and w * h * 4 bytes are enough.
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
    window->MakeCurrent();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<SPixel> pixels(size_t(w) * size_t(h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return pixels;
}

// A game scene of one white square seen from z = 100, of the given size
// and turn about the y axis.
class ModeFrameTest : public GameSceneWorld {
protected:
    // The base goes first because the window and the material helpers come from it. The camera is
    // handed to the scene with AddCamera, and what that returns is made current; the raw pointer
    // stays here so that tests can change the depth range or take the view away.
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        scene = std::make_unique<VyxUScene>(1024);
        scene->SetRenderModeCount(1);
        camera = new jrx::SceneCamera;
        camera->SetDepthRange(1.0, 500.0);
        camera->LookAt(0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        scene->SetCurrentCamera(scene->AddCamera(camera, nullptr));
        // Pure white would equal the default description.
        white = ColourMaterial(1.0f, 1.0f, 0.98f, "white");
    }
    // The scene is destroyed while the base fixture's window still stands. A test may end with a
    // render target current, so the window is made current before the base cleans up.
    void TearDown() override
    {
        scene.reset();
        window->MakeCurrent();
        GameSceneWorld::TearDown();
    }
    // The square is centred on the origin: size 20 covers -10 to 10 in x and y. With no turn a
    // null matrix is passed to AddNode. The leaf is put on the solid layer only after it has been
    // added.
    jrx::SceneModelLeaf* AddSquare(float size, float turnDegrees = 0.0f)
    {
        jrx::SceneModelLeaf* leaf = Leaf(Square(-size / 2, -size / 2, size), white);
        jrx::SMat4_4 turn;
        turn.SetRotationDeg(turnDegrees, {0.0f, 1.0f, 0.0f});
        scene->AddNode(leaf, turnDegrees == 0.0f ? nullptr : &turn);
        jrx::UScene::SetLayerOfSubtree(leaf, jrx::UScene::kSolidLayer);
        return leaf;
    }
    // Needed before each frame whose window pixels are read, or the last frame's pixels would
    // still count. The viewport is set again because drawing may have changed it. glClear obeys
    // the colour and depth write masks, so the clear is complete only while both are fully on.
    void ClearWindowBlack()
    {
        window->MakeCurrent();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Reads the window one column at a time at half its height, a row that crosses the centred
    // square. The window must be current.
    std::vector<SPixel> MiddleRow() const
    {
        std::vector<SPixel> row;
        for (int x = 0; x < kWidth; ++x) row.push_back(Pixel(x, kHeight / 2));
        return row;
    }

    std::unique_ptr<VyxUScene> scene;
    jrx::SceneCamera* camera = nullptr;  // owned by the scene
    // Material id, valid from SetUp on; AddSquare gives it to the squares it makes.
    int white = -1;
};

// Both stereo modes must pass the same checks. The test sorts the pixels of one row by channel, so
// it needs no knowledge of where exactly each eye's square lands.
TEST_F(ModeFrameTest, StereoTakesBlueFromTheFirstEyeAndRedAndGreenFromTheSecond)
{
    AddSquare(20.0f);
    for (const int mode : {VyxUScene::kStereoA, VyxUScene::kStereoB}) {
        SCOPED_TRACE(mode);
        scene->SetPostProcessingMode(mode);
        ClearWindowBlack();
        scene->RenderPostProcessedFrame();
        // The eyes stand 60 units apart: each sees the square on its own side.
        int blueOnly = 0, redOnly = 0;
        for (const SPixel& p : MiddleRow()) {
            EXPECT_FALSE(p[2] > 100 && p[0] > 100) << "no pixel from both eyes";
            // A pixel (0, 0, 250) counts for the first eye and (250, 250, 0) for the second. Black
            // background counts for neither, and a pixel bright in both red and blue has already
            // failed the check above.
            if (p[2] > 200 && p[0] < 30 && p[1] < 30) ++blueOnly;
            if (p[0] > 120 && p[2] < 30) ++redOnly;
        }
        EXPECT_GT(blueOnly, 0);
        EXPECT_GT(redOnly, 0);
        // Drawing one eye into some channels needs a partial colour mask. Left behind, it would
        // make later draws and clears skip channels, so GL itself is asked for the mask.
        GLboolean mask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]) << "all channels again";
    }
    // The camera looks along the z axis from (0, 0, 100), so its own view moves nothing along x.
    // An eye's shift left in the matrix would show here as an x other than 0.
    const jrx::SMat4_4* view = camera->GetViewMatrix();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->GetTranslation().x, 0.0f) << "the camera's own view comes back";
}

// A target counts as written when its first pixel differs from the reading before the frame. This
// needs the adapted value to move by at least one 8-bit step per frame, hence a view filled with a
// bright square.
TEST_F(ModeFrameTest, SmartGammaFramesWriteTheTwoAdaptedTargetsInTurn)
{
    AddSquare(400.0f);  // fills the view: the averages are bright
    scene->SetPostProcessingMode(VyxUScene::kSmartGamma);
    scene->CreatePostProcessing();
    // Read after the chain has been created and before any frame, so that frame 0 has a value to
    // be compared with.
    SPixel before[2] = {TargetPixels(Targets::kG0A)[0], TargetPixels(Targets::kG0B)[0]};
    int written[2] = {0, 0};
    for (int frame = 0; frame < 4; ++frame) {
        ClearWindowBlack();
        scene->RenderSmartGammaFrame();
        const SPixel now[2] = {TargetPixels(Targets::kG0A)[0], TargetPixels(Targets::kG0B)[0]};
        const bool a = now[0] != before[0], b = now[1] != before[1];
        EXPECT_NE(a, b) << "one adapted target per frame, frame " << frame;
        // If only kG0A changed, a is true and written[0] grows by 1; if only kG0B changed,
        // written[1] does. If neither changed, 0 is added, so an idle frame also shows in the
        // totals of 2 and 2 below.
        written[a ? 0 : 1] += a || b;
        before[0] = now[0];
        before[1] = now[1];
        // TargetPixels left a render target current; without this call the centre would not be
        // read from the window.
        window->MakeCurrent();
        EXPECT_GT(Pixel(kWidth / 2, kHeight / 2)[0], 30) << "the scene reaches the screen";
    }
    EXPECT_EQ(written[0], 2);
    EXPECT_EQ(written[1], 2);
}

// Calls each frame method through a member pointer and looks at two places: the target that the
// frame should feed and the window. The direct frame has no such target, marked by -1, so only its
// window is checked.
TEST_F(ModeFrameTest, VisionFramesFeedTheirTargetsAndTheScreen)
{
    AddSquare(40.0f);
    scene->CreatePostProcessing();
    struct SCase {
        const char* name;
        void (VyxUScene::*frame)();
        int fed;  // a target that one of the frame's quads writes
    } cases[] = {{"infra", &VyxUScene::RenderInfraFrame, Targets::kC},
                 {"night", &VyxUScene::RenderNightFrame, Targets::kC},
                 {"psi", &VyxUScene::RenderPsiFrame, Targets::kD},
                 {"emp", &VyxUScene::RenderEmpFrame, Targets::kD},
                 {"direct", &VyxUScene::RenderDirectFrame, -1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Infra and night share kC, psi and emp share kD. Without the clear, the night frame could
        // pass on pixels left by the infra frame.
        if (c.fed >= 0) CSceneRenderTargets::ClearTarget(c.fed);
        ClearWindowBlack();
        (scene.get()->*c.frame)();
        window->MakeCurrent();
        // The square is centred in the view, so (1, 1) shows the background. Comparing the two
        // pixels works for every mode, whatever colours it gives them.
        const SPixel centre = Pixel(kWidth / 2, kHeight / 2), corner = Pixel(1, 1);
        EXPECT_NE(centre, corner) << "the square shows on the screen";
        if (c.fed < 0) continue;
        int lit = 0;
        // The sum is compared with 0 first and the result added as 0 or 1: (0, 3, 0) adds 1, (0,
        // 0, 0) adds 0. Alpha is ignored.
        for (const SPixel& p : TargetPixels(c.fed)) lit += p[0] + p[1] + p[2] > 0;
        EXPECT_GT(lit, 0);
    }
}

// Follows one material through the mode functions. The first infra call makes a copy, because the
// material lacks the effect; later calls get the copy and only switch its effects. With true as
// last argument, HasEffect reports a switched-off effect as absent, as the checks on basicLights
// show.
TEST_F(ModeFrameTest, VisionMaterialsAreCopiedOnceAndSwitchedAfterwards)
{
    scene->CreatePostProcessing();
    const int infra = Programs().GetEffectId("infra");
    const int basic = Programs().GetEffectId("basicLights");
    ASSERT_GE(infra, 0);
    jrx::CMaterialDesc desc(window->GetTextureManager(), window->GetProgramManager());
    desc.name = "lit";
    desc.AddEffect(basic, false);
    const int lit = Materials().AddMaterial(desc);

    const int copy = scene->InfraVisionMaterial(lit);
    EXPECT_NE(copy, lit);
    EXPECT_TRUE(Materials().HasEffect(copy, infra, true));
    EXPECT_FALSE(Materials().HasEffect(copy, basic, true)) << "the infra list switches basic lights off";
    // Taken after the one expected copy; the same value after two more calls shows that they added
    // no material.
    const int capacity = Materials().GetCapacity();
    EXPECT_EQ(scene->InfraVisionMaterial(copy), copy) << "the copy has the effect";
    EXPECT_EQ(scene->NormalVisionMaterial(copy), copy);
    EXPECT_FALSE(Materials().HasEffect(copy, infra, true));
    EXPECT_TRUE(Materials().HasEffect(copy, basic, true));
    EXPECT_EQ(Materials().GetCapacity(), capacity);

    // A material already showing the noise keeps its id.
    jrx::CMaterialDesc noisy(window->GetTextureManager(), window->GetProgramManager());
    noisy.name = "noisy";
    noisy.AddTextureFile("Game/Textures/Effects/Noise2D.dds", 0, true, true, false, false);
    const int noise = Materials().AddMaterial(noisy);
    EXPECT_EQ(scene->InfraVisionMaterial(noise), noise);

    // Psi: active for nodes of vision class 2, passive otherwise.
    const int psiActive = Programs().GetEffectId("psiActive"), psiPassive = Programs().GetEffectId("psiPassive");
    jrx::SceneNode plain, marked;
    // Asking for the game data gives this node a record to write to. The plain node is left
    // without one, so the last check can tell whether the psi function creates records while
    // looking up the class.
    GetNodeGameData(&marked)->visionClass = 2;
    const struct {
        jrx::SceneNode* node;
        int effect;
    } psi[] = {{&marked, psiActive}, {&plain, psiPassive}, {nullptr, psiPassive}};
    // All three start from the same white material, so the effect can only depend on the node. A
    // null node is allowed and counts as passive.
    for (const auto& c : psi) {
        const int id = scene->PsiVisionMaterial(white, c.node);
        EXPECT_NE(id, white);
        EXPECT_TRUE(Materials().HasEffect(id, c.effect, true));
        EXPECT_FALSE(Materials().HasEffect(id, c.effect == psiActive ? psiPassive : psiActive, false));
    }
    EXPECT_EQ(plain.GetUserDataSize(), 0) << "remapping gives no node a record";
}

// Traces one leaf: function 6 replaces its white material by a copy with emp on, function 0 keeps
// that copy and turns emp off, and function 6 again turns emp on in the same copy. Switching modes
// back and forth therefore must not pile up materials.
TEST_F(ModeFrameTest, RemappingFollowsTheModesFunctionsOverTheScene)
{
    jrx::SceneModelLeaf* leaf = AddSquare(20.0f);
    scene->CreatePostProcessing();
    const int emp = Programs().GetEffectId("emp");
    scene->RemapMaterials(scene->GetVisionMaterialFunction(6));
    const int empMaterial = leaf->GetMaterial();
    EXPECT_TRUE(Materials().HasEffect(empMaterial, emp, true));
    scene->RemapMaterials(scene->GetVisionMaterialFunction(0));
    EXPECT_EQ(leaf->GetMaterial(), empMaterial) << "the copy stays in use";
    EXPECT_FALSE(Materials().HasEffect(empMaterial, emp, true));
    scene->RemapMaterials(scene->GetVisionMaterialFunction(6));
    EXPECT_EQ(leaf->GetMaterial(), empMaterial) << "no further material";
}

class ShadowFrameTest : public ModeFrameTest {
protected:
    // The setting is written just before the frame, and one test changes it between two frames of
    // the same scene, so a frame must follow the current value and not one kept from its first
    // run.
    void RenderWithQuality(const char* value)
    {
        app->GetConfig()->AddOrSetString("system/shaders", value);
        ClearWindowBlack();
        scene->RenderShadowedFrame();
    }
};

TEST_F(ShadowFrameTest, HighQualityWritesOneChannelPerOffsetPassAndMediumOnePass)
{
    // Turned away from the light: a dark shape in the shadow mask.
    AddSquare(40.0f, -60.0f);
    // Medium runs first as the plain case: a single pass puts the same value in all channels, so
    // (40, 40, 40, 40) passes and counts as dark, while (200, 200, 200, 200) passes without
    // counting.
    RenderWithQuality("medium");
    int dark = 0;
    for (const SPixel& p : TargetPixels(Targets::kA)) {
        // ASSERT stops at the first bad pixel; EXPECT would report every one of a whole target.
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) << "one pass writes all four";
        dark += p[0] < 128;
    }
    EXPECT_GT(dark, 0);
    RenderWithQuality("very_high");
    int redNotGreen = 0, redNotBlue = 0;
    // Passes with different offsets agree inside and outside the shape and differ near its edges,
    // so one differing pixel per pair of channels is enough.
    for (const SPixel& p : TargetPixels(Targets::kA)) {
        redNotGreen += p[0] != p[1];
        redNotBlue += p[0] != p[2];
    }
    EXPECT_GT(redNotGreen, 0) << "passes moved along x write red and green apart";
    EXPECT_GT(redNotBlue, 0) << "passes moved along y write red and blue apart";
    window->MakeCurrent();
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2)[0], 30) << "the scene is drawn into the window";
}

// The mask target is cleared beforehand, so a single non-zero byte afterwards would prove that the
// low setting still ran a mask pass.
TEST_F(ShadowFrameTest, LowQualityLeavesTheMaskTargetAlone)
{
    AddSquare(40.0f, -60.0f);
    CSceneRenderTargets::ClearTarget(Targets::kA);
    RenderWithQuality("low");
    for (const SPixel& p : TargetPixels(Targets::kA)) ASSERT_EQ(p, (SPixel{0, 0, 0, 0}));
    window->MakeCurrent();
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2)[0], 100);
    // The default "x" differs from the value set, so a missing key could not pass for "low".
    EXPECT_EQ(std::string(app->GetConfig()->GetStringDefault("system/shaders", "x")), "low");
}

TEST_F(ModeFrameTest, TheStarSkyIsDrawnWithoutDepthAndLeavesTheStatesOn)
{
    // With the fixture's far plane of 500 the whole dome would be clipped and the count of lit
    // pixels below would be 0.
    camera->SetDepthRange(1.0, 5000.0);  // the dome lies 2,000 units away
    CStarSkyBox* sky = scene->GetStarSkyBox();
    ASSERT_NE(sky->GetRoot(), nullptr);
    ASSERT_EQ(sky->GetRoot()->GetChildCount(), 1);
    // The cast is unchecked and relies on the root's single child being the dome leaf, so the
    // child count is asserted first.
    auto* dome = static_cast<jrx::SceneDummyModelLeaf*>(sky->GetRoot()->GetChild(0));
    ASSERT_NE(dome->GetMesh(), nullptr);
    // 3,840 vertices are 1,280 triangles of three vertices each.
    EXPECT_EQ(dome->GetMesh()->GetVertexCount(), 3840);
    DesktopWnd* target = Targets::GetTarget(Targets::kA);
    CSceneRenderTargets::ClearTarget(Targets::kA);
    sky->Draw(target, 0, true);
    // The sky is drawn without depth, so both the test and the writes must be on again afterwards,
    // or whatever is drawn next would not be sorted by depth.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    EXPECT_TRUE(writes);
    int lit = 0;
    for (const SPixel& p : TargetPixels(Targets::kA)) lit += p[0] + p[1] + p[2] > 0;
    EXPECT_GT(lit, 0) << "the dome surrounds the camera";
    target->MakeCurrent();
    float depth = 0.0f;
    // The dome lies inside the far plane, so a depth written by it would be below 1: at 2,000
    // units with planes 1 and 5,000, about 0.9997. Exactly 1 means that it left the buffer alone.
    glReadPixels(512, 512, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f) << "no depth written";

    // Without a view matrix nothing is drawn.
    CSceneRenderTargets::ClearTarget(Targets::kA);
    camera->SetMatrix(nullptr);
    // The target was cleared just before, so any lit pixel would come from this call.
    sky->Draw(target, 0, false);
    for (const SPixel& p : TargetPixels(Targets::kA)) ASSERT_EQ(p, (SPixel{0, 0, 0, 0}));
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

// Walks the material ids from 0 to pmCount - 1, so a new entry placed before pmCount is covered
// without a change here.
TEST_F(ModeFrameTest, EveryScreenEffectOfTheContentCompilesAndLinks)
{
    scene->CreatePostProcessing();
    for (int m = 0; m < VyxUScene::pmCount; ++m) {
        const int material = scene->GetPostMaterial(VyxUScene::EPostMaterial(m));
        ASSERT_GE(material, 0) << m;
        scene->DrawScreenQuad(window, material, nullptr, nullptr);  // no target is drawn into
        // The record is read after the quad has been drawn with the material. GL uses 0 for no
        // program, so a non-zero object means that one was made.
        const jrx::CProgramManager::SProgRec* program =
            Programs().GetProgramRecord(Materials().GetMaterialProgram(material));
        ASSERT_NE(program, nullptr) << m;
        EXPECT_NE(program->object, 0u) << "material " << m << " links";
    }
}

// Each effect gets a material of its own, so a failure names the effect and cannot come from a
// combination. An id below 0 means that the content does not register the name.
TEST_F(ModeFrameTest, EveryMaterialEffectOfTheModesCompilesAndLinks)
{
    for (const char* name : {"diffuse",         "perPixelNS",   "paralax",        "selfIllumination",
                             "reflection",      "damaged",      "perPixelNS3",    "glittering",
                             "paralax3",        "infra",        "night",          "psiActive",
                             "psiPassive",      "emp",          "matrix",         "cartoon",
                             "sfxShadowRender", "sfxShadowMap", "tacticalSkyBox", "mixColorConst",
                             "sfxSkybox"}) {
        const int effect = Programs().GetEffectId(name);
        ASSERT_GE(effect, 0) << name;
        jrx::CMaterialDesc desc(window->GetTextureManager(), window->GetProgramManager());
        desc.name = name;
        desc.AddEffect(effect, false);
        const int material = Materials().AddMaterial(desc);
        scene->DrawScreenQuad(window, material, nullptr, nullptr);
        const jrx::CProgramManager::SProgRec* program =
            Programs().GetProgramRecord(Materials().GetMaterialProgram(material));
        ASSERT_NE(program, nullptr) << name;
        // A material can also get a program of another kind; such a program would say nothing
        // about the effect's shader.
        EXPECT_EQ(program->kind, jrx::CProgramManager::pkShader) << name;
        EXPECT_NE(program->object, 0u) << name << " links";
    }
}

// Two optimized meshes share the scene, one whose material has the mix effect and one without it;
// only the first may change when the colour is applied.
TEST_F(ModeFrameTest, MixColourTintsOptimizedMaterialsWithTheEffectAndNoSkyBoxNeedsNone)
{
    const int mix = Programs().GetEffectId("mixColorConst");
    const int colourParameter = Programs().GetParameterIndex("mixColorConstColor");
    jrx::CMaterialDesc desc(window->GetTextureManager(), window->GetProgramManager());
    desc.name = "tinted";
    desc.AddEffect(mix, false);
    const int tinted = Materials().AddMaterial(desc);
    const int plain = ColourMaterial(0.2f, 0.4f, 0.6f, "plain");
    // release() gives up the test's ownership of the mesh to the scene. The group list is built
    // once both meshes are in.
    scene->AddOptimizedMesh(scene_test::MakeSquareMesh(0, 0, 1).release(), tinted);
    scene->AddOptimizedMesh(scene_test::MakeSquareMesh(0, 0, 1).release(), plain);
    scene->BuildOrderedGroupList();

    const float surround[3] = {0.3f, 0.2f, 0.1f};
    scene->ApplySkyBoxLight(surround);  // no sky box: the colours are only kept
    scene->SetSkyBoxColourAlpha(1, 0.5f);
    const float colour[3] = {0.25f, 0.5f, 0.75f};
    scene->ApplyMixColour(colour);
    // colourParameter is the index of the name among all parameters; position is where that
    // parameter sits in this material's mix effect, and the value is looked up by position.
    const int position = Materials().FindEffectParameter(tinted, mix, colourParameter);
    ASSERT_GE(position, 0);
    const auto* value = static_cast<const float*>(Materials().GetEffectParameterValue(tinted, mix, position));
    ASSERT_NE(value, nullptr);
    EXPECT_FLOAT_EQ(value[0], 0.25f);
    EXPECT_FLOAT_EQ(value[1], 0.5f);
    EXPECT_FLOAT_EQ(value[2], 0.75f);
    EXPECT_FALSE(Materials().HasEffect(plain, mix, false)) << "the others are left alone";
}

}  // namespace
}  // namespace scene_test
