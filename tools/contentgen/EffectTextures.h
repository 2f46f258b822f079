#pragma once
// The textures of the game's effects below "Game/Textures/Effects/": the
// sprite, gradient, line, smoke, shell, warp and lightning images the effect
// materials name, as 32-bit DDS files.
#include <vector>

#include "SceneModels.h"
#include "TexturePaint.h"

namespace contentgen {

// A 64 x 64 DDS file with its mipmaps from `pixel`(u, v), u and v from 0 to
// 1; empty when it cannot be encoded.
std::string DrawEffectTexture(const PixelFunction& pixel);

std::vector<SContentFile> MakeEffectTextures();

}  // namespace contentgen
