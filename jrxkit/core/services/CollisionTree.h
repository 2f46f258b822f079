#pragma once
// The collision-tree interface that scene nodes own, clone and report: the
// BSP tree (kind 0, scene/bsp/) and the octree (kind 1, anim/collision/)
// derive from it and replace the defaults here. The octree lives in the
// physics library above this one; the NODE block makes, reads and writes it
// through the hooks at the end, which that library installs (subsystem 8's
// physics system replaces them with its own tree factory).
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Vector.h"

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;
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
    // Replaces saved surface owner ids by the nodes of `sceneNode`'s scene.
    virtual void ResolveSurfaceNodes(SceneNode* sceneNode);
    // The tree's per-frame update, run by the scene once a frame; nothing
    // here (0).
    virtual int UpdatePerFrame() { return 0; }
    virtual int Reserved1() const { return 0; }
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
};

// How the NODE block makes and stores octrees. A null `create` makes an
// "OCTREE" block fail the read.
struct SOctreeFileHooks {
    // A new octree made with the block's float value.
    Tree* (*create)(float value) = nullptr;
    // Reads the octree's block after the value: 0 or -1.
    int (*read)(Tree& tree, CLoadStream& stream) = nullptr;
    // The value written after "OCTREE", then the octree's block.
    float (*value)(const Tree& tree) = nullptr;
    void (*write)(const Tree& tree, CSaveStream& stream) = nullptr;
    // Tells the octree the scene of the node that read it.
    void (*setScene)(Tree& tree, UScene* scene) = nullptr;
};
const SOctreeFileHooks& GetOctreeFileHooks();
void SetOctreeFileHooks(const SOctreeFileHooks& hooks);

}  // namespace jrx
