// The game effects' per-frame cost.
// - 128 full systems of the heaviest types (smoke, falling fragments,
//   sparks) updated and uploaded to their materials each frame, against a
//   plain loop doing as many Euler steps over the same particles and a
//   memcpy of the same bytes. Goal: at most 3x, under 1 ms a frame.
// - 128 effects started and killed per frame for 60 frames, each system
//   registering its own material, against the same without any material
//   registration (what keeping a material per slot would cost at best).
//   Goal: at most 2x.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "VyxLib/effects/EffectSystems.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/GameParticleSystemPool.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace {

constexpr int kSystems = CGameParticleSystemPool::kSystemCount;
constexpr int kParticles = 100;
constexpr uint32_t kFrameMs = 16;

// The effects the benchmarked systems use, with their states arrays, and
// the constants-space effects every model leaf asks for.
const char kEffects[] =
    "EFFECT_LIST\n"
    "  EFFECT NAME \"localMatrix\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"inverseMatrix\" EFFECT_DESC_END\n"
    "  EFFECT NAME \"prtSmoke1\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"prtSmoke1States\" SEMANTIC VALUE TYPE FLOAT_VEC4 SIZE 200 END_OF_PARAMETER\n"
    "    PARAMETER NAME \"prtSmoke1Scale\" SEMANTIC VALUE TYPE FLOAT_VEC4 SIZE 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"prtLine1\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"prtLine1States\" SEMANTIC VALUE TYPE FLOAT_VEC4 SIZE 200 END_OF_PARAMETER\n"
    "    PARAMETER NAME \"prtLine1Scale\" SEMANTIC VALUE TYPE FLOAT_VEC4 SIZE 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "  EFFECT NAME \"prtSmoke2\" PARAMETERS_BEGIN\n"
    "    PARAMETER NAME \"prtSmoke2States\" SEMANTIC VALUE TYPE FLOAT_VEC4 SIZE 200 END_OF_PARAMETER\n"
    "    PARAMETER NAME \"prtSmoke2Scale\" SEMANTIC VALUE TYPE FLOAT_VEC4 SIZE 1 END_OF_PARAMETER\n"
    "  END_OF_PARAMETERS EFFECT_DESC_END\n"
    "EFFECT_LIST_END\n"
    "EFFECT_COMBINATIONS EFFECT_COMBINATIONS_END\n";

// Material and program managers installed as the scene services.
class CEffectWorld {
public:
    explicit CEffectWorld(bool withMaterials)
    {
        textures.Init(nullptr, 4);
        std::unique_ptr<jrx::CLoadStream> list(jrx::CLoadStream::CreateLoadStream(kEffects, 0));
        programs.ReadEffectList(*list);
        materials = std::make_unique<jrx::CMaterialManager>(&animations, &programs);
        jrx::SSceneServices services;
        if (withMaterials) services.materials = materials.get();
        services.programs = &programs;
        jrx::SetSceneServices(services);
        manager = std::make_unique<CGameParticleManager>(&scene);
    }
    ~CEffectWorld()
    {
        manager.reset();
        jrx::SetSceneServices({});
    }
    CEffectWorld(const CEffectWorld&) = delete;
    CEffectWorld& operator=(const CEffectWorld&) = delete;

    jrx::CTextureManager textures{true, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    std::unique_ptr<jrx::CMaterialManager> materials;
    jrx::UScene scene;
    std::unique_ptr<CGameParticleManager> manager;
};

// 128 systems of smoke, fragments and sparks that stay full for the run.
void FillPool(CGameParticleManager& manager)
{
    manager.StartEffect(SEffectRequest());  // the spawn block's request and emitter
    SEffectSpawnParams& spawn = manager.GetSpawnParams();
    spawn.direction = {0, 0, 1};
    spawn.time0 = 0;
    spawn.time1 = 1;
    spawn.time2 = spawn.time3 = 100000000;
    spawn.count = 0;
    spawn.count2 = kParticles;
    spawn.size0 = spawn.size1 = spawn.size2 = 10;
    spawn.rate0 = 0.1f;
    spawn.rate3 = 0.9f;
    spawn.alpha = 1;
    spawn.spread0 = spawn.spread1 = 1;
    spawn.respawn = 20;
    spawn.rowRange = 1;
    int (*const types[])(CGameParticleSystemPool&, SEffectSpawnParams&) = {CreateSmokeSystem, CreateFragmentSystem,
                                                                           CreateSparkSystem};
    for (int i = 0; i < kSystems; ++i) {
        spawn.count = i % 3 == 0 ? 0 : kParticles;
        spawn.time0 = i % 3 == 1 ? 50000000 : 0;
        spawn.time1 = i % 3 == 1 ? 100000000 : 1;
        types[i % 3](manager.GetPool(), spawn);
    }
}

void BM_UpdateFullSystems(benchmark::State& state)
{
    CEffectWorld world(true);
    FillPool(*world.manager);
    uint32_t time = 1000;
    for (auto _ : state) {
        world.manager->Update(time, time);
        time += kFrameMs;
    }
    state.counters["live"] = world.manager->GetPool().GetLiveCount();
}
BENCHMARK(BM_UpdateFullSystems)->Unit(benchmark::kMicrosecond);

// As many Euler steps as the systems have particles, and a copy of the bytes
// they upload.
void BM_PlainEulerAndCopy(benchmark::State& state)
{
    struct SParticle {
        float p[3], v[3];
    };
    std::vector<SParticle> particles(size_t(kSystems * kParticles), SParticle{{0, 0, 0}, {1, 2, 3}});
    std::vector<jrx::SVec4> data(size_t(kSystems * 2 * kParticles)), target(data.size());
    const float dt = float(kFrameMs);
    for (auto _ : state) {
        for (size_t i = 0; i < particles.size(); ++i) {
            SParticle& q = particles[i];
            q.v[2] -= 0.0006f * dt;
            for (int k = 0; k < 3; ++k) q.p[k] += q.v[k] * dt;
            data[2 * i] = {q.p[0], q.p[1], q.p[2], 1};
            data[2 * i + 1] = {q.v[0], q.v[1], q.v[2], 0};
        }
        std::memcpy(target.data(), data.data(), data.size() * sizeof(jrx::SVec4));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainEulerAndCopy)->Unit(benchmark::kMicrosecond);

// 60 frames of 128 exhausts started and killed.
void StartAndKill(benchmark::State& state, bool withMaterials)
{
    CEffectWorld world(withMaterials);
    CGameParticleManager& manager = *world.manager;
    SEffectRequest exhaust;
    exhaust.kind = 610;
    std::vector<int> handles(kSystems);
    uint32_t time = 1000;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            for (int& handle : handles) handle = manager.StartEffect(exhaust);
            for (int handle : handles) manager.KillEffect(handle, false);
            manager.Update(time, time);
            time += kFrameMs;
        }
    }
}

void BM_StartKillOwnMaterials(benchmark::State& state) { StartAndKill(state, true); }
BENCHMARK(BM_StartKillOwnMaterials)->Unit(benchmark::kMillisecond);

void BM_StartKillNoRegistration(benchmark::State& state) { StartAndKill(state, false); }
BENCHMARK(BM_StartKillNoRegistration)->Unit(benchmark::kMillisecond);

}  // namespace
