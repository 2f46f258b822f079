#pragma once
// Mesh leaves: the scene nodes that draw one mesh with one material.
// jrx::SceneDummyModelLeaf (kind 2) takes its materials from the dummy
// material manager; jrx::SceneModelLeaf (kind 10) is the same leaf with the
// full material manager and the operations on material effects. Model nodes
// create one leaf per mesh of their model; the game creates leaves directly.
//
// A leaf holds one mesh reference (through the mesh manager) and one
// material reference (through its material manager) from the moment they
// are set until they are replaced or the leaf is deleted. Its material
// follows the node's constants-space FLAGS: with 0x100000 (world) a material
// id > 0 is replaced by its variant carrying the effect "localMatrix", with
// 0x200000 (object) by the one carrying "inverseMatrix". Render layers: 0
// none chosen yet, 10 sky box, 100 merged, 150 solid, 220 transparent.
//
// Files: the DUMMY_MODEL_LEAF and MODEL_LEAF blocks around the NODE block; a
// leaf finds its mesh again by its model's file name (interName) and
// "MODEL_INDEX", or reads an embedded "MESH" block. Main thread only.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

class CBasicMaterialManager;
class MeshBase;

class SceneDummyModelLeaf : public SceneNode {
public:
    // Kind 2, no mesh, material -1, layer 0, FLAGS 0x100000 set; the dummy
    // material manager of the scene services.
    SceneDummyModelLeaf();
    // Frees the light slots, releases the mesh (deleted at its last
    // reference) and the material.
    ~SceneDummyModelLeaf() override;
    SceneDummyModelLeaf(const SceneDummyModelLeaf&) = delete;
    SceneDummyModelLeaf& operator=(const SceneDummyModelLeaf&) = delete;

    // A leaf of the same class sharing the mesh (one more reference), with
    // its own reference on the material; its layer chosen anew.
    SceneNode* Clone() const override;
    // The node operation (always recursive), then the variant of a material
    // id > 0 for the new space.
    void SetConstantsSpace(bool world, bool object, bool recursive) override;
    // The DUMMY_MODEL_LEAF block. Save answers 0, or -1 when the NODE block
    // fails; Load answers -1 for a wrong first keyword, a keyword outside its
    // table, a material position outside the given table, a mesh that cannot
    // be read or found. The caller deletes a leaf that failed.
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;
    // The node's rows and "SceneDummyModelLeaf".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Takes `id` (>= 0 full material, <= -2 dummy material, -1 none) unless
    // it is the current one; `releaseFlag` goes to the release of the old.
    void SetMaterial(int id, bool releaseFlag);
    // The material change itself: reference on `id`, release of the old,
    // constants-space variant and layer choice (see the file comment).
    void ApplyMaterial(int id, bool releaseFlag);
    // Replaces the material (id > 0) by the variant for world or object
    // constants space; neither set changes nothing.
    void SwitchConstantsEffects(bool world, bool object);
    // Hands over one reference of `newMesh` (may be null); the old mesh is
    // released and the light slots dropped. A mesh sets the node's box.
    void SetMesh(MeshBase* newMesh);

    MeshBase* GetMesh() const { return mesh; }
    bool HasMesh() const { return mesh != nullptr; }
    int GetMaterial() const { return material; }
    CBasicMaterialManager* GetMaterialManager() const { return materialManager; }
    void SetMaterialManager(CBasicMaterialManager* manager) { materialManager = manager; }
    uint8_t GetRenderLayer() const { return renderLayer; }
    void SetRenderLayer(uint8_t layer) { renderLayer = layer; }
    bool OwnsMesh() const { return ownsMesh != 0; }
    // The light slots the scene's light selection wrote (null for none);
    // handed to the mesh when it draws.
    const std::vector<int32_t>* GetLightSlots() const { return lightSlots.get(); }
    void SetLightSlots(std::unique_ptr<std::vector<int32_t>> slots) { lightSlots = std::move(slots); }
    // Whether the leaf's Save writes a material reference (a mesh and a
    // material other than -1).
    bool WritesMaterialReference() const { return mesh && material != -1; }

    // The effect ids of "localMatrix" and "inverseMatrix" (-1 when the
    // program manager lacks them), looked up by every constructor.
    static int GetLocalMatrixEffect() { return localMatrixEffect; }
    static int GetInverseMatrixEffect() { return inverseMatrixEffect; }

protected:
    // The leaf copy: node copy, shared mesh, the source's manager, then
    // ApplyMaterial(source's material).
    void CopyLeafInto(SceneDummyModelLeaf& copy) const;
    // Body of the DUMMY_MODEL_LEAF block, shared with the MODEL_LEAF block.
    int SaveLeafBlock(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                      int* materialCounter, int* dummyCounter, bool binary);
    int LoadLeafBlock(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                      UScene* owner);

private:
    // Position among the parent model node's leaf children (kind bit 2).
    int ModelIndex() const;
    // Finds the mesh of model interName at `modelIndex`, loading the model
    // when no mesh is registered yet; -1 when none.
    int FindModelMesh(int modelIndex);
    void LookUpEffects();

    CBasicMaterialManager* materialManager = nullptr;
    MeshBase* mesh = nullptr;
    int material = -1;
    std::unique_ptr<std::vector<int32_t>> lightSlots;
    uint8_t renderLayer = 0;

    static int localMatrixEffect;
    static int inverseMatrixEffect;
};

class SceneModelLeaf : public SceneDummyModelLeaf {
public:
    // Kind 10 and the full material manager.
    SceneModelLeaf();
    ~SceneModelLeaf() override;

    SceneNode* Clone() const override;
    // The MODEL_LEAF block around the DUMMY_MODEL_LEAF block.
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;
    // The leaf's rows and "SceneModelLeaf" with 0 bytes.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // A variant of the material with the effect "mixColor" and this colour
    // (nothing when the material already is one with it).
    void SetMixColor(float r, float g, float b, float a);
    // -1 for a leaf without material, else the manager's answer (0 or -1).
    int SetEffectsEnabled(const std::vector<std::pair<int, bool>>& effects);
    int SetAllEffectsEnabled(bool on);
    // Advances the skinning of a skinned mesh to `time`.
    void UpdateSkinning(float time);
};

}  // namespace jrx
