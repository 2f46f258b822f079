#pragma once
// The tracks vehicles follow over the globe: lists of globe points, the
// first being the point the vehicle last passed.
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"

namespace NVehiclePath {

// One point of a track (saved record "SPathPoint" with the record field
// "point", without which the point does not load).
struct SPathPoint {
    CGeoPoint point;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

}  // namespace NVehiclePath

using TPathPointList = std::vector<NVehiclePath::SPathPoint>;
