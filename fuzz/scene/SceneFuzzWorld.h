#pragma once
// The managers the scene fuzzers read scenes with (a window's, without GL),
// over a memory file system that serves the fixed files and the inputs.
#include <cstring>

#include "tvk/tests/vfs/MemoryFileSystem.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace fuzzscene {

struct SSceneFuzzWorld {
    // Makes the file system the global one and the managers the scene's.
    void Install()
    {
        textures.Init(nullptr, 4);
        tvk::SetGlobalFileSystem(&files);
        jrx::SSceneServices services;
        services.materials = &materials;
        services.dummyMaterials = &lists;
        services.meshes = &meshes;
        services.models = &models;
        services.programs = &programs;
        services.fileSystem = &files;
        jrx::SetSceneServices(services);
        jrx::SetMeshServices(nullptr, &programs);
    }
    void Serve(const char* name, const char* text) { files.files[name].assign(text, text + std::strlen(text)); }

    vfstest::CMemoryFileSystem files;
    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CDummyMaterialManager lists{nullptr};
    jrx::MeshManager meshes;
    jrx::ModelManager models{&materials, &lists, &meshes, 100.0f};
};

}  // namespace fuzzscene
