#pragma once
// Writers of cursor files: the bitmap of a cursor image with its AND mask,
// static ".cur" files and animated ".ani" files built from RIFF chunks. The
// content generator makes the game's cursors with them; tests build their
// fixtures (damaged ones too) from the same pieces. All integers are written
// little-endian.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

inline void PutU16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

inline void PutU32(std::string& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// A bitmap of `bits` (1, 4, 8, 24 or 32) a pixel with its AND mask. For the
// paletted depths `pixel` answers a palette index and `palette` holds the
// colours as 0x00RRGGBB; for 24 and 32 bits `pixel` answers 0xAARRGGBB.
// `masked` answers the AND-mask bit of a pixel.
inline std::string EncodeDib(int bits, int width, int height, const std::vector<uint32_t>& palette,
                             const std::function<uint32_t(int, int)>& pixel,
                             const std::function<bool(int, int)>& masked)
{
    std::string out;
    PutU32(out, 40);
    PutU32(out, uint32_t(width));
    PutU32(out, uint32_t(height * 2));
    PutU16(out, 1);
    PutU16(out, uint32_t(bits));
    for (int i = 0; i < 4; ++i) PutU32(out, 0);  // compression, image size, resolution
    PutU32(out, uint32_t(palette.size()));
    PutU32(out, 0);
    for (uint32_t colour : palette) PutU32(out, colour & 0xFFFFFF);
    const size_t xorStride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    const size_t andStride = (size_t(width) + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
        std::string row(xorStride, '\0');
        for (int x = 0; x < width; ++x) {
            const uint32_t value = pixel(x, y);
            if (bits >= 24) {
                for (int b = 0; b < bits / 8; ++b)
                    row[size_t(x) * size_t(bits / 8) + size_t(b)] = char(value >> (8 * b));
            } else {
                const size_t bit = size_t(x) * size_t(bits);
                row[bit / 8] = char(uint8_t(row[bit / 8]) | uint8_t(value << (8 - bits - int(bit % 8))));
            }
        }
        out += row;
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string row(andStride, '\0');
        for (int x = 0; x < width; ++x)
            if (masked(x, y)) row[size_t(x / 8)] = char(uint8_t(row[size_t(x / 8)]) | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// The 6-byte icon directory and one 16-byte entry whose planes and bit count
// fields hold the hotspot, then the image at offset 22.
inline std::string EncodeCursorEntry(int hotX, int hotY, const std::string& image)
{
    std::string out;
    PutU16(out, 0);
    PutU16(out, 2);
    PutU16(out, 1);
    out += std::string(4, '\0');  // width, height, colour count, reserved
    PutU16(out, uint32_t(hotX));
    PutU16(out, uint32_t(hotY));
    PutU32(out, uint32_t(image.size()));
    PutU32(out, 22);
    return out + image;
}

inline std::string Chunk(const char id[4], const std::string& payload)
{
    std::string out(id, 4);
    PutU32(out, uint32_t(payload.size()));
    return out + payload;
}

// "LIST" with its type and body.
inline std::string List(const char type[4], const std::string& body)
{
    return Chunk("LIST", std::string(type, 4) + body);
}

// "anih" with `frames` frames, `steps` steps and the display rate in
// jiffies (1/60 s).
inline std::string AniHeader(int frames, int steps, int displayRate)
{
    std::string body;
    for (uint32_t value : {36u, uint32_t(frames), uint32_t(steps), 0u, 0u, 0u, 0u, uint32_t(displayRate), 1u})
        PutU32(body, value);
    return Chunk("anih", body);
}

inline std::string Dwords(const std::vector<uint32_t>& values)
{
    std::string out;
    for (uint32_t value : values) PutU32(out, value);
    return out;
}

inline std::string Riff(const std::string& body)
{
    std::string out = "RIFF";
    PutU32(out, uint32_t(body.size() + 4));
    return out + "ACON" + body;
}

struct SAniFrame {
    int hotX = 0, hotY = 0;
    std::string image;  // a bitmap of EncodeDib
};

// "LIST" "fram" of one "icon" chunk per frame.
inline std::string FrameList(const std::vector<SAniFrame>& frames)
{
    std::string body;
    for (const SAniFrame& frame : frames) body += Chunk("icon", EncodeCursorEntry(frame.hotX, frame.hotY, frame.image));
    return List("fram", body);
}

// An animated cursor: header, frames, and "rate" and "seq " when not empty.
inline std::string EncodeAni(const std::vector<SAniFrame>& frames, int displayRate, const std::vector<uint32_t>& rates,
                             const std::vector<uint32_t>& sequence)
{
    std::string body =
        AniHeader(int(frames.size()), int(sequence.empty() ? frames.size() : sequence.size()), displayRate);
    if (!rates.empty()) body += Chunk("rate", Dwords(rates));
    if (!sequence.empty()) body += Chunk("seq ", Dwords(sequence));
    return Riff(body + FrameList(frames));
}

}  // namespace contentgen
