/*
 * Supplies the neutral answers of a collision tree that holds no cells: rays miss, shapes touch
 * nothing, and lookups find no cell, mesh or node. A derived tree overrides the queries it
 * supports and inherits these results for the rest, so callers can query a tree without knowing
 * its kind.
 */
#include "jrxkit/core/scene/CollisionTree.h"

#include "jrxkit/core/memory/MemoryStats.h"

namespace jrx {

CMemoryStats& Tree::ReportMemory(CMemoryStats& stats) const
{
    // Inside this method sizeof sees only Tree itself; members added by a derived class are not
    // counted.
    stats.Add(int32_t(sizeof(*this)), "Tree");
    return stats;
}

int Tree::RayCast(const SVec3& a, const SVec3&, SVec3& hitPoint, SVec3& hitNormal, int& material,
                  const STreeConvEntry*) const
{
    // A miss still writes every output, so a caller that ignores the return value reads the start
    // point and a zero normal.
    hitPoint = a;
    hitNormal = SVec3{0.0f, 0.0f, 0.0f};
    material = 0;
    return 0;
}

int Tree::RayCastVisible(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                         const STreeConvEntry* table) const
{
    // The qualified call bypasses virtual dispatch: a derived tree that overrides only RayCast
    // still gets the miss from this variant and from RayCastFiltered.
    return Tree::RayCast(a, b, hitPoint, hitNormal, material, table);
}

int Tree::RayCastFiltered(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                          const STreeConvEntry* table, const std::vector<int>&, bool) const
{
    return Tree::RayCast(a, b, hitPoint, hitNormal, material, table);
}

bool Tree::SegmentHitsMaterial(const SVec3&, const SVec3&, int, const STreeConvEntry*, bool) const { return false; }

bool Tree::CapsuleContacts(const SVec3&, const SVec3&, float, std::vector<SBSPContact>&, int) const { return false; }

bool Tree::BoxContacts(const SVec3&, const SVec3&, const SMat4_4&, std::vector<SBSPContact>&, int) const
{
    return false;
}

bool Tree::SphereContacts(const SVec3&, float, std::vector<SBSPSphereContact>&) const { return false; }

void Tree::DrawDebug(const SVec3&, const STreeConvEntry*) {}

int Tree::FindCell(const SVec3&, const STreeConvEntry*) const { return 0; }

void Tree::SetDebugDraw(int, int, bool, bool) {}

int Tree::ResolveSurfaceNodes(SceneNode*) { return 0; }

// Unlike the queries, where 0 or false means nothing was found, -1 reports failure.
int Tree::WriteInline(CSaveStream&) const { return -1; }

int Tree::ReadInline(CLoadStream&) { return -1; }

void Tree::CollectVisibleBatches(const SFrustum&, std::vector<SOptimizedMesh>&) const {}

bool Tree::HasMesh(const MeshBase*) const { return false; }

SceneNode* Tree::FindNodeOfMesh(const MeshBase*) const { return nullptr; }

int Tree::CountBatchTriangles(const std::vector<SOptimizedMesh>&) const { return 0; }

}  // namespace jrx
