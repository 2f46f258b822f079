#pragma once
// Cursor files for the cursor tests, built with the content generator's
// writers: small bitmaps whose colour tells the frames apart.
#include <string>
#include <vector>

#include "tools/contentgen/CursorWriter.h"

namespace cursor_test {

// A 4 x 4 32-bit image filled with `colour` (0xAARRGGBB).
inline std::string Image(uint32_t colour)
{
    return contentgen::EncodeDib(
        32, 4, 4, {}, [colour](int, int) { return colour; }, [](int, int) { return false; });
}

inline std::string Cur(int hotX, int hotY) { return contentgen::EncodeCursorEntry(hotX, hotY, Image(0xFF112233)); }

// `count` frames; frame i is coloured 0xFF0000i0 and has hotspot (i, 2i).
inline std::vector<contentgen::SAniFrame> Frames(int count)
{
    std::vector<contentgen::SAniFrame> frames;
    for (int i = 0; i < count; ++i) frames.push_back({i, 2 * i, Image(0xFF000000u | uint32_t(i) << 4)});
    return frames;
}

// The red, green, blue and alpha bytes of the frame's first pixel.
inline uint32_t FirstPixel(const std::vector<uint8_t>& rgba)
{
    return rgba.size() < 4 ? 0 : uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}

}  // namespace cursor_test
