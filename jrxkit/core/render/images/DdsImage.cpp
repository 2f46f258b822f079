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
bool DecodePixelFormat(const uint8_t* header, SPixelFormat& pf)
{
    const uint32_t flags = Get32(header + kPfFlags);
    const uint32_t bits = Get32(header + kPfBitCount);
    const uint32_t r = Get32(header + kPfRedMask), g = Get32(header + kPfGreenMask), b = Get32(header + kPfBlueMask),
                   a = Get32(header + kPfAlphaMask);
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
        const uint32_t code = Get32(header + kPfFourCC);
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

// What a file's header says about the image, once checked against the
// limits: the level 0 extent, the kind, the pixel format and how the levels
// lie in the file.
struct SDdsLayout {
    int width = 0;
    int height = 0;
    int depth = 1;  // slices of a volume, 1 otherwise
    bool cubeMap = false;
    bool volume = false;
    SPixelFormat pixels{};
    // File bytes from one row of level 0 to the next: unpadded rows, except
    // that level 0 of an image read without mipmaps may state its own pitch.
    uint32_t firstPitch = 0;
    int lastLevel = 0;  // the last level read
    // Bytes after each cube face's levels that are not read (the rest of a
    // mipmap chain the reader was not asked for).
    uint64_t faceSkip = 0;
};

// Bytes of the level `level` (of `width` x `height` at level 0) as a file
// holds it without padding.
uint64_t DdsFileLevelBytes(const SPixelFormat& pixels, int width, int height, int level)
{
    const uint64_t levelWidth = std::max(1, width >> level), levelHeight = std::max(1, height >> level);
    return pixels.compressed ? RawImageBase::CompressedLevelBytes(levelWidth, levelHeight, pixels.blockBytes)
                             : levelHeight * UnpaddedRow(int(levelWidth), pixels.bitsPerPixel);
}

// A cube map read without its mipmaps still has to step over the chain
// that follows each face in the file: the bytes of the levels past the
// last one read, up to the count the header gives.
uint64_t DdsSkippedChainBytes(const uint8_t* header, const SDdsLayout& layout)
{
    const uint32_t chainLevels = uint32_t(MaxMipLevel(layout.width, layout.height) + 1);
    const int fileLevels = int(std::min<uint32_t>(Get32(header + kMipMapCount), chainLevels));
    uint64_t skipped = 0;
    for (int level = layout.lastLevel + 1; level < fileLevels; ++level)
        skipped += DdsFileLevelBytes(layout.pixels, layout.width, layout.height, level);
    return skipped;
}

// The layout of the file whose header starts at `header`; false for sizes
// above kMaxImageSize, a pixel format the reader does not take, a
// compressed volume or a stated pitch shorter than a row.
bool ReadDdsLayout(const uint8_t* header, bool mipmaps, SDdsLayout& layout)
{
    layout.width = int(std::min<uint32_t>(Get32(header + kWidth), kMaxImageSize + 1));
    layout.height = int(std::min<uint32_t>(Get32(header + kHeight), kMaxImageSize + 1));
    if (layout.width < 1 || layout.height < 1 || layout.width > kMaxImageSize || layout.height > kMaxImageSize ||
        !DecodePixelFormat(header, layout.pixels))
        return false;
    const uint32_t flags = Get32(header + kFlags), caps = Get32(header + kCaps), caps2 = Get32(header + kCaps2);
    layout.cubeMap = (caps & kCapsComplex) && (caps2 & 0x200) && (caps2 & kCaps2CubeAll) == kCaps2CubeAll;
    const uint32_t fileDepth = Get32(header + kDepth);
    layout.volume = !layout.cubeMap && (flags & kDdsdDepth) && fileDepth != 0 && (caps2 & kCaps2Volume);
    if (layout.volume && (fileDepth > uint32_t(kMaxImageSize) || layout.pixels.compressed)) return false;
    layout.depth = layout.volume ? int(fileDepth) : 1;

    const uint32_t rowBytes = UnpaddedRow(layout.width, layout.pixels.bitsPerPixel);
    layout.firstPitch = rowBytes;
    if (!layout.pixels.compressed && !mipmaps && (flags & kDdsdPitch)) {
        layout.firstPitch = Get32(header + kPitchOrLinearSize);
        if (layout.firstPitch < rowBytes) return false;
    }
    layout.lastLevel = mipmaps ? MaxMipLevel(layout.width, layout.height) : 0;
    if (layout.cubeMap && (flags & 0x20000)) layout.faceSkip = DdsSkippedChainBytes(header, layout);
    return true;
}

// The level table (indexed as FileOrder numbers it) with each level's place
// in memory, where rows follow the row pitch rule; `memoryBytes` and
// `fileBytes` receive what the levels take in memory and in the file.
std::vector<SImageLevel> DdsLevelTable(const SDdsLayout& layout, const std::vector<int>& order, uint64_t& memoryBytes,
                                       uint64_t& fileBytes)
{
    const SPixelFormat& pixels = layout.pixels;
    std::vector<SImageLevel> table(order.size());
    memoryBytes = fileBytes = 0;
    for (int index : order) {
        const int level = index % (layout.lastLevel + 1);
        SImageLevel& entry = table[index];
        entry.width = std::max(1, layout.width >> level);
        entry.height = std::max(1, layout.height >> level);
        entry.offset = uint32_t(std::min<uint64_t>(memoryBytes, UINT32_MAX));
        if (pixels.compressed) {
            entry.pitch = 0;
            const uint64_t levelBytes =
                RawImageBase::CompressedLevelBytes(entry.width, entry.height, pixels.blockBytes);
            memoryBytes += levelBytes;
            fileBytes += levelBytes;
        } else {
            entry.pitch = RawImageBase::RowPitch(entry.width, pixels.bitsPerPixel, pixels.components, pixels.packed);
            memoryBytes += uint64_t(entry.height) * entry.pitch;
            const uint32_t fileRow = level == 0 ? layout.firstPitch : UnpaddedRow(entry.width, pixels.bitsPerPixel);
            fileBytes += uint64_t(entry.height) * fileRow;
        }
    }
    if (layout.cubeMap) fileBytes += 5 * layout.faceSkip;
    return table;
}

// Copies the levels from the file bytes at `in` into `block` in file order,
// padding each row of an uncompressed level with zeros to its pitch. The
// caller has checked that the file holds every byte read.
void CopyDdsLevels(const SDdsLayout& layout, const std::vector<int>& order, const std::vector<SImageLevel>& table,
                   const uint8_t* in, uint8_t* block)
{
    const SPixelFormat& pixels = layout.pixels;
    for (int index : order) {
        const SImageLevel& entry = table[index];
        const int level = index % (layout.lastLevel + 1);
        uint8_t* out = block + entry.offset;
        if (pixels.compressed) {
            const size_t levelBytes =
                size_t(RawImageBase::CompressedLevelBytes(entry.width, entry.height, pixels.blockBytes));
            std::memcpy(out, in, levelBytes);
            in += levelBytes;
        } else {
            const uint32_t row = UnpaddedRow(entry.width, pixels.bitsPerPixel);
            const uint32_t stride = level == 0 ? layout.firstPitch : row;
            for (int y = 0; y < entry.height; ++y) {
                std::memcpy(out + size_t(y) * entry.pitch, in, row);
                std::memset(out + size_t(y) * entry.pitch + row, 0, entry.pitch - row);
                in += stride;
            }
        }
        if (layout.cubeMap && level == layout.lastLevel && index / (layout.lastLevel + 1) < 5) in += layout.faceSkip;
    }
}

// The pixel format fields of the header at `header` for `image`: a DXT
// code, or the flags, bit count and channel masks of its uncompressed
// layout.
void PutDdsPixelFormat(uint8_t* header, const DdsImage& image)
{
    uint32_t pfFlags = 0, r = 0, g = 0, b = 0, a = 0;
    if (image.compressed) {
        pfFlags = kPfFourCCFlag;
        Put32(header + kPfFourCC, image.internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT   ? FourCC("DXT1")
                                  : image.internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ? FourCC("DXT3")
                                                                                             : FourCC("DXT5"));
    } else if (image.format == GL_ALPHA) {
        // The mask tells a reader which channel the byte is.
        pfFlags = kPfAlphaPixels | kPfAlpha;
        a = 0xFF;
    } else if (image.format == GL_LUMINANCE) {
        pfFlags = kPfLuminance;
        r = 0xFF;
    } else if (image.format == GL_RGB || image.format == GL_RGBA || image.format == GL_BGR || image.format == GL_BGRA) {
        pfFlags = kPfRgb;
        const bool bgr = image.format == GL_BGR || image.format == GL_BGRA;
        if (image.bitsPerPixel == 16 && image.format == GL_BGRA) {
            pfFlags |= kPfAlphaPixels;
            if (image.internalFormat == GL_RGBA4) {
                r = 0xF00, g = 0xF0, b = 0xF, a = 0xF000;
            } else {
                r = 0x7C00, g = 0x3E0, b = 0x1F, a = 0x8000;
            }
        } else if (image.bitsPerPixel == 24 || image.bitsPerPixel == 32) {
            r = bgr ? 0xFF0000 : 0xFF;
            g = 0xFF00;
            b = bgr ? 0xFF : 0xFF0000;
            if (image.bitsPerPixel == 32) {
                pfFlags |= kPfAlphaPixels;
                a = 0xFF000000;
            }
        }
    }
    Put32(header + kPfFlags, pfFlags);
    if (!image.compressed) Put32(header + kPfBitCount, uint32_t(image.bitsPerPixel));
    Put32(header + kPfRedMask, r);
    Put32(header + kPfGreenMask, g);
    Put32(header + kPfBlueMask, b);
    Put32(header + kPfAlphaMask, a);
}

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
    SDdsLayout layout;
    if (!ReadDdsLayout(bytes, mipmaps, layout)) return -1;
    const std::vector<int> order = FileOrder(layout.cubeMap, layout.volume, layout.depth, layout.lastLevel);
    uint64_t total = 0, fileTotal = 0;
    std::vector<SImageLevel> table = DdsLevelTable(layout, order, total, fileTotal);
    if (total > uint64_t(INT32_MAX) || fileTotal > size - kFileHeaderBytes) return -1;
    std::unique_ptr<uint8_t[]> block(new uint8_t[std::max<uint64_t>(total, 1)]);
    CopyDdsLevels(layout, order, table, bytes + kFileHeaderBytes, block.get());

    const SPixelFormat& pf = layout.pixels;
    bitsPerPixel = pf.bitsPerPixel;
    components = pf.components;
    packed = pf.packed;
    compressed = pf.compressed;
    blockBytes = pf.blockBytes;
    internalFormat = pf.internalFormat;
    format = pf.format;
    type = pf.type;
    width = layout.width;
    height = layout.height;
    depth = layout.depth;
    pitch = pf.compressed ? 0 : table[0].pitch;
    cubeMap = layout.cubeMap;
    volume = layout.volume;
    maxLevel = layout.lastLevel;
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
    uint8_t* header = out.data();
    std::memcpy(header, "DDS ", 4);
    Put32(header + 4, uint32_t(kHeaderBytes));
    const uint32_t rowBytes = UnpaddedRow(width, bitsPerPixel);
    Put32(header + kFlags,
          (compressed ? 0x81007u : 0x100Fu) | (volume ? kDdsdDepth : 0u) | (mipmapped ? 0x20000u : 0u));
    Put32(header + kHeight, uint32_t(height));
    Put32(header + kWidth, uint32_t(width));
    Put32(header + kPitchOrLinearSize, compressed ? uint32_t(dataSize) : rowBytes);
    if (volume) Put32(header + kDepth, uint32_t(depth));
    if (mipmapped) Put32(header + kMipMapCount, uint32_t(maxLevel + 1));
    Put32(header + kPfSize, 32);

    PutDdsPixelFormat(header, *this);
    Put32(header + kCaps,
          0x1000u | (volume ? kCapsComplex : 0u) | (mipmapped ? 0x400008u : 0u) | (cubeMap ? kCapsComplex : 0u));
    Put32(header + kCaps2, volume ? kCaps2Volume : (cubeMap ? kCaps2CubeAll : 0u));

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
