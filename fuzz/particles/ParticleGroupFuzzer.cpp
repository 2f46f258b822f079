// Reads arbitrary bytes as a PARTICLEGR file through the particle manager
// (shared, then private), writes the group back and reads that again,
// copies it, places it and advances it for twenty frames. "NAME" members
// may name a small PARTICLE file that exists, the group file itself, or
// files that do not. Without a log facility the fatal reports return and
// the reader fails the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/particles/ParticleFuzzWorld.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr const char* kGroupFile = "fuzz.pgr";
constexpr const char* kAgainFile = "again.pgr";
constexpr const char* kMemberFile = "member.par";
constexpr const char* kMember =
    "PARTICLE \"\" NUM_OF_PARTICLES 6 END_TIME_MS 300 LIFE_TIME 120 END_CREATION 0.5 CYCLE FALSE "
    "START_VELOCITY 1 0 0 40 END_OF_PARTICLE\n";
constexpr int kFrames = 20;
constexpr int kFrameTimes[] = {16, 33, 130, 0, 61};

// The world, with the member file that "NAME" members may name.
struct SGroupWorld : particlefuzz::SWorld {
    SGroupWorld() : SWorld("particle_group_fuzz")
    {
        if (!particlefuzz::WriteFile(kMemberFile, kMember, std::char_traits<char>::length(kMember))) std::abort();
    }
};

void Play(jrx::CBasicParticle& effect)
{
    jrx::SMat4_4 place;
    place.SetRotationDeg(30, {0, 0, 1});
    place.SetTranslation({5, -2, 1});
    effect.SetWorldMatrix(&place);
    effect.SetEmitterMatrix(&place);
    effect.MultiplyWorldMatrix(&place);
    for (int frame = 0; frame < kFrames && !effect.IsFinished(); ++frame) {
        effect.Advance(kFrameTimes[frame % std::size(kFrameTimes)]);
        effect.RefreshBoundBox();
        effect.CountPrimitives();
    }
    effect.SetWorldMatrix(nullptr);
    effect.Restart();
}

void Use(SGroupWorld& world, jrx::CBasicParticle* group)
{
    jrx::CMemSaveStream out(false);
    group->Save(out);
    if (particlefuzz::WriteFile(kAgainFile, out.GetBuffer(), size_t(out.GetSize()))) {
        jrx::CBasicParticle* again = world.particles.GetParticle(kAgainFile, true, false);
        world.particles.Release(again);
    }
    jrx::CBasicParticle* copy = group->AddRef(true);
    Play(*group);
    if (copy) Play(*copy);
    world.particles.Release(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SGroupWorld world;
    if (!particlefuzz::WriteFile(kGroupFile, data, size)) return 0;
    jrx::SeedParticleRandom(jrx::kParticleSeed);
    for (const bool isPrivate : {false, true}) {
        jrx::CBasicParticle* group = world.particles.GetParticle(kGroupFile, isPrivate, false);
        if (group) Use(world, group);
        world.particles.Release(group);
    }
    world.Purge();
    return 0;
}
