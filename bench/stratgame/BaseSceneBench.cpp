// The base scene of the content on a full base (21 platforms with a built
// building on each of their 16 cells, the corners disabled):
// - Pick at one mouse point, as every mouse move runs it, against the same
//   ray tested in a plain loop on every cell of every platform (two
//   triangles a cell, last hit wins) with no early out;
// - a frame of the full base against a frame of the ground and the sky box
//   alone under the same camera, in the same run (llvmpipe under Xvfb).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "lua_utils/assertion.h"

namespace {

// Over cell (1, 2) of platform (1, 2), in front of the base's centre.
constexpr float kMouseX = 0.5f;
constexpr float kMouseY = 0.6f;

struct SFullBaseScene {
    CGameSceneWorld world;
    SubBuilding hut;
    std::unique_ptr<CStratGame> game;

    SFullBaseScene()
    {
        // The content's scripts need the game database, which the benchmark does without.
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        game = std::make_unique<CStratGame>();
        hut.name = "Hut";
        hut.size = 1;
        hut.g_modelid = "Game/Models/Strategic/building_1x1_built.txt";
        CBase& base = game->GetBase();
        for (unsigned p = 0; p < CBase::kPlats; ++p) {
            CBasePlat& plat = base.GetPlat(p / CBase::kPlatsPerSide, p % CBase::kPlatsPerSide);
            const bool corner = p == 0 || p == 4 || p == 20 || p == 24;
            plat.SetType(corner ? bptDisabled : bptOuter);
            if (corner) continue;
            for (int cell = 0; cell < CBasePlat::kCells * CBasePlat::kCells; ++cell)
                plat.Build(hut, cell / CBasePlat::kCells, cell % CBasePlat::kCells, true);
        }
        base.UnSuspend();
    }
    CBaseScene& Scene() { return game->GetBase().GetScene(); }
};

// The pick parts of every platform in world space, tested one after another.
int PlainLoopPick(CBaseScene& scene, const jrx::SVec3& origin, const jrx::SVec3& direction)
{
    const jrx::MeshBase& grid = *scene.GetCellGridModel()->GetMesh(0);
    int hit = -1;
    for (int p = 0; p < CBaseSceneHelpers::kPlats; ++p) {
        const CBaseSceneHelpers::SEntry& plat = scene.GetHelpers().Plat(p / 5, p % 5);
        if (!plat.set) continue;
        for (int part = 0; part < grid.GetGroupCount(); ++part) {
            const jrx::SPrimitiveGroup& group = grid.GetGroup(part);
            for (int i = 0; i + 2 < group.indexCount; i += 3) {
                float t = 0.0f;
                if (jrx::RayHitsTriangleAt(origin, direction, plat.position + grid.GetPosition(int(group.Index(i))),
                                           plat.position + grid.GetPosition(int(group.Index(i + 1))),
                                           plat.position + grid.GetPosition(int(group.Index(i + 2))), t) &&
                    t <= 1.0f)
                    hit = p * 16 + part;
            }
        }
    }
    return hit;
}

void BM_Pick(benchmark::State& state)
{
    SFullBaseScene full;
    for (auto _ : state) {
        full.Scene().Pick(kMouseX, kMouseY);
        benchmark::DoNotOptimize(full.Scene().hoverKind);
    }
    state.counters["hoverKind"] = full.Scene().hoverKind;
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopPick(benchmark::State& state)
{
    SFullBaseScene full;
    jrx::SVec3 origin, direction;
    full.Scene().MouseRay(kMouseX, kMouseY, origin, direction);
    int hit = -1;
    for (auto _ : state) {
        hit = PlainLoopPick(full.Scene(), origin, direction);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hit;
}
BENCHMARK(BM_PlainLoopPick)->Unit(benchmark::kMicrosecond);

void BM_FrameFullBase(benchmark::State& state)
{
    SFullBaseScene full;
    for (auto _ : state) {
        full.Scene().RenderFrame();
        glFinish();
    }
}
BENCHMARK(BM_FrameFullBase)->Unit(benchmark::kMillisecond);

void BM_FrameGroundAndSkyBox(benchmark::State& state)
{
    CGameSceneWorld world;
    SceneObject scene;
    scene.CreateScene();
    scene.AddModelFromFiles(nullptr, nullptr, CBaseScene::kGroundModel, nullptr, nullptr, "BaseGroundNode", nullptr, 0,
                            false);
    scene.GetScene()->LoadSkyBox(CBaseScene::kSkyBox);
    scene.GetScene()->ShowSkyBox(true);
    auto* camera = new jrx::SceneCamera;
    camera->LoadAnimation(CBaseScene::kCamera);
    camera->SetDepthRange(100.0, 160000.0);
    scene.SelectCamera(camera);
    for (auto _ : state) {
        scene.RenderFrame();
        glFinish();
    }
}
BENCHMARK(BM_FrameGroundAndSkyBox)->Unit(benchmark::kMillisecond);

}  // namespace
