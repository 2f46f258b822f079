/*
 * Works out how a slow projectile gets from one point to another and whether the battle scene
 * stands in its way. The arc search tries launch angles in turn: each gives a speed, the speed a
 * flight time, and the time a row of points whose joining segments are tested for a hit. Straight
 * flights use a single long segment instead. Nothing is kept between calls, and results come back
 * through the reference arguments, where `to` may be moved onto what was hit.
 */
#include "TactGameLib/combat/ProjectileFlight.h"

#include <cmath>

#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/map/VectorOps.h"

namespace flight {
namespace {

constexpr float kFirstElevation = 0.5235984f;  // 30 degrees
constexpr float kElevationStep = 0.17453279f;  // 10 degrees
constexpr float kElevationLimit = 1.2317295f;  // about 70.6 degrees
constexpr float kSpeedMargin = 1.2f;
constexpr float kNearHit = 30.0f;
constexpr float kTestStep = 0.1f;
constexpr float kOpenFlight = 15000.0f;

bool Segment(const CollisionQuery* scene, const jrx::SVec3& a, const jrx::SVec3& b, jrx::SVec3& point)
{
    SCollisionHit hit;
    if (!scene || !scene->SegmentTest(a, b, hit, kHiddenToo)) return false;
    point = hit.point;
    return true;
}

// The first hit along the consecutive points.
bool PathHit(const CollisionQuery* scene, const std::vector<jrx::SVec3>& points, jrx::SVec3& point)
{
    for (size_t i = 1; i < points.size(); ++i)
        if (Segment(scene, points[i - 1], points[i], point)) return true;
    return false;
}

}  // namespace

float HorizontalDistance(const jrx::SVec3& from, const jrx::SVec3& to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

bool BallisticVelocity(float elevation, const jrx::SVec3& from, const jrx::SVec3& to, float& velocity)
{
    const float h = HorizontalDistance(from, to);
    const float dz = to.z - from.z;
    const float c = std::cos(elevation);
    // From dz = h tan a - 371 h^2 / (2 v^2 cos^2 a), solved for v. At 45 degrees with h = 371 and
    // dz = 0, q is 371 and the speed 371.
    const float q = 2.0f * c * (h * std::sin(elevation) - dz * c);
    // A target on or above the launch line gives q <= 0, as no speed bends the arc up to it; the
    // negated test turns away NaN too.
    if (!(q > 0.0f)) return false;
    velocity = std::sqrt(kGravity) / std::sqrt(q) * h;
    return true;
}

float BallisticFlightTime(float velocity, float elevation, const jrx::SVec3& from, const jrx::SVec3& to)
{
    const float divisor = std::cos(elevation) * velocity;
    return divisor != 0.0f ? HorizontalDistance(from, to) / divisor : 0.0f;
}

jrx::SVec3 BallisticPosition(const jrx::SVec3& from, const jrx::SVec3& to, float velocity, float elevation, float time)
{
    const jrx::SVec3 across = Normalised(jrx::SVec3{to.x - from.x, to.y - from.y, 0.0f});
    const float reach = std::cos(elevation) * velocity * time;
    return {from.x + across.x * reach, from.y + across.y * reach,
            from.z + time * (velocity * std::sin(elevation) - kHalfGravity * time)};
}

jrx::SVec3 StraightPosition(const jrx::SVec3& from, const jrx::SVec3& to, float velocity, float time)
{
    return from + Normalised(to - from) * (velocity * time);
}

int32_t BuildBallisticPath(const jrx::SVec3& from, const jrx::SVec3& to, float velocity, float elevation, int32_t count,
                           std::vector<jrx::SVec3>& points)
{
    points.clear();
    points.push_back(from);
    // The last point falls at the full flight time, over the target; a count of 0 or less leaves
    // `from` alone in the list.
    const float step = count > 0 ? BallisticFlightTime(velocity, elevation, from, to) / static_cast<float>(count) : 0;
    for (int32_t i = 1; i <= count; ++i)
        points.push_back(BallisticPosition(from, to, velocity, elevation, step * static_cast<float>(i)));
    return static_cast<int32_t>(points.size());
}

bool TestBallisticPath(const CollisionQuery* scene, const jrx::SVec3& from, const jrx::SVec3& to, float velocity,
                       float elevation, jrx::SVec3& hitPoint)
{
    // A flight of 2.03 s gives 7.03 / 0.1, rounded up to 71 steps.
    const float steps = std::ceil((BallisticFlightTime(velocity, elevation, from, to) + kFallOn) / kTestStep);
    // A flight time that is not finite makes no path.
    if (!(steps > 0.0f) || steps > 1.0e6f) return false;
    const int32_t n = static_cast<int32_t>(steps);
    jrx::SVec3 previous = from;
    for (int32_t i = 1; i <= n; ++i) {
        const jrx::SVec3 next = BallisticPosition(from, to, velocity, elevation, kTestStep * static_cast<float>(i));
        if (Segment(scene, previous, next, hitPoint)) return true;
        previous = next;
    }
    return false;
}

int32_t TestStraightPath(const CollisionQuery* scene, const jrx::SVec3& from, jrx::SVec3& to, float maxRange,
                         bool acceptNearHit, bool testCollision, bool& hit)
{
    const float d = Length(to - from);
    if (d > maxRange) return kPathOutOfRange;
    if (!testCollision || (HorizontalDistance(from, to) == 0.0f && to.z < from.z)) return kPathFound;
    const jrx::SVec3 direction = Normalised(to - from);
    jrx::SVec3 point;
    // The probe runs far past the target, so a flight that clears it still ends on what lies
    // behind.
    hit = Segment(scene, from, from + direction * kProbeLength, point);
    if (!hit) {
        to = from + direction * kOpenFlight;
        return kPathFound;
    }
    // With the target 1000 away, a hit at 960 blocks; one at 980 lies 20 short and passes when
    // near hits are accepted, and `to` moves back onto it.
    if (Length(point - from) <= d && !(acceptNearHit && Length(point - to) <= kNearHit)) return kPathBlocked;
    to = point;
    return kPathFound;
}

int32_t FindBallisticTrajectory(const CollisionQuery* scene, const jrx::SVec3& from, jrx::SVec3& to, float maxRange,
                                bool acceptNearHit, bool testCollision, float& elevation, float& velocity, bool& hit,
                                std::vector<jrx::SVec3>& points)
{
    const float h = HorizontalDistance(from, to);
    if (h > maxRange) return kPathOutOfRange;
    if (h == 0.0f && to.z < from.z) {
        elevation = kStraightDownElevation;
        velocity = kStraightDownSpeed;
        points = {from, to};
        return kPathFound;
    }
    // sqrt(maxRange x 371) is the least speed that covers maxRange on level ground, at 45 degrees;
    // the factor leaves room for other angles and heights.
    const float fastest = std::sqrt(maxRange * kGravity) * kSpeedMargin;
    // Tries 30, 40, 50, 60 and 70 degrees; the limit lies 0.01 rad above 70, so rounding in the
    // sum cannot drop the last.
    for (float a = kFirstElevation; a < kElevationLimit; a += kElevationStep) {
        float v = 0.0f;
        if (!BallisticVelocity(a, from, to, v) || v > fastest) continue;
        const float segments = std::ceil(BallisticFlightTime(v, a, from, to) * 10.0f);
        BuildBallisticPath(from, to, v, a, segments > 0.0f && segments < 1.0e6f ? static_cast<int32_t>(segments) : 1,
                           points);
        jrx::SVec3 point;
        hit = testCollision && PathHit(scene, points, point);
        const bool beyond = hit && HorizontalDistance(from, point) >= h;
        const bool near = hit && acceptNearHit && Length(point - to) <= kNearHit;
        if (!hit || beyond || near) {
            if (near && !beyond) to = point;
            elevation = a;
            velocity = v;
            return kPathFound;
        }
    }
    // Also the answer for a target straight above or at `from`: with h = 0, q is never positive,
    // so no angle gives a speed.
    return kPathBlocked;
}

}  // namespace flight
