// RemapMaterials over 10,000 model leaves with a copying function, as a
// vision mode switches a scene: each of the 20 materials gets one copy
// (with another colour), kept in the function's table. The first run makes
// the copies and gives them to the leaves; the second, on the remapped
// scene, finds every leaf's material already a copy and changes nothing.
// "created" counts the materials a run registered.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace {

constexpr int kLeaves = 10000;

// A table by material id, as a vision mode keeps its copies: the copy of
// each material, and which materials are copies.
class CVisionSwitch {
public:
    explicit CVisionSwitch(CGameSceneWorld& world) : world(world) {}

    int operator()(int material)
    {
        Grow(material);
        if (isCopy[size_t(material)]) return material;
        if (copyOf[size_t(material)] >= 0) return copyOf[size_t(material)];
        jrx::CMaterialDesc desc(world.Materials().GetTextureManager(), nullptr);
        world.Materials().GetMaterialDesc(desc, material);
        desc.colour[0] = 1.0f - desc.colour[0];
        const int copy = world.Materials().AddMaterial(desc);
        world.Materials().AddRefMaterial(copy);
        Grow(copy);
        copyOf[size_t(material)] = copy;
        isCopy[size_t(copy)] = true;
        ++created;
        return copy;
    }
    void Forget()
    {
        for (size_t id = 0; id < isCopy.size(); ++id)
            if (isCopy[id]) world.Materials().ReleaseMaterial(int(id), true);
        copyOf.assign(copyOf.size(), -1);
        isCopy.assign(isCopy.size(), false);
    }

    int created = 0;

private:
    void Grow(int id)
    {
        if (size_t(id) < copyOf.size()) return;
        copyOf.resize(size_t(id) + 1, -1);
        isCopy.resize(size_t(id) + 1, false);
    }

    CGameSceneWorld& world;
    std::vector<int> copyOf;
    std::vector<bool> isCopy;
};

struct SRemapWorld {
    CGameSceneWorld world;
    VyxUScene scene{1024};
    CVisionSwitch vision{world};
    std::vector<std::pair<jrx::SceneModelLeaf*, int>> bases;

    SRemapWorld()
    {
        world.Populate(scene, kLeaves);
        for (int i = 0; i < scene.GetRoot()->GetChildCount(); ++i) {
            auto* leaf = static_cast<jrx::SceneModelLeaf*>(scene.GetRoot()->GetChild(i));
            bases.emplace_back(leaf, leaf->GetMaterial());
        }
    }
    // Every leaf back on its own material, the copies released.
    void Restore()
    {
        for (const auto& [leaf, base] : bases) leaf->SetMaterial(base, false);
        vision.Forget();
        vision.created = 0;
    }
    void Remap()
    {
        scene.RemapMaterials([this](int material, jrx::SceneNode*) { return vision(material); });
    }
};

SRemapWorld& World()
{
    static SRemapWorld world;
    return world;
}

void BM_RemapFirstRun(benchmark::State& state)
{
    SRemapWorld& w = World();
    for (auto _ : state) {
        state.PauseTiming();
        w.Restore();
        state.ResumeTiming();
        w.Remap();
    }
    state.counters["created"] = w.vision.created;
}

void BM_RemapSecondRun(benchmark::State& state)
{
    SRemapWorld& w = World();
    w.Restore();
    w.Remap();
    w.vision.created = 0;
    for (auto _ : state) w.Remap();
    state.counters["created"] = w.vision.created;
}

}  // namespace

BENCHMARK(BM_RemapFirstRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemapSecondRun)->Unit(benchmark::kMicrosecond);
