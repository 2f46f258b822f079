#pragma once
// Reading of cursor files from memory: a static ".cur" (the first image of
// the file, its hotspot in the directory entry) and an animated ".ani" (a
// RIFF file of an "anih" header, a "LIST" "fram" of "icon" chunks and
// optional "rate" and "seq " chunks). Cursor files come from mods: every
// count, index and size is checked against its chunk and the file, and a
// file that breaks one of them fails as a whole. Pure data, any thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window/CursorImage.h"

namespace gui {

struct SCursorFrame {
    plat::CursorImage image;
    int hotX = 0, hotY = 0;
    int rate = 0;  // timer ticks the frame stays beyond its first
};

struct SCursorFileData {
    std::vector<SCursorFrame> frames;  // one for a static cursor
    // The display rate of the "anih" header (for an ".ani"); a ".cur"
    // leaves it as it was.
    int defaultRate = 0;
};

// A ".cur": skips the 6-byte directory and the first four bytes of the
// first entry, reads the hotspot (low and high 16 bits), the image size and
// the offset, which must be 22 (the image follows at once). The frame's
// rate is `defaultRate`. 0, or -1 for a damaged file (`out.frames` empty).
int ReadCurFile(const uint8_t* data, size_t size, int defaultRate, SCursorFileData& out);

// An ".ani". Fails (-1, `out.frames` empty) for: a file shorter than its
// RIFF header; no "anih"; a chunk longer than what is left of the file or its list; an
// "anih" under 36 bytes, with no frames or more than the file can hold, or
// a second one; a "fram" list before the header; an "icon" chunk under 22
// bytes or with a damaged image; a "fram" list with fewer icons than
// frames; "rate" or "seq " shorter than the frame count; a sequence entry
// that names no frame. Rates apply to the frames in file order, then the
// sequence reorders them. 0 on success.
int ReadAniFile(const uint8_t* data, size_t size, SCursorFileData& out);

}  // namespace gui
