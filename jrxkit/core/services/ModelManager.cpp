/*
 * Creates and releases reference-counted models without recording them, so a model lives by its
 * holders' counts and not by this manager. The loading calls do nothing and the purge answers 0.
 */
#include "jrxkit/core/services/ModelManager.h"

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/services/Model.h"
#include "jrxkit/core/services/StandInTrace.h"

namespace jrx {

ModelManager::ModelManager(CMaterialManager* materials, CDummyMaterialManager* materialLists, MeshManager* meshes,
                           float modelParameter)
    : materials(materials), materialLists(materialLists), meshes(meshes), modelParameter(modelParameter)
{
    services::TraceStandIn("ModelManager created");
}

ModelManager::~ModelManager() { services::TraceStandIn("ModelManager deleted"); }

CBasicModel* ModelManager::LoadModel(const char*) { return nullptr; }

void ModelManager::ReleaseModel(CBasicModel*) {}

int ModelManager::PurgeUnused()
{
    services::TraceStandIn("ModelManager purge");
    return 0;
}

CMemoryStats& ModelManager::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "ModelManager");
    return stats;
}

Model* ModelManager::CreateModel(int kind) { return new Model(kind); }

void ModelManager::ReleaseModel(Model** holder, bool deleteAtZero)
{
    if (!holder || !*holder) return;
    // With two references the count falls to 1 and the model stays. At 0 with deleteAtZero false
    // it also stays allocated, so the caller needs another pointer to it, because this holder is
    // cleared either way.
    if ((*holder)->DropReference() == 0 && deleteAtZero) delete *holder;
    *holder = nullptr;
}

}  // namespace jrx
