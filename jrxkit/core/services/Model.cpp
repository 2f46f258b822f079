#include "jrxkit/core/services/Model.h"

#include "jrxkit/core/memory/MemoryStats.h"

namespace jrx {

void Model::BindToSkeleton(BasicSkeleton* skeleton)
{
    UnbindSkeleton();
    if (!skeleton) return;
    boundSkeleton = skeleton;
    ++bindCount;
}

void Model::UnbindSkeleton()
{
    if (!boundSkeleton) return;
    boundSkeleton = nullptr;
    ++unbindCount;
}

CMemoryStats& Model::AddMemoryStats(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "Model");
    for (const SMesh& mesh : meshes) stats.Add(int32_t(sizeof(mesh) + mesh.name.capacity()), "Model mesh");
    return stats;
}

int Model::AddMesh(const char* name, float left, float top, float width, float height)
{
    meshes.push_back(SMesh{name ? name : "", left, top, width, height});
    return int(meshes.size()) - 1;
}

const Model::SMesh* Model::MeshAt(int index) const
{
    return index >= 0 && index < int(meshes.size()) ? &meshes[size_t(index)] : nullptr;
}

const char* Model::GetMeshName(int index) const
{
    const SMesh* mesh = MeshAt(index);
    return mesh ? mesh->name.c_str() : "";
}

void Model::GetMeshExtent(int index, float& width, float& height) const
{
    const SMesh* mesh = MeshAt(index);
    width = mesh ? mesh->width : 0.0f;
    height = mesh ? mesh->height : 0.0f;
}

bool Model::IsPointInMesh(int index, float x, float y) const
{
    const SMesh* mesh = MeshAt(index);
    return mesh && x >= mesh->left && x < mesh->left + mesh->width && y >= mesh->top && y < mesh->top + mesh->height;
}

}  // namespace jrx
