/*
 * Finds closest points between a point and a segment or ray, and between two segments, by
 * minimising squared distance over the line parameters. ClosestParameters solves the two-line case
 * with optional bounds on each parameter, and Distance calls it with all four bounds on. Crosses
 * solves the same equations itself, but rejects parameters outside [0, 1] instead of clamping
 * them. Both treat nearly parallel directions separately, since the determinant they divide by
 * vanishes there.
 */
#include "jrxkit/core/math/Segment.h"

#include <algorithm>
#include <cmath>

namespace jrx {

namespace {
// Compared with a*c - b*b, which is the squared sine of the angle times both squared lengths, so
// the cut-off angle depends on the lengths: about 0.001 rad for unit directions. Distance compares
// it with squared lengths, which means lengths under 0.001.
constexpr float kParallel = 0.000001f;

inline float Clamp(float v, bool lowOn, float lo, bool highOn, float hi)
{
    if (lowOn && v < lo) v = lo;
    if (highOn && v > hi) v = hi;
    return v;
}
}  // namespace

float SVec3::DistanceToSegment(const SSegment3& segment) const { return segment.ClosestPointOnSegment(*this, nullptr); }

float SSegment3::ClosestPointInRange(const SVec3& p, float tmin, float tmax, SVec3* out) const
{
    // Projects p on the line in units of the direction's length. For direction (4, 0, 0) from the
    // origin and p = (6, 3, 0), t = 24 / 16 = 1.5, which the segment range cuts to 1, giving (4,
    // 0, 0).
    float t = (p - origin).Dot(direction) / direction.Dot(direction);
    t = std::max(t, tmin);
    t = std::min(t, tmax);
    const SVec3 q = origin + t * direction;
    if (out) *out = q;
    return p.Distance(q);
}

int SSegment3::ClosestParameters(const SSegment3& B, bool clampS0, bool clampS1, bool clampT0, bool clampT1, float& s,
                                 float& t) const
{
    const SVec3 w = origin - B.origin;
    const float a = direction.Dot(direction);
    // Negated, so the squared distance reads a*s^2 + 2*b*s*t + c*t^2 + 2*e*s - 2*f*t + w.w. The
    // solutions below rely on this sign, and b < 0 means the directions agree.
    const float b = -direction.Dot(B.direction);
    const float c = B.direction.Dot(B.direction);
    const float e = w.Dot(direction);
    const float f = w.Dot(B.direction);
    const float det = a * c - b * b;

    // Parallel lines have no single closest pair. The start of B (t = 0) is projected on this at s
    // = -e / a and used if s is allowed; otherwise s stops at the bound it passed and t is chosen
    // for that end. With this from 0 to 4 and B from 1 to 4 along x, s = 0.25 and t = 0.
    if (det <= kParallel) {
        if (b < 0.0f) {  // directions pointing the same way
            if (a <= -e && clampS1) {
                s = 1.0f;
                t = clampT0 ? 0.0f : (f - b) / c;
            } else if (e <= 0.0f || !clampS0) {
                s = -e / a;
                t = 0.0f;
            } else {
                s = 0.0f;
                t = f / c;
                if (clampT1 && t > 1.0f) t = 1.0f;
                if (clampT0 && t < 0.0f) t = 0.0f;
            }
        } else {
            if (e >= 0.0f && clampS0) {
                s = 0.0f;
                t = clampT0 ? 0.0f : f / c;
            } else if (-e <= a || !clampS1) {
                s = -e / a;
                t = 0.0f;
            } else {
                s = 1.0f;
                t = (f - b) / c;
                if (clampT1 && t > 1.0f) t = 1.0f;
            }
        }
        return 0;
    }

    // Unbounded minimiser; when it leaves the allowed ranges the minimum of the
    // convex squared distance lies on an active bound, where the other
    // parameter is the clamped one-dimensional minimiser.
    const float s0 = (-c * e - b * f) / det;
    const float t0 = (a * f + b * e) / det;
    const bool sInside = (!clampS0 || s0 >= 0.0f) && (!clampS1 || s0 <= 1.0f);
    const bool tInside = (!clampT0 || t0 >= 0.0f) && (!clampT1 || t0 <= 1.0f);
    if (sInside && tInside) {
        s = s0;
        t = t0;
        return 1;
    }
    auto distSq = [&](float ss, float tt) { return (w + ss * direction - tt * B.direction).LengthSq(); };
    // Negative means no candidate yet, as a squared distance cannot be. Some clamp flag is set
    // whenever this point is reached, so s and t do get written.
    float best = -1.0f;
    auto consider = [&](float ss, float tt) {
        const float d = distSq(ss, tt);
        if (best < 0.0f || d < best) {
            best = d;
            s = ss;
            t = tt;
        }
    };
    // Each helper sets one partial derivative to zero with the other parameter fixed. a and c are
    // non-zero here because det is positive.
    auto tFor = [&](float ss) { return Clamp((f - b * ss) / c, clampT0, 0.0f, clampT1, 1.0f); };
    auto sFor = [&](float tt) { return Clamp((-e - b * tt) / a, clampS0, 0.0f, clampS1, 1.0f); };
    // Tries every active bound. For this = (1, 0, 0) from the origin and B = (0, 1, 0) from (2, 1,
    // 0), the free solution s = 2, t = -1 is outside; the bounds give squared distances 5, 2, 2
    // and 5, and the first 2 wins with s = 1, t = 0.
    if (clampS0) consider(0.0f, tFor(0.0f));
    if (clampS1) consider(1.0f, tFor(1.0f));
    if (clampT0) consider(sFor(0.0f), 0.0f);
    if (clampT1) consider(sFor(1.0f), 1.0f);
    return 1;
}

float SSegment3::Distance(const SSegment3& B, SVec3* out) const
{
    if (direction.LengthSq() < kParallel && B.direction.LengthSq() < kParallel) {
        if (out) *out = origin;
        return origin.Distance(B.origin);
    }
    float s = 0.0f, t = 0.0f;
    ClosestParameters(B, true, true, true, true, s, t);
    const SVec3 pa = origin + s * direction;
    if (out) *out = pa;
    return pa.Distance(B.origin + t * B.direction);
}

bool SSegment3::Crosses(const SSegment3& B, SVec3* gap, SVec3* point, float* sOut) const
{
    const SVec3 w = origin - B.origin;
    const float a = direction.Dot(direction);
    // Not negated, unlike b in ClosestParameters, so the signs in the solutions differ from those
    // there.
    const float b = B.direction.Dot(direction);
    const float c = B.direction.Dot(B.direction);
    const float e = w.Dot(direction);
    const float f = w.Dot(B.direction);
    const float det = c * a - b * b;
    auto inside = [](float v) { return v >= 0.0f && v <= 1.0f; };

    float s = 0.0f, t = 0.0f;
    bool found = false;
    if (det >= kParallel) {
        s = (f * b - e * c) / det;
        t = (f * a - e * b) / det;
        // The test covers the parameters only; the lines may still pass far apart. Callers that
        // need contact must check the length of gap.
        found = inside(s) && inside(t);
    } else {
        // Parallel: every pair facing each other is a closest pair, so the two
        // cross where they overlap. Try each end point against the other segment.
        struct Pair {
            float s, t;
        };
        Pair pairs[4];
        int n = 0;
        // Segments that overlap along their direction have an end of one facing the other, so
        // these projections suffice, and the first that fits is kept. For 0 to 4 and 3 to 6 on one
        // axis that is s = 0.75, t = 0. The length checks also avoid dividing by zero.
        if (a > 0.0f) {
            pairs[n++] = {-e / a, 0.0f};       // B's start onto this
            pairs[n++] = {(b - e) / a, 1.0f};  // B's end onto this
        }
        if (c > 0.0f) {
            pairs[n++] = {0.0f, f / c};        // this start onto B
            pairs[n++] = {1.0f, (f + b) / c};  // this end onto B
        }
        if (a == 0.0f && c == 0.0f) pairs[n++] = {0.0f, 0.0f};
        for (int i = 0; i < n && !found; ++i) {
            s = pairs[i].s;
            t = pairs[i].t;
            found = inside(s) && inside(t);
        }
    }
    if (!found) return false;
    const SVec3 pa = origin + s * direction;
    if (gap) *gap = pa - (B.origin + t * B.direction);
    if (point) *point = pa;
    if (sOut) *sOut = s;
    return true;
}

}  // namespace jrx
