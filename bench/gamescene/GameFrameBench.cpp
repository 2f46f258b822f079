// The plain frame of a game scene of 2,000 model leaves over 20 materials
// against the engine scene's own culling and drawing of the same pass
// (camera, culling, queues, layers 0-255, end of frame) on an equal scene,
// and the smart-gamma, vision and shadowed frames of the game scene against
// its plain frame, in the same run. GL calls are counted through wrapped
// entry points (GLCallCounter.h); "ratio" is a frame's calls over the
// engine pass's (plain frame) or, for the other frames, over the plain
// frame's, without the calls of their screen quads ("quads" of them, each
// as many calls as one quad of the copy material). Times are llvmpipe's
// under Xvfb: they say little beside the counts. The shadowed frames run
// last: they leave the shadow effects on every material.
#include <benchmark/benchmark.h>

#include "bench/gamescene/GameSceneWorld.h"
#include "VyxLib/scene/NodeGameData.h"
#include "bench/scene/GLCallCounter.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

constexpr int kLeaves = 2000;

struct SFrames {
    CGameSceneWorld world;
    VyxUScene game{1024};
    jrx::UScene engine;
    bool wrapped = false;

    SFrames()
    {
        world.Populate(game, kLeaves);
        world.Populate(engine, kLeaves);
        game.CreatePostProcessing();
    }
    void GameFrame() { game.RenderFrame(); }
    void SmartGammaFrame() { game.RenderSmartGammaFrame(); }
    void InfraFrame() { game.RenderInfraFrame(); }
    void NightFrame() { game.RenderNightFrame(); }
    void PsiFrame() { game.RenderPsiFrame(); }
    void EmpFrame() { game.RenderEmpFrame(); }
    void ShadowedFrame() { game.RenderShadowedFrame(); }
    void CopyQuad() { game.DrawScreenQuad(&world.Window(), game.GetPostMaterial(VyxUScene::pmCopy), nullptr, nullptr); }
    // The scene's materials switched to tactical vision mode `mode`.
    void SetVision(int mode) { game.RemapMaterials(game.GetVisionMaterialFunction(mode)); }
    void SetShaders(const char* value) { world.App().GetConfig()->AddOrSetString("system/shaders", value); }
    void EngineFrame()
    {
        const jrx::SClearDesc keep;
        engine.ApplyCurrentCamera();
        engine.UpdateCamera(engine.GetCurrentCameraIndex(), 1);
        engine.Cull(0, jrx::UScene::SceneVisibilityTest, SetNodePassBit);
        engine.BuildRenderQueue(1);
        engine.RenderLayers(&world.Window(), 0, &keep, 0, 255);
        engine.EndFrame();
    }
    long Calls(void (SFrames::*frame)())
    {
        GLCallCounts() = {};
        (this->*frame)();
        glFinish();
        return GLCallCounts().draws + GLCallCounts().states;
    }
};

SFrames& Frames()
{
    static SFrames frames;
    if (!frames.wrapped) {
        WrapGLExtensions();
        frames.wrapped = true;
        // One frame each first: programs, uploads and queues settle.
        frames.GameFrame();
        frames.EngineFrame();
    }
    return frames;
}

void Report(benchmark::State& state, void (SFrames::*frame)())
{
    SFrames& frames = Frames();
    for (auto _ : state) {
        (frames.*frame)();
        glFinish();
    }
    const long calls = frames.Calls(frame);
    state.counters["calls"] = double(calls);
    state.counters["draws"] = double(GLCallCounts().draws);
    const long engine = frames.Calls(&SFrames::EngineFrame);
    state.counters["ratio"] = engine ? double(calls) / double(engine) : 0.0;
}

// A frame of the game scene against its plain frame; `quads` screen quads.
void ReportAgainstPlain(benchmark::State& state, void (SFrames::*frame)(), int quads)
{
    SFrames& frames = Frames();
    (frames.*frame)();  // programs and targets settle
    for (auto _ : state) {
        (frames.*frame)();
        glFinish();
    }
    const long calls = frames.Calls(frame);
    const long perQuad = frames.Calls(&SFrames::CopyQuad);
    const long plain = frames.Calls(&SFrames::GameFrame);
    state.counters["calls"] = double(calls);
    state.counters["quads"] = quads;
    state.counters["ratio"] = plain ? double(calls - quads * perQuad) / double(plain) : 0.0;
}

void BM_GameScenePlainFrame(benchmark::State& state) { Report(state, &SFrames::GameFrame); }
void BM_EngineScenePass(benchmark::State& state) { Report(state, &SFrames::EngineFrame); }
void BM_SmartGammaFrame(benchmark::State& state) { ReportAgainstPlain(state, &SFrames::SmartGammaFrame, 10); }

// Vision mode `mode` with its frame; the scene goes back to normal vision.
void VisionFrame(benchmark::State& state, int mode, void (SFrames::*frame)(), int quads)
{
    Frames().SetVision(mode);
    ReportAgainstPlain(state, frame, quads);
    Frames().SetVision(0);
}
void BM_InfraFrame(benchmark::State& state) { VisionFrame(state, 3, &SFrames::InfraFrame, 3); }
void BM_NightFrame(benchmark::State& state) { VisionFrame(state, 4, &SFrames::NightFrame, 4); }
void BM_PsiFrame(benchmark::State& state) { VisionFrame(state, 5, &SFrames::PsiFrame, 4); }
void BM_EmpFrame(benchmark::State& state) { VisionFrame(state, 6, &SFrames::EmpFrame, 4); }

void BM_ShadowedFrame(benchmark::State& state, const char* quality)
{
    Frames().SetShaders(quality);
    ReportAgainstPlain(state, &SFrames::ShadowedFrame, 0);
}

}  // namespace

BENCHMARK(BM_GameScenePlainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScenePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmartGammaFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfraFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PsiFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmpFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadowedFrame, medium, "medium")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadowedFrame, high, "very_high")->Unit(benchmark::kMillisecond);
