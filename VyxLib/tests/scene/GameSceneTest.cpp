// The game scene's shared render targets, its plain frame and target clear,
// the frames handed over to the post-processing passes, the helpers the
// scene owns, the node factory and the node game record.
#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <memory>

#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/GameParticleSystemPool.h"
#include "VyxLib/scene/EffectSceneNode.h"
#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/SceneRenderTargets.h"
#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/scene/StarSkyBox.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/gl/OffscreenBuffer.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"

namespace scene_test {
namespace {

using Targets = CSceneRenderTargets;

// Gives 0 while the main window is drawn into. A failed query leaves the -1 in place, so it cannot
// pass for the window.
GLint FramebufferBinding()
{
    GLint binding = -1;
    glGetIntegerv(0x8CA6, &binding);  // GL_FRAMEBUFFER_BINDING
    return binding;
}

class GameSceneTest : public GameSceneWorld {};

// The width of the first scene decides the sizes: up to 1360 the base is 1024, from 1361 on it is
// 2048. The targets are static to the class and live as long as at least one scene does.
TEST_F(GameSceneTest, TargetsFollowTheScreenWidthAndAreSharedUntilTheLastSceneGoes)
{
    struct SCase {
        int screenWidth;
        int base;
    } cases[] = {{1360, 1024}, {1361, 2048}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        // Counts are compared with this starting value, so buffers that exist for other reasons do
        // not matter.
        const int liveBefore = jrx::COffscreenBuffer::GetLiveCount();
        auto first = std::make_unique<VyxUScene>(c.screenWidth);
        EXPECT_EQ(jrx::COffscreenBuffer::GetLiveCount(), liveBefore + Targets::kCount);
        EXPECT_EQ(FramebufferBinding(), 0) << "the main window is current again";
        // B and D are half of A each way, for example 1024 x 512 beside 2048 x 1024, while the G
        // targets listed here keep their size whatever the screen width.
        const struct {
            int target, width, height;
        } sizes[] = {{Targets::kA, c.base, 1024}, {Targets::kB, c.base / 2, 512}, {Targets::kD, c.base / 2, 512},
                     {Targets::kG0X, 1, 1},       {Targets::kG1, 4, 4},           {Targets::kG3, 64, 64}};
        for (const auto& s : sizes) {
            ASSERT_NE(Targets::GetTarget(s.target), nullptr) << Targets::GetName(s.target);
            EXPECT_EQ(Targets::GetTarget(s.target)->GetWidth(), s.width) << Targets::GetName(s.target);
            EXPECT_EQ(Targets::GetTarget(s.target)->GetHeight(), s.height) << Targets::GetName(s.target);
            ASSERT_NE(Targets::GetTexture(s.target), nullptr) << Targets::GetName(s.target);
        }
        DesktopWnd* shared = Targets::GetTarget(Targets::kA);

        // A second scene of another width reuses them; the first going
        // leaves them alive.
        auto second = std::make_unique<VyxUScene>(c.screenWidth == 1360 ? 1361 : 1360);
        // The same pointer and an unchanged count show that the second scene neither replaced the
        // targets nor added to them, although its own width asks for another base.
        EXPECT_EQ(Targets::GetTarget(Targets::kA), shared);
        EXPECT_EQ(jrx::COffscreenBuffer::GetLiveCount(), liveBefore + Targets::kCount);
        first.reset();
        EXPECT_EQ(Targets::GetTarget(Targets::kA), shared);
        EXPECT_EQ(jrx::COffscreenBuffer::GetLiveCount(), liveBefore + Targets::kCount);
        second.reset();
        EXPECT_EQ(Targets::GetTarget(Targets::kA), nullptr);
        EXPECT_EQ(Targets::GetTexture(Targets::kA), nullptr);
        EXPECT_EQ(jrx::COffscreenBuffer::GetLiveCount(), liveBefore);
        EXPECT_EQ(FramebufferBinding(), 0);
    }
}

TEST_F(GameSceneTest, NewTargetsHoldZerosAndTheMainViewportSurvivesTheirCreation)
{
    // A viewport unlike the full window makes it visible if creating the targets, which have sizes
    // of their own, leaves a changed one behind.
    glViewport(3, 2, 40, 30);
    VyxUScene scene(1024);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 3);
    EXPECT_EQ(viewport[2], 40);
    for (const int target : {int(Targets::kD), int(Targets::kG0A)}) {
        // Pixel reads from whatever is current, so the target has to be made current before its
        // contents can be checked.
        ASSERT_TRUE(Targets::GetTarget(target)->MakeCurrent());
        EXPECT_EQ(Pixel(0, 0), (SPixel{0, 0, 0, 0})) << Targets::GetName(target);
    }
    window->MakeCurrent();
}

TEST_F(GameSceneTest, ClearSceneTargetClearsEveryChannelAndReturnsToTheMainWindow)
{
    VyxUScene scene(1024);
    DesktopWnd* target = Targets::GetTarget(Targets::kA);
    ASSERT_TRUE(target->MakeCurrent());
    // Every channel gets a value other than zero, so the zeros expected later can only come from
    // ClearSceneTarget. The read of 255 below confirms that the fill itself worked.
    glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(Pixel(5, 5)[0], 255);
    window->MakeCurrent();
    glViewport(0, 0, kWidth, kHeight);
    // A colour mask left by someone else does not keep channels from
    // clearing.
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);

    // glClear writes only the channels the mask lets through. With green and alpha masked off,
    // their 0.5 and 1.0 would survive unless the method opens the mask itself.
    scene.ClearSceneTarget();
    EXPECT_EQ(FramebufferBinding(), 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    ASSERT_TRUE(target->MakeCurrent());
    EXPECT_EQ(Pixel(5, 5), (SPixel{0, 0, 0, 0}));
    // This point lies far outside the 64 x 48 window but inside the 1024 x 1024 target, so a clear
    // limited to the window's size would be noticed.
    EXPECT_EQ(Pixel(1000, 1000), (SPixel{0, 0, 0, 0}));
    window->MakeCurrent();
}

// Copies "RT_C" into a texture of its size, as binding its texture does,
// while `drawn` is the current drawable.
bool SampleTargetC(DesktopWnd* drawn)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The drawable must be current before the copy, because the rule under test compares the
    // target being sampled with the one being drawn into. The && also skips the copy when
    // MakeCurrent fails.
    const bool copied =
        drawn->MakeCurrent() && Targets::GetTarget(Targets::kC)->GetTexturePixelBuffer()->BindTexImage(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    return copied;
}

TEST_F(GameSceneTest, NoTargetIsSampledWhileItIsDrawnInto)
{
    // The threadsafe style runs the test program anew for the expected exit, so the child opens
    // its own window and GL context instead of inheriting them through a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VyxUScene scene(1024);
    // The application's log facility makes the report fatal.
    EXPECT_EXIT(SampleTargetC(Targets::GetTarget(Targets::kC)), testing::ExitedWithCode(66),
                "sampled while it is drawn into");
    // The same copy works as soon as something other than C is current, so the exit above is due
    // to the clash and not to the copy itself.
    EXPECT_TRUE(SampleTargetC(Targets::GetTarget(Targets::kB))) << "drawing into another target";
    EXPECT_TRUE(SampleTargetC(window)) << "drawing into the main window";
    // SampleTargetC leaves its drawable current, so this holds because the main window was passed
    // last.
    EXPECT_EQ(FramebufferBinding(), 0);
}

// A scene of one red square from -10 to 10 in x and y around the origin, seen from 100 units away
// on the z axis, so that it covers the middle of the window.
class PlainFrameTest : public GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        scene = std::make_unique<VyxUScene>(1024);
        scene->SetRenderModeCount(1);
        auto* camera = new jrx::SceneCamera;
        // The square, about 100 units from the camera, lies well within this range.
        camera->SetDepthRange(1.0, 500.0);
        camera->LookAt(0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        scene->SetCurrentCamera(scene->AddCamera(camera, nullptr));
        red = ColourMaterial(1.0f, 0.0f, 0.0f, "red");
        jrx::SceneModelLeaf* leaf = Leaf(Square(-10.0f, -10.0f, 20.0f), red);
        scene->AddNode(leaf, nullptr);
        jrx::UScene::SetLayerOfSubtree(leaf, jrx::UScene::kSolidLayer);
    }
    void TearDown() override
    {
        // The scene goes before the base class clears the meshes and closes the window, since its
        // leaf draws a mesh it does not own.
        scene.reset();
        GameSceneWorld::TearDown();
    }

    std::unique_ptr<VyxUScene> scene;
    int red = -1;
};

TEST_F(PlainFrameTest, TheQuadIsDrawnOverWhatTheWindowHeld)
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    // RenderFrame leaves clearing to its caller, depth included; old depth values could otherwise
    // hide the square.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->RenderFrame();
    const SPixel centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 50) << "the quad covers the centre";
    const SPixel corner = Pixel(1, 1);
    EXPECT_LT(corner[0], 50);
    EXPECT_GT(corner[2], 200) << "the frame clears nothing";
    EXPECT_TRUE(scene->GetRoot()->GetChild(0)->GetVisiblePassMask() & 1u) << "culling set the pass bit";
}

TEST_F(PlainFrameTest, ViewportAndMatricesAreAsBeforeAfterAFrame)
{
    // Viewport and matrices get values the frame has no use for, so a frame that sets its own and
    // does not put these back is caught.
    glViewport(4, 3, 32, 24);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 2.0, -1.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);

    scene->RenderFrame();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 4);
    EXPECT_EQ(viewport[1], 3);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 24);
    GLfloat after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    // Comparing bytes allows no rounding difference: the matrix must come back exactly as it was.
    EXPECT_EQ(std::memcmp(after, projection, sizeof(after)), 0) << "projection";
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(std::memcmp(after, modelView, sizeof(after)), 0) << "model-view";
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    // The model-view matrix was the last one selected above, so that is the mode the frame has to
    // leave selected.
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
    EXPECT_EQ(FramebufferBinding(), 0);
}

TEST_F(PlainFrameTest, PostProcessedAndShadowedFramesDrawTheSceneInEveryMode)
{
    // All cases share one scene, and the materials stay once they are made. The mode without
    // post-processing therefore has to come first, as it is the only one that expects none.
    struct SCase {
        int mode;
        bool madeMaterials;
    } cases[] = {{VyxUScene::kNoPostProcessing, false},
                 {VyxUScene::kSmartGamma, true},
                 {VyxUScene::kStereoA, true},
                 {VyxUScene::kStereoB, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mode);
        scene->SetPostProcessingMode(c.mode);
        // The blue background has no red in it, so red found in the row below comes from the
        // frame.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->RenderPostProcessedFrame();
        // Each mode colours the square its own way (and the stereo eyes
        // see it beside the middle); it shows in every one.
        int brightest = 0;
        for (int x = 0; x < kWidth; ++x) brightest = std::max(brightest, Pixel(x, kHeight / 2)[0]);
        // The limit is lower than the 200 of the plain frame because the modes change the colour.
        EXPECT_GT(brightest, 100);
        EXPECT_EQ(scene->IsPostProcessingCreated(), c.madeMaterials) << "made only once a mode needs them";
        EXPECT_EQ(FramebufferBinding(), 0);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The mode is still kStereoB from the last case, yet the square is expected in the middle
    // here, as in a plain frame.
    scene->RenderShadowedFrame();
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2)[0], 200);
}

TEST_F(PlainFrameTest, HelpersAreMadeOnceAndTheParticlesStepWithEveryFrame)
{
    // The manager is made by the first GetParticleManager, so this frame must do without one and
    // is not part of the count checked at the end.
    scene->RenderFrame();  // no manager yet: nothing to step
    CGameParticleManager* particles = scene->GetParticleManager();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(scene->GetParticleManager(), particles);
    EXPECT_EQ(particles->GetScene(), scene.get());
    CStarSkyBox* sky = scene->GetStarSkyBox();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(scene->GetStarSkyBox(), sky);
    EXPECT_EQ(sky->GetScene(), scene.get());

    // The clock moves before the frames, because the time the particles end up with is compared
    // with the program manager's game time.
    scene->Update(40, 0);  // the game time moves on
    Programs().AdvanceTime();
    scene->RenderFrame();
    scene->RenderFrame();
    // The second frame brings no new game time but still counts as a step, so the pool is updated
    // per frame and not per change of the clock.
    EXPECT_EQ(particles->GetPool().GetUpdateCount(), 2);
    EXPECT_EQ(particles->GetTime(), uint32_t(Programs().GetGameTime()));
    EXPECT_GE(Programs().GetGameTime(), 40);
}

// The node tests need no fixture: nodes are made and changed without a window or scene services.
TEST(GameSceneNodes, TheFactoryMakesEffectNodesAndLeavesOtherKindsToTheEngine)
{
    std::unique_ptr<jrx::SceneNode> effect(CreateGameSceneNode(CEffectSceneNode::kKind));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetKind(), 512u);
    EXPECT_STREQ(effect->GetName().CStr(), "prtSys");
    // The engine's own factory is the reference: for these kinds both must give nothing, or both a
    // node of the same class.
    for (const uint32_t kind : {1u, 10u, 20u, 276u, 3u}) {
        std::unique_ptr<jrx::SceneNode> ours(CreateGameSceneNode(kind));
        std::unique_ptr<jrx::SceneNode> engines(jrx::UScene::CreateNode(kind));
        ASSERT_EQ(ours == nullptr, engines == nullptr) << kind;
        if (!ours) continue;
        // typeid of the object itself gives its actual class rather than SceneNode. Both pointers
        // are set here, thanks to the check and the skip above.
        EXPECT_EQ(typeid(*ours), typeid(*engines)) << kind;
    }
}

TEST(GameSceneNodes, GameRecordIsMadeOnceAndOtherUserDataIsReleased)
{
    jrx::SceneNode node;
    // The record is kept in the node's user data: the first call makes it with zeroed fields and
    // later calls find it there.
    SNodeGameData* record = GetNodeGameData(&node);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->visionClass, 0);
    EXPECT_EQ(record->flags, 0);
    EXPECT_EQ(record->owner, nullptr);
    EXPECT_EQ(node.GetUserDataSize(), kNodeGameDataSize);
    record->visionClass = 2;
    EXPECT_EQ(GetNodeGameData(&node), record) << "the same record again";
    // The 2 written above is still there, so a later call does not reset the record.
    EXPECT_EQ(GetNodeGameData(&node)->visionClass, 2);

    // Four letters and the closing zero make 5 bytes, which are not to be taken for a game record.
    const char other[5] = "abcd";
    struct SCase {
        const char* what;
        bool bytes;
    } cases[] = {{"bytes of another size", true}, {"a plain word", false}};
    for (const SCase& c : cases) {
        jrx::SceneNode holder;
        if (c.bytes)
            holder.SetUserBytes(other, 5);
        else
            holder.SetUserData(42);
        // Foreign data is not only refused but dropped: the call returns null and leaves the node
        // with neither a word nor bytes.
        EXPECT_EQ(GetNodeGameData(&holder), nullptr) << c.what;
        EXPECT_EQ(holder.GetUserData(), 0) << c.what;
        EXPECT_EQ(holder.GetUserDataSize(), 0) << c.what;
    }
    EXPECT_EQ(GetNodeGameData(nullptr), nullptr);
}

TEST(GameSceneNodes, PassBitsAndExclusion)
{
    jrx::SceneNode node;
    // The mask is set to 0 first, so the result does not depend on what a new node starts with.
    // Bit 3 makes it 8, bit 0 makes it 9, and taking bit 3 away leaves 1.
    node.SetVisiblePassMask(0);
    SetNodePassBit(&node, 3, true);
    SetNodePassBit(&node, 0, true);
    SetNodePassBit(&node, 3, false);
    EXPECT_EQ(node.GetVisiblePassMask(), 1u);
    EXPECT_FALSE(IsNodeExcluded(&node));
    node.SetFlags(jrx::SceneNode::kNeverDrawn, true, false);
    EXPECT_TRUE(IsNodeExcluded(&node));
    // With the flag off again, the last check rests on the merged state alone: either of the two
    // is enough to exclude a node.
    node.SetFlags(jrx::SceneNode::kNeverDrawn, false, false);
    node.SetMerged(true);
    EXPECT_TRUE(IsNodeExcluded(&node));
}

}  // namespace
}  // namespace scene_test
