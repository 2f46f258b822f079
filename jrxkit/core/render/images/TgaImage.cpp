/*
 * Converts between TGA file bytes and the padded in-memory pixel block. Reading goes from Load to
 * Decode, which checks the header and size before it drops the old image, then copies the rows,
 * sets their order and derives the mip levels. Encode goes the other way from level 0, reusing the
 * stored header for what the pixels don't determine and the flip flag for the row order.
 * CTgaWriter shares only the header writer and keeps its own unpadded pixel block.
 */
#include "jrxkit/core/render/images/TgaImage.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/ImageFile.h"

namespace jrx {

namespace {

constexpr size_t kTgaHeaderBytes = 18;
constexpr uint8_t kTopFirst = 0x20;

// Assembles the value low byte first, whatever the byte order of the host: bytes 0x00, 0x01 give
// 256.
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Goes field by field because STgaHeader has alignment padding after its third byte, so the 18
// file bytes can't be copied over it. The caller must have checked that 18 bytes are there.
STgaHeader ParseHeader(const uint8_t* b)
{
    STgaHeader h;
    h.idLength = b[0];
    h.colorMapType = b[1];
    h.imageType = b[2];
    h.colorMapFirst = Get16(b + 3);
    h.colorMapLength = Get16(b + 5);
    h.colorMapEntrySize = b[7];
    h.xOrigin = Get16(b + 8);
    h.yOrigin = Get16(b + 10);
    h.width = Get16(b + 12);
    h.height = Get16(b + 14);
    h.pixelDepth = b[16];
    h.descriptor = b[17];
    return h;
}

void PutHeader(const STgaHeader& h, std::vector<uint8_t>& out)
{
    out.push_back(h.idLength);
    out.push_back(h.colorMapType);
    out.push_back(h.imageType);
    Put16(out, h.colorMapFirst);
    Put16(out, h.colorMapLength);
    out.push_back(h.colorMapEntrySize);
    Put16(out, h.xOrigin);
    Put16(out, h.yOrigin);
    Put16(out, h.width);
    Put16(out, h.height);
    out.push_back(h.pixelDepth);
    out.push_back(h.descriptor);
}

// A power of two shares no bit with its predecessor: 64 & 63 is 0, while 96 & 95 is 64. The lower
// bound matters because 0 would pass the bit test.
bool PowerOfTwoUpTo4096(int v) { return v >= 1 && v <= 4096 && (v & (v - 1)) == 0; }

struct STgaFormat {
    uint32_t internalFormat, format, type;
    int components;
    bool packed;
};

// Only 8-bit files look at formatHint. For an unsupported depth it returns false and leaves f
// unset.
bool FormatOfDepth(int bits, int formatHint, STgaFormat& f)
{
    switch (bits) {
    case 8:
        f = formatHint == 4 ? STgaFormat{GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, false}
                            : STgaFormat{GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, 1, false};
        return true;
    case 16: f = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 4, true}; return true;
    case 24: f = {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, 3, false}; return true;
    case 32: f = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false}; return true;
    default: return false;
    }
}

// Swaps rows from both ends towards the middle, padding included. With 5 rows, 0 and 4 then 1 and
// 3 change places, and row 2 stays.
void ReverseRows(uint8_t* rows, int count, uint32_t pitch)
{
    std::vector<uint8_t> temp(pitch);
    for (int top = 0, bottom = count - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rows + size_t(top) * pitch;
        uint8_t* b = rows + size_t(bottom) * pitch;
        std::memcpy(temp.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, temp.data(), pitch);
    }
}

}  // namespace

TgaImage::~TgaImage() = default;

int TgaImage::Create(int width, int height, int /*depth*/, int components, int bytesPerPixel, bool packed,
                     uint32_t type, uint8_t fill, uint32_t format, uint32_t internalFormat, bool mipmaps, bool noFill,
                     bool noMemory)
{
    header = STgaHeader{};
    header.imageType = bytesPerPixel == 1 ? 3 : 2;
    header.pixelDepth = uint8_t(8 * bytesPerPixel);
    // Sizes too big for 16 bits wrap here, but the base call below refuses anything above
    // kMaxImageSize.
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    header.descriptor = bytesPerPixel == 4 ? 8 : 0;
    return RawImageBase::Create(width, height, 1, components, bytesPerPixel, packed, type, fill, format, internalFormat,
                                mipmaps, noFill, noMemory);
}

int TgaImage::Load(const char* fileName, bool mipmaps, int formatHint, bool flip)
{
    SFileBytes bytes;
    if (!fileName || ReadImageFile(fileName, bytes) != 0) return -1;
    if (Decode(bytes.data.get(), bytes.size, mipmaps, formatHint, flip) != 0) return -1;
    name = fileName;
    return 0;
}

int TgaImage::LoadAnySize(const char* fileName)
{
    // Stays cleared, so later Load and Decode calls on this object also accept any size.
    requirePowerOfTwo = false;
    return Load(fileName, false, 0, false);
}

int TgaImage::Decode(const uint8_t* bytes, size_t size, bool mipmaps, int formatHint, bool flip)
{
    if (!bytes || size < kTgaHeaderBytes) return -1;
    const STgaHeader h = ParseHeader(bytes);
    if (h.colorMapType != 0 || (h.imageType != 2 && h.imageType != 3)) return -1;
    const int w = h.width, ht = h.height;
    if (requirePowerOfTwo ? !(PowerOfTwoUpTo4096(w) && PowerOfTwoUpTo4096(ht))
                          : (w < 1 || ht < 1 || w > kMaxImageSize || ht > kMaxImageSize))
        return -1;
    STgaFormat f;
    if (!FormatOfDepth(h.pixelDepth, formatHint, f)) return -1;
    const size_t rowBytes = size_t(w) * h.pixelDepth / 8;
    const size_t offset = kTgaHeaderBytes + h.idLength;
    // The first test must come first: size - offset is unsigned and would wrap if the image id ran
    // past the end. Bytes after the pixels are ignored.
    if (offset > size || size - offset < rowBytes * size_t(ht)) return -1;

    // The rejections above leave the previous image intact; from here on it is gone.
    ClearLayout();
    header = h;
    bitsPerPixel = h.pixelDepth;
    components = f.components;
    packed = f.packed;
    internalFormat = f.internalFormat;
    format = f.format;
    type = f.type;
    width = w;
    height = ht;
    pitch = RowPitch(w, bitsPerPixel, components, packed);
    // With mipmaps the whole chain is allocated at once, so level 0 is copied
    // only from the file.
    std::vector<SImageLevel> table;
    // LayoutMipChain works from the current size and pixel fields, so they have to be set before
    // this call.
    const uint64_t total = mipmaps ? LayoutMipChain(table) : uint64_t(pitch) * ht;
    if (total > uint64_t(INT32_MAX)) return -1;
    dataSize = int32_t(total);
    data.reset(new uint8_t[dataSize]);
    const uint8_t* in = bytes + offset;
    // File rows are unpadded. A 24-bit row 2 pixels wide has 6 bytes in the file but a pitch of 8,
    // so such rows are copied singly and the 2 spare bytes zeroed.
    if (pitch == rowBytes) {
        std::memcpy(data.get(), in, rowBytes * size_t(ht));
    } else {
        for (int y = 0; y < ht; ++y) {
            uint8_t* out = data.get() + size_t(y) * pitch;
            std::memcpy(out, in + size_t(y) * rowBytes, rowBytes);
            std::memset(out + rowBytes, 0, pitch - rowBytes);
        }
    }
    // Reverses only when the file's order differs from the requested one: a top-first file with
    // flip set is kept as it is. This must precede FillMipLevels, so that the smaller levels are
    // averaged from rows in their final order.
    if (((h.descriptor & kTopFirst) != 0) != flip) ReverseRows(data.get(), ht, pitch);
    mipmapped = mipmaps;
    maxLevel = mipmaps ? int32_t(table.size()) - 1 : 0;
    levels = std::move(table);
    // Depends on maxLevel and levels set just above; without mipmaps maxLevel is 0 and there is
    // nothing to fill.
    FillMipLevels();
    this->flip = flip;
    return 0;
}

int TgaImage::Encode(std::vector<uint8_t>& out) const
{
    if (!data || compressed || width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return -1;
    STgaHeader h = header;
    // No id bytes are written after the header, so a length kept from a loaded file would shift
    // the pixels for a reader.
    h.idLength = 0;
    h.colorMapType = 0;
    h.imageType = bitsPerPixel == 8 ? 3 : 2;
    h.pixelDepth = uint8_t(bitsPerPixel);
    h.width = uint16_t(width);
    h.height = uint16_t(height);
    // The origin bit must say how the rows lie in memory, or a written file
    // would show the picture upside down.
    h.descriptor = uint8_t((h.descriptor & ~kTopFirst) | (flip ? kTopFirst : 0));
    out.clear();
    PutHeader(h, out);
    const size_t rowBytes = size_t(width) * bitsPerPixel / 8;
    const bool swap = (format == GL_RGB && bitsPerPixel == 24) || (format == GL_RGBA && bitsPerPixel == 32);
    const int pixelBytes = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = data.get() + size_t(y) * pitch;
        // An index rather than a pointer, since the insert may reallocate the vector.
        const size_t at = out.size();
        out.insert(out.end(), src, src + rowBytes);
        if (!swap) continue;
        // Swaps in the output, leaving the image untouched: red, green, blue 10, 20, 30 becomes
        // 30, 20, 10. A fourth byte keeps its place.
        for (size_t x = at; x < out.size(); x += pixelBytes) std::swap(out[x], out[x + 2]);
    }
    return 0;
}

// Negative arguments count as 0, and at least one byte is allocated. pixelBytes is computed from
// the clamped members, hence this->, which needs width and height declared before it.
CTgaWriter::CTgaWriter(int width, int height, int bitsPerPixel, uint8_t red, uint8_t green, uint8_t blue)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      bitsPerPixel(bitsPerPixel),
      pixelBytes(size_t(this->width) * this->height * std::max(bitsPerPixel, 0) / 8),
      pixels(new uint8_t[std::max<size_t>(pixelBytes, 1)])
{
    std::memset(pixels.get(), 0, pixelBytes);
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return;
    const int step = bitsPerPixel / 8;
    for (size_t i = 0; i + step <= pixelBytes; i += step) {
        pixels[i] = blue;
        pixels[i + 1] = green;
        pixels[i + 2] = red;
        if (step == 4) pixels[i + 3] = 255;
    }
}

// The descriptor stays 0, which marks the rows as bottom-first, so the caller must fill the block
// from the bottom row up. Rows have no padding: 3 pixels of 24 bits take 9 bytes.
void CTgaWriter::Encode(std::vector<uint8_t>& out) const
{
    STgaHeader h;
    h.imageType = 2;
    h.width = uint16_t(width);
    h.height = uint16_t(height);
    h.pixelDepth = uint8_t(bitsPerPixel);
    out.clear();
    PutHeader(h, out);
    out.insert(out.end(), pixels.get(), pixels.get() + pixelBytes);
}

}  // namespace jrx
