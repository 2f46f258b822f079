#pragma once
// The painted surfaces of the generated models: tileable value noise and
// the looks built on it (sand, rock, moss, concrete blocks, crate planks,
// painted metal, cloth and skin), so that a surface reads as what it is
// under the battle camera instead of a flat colour. Every look tiles: its
// left edge meets its right and its top its bottom.
#include <cstdint>

#include "TexturePaint.h"

namespace contentgen {

// Value noise from 0 to 1 at (x, y) in 0..1, repeating `period` cells a
// side; the same `seed` gives the same noise.
float TileNoise(float x, float y, int period, uint32_t seed);
// Four octaves of it, from `period` cells a side up.
float TileFractal(float x, float y, int period, uint32_t seed);

enum class ESurface { Flat, Sand, Rock, Moss, Concrete, Planks, Metal, Cloth, Skin };

// The look `surface` in `base` colour; Flat is the colour alone.
PixelFunction SurfaceLook(ESurface surface, const float (&base)[3], uint32_t seed);

// The side of the square texture a look is painted at.
int SurfaceTextureSide(ESurface surface);

}  // namespace contentgen
