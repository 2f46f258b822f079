/*
 * Loads a screenshot file into a pixel array and answers for single points of it. Read fills the
 * frame that At then indexes.
 */
#include "VyxLib/tests/support/ScreenFrame.h"

#include <fstream>

namespace wndtest {

namespace {

constexpr size_t kTgaHeaderSize = 18;
constexpr int kTgaTrueColour = 2;
constexpr uint8_t kTgaTopFirst = 0x20;

}  // namespace

bool SScreenFrame::Read(const std::string& path)
{
    *this = {};
    std::ifstream file(path, std::ios::binary);
    uint8_t header[kTgaHeaderSize] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[2] != kTgaTrueColour || header[16] != 24 || (header[17] & kTgaTopFirst)) return false;
    const int w = header[12] | header[13] << 8;
    const int h = header[14] | header[15] << 8;
    // The header's first byte is the length of an ID field lying between the header and the
    // pixels.
    file.ignore(header[0]);
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 3, 0);
    if (!file.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()))) return false;
    // Set only after the full read, so a short file leaves the frame empty.
    width = w, height = h;
    bgr = std::move(pixels);
    return true;
}

SPixel SScreenFrame::At(int x, int y) const
{
    // In a frame 4 wide and 3 high, point (1, 0) starts at byte (2 * 4 + 1) * 3 = 27.
    const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3;
    return {bgr[i + 2], bgr[i + 1], bgr[i]};
}

}  // namespace wndtest
