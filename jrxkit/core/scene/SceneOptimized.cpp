// The optimized meshes of a scene: their records, material groups and the
// drawing of the visible ranges material by material.
#include <algorithm>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {

namespace {

// Stores optimized meshes as records, groups them by material id and draws their visible ranges.
// AddOptimizedMesh and MoveRecordToGroup file record indices under a material;
// BuildOrderedGroupList then picks and sorts the groups, and must run after such changes for
// DrawOptimized to see new groups. Drawing takes each render mode through that list, applying a
// material at most once per group, and ends with the octree records, which go through their mesh's
// own Render. Records own their meshes and hold material references, both given up in
// ReleaseOptimizedMeshes.
constexpr float kNormalLength = 13.0f;

bool IsTransparent(const CMaterialManager& materials, int id) { return materials.GetBlendMode(id) != 0; }

// Every range of `record`'s list as indexed geometry of its mesh, with the
// position array only.
void DrawPositionRanges(const SOptimizedMesh& record, int listIndex)
{
    MeshBase* mesh = record.mesh;
    CVertexArrayManager* arrays = GetMeshServices().vertexArrays;
    const std::vector<SDrawRange>& ranges = record.Ranges(listIndex);
    if (!mesh || !arrays || ranges.empty() || mesh->GetVertexCount() == 0) return;
    EnsureMeshUploaded(*mesh);
    const SRangeFormat format = RangeFormatOf(*mesh);
    if (format.mode == 0) return;
    arrays->BindVertexBuffer(mesh->GetVertexMemId());
    // The vertex size counts floats and the stride is in bytes: 8 floats make 32. Positions start
    // each vertex, hence offset 0.
    arrays->SetArrayPointer(GL_VERTEX_ARRAY, 3, GL_FLOAT, mesh->GetVertexSize() * 4, mesh->GetVertexMemId(), 0, -1);
    if (arrays->BindIndexBuffer(mesh->GetIndexMemId()) != 0) return;
    // Ranges that fail RangeInside are skipped one by one, and the others still draw. The first
    // index becomes a byte offset: first 6 with 2-byte indices gives 12.
    for (const SDrawRange& range : ranges)
        if (RangeInside(range, format))
            arrays->DrawElementsBound(format.mode, range.count, format.indexType, mesh->GetIndexMemId(),
                                      range.first * format.indexSize);
    arrays->UnbindIndexBuffer(mesh->GetIndexMemId());
    if (arrays->GetMode() == 1) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void DrawNormals(const MeshBase& mesh)
{
    if (mesh.GetComponentCount(vcNormal) == 0 || !mesh.GetVertices()) return;
    // The normal's place in a vertex, in floats, is the sum of the component counts ahead of it;
    // counts of 3 and 2 there would give 5. A component that the mesh lacks has count 0 and shifts
    // nothing.
    int offset = 0;
    for (int c = 0; c < vcNormal; ++c) offset += mesh.GetComponentCount(c);
    glBegin(GL_LINES);
    for (int v = 0; v < mesh.GetVertexCount(); ++v) {
        const float* p = mesh.GetVertex(v);
        const float* n = p + offset;
        glVertex3f(p[0], p[1], p[2]);
        glVertex3f(p[0] + kNormalLength * n[0], p[1] + kNormalLength * n[1], p[2] + kNormalLength * n[2]);
    }
    glEnd();
}

void ProgramsOff()
{
    // The entry point is null where the driver lacks shader objects; then there is no program to
    // turn off.
    if (glUseProgramObjectARB) glUseProgramObjectARB(0);
}

}  // namespace

// --- records and groups ---------------------------------------------------------------

int UScene::AddOptimizedMesh(MeshBase* mesh, int materialId)
{
    SOptimizedMesh record;
    record.mesh = mesh;
    if (mesh) record.box.Set(mesh->GetBoxMin(), mesh->GetBoxMax());
    optimizedMeshes.push_back(std::move(record));
    const int index = int(optimizedMeshes.size()) - 1;
    // Taken after push_back, which may move the vector's storage; the next append can invalidate
    // this reference too, which is why the groups store indices.
    SOptimizedMesh& added = optimizedMeshes.back();
    ResizeDrawLists(added);
    SetRecordMaterial(added, materialId);
    // Groups are indexed by material id, so id 5 with 3 groups present grows the list to 6,
    // leaving empty ones between. A record with a negative id joins no group, and the ordered
    // drawing does not reach it.
    if (materialId >= 0) {
        if (int(materialGroups.size()) <= materialId) materialGroups.resize(size_t(materialId) + 1);
        materialGroups[size_t(materialId)].push_back(index);
    }
    return index;
}

void UScene::SetRecordMaterial(SOptimizedMesh& record, int materialId)
{
    CMaterialManager* materials = SceneMaterials();
    if (materials) {
        // The new reference is taken before the old one is released, so setting the same id again
        // cannot drop a material's last reference in between.
        materials->AddRefMaterial(materialId);
        if (record.materialId != -1) materials->ReleaseMaterial(record.materialId, false);
    }
    record.materialId = materialId;
    // Id 0 and negative ids go to the optimized layer without asking the manager, as does every id
    // when there is no manager.
    const bool transparent = materials && materialId > 0 && IsTransparent(*materials, materialId);
    record.renderLayer = transparent ? kTransparentLayer : kOptimizedLayer;
}

void UScene::SetRecordMaterialIfChanged(SOptimizedMesh& record, int materialId)
{
    if (record.materialId != materialId) SetRecordMaterial(record, materialId);
}

// Returns true only if the record moved. Later entries of the old group then shift down by one, so
// a caller looping over positions must look at the same position again.
bool UScene::MoveRecordToGroup(int group, int position, int materialId)
{
    if (group < 0 || group >= int(materialGroups.size()) || materialId < 0) return false;
    std::vector<int>& from = materialGroups[size_t(group)];
    if (position < 0 || position >= int(from.size())) return false;
    const int index = from[size_t(position)];
    SOptimizedMesh& record = optimizedMeshes[size_t(index)];
    if (record.materialId == materialId) return false;
    // The erase has to come before the resize: growing materialGroups can move its vectors and
    // leave `from` dangling. `record` stays valid, since optimizedMeshes is not touched.
    from.erase(from.begin() + position);
    if (int(materialGroups.size()) <= materialId) materialGroups.resize(size_t(materialId) + 1);
    materialGroups[size_t(materialId)].push_back(index);
    SetRecordMaterial(record, materialId);
    return true;
}

void UScene::BuildOrderedGroupList()
{
    orderedGroups.clear();
    const CMaterialManager* materials = SceneMaterials();
    // Without a material manager every material counts as opaque.
    auto transparent = [&](int group) { return materials && IsTransparent(*materials, group); };
    for (int g = 0; g < int(materialGroups.size()); ++g) {
        if (materialGroups[size_t(g)].empty()) continue;
        const int id = optimizedMeshes[size_t(materialGroups[size_t(g)].front())].materialId;
        // The first record speaks for its whole group. Transparent groups enter the list only with
        // an alpha test; the other transparent ones are not drawn from it.
        if (id != -1 && (!transparent(id) || materials->GetAlphaTest(id))) orderedGroups.push_back(g);
    }
    // Opaque groups first (their order kept), then by the material
    // comparison among them, as the exchange sorts of the format did.
    std::stable_partition(orderedGroups.begin(), orderedGroups.end(), [&](int g) { return !transparent(g); });
    // Only the opaque part is sorted by material; the alpha-tested groups behind it keep ascending
    // group order. With groups 0 and 3 opaque and 1 alpha-tested, the partition gives 0, 3, 1, and
    // the sort may swap just 0 and 3.
    const auto opaqueEnd = std::find_if(orderedGroups.begin(), orderedGroups.end(), transparent);
    if (materials)
        std::stable_sort(orderedGroups.begin(), opaqueEnd,
                         [&](int a, int b) { return materials->CompareMaterials(a, b) == 1; });
}

// Deletes the meshes of both record lists, so no pointer to them may be used afterwards. If the
// ordered list is kept, its group numbers refer to groups that are gone, and it must be rebuilt
// before the next draw.
void UScene::ReleaseOptimizedMeshes(bool freeOrderedList)
{
    if (freeOrderedList) orderedGroups.clear();
    materialGroups.clear();
    CMaterialManager* materials = SceneMaterials();
    for (std::vector<SOptimizedMesh>* records : {&optimizedMeshes, &octreeMeshes}) {
        for (SOptimizedMesh& record : *records) {
            delete record.mesh;
            if (materials && record.materialId != -1) materials->ReleaseMaterial(record.materialId, false);
        }
        records->clear();
    }
}

void UScene::SetAllEffectsEnabled(bool enabled)
{
    ForgetUnlitOmniMaterials();
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return;
    for (const int id : ModelLeafMaterials()) materials->SetAllEffectsEnabled(id, enabled);
    for (const std::vector<SOptimizedMesh>* records : {&optimizedMeshes, &octreeMeshes})
        for (const SOptimizedMesh& record : *records) materials->SetAllEffectsEnabled(record.materialId, enabled);
}

void UScene::SetEffectsEnabledForAll(const std::vector<std::pair<int, bool>>& effects)
{
    ForgetUnlitOmniMaterials();
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return;
    for (const int id : ModelLeafMaterials()) materials->SetEffectsEnabled(id, effects);
    for (const std::vector<SOptimizedMesh>* records : {&optimizedMeshes, &octreeMeshes})
        for (const SOptimizedMesh& record : *records) materials->SetEffectsEnabled(record.materialId, effects);
}

// An id appears once per leaf using it, so shared materials repeat. The kind test guards the cast:
// only nodes with all the full-leaf bits are read as leaves.
std::vector<int> UScene::ModelLeafMaterials() const
{
    std::vector<int> ids;
    root->Visit(&ids, [](void* data, SceneNode* node) {
        if ((node->GetKind() & SceneNode::kFullLeaf) == SceneNode::kFullLeaf)
            static_cast<std::vector<int>*>(data)->push_back(static_cast<SceneDummyModelLeaf*>(node)->GetMaterial());
        return true;
    });
    return ids;
}

// --- drawing ----------------------------------------------------------------------------

void UScene::DrawOptimized(int pass)
{
    glDisable(GL_NORMALIZE);
    if (orderedGroups.empty() && octreeMeshes.empty()) return;
    ResetObjectConstants();
    // Each record keeps one range list per mode and pass, with the passes of a mode side by side:
    // if kPassCount were 4, mode 2 in pass 1 would read list 9.
    for (int k = 0; k < renderModeCount; ++k) DrawOptimizedMode(k, k * kPassCount + pass);
    DrawOctreeRecords();
    glEnable(GL_NORMALIZE);
}

void UScene::DrawOptimizedMode(int mode, int listIndex)
{
    const int flags = renderModes ? renderModes[size_t(mode)].flags : 0;
    CMaterialManager* materials = SceneMaterials();
    for (const int g : orderedGroups) {
        const std::vector<int>& group = materialGroups[size_t(g)];
        const int id = optimizedMeshes[size_t(group.front())].materialId;
        // Material 0 is drawn in plain black and needs no manager; groups with other ids are
        // skipped when there is none.
        if (id == 0)
            DrawGroupUntextured(group, listIndex);
        else if (materials)
            DrawGroupWithMaterial(*materials, group, id, flags, listIndex);
    }
    // The flag bits add overlays after the mode's groups are drawn: 0x1 for wireframe, 0x8 for
    // normals.
    if (flags & 0x1) DrawOptimizedWireframe(listIndex);
    if (flags & 0x8) DrawOptimizedNormals(listIndex);
}

void UScene::DrawGroupWithMaterial(CMaterialManager& materials, const std::vector<int>& group, int id, int flags,
                                   int listIndex)
{
    AttributeBindingList bindings;
    int32_t unitSets[16];
    int mask = 0;
    bool begun = false;
    for (const int index : group) {
        const SOptimizedMesh& record = optimizedMeshes[size_t(index)];
        if (record.Ranges(listIndex).empty()) continue;
        // The material is applied at the first record with visible ranges, so a group with nothing
        // to show costs no state change. The later records reuse its mask, unit sets and bindings,
        // and the unapply below runs only if the apply did.
        if (!begun) {
            std::fill(std::begin(unitSets), std::end(unitSets), -1);
            mask = materials.RecordArrayMask(id);
            materials.ApplyMaterial(id, flags, mask, unitSets, bindings);
            begun = true;
        }
        DrawMeshRanges(record, listIndex, mask, unitSets, nullptr, bindings);
    }
    if (begun) materials.UnapplyMaterial(id, flags);
}

void UScene::DrawGroupUntextured(const std::vector<int>& group, int listIndex)
{
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    for (const int index : group) DrawPositionRanges(optimizedMeshes[size_t(index)], listIndex);
    glEnable(GL_TEXTURE_2D);
}

void UScene::DrawOptimizedWireframe(int listIndex)
{
    // A bound shader program would override the fixed white colour and the line drawing's plain
    // state, so it goes off first.
    ProgramsOff();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const int g : orderedGroups)
        for (const int index : materialGroups[size_t(g)]) DrawPositionRanges(optimizedMeshes[size_t(index)], listIndex);
    // Both faces go back to fill: two-sided drawing after this must not
    // inherit line mode for its back faces.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
}

void UScene::DrawOptimizedNormals(int listIndex)
{
    ProgramsOff();
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    for (const int g : orderedGroups)
        for (const int index : materialGroups[size_t(g)]) {
            const SOptimizedMesh& record = optimizedMeshes[size_t(index)];
            // Visible ranges only decide whether the mesh takes part; DrawNormals then draws a
            // line for every vertex of it, not just those in the ranges.
            if (record.mesh && !record.Ranges(listIndex).empty()) DrawNormals(*record.mesh);
        }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

void UScene::DrawOctreeRecords()
{
    CMaterialManager* materials = SceneMaterials();
    if (!materials) return;
    std::vector<int32_t> counts;
    for (SOptimizedMesh& record : octreeMeshes) {
        if (!record.mesh || !(record.flags & SOptimizedMesh::kHasRanges)) continue;
        if (record.owner && record.owner->IsHiddenInTree()) continue;
        // Render gets one index count per mesh group. All start at 0, and only visible groups
        // receive their real count: with 4 groups and group 2 visible at 36 indices, the array is
        // 0, 0, 36, 0. Group numbers out of range are ignored, and a repeated one changes nothing.
        counts.assign(size_t(record.mesh->GetGroupCount()), 0);
        for (const int g : record.visibleGroups)
            if (g >= 0 && g < int(counts.size())) counts[size_t(g)] = record.mesh->GetGroup(g).indexCount;
        // A record without an owner uses mode 0. An index outside the mode table gives flags 0, so
        // the record is still drawn, without any mode flags.
        const int mode = record.owner ? record.owner->GetRenderModeIndex() : 0;
        const int flags = renderModes && mode >= 0 && mode < renderModeCount ? renderModes[size_t(mode)].flags : 0;
        record.mesh->Render(*materials, flags, record.materialId, counts.data(), 0);
    }
}

}  // namespace jrx
