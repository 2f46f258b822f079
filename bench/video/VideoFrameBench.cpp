// One frame of a 640x480 Theora video at 30 frames per second through the
// video texture: the decoder thread's decoding of the frame, the main
// thread's conversion into the texture's memory and the upload at the next
// bind. Each iteration is one frame; the counters give the mean cost per
// frame in milliseconds, split into the decoder thread's part and the main
// thread's parts (convert, upload), and the whole as a percentage of the
// 33.3 ms that one frame may take at 30 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/video/TheoraClipEncoder.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "platform/window/HiddenGLContext.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 30;
constexpr int kFrames = 100;
constexpr int kMeasuredFrames = kFrames - 10;
constexpr double kFrameBudgetMs = 1000.0 / kFps;

// Frame k: moving diagonal luma bands with a fine texture and a bright
// square crossing them, and slowly shifting chroma, so that every frame has
// motion and detail to decode.
void FillFrame(int k, std::vector<uint8_t>& y, std::vector<uint8_t>& u, std::vector<uint8_t>& v)
{
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col) {
            const bool inSquare = std::abs(col - (80 + 4 * k)) < 48 && std::abs(row - (120 + 2 * k)) < 48;
            y[size_t(row) * kWidth + col] =
                inSquare ? 230 : uint8_t(16 + (col + row + 3 * k) % 200 + ((col ^ row) & 15));
        }
    for (int row = 0; row < kHeight / 2; ++row)
        for (int col = 0; col < kWidth / 2; ++col) {
            u[size_t(row) * (kWidth / 2) + col] = uint8_t(64 + (col + k) % 128);
            v[size_t(row) * (kWidth / 2) + col] = uint8_t(64 + (row + 2 * k) % 128);
        }
}

std::vector<uint8_t> EncodeClip()
{
    jrx::STheoraClip clip;
    clip.width = kWidth;
    clip.height = kHeight;
    clip.fps = kFps;
    clip.frames = kFrames;
    clip.quality = 48;
    clip.serial = 4321;
    clip.pagePerPacket = false;
    return jrx::EncodeTheoraClip(clip, FillFrame);
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_VideoFrame640x480(benchmark::State& state)
{
    plat::HiddenGLContext gl(64, 64);
    if (!gl.IsValid()) {
        state.SkipWithError("no display");
        return;
    }
    render_test::FolderFixture files;
    const std::vector<uint8_t> clip = EncodeClip();
    if (clip.empty() || !files.Write("video_bench_clip.ogv", clip.data(), clip.size()) ||
        !files.Write("video_bench.video",
                     "VIDEO_ANIMATION \"bench\" OGG_FILE \"video_bench_clip.ogv\" BUFFER "
                     "TEXTURE_OPTIONS WIDTH 640 HEIGHT 480 FORMAT RGB8 END_OF_TEXTURE_OPTIONS "
                     "END_OF_VIDEO_ANIMATION")) {
        state.SkipWithError("cannot write the clip");
        return;
    }
    jrx::CTextureManager tm(false, false, 1);
    tm.Init(nullptr, 0);
    plat::ManualClock clock(0);
    jrx::TexAnimManager animations(&tm);
    animations.SetVideoClock(&clock);
    jrx::STexDesc desc(&tm);
    desc.fileName = "video_bench.video";
    auto* video = static_cast<jrx::TexAnimVideoOgg*>(animations.GetAnimationForDesc(desc, false));
    if (!video) {
        state.SkipWithError("the video did not load");
        return;
    }
    video->Play();
    video->WaitDecoderIdle(10000);  // the second frame waits
    video->Update(0);               // the video clock starts at 0
    clock.Advance(34);

    // A frame's time stamp is the end of its display time. The clock starts
    // one frame ahead and moves a little more than a frame's time per
    // iteration, so every Update takes exactly the one frame that waits.
    double convertMs = 0, uploadMs = 0, decodeMs = 0;
    int taken = 0;
    for (auto _ : state) {
        const float before = video->GetPosition();
        // Upload after the decoder finished, so the two parts do not overlap
        // and their sum is the whole work of a frame.
        const auto start = std::chrono::steady_clock::now();
        clock.Advance(34);
        video->Update(0);
        const double convertPart = MsSince(start);
        const auto decodeStart = std::chrono::steady_clock::now();
        video->WaitDecoderIdle(10000);
        const double decodePart = MsSince(decodeStart);
        const auto uploadStart = std::chrono::steady_clock::now();
        tm.UploadTexture(video->GetTextureHandle());
        glFinish();
        const double uploadPart = MsSince(uploadStart);
        state.SetIterationTime((convertPart + decodePart + uploadPart) / 1000.0);
        convertMs += convertPart;
        uploadMs += uploadPart;
        decodeMs += decodePart;
        taken += video->GetPosition() > before ? 1 : 0;
    }
    const double n = double(state.iterations());
    state.counters["frames_taken"] = taken;
    state.counters["decode_ms"] = decodeMs / n;
    state.counters["convert_ms"] = convertMs / n;
    state.counters["upload_ms"] = uploadMs / n;
    state.counters["main_ms"] = (convertMs + uploadMs) / n;
    const double frameMs = (convertMs + uploadMs + decodeMs) / n;
    state.counters["frame_ms"] = frameMs;
    state.counters["pct_of_33ms"] = 100.0 * frameMs / kFrameBudgetMs;
    state.counters["clip_bytes"] = double(clip.size());
}
BENCHMARK(BM_VideoFrame640x480)->UseManualTime()->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
