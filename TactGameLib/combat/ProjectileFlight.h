#pragma once
// The flight of slow projectiles: ballistic arcs under gravity 371 units
// per second squared and straight flights, and their tests against the
// battle scene. Distances are world units (1 cm), times seconds, angles
// radians; h is the horizontal distance from `from` to `to` and dz =
// to.z - from.z. The scene tests ask `scene` (SegmentTest, hidden nodes
// counted); a null scene is hit nowhere. These also serve the attack checks
// and the throw-arc preview.
#include <cstdint>
#include <vector>

#include "jrxkit/core/math/Vector.h"

class CollisionQuery;

namespace flight {

// A projectile that missed everything falls this many seconds longer; a
// straight flight probes this far; the scene tests count hidden nodes too
// (SegmentTest's mode).
constexpr float kFallOn = 5.0f;
constexpr float kProbeLength = 100000.0f;
constexpr int kHiddenToo = 1;

constexpr float kGravity = 371.0f;
constexpr float kHalfGravity = 185.5f;
// A target straight below is reached by dropping at this speed.
constexpr float kStraightDownElevation = -1.5708f;
constexpr float kStraightDownSpeed = 10.0f;

// Results of the searches.
enum EPathResult : int32_t { kPathFound = 0, kPathOutOfRange = 1, kPathBlocked = 2 };

// The horizontal distance from `from` to `to`.
float HorizontalDistance(const jrx::SVec3& from, const jrx::SVec3& to);
// The speed that carries a projectile launched at `elevation` from `from` to
// `to`: sqrt(371) / sqrt(q) x h with q = 2 cos a (h sin a - dz cos a); false
// (velocity untouched) when q <= 0.
bool BallisticVelocity(float elevation, const jrx::SVec3& from, const jrx::SVec3& to, float& velocity);
// h / (cos a x v); 0 when the divisor is 0.
float BallisticFlightTime(float velocity, float elevation, const jrx::SVec3& from, const jrx::SVec3& to);
// The point of the arc at `time`.
jrx::SVec3 BallisticPosition(const jrx::SVec3& from, const jrx::SVec3& to, float velocity, float elevation, float time);
// from + (to - from) normalised x velocity x time.
jrx::SVec3 StraightPosition(const jrx::SVec3& from, const jrx::SVec3& to, float velocity, float time);
// `points` becomes `from` and `count` points of the arc evenly spaced in
// time up to the flight time; returns the number of points.
int32_t BuildBallisticPath(const jrx::SVec3& from, const jrx::SVec3& to, float velocity, float elevation, int32_t count,
                           std::vector<jrx::SVec3>& points);
// The arc tested against the scene in steps of 0.1 s until 5 s past the
// flight time: true with the first hit point, false without a hit.
bool TestBallisticPath(const CollisionQuery* scene, const jrx::SVec3& from, const jrx::SVec3& to, float velocity,
                       float elevation, jrx::SVec3& hitPoint);
// The straight way from `from` through `to`: kPathOutOfRange beyond
// `maxRange`; kPathBlocked when the scene is hit before `to` (unless
// `acceptNearHit` and the hit lies within 30 of `to`); otherwise kPathFound
// with `to` moved to the first hit on the line (up to 100000 units), or
// 15000 units along it without one. `to` is left alone when `testCollision`
// is off or the target lies straight below. `hit` tells whether the scene
// was hit.
int32_t TestStraightPath(const CollisionQuery* scene, const jrx::SVec3& from, jrx::SVec3& to, float maxRange,
                         bool acceptNearHit, bool testCollision, bool& hit);
// The lowest elevation from 30 degrees up in steps of 10 (below about 70.6)
// whose speed is at most sqrt(maxRange x 371) x 1.2 and whose arc reaches
// the target: clear, touching the scene only at or beyond h, or (with
// `acceptNearHit`) within 30 of `to`, which then moves onto the hit.
// kPathOutOfRange when h exceeds `maxRange`; a target straight below gives
// elevation -1.5708 and speed 10 at once. `points` holds the chosen arc.
int32_t FindBallisticTrajectory(const CollisionQuery* scene, const jrx::SVec3& from, jrx::SVec3& to, float maxRange,
                                bool acceptNearHit, bool testCollision, float& elevation, float& velocity, bool& hit,
                                std::vector<jrx::SVec3>& points);

}  // namespace flight
