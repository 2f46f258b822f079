#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/video/TheoraClipEncoder.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "jrxkit/core/video/VideoSourceManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "jrxkit/multimedia/sound/SoundStream.h"
#include "platform/window/HiddenGLContext.h"

using jrx::STexDesc;
using jrx::TexAnimBasic;
using jrx::TexAnimVideoOgg;

namespace {

constexpr int kFrames = 5;
constexpr int kFps = 25;

// Luma of frame k: each frame is one flat grey, told apart by its level.
uint8_t LumaOf(int k) { return uint8_t(40 + 40 * k); }

// A 16 x 16 Theora video of kFrames flat frames at kFps in an Ogg file.
std::vector<uint8_t> EncodeVideo()
{
    jrx::STheoraClip clip;
    clip.fps = kFps;
    clip.frames = kFrames;
    return jrx::EncodeTheoraClip(
        clip, [](int k, std::vector<uint8_t>& y, auto&, auto&) { std::fill(y.begin(), y.end(), LumaOf(k)); });
}

// Two seconds of 8-bit mono PCM at 8,000 Hz in a WAV file: it plays on
// through every step of a test.
std::string TuneWav()
{
    constexpr uint32_t kBytes = 16000;
    const auto put32 = [](std::string& out, uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(char(value >> (8 * i)));
    };
    std::string wav = "RIFF";
    put32(wav, 36 + kBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    wav += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
    put32(wav, 8000);
    put32(wav, 8000);
    wav += std::string("\x01\x00\x08\x00", 4);  // 1 byte a frame, 8 bits
    wav += "data";
    put32(wav, kBytes);
    for (uint32_t i = 0; i < kBytes; ++i) wav.push_back(char(128 + (i % 64) - 32));
    return wav;
}

std::string Description(const char* ogg, const char* extra = "")
{
    return std::string("VIDEO_ANIMATION \"v\"\n  OGG_FILE \"") + ogg + "\"\n" + extra +
           "  TEXTURE_OPTIONS WIDTH 16 HEIGHT 16 FORMAT RGB8 END_OF_TEXTURE_OPTIONS\n"
           "END_OF_VIDEO_ANIMATION\n";
}

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        tm.Init(nullptr, 0);
        animations.SetVideoClock(&clock);
        const std::vector<uint8_t> ogg = EncodeVideo();
        ASSERT_GT(ogg.size(), 100u);
        clipBytes = int64_t(ogg.size());
        ASSERT_TRUE(files.Write("clip.ogv", ogg.data(), ogg.size()));
        ASSERT_TRUE(files.Write("cut.ogv", ogg.data(), 200));  // headers cut short
        const std::string noise(40000, 'x');
        ASSERT_TRUE(files.Write("noise.ogv", noise));
    }
    TexAnimVideoOgg* Video(const char* name, const std::string& text)
    {
        files.Write(name, text);
        STexDesc desc(&tm);
        desc.fileName = name;
        return static_cast<TexAnimVideoOgg*>(animations.GetAnimationForDesc(desc, false));
    }
    // Grey level of the texture's first pixel (blue byte).
    int Pixel(const TexAnimBasic* video)
    {
        jrx::RawImageBase* image = tm.GetImage(video->GetTextureHandle());
        return image && image->data ? image->data[0] : -1;
    }
    // The level a converted luma shows as (studio range).
    static int Grey(int luma) { return ((luma - 16) * 19077 + 8192) >> 14; }
    void Step(TexAnimVideoOgg* video, int ms)
    {
        ASSERT_TRUE(video->WaitDecoderIdle(10000));
        clock.Advance(ms);
        video->Update(10);
    }

    // An application whose main window's GUI manager holds a sound engine
    // (none: a program without sound).
    void MakeMainWindow(bool withSound)
    {
        app = std::make_unique<BasicApp>(nullptr, "");
        auto* gui = new CGUIWndManager;
        if (!withSound) gui->SetSoundEngine(nullptr);
        mainWindow = std::make_unique<DesktopWnd>(gui, nullptr, nullptr, 16, 16);
        app->SetActiveWindow(mainWindow.get());
        gl.MakeCurrent();  // the main window has no context of its own here
    }

    plat::HiddenGLContext gl{16, 16};
    jrx::CTextureManager tm{false, false, 1};
    int64_t clipBytes = 0;
    plat::ManualClock clock{100000};
    // The main window's sound Engine().
    CNewSoundEngine& Engine() const { return *mainWindow->GetSoundEngine(); }

    std::unique_ptr<BasicApp> app;
    // Before the animations: videos release their sound when deleted.
    std::unique_ptr<DesktopWnd> mainWindow;
    jrx::TexAnimManager animations{&tm};
    render_test::FolderFixture files;
};

TEST_F(VideoTest, PlaysEachFrameAtItsTimeThenPausesAndClearsAfterStop)
{
    TexAnimVideoOgg* video = Video("a.video", Description("clip.ogv", "  CLEAR_AFTER_STOP\n"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetKind(), TexAnimBasic::kVideo);
    EXPECT_EQ(Pixel(video), 0);
    video->Play();
    ASSERT_TRUE(video->IsPlaying());
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(0)), 3);  // first frame shown at once

    Step(video, 0);  // the clock starts here
    ASSERT_TRUE(video->WaitDecoderIdle(10000));
    const float next = video->GetPosition();
    const int nextMs = int(next * 1000 + 0.5f);
    Step(video, nextMs - 1);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(0)), 3);  // not yet
    Step(video, 1);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(1)), 3);

    // Paused for 3 seconds: nothing moves, and the video continues at the
    // same video time.
    video->Pause();
    EXPECT_FALSE(video->IsPlaying());
    Step(video, 3000);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(1)), 3);
    video->Play();
    EXPECT_TRUE(video->IsPlaying());
    Step(video, 1000 / kFps - 1);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(1)), 3);
    Step(video, 1);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(2)), 3);

    // A jump of 5 seconds does not advance the video clock.
    Step(video, 5000);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(2)), 3);

    // Run to the end: it stops and the texture turns black.
    for (int i = 0; i < 20 && video->IsPlaying(); ++i) Step(video, 1000 / kFps);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(Pixel(video), 0);
}

TEST_F(VideoTest, LoopingVideoStartsOverWithTheFirstFrame)
{
    TexAnimVideoOgg* video = Video("loop.video", Description("clip.ogv", "  LOOP 1\n  BUFFER\n"));
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsLooping());
    video->Play();
    int seenLast = 0, restarted = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = Pixel(video);
        Step(video, 1000 / kFps);
        if (std::abs(Pixel(video) - Grey(LumaOf(kFrames - 1))) <= 3) seenLast = 1;
        if (seenLast && std::abs(before - Grey(LumaOf(kFrames - 1))) <= 3 &&
            std::abs(Pixel(video) - Grey(LumaOf(0))) <= 3)
            ++restarted;
        EXPECT_TRUE(video->IsPlaying());
    }
    EXPECT_GE(restarted, 2);
    EXPECT_EQ(animations.GetVideoSources()->GetBytesInUse(), clipBytes);
}

TEST_F(VideoTest, RestartRestoresTheHeadersOfBufferedVideosAndReadsThemForPlainOnes)
{
    jrx::CVideoSourceManager* sources = animations.GetVideoSources();
    for (const bool buffered : {true, false}) {
        SCOPED_TRACE(buffered ? "buffered" : "plain");
        TexAnimVideoOgg* video = Video(buffered ? "restart_b.video" : "restart_p.video",
                                       Description("clip.ogv", buffered ? "  BUFFER\n" : ""));
        ASSERT_NE(video, nullptr);
        const int slot = video->GetStreamSlot();
        video->Play();
        EXPECT_EQ(video->GetHeaderSearches(), 1);
        EXPECT_EQ(sources->HasSnapshot(slot), buffered);
        Step(video, 0);
        ASSERT_TRUE(video->WaitDecoderIdle(10000));
        const float secondTime = video->GetPosition();  // the decoder waits with the second frame
        Step(video, int(secondTime * 1000 + 0.5f));
        EXPECT_NEAR(Pixel(video), Grey(LumaOf(1)), 3);

        video->Stop();
        EXPECT_FALSE(video->IsPlaying());
        EXPECT_EQ(sources->GetReadPosition(slot), 0);
        video->Play();
        ASSERT_TRUE(video->IsPlaying());
        if (buffered) {
            // Restored: no search, and the source continues where the
            // snapshot left it (the clip fits in the parser's first read).
            EXPECT_EQ(video->GetHeaderSearches(), 1);
            ASSERT_NE(sources->GetSnapshot(slot), nullptr);
            EXPECT_EQ(sources->GetReadPosition(slot), sources->GetSnapshot(slot)->GetReadPosition());
        } else {
            EXPECT_EQ(video->GetHeaderSearches(), 2);
        }
        // The frames and their times are those of the first playback.
        EXPECT_NEAR(Pixel(video), Grey(LumaOf(0)), 3);
        Step(video, 0);
        ASSERT_TRUE(video->WaitDecoderIdle(10000));
        EXPECT_FLOAT_EQ(video->GetPosition(), secondTime);
        Step(video, int(secondTime * 1000 + 0.5f) - 1);
        EXPECT_NEAR(Pixel(video), Grey(LumaOf(0)), 3);
        Step(video, 1);
        EXPECT_NEAR(Pixel(video), Grey(LumaOf(1)), 3);
        TexAnimBasic* base = video;
        animations.ReleaseAnimation(&base);
    }
}

TEST_F(VideoTest, BufferedVideosOfOneFileShareOneSnapshot)
{
    jrx::CVideoSourceManager* sources = animations.GetVideoSources();
    TexAnimVideoOgg* first = Video("share1.video", Description("clip.ogv", "  BUFFER\n"));
    TexAnimVideoOgg* second = Video("share2.video", Description("clip.ogv", "  BUFFER\n"));
    ASSERT_TRUE(first && second);
    first->Play();
    const jrx::CVideoHeaderSnapshot* snapshot = sources->GetSnapshot(first->GetStreamSlot());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(sources->GetSnapshot(second->GetStreamSlot()), snapshot);
    // The second reads its own headers once, keeps the first's snapshot and
    // restarts from it.
    second->Play();
    EXPECT_EQ(second->GetHeaderSearches(), 1);
    EXPECT_EQ(sources->GetSnapshot(second->GetStreamSlot()), snapshot);
    second->Stop();
    second->Play();
    EXPECT_EQ(second->GetHeaderSearches(), 1);
    EXPECT_NEAR(Pixel(second), Grey(LumaOf(0)), 3);
    // Restored over the live states of a playing video as well.
    first->Stop();
    first->Play();
    EXPECT_EQ(first->GetHeaderSearches(), 1);
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(VideoTest, SoundPlaysFromTheFirstTakenFrameUntilStopOrTheEngineStops)
{
    ASSERT_TRUE(files.Write("tune.wav", TuneWav()));
    MakeMainWindow(true);
    ASSERT_TRUE(Engine().Start());
    TexAnimVideoOgg* video =
        Video("sound.video", Description("clip.ogv", "  AUDIO_FILE \"tune.wav\"\n  AUDIO_GAIN_RATIO 0.5\n"));
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->IsAudioEnabled());
    jrx::CVideoSourceManager* sources = animations.GetVideoSources();
    EXPECT_EQ(sources->GetSoundStream(), nullptr);  // made on first use

    video->Play();
    jrx::CSoundStream* player = sources->GetSoundStream();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetEngine(), &Engine());
    const int stream = video->GetAudioStream();
    const int source = video->GetAudioSource();
    EXPECT_NE(stream, 0);
    EXPECT_TRUE(Engine().IsValidSource(source));
    EXPECT_FLOAT_EQ(Engine().GetSourceGain(source), 0.5f);
    // The first frame is shown at Start; the sound waits for the next one
    // to be taken at its time.
    Step(video, 0);
    ASSERT_TRUE(video->WaitDecoderIdle(10000));
    const int nextMs = int(video->GetPosition() * 1000 + 0.5f);
    Step(video, nextMs - 1);
    EXPECT_FALSE(player->IsStreamPlaying(stream));
    Step(video, 1);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(1)), 3);
    EXPECT_TRUE(player->IsStreamPlaying(stream));
    EXPECT_TRUE(Engine().IsSourceActive(source));  // OpenAL plays it

    video->Stop();
    EXPECT_EQ(player->GetRingPosition(stream), -1);  // the stream is released
    EXPECT_FALSE(Engine().IsValidSource(source));

    // A new playback makes a new stream; the engine stopping takes it away
    // while the picture plays on, silent.
    video->Play();
    const int again = video->GetAudioStream();
    const int againSource = video->GetAudioSource();
    EXPECT_NE(again, stream);
    Step(video, 0);
    Step(video, nextMs);
    ASSERT_TRUE(player->IsStreamPlaying(again));
    Engine().Stop();
    EXPECT_EQ(player->GetRingPosition(again), -1);
    EXPECT_FALSE(Engine().IsValidSource(againSource));
    EXPECT_EQ(video->GetAudioStream(), 0);
    EXPECT_TRUE(video->IsPlaying());
    Step(video, nextMs);
    EXPECT_NEAR(Pixel(video), Grey(LumaOf(2)), 3);
    video->Stop();
    // While the engine is stopped a new playback has no sound; it comes back
    // with the Engine().
    video->Play();
    EXPECT_EQ(video->GetAudioStream(), 0);
    video->Stop();
    ASSERT_TRUE(Engine().Start());
    video->Play();
    EXPECT_NE(player->GetRingPosition(video->GetAudioStream()), -1);
    video->Stop();

    // The player goes with the last stream slot.
    TexAnimBasic* base = video;
    animations.ReleaseAnimation(&base);
    EXPECT_EQ(sources->GetSoundStream(), nullptr);
}

TEST_F(VideoTest, SoundStaysOffWithoutAStartedEngine)
{
    ASSERT_TRUE(files.Write("tune.ogg", "OggS"));
    for (const bool withEngine : {false, true}) {
        SCOPED_TRACE(withEngine ? "engine not started" : "no engine");
        MakeMainWindow(withEngine);
        TexAnimVideoOgg* video = Video("mute.video", Description("clip.ogv", "  AUDIO_FILE \"tune.ogg\"\n"));
        ASSERT_NE(video, nullptr);
        EXPECT_FALSE(video->IsAudioEnabled());
        video->Play();
        EXPECT_TRUE(video->IsPlaying());
        EXPECT_EQ(animations.GetVideoSources()->GetSoundStream(), nullptr);
        TexAnimBasic* base = video;
        animations.ReleaseAnimation(&base);
    }
}

TEST_F(VideoTest, FilesWithoutAPlayableStreamDoNotPlayOrHang)
{
    for (const char* ogg : {"noise.ogv", "cut.ogv", "missing.ogv"}) {
        for (const char* extra : {"", "  BUFFER\n"}) {
            SCOPED_TRACE(std::string(ogg) + extra);
            TexAnimVideoOgg* video = Video("bad.video", Description(ogg, extra));
            ASSERT_NE(video, nullptr);  // the description itself is fine
            video->Play();
            EXPECT_FALSE(video->IsPlaying());
            video->Update(10);
            EXPECT_EQ(Pixel(video), 0);
            TexAnimBasic* base = video;
            animations.ReleaseAnimation(&base);
        }
    }
}

TEST_F(VideoTest, FramesTheTextureCannotHoldDoNotPlay)
{
    auto grey = [](int, std::vector<uint8_t>& y, auto&, auto&) { std::fill(y.begin(), y.end(), 100); };
    jrx::STheoraClip large;
    large.width = large.height = 32;
    large.frames = 2;
    const std::vector<uint8_t> big = jrx::EncodeTheoraClip(large, grey);
    ASSERT_TRUE(files.Write("big.ogv", big.data(), big.size()));
    // A 16 x 16 picture in an encoded frame four blocks wide: the first page
    // holds the identification header alone, whose bytes 10-11 give the
    // frame width in blocks.
    std::vector<uint8_t> padded = EncodeVideo();
    ogg_page page;
    page.header = padded.data();
    page.header_len = 27 + padded[26];
    page.body = padded.data() + page.header_len;
    page.body_len = padded[27];
    ASSERT_EQ(padded[26], 1);
    ASSERT_EQ(page.body[11], 1);
    page.body[11] = 4;
    ogg_page_checksum_set(&page);
    ASSERT_TRUE(files.Write("padded.ogv", padded.data(), padded.size()));
    for (const char* ogg : {"big.ogv", "padded.ogv"}) {
        SCOPED_TRACE(ogg);
        TexAnimVideoOgg* video = Video("frame.video", Description(ogg));
        ASSERT_NE(video, nullptr);
        video->Play();
        EXPECT_FALSE(video->IsPlaying());
        EXPECT_EQ(Pixel(video), 0);
        TexAnimBasic* base = video;
        animations.ReleaseAnimation(&base);
    }
}

TEST_F(VideoTest, StartingAPlayingVideoWithNoFrameLeftLetsItEnd)
{
    // Two frames: after Play the first is shown and the second waits.
    jrx::STheoraClip clip;
    clip.frames = 2;
    const std::vector<uint8_t> two = jrx::EncodeTheoraClip(
        clip, [](int k, std::vector<uint8_t>& y, auto&, auto&) { std::fill(y.begin(), y.end(), LumaOf(k)); });
    ASSERT_TRUE(files.Write("two.ogv", two.data(), two.size()));
    for (const char* extra : {"", "  BUFFER\n"}) {
        SCOPED_TRACE(extra);
        TexAnimVideoOgg* video = Video("two.video", Description("two.ogv", extra));
        ASSERT_NE(video, nullptr);
        video->Play();
        ASSERT_TRUE(video->WaitDecoderIdle(10000));
        // Drops the waiting frame and finds none after it: the decoder must
        // still see that the data is over.
        video->Start();
        EXPECT_TRUE(video->WaitDecoderIdle(10000));
        video->Update(10);
        EXPECT_FALSE(video->IsPlaying());
        TexAnimBasic* base = video;
        animations.ReleaseAnimation(&base);
    }
}

TEST_F(VideoTest, DescriptionReader)
{
    struct SCase {
        const char* text;
        int result;
    };
    const SCase cases[] = {
        {"VIDEO_ANIMATION \"v\" OGG_FILE \"clip.ogv\" PRELOAD END_OF_VIDEO_ANIMATION", -1},
        {"VIDEO_ANIMATION \"v\" TEXTURE_OPTIONS FORMAT RGB16 END_OF_TEXTURE_OPTIONS END_OF_VIDEO_ANIMATION", -1},
        {"VIDEO_ANIMATION \"v\" TEXTURE_OPTIONS DEPTH 3 END_OF_TEXTURE_OPTIONS END_OF_VIDEO_ANIMATION", -1},
        {"TEXTURE \"v\" END_OF_VIDEO_ANIMATION", -1},
        {"VIDEO_ANIMATION \"v\" OGG_FILE \"clip.ogv\"", -1},
        {"VIDEO_ANIMATION \"v\" OGG_FILE \"clip.ogv\" AUDIO_FILE \"s.ogg\" AUDIO_GAIN_RATIO 0.5 LOOP 2 "
         "TEXTURE_OPTIONS WIDTH 32 HEIGHT 8 FORMAT RGBA8 SHARED_TEXTURE \"shared_v\" END_OF_TEXTURE_OPTIONS "
         "END_OF_VIDEO_ANIMATION",
         0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        TexAnimVideoOgg video(&animations, animations.GetVideoSources(), &clock);
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(c.text, int(std::strlen(c.text))));
        ASSERT_TRUE(s);
        EXPECT_EQ(video.ReadFile(*s), c.result);
        if (c.result == 0) {
            EXPECT_EQ(video.GetOggFileName(), "clip.ogv");
            EXPECT_EQ(video.GetAudioFileName(), "s.ogg");
            EXPECT_FALSE(video.IsAudioEnabled());  // no sound engine runs
            EXPECT_FLOAT_EQ(video.GetAudioGain(), 0.5f);
            EXPECT_FALSE(video.IsLooping());  // only 1 loops
            EXPECT_EQ(video.GetWidth(), 32);
            EXPECT_EQ(video.GetHeight(), 8);
            EXPECT_EQ(video.GetTextureFormat(), uint32_t(GL_RGBA8));
            ASSERT_GE(video.GetTextureHandle(), 0);
            // A second video naming the same shared texture draws into it.
            TexAnimVideoOgg other(&animations, animations.GetVideoSources(), &clock);
            std::unique_ptr<jrx::CLoadStream> again(
                jrx::CLoadStream::CreateLoadStream(c.text, int(std::strlen(c.text))));
            ASSERT_EQ(other.ReadFile(*again), 0);
            EXPECT_EQ(other.GetTextureHandle(), video.GetTextureHandle());
        }
    }
    // ".video" in any case is the video kind; a failing description gives null.
    files.Write("ok.VIDEO", Description("clip.ogv"));
    STexDesc desc(&tm);
    desc.fileName = "ok.VIDEO";
    TexAnimBasic* video = animations.GetAnimationForDesc(desc, false);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetKind(), TexAnimBasic::kVideo);
    files.Write("pre.video", "VIDEO_ANIMATION \"v\" PRELOAD END_OF_VIDEO_ANIMATION");
    desc.fileName = "pre.video";
    EXPECT_EQ(animations.GetAnimationForDesc(desc, false), nullptr);
}

}  // namespace
