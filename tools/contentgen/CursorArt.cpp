#include "CursorArt.h"

#include <cmath>

#include "CursorWriter.h"

namespace contentgen {

namespace {

constexpr int kSide = 32;
constexpr int kSpinnerFrames = 8;
constexpr int kSpinnerRate = 5;  // jiffies beyond the first a frame stays

// The arrow: a wedge with its tip at (0, 0) and a short tail.
bool InArrow(int x, int y)
{
    if (x < 0 || y < 0) return false;
    const bool wedge = y < 17 && x <= y * 7 / 10;
    const bool tail = y >= 12 && y < 22 && x >= 4 + (y - 12) / 3 && x <= 6 + (y - 12) / 3;
    return wedge || tail;
}

uint32_t ArrowPixel(int x, int y)
{
    if (!InArrow(x, y)) return 0;
    const bool edge = !InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) || !InArrow(x, y + 1);
    return edge ? 0xFF000000u : 0xFFFFFFFFu;
}

// Eight dots on a ring; the dot at the frame's position is the brightest,
// the ones behind it fade.
uint32_t SpinnerPixel(int frame, int x, int y)
{
    constexpr double kPi = 3.14159265358979323846;
    for (int dot = 0; dot < kSpinnerFrames; ++dot) {
        const double angle = 2.0 * kPi * dot / kSpinnerFrames;
        const double dx = x + 0.5 - (16.0 + 10.0 * std::sin(angle)), dy = y + 0.5 - (16.0 - 10.0 * std::cos(angle));
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance > 3.2) continue;
        if (distance > 2.4) return 0xFF000000u;
        const int age = (frame - dot + kSpinnerFrames) % kSpinnerFrames;
        const uint32_t level = uint32_t(255 - age * 24);
        return 0xFF000000u | level << 16 | level << 8 | level;
    }
    return 0;
}

std::string Image32(const std::function<uint32_t(int, int)>& pixel)
{
    return EncodeDib(32, kSide, kSide, {}, pixel, [&](int x, int y) { return (pixel(x, y) >> 24) == 0; });
}

}  // namespace

std::vector<SCursorFile> MakeCursors()
{
    std::vector<SCursorFile> files;
    files.push_back({"Interface/Cursors/arrow.cur", EncodeCursorEntry(0, 0, Image32(ArrowPixel))});
    std::vector<SAniFrame> frames;
    for (int f = 0; f < kSpinnerFrames; ++f)
        frames.push_back({16, 16, Image32([f](int x, int y) { return SpinnerPixel(f, x, y); })});
    files.push_back({"Interface/Cursors/busy.ani", EncodeAni(frames, kSpinnerRate, {}, {})});
    return files;
}

}  // namespace contentgen
