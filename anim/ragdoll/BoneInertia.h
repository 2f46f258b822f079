#pragma once
// Mass, inertia and collision rules of ragdoll bones: a root bone (no shape)
// and a capsule bone (a segment between two cap centres with a radius).
// Lengths in centimetres, densities in mass per cubic centimetre; moments of
// inertia about the centre of mass in the bone frame.
#include "anim/spatial/SpatialAlgebra.h"
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Vector.h"

namespace bone_inertia {

// Collision group that never collides, the default group (collides only
// with kCollideAll) and the group that collides with every non-zero group.
inline constexpr int kCollideNone = 0;
inline constexpr int kCollideDefault = 1;
inline constexpr int kCollideAll = 127;

// Mass of a root bone: density x 2 x 3.14159.
float RootBoneMass(float density);
// Mass of a capsule: 1.0 when both `axisLength` and `radius` are at most 0;
// otherwise the larger of the cylinder between the cap centres (pi r^2 L
// density; the caps are not added) and one sphere of the radius.
float CapsuleMass(float radius, float axisLength, float density);

// Principal moments of a root bone: those of a solid cylinder of radius 1
// and length 1 along x.
jrx::SVec3 RootBonePrincipalInertia(float mass);
// Principal moments of a solid cylinder of `radius` and `axisLength` along z.
jrx::SVec3 CapsulePrincipalInertia(float mass, float radius, float axisLength);
// Rotation turning the capsule's `axis` onto +z: the identity along +z and
// for a zero axis, a half turn about the diagonal of x and y along -z.
jrx::SMat3_3 CapsuleAxisFrame(const jrx::SVec3& axis);
// The tensor axisFrame^T diag(principal) axisFrame: the cylinder's symmetry
// axis turned onto the capsule's axis.
jrx::SMat3_3 TurnedInertia(const jrx::SVec3& principal, const jrx::SMat3_3& axisFrame);
// Rigid-body inertia about the bone origin for a body of `mass` with the
// tensor `inertia` about its centre of mass `c` (bone frame): blocks
// inertia - m[c][c], m[c], -m[c] and m times the identity, acting on
// (angular, linear) velocities.
SpatialMatrix SpatialInertia(float mass, const jrx::SMat3_3& inertia, const jrx::SVec3& c);

// Whether bones of the two collision groups are tested against each other:
// never with group 0; always with group 127; group 1 only with 127; any
// other group with its own number and with 127. A bone that is off never
// collides (the caller tests that first).
bool GroupsCollide(int groupA, int groupB);

}  // namespace bone_inertia
