/*
 * Keeps a model's parts in a vector and answers questions about them by index. The queries go
 * through MeshAt, whose null result becomes an empty name, a zero size or a miss.
 */
#include "jrxkit/core/services/Model.h"

namespace jrx {

int Model::AddMesh(const char* name, float left, float top, float width, float height)
{
    meshes.push_back(SMesh{name ? name : "", left, top, width, height});
    return int(meshes.size()) - 1;
}

// The pointer leads into the vector, so a later AddMesh may invalidate it.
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
    // With left 10 and width 5, x = 10 hits and x = 15 misses, so adjoining parts do not both
    // claim their shared edge.
    return mesh && x >= mesh->left && x < mesh->left + mesh->width && y >= mesh->top && y < mesh->top + mesh->height;
}

}  // namespace jrx
