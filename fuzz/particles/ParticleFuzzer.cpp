// Reads arbitrary bytes as a PARTICLE file (text, or binary after its
// header) into a new particle system, writes the definition back, copies
// it, advances it for twenty frames and builds its sprites. Part models and
// part textures name files that do not exist, so they are left out.
// Without a log facility the fatal reports return and the reader fails the
// input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/particles/ParticleFuzzWorld.h"
#include "jrxkit/core/particles/ParticleDrawSprites.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr const char* kParticleFile = "fuzz.par";
constexpr int kFrames = 20;
// Frame times that cover one sub-step, several and a rest.
constexpr int kFrameTimes[] = {16, 33, 130, 0, 61};
// A view turned about two axes and moved back.
constexpr float kView[16] = {0.8f, 0.36f, -0.48f, 0, 0, 0.8f, 0.6f, 0, 0.6f, -0.48f, 0.64f, 0, 5, -20, -300, 1};

void Use(particlefuzz::SWorld& world, jrx::CParticleSystem& system)
{
    jrx::CMemSaveStream out(false);
    system.Save(out);
    jrx::CParticleSystem copy(&world.models);
    copy.CopyFrom(system);
    std::vector<float> corners;
    for (int frame = 0; frame < kFrames; ++frame) {
        system.Advance(kFrameTimes[frame % std::size(kFrameTimes)]);
        system.RefreshBoundBox();
        corners.resize(size_t(system.GetCreatedCount()) * 12);
        jrx::BuildSpriteCorners(system.GetParticles(), system.GetCreatedCount(), kView, corners.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static particlefuzz::SWorld world("particle_fuzz");
    if (!particlefuzz::WriteFile(kParticleFile, data, size)) return 0;
    jrx::SeedParticleRandom(jrx::kParticleSeed);
    {
        jrx::CParticleSystem system(&world.models);
        if (system.LoadFile(kParticleFile) == 0) Use(world, system);
    }
    world.Purge();
    return 0;
}
