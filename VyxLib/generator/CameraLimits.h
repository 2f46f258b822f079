#pragma once
// The camera limits of a battle map: the box of the playable space (the
// cameras' movement limits, the bounds of the merged collision tree and the
// field grid's clipping box) and the zoom and angle ranges.
//
// Block format, keywords in a load stream, inner lines in any order, each
// any number of times (the last wins):
//   CAMERA_LIMITS
//     BBOX_FROM x y z        the minimum corner
//     BBOX_TO x y z          the maximum corner
//     ZOOM_RANGE a b
//     ANGLE_RANGE a b
//   END_OF_CAMERA_LIMITS
// A box whose "BBOX_FROM" exceeds its "BBOX_TO" is kept as read.
#include <cstdint>

#include "jrxkit/core/math/AABox.h"

namespace jrx {
class CLoadStream;
}

// Lowers each minimum of `box` to the matching coordinate when that is
// smaller and raises each maximum when it is larger: the one box extension
// of the cameras and the map generator. An empty box (jrx::SAABox3::Empty)
// extended by one point is the degenerate box at that point.
void ExtendBox(jrx::SAABox3& box, float x, float y, float z);

struct CameraLimits {
    // The empty box extended by the origin; zoom 1000 to 3000; angle 20 to 70.
    CameraLimits();

    // Reads the block. 0 after "END_OF_CAMERA_LIMITS"; -1 when the first
    // keyword is not "CAMERA_LIMITS" (it is consumed), for any other keyword
    // inside the block and at the end of input; what was read stays.
    int ReadCameraLimits(jrx::CLoadStream& stream);

    jrx::SAABox3 box;
    int32_t zoomRange[2] = {1000, 3000};
    int32_t angleRange[2] = {20, 70};
};
