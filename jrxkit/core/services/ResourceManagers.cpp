// Every manager is deleted and reported for real; those of the models,
// particles and skeletons are the stand-ins of services/ until their
// subsystems exist.
#include "jrxkit/core/services/ResourceManagers.h"

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/services/MeshManager.h"
#include "jrxkit/core/services/ModelManager.h"
#include "jrxkit/core/services/ParticleManager.h"
#include "jrxkit/core/services/SkeletonManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace jrx {

// The delete has to be compiled where the full class is visible, since the header only declares
// its name. The overload is picked by the pointer's static type, so a bare nullptr would be
// ambiguous, while a typed null pointer is harmless to delete.
void DeleteManager(CTextureManager* manager)
{
    delete manager;
}
void DeleteManager(TexAnimManager* manager)
{
    delete manager;
}
void DeleteManager(CMaterialManager* manager)
{
    delete manager;
}
void DeleteManager(CDummyMaterialManager* manager)
{
    delete manager;
}
// Copies still held by the manager go with it, so pointers that Clone handed out are invalid
// afterwards.
void DeleteManager(ParticleManager* manager)
{
    delete manager;
}
void DeleteManager(CVertexArrayManager* manager)
{
    delete manager;
}
void DeleteManager(MeshManager* manager)
{
    delete manager;
}
// The destructor is virtual, so a MainModelManager passed as its base is destroyed completely. The
// managers it borrowed are not deleted with it; each needs its own call.
void DeleteManager(ModelManager* manager)
{
    delete manager;
}
void DeleteManager(SkeletonManager* manager)
{
    delete manager;
}
void DeleteManager(CProgramManager* manager)
{
    delete manager;
}

// Unlike delete, a member call on a null pointer is undefined, hence the test here and in the
// overloads below.
void ReportManager(const CTextureManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
void ReportManager(const TexAnimManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
void ReportManager(const CMaterialManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
// The report covers the manager and then each copy it still holds.
void ReportManager(const ParticleManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
void ReportManager(const CVertexArrayManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
// ReportMemory is virtual, so a derived manager's override answers.
void ReportManager(const ModelManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
void ReportManager(const MeshManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
void ReportManager(const SkeletonManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}

}  // namespace jrx
