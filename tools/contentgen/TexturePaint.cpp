/*
 * Measures distances for strokes and fills an image by asking a colour function once per pixel;
 * colours stay floats until Byte turns them into stored channels.
 */
#include "TexturePaint.h"

#include <algorithm>
#include <cmath>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"

namespace contentgen {

float SegmentDistance(float x, float y, SPaintPoint a, SPaintPoint b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // This is the squared length, which the projection divides by. When both ends coincide it is
    // 0, and the distance is taken to that single point.
    const float length = dx * dx + dy * dy;
    const float t = length > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

uint8_t Byte(float value) { return uint8_t(std::lround(std::fmax(0.0f, std::fmin(1.0f, value)) * 255.0f)); }

bool Paint(jrx::RawImageBase& image, int width, int height, const PixelFunction& pixel)
{
    if (image.Create(width, height, 1, 4, 4, false, GL_UNSIGNED_BYTE, 0, GL_BGRA, GL_RGBA8, false, false, false) != 0)
        return false;
    for (int y = 0; y < height; ++y) {
        // Rows start pitch bytes apart, which need not equal width * 4.
        uint8_t* out = image.data.get() + size_t(y) * image.pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            const SColour c = pixel((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
            out[0] = Byte(c.b), out[1] = Byte(c.g), out[2] = Byte(c.r), out[3] = Byte(c.a);
        }
    }
    return true;
}

}  // namespace contentgen
