/*
 * Turns the bytes of one cursor image into top-down RGBA pixels. DecodeCursorImage picks the
 * decoder by the PNG signature and treats everything else as a bitmap. On the bitmap path
 * ReadDibHeader proves that palette, pixels and mask fit the data, and DecodeDib and ReadDibPixel
 * then index by its strides without checking the size again. PNG data is decoded by FreeImage once
 * its header has passed the side check.
 */
#include "platform/window/CursorImage.h"

#include <FreeImage.h>

#include <cstring>

namespace plat {

namespace {

constexpr size_t kInfoHeaderSize = 40;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t ReadBigU32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Takes 64 bits so that an unsigned PNG side such as 0x80000000 stays large and fails, instead of
// turning negative on the way in.
bool ValidSide(int64_t side) { return side >= 1 && side <= kMaxCursorSide; }

void SetPixel(CursorImage& out, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // The caller must have sized rgba already. With a width of 32, pixel (1, 2) starts at byte (2
    // * 32 + 1) * 4 = 260.
    uint8_t* p = out.rgba.data() + (size_t(y) * size_t(out.width) + size_t(x)) * 4;
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

struct SDib {
    int width = 0, height = 0, bits = 0;
    size_t headerSize = 0, paletteCount = 0;
    size_t xorStride = 0, andStride = 0;
};

// Reads and checks the header; false for anything this decoder cannot draw.
bool ReadDibHeader(const uint8_t* data, size_t size, SDib& dib)
{
    if (size < kInfoHeaderSize) return false;
    dib.headerSize = ReadU32(data);
    // Both sides are read as signed, so a negative height, which marks a top-down bitmap, fails
    // the side check below. A stored height of 64 means 32 image rows.
    const int64_t width = int32_t(ReadU32(data + 4)), doubleHeight = int32_t(ReadU32(data + 8));
    const uint16_t planes = ReadU16(data + 12);
    dib.bits = ReadU16(data + 14);
    const uint32_t compression = ReadU32(data + 16), colorsUsed = ReadU32(data + 32);
    if (dib.headerSize < kInfoHeaderSize || dib.headerSize > size || planes != 1 || compression != 0) return false;
    if (doubleHeight % 2 != 0 || !ValidSide(width) || !ValidSide(doubleHeight / 2)) return false;
    if (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24 && dib.bits != 32) return false;
    dib.width = int(width);
    dib.height = int(doubleHeight / 2);
    if (dib.bits <= 8) {
        const size_t full = size_t(1) << dib.bits;
        if (colorsUsed > full) return false;
        // A count of 0 stands for the full palette, 16 entries at 4 bits. At 24 and 32 bits
        // paletteCount stays 0 and the pixels follow the header directly.
        dib.paletteCount = colorsUsed ? colorsUsed : full;
    }
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits fill 30 bytes and take (240 +
    // 31) / 32 * 4 = 32, while their mask row takes 4.
    dib.xorStride = (size_t(dib.width) * size_t(dib.bits) + 31) / 32 * 4;
    dib.andStride = (size_t(dib.width) + 31) / 32 * 4;
    const size_t needed = dib.headerSize + dib.paletteCount * 4 + (dib.xorStride + dib.andStride) * size_t(dib.height);
    return needed <= size;
}

// The colour bytes (blue, green, red, alpha) of pixel x of a bitmap row.
void ReadDibPixel(const SDib& dib, const uint8_t* palette, const uint8_t* row, int x, uint8_t bgra[4])
{
    static const uint8_t kBlack[4] = {0, 0, 0, 0};
    if (dib.bits == 32 || dib.bits == 24) {
        const uint8_t* p = row + size_t(x) * size_t(dib.bits / 8);
        bgra[0] = p[0], bgra[1] = p[1], bgra[2] = p[2], bgra[3] = dib.bits == 32 ? p[3] : 0;
        return;
    }
    const size_t bit = size_t(x) * size_t(dib.bits);
    // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts at bit 8 and
    // shifts byte 1 by 4; x = 3 starts at bit 12 and shifts it by 0.
    const unsigned shift = unsigned(8 - dib.bits - int(bit % 8));
    const size_t index = (row[bit / 8] >> shift) & ((1u << dib.bits) - 1);
    // An index past a short palette draws black rather than reading on.
    const uint8_t* colour = index < dib.paletteCount ? palette + index * 4 : kBlack;
    // Only three bytes are copied because the fourth byte of a palette entry is not an alpha
    // value.
    std::memcpy(bgra, colour, 3);
    bgra[3] = 0;
}

bool DecodeDib(const uint8_t* data, size_t size, CursorImage& out)
{
    SDib dib;
    if (!ReadDibHeader(data, size, dib)) return false;
    const uint8_t* palette = data + dib.headerSize;
    const uint8_t* pixels = palette + dib.paletteCount * 4;
    const uint8_t* mask = pixels + dib.xorStride * size_t(dib.height);
    // One non-zero alpha byte settles it and ends the scan. If all are 0 the mask decides, as the
    // image would otherwise come out wholly invisible.
    bool ownAlpha = false;
    if (dib.bits == 32)
        for (int y = 0; y < dib.height && !ownAlpha; ++y)
            for (int x = 0; x < dib.width && !ownAlpha; ++x)
                ownAlpha = pixels[size_t(y) * dib.xorStride + size_t(x) * 4 + 3] != 0;
    out.width = dib.width;
    out.height = dib.height;
    out.rgba.assign(size_t(dib.width) * size_t(dib.height) * 4, 0);
    for (int y = 0; y < dib.height; ++y) {
        // Bitmap rows run bottom up.
        const size_t source = size_t(dib.height - 1 - y);
        const uint8_t* row = pixels + source * dib.xorStride;
        // The mask is stored bottom up like the pixels, so both use the same source row: with 32
        // rows, y = 0 reads row 31.
        const uint8_t* maskRow = mask + source * dib.andStride;
        for (int x = 0; x < dib.width; ++x) {
            uint8_t bgra[4];
            ReadDibPixel(dib, palette, row, x, bgra);
            const bool masked = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            const uint8_t alpha = ownAlpha ? bgra[3] : masked ? 0 : 255;
            SetPixel(out, x, y, bgra[2], bgra[1], bgra[0], alpha);
        }
    }
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, CursorImage& out)
{
    // The sides come from the header chunk, checked before anything is
    // decoded.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    // The signature takes 8 bytes and the chunk length 4, which puts the chunk type at 12 and the
    // big-endian sides at 16 and 20.
    if (!ValidSide(ReadBigU32(data + 16)) || !ValidSide(ReadBigU32(data + 20))) return false;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(size));
    if (!memory) return false;
    FIBITMAP* loaded = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
    FreeImage_CloseMemory(memory);
    if (!loaded) return false;
    // Gives every PNG colour type the same 4-byte layout. The result is a new bitmap, so the
    // loaded one is freed whether or not this works.
    FIBITMAP* bitmap = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (!bitmap) return false;
    const int width = int(FreeImage_GetWidth(bitmap)), height = int(FreeImage_GetHeight(bitmap));
    // The output is sized from the decoded bitmap, so its own sides are checked too. The result is
    // kept in a flag so that the bitmap is freed either way.
    const bool valid = ValidSide(width) && ValidSide(height);
    if (valid) {
        out.width = width;
        out.height = height;
        out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
        for (int y = 0; y < height; ++y) {
            // FreeImage counts scan lines from the bottom, hence the flip.
            const BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const BYTE* p = row + size_t(x) * 4;
                SetPixel(out, x, y, p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE], p[FI_RGBA_ALPHA]);
            }
        }
    }
    FreeImage_Unload(bitmap);
    return valid;
}

}  // namespace

bool DecodeCursorImage(const uint8_t* data, size_t size, CursorImage& out)
{
    out = CursorImage();
    if (!data) return false;
    const bool png = size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
    const bool decoded = png ? DecodePng(data, size, out) : DecodeDib(data, size, out);
    // A decoder may fail after it has begun to fill the image, so it is emptied again.
    if (!decoded) out = CursorImage();
    return decoded;
}

}  // namespace plat
