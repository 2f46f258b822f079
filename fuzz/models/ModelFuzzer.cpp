// Reads arbitrary bytes as a MODEL (or DUMMY_MODEL) file through the model
// manager and as a SKELETON file, then attaches the skeleton to the model,
// poses it once, skins it, writes it back and gives everything back.
// Input: byte 0 flags (bit 0: binary skeleton stream, bit 1: shared load),
// bytes 1-2 the model file's length (little-endian, cut to what follows),
// then the model file, then the skeleton. Without a log facility the fatal
// reports return and the readers fail the input.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kModelFile = "fuzz.mdl";

// The managers of a window, without GL, in a folder of their own.
struct SWorld {
    SWorld()
    {
        char pattern[] = "/tmp/model_fuzz_XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        tvk::SetGlobalFileSystem(&files);
        textures.Init(nullptr, 4);
    }
    tvk::CVirtualFileSystem files;
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CDummyMaterialManager lists{&textures};
    jrx::MeshManager meshes;
    jrx::SkeletonManager skeletons;
    jrx::ModelManager models{&materials, &lists, &meshes, 100.0f};
};

bool WriteFile(const uint8_t* data, size_t size)
{
    std::FILE* out = std::fopen(kModelFile, "wb");
    if (!out) return false;
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

std::unique_ptr<jrx::BasicSkeleton> ReadSkeleton(SWorld& world, jrx::CLoadStream& stream)
{
    std::unique_ptr<jrx::BasicSkeleton> skeleton(world.skeletons.CreateFromStream(stream));
    if (!skeleton || skeleton->Load(stream) != 0) return nullptr;
    return skeleton;
}

void Use(SWorld& world, jrx::CBasicModel* model, jrx::BasicSkeleton* skeleton)
{
    if (skeleton) model->AttachSkeleton(skeleton);
    model->Update(0.5f);
    model->Upload();
    std::vector<tvk::CString> bones;
    model->GetBoneNames(bones);
    for (int i = 0; i < model->GetHelperCount(); ++i) model->FindHelperIndex(model->GetHelper(i)->GetName().CStr());
    jrx::CMemSaveStream out(false);
    model->Save(out);
    jrx::CBasicModel* copy = world.models.Duplicate(model, true, true);
    world.models.ReleaseModel(copy, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    static SWorld world;
    const size_t modelSize = std::min<size_t>(size_t(data[1]) | size_t(data[2]) << 8, size - 3);
    if (!WriteFile(data + 3, modelSize)) return 0;
    const char* skeletonText = reinterpret_cast<const char*>(data + 3 + modelSize);
    const size_t skeletonSize = size - 3 - modelSize;
    std::unique_ptr<jrx::BasicSkeleton> skeleton;
    // On the stack: streams made with new take a large block of the pool.
    if (data[0] & 1) {
        jrx::CBinLoadStream stream(skeletonText, skeletonSize);
        skeleton = ReadSkeleton(world, stream);
    } else {
        jrx::CTextLoadStream stream(skeletonText, skeletonSize);
        skeleton = ReadSkeleton(world, stream);
    }
    jrx::CBasicModel* model = world.models.Load(kModelFile, (data[0] & 2) != 0, 0);
    if (model) {
        Use(world, model, skeleton.get());
        world.models.ReleaseModel(model, true);
    }
    world.models.PurgeUnused();
    world.meshes.PurgeUnreferenced();
    world.materials.RemoveUnusedMaterials();
    world.lists.RemoveUnusedMaterials();
    return 0;
}
