#include "TactGameLib/units/UnitPick.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/units/TactUnit.h"

namespace {

// Half a field: two units on neighbouring fields never overlap.
constexpr float kRadius = 25.0f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The parameters (s on a, t on b, both 0..1) of the closest points of the
// segments a0 + s da and b0 + t db.
void ClosestPoints(const jrx::SVec3& a0, const jrx::SVec3& da, const jrx::SVec3& b0, const jrx::SVec3& db, float& s,
                   float& t)
{
    const jrx::SVec3 r = a0 - b0;
    const float aa = da.Dot(da), bb = db.Dot(db), ab = da.Dot(db), ar = da.Dot(r), br = db.Dot(r);
    const float denominator = aa * bb - ab * ab;
    // Parallel segments: any s will do; start from the ray's start.
    s = denominator > 1e-6f * aa * bb ? Clamp01((ab * br - bb * ar) / denominator) : 0.0f;
    t = bb > 0.0f ? (ab * s + br) / bb : 0.0f;
    if (t < 0.0f || t > 1.0f) {
        t = Clamp01(t);
        s = Clamp01((ab * t - ar) / aa);
    }
}

}  // namespace

SUnitPick PickUnitAlongRay(const TactUnit& unit, const jrx::SVec3& start, const jrx::SVec3& end)
{
    SUnitPick pick;
    const jrx::SVec3 ray = end - start;
    if (!unit.placed || ray.LengthSq() <= 0.0f) return pick;
    const float height = std::max(unit.GetHeight(), 2.0f * kRadius);
    // The capsule's axis runs between the centres of its end spheres.
    const jrx::SVec3 foot = unit.GetPosition();
    const jrx::SVec3 bottom = {foot.x, foot.y, foot.z + kRadius};
    const jrx::SVec3 axis = {0.0f, 0.0f, height - 2.0f * kRadius};
    const jrx::SVec3 centre = bottom + 0.5f * axis;
    const float length = ray.Length();
    const float along = Clamp01((centre - start).Dot(ray) / ray.LengthSq());
    const float bound = 0.5f * height;
    pick.coarseHit = (start + along * ray).Distance(centre) <= bound;
    pick.coarseDistance = along * length;
    if (!pick.coarseHit) return pick;
    float s = 0.0f, t = 0.0f;
    ClosestPoints(start, ray, bottom, axis, s, t);
    const float apart = (start + s * ray).Distance(bottom + t * axis);
    pick.fineHit = apart <= kRadius;
    if (pick.fineHit) {
        // Back from the closest point to where the ray enters the capsule.
        const float inside = std::sqrt(kRadius * kRadius - apart * apart);
        pick.hitDistance = std::max(0.0f, s * length - inside);
    } else {
        pick.missDistance = apart - kRadius;
    }
    return pick;
}
