// Point, segment and ray queries of the BSP tree, in tree space. Distances to
// a plane are rounded to float before they are compared against the
// tolerance, so the results do not depend on how the compiler keeps
// intermediates (the sources build with -ffp-contract=off).
#include <algorithm>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"

namespace jrx {

namespace {

// Half width of the band around a plane in which a segment end counts as being on either side.
constexpr float kSegmentEpsilon = 0.0005f;

// Which table state makes a solid cell count as empty.
enum class EExclude { kDisabled, kInvisible };

float Distance(const SBSPPlane& p, const SVec3& v)
{
    return float(double(p.a) * v.x + double(p.b) * v.y + double(p.c) * v.z + double(p.d));
}

// `type` must be at least 1, since cell k reads entry k-1; callers rule out 0 first. Without a
// table or a node nothing is excluded.
bool Excluded(const STreeConvEntry* table, int type, EExclude state)
{
    if (!table) return false;
    const SceneNode* node = table[type - 1].node;
    if (!node) return false;
    return state == EExclude::kDisabled ? node->IsDisabledInTreeState() : node->IsHiddenInTree();
}

SVec3 Lerp(const SVec3& a, const SVec3& b, float t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

SVec3 Cross(const SVec3& u, const SVec3& v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

float Dot(const SVec3& u, const SVec3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

// Inside when no two edge tests have opposite signs (either winding; a
// point on the border is inside).
bool PolygonContains(const std::vector<SVec3>& polygon, const SVec3& normal, const SVec3& x)
{
    const size_t n = polygon.size();
    if (n < 3) return false;
    bool negative = false;
    bool positive = false;
    for (size_t i = 0; i < n; ++i) {
        const SVec3 edge = polygon[(i + 1) % n] - polygon[i];
        const float s = Dot(polygon[i] - x, Cross(edge, normal));
        negative = negative || s < 0.0f;
        positive = positive || s > 0.0f;
        if (negative && positive) return false;
    }
    return true;
}

// State of one cast, shared by the whole recursion. The hit fields are overwritten at each plane
// crossed, so when a leaf reports a hit they describe the face through which it was entered.
struct SRayQuery {
    const std::vector<SBSPPlane>& planes;
    const STreeConvEntry* table;
    EExclude exclude;
    const std::vector<int>* ignored;  // filtered casts only
    SVec3 hitPoint;
    SVec3 hitNormal;
    int material;
};

// The material of the face crossed last: its plane material, overridden by
// a material polygon on that plane that holds the hit point. False when
// neither names one.
bool FaceMaterial(const BSPNode& leaf, SRayQuery& q, int lastPlane)
{
    bool found = false;
    for (const SBSPPlaneMaterial& pm : leaf.planeMaterials)
        if (pm.plane == lastPlane) {
            q.material = pm.material;
            found = true;
            break;
        }
    // `lastPlane` must be a real index here; RayLeaf returns before the call when it is -1.
    const SBSPPlane& p = q.planes[size_t(lastPlane)];
    const SVec3 normal{p.a, p.b, p.c};
    // Clearing bit 31 lets polygons stored for either side of the plane match. The first polygon
    // holding the point wins.
    for (const SBSPMaterialPolygon& polygon : leaf.materialPolygons)
        if (int(uint32_t(polygon.plane) & 0x7fffffffu) == lastPlane &&
            PolygonContains(polygon.points, normal, q.hitPoint)) {
            q.material = polygon.material;
            return true;
        }
    return found;
}

int RayLeaf(const BSPNode& leaf, SRayQuery& q, int lastPlane)
{
    const int t = leaf.type;
    if (t == 0 || Excluded(q.table, t, q.exclude)) return 0;
    // No plane has been crossed yet, so the segment starts in this solid cell: it is a hit with
    // hitPoint at the start, a zero normal and material 0.
    if (lastPlane == -1) return t;
    const bool named = FaceMaterial(leaf, q, lastPlane);
    // An ignored material makes the cell count as empty for this entry, and the cast goes on
    // behind it. A face without a named material is not filtered, even if the list holds 0.
    if (q.ignored && named && std::find(q.ignored->begin(), q.ignored->end(), q.material) != q.ignored->end()) return 0;
    return t;
}

// Visits the near side before the far side, so the first solid leaf returned is the nearest one
// along the segment.
int RayNode(const BSPNode& node, const SVec3& a, const SVec3& b, SRayQuery& q, int lastPlane)
{
    if (node.IsLeaf()) return RayLeaf(node, q, lastPlane);
    const SBSPPlane& p = q.planes[size_t(node.plane)];
    const float da = Distance(p, a);
    const float db = Distance(p, b);
    // A segment lying within the tolerance on both ends satisfies both tests and goes to child0
    // only.
    if (da >= -kSegmentEpsilon && db >= -kSegmentEpsilon) return RayNode(*node.child0, a, b, q, lastPlane);
    // With da = 0.0003 and db = -2 the whole segment goes to child1 and no crossing is recorded
    // for this plane.
    if (da < kSegmentEpsilon && db < kSegmentEpsilon) return RayNode(*node.child1, a, b, q, lastPlane);
    // One end is now below -kSegmentEpsilon and the other at or above +kSegmentEpsilon, so the
    // divisor cannot be zero. For da = 3 and db = -1, t is 0.75.
    const SVec3 m = Lerp(a, b, da / (da - db));
    const BSPNode& near = da < 0.0f ? *node.child1 : *node.child0;
    const BSPNode& far = da < 0.0f ? *node.child0 : *node.child1;
    if (const int hit = RayNode(near, a, m, q, lastPlane)) return hit;
    // Set only after the near side has missed, since its own crossings overwrite these fields. The
    // normal is turned towards the side the segment comes from.
    q.hitPoint = m;
    q.hitNormal = da < 0.0f ? SVec3{-p.a, -p.b, -p.c} : SVec3{p.a, p.b, p.c};
    return RayNode(far, m, b, q, node.plane);
}

int CastRay(const BSPNode* root, SRayQuery& q, const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal,
            int& material)
{
    q.hitPoint = a;
    q.hitNormal = SVec3{0.0f, 0.0f, 0.0f};
    q.material = 0;
    const int result = root ? RayNode(*root, a, b, q, -1) : 0;
    // The outputs are written on a miss too, and then hold the last plane crossed, or the start
    // point and a zero normal if there was none. Only a nonzero result makes them a hit.
    hitPoint = q.hitPoint;
    hitNormal = q.hitNormal;
    material = q.material;
    return result;
}

int FindCellBelow(const BSPNode& node, const std::vector<SBSPPlane>& planes, const SVec3& point,
                  const STreeConvEntry* table)
{
    if (node.IsLeaf()) return (node.type == 0 || Excluded(table, node.type, EExclude::kDisabled)) ? 0 : node.type;
    const float s = Distance(planes[size_t(node.plane)], point);
    // A point exactly on the plane tries both sides, child0 first, so a solid cell on either side
    // wins over an empty one. No tolerance applies here.
    if (s >= 0.0f)
        if (const int t = FindCellBelow(*node.child0, planes, point, table)) return t;
    if (s <= 0.0f) return FindCellBelow(*node.child1, planes, point, table);
    return 0;
}

// Compares the cell's material from the table, not the materials of its faces, so `table` must not
// be null; SegmentHitsMaterial checks that. A segment that starts inside a matching cell counts as
// well.
bool HitsMaterialBelow(const BSPNode& node, const std::vector<SBSPPlane>& planes, const SVec3& a, const SVec3& b,
                       int material, const STreeConvEntry* table, EExclude state)
{
    if (node.IsLeaf())
        return node.type != 0 && !Excluded(table, node.type, state) && table[node.type - 1].material == material;
    const SBSPPlane& p = planes[size_t(node.plane)];
    const float da = Distance(p, a);
    const float db = Distance(p, b);
    if (da >= -kSegmentEpsilon && db >= -kSegmentEpsilon)
        return HitsMaterialBelow(*node.child0, planes, a, b, material, table, state);
    if (da < kSegmentEpsilon && db < kSegmentEpsilon)
        return HitsMaterialBelow(*node.child1, planes, a, b, material, table, state);
    const SVec3 m = Lerp(a, b, da / (da - db));
    const BSPNode& near = da < 0.0f ? *node.child1 : *node.child0;
    const BSPNode& far = da < 0.0f ? *node.child0 : *node.child1;
    return HitsMaterialBelow(near, planes, a, m, material, table, state) ||
           HitsMaterialBelow(far, planes, m, b, material, table, state);
}

}  // namespace

int BSPTree::FindCell(const SVec3& point, const STreeConvEntry* table) const
{
    return root ? FindCellBelow(*root, planes, point, table) : 0;
}

bool BSPTree::SegmentHitsMaterial(const SVec3& a, const SVec3& b, int material, const STreeConvEntry* table,
                                  bool useDisabled) const
{
    if (!root || !table) return false;
    return HitsMaterialBelow(*root, planes, a, b, material, table,
                             useDisabled ? EExclude::kDisabled : EExclude::kInvisible);
}

int BSPTree::RayCast(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                     const STreeConvEntry* table) const
{
    SRayQuery q{planes, table, EExclude::kDisabled, nullptr, {}, {}, 0};
    return CastRay(root.get(), q, a, b, hitPoint, hitNormal, material);
}

int BSPTree::RayCastVisible(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                            const STreeConvEntry* table) const
{
    SRayQuery q{planes, table, EExclude::kInvisible, nullptr, {}, {}, 0};
    return CastRay(root.get(), q, a, b, hitPoint, hitNormal, material);
}

// `ignored` is only borrowed for the call. An empty list filters nothing, which leaves the plain
// cast with the chosen exclusion state.
int BSPTree::RayCastFiltered(const SVec3& a, const SVec3& b, SVec3& hitPoint, SVec3& hitNormal, int& material,
                             const STreeConvEntry* table, const std::vector<int>& ignored, bool useDisabled) const
{
    SRayQuery q{planes, table, useDisabled ? EExclude::kDisabled : EExclude::kInvisible, &ignored, {}, {}, 0};
    return CastRay(root.get(), q, a, b, hitPoint, hitNormal, material);
}

}  // namespace jrx
