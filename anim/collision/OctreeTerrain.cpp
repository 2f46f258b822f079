// The octree terrain: ground tests and face contacts over the map's trees.
#include "anim/collision/OctreeTerrain.h"

#include "anim/collision/ContactQuery.h"
#include "anim/collision/OctalTree.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/memory/MemoryStats.h"

using jrx::SVec3;

void OctreeTerrain::AddTree(const OctalTree* tree, int unused, const jrx::SMat4_4* transform)
{
    entries.push_back({tree, unused, transform});
}

bool OctreeTerrain::CoversPoint(float x, float y) const
{
    for (const Entry& e : entries) {
        // The point enters the tree's space at height 0; only its x and y are used from there, as
        // the height comes from the tree's box.
        SVec3 p{x, y, 0.0f};
        if (e.transform) p = e.transform->TransformPoint(p);
        const jrx::SAABox3 box = e.tree->GetBoundBox();
        OctreeSegmentQuery q{{p.x, p.y, box.max.z}, {p.x, p.y, box.min.z}};
        // With 0, records whose node is hidden in the tree are left out, not those that are
        // disabled.
        q.flagChoice = 0;
        if (e.tree->SegmentQuery(q)) return true;
    }
    return false;
}

void OctreeTerrain::Query(ContactQuery& query) const
{
    for (const Entry& e : entries) {
        if (e.tree->GetMeshIndex().empty()) continue;
        SVec3 c = query.center;
        // Only the centre is moved. The cutoff in the query applies unchanged, so the matrix
        // should keep lengths for distances from different trees to compare.
        if (e.transform) c = e.transform->TransformPoint(c);
        e.tree->CollectSphereContacts(query, c);
    }
}

CMemoryStats& OctreeTerrain::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this) + entries.size() * sizeof(Entry)), "PhysicsTerrain");
    return stats;
}
