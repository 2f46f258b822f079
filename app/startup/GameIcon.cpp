#include "app/startup/GameIcon.h"

#include <cmath>
#include <cstring>

namespace app {

namespace {

uint32_t Pixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

// Distance of (x, y) from the segment (ax, ay)-(bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

}  // namespace

std::vector<uint32_t> DrawGameIcon()
{
    constexpr float kCentre = kIconSize / 2.0f;
    constexpr float kStroke = 2.2f;
    std::vector<uint32_t> pixels(size_t(kIconSize * kIconSize), Pixel(0, 0, 0, 0));
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            if (std::hypot(px - kCentre, py - kCentre) > kCentre - 0.5f) continue;
            const bool stroke = SegmentDistance(px, py, 8.0f, 8.0f, 16.0f, 25.0f) < kStroke ||
                                SegmentDistance(px, py, 24.0f, 8.0f, 16.0f, 25.0f) < kStroke;
            pixels[size_t(y * kIconSize + x)] = stroke ? Pixel(230, 236, 200, 255) : Pixel(24, 40, 96, 255);
        }
    }
    return pixels;
}

}  // namespace app
