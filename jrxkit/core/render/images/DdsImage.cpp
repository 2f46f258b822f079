#include "jrxkit/core/render/images/DdsImage.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/ImageFile.h"

namespace jrx {

namespace {

constexpr size_t kHeaderBytes = 124;
constexpr size_t kFileHeaderBytes = 4 + kHeaderBytes;

// Byte offsets of the header fields used here, counted from the file start.
enum : size_t {
    kFlags = 8,
    kHeight = 12,
    kWidth = 16,
    kPitchOrLinearSize = 20,
    kDepth = 24,
    kMipMapCount = 28,
    kPfSize = 76,
    kPfFlags = 80,
    kPfFourCC = 84,
    kPfBitCount = 88,
    kPfRedMask = 92,
    kPfGreenMask = 96,
    kPfBlueMask = 100,
    kPfAlphaMask = 104,
    kCaps = 108,
    kCaps2 = 112,
};

constexpr uint32_t kDdsdPitch = 0x8;
constexpr uint32_t kDdsdDepth = 0x800000;
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfAlpha = 0x2;
constexpr uint32_t kPfFourCCFlag = 0x4;
constexpr uint32_t kPfRgb = 0x40;
constexpr uint32_t kPfLuminance = 0x20000;
constexpr uint32_t kCapsComplex = 0x8;
constexpr uint32_t kCaps2CubeAll = 0xFE00;
constexpr uint32_t kCaps2Volume = 0x200000;

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

constexpr uint32_t FourCC(const char (&c)[5])
{
    return uint32_t(uint8_t(c[0])) | uint32_t(uint8_t(c[1])) << 8 | uint32_t(uint8_t(c[2])) << 16 |
           uint32_t(uint8_t(c[3])) << 24;
}

struct SPixelFormat {
    uint32_t internalFormat, format, type;
    int components, bitsPerPixel;
    bool packed, compressed;
    uint8_t blockBytes;
};

// The pixel format of a header, or false for one the reader does not take.
bool DecodePixelFormat(const uint8_t* h, SPixelFormat& pf)
{
    const uint32_t flags = Get32(h + kPfFlags);
    const uint32_t bits = Get32(h + kPfBitCount);
    const uint32_t r = Get32(h + kPfRedMask), g = Get32(h + kPfGreenMask), b = Get32(h + kPfBlueMask),
                   a = Get32(h + kPfAlphaMask);
    pf = {0, 0, GL_UNSIGNED_BYTE, 0, 0, false, false, 0};
    if (flags & kPfRgb) {
        // Red in the low byte means the file holds R, G, B in memory order.
        const bool rgbOrder = r == 0xFF;
        if (bits == 16 && r == 0x7C00 && g == 0x3E0 && b == 0x1F && a == 0x8000)
            pf = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 4, 16, true, false, 0};
        else if (bits == 16 && r == 0xF00 && g == 0xF0 && b == 0xF && a == 0xF000)
            pf = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 4, 16, true, false, 0};
        else if (bits == 24)
            pf = {GL_RGB8, rgbOrder ? GLenum(GL_RGB) : GLenum(GL_BGR), GL_UNSIGNED_BYTE, 3, 24, false, false, 0};
        else if (bits == 32)
            pf = {GL_RGBA8, rgbOrder ? GLenum(GL_RGBA) : GLenum(GL_BGRA), GL_UNSIGNED_BYTE, 4, 32, false, false, 0};
        else
            return false;
        return true;
    }
    if (!(flags & (kPfAlphaPixels | kPfAlpha | kPfLuminance))) {
        const uint32_t code = Get32(h + kPfFourCC);
        if (code == FourCC("DXT1"))
            pf = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGB, GL_UNSIGNED_BYTE, 3, 4, false, true, 8};
        else if (code == FourCC("DXT3"))
            pf = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4, 8, false, true, 16};
        else if (code == FourCC("DXT5"))
            pf = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4, 8, false, true, 16};
        else
            return false;
        return true;
    }
    if (bits != 8) return false;
    if (a == 0xFF)
        pf = {GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, 1, 8, false, false, 0};
    else if (r == 0xFF)
        pf = {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, 8, false, false, 0};
    else
        return false;
    return true;
}

// Table entries in the order their bytes follow each other in the file (and
// in memory): cube maps face by face, volumes level by level.
std::vector<int> FileOrder(bool cubeMap, bool volume, int depth, int maxLevel)
{
    std::vector<int> order;
    const int levels = maxLevel + 1;
    if (volume) {
        for (int level = 0; level < levels; ++level)
            for (int slice = 0; slice < depth; ++slice) order.push_back(slice * levels + level);
    } else {
        const int faces = cubeMap ? 6 : 1;
        for (int face = 0; face < faces; ++face)
            for (int level = 0; level < levels; ++level) order.push_back(face * levels + level);
    }
    return order;
}

uint32_t UnpaddedRow(int width, int bitsPerPixel) { return uint32_t(uint64_t(width) * bitsPerPixel / 8); }

}  // namespace

int DdsImage::Load(const char* fileName, bool mipmaps, int /*formatHint*/, bool /*flip*/)
{
    SFileBytes bytes;
    if (!fileName || ReadImageFile(fileName, bytes) != 0) return -1;
    if (Decode(bytes.data.get(), bytes.size, mipmaps) != 0) return -1;
    name = fileName;
    return 0;
}

int DdsImage::Decode(const uint8_t* bytes, size_t size, bool mipmaps)
{
    ClearLayout();
    width = height = 0;
    if (!bytes || size < kFileHeaderBytes || std::memcmp(bytes, "DDS ", 4) != 0) return -1;
    const uint8_t* h = bytes;
    const int w = int(std::min<uint32_t>(Get32(h + kWidth), kMaxImageSize + 1));
    const int ht = int(std::min<uint32_t>(Get32(h + kHeight), kMaxImageSize + 1));
    SPixelFormat pf;
    if (w < 1 || ht < 1 || w > kMaxImageSize || ht > kMaxImageSize || !DecodePixelFormat(h, pf)) return -1;

    const uint32_t flags = Get32(h + kFlags), caps = Get32(h + kCaps), caps2 = Get32(h + kCaps2);
    const bool cube = (caps & kCapsComplex) && (caps2 & 0x200) && (caps2 & kCaps2CubeAll) == kCaps2CubeAll;
    const uint32_t fileDepth = Get32(h + kDepth);
    const bool vol = !cube && (flags & kDdsdDepth) && fileDepth != 0 && (caps2 & kCaps2Volume);
    if (vol && (fileDepth > uint32_t(kMaxImageSize) || pf.compressed)) return -1;
    const int d = vol ? int(fileDepth) : 1;

    // Rows in memory follow the row pitch rule; rows in the file are unpadded,
    // except that level 0 of an image read without mipmaps may state its own
    // pitch.
    const uint32_t rowBytes = UnpaddedRow(w, pf.bitsPerPixel);
    uint32_t filePitch0 = rowBytes;
    if (!pf.compressed && !mipmaps && (flags & kDdsdPitch)) {
        filePitch0 = Get32(h + kPitchOrLinearSize);
        if (filePitch0 < rowBytes) return -1;
    }

    const int last = mipmaps ? MaxMipLevel(w, ht) : 0;
    const std::vector<int> order = FileOrder(cube, vol, d, last);
    // A cube map read without its mipmaps still has to step over the chain
    // that follows each face in the file.
    uint64_t faceSkip = 0;
    if (cube && (flags & 0x20000)) {
        const int fileLevels = int(std::min<uint32_t>(Get32(h + kMipMapCount), uint32_t(MaxMipLevel(w, ht) + 1)));
        for (int level = last + 1; level < fileLevels; ++level) {
            const uint64_t lw = std::max(1, w >> level), lh = std::max(1, ht >> level);
            faceSkip += pf.compressed ? CompressedLevelBytes(lw, lh, pf.blockBytes)
                                      : lh * UnpaddedRow(int(lw), pf.bitsPerPixel);
        }
    }
    std::vector<SImageLevel> table(order.size());
    uint64_t total = 0, fileTotal = 0;
    for (int index : order) {
        const int level = index % (last + 1);
        SImageLevel& l = table[index];
        l.width = std::max(1, w >> level);
        l.height = std::max(1, ht >> level);
        l.offset = uint32_t(std::min<uint64_t>(total, UINT32_MAX));
        if (pf.compressed) {
            l.pitch = 0;
            const uint64_t bytesOfLevel = CompressedLevelBytes(l.width, l.height, pf.blockBytes);
            total += bytesOfLevel;
            fileTotal += bytesOfLevel;
        } else {
            l.pitch = RowPitch(l.width, pf.bitsPerPixel, pf.components, pf.packed);
            total += uint64_t(l.height) * l.pitch;
            fileTotal += uint64_t(l.height) * (level == 0 ? filePitch0 : UnpaddedRow(l.width, pf.bitsPerPixel));
        }
    }
    if (cube) fileTotal += 5 * faceSkip;
    if (total > uint64_t(INT32_MAX) || fileTotal > size - kFileHeaderBytes) return -1;

    std::unique_ptr<uint8_t[]> block(new uint8_t[std::max<uint64_t>(total, 1)]);
    const uint8_t* in = bytes + kFileHeaderBytes;
    for (int index : order) {
        const SImageLevel& l = table[index];
        const int level = index % (last + 1);
        uint8_t* out = block.get() + l.offset;
        if (pf.compressed) {
            const size_t n = size_t(CompressedLevelBytes(l.width, l.height, pf.blockBytes));
            std::memcpy(out, in, n);
            in += n;
        } else {
            const uint32_t row = UnpaddedRow(l.width, pf.bitsPerPixel);
            const uint32_t stride = level == 0 ? filePitch0 : row;
            for (int y = 0; y < l.height; ++y) {
                std::memcpy(out + size_t(y) * l.pitch, in, row);
                std::memset(out + size_t(y) * l.pitch + row, 0, l.pitch - row);
                in += stride;
            }
        }
        if (cube && level == last && index / (last + 1) < 5) in += faceSkip;
    }

    bitsPerPixel = pf.bitsPerPixel;
    components = pf.components;
    packed = pf.packed;
    compressed = pf.compressed;
    blockBytes = pf.blockBytes;
    internalFormat = pf.internalFormat;
    format = pf.format;
    type = pf.type;
    width = w;
    height = ht;
    depth = d;
    pitch = pf.compressed ? 0 : table[0].pitch;
    cubeMap = cube;
    volume = vol;
    maxLevel = last;
    levels = std::move(table);
    data = std::move(block);
    dataSize = int32_t(total);
    mipmapped = mipmaps;
    return 0;
}

int DdsImage::Encode(std::vector<uint8_t>& out) const
{
    if (!data) return -1;
    out.assign(kFileHeaderBytes, 0);
    uint8_t* h = out.data();
    std::memcpy(h, "DDS ", 4);
    Put32(h + 4, uint32_t(kHeaderBytes));
    const uint32_t rowBytes = UnpaddedRow(width, bitsPerPixel);
    Put32(h + kFlags, (compressed ? 0x81007u : 0x100Fu) | (volume ? kDdsdDepth : 0u) | (mipmapped ? 0x20000u : 0u));
    Put32(h + kHeight, uint32_t(height));
    Put32(h + kWidth, uint32_t(width));
    Put32(h + kPitchOrLinearSize, compressed ? uint32_t(dataSize) : rowBytes);
    if (volume) Put32(h + kDepth, uint32_t(depth));
    if (mipmapped) Put32(h + kMipMapCount, uint32_t(maxLevel + 1));
    Put32(h + kPfSize, 32);

    uint32_t pfFlags = 0, r = 0, g = 0, b = 0, a = 0;
    if (compressed) {
        pfFlags = kPfFourCCFlag;
        Put32(h + kPfFourCC, internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT   ? FourCC("DXT1")
                             : internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ? FourCC("DXT3")
                                                                                  : FourCC("DXT5"));
    } else if (format == GL_ALPHA) {
        // The mask tells a reader which channel the byte is.
        pfFlags = kPfAlphaPixels | kPfAlpha;
        a = 0xFF;
    } else if (format == GL_LUMINANCE) {
        pfFlags = kPfLuminance;
        r = 0xFF;
    } else if (format == GL_RGB || format == GL_RGBA || format == GL_BGR || format == GL_BGRA) {
        pfFlags = kPfRgb;
        const bool bgr = format == GL_BGR || format == GL_BGRA;
        if (bitsPerPixel == 16 && format == GL_BGRA) {
            pfFlags |= kPfAlphaPixels;
            if (internalFormat == GL_RGBA4) {
                r = 0xF00, g = 0xF0, b = 0xF, a = 0xF000;
            } else {
                r = 0x7C00, g = 0x3E0, b = 0x1F, a = 0x8000;
            }
        } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
            r = bgr ? 0xFF0000 : 0xFF;
            g = 0xFF00;
            b = bgr ? 0xFF : 0xFF0000;
            if (bitsPerPixel == 32) {
                pfFlags |= kPfAlphaPixels;
                a = 0xFF000000;
            }
        }
    }
    Put32(h + kPfFlags, pfFlags);
    if (!compressed) Put32(h + kPfBitCount, uint32_t(bitsPerPixel));
    Put32(h + kPfRedMask, r);
    Put32(h + kPfGreenMask, g);
    Put32(h + kPfBlueMask, b);
    Put32(h + kPfAlphaMask, a);
    Put32(h + kCaps,
          0x1000u | (volume ? kCapsComplex : 0u) | (mipmapped ? 0x400008u : 0u) | (cubeMap ? kCapsComplex : 0u));
    Put32(h + kCaps2, volume ? kCaps2Volume : (cubeMap ? kCaps2CubeAll : 0u));

    if (compressed) {
        out.insert(out.end(), data.get(), data.get() + dataSize);
        return 0;
    }
    if (levels.empty()) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = data.get() + size_t(y) * pitch;
            out.insert(out.end(), src, src + rowBytes);
        }
        return 0;
    }
    // Uncompressed rows go out without the padding they carry in memory.
    for (int index : FileOrder(cubeMap, volume, depth, maxLevel)) {
        if (size_t(index) >= levels.size()) return -1;
        const SImageLevel& l = levels[index];
        const uint32_t row = UnpaddedRow(l.width, bitsPerPixel);
        for (int y = 0; y < l.height; ++y) {
            const uint8_t* src = data.get() + l.offset + size_t(y) * l.pitch;
            out.insert(out.end(), src, src + row);
        }
    }
    return 0;
}

}  // namespace jrx
