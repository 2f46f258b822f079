#pragma once
// A battle map shipped as a scene configuration: the pieces of a map
// description (MissionMap.h) baked into the files a prebuilt map is loaded
// from, "Game/Maps/<name>.cfg" naming them in "Game/Maps/<name>/":
//   <name>.scn       the scene: one model node a piece, level 0, each
//                    piece's collision tree beside it ("_<id>.bspt"), the
//                    ground's octree that the battle's ground index takes,
//                    its records bound to the ground's meshes that the
//                    optimized-meshes side file ("<name>.optm") carries;
//   <name>.fld       the field grid, built from the ground and probed
//                    against the pieces' solids as the battle builds one;
//   <name>.obj       the map objects: the map alone, it has no doors or
//                    destructible parts;
//   <name>_light.txt the camera limits and the light profiles;
// and the side files in the same folder (MissionMapSideFiles).
// The pieces' models must be written first: the scene and the field grid
// read them back through the file system.
#include "MissionMap.h"

namespace contentgen {

// Writes the scene (with its trees' side files) through the global file
// system and appends the other files to `files`; 0, or -1 with a message
// naming the file that could not be made.
int WritePrebuiltMap(CContentManagers& managers, const SMapDescription& map, std::vector<SContentFile>& files);

}  // namespace contentgen
