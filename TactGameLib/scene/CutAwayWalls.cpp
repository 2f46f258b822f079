/*
 * Hides the upper wall parts on the camera's side of a building and lets the cursor's ray through
 * them. Collect walks a node tree, gathers the wall leaves and works out on which side of its
 * building each one stands. Update compares that side with the eye and switches the leaves whose
 * state changes, and Passes reads the same cut flags to give a ray a point past a hidden part. The
 * leaves are held as bare pointers, so they have to outlive their entry in the list.
 */
#include "TactGameLib/scene/CutAwayWalls.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneNodeKinds.h"

namespace {

// The cursor's ray meets a wall's collision on its face: the part's box
// reaches this far out of the drawn faces.
constexpr float kFaceReach = 2.0f;

bool IsCutAwayPart(const jrx::SceneNode* node)
{
    if (!jrx::IsModelLeaf(node)) return false;
    const jrx::MeshBase* mesh = static_cast<const jrx::SceneModelLeaf*>(node)->GetMesh();
    return mesh && std::strcmp(mesh->GetName().CStr(), kCutAwayWallMesh) == 0;
}

// Where the line from `point` along `way` leaves `box`, a little beyond.
jrx::SVec3 ExitOf(const jrx::SAABox3& box, const jrx::SVec3& point, const jrx::SVec3& way)
{
    constexpr float kPast = 1.0f;
    const float length = way.Length();
    if (length <= 0.0f) return point;
    const jrx::SVec3 d = way * (1.0f / length);
    float t = 1e30f;
    const float p[3] = {point.x, point.y, point.z}, v[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // On each axis the line can leave only through the face it heads for, and the nearest of
        // these exits counts. In a box from 0 to 10 on every axis, (4, 5, 5) along (2, 0, 0) gives
        // t = 6 and an x of 4 + 6 + 1 = 11.
        if (v[axis] > 0.0f) t = std::min(t, (hi[axis] - p[axis]) / v[axis]);
        if (v[axis] < 0.0f) t = std::min(t, (lo[axis] - p[axis]) / v[axis]);
    }
    return point + d * (std::max(t, 0.0f) + kPast);
}

bool IsAncestor(const jrx::SceneNode* node, const jrx::SceneNode* of)
{
    for (const jrx::SceneNode* up = of ? of->GetParent() : nullptr; up; up = up->GetParent())
        if (up == node) return true;
    return false;
}

}  // namespace

void CutAwayWalls::Collect(jrx::SceneNode* root)
{
    // Cut leaves are shown again before the list is cleared, as nothing here could unhide them
    // afterwards.
    for (SPart& part : parts)
        if (part.cut) part.leaf->Unhide();
    parts.clear();
    if (!root) return;
    std::vector<jrx::SceneNode*> open{root};
    while (!open.empty()) {
        jrx::SceneNode* node = open.back();
        open.pop_back();
        for (int i = 0; i < node->GetChildCount(); ++i) open.push_back(node->GetChild(i));
        if (!IsCutAwayPart(node) || !node->GetParent()) continue;
        SPart part{static_cast<jrx::SceneModelLeaf*>(node), {}, {}, {}, false};
        node->GetWorldBox(part.box);
        if (!part.box.IsValid()) continue;
        // The bottom is not lowered, so a hit on the wall just under the part does not count as
        // one in it.
        part.box.min = part.box.min - jrx::SVec3{kFaceReach, kFaceReach, 0.0f};
        part.box.max = part.box.max + jrx::SVec3{kFaceReach, kFaceReach, kFaceReach};
        parts.push_back(part);
    }
    // A building's sides meet at its corners: the parts that touch, one
    // through another, are one building's, whose middle is theirs.
    for (SPart& part : parts) {
        jrx::SAABox3 building = part.box;
        // A grown box may reach parts it missed before, so the passes repeat until one adds
        // nothing. A part that touches no other is its own building: its side is zero and Update
        // never cuts it.
        for (bool grown = true; grown;) {
            grown = false;
            for (const SPart& other : parts)
                if (!building.ContainsBox(other.box) && jrx::SAABox3::Overlaps(building, other.box)) {
                    building.AddBox(other.box, nullptr);
                    grown = true;
                }
        }
        part.middle = building.Center();
        part.side = part.box.Center() - part.middle;
        part.side.z = 0.0f;
    }
}

void CutAwayWalls::Update(const jrx::SVec3& eye)
{
    for (SPart& part : parts) {
        const jrx::SVec3 toEye = eye - part.middle;
        // The sign of the dot product in plan decides. With side (5, 0), an eye at (20, 3) from
        // the middle gives 100 and cuts; one at (-20, 3) gives -100 and shows.
        const bool cut = part.side.x * toEye.x + part.side.y * toEye.y > 0.0f;
        if (cut == part.cut) continue;
        part.cut = cut;
        if (cut)
            part.leaf->Hide();
        else
            part.leaf->Unhide();
    }
}

bool CutAwayWalls::Passes(const jrx::SVec3& point, const jrx::SVec3& way, const jrx::SceneNode* hit,
                          jrx::SVec3& beyond) const
{
    for (const SPart& part : parts)
        if (part.cut && (!hit || IsAncestor(hit, part.leaf)) && part.box.Contains(point)) {
            beyond = ExitOf(part.box, point, way);
            return true;
        }
    return false;
}

int CutAwayWalls::GetCutCount() const
{
    int count = 0;
    for (const SPart& part : parts) count += part.cut;
    return count;
}
