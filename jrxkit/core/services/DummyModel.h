#pragma once
// Stand-in for the models subsystem's dummy model (jrx::DummyModel) until
// the models exist: a list of meshes, each drawn with one material, bound to
// one material manager and one mesh manager, with the bounding box of its
// meshes. What the GUI's rich text builds its text meshes into. The models
// subsystem replaces this file with the real class of the same names. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"
#include "jrxkit/core/services/BasicModel.h"

namespace jrx {

class CBasicMaterialManager;
class MeshBase;
class MeshManager;
class ModelManager;

class DummyModel : public CBasicModel {
public:
    // The managers are borrowed and outlive the model; `manager` may be null.
    DummyModel(ModelManager* manager, CBasicMaterialManager* materials, MeshManager* meshes);
    // Releases every mesh through the mesh manager (deleted at its last
    // reference) and every material id without deleting the material.
    ~DummyModel() override;
    DummyModel(const DummyModel&) = delete;
    DummyModel& operator=(const DummyModel&) = delete;

    // Appends `mesh` (its reference goes to the model; null is kept as an
    // entry) with `materialId`, grows the box by the mesh's box and takes one
    // reference on the id.
    void AddMesh(MeshBase* mesh, int materialId);
    int GetMeshCount() const { return int(meshes.size()); }
    // Null outside 0..count-1.
    MeshBase* GetMesh(int index) const;
    // The id at a valid index.
    int GetMaterialId(int index) const { return materialIds[size_t(index)]; }
    CBasicMaterialManager* GetMaterialManager() const { return materialManager; }
    MeshManager* GetMeshManager() const { return meshManager; }
    ModelManager* GetModelManager() const { return manager; }
    // Empty: maximum -FLT_MAX, minimum +FLT_MAX on every axis.
    const SVec3& GetBoxMax() const { return boxMax; }
    const SVec3& GetBoxMin() const { return boxMin; }

    // Draws every mesh with its material (draw flags of the material
    // interface); meshes of material 0 or -1 are skipped. Needs the window's
    // OpenGL context current. Returns 0.
    int Draw(int drawFlags);

private:
    ModelManager* manager;
    CBasicMaterialManager* materialManager;
    MeshManager* meshManager;
    std::vector<MeshBase*> meshes;
    std::vector<int32_t> materialIds;
    SVec3 boxMax;
    SVec3 boxMin;
};

}  // namespace jrx
