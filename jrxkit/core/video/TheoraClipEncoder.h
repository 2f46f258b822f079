#pragma once
// Short Theora videos in an Ogg file, encoded for the video textures by the
// content generator and by the tests and benchmarks that need one (no video
// file is kept in the repository). A library of its own beside the engine
// core: the game only decodes.
#include <cstdint>
#include <functional>
#include <vector>

namespace jrx {

struct STheoraClip {
    int width = 16;  // multiples of 16
    int height = 16;
    int fps = 25;
    int frames = 5;
    int quality = 63;  // 0..63
    int serial = 1234;
    // One Ogg page per packet, so every frame can be read on its own; else
    // packets share pages as the muxer fills them.
    bool pagePerPacket = true;
};

// Fills frame `k`'s planes: luma width x height, each chroma plane a quarter
// of that (4:2:0).
using FrameFiller =
    std::function<void(int k, std::vector<uint8_t>& y, std::vector<uint8_t>& u, std::vector<uint8_t>& v)>;

// The whole file, or nothing when the encoder refuses the settings.
std::vector<uint8_t> EncodeTheoraClip(const STheoraClip& clip, const FrameFiller& fill);

}  // namespace jrx
