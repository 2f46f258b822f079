// The managers that exist are deleted and reported for real; the others are
// stand-ins: no window holds one yet, so every pointer that reaches them is
// null.
#include "jrxkit/core/services/ResourceManagers.h"

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"

namespace jrx {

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
void DeleteManager(ParticleManager*) {}
void DeleteManager(CVertexArrayManager* manager)
{
    delete manager;
}
void DeleteManager(MeshManager*) {}
void DeleteManager(ModelManager*) {}
void DeleteManager(SkeletonManager*) {}
void DeleteManager(CProgramManager* manager)
{
    delete manager;
}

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
void ReportManager(const ParticleManager*, CMemoryStats&) {}
void ReportManager(const CVertexArrayManager* manager, CMemoryStats& stats)
{
    if (manager)
        manager->ReportMemory(stats);
}
void ReportManager(const ModelManager*, CMemoryStats&) {}
void ReportManager(const MeshManager*, CMemoryStats&) {}
void ReportManager(const SkeletonManager*, CMemoryStats&) {}

}  // namespace jrx
