/*
 * Frees a window's set of resource managers and gathers their memory reports. The destructor goes
 * through Release, and since reset leaves each pointer null, a set that was released earlier is
 * destroyed again without effect.
 */
#include "jrxkit/core/app/ResourceManagers.h"

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/models/SkeletonManager.h"

// Defined here because the header only forward-declares the managers, and unique_ptr needs their
// complete types to delete them.
SResourceManagers::SResourceManagers() = default;

SResourceManagers::~SResourceManagers() { Release(); }

void SResourceManagers::Release()
{
    // Each manager gives back what it holds of the ones after it.
    models.reset();
    meshes.reset();
    skeletons.reset();
    vertexArrays.reset();
    materials.reset();
    materialLists.reset();
    particles.reset();
    programs.reset();
    texAnims.reset();
    textures.reset();
}

namespace {

// Null managers are skipped, so a partly filled or released set can still be reported; the comma
// fold runs the calls in argument order.
template <class... Managers>
void ReportEach(CMemoryStats& stats, const Managers*... managers)
{
    ((managers ? void(managers->ReportMemory(stats)) : void()), ...);
}

}  // namespace

void SResourceManagers::ReportMemory(CMemoryStats& stats) const
{
    ReportEach(stats, textures.get(), texAnims.get(), materials.get(), particles.get(), vertexArrays.get(),
               models.get(), meshes.get(), skeletons.get());
}
