#pragma once
// The program's window icon, drawn here rather than read from a file: a
// pale "V" on a dark blue disc, transparent around the disc.
#include <cstdint>
#include <vector>

namespace app {

constexpr int kIconSize = 32;

// kIconSize x kIconSize pixels, rows top down, bytes R, G, B, A in memory
// order.
std::vector<uint32_t> DrawGameIcon();

}  // namespace app
