// Reads arbitrary bytes (text, or binary after its header) as the saved
// state of three fixed effects: a sprite system, a rigid-body system in a
// scene with a rigid-body world, and a group of two systems. Each effect is
// then advanced, its sprites built, and its state written and read back
// into a fresh copy. Without a log facility the fatal reports return and
// the reader fails the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "fuzz/particles/ParticleFuzzWorld.h"
#include "jrxkit/core/particles/ParticleDrawSprites.h"
#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kStateFile = "fuzz.state";
constexpr int kFrameTimes[] = {16, 33, 130, 0, 61, 16, 16, 250};
constexpr float kView[16] = {0.8f, 0.36f, -0.48f, 0, 0, 0.8f, 0.6f, 0, 0.6f, -0.48f, 0.64f, 0, 5, -20, -300, 1};

constexpr const char* kSprites =
    "PARTICLE \"sprites\" NUM_OF_PARTICLES 6 LIFE_TIME 300 LIFE_SIGMA 50 END_TIME_MS 900 CYCLE TRUE RESPAWN TRUE "
    "START_VELOCITY 4 0 0 20 10 10 COLOR START_TIME 0 END_TIME 1 MIN_START_COLORA 1 0 0 1 MIN_END_COLORA 0 0 1 0 "
    "END_OF_COLOR SIZE START_TIME 0 END_TIME 1 MIN_START_SIZE 1 MIN_END_SIZE 4 END_OF_SIZE "
    "COLPLANE NORMAL 0 0 1 DISTANCE 0 END_OF_COLPLANE ALWAYS_RECOMPUTE_BBOX TRUE END_OF_PARTICLE";
constexpr const char* kBodies =
    "PARTICLE \"bodies\" NUM_OF_PARTICLES 4 LIFE_TIME 2000 END_TIME_MS 3000 SHAPE 1 RADIUS 10 GRAVITY TRUE "
    "START_POSITION 1 0 0 100 50 50 50 END_OF_PARTICLE";
constexpr const char* kGroup =
    "PARTICLEGR \"group\" PARTICLE_GROUP PARTICLE \"a\" NUM_OF_PARTICLES 3 LIFE_TIME 400 END_TIME_MS 1000 "
    "END_OF_PARTICLE END_OF_PARTICLE_GROUP PARTICLE_GROUP PARTICLE \"b\" NUM_OF_PARTICLES 2 LIFE_TIME 900 "
    "END_TIME_MS 1000 END_OF_PARTICLE START_TIME 50 END_OF_PARTICLE_GROUP END_OF_PARTICLEGR";

// The particle manager in a folder of its own, the scene of the rigid
// bodies and the three effects the inputs are read into (through copies).
struct SWorld {
    SWorld()
    {
        particlefuzz::EnterTemporaryFolder("particle_state_fuzz");
        tvk::SetGlobalFileSystem(&files);
        jrx::SetParticleServices({nullptr, nullptr, nullptr, nullptr, &particles});
        sprites = Read(kSprites);
        bodies = Read(kBodies);
        group = Read(kGroup);
        if (!sprites || !bodies || !group) std::abort();
    }
    jrx::CBasicParticle* Read(const char* text)
    {
        jrx::CTextLoadStream stream(text, std::strlen(text));
        return particles.CreateFromStream(stream, "fixed", false);
    }

    tvk::CVirtualFileSystem files;
    jrx::ParticleManager particles{nullptr};
    jrx::UScene scene;
    jrx::CBasicParticle* sprites = nullptr;
    jrx::CBasicParticle* bodies = nullptr;
    jrx::CBasicParticle* group = nullptr;
};

void BuildSprites(jrx::CBasicParticle& effect)
{
    if (effect.GetKind() != jrx::CBasicModel::kParticleSystem) return;
    const auto& system = static_cast<const jrx::CParticleSystem&>(effect);
    std::vector<float> corners(size_t(system.GetCreatedCount()) * 12);
    jrx::BuildSpriteCorners(system.GetParticles(), system.GetCreatedCount(), kView, corners.data());
}

// A private copy of `fixed` with the input's state, run, saved and read
// back into another copy.
void Use(SWorld& world, jrx::CBasicParticle* fixed)
{
    jrx::CBasicParticle* effect = world.particles.Clone(fixed, true);
    if (!effect) std::abort();
    effect->SetScene(&world.scene);
    effect->Restart();
    effect->Advance(40);
    {
        const std::unique_ptr<jrx::CLoadStream> in(jrx::CLoadStream::CreateLoadStream(nullptr, kStateFile));
        if (in) effect->LoadState(*in);
    }
    for (const int ms : kFrameTimes) {
        effect->Advance(ms);
        effect->RefreshBoundBox();
        BuildSprites(*effect);
    }
    jrx::CMemSaveStream out(false);
    effect->SaveState(out);
    jrx::CBasicParticle* again = world.particles.Clone(fixed, true);
    if (!again) std::abort();
    again->SetScene(&world.scene);
    if (const char* text = out.GetBuffer()) {
        jrx::CTextLoadStream in(text, size_t(out.GetSize()));
        again->LoadState(in);
        again->Advance(16);
    }
    world.particles.Release(again);
    world.particles.Release(effect);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SWorld world;
    if (!particlefuzz::WriteFile(kStateFile, data, size)) return 0;
    jrx::SeedParticleRandom(jrx::kParticleSeed);
    for (jrx::CBasicParticle* fixed : {world.sprites, world.bodies, world.group}) Use(world, fixed);
    return 0;
}
