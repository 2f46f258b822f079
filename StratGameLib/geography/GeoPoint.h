#pragma once
// Globe points and the sphere geometry of the strategic layer.
//
// Every position on the planet is a longitude and a lattitude in degrees.
// The globe frame is right-handed: z points to the north pole, x to (0, 0),
// y to (90, 0); a point's unit vector is (cos lat cos lon, cos lat sin lon,
// sin lat). Its spherical form (jrx::SVecSf3) is radius 1, azimuth lon * k,
// polar angle (90 - lat) * k with k = 0.017453292.
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

class CGeoPoint {
public:
    CGeoPoint() = default;
    CGeoPoint(float lon, float lat) : longitude(lon), lattitude(lat) {}

    // Both stored unchanged, no normalisation.
    void Set(float lon, float lat)
    {
        longitude = lon;
        lattitude = lat;
    }
    void SetLongitude(float value) { longitude = value; }
    void SetLattitude(float value) { lattitude = value; }
    float GetLongitude() const { return longitude; }
    float GetLattitude() const { return lattitude; }

    // The angle between the two points in degrees, 0 to 180.
    float GetDistanceOnSphere(const CGeoPoint& other) const;
    // Both absolute differences at most `tolerance` (no wrap at 180).
    bool IsSamePoint(float lon, float lat, float tolerance) const;
    bool IsSamePoint(const CGeoPoint& other, float tolerance) const
    {
        return IsSamePoint(other.longitude, other.lattitude, tolerance);
    }
    bool operator!=(const CGeoPoint& other) const
    {
        return longitude != other.longitude || lattitude != other.lattitude;
    }
    bool operator==(const CGeoPoint& other) const { return !(*this != other); }

    // Adds both; the longitude wraps into [-180, 180] by whole turns, the
    // lattitude is clamped to [-90, 90].
    void Offset(float deltaLongitude, float deltaLattitude);
    // (other - this) per field, the longitude taken the short way (one
    // correction of 360).
    // The design calls this RotationBetween.
    CGeoPoint GetOffsetTo(const CGeoPoint& other) const;

    jrx::SVecSf3& GetAsSVecSf3(jrx::SVecSf3& out) const;
    jrx::SVec2& GetAsSVec2(jrx::SVec2& out) const;
    jrx::SVec3& GetAsSVec3(jrx::SVec3& out) const;
    // The unit vector of the point in the globe frame.
    // The design calls this GeoPointToVector.
    jrx::SVec3 GetUnitVector() const;
    // The radius is ignored; an azimuth above pi gives a negative longitude.
    void SetFromSVecSf3(const jrx::SVecSf3& spherical);

    // Record "GeoPoint" with the float fields "longitude" and "lattitude",
    // outside every group: read whatever objFlags the parent passes.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    float longitude = 0.0f;
    float lattitude = 0.0f;
};

// A piece of great circle from `start` to `end`.
struct SGeoArc {
    CGeoPoint start;
    CGeoPoint end;
};

// The points x with normal . x = d.
struct SGeoPlane {
    jrx::SVec3 normal;
    float d;
};

// An arc's end unit vectors and the unit normal of its great circle, worked
// out once for arcs that are tested many times. `hasNormal` is false when
// the ends are equal or opposite (no circle is defined); `sine` is the
// length of start x end. A unit point x of the circle lies behind the start
// where x . pastStart > 0 and beyond the end where x . pastEnd > 0.
struct SGeoArcVectors {
    jrx::SVec3 start;
    jrx::SVec3 end;
    jrx::SVec3 normal;
    jrx::SVec3 pastStart;
    jrx::SVec3 pastEnd;
    float sine = 0.0f;
    bool hasNormal = false;
    // GetArcPlane of the arc at the radius the crossing test works at.
    SGeoPlane plane;
};

// A ball holding unit vectors: every one lies within `radius` of `center`.
struct SGeoBall {
    jrx::SVec3 center;
    float radius = 0.0f;
};

// GetOffsetTo written to two outputs.
void GetGeoOffset(const CGeoPoint& from, const CGeoPoint& to, float& deltaLongitude, float& deltaLattitude);
// Identity turned by (lon + 90) degrees about z, then (90 - lat) about x:
// x maps to local east, y to local north, z outwards at the point.
void GetLocalFrame(const CGeoPoint& point, jrx::SMat4_4& out);
// The normalised cross product of the two unit vectors.
void GetGreatCircleAxis(const CGeoPoint& start, const CGeoPoint& target, jrx::SVec3& axis);
// Turns `start` about `axis` by stepCount * stepAngle radians into `result`.
// The heading (degrees: 0 east, 90 north, -90 south, 180 west) is written
// when the motion is well defined (|axis x start| > 0.1) and finite. Returns
// false, with `result` the target, once the turned point is farther from the
// target than the start was; true otherwise.
bool RotateOnGreatCircle(const jrx::SVec3& axis, const jrx::SVec3& start, float stepAngle, int stepCount,
                         const jrx::SVec3& target, jrx::SVec3& result, float& heading);
// The same for globe points.
bool MoveOnGreatCircle(const jrx::SVec3& axis, const CGeoPoint& start, float stepAngle, int stepCount,
                       const CGeoPoint& target, CGeoPoint& result, float& heading);
// The great-circle midpoint; undefined for opposite points.
void GetMidPoint(const CGeoPoint& first, const CGeoPoint& second, CGeoPoint& out);
// The point lies on the arc within 0.001 degrees.
bool IsOnArc(const SGeoArc& arc, const CGeoPoint& point);
// The two arcs cross; arcs of one great circle never do. Arcs that are
// apart are answered at once; the others by where their great circles meet.
bool DoArcsCross(const SGeoArc& first, const SGeoArc& second);
// The same with each arc's vectors (GetArcVectors of it) given.
bool DoArcsCross(const SGeoArc& first, const SGeoArcVectors& firstVectors, const SGeoArc& second,
                 const SGeoArcVectors& secondVectors);
// Both ends of one arc lie clearly on one side of the other's great circle,
// or both points where the great circles meet lie clearly off one of the
// arcs, so the arcs cannot meet (a cheap, conservative test).
bool AreArcsApart(const SGeoArc& first, const SGeoArc& second);
bool AreArcsApart(const SGeoArcVectors& first, const SGeoArcVectors& second);
SGeoArcVectors GetArcVectors(const SGeoArc& arc);
// The smallest ball about the mean of the points' unit vectors.
SGeoBall GetBoundingBall(const std::vector<jrx::SVec3>& unitVectors);
// The whole ball lies clearly on one side of the arc's great circle, so no
// arc between points in it can meet `arc`: AreArcsApart holds for each.
bool IsBallApart(const SGeoArcVectors& arc, const SGeoBall& ball);
// Whether one of the two meeting points of the arcs' great circles lies on
// both arcs (false for arcs of one great circle).
bool DoGreatCirclesMeetOnArcs(const SGeoArc& first, const SGeoArc& second);
// The same with each arc's plane (SGeoArcVectors::plane) given.
bool DoGreatCirclesMeetOnArcs(const SGeoArc& first, const SGeoPlane& firstPlane, const SGeoArc& second,
                              const SGeoPlane& secondPlane);
SGeoPlane PlaneFromPoints(const jrx::SVec3& p0, const jrx::SVec3& p1, const jrx::SVec3& p2);
// False for parallel distinct planes; otherwise true with `kind` 0 for
// coincident planes or 1 with a point and the direction of their line.
bool IntersectPlanes(const SGeoPlane& p, const SGeoPlane& q, int& kind, jrx::SVec3& point, jrx::SVec3& direction);
// The meeting points of a line (unit `direction`) with the sphere at the
// origin; `count` 0, 1 or 2.
bool IntersectLineSphere(float radius, const jrx::SVec3& origin, const jrx::SVec3& direction, int& count,
                         jrx::SVec3& first, jrx::SVec3& second);
// The plane of the great circle through the arc, its ends placed at `radius`.
SGeoPlane GetArcPlane(const SGeoArc& arc, float radius);
