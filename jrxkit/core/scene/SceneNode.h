#pragma once
// jrx::SceneNode: the element of a scene's tree. A node owns its children, an
// optional local transform, the derived world transform and its inverse, a
// bound box, three names, a FLAGS word read by culling and drawing, hidden
// and disabled states that propagate down the tree, optional user data and
// an optional collision tree with its tree-to-node table. The base class is a
// plain grouping node (kind 1); mesh leaves, model, light, animated and
// particle nodes derive from it and set further kind bits.
//
// Matrices are column-major jrx::SMat4_4 with column vectors: a node's world
// matrix is parent world * helper * local. A node without a local matrix and
// without a helper shares its parent's two world pointers (never freed by
// it); with either, it owns its own. The virtual operations keep their order:
// derived classes of the game replace them by their place.
//
// Removing a node (RemoveChild) hands it to the caller, who deletes it; the
// destructor deletes the children but does not detach the node from its
// parent. Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Matrix4.h"
#include "tvk/strings/String.h"

class CMemoryStats;

namespace jrx {

class BSPTree;
class CBasicModel;
class CLoadStream;
class CSaveStream;
class Tree;
class UScene;

// One entry of a node's tree-to-node table: the node and the material of a
// solid cell type of its collision tree.
struct SBSPContact;
struct SBSPSphereContact;

struct STreeConvEntry {
    class SceneNode* node;
    int material;
};

class SceneNode {
public:
    // Kind bits; a class sets the bits of its ancestors except kPlain.
    enum EKind : uint32_t {
        kPlain = 1,
        kMeshLeaf = 0x2,
        kModelLeaves = 0x4,
        kFullLeaf = 0xa,
        kModelNode = 0x14,
        kParticle = 0x20,
        kLight = 0x40,
        kAnimated = 0x80,
        kUnit = 0x114,
    };
    // FLAGS bits read by this subsystem.
    enum EFlag : uint32_t {
        kAdvancedLighting = 0x1,
        kTransparentSelect = 0x20,
        kNotSaved = 0x40,
        kLightMap = 0x80,
        kMainTree = 0x200,
        kShadowReceiver = 0x400,
        kMainTreeExcluded = 0x800,
        kGameFlag8000 = 0x8000,
        kNewNode = 0x10000,
        kNoCull = 0x20000,
        kNeverDrawn = 0x80000,
        kWorldConstants = 0x100000,
        kObjectConstants = 0x200000,
    };
    using VisitCallback = bool (*)(void* context, SceneNode* node);

    // Kind 1, FLAGS 0x10000, render mode 0, no matrices, helper -1, both
    // pass masks -1, states false, no user data, empty bound box.
    SceneNode();

    // --- virtual operations, in table order ---------------------------------
    virtual ~SceneNode();
    // A new node of the same class (see CopyInto); no parent, no scene, no
    // world matrices until it is attached.
    virtual SceneNode* Clone() const;
    virtual void UpdateTransform();
    // world: FLAGS 0x100000 on the subtree; else object: 0x200000; else
    // neither. Then, when recursive, each child's SetConstantsSpace.
    virtual void SetConstantsSpace(bool world, bool object, bool recursive);
    // Model and particle nodes load or take their resource; here nothing.
    virtual int SetModelFile(const char* fileName, bool setupFlag, bool shareFlag);
    virtual void SetModel(CBasicModel* model, bool setupFlag, bool shareFlag);
    // The NODE block and its CHILDS block (see SceneNodeFile.cpp for the
    // format). Save writes nothing for a node with FLAGS 0x40 (result 0);
    // it writes a BSP collision tree into the side file
    // <scene base name>_<STREAM_ID as 8 hex digits>.bspt beside the scene's
    // file, and answers -1 when that file cannot be written or a leaf has no
    // material position to write. Number the saved tree first
    // (NumberForSave). The material arguments serve the mesh leaves and go
    // to the children unchanged. Load answers -1 for a damaged block (the
    // node keeps what was read; the caller deletes it): a keyword outside
    // the table, a missing END_OF_TREE_CONV, a tree-to-node table shorter
    // than the tree's largest cell type, a side file that cannot be read or
    // whose name is absolute or holds "..", a failed child. Load neither
    // computes world matrices nor the hidden and disabled tree states.
    virtual int Save(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                     int* materialCounter, int* dummyCounter, bool binary);
    virtual int Load(CLoadStream& stream, const std::vector<int>* materials, const std::vector<int>* dummyMaterials,
                     UScene* owner);
    virtual int Reserved1(int);
    virtual int Reserved2(int);
    virtual int SaveChildren(CSaveStream& stream, std::vector<int>* materialPositions, std::vector<int>* dummyPositions,
                             int* materialCounter, int* dummyCounter, bool binary);
    virtual int LoadChildren(CLoadStream& stream, const std::vector<int>* materials,
                             const std::vector<int>* dummyMaterials, UScene* owner);
    // The bitwise OR of the children's results (0 without children).
    virtual int PostLoad();
    // Reads `child` (new from `owner`'s node factory, taken over) from its
    // block and appends it to the children as LoadChildren does: without
    // AddChild, so no transform, bounds or states are computed. -1, with
    // the child deleted, when its block fails.
    int LoadChild(SceneNode* child, CLoadStream& stream, const std::vector<int>* materials,
                  const std::vector<int>* dummyMaterials, UScene& owner);
    // Pre-order walk: callback(context, node); true descends into the
    // children in order, false prunes the subtree.
    virtual void Visit(void* context, VisitCallback callback);
    // Collision-tree queries in world space (see SceneNodeCollision.cpp). A
    // node without a collision tree answers null (false) and leaves the
    // in/out arguments as they are. SegmentTest replaces an earlier best hit
    // (bestMaterial != -1) only with a hit strictly nearer to `start`; it
    // skips a node disabled in its tree, and a hidden one unless the low
    // byte of `word` is set.
    virtual SceneNode* SegmentTest(const SVec3& start, const SVec3& end, SVec3& bestPoint, SVec3& bestNormal,
                                   int& bestMaterial, int& word);
    virtual SceneNode* SegmentTestFiltered(const SVec3& start, const SVec3& end, SVec3& bestPoint, SVec3& bestNormal,
                                           int& bestMaterial, const std::vector<int>* ignored, int& word);
    virtual bool SegmentHitsMaterial(const SVec3& start, const SVec3& end, float value, int material,
                                     bool includeHidden);
    // One row "SceneNode", then the collision tree's rows and every child's.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // --- tree structure -------------------------------------------------------
    // Attaches `child` as the last child; with `matrix` (may be null) as its
    // new local transform, else its world matrices are recomputed. With
    // `updateBounds` the boxes up the tree grow for it. Returns the child.
    SceneNode* AddChild(SceneNode* child, const SMat4_4* matrix, bool updateBounds);
    // Detaches `node` found anywhere below this one (not deleted: the caller
    // owns it); null when it is not below. Bounds of the node's former parent
    // and up are updated when it was deeper than a child, or with
    // `updateBounds`.
    SceneNode* RemoveChild(SceneNode* node, bool updateBounds);
    // Scene lists, parent link, states and scene pointer of a removal, without
    // touching the children vector.
    void UnlinkChild(SceneNode* child);
    void DeleteChildren();
    // The child's index, or the child count when it is not a child.
    int IndexOfChild(const SceneNode* child) const;
    // First node of the subtree in pre-order with that stream id; null.
    SceneNode* FindByStreamId(int id);
    // Sets the scene of the subtree; stops at nodes that already hold it.
    void SetScene(UScene* owner);

    // --- transforms and bounds -------------------------------------------------
    // Sets (matrix) or removes (null) the local transform; true when anything
    // changed. A matrix within 0.00001 per element of the current one changes
    // nothing, so re-placing an unmoved object costs one comparison.
    bool SetTransform(const SMat4_4* matrix);
    // Premultiplies `matrix` by the local and helper matrices of this node and
    // its ancestors up to (not including) `ancestor` (null: the root). True
    // when at least one matrix was applied.
    bool GetTransformTo(SMat4_4& matrix, const SceneNode* ancestor) const;
    void GetWorldBox(SAABox3& out) const;
    void GetWorldCenter(SVec3& out) const;
    // Copies a different box and updates the boxes above.
    void SetBoundBox(const SAABox3& box);
    void SetModelPartsBox(const SAABox3& box, bool recursive);
    void UpdateBoundsUpward();
    // Screen position of the box centre through the current camera of the
    // scene: ((x + 1) * w / 2, (y + 1) * h / 2) with the viewport's size.
    // False without a scene or current camera.
    bool ProjectCenterToScreen(float out[2]) const;
    // Debug outlines of the bound boxes (yellow, 3 pixels) under the world
    // matrices; needs a GL context.
    void DrawBoundBoxesDebug(bool recursive) const;
    void DrawBoundBoxes(bool recursive) const;

    // --- hidden and disabled states --------------------------------------------
    void Hide();
    void Unhide();
    // Unhide on the whole subtree.
    void Show();
    void Disable();
    void Enable();
    // Neither the node nor an ancestor hidden or disabled (own states).
    bool IsShownInTree() const;
    bool IsDisabledInTree() const;
    void MarkHiddenSubtree();
    void MarkDisabledSubtree();
    void RecomputeHidden();
    void RecomputeDisabled();
    void RecomputeStates();
    void ClearMergedUpward();

    // --- FLAGS and per-subtree settings (recursive: node, then each child's
    // subtree in order) -----------------------------------------------------------
    void SetFlags(uint32_t bits, bool on, bool recursive);
    void SetRenderModeIndex(int index, bool recursive);
    void SetName(const char* text, bool recursive);
    void SetFlag80(bool on, bool recursive) { SetFlags(kLightMap, on, recursive); }
    void SetFlag8000(bool on, bool recursive) { SetFlags(kGameFlag8000, on, recursive); }
    void SetFlag10000(bool on, bool recursive) { SetFlags(kNewNode, on, recursive); }
    void SetAdvancedLighting(bool on, bool recursive);
    void SetShadowReceiver(bool on, bool recursive);

    // --- pass masks (culling) ------------------------------------------------------
    // ORs `mask` into the dirty-pass mask (of the subtree when recursive).
    void SetPassDirty(uint32_t mask, bool recursive);
    void SetPassDirtyBit(int pass, bool recursive) { SetPassDirty(1u << pass, recursive); }
    // Dirty-pass mask -1.
    void MarkAllDirty(bool recursive);
    void ClearVisibleRecursive(int pass);

    // --- fields ----------------------------------------------------------------------
    uint32_t GetKind() const { return kind; }
    uint32_t GetFlags() const { return flags; }
    int GetRenderModeIndex() const { return renderModeIndex; }
    const SMat4_4* GetLocalMatrix() const { return localMatrix; }
    const SMat4_4* GetWorldMatrix() const { return worldMatrix; }
    const SMat4_4* GetInverseWorldMatrix() const { return inverseWorldMatrix; }
    const tvk::CString& GetName() const { return name; }
    const tvk::CString& GetInterName() const { return interName; }
    // The file name of the model a node's mesh or model came from.
    void SetInterName(const char* text) { interName = text ? text : ""; }
    const tvk::CString& GetFileName() const { return fileName; }
    int GetStreamId() const { return streamId; }
    int GetHelperIndex() const { return helperIndex; }
    // Attaches the node to helper `index` of its parent model node (-1 none);
    // takes effect with the next UpdateTransform.
    void SetHelperIndex(int index);
    UScene* GetScene() const { return scene; }
    SceneNode* GetParent() const { return parent; }
    int GetChildCount() const { return int(children.size()); }
    SceneNode* GetChild(int index) const { return children[size_t(index)]; }
    uint32_t GetDirtyPassMask() const { return dirtyPassMask; }
    uint32_t GetVisiblePassMask() const { return visiblePassMask; }
    void SetDirtyPassMask(uint32_t mask) { dirtyPassMask = mask; }
    void SetVisiblePassMask(uint32_t mask) { visiblePassMask = mask; }
    bool IsHiddenInTree() const { return hiddenInTree != 0; }
    bool IsDisabledInTreeState() const { return disabledInTree != 0; }
    bool IsHidden() const { return hidden != 0; }
    bool IsDisabled() const { return disabled != 0; }
    bool IsMerged() const { return merged != 0; }
    void SetMerged(bool on) { merged = on ? 1 : 0; }
    const SAABox3& GetBoundBox() const { return boundBox; }
    Tree* GetCollisionTree() const { return collisionTree; }
    // Takes ownership of `tree` and `table` (either may be null; the table
    // is a std::malloc block of one entry per cell type). A replaced tree
    // and table are left to the caller. A node of a scene enters the
    // scene's collision-node list when it gains a tree and leaves it when
    // it loses it.
    void SetCollisionTree(Tree* tree, STreeConvEntry* table = nullptr, bool inWorldSpace = false);
    // Takes ownership of `octree`, deleting the tree it replaces; the table
    // stays. Nothing changes when it is the current tree.
    void SetOctree(Tree* octree, bool inWorldSpace);
    // The collision tree when it is a BSP tree, else null.
    BSPTree* GetBSPTree() const;
    const STreeConvEntry* GetTreeConvTable() const { return treeConvTable; }
    STreeConvEntry* GetTreeConvTable() { return treeConvTable; }
    bool IsTreeInWorldSpace() const { return treeInWorldSpace != 0; }
    bool HasMaterial2Cell() const { return hasMaterial2Cell != 0; }
    // 0 without a tree, for a disabled node or a point outside the tree's
    // box or in no solid cell; else the cell's material + 1 (1 without a
    // table).
    int FindCell(const SVec3& point) const;
    // Contacts with the collision tree appended in world space; false and
    // nothing appended for a node without a tree or disabled.
    bool CollideCapsule(const SVec3& a, const SVec3& b, float radius, std::vector<SBSPContact>& contacts,
                        int maxCount) const;
    bool CollideBox(const SVec3& center, const SVec3& halfExtents, const SMat4_4& axes,
                    std::vector<SBSPContact>& contacts, int maxCount) const;
    bool CollideSphere(const SVec3& center, float radius, std::vector<SBSPSphereContact>& contacts) const;

    // --- files -----------------------------------------------------------------------
    // Appends, in pre-order, the material of each mesh leaf that Save writes
    // with a material reference: ids >= 0 to `materials`, ids <= -2 to
    // `dummyMaterials`. The scene's material list is written from them.
    void CollectMaterialIds(std::vector<int>& materials, std::vector<int>& dummyMaterials) const;
    // Numbers the nodes that a Save of `savedRoot` writes 1, 2, 3 in
    // pre-order as their stream ids; every other node of its scene (and the
    // subtrees of FLAGS 0x40 nodes) gets 0, "none".
    static void NumberForSave(SceneNode* savedRoot);
    // The user data word (not owned), or the node's own copy of `size` bytes.
    intptr_t GetUserData() const { return userData; }
    int GetUserDataSize() const { return userDataSize; }
    void SetUserData(intptr_t word);
    // Keeps a copy of `size` bytes; when the copy cannot be allocated the
    // slot stays empty.
    void SetUserBytes(const void* bytes, int size);

protected:
    // Copies what Clone copies into `copy`, a fresh node of this class, and
    // clones the children under it.
    void CopyInto(SceneNode& copy) const;
    void SetKind(uint32_t value) { kind = value; }

    uint32_t kind = kPlain;
    int renderModeIndex = 0;
    uint32_t flags = kNewNode;
    SMat4_4* localMatrix = nullptr;
    SMat4_4* worldMatrix = nullptr;
    SMat4_4* inverseWorldMatrix = nullptr;
    tvk::CString name;
    tvk::CString interName;
    tvk::CString fileName;
    int streamId = 0;
    int helperIndex = -1;
    UScene* scene = nullptr;
    SceneNode* parent = nullptr;
    std::vector<SceneNode*> children;
    uint32_t dirtyPassMask = 0xFFFFFFFFu;
    uint32_t visiblePassMask = 0xFFFFFFFFu;
    uint8_t hiddenInTree = 0;
    uint8_t disabledInTree = 0;
    uint8_t hidden = 0;
    uint8_t disabled = 0;
    uint8_t ownsMesh = 0;
    uint8_t merged = 0;
    int userDataSize = 0;
    intptr_t userData = 0;
    uint8_t treeInWorldSpace = 0;
    Tree* collisionTree = nullptr;
    STreeConvEntry* treeConvTable = nullptr;
    uint8_t hasMaterial2Cell = 0;
    SAABox3 boundBox = SAABox3::Empty();

private:
    struct SPendingTree;
    static void NumberNode(SceneNode* node, int& next, bool numbered);
    int SaveCollisionTree(CSaveStream& stream, bool binary);
    int ReadNodeItem(CLoadStream& stream, int keyword, SPendingTree& pending, const std::vector<int>* materials,
                     const std::vector<int>* dummyMaterials, UScene* owner);
    int ReadOctree(CLoadStream& stream, SPendingTree& pending, UScene* owner);
    int ReadBSPSideFile(CLoadStream& stream, SPendingTree& pending, UScene* owner);
    int ReadTreeConv(CLoadStream& stream, SPendingTree& pending);
    int AttachPendingTree(SPendingTree& pending);

    // Whether worldMatrix and inverseWorldMatrix are this node's own (a local
    // matrix or a helper) rather than the parent's shared pointers.
    bool ownsWorld = false;

    void FreeOwnWorld();
    // The matrix of the parent model node's helper helperIndex, or null.
    const SMat4_4* ParentHelperMatrix() const;
    void ComputeOwnWorld();
    void GrowBoundsForChild(int index);
    bool ChildBoxInto(const SceneNode& child, SAABox3& box) const;
    void RecomputeHiddenOne();
};

}  // namespace jrx
