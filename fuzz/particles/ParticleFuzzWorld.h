#pragma once
// What the particle fuzz targets share: the managers of a window without GL,
// working in a temporary folder of their own, and the writer that puts each
// input into a file there for the readers that take file names.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace particlefuzz {

// Makes a folder "/tmp/<prefix>_XXXXXX" and works there from now on.
inline void EnterTemporaryFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
}

inline bool WriteFile(const char* file, const void* data, size_t size)
{
    std::FILE* out = std::fopen(file, "wb");
    if (!out) return false;
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

struct SWorld {
    explicit SWorld(const std::string& folderPrefix)
    {
        EnterTemporaryFolder(folderPrefix);
        tvk::SetGlobalFileSystem(&files);
        textures.Init(nullptr, 4);
        jrx::SetParticleServices({&textures, &animations, &materials, &vertexArrays, &particles});
    }
    // Drops what the last input left unused.
    void Purge()
    {
        models.PurgeUnused();
        materials.RemoveUnusedMaterials();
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

}  // namespace particlefuzz
