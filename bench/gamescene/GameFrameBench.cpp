// The plain frame of a game scene of 2,000 model leaves over 20 materials
// against the engine scene's own culling and drawing of the same pass
// (camera, culling, queues, layers 0-255, end of frame) on an equal scene,
// in the same run. GL calls are counted through wrapped entry points
// (GLCallCounter.h); "ratio" is the game frame's calls over the engine
// pass's. Times are llvmpipe's under Xvfb: they say little beside the
// counts.
#include <benchmark/benchmark.h>

#include "bench/gamescene/GameSceneWorld.h"
#include "VyxLib/scene/NodeGameData.h"
#include "bench/scene/GLCallCounter.h"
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
    }
    void GameFrame() { game.RenderFrame(); }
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

void BM_GameScenePlainFrame(benchmark::State& state) { Report(state, &SFrames::GameFrame); }
void BM_EngineScenePass(benchmark::State& state) { Report(state, &SFrames::EngineFrame); }

}  // namespace

BENCHMARK(BM_GameScenePlainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScenePass)->Unit(benchmark::kMillisecond);
