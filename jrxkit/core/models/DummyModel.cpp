/*
 * Keeps meshes and materialIds as parallel lists, where one index names a mesh and its material,
 * and passes most work on to the meshes or to the material manager. Mesh entries may be null, so
 * loops over meshes skip them while their places keep the lists aligned. AddMesh, the copy
 * constructor and SetMaterialId take material references, and RemoveMesh and ReleaseMeshes give
 * them back. The model's box only grows as meshes are added; RayIntersect uses it to reject lines
 * early, and RecomputeBoundBox rebuilds it.
 */
#include "jrxkit/core/models/DummyModel.h"

#include <cfloat>
#include <cmath>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"

namespace jrx {
namespace {

// Whether the infinite line through `origin` along `direction` meets the box:
// only the cross products of the line with the box axes can separate them.
bool LineMeetsBox(const SVec3& origin, const SVec3& direction, const SVec3& boxMax, const SVec3& boxMin)
{
    // A box whose maximum lies below its minimum on some axis encloses nothing; going on would
    // give negative half sizes.
    if (boxMax.x < boxMin.x || boxMax.y < boxMin.y || boxMax.z < boxMin.z) return false;
    const SVec3 e{(boxMax.x - boxMin.x) * 0.5f, (boxMax.y - boxMin.y) * 0.5f, (boxMax.z - boxMin.z) * 0.5f};
    const SVec3 w{origin.x - (boxMax.x + boxMin.x) * 0.5f, origin.y - (boxMax.y + boxMin.y) * 0.5f,
                  origin.z - (boxMax.z + boxMin.z) * 0.5f};
    const SVec3& d = direction;
    const SVec3 a{std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
    // Each test compares the line's distance from the box centre, seen along one axis, with the
    // reach of the box in that view. For a box from -1 to 1, origin (0, 3, 5) and direction (0, 0,
    // -1), the left side is 3 and the right side 1, so the line misses. Both sides scale with the
    // direction, so it need not be of unit length.
    if (std::fabs(w.y * d.z - w.z * d.y) > e.y * a.z + e.z * a.y) return false;
    if (std::fabs(w.z * d.x - w.x * d.z) > e.x * a.z + e.z * a.x) return false;
    return std::fabs(w.x * d.y - w.y * d.x) <= e.x * a.y + e.y * a.x;
}

// The maximum goes first; swapped corners would look like an empty box to LineMeetsBox.
SModelBox MeshBox(const MeshBase& mesh) { return {mesh.GetBoxMax(), mesh.GetBoxMin()}; }

}  // namespace

DummyModel::DummyModel(ModelManager* manager, CBasicMaterialManager* materials, MeshManager* meshes)
    : CBasicModel(manager, kDummyModel), materialManager(materials), meshManager(meshes)
{}

DummyModel::DummyModel(const DummyModel& other, bool copyMeshes)
    : CBasicModel(other), materialManager(other.materialManager), meshManager(other.meshManager)
{
    meshes.reserve(other.meshes.size());
    for (MeshBase* mesh : other.meshes) {
        // A model built without a mesh manager has no manager to copy through.
        meshes.push_back(meshManager ? meshManager->CloneMesh(mesh, copyMeshes) : nullptr);
    }
    materialIds = other.materialIds;
    // The copied ids need references of their own, because the copy's destructor releases each of
    // them.
    for (const int32_t id : materialIds) AddMaterialRef(id);
}

// Calls into both managers, so those that are set must outlive the model.
DummyModel::~DummyModel() { ReleaseMeshes(); }

void DummyModel::ReleaseMesh(MeshBase*& mesh)
{
    if (!mesh) return;
    // The manager answers false, changing nothing, for a mesh it does not list.
    if (meshManager && meshManager->ReleaseMesh(&mesh, true)) return;
    ReleaseUnlistedMesh(mesh);
}

void DummyModel::ReleaseUnlistedMesh(MeshBase*& mesh)
{
    if (!mesh) return;
    // A count of 3 drops to 2 and the mesh lives on; a count of 1 or less deletes it. The pointer
    // is cleared either way, so a second call does nothing.
    if (mesh->refCount <= 1) {
        // A mesh no manager lists belongs to the model alone.
        delete mesh;
    } else {
        --mesh->refCount;
    }
    mesh = nullptr;
}

void DummyModel::AddMaterialRef(int id)
{
    if (materialManager) materialManager->AddRefMaterial(id);
}

void DummyModel::ReleaseMaterialRef(int id)
{
    if (materialManager) materialManager->ReleaseMaterial(id, false);
}

void DummyModel::ReleaseMeshes()
{
    // The manager gives back what it lists in one call; what it leaves is
    // the model's own.
    if (meshManager) meshManager->ReleaseMeshes(meshes.data(), meshes.size());
    // Walks the same array the manager has just worked on and relies on the entries it gave back
    // being null; one left set would be released twice.
    for (MeshBase*& mesh : meshes) ReleaseUnlistedMesh(mesh);
    for (const int32_t id : materialIds) ReleaseMaterialRef(id);
    meshes.clear();
    materialIds.clear();
}

void DummyModel::AddMesh(MeshBase* mesh, int materialId)
{
    // A null mesh leaves the box alone but is still appended, so it takes up an index.
    if (mesh) GrowBoundBox(MeshBox(*mesh));
    AppendMesh(mesh, materialId);
}

void DummyModel::RemoveMesh(int index)
{
    ReleaseMesh(meshes[size_t(index)]);
    // Later meshes move down by one: after removing index 1, the former index 2 is 1. Both lists
    // must be erased at the same index, or every later mesh would get its neighbour's material.
    meshes.erase(meshes.begin() + index);
    ReleaseMaterialRef(materialIds[size_t(index)]);
    materialIds.erase(materialIds.begin() + index);
}

MeshBase* DummyModel::GetMesh(int index) const
{
    // The index is checked while still signed, as a negative one would turn into a huge size_t.
    return index >= 0 && index < GetMeshCount() ? meshes[size_t(index)] : nullptr;
}

bool DummyModel::SetMaterialId(int index, int id)
{
    int32_t& stored = materialIds[size_t(index)];
    // Setting the id already stored leaves the reference counts untouched.
    if (stored != id) {
        AddMaterialRef(id);
        ReleaseMaterialRef(stored);
        stored = id;
    }
    return true;
}

int DummyModel::GetMeshTransparencyClass(int index) const
{
    return materialManager ? materialManager->GetTransparency(GetMaterialId(index)) : 0;
}

int DummyModel::GetMeshBlendMode(int index) const
{
    return materialManager ? materialManager->GetBlendMode(GetMaterialId(index)) : 0;
}

const void* DummyModel::GetMeshMaterial(int index) const
{
    return materialManager ? materialManager->GetMaterialRecordData(GetMaterialId(index)) : nullptr;
}

int DummyModel::CountPrimitives() const
{
    int count = 0;
    for (const MeshBase* mesh : meshes)
        if (mesh) count += mesh->GetTriangleCount();
    return count;
}

int DummyModel::CountVertices() const
{
    int count = 0;
    for (const MeshBase* mesh : meshes)
        if (mesh) count += mesh->GetVertexCount();
    return count;
}

float DummyModel::GetSurfaceArea() const
{
    float area = 0.0f;
    for (const MeshBase* mesh : meshes)
        if (mesh) area += mesh->GetSurfaceArea();
    return area;
}

bool DummyModel::RayIntersect(const SVec3& origin, const SVec3& direction, SVec3& hitPoint, float tMin, float tMax,
                              SVec3* hitNormal, const SVec3* facing, float minFacing) const
{
    // Relies on the box covering every mesh. One left too large by RemoveMesh only costs extra
    // mesh tests, but if vertices have moved outside it, hits are lost until RecomputeBoundBox
    // runs.
    if (!LineMeetsBox(origin, direction, boxMax, boxMin)) return false;
    bool hit = false;
    float nearest = FLT_MAX;
    for (const MeshBase* mesh : meshes) {
        SVec3 point{}, normal{};
        float t = 0.0f;
        if (!mesh || !mesh->RayIntersect(origin, direction, point, t, tMin, tMax, hitNormal ? &normal : nullptr, facing,
                                         minFacing))
            continue;
        // Strictly nearer: of equal distances the earlier mesh stays.
        if (std::fabs(t) < nearest) {
            nearest = std::fabs(t);
            hitPoint = point;
            if (hitNormal) *hitNormal = normal;
            hit = true;
        }
    }
    return hit;
}

void DummyModel::FreeVertexMem()
{
    for (MeshBase* mesh : meshes)
        if (mesh) mesh->FreeVertexMem();
}

void DummyModel::Upload()
{
    for (MeshBase* mesh : meshes)
        if (mesh) mesh->Upload();
}

void DummyModel::RecomputeBoundBox(bool recomputeMeshBoxes)
{
    // GrowBoundBox can only enlarge, so the old box has to go first. With recomputeMeshBoxes
    // false, the result is only as current as the boxes stored in the meshes.
    ResetBoundBox();
    for (MeshBase* mesh : meshes) {
        if (!mesh) continue;
        if (recomputeMeshBoxes) mesh->RecomputeBoundingBox();
        GrowBoundBox(MeshBox(*mesh));
    }
}

const char* DummyModel::GetMeshName(int index) const
{
    const MeshBase* mesh = meshes[size_t(index)];
    return mesh ? mesh->GetName().CStr() : "";
}

void DummyModel::GetMeshExtents(int index, int& width, int& depth) const
{
    // Cleared first so that a null mesh reports 0 by 0 rather than leaving the outputs unset.
    width = depth = 0;
    if (const MeshBase* mesh = meshes[size_t(index)]) mesh->GetBoxExtents(width, depth);
}

void DummyModel::SnapMeshPositions()
{
    // The test runs before the decrement, so three meshes are visited as 2, 1, 0 and an empty list
    // is not entered.
    for (size_t i = meshes.size(); i-- > 0;)
        if (meshes[i]) meshes[i]->SnapPositions();
}

bool DummyModel::HitTestMesh(int x, int y, int index) const
{
    // GetMesh checks the range, so an index outside the list gives false here, unlike in
    // GetMeshName and GetMeshExtents.
    const MeshBase* mesh = GetMesh(index);
    return mesh && mesh->HitTestVertical(x, y);
}

void DummyModel::PlayTextureAnimations()
{
    if (!materialManager) return;
    // Goes by entry, so an id used by three meshes is passed three times.
    for (const int32_t id : materialIds) materialManager->ResumeAnimations(id);
}

void DummyModel::StopTextureAnimations()
{
    if (!materialManager) return;
    for (const int32_t id : materialIds) materialManager->StopAnimations(id);
}

bool DummyModel::IsTextureAnimationPlaying() const
{
    if (!materialManager) return false;
    for (const int32_t id : materialIds)
        if (materialManager->IsAnimating(id)) return true;
    return false;
}

bool DummyModel::HasSkinnedMesh() const
{
    for (const MeshBase* mesh : meshes)
        if (mesh && mesh->GetMeshType() == 1) return true;
    return false;
}

CMemoryStats& DummyModel::ReportMemory(CMemoryStats& stats) const
{
    CBasicModel::ReportMemory(stats);
    // Subtracting the base size avoids counting those bytes twice, as the base report comes first.
    // Ten meshes add 40 bytes to the difference.
    const size_t added = sizeof(DummyModel) - sizeof(CBasicModel) + 4 * meshes.size();
    stats.Add(int32_t(added), "DummyModel");
    for (const MeshBase* mesh : meshes)
        if (mesh) mesh->ReportMemory(stats);
    return stats;
}

// The caller receives the new model and has to delete it or hand it on.
CBasicModel* DummyModel::Clone(bool copyMeshes) { return new DummyModel(*this, copyMeshes); }

}  // namespace jrx
