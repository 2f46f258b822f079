#pragma once
// The ragdoll bodies of the units' skeleton types, the body files the types
// name with PHYSBODY_FILENAME: a capsule per body part, each following one
// animation bone, joined where the skeleton bends (hips, knees, ankles,
// spine, neck, shoulders, elbows and wrists of a humanoid; the hull, neck,
// head and legs of a walker) with limits that let a body fold as a body
// does, so that a hit pushes it and a killed unit falls and lies.
#include <string>
#include <vector>

#include "UnitAnimations.h"

namespace contentgen {

enum class ERagdollShape { Humanoid, Walker };

// Writes the body of `shape` for the skeleton `skeletonName` to `path`
// through the global file system, its joints placed on `rest` (the
// skeleton's bones at rest, which every bone the body follows must be
// among). False, with a message naming the file, when a part cannot be
// built or the file cannot be written.
bool WriteRagdoll(const std::string& path, ERagdollShape shape, const std::vector<SRestBone>& rest,
                  const char* skeletonName);

}  // namespace contentgen
