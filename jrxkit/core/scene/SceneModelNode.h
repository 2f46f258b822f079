#pragma once
// Model nodes: a model shown in a scene as one mesh-leaf child per mesh.
// jrx::SceneDummyModelNode (kind 4) shows a dummy model through
// jrx::SceneDummyModelLeaf children; jrx::SceneModelNode (kind 20) shows a
// full model through jrx::SceneModelLeaf children and also holds copies of
// the model's helpers (children attach at them by helperIndex) and the
// binding of the model's skeleton to its skinned leaves and linked helpers.
//
// The node keeps no model: SetModel builds leaves, helpers and the binding
// from it, and the leaves hold the meshes. Setting another model replaces
// the leaves, helpers and binding; children attached at helpers stay, so a
// new model must keep the helper order for them. The skeleton reference is
// held from BindSkeleton until UnbindSkeleton, the next SetModel or the
// node's deletion.
//
// Files: the MODEL_NODE block (helpers, then the DUMMY_MODEL_NODE body with
// the model's file name and the NODE block). A loaded node has no skeleton
// binding; its leaves find their meshes by the model's file name. A dummy
// model node on its own writes a block that starts with "FILENAME", which no
// scene file can carry. Main thread only.
#include <vector>

#include "jrxkit/core/scene/SceneNode.h"

namespace jrx {

class BasicHelper;
class BasicSkeleton;
class MeshBase;

class SceneDummyModelNode : public SceneNode {
public:
    SceneDummyModelNode();
    ~SceneDummyModelNode() override;

    // The node copy with every child cloned.
    SceneNode* Clone() const override;
    // Loads the model privately through the model manager, SetModel, then
    // gives the model back. -1, nothing changed, when it cannot be loaded.
    int SetModelFile(const char* file, bool setupFlag, bool shareFlag) override;
    // Replaces the dummy leaves (children of kind exactly 2) by one per mesh
    // of `model`; other children stay. A model held privately by its manager
    // gives each leaf a copy of a mesh nobody else holds, unless `shareFlag`.
    // Sets FLAGS 0x20 on the subtree. Null does nothing.
    void SetModel(CBasicModel* model, bool setupFlag, bool shareFlag) override;
    // The dummy model node body: FILENAME and the NODE block.
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

protected:
    // The DUMMY_MODEL_NODE body, read and written by the model node too.
    int SaveBody(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                 int* materialCounter, int* dummyCounter, bool binary);
    int LoadBody(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                 UScene* owner);
    // Deletes the children whose kind `matches` (and their subtrees).
    void DeleteLeaves(bool (*matches)(uint32_t kind));
    // Whether leaves copy the model's meshes (a private model, no sharing).
    static bool CopiesMeshes(const CBasicModel& model, bool shareFlag);
    // The mesh a new leaf takes for mesh `index` of `model`, one reference.
    static MeshBase* LeafMesh(const CBasicModel& model, int index, bool copy);
};

class SceneModelNode : public SceneDummyModelNode {
public:
    SceneModelNode();
    // Unbinds the skeleton and deletes the helpers.
    ~SceneModelNode() override;

    // The copy binds the source's skeleton and clones its helpers.
    SceneNode* Clone() const override;
    // Replaces the model leaves (kind bits 0xa), the helpers and the
    // skeleton binding; other children stay. Null only clears.
    void SetModel(CBasicModel* model, bool setupFlag, bool shareFlag) override;
    int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
             int* materialCounter, int* dummyCounter, bool binary) override;
    int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
             UScene* owner) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    int GetHelperCount() const { return int(helpers.size()); }
    // Null outside 0 .. count - 1.
    BasicHelper* GetHelper(int index) const;
    // The matrix of helper `index`, or null.
    const SMat4_4* GetHelperMatrix(int index) const;
    // The first helper of that name (exact; a helper without a name counts
    // as ""), null or -1 when none.
    BasicHelper* FindHelper(const char* helperName) const;
    int FindHelperIndex(const char* helperName) const;

    // Binds every skinned leaf mesh and every helper to `skeleton` and takes
    // a reference on it; -1 when one of them refused (the binding stays).
    int BindSkeleton(BasicSkeleton* skeleton);
    // Releases the skeleton and unbinds the leaves and helpers. 0.
    int UnbindSkeleton();
    int DetachSkeleton();
    BasicSkeleton* GetSkeleton() const { return skeleton; }
    // The skinning of every model leaf, then the helpers, at `time`.
    void UpdateSkinning(float time);
    // SetMixColor on every model leaf.
    void SetMixColorAll(float r, float g, float b, float a);
    // The scene draws the leaves turned toward the camera while set; 0 in a
    // new or copied node, and nothing sets it.
    bool IsBillboard() const { return billboard != 0; }

protected:
    // The model node copy without the unit node's zones.
    void CopyModelNodeInto(SceneModelNode& copy) const;
    void DeleteHelpers();

private:
    int ReadHelpers(CLoadStream& stream);

    std::vector<BasicHelper*> helpers;  // owned
    BasicSkeleton* skeleton = nullptr;
    uint8_t billboard = 0;
};

// On a model node with a bound skeleton: its UpdateSkinning; then, with
// `recursive`, the same on every child that is not a model leaf.
void UpdateSkinningTree(SceneNode* node, float time, bool recursive);

}  // namespace jrx
