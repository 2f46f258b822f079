#pragma once
// The collision-tree interface that scene nodes own, clone, query and store:
// the BSP tree (kind 0, scene/bsp/) and the octree (kind 1, anim/collision/)
// derive from it and replace the defaults here. The scene makes both kinds
// through its tree factory (UScene::CreateCollisionTree), so the octree of
// the physics library above this one needs no other entry point.
//
// The physics side names some slots differently: its GetProperty is
// GetMaxType (the octree answers -1), FindLeafContents is FindCell,
// SetDrawParams is SetDebugDraw, and PostLoad is ResolveSurfaceNodes.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Vector.h"

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;
class MeshBase;
struct SBSPContact;
struct SBSPSphereContact;
struct SFrustum;
struct SMat4_4;
struct SOptimizedMesh;
struct STreeConvEntry;
class SceneNode;
class UScene;

class Tree {
public:
    enum EKind { kBSPTree = 0, kOctalTree = 1 };

    virtual ~Tree() = default;
    virtual int GetTreeKind() const = 0;
    virtual Tree* Clone() const = 0;
    // The highest solid cell type of the tree (the tree-to-node table has
    // one entry per type).
    virtual int GetMaxType() const { return 0; }
    // The tree's bound box in tree space; empty for a tree without cells.
    virtual SAABox3 GetBoundBox() const { return SAABox3::Empty(); }
    // Queries in tree space (the BSP tree's are in scene/bsp/BSPTree.h).
    // `table` is the owner's tree-to-node table or null. Ray casts return the
    // type of the first solid cell reached (0 for none) with the hit point,
    // the normal facing the start and the face material.
    virtual int RayCast(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                        const STreeConvEntry* table) const;
    virtual int RayCastVisible(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                               const STreeConvEntry* table) const;
    virtual int RayCastFiltered(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                                const STreeConvEntry* table, const std::vector<int>& ignored, bool useDisabled) const;
    virtual bool SegmentHitsMaterial(const SVec3& a, const SVec3& b, int material, const STreeConvEntry* table,
                                     bool useDisabled) const;
    // Contacts of a capsule, an oriented box and a sphere with the solid
    // cells, in tree space; none here.
    virtual bool CapsuleContacts(const SVec3& a, const SVec3& b, float radius, std::vector<SBSPContact>& contacts,
                                 int maxCount) const;
    virtual bool BoxContacts(const SVec3& center, const SVec3& halfExtents, const SMat4_4& axes,
                             std::vector<SBSPContact>& contacts, int maxCount) const;
    virtual bool SphereContacts(const SVec3& center, float radius, std::vector<SBSPSphereContact>& contacts) const;
    // The type of the solid cell holding `point`, 0 for none.
    virtual int FindCell(const SVec3& point, const STreeConvEntry* table) const;
    // Draws the tree for debugging as seen from `eye`; nothing here.
    virtual void DrawDebug(const SVec3& eye, const STreeConvEntry* table);
    virtual void SetDebugDraw(int mode, int depth, bool onlyDepth, bool boxes);
    // Builds what contact generation needs after a change; nothing here.
    virtual void BuildPolyhedra() {}
    virtual SAABox3 GetRootBox() const { return SAABox3::Empty(); }
    // After a scene was read: replaces the saved node ids the tree holds by
    // the nodes of `sceneNode`'s scene (the octree also finds its meshes
    // among the scene's octree mesh records). 0, or -1 when the tree names
    // something the scene lacks (the tree is then emptied).
    virtual int ResolveSurfaceNodes(SceneNode* sceneNode);
    // The tree's per-frame update, run by the scene once a frame; nothing
    // here (0).
    virtual int UpdatePerFrame() { return 0; }
    virtual int Reserved1() const { return 0; }
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // --- the NODE block's inline trees ---------------------------------------------
    // A tree stored inside the NODE block (the octree; the BSP tree lives in
    // a side file) writes its block after "OCTREE" and the value given here
    // (the octree's cell size), and reads it back. The defaults store
    // nothing inline: writing and reading fail (-1).
    virtual float GetInlineValue() const { return 0.0f; }
    virtual int WriteInline(CSaveStream& stream) const;
    virtual int ReadInline(CLoadStream& stream);
    // The scene of the node that read the tree (null outside a scene).
    virtual void SetScene(UScene*) {}

    // --- render query of the octree mesh records ---------------------------------------
    // Marks the records of `meshes` (the scene's octree mesh records) whose
    // batches lie in `frustum` visible (flag 0x2) and appends their visible
    // primitive groups; nothing here.
    virtual void CollectVisibleBatches(const SFrustum& frustum, std::vector<SOptimizedMesh>& meshes) const;
    // Whether `mesh` is among the tree's keys, and the scene node the tree
    // names for it (null for none); false and null here.
    virtual bool HasMesh(const MeshBase* mesh) const;
    virtual SceneNode* FindNodeOfMesh(const MeshBase* mesh) const;
    // The triangles of the octree mesh records `meshes` as this tree counts
    // them for the statistics: 0 here.
    virtual int CountBatchTriangles(const std::vector<SOptimizedMesh>& meshes) const;
};

}  // namespace jrx
