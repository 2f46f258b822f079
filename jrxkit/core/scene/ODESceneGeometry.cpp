/*
 * Lets ODE collide spheres, boxes and capsules with the scene's collision trees through a geometry
 * class of its own. ODE gets a collider from SelectCollider; the collider converts the shape from
 * metres to scene units, has the scene's collision nodes append their hits to a shared buffer and
 * turns these back into ODE contacts in metres. Boxes and capsules yield a contact per hit up to
 * the caller's limit, while a sphere's hits are merged into one. The scene geometry must carry its
 * UScene as data before the first collision.
 */
#include "jrxkit/core/scene/ODESceneGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTypes.h"

namespace jrx {

namespace {

constexpr dReal kToScene = 100.0;
// ODE passes the largest number of contacts the caller has room for in the low 16 bits of `flags`.
constexpr int kContactCountMask = 0xffff;
const float kDebugBlue[3] = {0.0f, 0.0f, 1.0f};

// What the colliders collect, reused from pair to pair (main thread only).
std::vector<SBSPContact> gContacts;
std::vector<SBSPSphereContact> gSphereContacts;

// The cast is unchecked and relies on ODEPhysics::Init, which stores the scene with dGeomSetData.
UScene& SceneOf(dGeomID sceneGeom) { return *static_cast<UScene*>(dGeomGetData(sceneGeom)); }

SVec3 ScenePosition(dGeomID geom)
{
    const dReal* p = dGeomGetPosition(geom);
    SVec3 out;
    out.SetFromDoubles(p[0] * kToScene, p[1] * kToScene, p[2] * kToScene);
    return out;
}

// `skip` is a distance in bytes, not an index step, because the caller's dContactGeom may sit
// inside a larger struct. NearCallback passes sizeof(dContact), so contact 2 starts 2 *
// sizeof(dContact) bytes after contact 0.
dContactGeom& ContactAt(dContactGeom* contacts, int skip, int i)
{
    return *reinterpret_cast<dContactGeom*>(reinterpret_cast<char*>(contacts) + ptrdiff_t(i) * skip);
}

// `point` and `depth` in scene units.
void WriteContact(dContactGeom& contact, const SVec3& point, const SVec3& normal, dReal depth, dGeomID sceneGeom,
                  dGeomID other)
{
    contact.pos[0] = point.x * kSceneToWorld;
    contact.pos[1] = point.y * kSceneToWorld;
    contact.pos[2] = point.z * kSceneToWorld;
    contact.normal[0] = normal.x;
    contact.normal[1] = normal.y;
    contact.normal[2] = normal.z;
    contact.depth = depth * kSceneToWorld;
    contact.g1 = sceneGeom;
    contact.g2 = other;
    contact.side1 = -1;
    contact.side2 = -1;
}

// One ODE contact per collected record, at most `flags`' count.
int WriteContacts(dGeomID sceneGeom, dGeomID other, int flags, dContactGeom* contacts, int skip)
{
    UScene& scene = SceneOf(sceneGeom);
    // The caller's array holds no more than the limit: with 50 records and a limit of 40, the last
    // 10 are dropped.
    const int count = std::min(int(gContacts.size()), flags & kContactCountMask);
    for (int i = 0; i < count; ++i) {
        const SBSPContact& record = gContacts[size_t(i)];
        WriteContact(ContactAt(contacts, skip, i), record.point, record.normal, record.depth, sceneGeom, other);
        scene.AddDebugPoint(record.point, kDebugBlue, 0);
    }
    return count;
}

// The trees get the capsule as a segment between its two cap centres plus a radius.
int CollideCapsule(dGeomID sceneGeom, dGeomID capsule, int flags, dContactGeom* contacts, int skip)
{
    dReal radius = 0, length = 0;
    dGeomCapsuleGetParams(capsule, &radius, &length);
    const dReal* r = dGeomGetRotation(capsule);
    const dReal half = length * kToScene * 0.5;
    SVec3 axis;
    // Elements 2, 6 and 10 form the third column of ODE's rotation, the local z axis along which a
    // capsule lies. ODE's length leaves out the caps, so a length of 2 gives half = 100 and
    // segment ends 100 units either side of the centre.
    axis.SetFromDoubles(r[2] * half, r[6] * half, r[10] * half);
    const SVec3 centre = ScenePosition(capsule);
    const int maximum = flags & kContactCountMask;
    // The buffer still holds the previous pair's records, which would otherwise be reported for
    // this capsule too.
    gContacts.clear();
    for (const SceneNode* node : SceneOf(sceneGeom).GetCollisionNodes())
        node->CollideCapsule(centre + axis, centre - axis, float(radius * kToScene), gContacts, maximum);
    return WriteContacts(sceneGeom, capsule, flags, contacts, skip);
}

int CollideBox(dGeomID sceneGeom, dGeomID box, int flags, dContactGeom* contacts, int skip)
{
    dVector3 sides;
    dGeomBoxGetLengths(box, sides);
    SVec3 halfExtents;
    // ODE gives full side lengths in metres: a side of 0.5 becomes a half extent of 25 units.
    halfExtents.SetFromDoubles(sides[0] * kToScene * 0.5, sides[1] * kToScene * 0.5, sides[2] * kToScene * 0.5);
    // ODE keeps the rotation row by row, four values a row; the box's axes
    // are its columns.
    const dReal* r = dGeomGetRotation(box);
    // Indices 3, 7 and 11 are left out, being the padding at the end of each four-value row.
    const double rows[9] = {r[0], r[1], r[2], r[4], r[5], r[6], r[8], r[9], r[10]};
    SMat4_4 axes;
    axes.SetRotationFromDoublesRows(rows);
    const SVec3 centre = ScenePosition(box);
    const int maximum = flags & kContactCountMask;
    gContacts.clear();
    for (const SceneNode* node : SceneOf(sceneGeom).GetCollisionNodes())
        node->CollideBox(centre, halfExtents, axes, gContacts, maximum);
    return WriteContacts(sceneGeom, box, flags, contacts, skip);
}

// One contact for all of the sphere's records, so a sphere over a seam of
// several faces rests as on one: the mean point, the depth-weighted mean
// normal and the root-mean depth.
int CollideSphere(dGeomID sceneGeom, dGeomID sphere, int, dContactGeom* contacts, int)
{
    const dReal radius = dGeomSphereGetRadius(sphere) * kToScene;
    const SVec3 centre = ScenePosition(sphere);
    gSphereContacts.clear();
    UScene& scene = SceneOf(sceneGeom);
    for (const SceneNode* node : scene.GetCollisionNodes()) node->CollideSphere(centre, float(radius), gSphereContacts);
    if (gSphereContacts.empty()) return 0;
    double weighted[3] = {0, 0, 0}, sum[3] = {0, 0, 0};
    for (const SBSPSphereContact& record : gSphereContacts) {
        // Penetration is the radius less the distance from the centre to the hit: radius 50 and
        // distanceSq 1600 give 50 - 40 = 10. Deeper hits thus turn the merged normal further their
        // way.
        const double depth = radius - std::sqrt(double(record.distanceSq));
        for (int k = 0; k < 3; ++k) {
            weighted[k] += depth * record.normal.Get(k);
            sum[k] += record.point.Get(k);
        }
    }
    const double count = double(gSphereContacts.size());
    const double lengthSq = weighted[0] * weighted[0] + weighted[1] * weighted[1] + weighted[2] * weighted[2];
    SVec3 point, normal;
    point.SetFromDoubles(sum[0] / count, sum[1] / count, sum[2] / count);
    if (lengthSq > 0.0) {
        const double length = std::sqrt(lengthSq);
        normal.SetFromDoubles(weighted[0] / length, weighted[1] / length, weighted[2] / length);
    } else {
        // Depths that cancel (a sphere wedged evenly between opposite faces)
        // leave no direction; the first face's normal keeps the contact
        // finite, with depth 0 it pushes nothing.
        normal = gSphereContacts.front().normal;
    }
    // The depth comes from the length of the weighted sum: one record of depth 10 gives 10, and
    // two of depth 10 with the same normal give sqrt(400 / 2), about 14.1 units. `contacts` is
    // written directly, as the single result goes into the first slot.
    WriteContact(*contacts, point, normal, std::sqrt(lengthSq / count), sceneGeom, sphere);
    scene.AddDebugPoint(point, kDebugBlue, 0);
    return 1;
}

// Null means that this class offers no collider for the other geometry's class. A new shape needs
// a case here and a function that takes the scene geometry as its first argument.
dColliderFn* SelectCollider(int geometryClass)
{
    switch (geometryClass) {
    case dSphereClass: return &CollideSphere;
    case dBoxClass: return &CollideBox;
    case dCapsuleClass: return &CollideCapsule;
    default: return nullptr;
    }
}

}  // namespace

// ODE must be initialised first, as COdeLibrary does, and the returned number is what dCreateGeom
// takes. The infinite bounding box keeps the broad phase from ruling out a pair with the scene by
// its bounds, and no extra bytes are needed because the scene pointer is kept as the geometry's
// data.
int RegisterSceneGeometryClass()
{
    dGeomClass geometryClass{};
    geometryClass.bytes = 0;
    geometryClass.collider = &SelectCollider;
    geometryClass.aabb = &dInfiniteAABB;
    geometryClass.aabb_test = nullptr;
    geometryClass.dtor = nullptr;
    return dCreateGeomClass(&geometryClass);
}

}  // namespace jrx
