// Mesh bookkeeping of a graphics root.
#include "jrxkit/gui/graphics/GUIGraphicsRoot.h"

#include <algorithm>
#include <numeric>

#include "jrxkit/core/draw/BasicMaterialManager.h"

namespace {

constexpr int kMaxSharedVertices = 65535;

}  // namespace

CGUIGraphicsRoot::~CGUIGraphicsRoot() { Clear(); }

void CGUIGraphicsRoot::Clear()
{
    meshes.clear();
    drawOrder.clear();
    for (const SCreated& created : createdMaterials)
        if (created.materials) created.materials->ReleaseMaterial(created.id, false);
    createdMaterials.clear();
}

int CGUIGraphicsRoot::FindOrAddMesh(jrx::CBasicMaterialManager* materials, int materialId, const int32_t* format,
                                    const SGUIClipKey& clip, int vertexCount)
{
    for (size_t i = 0; i < meshes.size(); ++i) {
        const SGUIMesh& mesh = meshes[i];
        if (mesh.materials != materials || mesh.materialId != materialId) continue;
        if (mesh.clip.depthKey != clip.depthKey || !mesh.clip.SameClip(clip)) continue;
        if (!jrx::VertexFormatsEqual(mesh.format, format)) continue;
        if (mesh.vertexCount + vertexCount > kMaxSharedVertices) continue;
        return int(i);
    }
    // The root holds every material its meshes draw with: a caption's glyph
    // material is shared by colour and font, and another user's release
    // (a laid-out rich text going) would otherwise remove it while captions
    // still draw with it.
    if (materials && materials->AddRefMaterial(materialId)) AddCreatedMaterial(materials, materialId);
    SGUIMesh mesh;
    mesh.materials = materials;
    mesh.materialId = materialId;
    std::copy(format, format + jrx::kVertexComponents, mesh.format);
    mesh.vertexSize = std::accumulate(format, format + jrx::kVertexComponents, 0);
    mesh.indexSize = vertexCount > kMaxSharedVertices ? 4 : 2;
    mesh.clip = clip;
    meshes.push_back(std::move(mesh));
    const int index = int(meshes.size()) - 1;
    // A new mesh has the largest index, so a stable order puts it after the
    // meshes of equal key: insert after them.
    const auto place = std::upper_bound(drawOrder.begin(), drawOrder.end(), clip.depthKey,
                                        [&](int key, int32_t m) { return key < meshes[size_t(m)].clip.depthKey; });
    drawOrder.insert(place, index);
    return index;
}

void CGUIGraphicsRoot::SortDrawOrder()
{
    drawOrder.resize(meshes.size());
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
    std::stable_sort(drawOrder.begin(), drawOrder.end(), [&](int32_t a, int32_t b) {
        return meshes[size_t(a)].clip.depthKey < meshes[size_t(b)].clip.depthKey;
    });
}

void CGUIGraphicsRoot::AddCreatedMaterial(jrx::CBasicMaterialManager* materials, int id)
{
    createdMaterials.push_back({materials, id});
}
