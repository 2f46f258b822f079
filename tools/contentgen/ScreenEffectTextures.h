#pragma once
// The textures of the scene's post-processing, vision modes and star sky
// below "Game/Textures/Effects/": gradients, scanlines, haze, noise, the
// EMP and matrix patterns, the nebulae and the stars, as 32-bit DDS files.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

std::vector<SContentFile> MakeScreenEffectTextures();

}  // namespace contentgen
