#pragma once
// The resource managers of a window, made without GL, for the content
// generator: what models, particle effects and scenes need to own materials
// and meshes and to write their files. Installed as the scene and particle
// services while it lives.
#include <memory>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace contentgen {

class CContentManagers {
public:
    CContentManagers();
    ~CContentManagers();
    CContentManagers(const CContentManagers&) = delete;
    CContentManagers& operator=(const CContentManagers&) = delete;

    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CDummyMaterialManager lists{nullptr};
    jrx::MeshManager meshes;
    std::unique_ptr<jrx::ModelManager> models =
        std::make_unique<jrx::ModelManager>(&materials, &lists, &meshes, 100.0f);
    std::unique_ptr<jrx::ParticleManager> particles = std::make_unique<jrx::ParticleManager>(models.get());
};

}  // namespace contentgen
