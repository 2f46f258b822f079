/*
 * Turns tilt, rotation and zoom into directions and view matrices, and keeps angles and points
 * within their ranges. No state is held between calls: LimitTilt asks TiltBand for the band at the
 * given zoom. ViewAxis applies the inverse of ViewMatrix's rotation, so the two must change
 * together.
 */
#include "TactGameLib/camera/CameraRules.h"

#include <cmath>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/generator/CameraLimits.h"

namespace {

const jrx::SVec3 kXAxis{1.0f, 0.0f, 0.0f};
const jrx::SVec3 kZAxis{0.0f, 0.0f, 1.0f};
constexpr float kDefaultLimit = 5000.0f;

}  // namespace

STiltBand TiltBand(float zoom)
{
    const float range = MaxZoomDistance - MinZoomDistance;
    // With zoom distances 1000 and 3000, a zoom of 2500 gives t = 0.75, three quarters of the way
    // from the near band to the far one.
    const float t = range != 0.0f ? (zoom - MinZoomDistance) / range : 0.0f;
    return {MinTiltNear + t * (MinTiltFar - MinTiltNear), MaxTiltNear + t * (MaxTiltFar - MaxTiltNear)};
}

float LimitTilt(float tilt, float zoom)
{
    const STiltBand band = TiltBand(zoom);
    if (tilt < band.lower) return band.lower;
    if (tilt > band.upper) return band.upper;
    return tilt;
}

jrx::SAABox3 DefaultCameraLimits()
{
    jrx::SAABox3 box = jrx::SAABox3::Empty();
    ExtendBox(box, -kDefaultLimit, -kDefaultLimit, -kDefaultLimit);
    ExtendBox(box, kDefaultLimit, kDefaultLimit, kDefaultLimit);
    return box;
}

jrx::SVec3 ClampToBox(const jrx::SAABox3& box, const jrx::SVec3& point)
{
    // fmax ignores a not-a-number operand, so such a coordinate becomes the box's lower edge.
    auto limit = [](float v, float low, float high) { return std::fmin(std::fmax(v, low), high); };
    return {limit(point.x, box.min.x, box.max.x), limit(point.y, box.min.y, box.max.y),
            limit(point.z, box.min.z, box.max.z)};
}

jrx::SVec3 ViewAxis(float tilt, float rotation)
{
    jrx::SMat4_4 turn;
    turn.SetRotationDeg(-rotation, kZAxis);
    turn.RotateDeg(-tilt, kXAxis);
    jrx::SVec3 axis;
    turn.RotateVectorTo(kZAxis, axis);
    return axis;
}

jrx::SMat4_4 ViewMatrix(float tilt, float rotation, const jrx::SVec3& eye)
{
    jrx::SMat4_4 view;
    view.SetRotationDeg(tilt, kXAxis);
    view.RotateDeg(rotation, kZAxis);
    view.Translate(-eye.x, -eye.y, -eye.z);
    return view;
}
