#pragma once
// A frame read back from the screen as the desktop's screenshot keeps it
// (DesktopWnd::SaveScreenshot format 1): an uncompressed 24-bit TGA, blue,
// green, red rows, the bottom row first. Points are window pixels, y from
// the top.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wndtest {

// Red, green, blue, 0..255 each.
using SPixel = std::array<int, 3>;

struct SScreenFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;

    // Reads an uncompressed 24-bit TGA stored bottom row first; false (and
    // an empty frame) for anything else.
    bool Read(const std::string& path);
    // The pixel at window point (x, y), y from the top; the point must lie
    // inside the frame.
    SPixel At(int x, int y) const;
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace wndtest
