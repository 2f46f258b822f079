// One frame of a 640x480 Theora video at 30 frames per second through the
// video texture: the decoder thread's decoding of the frame, the main
// thread's conversion into the texture's memory and the upload at the next
// bind. Each iteration is one frame; the counters give the mean cost per
// frame in milliseconds, split into the decoder thread's part and the main
// thread's parts (convert, upload), and the whole as a percentage of the
// 33.3 ms that one frame may take at 30 frames per second.
#include <benchmark/benchmark.h>
#include <theora/theoraenc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "platform/window/HiddenGLContext.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 30;
constexpr int kFrames = 100;
constexpr int kMeasuredFrames = kFrames - 10;
constexpr double kFrameBudgetMs = 1000.0 / kFps;

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Frame k: moving diagonal luma bands with a fine texture and a bright
// square crossing them, and slowly shifting chroma, so that every frame has
// motion and detail to decode.
void FillFrame(int k, std::vector<uint8_t>& y, std::vector<uint8_t>& u, std::vector<uint8_t>& v) {
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col) {
            const bool inSquare = std::abs(col - (80 + 4 * k)) < 48 && std::abs(row - (120 + 2 * k)) < 48;
            y[size_t(row) * kWidth + col] = inSquare ? 230 : uint8_t(16 + (col + row + 3 * k) % 200 + ((col ^ row) & 15));
        }
    for (int row = 0; row < kHeight / 2; ++row)
        for (int col = 0; col < kWidth / 2; ++col) {
            u[size_t(row) * (kWidth / 2) + col] = uint8_t(64 + (col + k) % 128);
            v[size_t(row) * (kWidth / 2) + col] = uint8_t(64 + (row + 2 * k) % 128);
        }
}

std::vector<uint8_t> EncodeClip() {
    th_info ti;
    th_info_init(&ti);
    ti.frame_width = ti.pic_width = kWidth;
    ti.frame_height = ti.pic_height = kHeight;
    ti.fps_numerator = kFps;
    ti.fps_denominator = 1;
    ti.aspect_numerator = ti.aspect_denominator = 1;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = 48;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    th_info_clear(&ti);
    std::vector<uint8_t> out;
    if (!enc) return out;
    ogg_stream_state os;
    ogg_stream_init(&os, 4321);
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet op;
    ogg_page og;
    bool first = true;
    while (th_encode_flushheader(enc, &tc, &op) > 0) {
        ogg_stream_packetin(&os, &op);
        if (first) {  // the identification header alone on the first page
            while (ogg_stream_flush(&os, &og)) AppendPage(out, og);
            first = false;
        }
    }
    while (ogg_stream_flush(&os, &og)) AppendPage(out, og);
    std::vector<uint8_t> y(size_t(kWidth) * kHeight), u(y.size() / 4), v(y.size() / 4);
    for (int k = 0; k < kFrames; ++k) {
        FillFrame(k, y, u, v);
        th_ycbcr_buffer buf;
        buf[0] = {kWidth, kHeight, kWidth, y.data()};
        buf[1] = {kWidth / 2, kHeight / 2, kWidth / 2, u.data()};
        buf[2] = {kWidth / 2, kHeight / 2, kWidth / 2, v.data()};
        th_encode_ycbcr_in(enc, buf);
        while (th_encode_packetout(enc, k == kFrames - 1, &op) > 0) {
            ogg_stream_packetin(&os, &op);
            while (ogg_stream_pageout(&os, &og)) AppendPage(out, og);
        }
    }
    while (ogg_stream_flush(&os, &og)) AppendPage(out, og);
    th_comment_clear(&tc);
    ogg_stream_clear(&os);
    th_encode_free(enc);
    return out;
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_VideoFrame640x480(benchmark::State& state) {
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
