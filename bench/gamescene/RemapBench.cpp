// Switching a game scene of 10,000 model leaves to infra vision and back
// to normal, as the tactical scene does: the first round trip gives every
// material its infra copy, the second finds the copies on the leaves and
// only switches their effects. "created" counts the materials a round trip
// left registered beyond those it started with.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace {

constexpr int kLeaves = 10000;
constexpr int kInfra = 3, kNormal = 0;

struct SRemapWorld {
    CGameSceneWorld world;
    VyxUScene scene{1024};
    std::vector<std::pair<jrx::SceneModelLeaf*, int>> bases;

    SRemapWorld()
    {
        world.Populate(scene, kLeaves);
        scene.CreatePostProcessing();
        for (int i = 0; i < scene.GetRoot()->GetChildCount(); ++i) {
            auto* leaf = static_cast<jrx::SceneModelLeaf*>(scene.GetRoot()->GetChild(i));
            bases.emplace_back(leaf, leaf->GetMaterial());
        }
    }
    // Every leaf back on its own material: the copies lose their last
    // reference and go.
    void Restore()
    {
        for (const auto& [leaf, base] : bases) leaf->SetMaterial(base, false);
    }
    void RoundTrip()
    {
        scene.RemapMaterials(scene.GetVisionMaterialFunction(kInfra));
        scene.RemapMaterials(scene.GetVisionMaterialFunction(kNormal));
    }
    int Registered() const
    {
        int count = 0;
        for (int id = 0; id < world.Materials().GetCapacity(); ++id) count += world.Materials().IsValidMaterial(id);
        return count;
    }
};

SRemapWorld& World()
{
    static SRemapWorld world;
    return world;
}

void BM_InfraRoundTripFirst(benchmark::State& state)
{
    SRemapWorld& w = World();
    int created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Restore();
        const int before = w.Registered();
        state.ResumeTiming();
        w.RoundTrip();
        state.PauseTiming();
        created = w.Registered() - before;
        state.ResumeTiming();
    }
    state.counters["created"] = created;
}

void BM_InfraRoundTripSecond(benchmark::State& state)
{
    SRemapWorld& w = World();
    w.Restore();
    w.RoundTrip();
    const int before = w.Registered();
    for (auto _ : state) w.RoundTrip();
    state.counters["created"] = w.Registered() - before;
}

}  // namespace

BENCHMARK(BM_InfraRoundTripFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InfraRoundTripSecond)->Unit(benchmark::kMicrosecond);
