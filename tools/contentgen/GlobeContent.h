#pragma once
// The strategic globe's textures and its default camera: the colour sets
// before and after terraforming, the normal, height, gradient and detail
// maps under "Game/Textures/Geosphere/", the border fibres and the camera
// file that "StratCameras.txt" names.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

inline constexpr char kGlobeCameraFile[] = "Game/Configs/Cameras/Strategic/EventDefault.TXT";

// Each texture is read back through the engine's decoder; an empty list
// when one does not.
std::vector<SContentFile> MakeGlobeContent();

}  // namespace contentgen
