#pragma once
// Painting generated textures: an image laid out as 32-bit BGRA and filled
// from a function of the texture coordinates.
#include <cstdint>
#include <functional>

namespace jrx {
class RawImageBase;
}

namespace contentgen {

struct SColour {
    float r, g, b, a;
};

using PixelFunction = std::function<SColour(float x, float y)>;

// The normal map of a flat face: every normal straight out of the surface.
inline SColour FlatNormal(float, float) { return {0.5f, 0.5f, 1.0f, 1.0f}; }

// 0..1 to 0..255, clamped.
uint8_t Byte(float value);

// A point of a drawing in texture coordinates.
struct SPaintPoint {
    float x, y;
};

// The distance of (x, y) from the segment a-b, which strokes are drawn by.
float SegmentDistance(float x, float y, SPaintPoint a, SPaintPoint b);

// `image` laid out as width x height 32-bit BGRA from `pixel`(x, y) with x
// and y from 0 to 1 (pixel centres); false when it cannot be laid out.
bool Paint(jrx::RawImageBase& image, int width, int height, const PixelFunction& pixel);

}  // namespace contentgen
