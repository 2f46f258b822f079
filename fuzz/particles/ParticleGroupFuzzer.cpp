// Reads arbitrary bytes as a PARTICLEGR file through the particle manager
// (shared, then private), writes the group back and reads that again,
// copies it, places it and advances it for twenty frames. "NAME" members
// may name a small PARTICLE file that exists, the group file itself, or
// files that do not. Without a log facility the fatal reports return and
// the reader fails the input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleGroup.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kGroupFile = "fuzz.pgr";
constexpr const char* kAgainFile = "again.pgr";
constexpr const char* kMemberFile = "member.par";
constexpr const char* kMember =
    "PARTICLE \"\" NUM_OF_PARTICLES 6 END_TIME_MS 300 LIFE_TIME 120 END_CREATION 0.5 CYCLE FALSE "
    "START_VELOCITY 1 0 0 40 END_OF_PARTICLE\n";
constexpr int kFrames = 20;
constexpr int kFrameTimes[] = {16, 33, 130, 0, 61};

// The managers of a window, without GL, in a folder of their own.
struct SWorld {
    SWorld()
    {
        char pattern[] = "/tmp/particle_group_fuzz_XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        tvk::SetGlobalFileSystem(&files);
        textures.Init(nullptr, 4);
        jrx::SetParticleServices({&textures, &animations, &materials, &vertexArrays, &particles});
        if (!Write(kMemberFile, kMember, std::char_traits<char>::length(kMember))) std::abort();
    }
    static bool Write(const char* file, const void* data, size_t size)
    {
        std::FILE* out = std::fopen(file, "wb");
        if (!out) return false;
        const bool written = std::fwrite(data, 1, size, out) == size;
        return std::fclose(out) == 0 && written;
    }
    tvk::CVirtualFileSystem files;
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CDummyMaterialManager lists{&textures};
    jrx::MeshManager meshes;
    jrx::ModelManager models{&materials, &lists, &meshes, 100.0f};
    jrx::CVertexArrayManager vertexArrays;
    jrx::ParticleManager particles{&models};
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

void Use(SWorld& world, jrx::CBasicParticle* group)
{
    jrx::CMemSaveStream out(false);
    group->Save(out);
    if (SWorld::Write(kAgainFile, out.GetBuffer(), size_t(out.GetSize()))) {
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
    static SWorld world;
    if (!SWorld::Write(kGroupFile, data, size)) return 0;
    jrx::SeedParticleRandom(jrx::kParticleSeed);
    for (const bool isPrivate : {false, true}) {
        jrx::CBasicParticle* group = world.particles.GetParticle(kGroupFile, isPrivate, false);
        if (group) Use(world, group);
        world.particles.Release(group);
    }
    world.models.PurgeUnused();
    world.materials.RemoveUnusedMaterials();
    return 0;
}
