#pragma once
// The textures of the game's effects below "Game/Textures/Effects/": the
// sprite, gradient, line, smoke, shell, warp and lightning images the effect
// materials name, as 32-bit DDS files.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

std::vector<SContentFile> MakeEffectTextures();

}  // namespace contentgen
