/*
 * Reads a keyword block into the camera limits, writing each value straight into its field. A new
 * object's box starts at the origin and ExtendBox only grows it, so a box made by extension still
 * holds the origin; BBOX_FROM and BBOX_TO replace the corners outright, so a box read from a block
 * need not.
 */
#include "VyxLib/generator/CameraLimits.h"

#include "jrxkit/core/streams/LoadStream.h"

namespace {

// The values are the places of the names in the table below, counted from 1, so both lists must
// change together.
enum ECameraLimitsKeyword { kCameraLimits = 1, kBoxFrom, kBoxTo, kZoomRange, kAngleRange, kEndOfCameraLimits };

jrx::SKeywordTable<6> gCameraLimitKeywords({"CAMERA_LIMITS", "BBOX_FROM", "BBOX_TO", "ZOOM_RANGE", "ANGLE_RANGE",
                                            "END_OF_CAMERA_LIMITS"});

void ReadPoint(jrx::CLoadStream& stream, jrx::SVec3& point)
{
    point.x = stream.ReadFloat();
    point.y = stream.ReadFloat();
    point.z = stream.ReadFloat();
}

}  // namespace

void ExtendBox(jrx::SAABox3& box, float x, float y, float z) { box.AddPoint(jrx::SVec3{x, y, z}); }

CameraLimits::CameraLimits() : box(jrx::SAABox3::Empty()) { ExtendBox(box, 0.0f, 0.0f, 0.0f); }

int CameraLimits::ReadCameraLimits(jrx::CLoadStream& stream)
{
    gCameraLimitKeywords.Install(stream);
    if (stream.ReadKeyword() != kCameraLimits) return -1;
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kBoxFrom: ReadPoint(stream, box.min); break;
        case kBoxTo: ReadPoint(stream, box.max); break;
        case kZoomRange:
            zoomRange[0] = stream.ReadInt();
            zoomRange[1] = stream.ReadInt();
            break;
        case kAngleRange:
            angleRange[0] = stream.ReadInt();
            angleRange[1] = stream.ReadInt();
            break;
        case kEndOfCameraLimits: return 0;
        default: return -1;
        }
    }
}
