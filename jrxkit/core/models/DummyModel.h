#pragma once
// jrx::DummyModel: a list of meshes, each with a material id, bound to one
// material manager and one mesh manager. The model manager makes it for
// DUMMY_MODEL files (kind 256); it is also the base of the full jrx::Model.
//
// The model holds one mesh-manager reference per mesh and one material
// reference per id; `meshes` and `materialIds` have the same length. Its
// box encloses every mesh added since the last recompute. Either manager may
// be null (a model built by hand): meshes are then deleted by the model
// itself and ids are not counted. Index arguments of the per-mesh material
// operations must be valid mesh indices; only GetMesh and GetMeshAt test the
// range. The MODEL body reader and writer are in ModelFormat.cpp. Main
// thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/models/BasicModel.h"

namespace jrx {

class MeshManager;

class DummyModel : public CBasicModel {
public:
    DummyModel(ModelManager* manager, CBasicMaterialManager* materials, MeshManager* meshes);
    // Releases every mesh (deleted at its last reference) and every material
    // id (kept registered until the material manager purges).
    ~DummyModel() override;
    DummyModel& operator=(const DummyModel&) = delete;

    int Load(CLoadStream& stream) override;
    int Save(CSaveStream& stream) override;
    int CountPrimitives() const override;
    int CountVertices() const override;
    // Sum of the meshes' areas (a mesh with a group of invalid type adds -1).
    float GetSurfaceArea() const override;
    // Tests the model's box first: a line that misses it hits nothing.
    bool RayIntersect(const SVec3& origin, const SVec3& direction, SVec3& hitPoint, float tMin, float tMax,
                      SVec3* hitNormal, const SVec3* facing, float minFacing) const override;
    int GetMeshCount() const override { return int(meshes.size()); }
    MeshBase* GetMesh(int index) const override;
    MeshBase* GetMeshAt(int index) const override { return GetMesh(index); }
    void FreeVertexMem() override;
    void Upload() override;
    void RecomputeBoundBox(bool recomputeMeshBoxes) override;
    CBasicMaterialManager* GetMaterialManager() const override { return materialManager; }
    int GetMaterialId(int index) const override { return materialIds[size_t(index)]; }
    // Takes a reference on a new id and gives the old one back; true.
    bool SetMaterialId(int index, int id) override;
    int GetMeshTransparencyClass(int index) const override;
    int GetMeshBlendMode(int index) const override;
    const void* GetMeshMaterial(int index) const override;
    // "BasicModelBase", "DummyModel" (the added fields and four bytes per
    // mesh) and each mesh's rows.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CBasicModel* Clone(bool copyMeshes) override;
    virtual int GetMaterialIdCount() const { return int(materialIds.size()); }

    // Grows the box by a non-null mesh's box, appends mesh and id and takes
    // a reference on the id. The model takes over the caller's mesh
    // reference.
    void AddMesh(MeshBase* mesh, int materialId);
    // AddMesh of a non-null mesh whose box the caller has just set to `box`:
    // the model grows by the caller's copy, as reading the mesh's box back
    // would wait for those stores to reach memory behind the mesh's vertices.
    // Inline: text adds hundreds of meshes a layout.
    void AddMesh(MeshBase* mesh, int materialId, const SModelBox& box)
    {
        GrowBoundBox(box);
        AppendMesh(mesh, materialId);
    }
    // Releases and removes the mesh and its id; the box is kept.
    void RemoveMesh(int index);
    const char* GetMeshName(int index) const;
    void GetMeshExtents(int index, int& width, int& depth) const;
    void SnapMeshPositions();
    // The mesh's vertical hit test at (x, y) (MeshBase::HitTestVertical).
    bool HitTestMesh(int x, int y, int index) const;

    // Texture animations of every mesh's material.
    void PlayTextureAnimations();
    void StopTextureAnimations();
    bool IsTextureAnimationPlaying() const;
    // True when any mesh is skinned (mesh type 1).
    bool HasSkinnedMesh() const;

    MeshManager* GetMeshManager() const { return meshManager; }
    const tvk::CString& GetTimestamp() const { return timestamp; }

protected:
    friend class ModelBodyReader;
    friend class ModelBodyWriter;

    // The copy behind Clone: the same managers, every mesh through the mesh
    // manager's CloneMesh(copyMeshes), the same ids with a reference each.
    DummyModel(const DummyModel& other, bool copyMeshes);

    // Gives back every mesh and id and empties both lists.
    void ReleaseMeshes();
    void ReleaseMesh(MeshBase*& mesh);
    // The release of a mesh the mesh manager does not list (null: nothing).
    void ReleaseUnlistedMesh(MeshBase*& mesh);
    // Appends mesh and id and takes a reference on the id.
    void AppendMesh(MeshBase* mesh, int materialId)
    {
        meshes.push_back(mesh);
        materialIds.push_back(materialId);
        if (materialManager) AddMaterialRef(materialId);
    }
    void AddMaterialRef(int id);
    void ReleaseMaterialRef(int id);

    CBasicMaterialManager* materialManager;
    MeshManager* meshManager;
    std::vector<MeshBase*> meshes;
    std::vector<int32_t> materialIds;
    tvk::CString timestamp;
};

}  // namespace jrx
