/*
 * Keeps meshes and material ids in two parallel lists, grows one box around the meshes and draws
 * the entries that have both a mesh and a positive id. AddMesh takes a material reference, and the
 * destructor hands meshes and ids back through the managers, which must still exist then.
 */
#include "jrxkit/core/services/DummyModel.h"

#include <algorithm>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"

namespace jrx {

DummyModel::DummyModel(ModelManager* manager, CBasicMaterialManager* materials, MeshManager* meshes)
    : CBasicModel(kDummyModel),
      manager(manager),
      materialManager(materials),
      meshManager(meshes),
      boxMax(MeshBase::kEmptyBoxMax),
      boxMin(MeshBase::kEmptyBoxMin)
{}

DummyModel::~DummyModel()
{
    for (MeshBase*& mesh : meshes)
        if (meshManager) meshManager->ReleaseMesh(&mesh, true);
    if (materialManager)
        for (const int32_t id : materialIds) materialManager->ReleaseMaterial(id, false);
}

void DummyModel::AddMesh(MeshBase* mesh, int materialId)
{
    if (mesh) {
        const SVec3& max = mesh->GetBoxMax();
        const SVec3& min = mesh->GetBoxMin();
        // The box starts inverted, so the first mesh's corners replace it without a special case.
        boxMax = {std::max(boxMax.x, max.x), std::max(boxMax.y, max.y), std::max(boxMax.z, max.z)};
        boxMin = {std::min(boxMin.x, min.x), std::min(boxMin.y, min.y), std::min(boxMin.z, min.z)};
    }
    // A null mesh is stored as well, so that one index names the same entry in both lists.
    meshes.push_back(mesh);
    materialIds.push_back(materialId);
    if (materialManager) materialManager->AddRefMaterial(materialId);
}

MeshBase* DummyModel::GetMesh(int index) const
{
    return index >= 0 && size_t(index) < meshes.size() ? meshes[size_t(index)] : nullptr;
}

int DummyModel::Draw(int drawFlags)
{
    if (!materialManager) return 0;
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i] && materialIds[i] > 0) meshes[i]->Render(*materialManager, drawFlags, materialIds[i], nullptr, 0);
    return 0;
}

}  // namespace jrx
