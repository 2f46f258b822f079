#pragma once
// Decoding of one cursor image, as ".cur" files and the frames of ".ani"
// files hold it: a device-independent bitmap of 1, 4, 8, 24 or 32 bits a
// pixel followed by its 1-bit AND mask, or a PNG image. Pure data: no
// display is needed. The bytes come from files that mods replace: every size
// is checked against the data before anything is read or allocated.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// The largest cursor side accepted, in pixels.
constexpr int kMaxCursorSide = 256;

struct CursorImage {
    int width = 0, height = 0;
    // width x height pixels of 4 bytes (red, green, blue, alpha), rows top
    // down.
    std::vector<uint8_t> rgba;
};

// Decodes `size` bytes at `data` into `out`. False (out emptied) for data
// that is neither a sound bitmap (header of at least 40 bytes, one plane,
// no compression, a height of twice the image's, sides of 1 to 256 pixels,
// palette, pixels and mask within the data) nor a PNG image of sides up to
// 256 pixels. A mask bit of 1 makes the pixel transparent; a 32-bit image
// whose alpha is not all zero uses its own alpha instead.
bool DecodeCursorImage(const uint8_t* data, size_t size, CursorImage& out);

}  // namespace plat
