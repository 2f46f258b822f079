#pragma once
// The cameras' ground probes over the battle scene's collision queries.
// Heights are world z; a null scene finds no ground.
#include "TactGameLib/map/CollisionQuery.h"

// The ground under (x, y): a vertical segment from 100000 down to -10000 must
// meet a face of the ground mask (24), then the height is that of the first
// surface from above; a second segment from (x, y, z) down replaces it by the
// first surface below the point when there is one. False without ground.
bool GroundHeightBelow(const CollisionQuery* scene, float x, float y, float z, float& height);
// The median ground height around (x, y): vertical rays, seeing through the
// faces of the class 8192, at (x, y), (x, y +- 150) and (x + 150, y +- 150);
// of the hits, sorted highest first, the one at count / 2. False when none
// hits.
bool GroundHeightAround(const CollisionQuery* scene, float x, float y, float& height);

// The collision classes the cameras' rays see through (wire), looking for
// the walls and roofs that hide the view and the ground the automatic
// camera rides on.
extern const int32_t kCameraRayClasses[1];
