/*
 * Tests texture animations from their description down to the GL state they set. The animation
 * manager turns a description into a still image or a script of frames, shares equal ones by
 * reference count, and moves them by real time or game time, while unbound ones are placed by
 * hand. The fixture supplies a GL context, three one-colour images and a counter that the test
 * moves itself, so no result depends on how fast the machine runs. Textures are counted separately
 * in the texture manager, and some tests check both counts.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "jrxkit/core/render/textures/TexAnimImage.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TexAnimScript.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/timers/Timer.h"
#include "platform/window/HiddenGLContext.h"

using jrx::STexDesc;
using jrx::TexAnimBasic;
using jrx::TexAnimScript;

namespace {

// A performance counter that only moves when told to.
class FakeCounter : public jrx::IPerfCounter {
public:
    int64_t Count() const override { return count; }
    // At 1000 counts a second one count is one millisecond, so tests can set count directly in
    // milliseconds.
    int64_t Frequency() const override { return 1000; }
    int64_t count = 0;
};

// A format text: %d takes the loop flag and %s the time binding, which may be left out. The frames
// last 100, 200 and 300 ms, so they begin at 0, 100 and 300 and the whole runs 600 ms.
const char* const kThreeFrames =
    "TEX_ANIMATION \"three\"\n"
    "  LOOP %d\n"
    "  %s\n"
    "  TEX_ANIMATION_DATA\n"
    "    T_FRAME 100 TEXTURE FILE_NAME \"rt_f0.tga\" END_OF_TEXTURE\n"
    "    T_FRAME 200 TEXTURE FILE_NAME \"rt_f1.tga\" END_OF_TEXTURE\n"
    "    T_FRAME 300 TEXTURE FILE_NAME \"rt_f2.tga\" END_OF_TEXTURE\n"
    "  END_OF_TEX_ANIMATION_DATA\n"
    "END_OF_TEX_ANIMATION\n";

// The order of the fields matters: the timer gets a pointer to the counter, and the animation
// manager gets pointers to the texture manager and the timer. Being declared later, the users are
// also destroyed before what they point to.
class TexAnimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        tm.Init(nullptr, 0);
        // WriteTga takes blue, green, red, so the three files are red, green and blue in that
        // order.
        ASSERT_TRUE(files.WriteTga("rt_f0.tga", 0, 0, 255));
        ASSERT_TRUE(files.WriteTga("rt_f1.tga", 0, 255, 0));
        ASSERT_TRUE(files.WriteTga("rt_f2.tga", 255, 0, 0));
    }
    // Fills in the script text, writes it under the given name and asks the manager for a shared
    // animation of that file. Since equal descriptions are shared, each test uses a name of its
    // own. The result is null when the script is refused.
    TexAnimBasic* Script(const char* name, int loop, const char* binding)
    {
        char text[1024];
        std::snprintf(text, sizeof text, kThreeFrames, loop, binding);
        files.Write(name, text);
        STexDesc desc(&tm);
        desc.fileName = name;
        return animations.GetAnimationForDesc(desc, true);
    }
    // The cast is unchecked, so the caller must pass a script and not an image animation.
    int FrameOf(const TexAnimBasic* script) { return static_cast<const TexAnimScript*>(script)->GetCurrentFrame(); }

    plat::HiddenGLContext gl{16, 16};
    render_test::FolderFixture files;
    jrx::CTextureManager tm{false, false, 1};
    FakeCounter counter;
    jrx::CTimer guiTimers{&counter};
    jrx::TexAnimManager animations{&tm, &guiTimers};
};

}  // namespace

TEST_F(TexAnimTest, RealTimeScriptShowsEachFrameForItsDuration)
{
    TexAnimBasic* script = Script("rt_three.anim", 0, "BIND_TO_REAL_TIME");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetKind(), TexAnimBasic::kScript);
    EXPECT_FLOAT_EQ(script->GetLength(), 600.0f);
    const auto* s = static_cast<const TexAnimScript*>(script);
    const int frame1Texture = s->GetFrame(1)->GetTextureHandle();
    int shownFrom = -1, shownUntil = -1;
    // One call moves the scripts by 10 ms, so ms is the script's time after the call. The script
    // runs without a call to Start, as it is bound to real time.
    for (int ms = 10; ms <= 600; ms += 10) {
        animations.AdvanceRealTime();
        if (FrameOf(script) == 1 && shownFrom < 0) shownFrom = ms;
        if (FrameOf(script) == 2 && shownUntil < 0) shownUntil = ms;
        if (FrameOf(script) == 1) {
            EXPECT_EQ(script->GetTextureHandle(), frame1Texture);
        }
    }
    // Frame 1 appears at 100 and gives way at 300: the moment a frame's time is used up already
    // belongs to the next one.
    EXPECT_EQ(shownFrom, 100);
    EXPECT_EQ(shownUntil, 300);
    // Not looping: the last frame ends the script, which rewinds.
    EXPECT_FALSE(script->IsPlaying());
    EXPECT_EQ(FrameOf(script), 0);
}

TEST_F(TexAnimTest, LoopingScriptWrapsAndTheTimerCatchesUp)
{
    TexAnimBasic* script = Script("rt_loop.anim", 1, "BIND_TO_REAL_TIME");
    ASSERT_NE(script, nullptr);
    // The first Elapsed sets the timer's starting point at count 0, so that the next one reports
    // the full 605.
    counter.count = 0;
    guiTimers.Elapsed();
    // One long frame of 605 ms: the 10 ms timer catches up with 60 firings
    // (it fires only while more than 10 ms are left over).
    counter.count = 605;
    guiTimers.Advance(guiTimers.Elapsed());
    EXPECT_TRUE(script->IsPlaying());
    // The 60 firings cover 600 ms, exactly one run, and the script is back at its start. This call
    // brings it to 10 ms, still in frame 0.
    animations.AdvanceRealTime();
    EXPECT_EQ(FrameOf(script), 0);
    // Ten more steps reach 110 ms, past the 100 ms of frame 0.
    for (int i = 0; i < 10; ++i) animations.AdvanceRealTime();
    EXPECT_EQ(FrameOf(script), 1);
}

TEST_F(TexAnimTest, GameTimeAndUnboundScripts)
{
    TexAnimBasic* game = Script("rt_game.anim", 0, "BIND_TO_GAME_TIME");
    ASSERT_NE(game, nullptr);
    // These 300 ms would have taken a script bound to real time to frame 2.
    for (int i = 0; i < 30; ++i) animations.AdvanceRealTime();
    EXPECT_EQ(FrameOf(game), 0);  // paused game: nothing moves
    // A single step may be of any size: 150 ms skips past the end of frame 0 and lands in frame 1.
    animations.AdvanceGameTime(150.0f);
    EXPECT_EQ(FrameOf(game), 1);

    TexAnimBasic* unbound = Script("rt_free.anim", 0, "");
    ASSERT_NE(unbound, nullptr);
    // For an unbound script the position is a fraction spread over the frame numbers and not over
    // their durations. The results fit position times the last index, 2, rounded down: 0.99 gives
    // 1.98 and so frame 1, and 1.0 gives frame 2. The 7.0 is out of range and shows frame 0.
    struct Case {
        float position;
        int frame;
    } cases[] = {{0.5f, 1}, {0.99f, 1}, {1.0f, 2}, {0.0f, 0}, {7.0f, 0}};
    for (const Case& c : cases) {
        unbound->SetPosition(c.position);
        EXPECT_EQ(FrameOf(unbound), c.frame) << c.position;
    }
    // The new length is split evenly. Frame 2 gets 40 / 3, where keeping its old share of 300 in
    // 600 would give 20.
    unbound->SetLength(40.0f);
    EXPECT_FLOAT_EQ(static_cast<TexAnimScript*>(unbound)->GetFrame(2)->GetLength(), 40.0f / 3.0f);
}

TEST_F(TexAnimTest, ImageAnimationClockAndSharing)
{
    STexDesc desc(&tm);
    desc.fileName = "rt_f0.tga";
    TexAnimBasic* a = animations.GetAnimationForDesc(desc, true);
    TexAnimBasic* b = animations.GetAnimationForDesc(desc, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 2);
    // Passing false gives an animation of its own, kept in the unshared list even though a shared
    // one with the same description exists.
    TexAnimBasic* own = animations.GetAnimationForDesc(desc, false);
    EXPECT_NE(own, a);
    const int handle = a->GetTextureHandle();
    EXPECT_EQ(tm.GetTexture(handle)->refCount, 2);  // the unshared one holds the same texture

    a->Start();
    // Ten updates of 10 ms make 100 ms, by which time the image's clock has run out, stopped and
    // gone back to 0.
    for (int i = 0; i < 10; ++i) a->Update(10.0f);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->GetPosition(), 0.0f);
    a->SetTimeBinding(false, false);
    a->SetPosition(80.0f);
    // A position must stay below the length. Shortening to 50 while at 80 therefore moves it to
    // the largest float under 50 and not to 50 itself.
    a->SetLength(50.0f);
    EXPECT_LT(a->GetPosition(), 50.0f);
    EXPECT_EQ(a->GetPosition(), std::nextafter(50.0f, 0.0f));

    // Releasing clears the caller's pointer. One of two references is left, so the shared entry
    // stays.
    animations.ReleaseAnimation(&b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(animations.GetShared().size(), 1u);
    // A copy is released so that the cleared pointer is not a, which keeps the old address and is
    // not used again.
    TexAnimBasic* last = a;
    animations.ReleaseAnimation(&last);
    EXPECT_TRUE(animations.GetShared().empty());
    // The remaining texture reference belongs to the unshared animation.
    EXPECT_EQ(tm.GetTexture(handle)->refCount, 1);
    TexAnimBasic* none = nullptr;
    animations.ReleaseAnimation(&none);
    animations.ReleaseAnimation(&own);
    EXPECT_TRUE(animations.GetUnshared().empty());
}

TEST_F(TexAnimTest, UnknownKindsAndBrokenScriptsGiveNothing)
{
    // The names cover unknown and absent file types, a file that does not exist, a script cut off
    // in mid frame and a complete script without frames.
    const char* names[] = {"rt_f0.bmp", "rt_f0", "", "rt_missing.tga", "rt_broken.anim", "rt_empty.anim"};
    files.Write("rt_broken.anim", "TEX_ANIMATION \"x\" TEX_ANIMATION_DATA T_FRAME 10 TEXTURE FILE_NAME");
    files.Write("rt_empty.anim",
                "TEX_ANIMATION \"x\" TEX_ANIMATION_DATA END_OF_TEX_ANIMATION_DATA END_OF_TEX_ANIMATION");
    for (const char* name : names) {
        STexDesc desc(&tm);
        desc.fileName = name;
        EXPECT_EQ(animations.GetAnimationForDesc(desc, true), nullptr) << name;
    }
    // A refused description must not leave an entry behind, or a later request could be handed a
    // half-made animation.
    EXPECT_TRUE(animations.GetShared().empty());
}

TEST_F(TexAnimTest, ScriptWrittenAndReadBack)
{
    TexAnimBasic* script = Script("rt_save.anim", 1, "BIND_TO_REAL_TIME");
    ASSERT_NE(script, nullptr);
    jrx::CMemSaveStream out(false);
    static_cast<TexAnimScript*>(script)->WriteScript(out);
    // The text is built from buffer and size together, so it does not depend on a terminating
    // zero.
    const std::string text(out.GetBuffer(), out.GetSize());
    // This script is made outside the manager but gets its frames from it. As a local it is
    // destroyed before the fixture's manager.
    TexAnimScript back(&animations);
    std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
    ASSERT_EQ(back.ReadScript(*in), 0) << text;
    EXPECT_TRUE(back.GetLoop());
    EXPECT_TRUE(back.IsBoundToRealTime());
    ASSERT_EQ(back.GetFrameCount(), 3);
    EXPECT_FLOAT_EQ(back.GetLength(), 600.0f);
    // Equal frame descriptions share their animations with the original.
    EXPECT_EQ(back.GetFrame(2), static_cast<TexAnimScript*>(script)->GetFrame(2));
}

TEST_F(TexAnimTest, ApplyTextureSetsOnlyWhatTheDescriptionAsks)
{
    STexDesc desc(&tm);
    desc.fileName = "rt_f1.tga";
    desc.envMode = 0;
    TexAnimBasic* plain = animations.GetAnimationForDesc(desc, true);
    ASSERT_NE(plain, nullptr);
    // Set to something else first, so that GL_REPLACE below can have come from ApplyTexture alone.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    animations.ApplyTexture(plain);
    GLint mode = 0, bound = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_EQ(unsigned(bound), tm.GetGLName(plain->GetTextureHandle()));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    animations.UnapplyTexture(plain);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    // Colour, matrix and generation are set and undone.
    desc.envMode = 5;
    desc.combiner = std::make_unique<jrx::SCombinerSetup>();
    desc.combiner->combineRGB = GL_ADD;
    desc.envColour = {0.5f, 0, 0, 1};
    // Index 1 is the T coordinate, matching GL_TEXTURE_GEN_T below, and its plane sits at the same
    // index.
    desc.texGen[1] = 2;
    desc.planes[1] = std::make_unique<jrx::SPlane>(jrx::SPlane{0, 1, 0, 0});
    desc.texMatrix = std::make_unique<jrx::STexMatrix>(jrx::STexMatrix{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    TexAnimBasic* full = animations.GetAnimationForDesc(desc, true);
    ASSERT_NE(full, nullptr);
    animations.ApplyTexture(full);
    // The arrays start at zero, and the first reading must happen while the texture is applied,
    // because UnapplyTexture takes these settings back.
    GLint combine = 0;
    GLfloat colour[4] = {}, matrix[16] = {};
    glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, &combine);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    EXPECT_EQ(combine, GL_ADD);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    EXPECT_FLOAT_EQ(matrix[0], 2.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    animations.UnapplyTexture(full);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    // A zero colour and an identity matrix are GL's own defaults, so nothing leaks into the next
    // texture drawn.
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_FLOAT_EQ(matrix[0], 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
