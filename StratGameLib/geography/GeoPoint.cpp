#include "StratGameLib/geography/GeoPoint.h"

#include <cmath>

#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The arc-crossing test converts with a slightly different factor; kept so
// that crossings right at a border point come out as they always have.
constexpr float kCrossingRadToDeg = 57.295826f;
constexpr float kOnArcTolerance = 0.001f;
constexpr float kCrossingRadius = 100000.0f;
constexpr float kMinMotion = 0.1f;
// How far (as the sine of the angle, about radians) both ends of an arc must
// lie off the other arc's great circle for the arcs to be apart. An end that
// close to the circle could still meet it within the 0.001 degree tolerance
// of IsOnArc; one farther off cannot, whatever the angle of the circles.
constexpr float kApartMargin = 1e-4f;
// How far (as a sine, about 0.25 degrees) a meeting point of two great
// circles must lie off an arc's ends to count as off the arc. The full
// computation places the points to within about 0.05 degrees (its
// arc-cosines near 0 and 180 degrees are the coarsest step) and accepts
// points within 0.001 degrees, so it never finds them on the arc.
constexpr float kOffArcMargin = 4.4e-3f;
// Arcs shorter than about 0.6 degrees, or within as much of a half turn, and
// circles meeting at less than about 6 degrees fix their meeting points too
// loosely in single precision for the margin above; they take the full way.
constexpr float kMinSine = 0.01f;
constexpr float kMinCircleSine = 0.1f;
// Far above the rounding of single-precision dot products of unit vectors.
constexpr float kBallSlack = 1e-5f;

float Normalize(jrx::SVec3& v) { return jrx::NormalizeVec3(&v); }

// The unit-form spherical conversion: the azimuth in [0, 2pi), pinned to a
// quarter turn when x is too small for atan2 to be trusted.
jrx::SVecSf3 UnitSpherical(const jrx::SVec3& v)
{
    jrx::SVecSf3 s;
    s.SetFromDirection(v);
    return s;
}

jrx::SVec3 PlaceAtRadius(const CGeoPoint& point, float radius)
{
    jrx::SMat4_4 frame;
    GetLocalFrame(point, frame);
    return frame.TransformPoint({0.0f, 0.0f, radius});
}

// The globe point opposite to `p`.
CGeoPoint OppositePoint(const jrx::SVec3& p)
{
    const float planar = std::sqrt(p.x * p.x + p.y * p.y);
    const float a = std::acos(p.x / planar) * kCrossingRadToDeg;
    CGeoPoint result;
    result.lattitude = -std::asin(p.z / p.Length()) * kCrossingRadToDeg;
    result.longitude = p.y < 0.0f ? 180.0f - a : a - 180.0f;
    return result;
}

}  // namespace

float CGeoPoint::GetDistanceOnSphere(const CGeoPoint& other) const
{
    const double lat1 = static_cast<double>(lattitude * jrx::kRadiansPerDegree);
    const double lat2 = static_cast<double>(other.lattitude * jrx::kRadiansPerDegree);
    const double dlon = static_cast<double>((other.longitude - longitude) * jrx::kRadiansPerDegree);
    const double c = std::cos(dlon) * std::cos(lat1) * std::cos(lat2) + std::sin(lat1) * std::sin(lat2);
    // Rounding can carry c just past 1 for identical points.
    const double clamped = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
    return static_cast<float>(std::fabs(std::acos(clamped)) * static_cast<double>(jrx::kDegreesPerRadian));
}

bool CGeoPoint::IsSamePoint(float lon, float lat, float tolerance) const
{
    return std::fabs(longitude - lon) <= tolerance && std::fabs(lattitude - lat) <= tolerance;
}

void CGeoPoint::Offset(float deltaLongitude, float deltaLattitude)
{
    longitude += deltaLongitude;
    lattitude += deltaLattitude;
    while (longitude > 180.0f) longitude -= 360.0f;
    while (longitude < -180.0f) longitude += 360.0f;
    lattitude = lattitude > 90.0f ? 90.0f : (lattitude < -90.0f ? -90.0f : lattitude);
}

CGeoPoint CGeoPoint::GetOffsetTo(const CGeoPoint& other) const
{
    CGeoPoint delta;
    GetGeoOffset(*this, other, delta.longitude, delta.lattitude);
    return delta;
}

jrx::SVecSf3& CGeoPoint::GetAsSVecSf3(jrx::SVecSf3& out) const
{
    out = {1.0f, longitude * jrx::kRadiansPerDegree, (90.0f - lattitude) * jrx::kRadiansPerDegree};
    return out;
}

jrx::SVec2& CGeoPoint::GetAsSVec2(jrx::SVec2& out) const
{
    out.Set(longitude, lattitude);
    return out;
}

jrx::SVec3& CGeoPoint::GetAsSVec3(jrx::SVec3& out) const
{
    out.Set(longitude, lattitude, 0.0f);
    return out;
}

jrx::SVec3 CGeoPoint::GetUnitVector() const
{
    jrx::SVecSf3 spherical;
    jrx::SVec3 v;
    v.SetFromSpherical(GetAsSVecSf3(spherical));
    return v;
}

void CGeoPoint::SetFromSVecSf3(const jrx::SVecSf3& spherical)
{
    lattitude = 90.0f - spherical.theta * jrx::kDegreesPerRadian;
    longitude = spherical.phi * jrx::kDegreesPerRadian;
    if (longitude > 180.0f) longitude -= 360.0f;
}

int CGeoPoint::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "GeoPoint", fieldName, objFlags,
                            jrx::MDSField("longitude", longitude).Ungrouped(),
                            jrx::MDSField("lattitude", lattitude).Ungrouped());
}

void GetGeoOffset(const CGeoPoint& from, const CGeoPoint& to, float& deltaLongitude, float& deltaLattitude)
{
    deltaLongitude = to.longitude - from.longitude;
    if (deltaLongitude > 180.0f)
        deltaLongitude -= 360.0f;
    else if (deltaLongitude < -180.0f)
        deltaLongitude += 360.0f;
    deltaLattitude = to.lattitude - from.lattitude;
}

void GetLocalFrame(const CGeoPoint& point, jrx::SMat4_4& out)
{
    out.SetIdentity();
    out.RotateDeg(point.longitude + 90.0f, {0.0f, 0.0f, 1.0f});
    out.RotateDeg(90.0f - point.lattitude, {1.0f, 0.0f, 0.0f});
}

void GetGreatCircleAxis(const CGeoPoint& start, const CGeoPoint& target, jrx::SVec3& axis)
{
    axis = start.GetUnitVector().Cross(target.GetUnitVector());
    Normalize(axis);
}

bool RotateOnGreatCircle(const jrx::SVec3& axis, const jrx::SVec3& start, float stepAngle, int stepCount,
                         const jrx::SVec3& target, jrx::SVec3& result, float& heading)
{
    start.RotateAroundAxis(axis, static_cast<float>(stepCount) * stepAngle, result);
    const jrx::SVec3 motion = axis.Cross(start);
    jrx::SVec3 east{-start.y, start.x, 0.0f};
    Normalize(east);
    if (motion.Length() > kMinMotion) {
        float degrees = std::acos(east.Dot(motion)) * jrx::kDegreesPerRadian;
        if (motion.z < 0.0f) degrees = -degrees;
        if (std::isfinite(degrees)) heading = degrees;
    }
    if (target.Dot(result) < target.Dot(start)) {
        result = target;
        return false;
    }
    return true;
}

bool MoveOnGreatCircle(const jrx::SVec3& axis, const CGeoPoint& start, float stepAngle, int stepCount,
                       const CGeoPoint& target, CGeoPoint& result, float& heading)
{
    jrx::SVec3 turned;
    const bool before =
        RotateOnGreatCircle(axis, start.GetUnitVector(), stepAngle, stepCount, target.GetUnitVector(), turned, heading);
    if (!before) {
        result = target;
        return false;
    }
    result.SetFromSVecSf3(UnitSpherical(turned));
    return true;
}

void GetMidPoint(const CGeoPoint& first, const CGeoPoint& second, CGeoPoint& out)
{
    const jrx::SVec3 a = first.GetUnitVector();
    jrx::SVec3 mean = a + (second.GetUnitVector() - a) * 0.5f;
    Normalize(mean);
    out.SetFromSVecSf3(UnitSpherical(mean));
}

bool IsOnArc(const SGeoArc& arc, const CGeoPoint& point)
{
    const float viaPoint = arc.start.GetDistanceOnSphere(point) + arc.end.GetDistanceOnSphere(point);
    return std::fabs(viaPoint - arc.start.GetDistanceOnSphere(arc.end)) < kOnArcTolerance;
}

SGeoArcVectors GetArcVectors(const SGeoArc& arc)
{
    SGeoArcVectors vectors;
    vectors.start = arc.start.GetUnitVector();
    vectors.end = arc.end.GetUnitVector();
    vectors.normal = vectors.start.Cross(vectors.end);
    vectors.sine = Normalize(vectors.normal);
    vectors.hasNormal = vectors.sine != 0.0f;
    vectors.pastStart = vectors.start.Cross(vectors.normal);
    vectors.pastEnd = vectors.normal.Cross(vectors.end);
    vectors.plane = GetArcPlane(arc, kCrossingRadius);
    return vectors;
}

bool AreArcsApart(const SGeoArcVectors& first, const SGeoArcVectors& second)
{
    const auto endsOnOneSide = [](const SGeoArcVectors& arc, const SGeoArcVectors& circle) {
        if (!circle.hasNormal) return false;
        const float a = circle.normal.Dot(arc.start);
        const float b = circle.normal.Dot(arc.end);
        return (a > kApartMargin && b > kApartMargin) || (a < -kApartMargin && b < -kApartMargin);
    };
    // Each meeting point of the circles must lie clearly behind the start
    // or beyond the end of one arc. Only arcs and circle pairs well enough
    // defined that the full computation finds the same points to a small
    // fraction of the margin are answered.
    const auto meetingPointsOffArcs = [&first, &second] {
        if (first.sine < kMinSine || second.sine < kMinSine) return false;
        jrx::SVec3 meeting = first.normal.Cross(second.normal);
        if (Normalize(meeting) < kMinCircleSine) return false;
        const auto offArc = [](const SGeoArcVectors& arc, const jrx::SVec3& x) {
            return x.Dot(arc.pastStart) > kOffArcMargin || x.Dot(arc.pastEnd) > kOffArcMargin;
        };
        const jrx::SVec3 opposite = -meeting;
        return (offArc(first, meeting) || offArc(second, meeting)) &&
               (offArc(first, opposite) || offArc(second, opposite));
    };
    return endsOnOneSide(first, second) || endsOnOneSide(second, first) || meetingPointsOffArcs();
}

bool AreArcsApart(const SGeoArc& first, const SGeoArc& second)
{
    return AreArcsApart(GetArcVectors(first), GetArcVectors(second));
}

SGeoBall GetBoundingBall(const std::vector<jrx::SVec3>& unitVectors)
{
    SGeoBall ball;
    ball.center = {0.0f, 0.0f, 0.0f};
    if (unitVectors.empty()) return ball;
    for (const jrx::SVec3& v : unitVectors) ball.center = ball.center + v;
    ball.center = ball.center * (1.0f / static_cast<float>(unitVectors.size()));
    for (const jrx::SVec3& v : unitVectors) ball.radius = std::fmax(ball.radius, (v - ball.center).Length());
    return ball;
}

bool IsBallApart(const SGeoArcVectors& arc, const SGeoBall& ball)
{
    // A point within the ball is at most `radius` farther along the unit
    // normal than the centre; the slack covers the rounding of both sides.
    return arc.hasNormal && std::fabs(arc.normal.Dot(ball.center)) > ball.radius + kApartMargin + kBallSlack;
}

bool DoArcsCross(const SGeoArc& first, const SGeoArcVectors& firstVectors, const SGeoArc& second,
                 const SGeoArcVectors& secondVectors)
{
    return !AreArcsApart(firstVectors, secondVectors) &&
           DoGreatCirclesMeetOnArcs(first, firstVectors.plane, second, secondVectors.plane);
}

bool DoArcsCross(const SGeoArc& first, const SGeoArc& second)
{
    return DoArcsCross(first, GetArcVectors(first), second, GetArcVectors(second));
}

bool DoGreatCirclesMeetOnArcs(const SGeoArc& first, const SGeoArc& second)
{
    return DoGreatCirclesMeetOnArcs(first, GetArcPlane(first, kCrossingRadius), second,
                                    GetArcPlane(second, kCrossingRadius));
}

bool DoGreatCirclesMeetOnArcs(const SGeoArc& first, const SGeoPlane& p, const SGeoArc& second, const SGeoPlane& q)
{
    int kind = 0;
    jrx::SVec3 point{};
    jrx::SVec3 direction{};
    if (!IntersectPlanes(p, q, kind, point, direction) || kind == 0) return false;
    int count = 0;
    jrx::SVec3 ends[2]{};
    IntersectLineSphere(kCrossingRadius, point, direction, count, ends[0], ends[1]);
    for (int i = 0; i < count; ++i) {
        const CGeoPoint crossing = OppositePoint(ends[i]);
        if (IsOnArc(first, crossing) && IsOnArc(second, crossing)) return true;
    }
    return false;
}

SGeoPlane PlaneFromPoints(const jrx::SVec3& p0, const jrx::SVec3& p1, const jrx::SVec3& p2)
{
    SGeoPlane plane;
    plane.normal = (p1 - p0).Cross(p2 - p0);
    Normalize(plane.normal);
    plane.d = plane.normal.Dot(p0);
    return plane;
}

bool IntersectPlanes(const SGeoPlane& p, const SGeoPlane& q, int& kind, jrx::SVec3& point, jrx::SVec3& direction)
{
    const float a = p.normal.Dot(q.normal);
    if (std::fabs(a) >= 0.999999f) {
        const float b = a >= 0.0f ? p.d - q.d : p.d + q.d;
        if (std::fabs(b) >= 0.000001f) return false;
        kind = 0;
        return true;
    }
    kind = 1;
    const float h = 1.0f / (1.0f - a * a);
    const float cp = h * (p.d - a * q.d);
    const float cq = h * (q.d - a * p.d);
    point = p.normal * cp + q.normal * cq;
    direction = p.normal.Cross(q.normal);
    Normalize(direction);
    return true;
}

bool IntersectLineSphere(float radius, const jrx::SVec3& origin, const jrx::SVec3& direction, int& count,
                         jrx::SVec3& first, jrx::SVec3& second)
{
    const float g = origin.Dot(direction);
    const float disc = g * g - (origin.LengthSq() - radius * radius);
    if (disc < 0.0f) {
        count = 0;
        return false;
    }
    if (disc >= 0.000001f) {
        const float s = std::sqrt(disc);
        first = origin + direction * (-g - s);
        second = origin + direction * (s - g);
        count = 2;
        return true;
    }
    first = origin - direction * g;
    count = 1;
    return true;
}

SGeoPlane GetArcPlane(const SGeoArc& arc, float radius)
{
    return PlaneFromPoints(PlaceAtRadius(arc.start, radius), PlaceAtRadius(arc.end, radius), {0.0f, 0.0f, 0.0f});
}
