/*
 * Lays out, allocates, averages and shrinks pixel images held in one memory block, with a table
 * giving each level's size, row pitch and offset in that block. Create and BuildMipmaps compute
 * such tables, the getters turn a level or face into a pointer through them, and Downscale cuts
 * leading levels off. A plain image without mipmaps may have an empty table, in which case width,
 * height, pitch and dataSize describe it alone. Offsets are 32-bit while totals are summed in 64
 * bits, so a layout above INT32_MAX bytes is refused before its offsets are used.
 */
#include "jrxkit/core/render/images/RawImageBase.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/render/GLHeaders.h"

namespace jrx {

namespace {

// Next multiple of 4: 9 gives 12, and 12 stays 12.
uint32_t RoundUp4(uint64_t bytes) { return static_cast<uint32_t>((bytes + 3) & ~uint64_t(3)); }

// One field of a packed 16-bit pixel.
struct SChannelField {
    // Distance of the field's lowest bit from bit 0; a value is taken out by shifting right by
    // this and masking with `bits` ones.
    int shift;
    int bits;
};

// The packed 16-bit layouts the averaging knows, chosen by pixel type.
const SChannelField* PackedFields(uint32_t type)
{
    // Fields are averaged one by one and put back where they came from, so just their borders
    // matter, not which colour they hold. That is why one 4-4-4-4 table serves both the plain and
    // the reversed type.
    static const SChannelField k5551[4] = {{11, 5}, {6, 5}, {1, 5}, {0, 1}};
    static const SChannelField k4444[4] = {{12, 4}, {8, 4}, {4, 4}, {0, 4}};
    static const SChannelField k1555Rev[4] = {{10, 5}, {5, 5}, {0, 5}, {15, 1}};
    if (type == GL_UNSIGNED_SHORT_5_5_5_1) return k5551;
    if (type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_4_4_4_4_REV) return k4444;
    return k1555Rev;
}

// Reads in the machine's byte order. memcpy is used because a component's address need not be
// aligned for a 16- or 32-bit load.
uint32_t ReadUnit(const uint8_t* p, int unitBytes)
{
    if (unitBytes == 1) return *p;
    if (unitBytes == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The counterpart of ReadUnit: keeps the low unitBytes bytes of the value.
void WriteUnit(uint8_t* p, int unitBytes, uint32_t value)
{
    if (unitBytes == 1) {
        *p = static_cast<uint8_t>(value);
    } else if (unitBytes == 2) {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(p, &v, 2);
    } else {
        std::memcpy(p, &value, 4);
    }
}

// The average of 2 or 4 samples with the rounding of the mip filter. Sums are
// 64-bit so that 4-byte components keep their carry.
uint32_t Average(const uint64_t* samples, int count)
{
    // Four samples round up from a remainder of 3: 10, 11, 11, 11 add up to 43 and give 44 / 4 =
    // 11, while 10, 10, 11, 11 give 43 / 4 = 10. Two samples round down.
    uint64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += samples[i];
    return static_cast<uint32_t>(count == 4 ? (sum + 1) / 4 : sum / 2);
}

}  // namespace

// The floor of the base-2 logarithm of the larger side: 640 x 480 has a bit width of 10, so the
// last level is 9. Sizes below 1 count as 1 and give 0.
int MaxMipLevel(int width, int height)
{
    const unsigned larger = static_cast<unsigned>(std::max(1, std::max(width, height)));
    return static_cast<int>(std::bit_width(larger)) - 1;
}

// Halves an image by averaging 2 x 2 pixels, or pairs once one side is 1. An odd last column or
// row is left out: a width of 5 gives 2 pixels, made from columns 0 to 3. Returns -1 for unit
// sizes or component counts it cannot handle, before anything is written. The destination must
// have room for the halved size at its own pitch.
int AverageMipLevel(const uint8_t* source, int sourceWidth, int sourceHeight, uint32_t sourcePitch,
                    uint8_t* destination, uint32_t destinationPitch, int components, int unitBytes, bool packed,
                    uint32_t type)
{
    const SChannelField* fields = nullptr;
    if (packed) {
        // The field tables describe 16-bit pixels with four channels, so no other packed layout
        // can be averaged.
        if (unitBytes != 2 || components != 4) return -1;
        fields = PackedFields(type);
    } else if (unitBytes != 1 && unitBytes != 2 && unitBytes != 4) {
        return -1;
    }
    if (components < 1 || components > 4) return -1;
    const int pixelBytes = packed ? unitBytes : unitBytes * components;
    const int dw = std::max(1, sourceWidth / 2);
    const int dh = std::max(1, sourceHeight / 2);
    const bool two = sourceWidth == 1 || sourceHeight == 1;
    // Must round exactly as Average does for four samples, hence the + 1 before the shift;
    // otherwise byte images would differ from what the general loop gives.
    if (!packed && unitBytes == 1 && !two) {
        // Byte components, the common case, in a loop the compiler vectorises.
        for (int y = 0; y < dh; ++y) {
            const uint8_t* r0 = source + size_t(2 * y) * sourcePitch;
            const uint8_t* r1 = r0 + sourcePitch;
            uint8_t* out = destination + size_t(y) * destinationPitch;
            for (int x = 0; x < dw; ++x) {
                const uint8_t* a = r0 + size_t(2 * x) * components;
                const uint8_t* b = r1 + size_t(2 * x) * components;
                for (int c = 0; c < components; ++c)
                    out[x * components + c] =
                        uint8_t((unsigned(a[c]) + a[c + components] + b[c] + b[c + components] + 1) >> 2);
            }
        }
        return 0;
    }
    const int count = two ? 2 : 4;
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            const uint8_t* p[4];
            if (sourceWidth == 1) {
                p[0] = source + size_t(2 * y) * sourcePitch;
                // For a 1 x 1 source both samples are the same pixel, which therefore comes out
                // unchanged; stepping on by a pitch would leave the image.
                p[1] = p[0] + (sourceHeight > 1 ? sourcePitch : 0);
            } else if (sourceHeight == 1) {
                p[0] = source + size_t(2 * x) * pixelBytes;
                // The width is at least 2 here, as the width of 1 was handled above, so the
                // right-hand neighbour exists.
                p[1] = p[0] + pixelBytes;
            } else {
                p[0] = source + size_t(2 * y) * sourcePitch + size_t(2 * x) * pixelBytes;
                p[1] = p[0] + pixelBytes;
                p[2] = p[0] + sourcePitch;
                p[3] = p[2] + pixelBytes;
            }
            uint8_t* out = destination + size_t(y) * destinationPitch + size_t(x) * pixelBytes;
            uint64_t samples[4];
            if (packed) {
                uint32_t result = 0;
                for (int f = 0; f < 4; ++f) {
                    const uint32_t mask = (1u << fields[f].bits) - 1;
                    // Each channel is isolated before summing, so a carry cannot run into its
                    // neighbour.
                    for (int s = 0; s < count; ++s) samples[s] = (ReadUnit(p[s], 2) >> fields[f].shift) & mask;
                    result |= (Average(samples, count) & mask) << fields[f].shift;
                }
                WriteUnit(out, 2, result);
                continue;
            }
            for (int c = 0; c < components; ++c) {
                for (int s = 0; s < count; ++s) samples[s] = ReadUnit(p[s] + c * unitBytes, unitBytes);
                WriteUnit(out + c * unitBytes, unitBytes, Average(samples, count));
            }
        }
    }
    return 0;
}

RawImageBase::RawImageBase() { ClearLayout(); }

RawImageBase::RawImageBase(const RawImageBase& other)
    : bitsPerPixel(other.bitsPerPixel),
      components(other.components),
      packed(other.packed),
      compressed(other.compressed),
      blockBytes(other.blockBytes),
      internalFormat(other.internalFormat),
      width(other.width),
      height(other.height),
      depth(other.depth),
      pitch(other.pitch),
      format(other.format),
      type(other.type),
      dataSize(other.dataSize),
      mipmapped(other.mipmapped),
      maxLevel(other.maxLevel),
      levels(other.levels),
      cubeMap(other.cubeMap),
      volume(other.volume)
{
    // The copy gets a pixel block of its own, so changing or freeing one image leaves the other's
    // pixels alone. A source without data gives a copy with the layout and dataSize but no pixels.
    if (other.data && other.dataSize > 0) {
        data.reset(new uint8_t[other.dataSize]);
        std::memcpy(data.get(), other.data.get(), other.dataSize);
    }
}

RawImageBase::~RawImageBase() = default;

// Brings back the state of an empty image and frees the pixels. The constructor relies on it for
// its initial values, so a new layout field needs a line here as well as in the copy constructor.
void RawImageBase::ClearLayout()
{
    bitsPerPixel = components = 0;
    packed = compressed = false;
    blockBytes = 0;
    internalFormat = 0;
    width = height = 0;
    // 1 rather than 0, because GetLevelData takes a depth below 1 as having no pixels.
    depth = 1;
    pitch = 0;
    format = 0;
    type = GL_UNSIGNED_BYTE;
    dataSize = 0;
    data.reset();
    mipmapped = false;
    maxLevel = 0;
    levels.clear();
    cubeMap = volume = false;
}

// Rows are padded to 4 bytes, which is OpenGL's default unpack alignment. Three RGB pixels of 24
// bits take 9 bytes and get a pitch of 12; three packed 16-bit pixels take 6 and get 8. Units of 4
// bytes or more already end on such a boundary.
uint32_t RawImageBase::RowPitch(int width, int bitsPerPixel, int components, bool packed)
{
    const int pixelBytes = bitsPerPixel / 8;
    const int unit = (packed || components < 1) ? pixelBytes : pixelBytes / components;
    const uint64_t units = packed ? uint64_t(width) : uint64_t(width) * uint64_t(std::max(components, 1));
    const uint64_t row = units * uint64_t(unit);
    return unit < 4 ? RoundUp4(row) : static_cast<uint32_t>(row);
}

// Refused arguments leave the image as it was, while a layout that proves too large clears it.
// With noMemory the table and dataSize are set but no block exists; with noFill the block's
// content is undefined until the caller writes it.
int RawImageBase::Create(int width, int height, int depth, int components, int bytesPerPixel, bool packed,
                         uint32_t type, uint8_t fill, uint32_t format, uint32_t internalFormat, bool mipmaps,
                         bool noFill, bool noMemory)
{
    if (width < 1 || height < 1 || depth < 1 || width > kMaxImageSize || height > kMaxImageSize ||
        depth > kMaxImageSize || bytesPerPixel < 1 || bytesPerPixel > 16)
        return -1;
    ClearLayout();
    this->bitsPerPixel = 8 * bytesPerPixel;
    this->components = components;
    this->packed = packed;
    this->type = type;
    this->format = format;
    this->internalFormat = internalFormat;
    this->width = width;
    this->height = height;
    this->depth = depth;
    pitch = RowPitch(width, bitsPerPixel, components, packed);
    maxLevel = (mipmaps && std::max(width, height) > 1) ? MaxMipLevel(width, height) : 0;

    uint64_t total = 0;
    if (depth < 2) {
        if (mipmaps) {
            // A 4 x 2 image of 24-bit pixels gets pitches 12, 8 and 4 for its three levels,
            // offsets 0, 24 and 32, and 36 bytes in total.
            levels.resize(maxLevel + 1);
            for (int i = 0; i <= maxLevel; ++i) {
                SImageLevel& l = levels[i];
                l.width = std::max(1, width >> i);
                l.height = std::max(1, height >> i);
                l.pitch = RowPitch(l.width, bitsPerPixel, components, packed);
                l.offset = static_cast<uint32_t>(total);
                total += uint64_t(l.height) * l.pitch;
            }
        } else {
            total = uint64_t(pitch) * height;
        }
    } else {
        volume = true;
        levels.resize(size_t(depth) * (maxLevel + 1));
        // Memory runs level by level with the slices of a level side by side, whereas the table is
        // indexed through LevelIndex. Each level keeps the full number of slices; just width and
        // height are halved.
        for (int level = 0; level <= maxLevel; ++level) {
            const int w = mipmaps ? std::max(1, width >> level) : width;
            const int h = mipmaps ? std::max(1, height >> level) : height;
            const uint32_t p = mipmaps ? RoundUp4(uint64_t(w) * bitsPerPixel / 8) : pitch;
            for (int slice = 0; slice < depth; ++slice) {
                levels[LevelIndex(slice, level)] = {w, h, static_cast<uint32_t>(total), p};
                total += uint64_t(h) * p;
            }
        }
    }
    // Offsets may have wrapped while the table was filled; this test on the 64-bit total throws
    // such a table away before anything uses it.
    if (total > uint64_t(INT32_MAX)) {
        ClearLayout();
        return -1;
    }
    dataSize = static_cast<int32_t>(total);
    mipmapped = mipmaps;
    if (!noMemory) {
        data.reset(new uint8_t[std::max<int32_t>(dataSize, 1)]);
        if (!noFill) std::memset(data.get(), fill, dataSize);
    }
    return 0;
}

// Drops just the pixels. The layout and dataSize stay, so the size getters still answer while the
// data getters return null.
void RawImageBase::FreeData() { data.reset(); }

// Gives -1 for a level the image does not have. Without mipmaps level 0 is answered from the
// image's own width.
int RawImageBase::GetLevelWidth(int level) const
{
    if (mipmapped && level >= 0 && level <= maxLevel && size_t(level) < levels.size()) return levels[level].width;
    return level == 0 ? width : -1;
}

int RawImageBase::GetLevelHeight(int level) const
{
    if (mipmapped && level >= 0 && level <= maxLevel && size_t(level) < levels.size()) return levels[level].height;
    return level == 0 ? height : -1;
}

// Returns null when there are no pixels or no such level. The pointer goes into the image's own
// block and is void once that block is replaced, as BuildMipmaps and Downscale do.
uint8_t* RawImageBase::GetLevelData(int level) const
{
    if (!data || depth < 1) return nullptr;
    if (mipmapped) {
        if (level < 0 || level > maxLevel || size_t(level) >= levels.size()) return nullptr;
        return data.get() + levels[level].offset;
    }
    if (level != 0) return nullptr;
    // A cube map or volume without mipmaps still has a table, whose first entry belongs to the
    // first face or slice.
    return levels.empty() ? data.get() : data.get() + levels[0].offset;
}

// For a volume `face` is the slice number. A plain image has no faces and accepts just face 0.
uint8_t* RawImageBase::GetFaceData(int face, int level) const
{
    const int faces = cubeMap ? 6 : (volume ? depth : 0);
    if (faces == 0) return face == 0 ? GetLevelData(level) : nullptr;
    if (!data || face < 0 || face >= faces || level < 0 || level > (mipmapped ? maxLevel : 0)) return nullptr;
    const size_t index = size_t(LevelIndex(face, level));
    return index < levels.size() ? data.get() + levels[index].offset : nullptr;
}

uint32_t RawImageBase::LevelBytes(int face, int level) const
{
    if (levels.empty()) return level == 0 && face == 0 ? static_cast<uint32_t>(dataSize) : 0;
    const size_t index = size_t(LevelIndex(face, level));
    if (index >= levels.size()) return 0;
    const SImageLevel& l = levels[index];
    // Compressed levels can carry a pitch of 0, as those DdsImage decodes do, so their size has to
    // come from the block count.
    if (compressed) return uint32_t(CompressedLevelBytes(l.width, l.height, blockBytes));
    return uint32_t(l.height) * l.pitch;
}

// Fills the table for a chain down to 1 x 1 without touching the image. The caller must check the
// returned 64-bit total before it trusts the 32-bit offsets.
uint64_t RawImageBase::LayoutMipChain(std::vector<SImageLevel>& table) const
{
    const int last = MaxMipLevel(width, height);
    table.assign(size_t(last) + 1, SImageLevel{});
    uint64_t total = 0;
    for (int i = 0; i <= last; ++i) {
        SImageLevel& l = table[i];
        l.width = std::max(1, width >> i);
        l.height = std::max(1, height >> i);
        // Level 0 keeps the image's present pitch, since BuildMipmaps copies its rows over as one
        // piece.
        l.pitch = i == 0 ? pitch : RowPitch(l.width, bitsPerPixel, components, packed);
        l.offset = static_cast<uint32_t>(total);
        total += uint64_t(l.height) * l.pitch;
    }
    return total;
}

void RawImageBase::FillMipLevels()
{
    const int pixelBytes = bitsPerPixel / 8;
    const int unit = packed ? pixelBytes : pixelBytes / std::max(components, 1);
    // Each level is averaged from the one before it, so the levels have to be filled in rising
    // order, with level 0 already in place.
    for (int i = 1; i <= maxLevel && size_t(i) < levels.size(); ++i) {
        const SImageLevel& src = levels[i - 1];
        const SImageLevel& dst = levels[i];
        if (AverageMipLevel(data.get() + src.offset, src.width, src.height, src.pitch, data.get() + dst.offset,
                            dst.pitch, components, unit, packed, type) != 0)
            std::memset(data.get() + dst.offset, 0, size_t(dst.height) * dst.pitch);
    }
}

// Builds the full chain from level 0 and replaces the block and table. All refusals come before
// the first change, so after -1 the image is as it was. `mipmapped` is not set here: Downscale
// reads it afterwards to tell a temporary chain from one that is to stay.
int RawImageBase::BuildMipmaps()
{
    if (compressed || cubeMap || volume || !data || width < 1 || height < 1) return -1;
    std::vector<SImageLevel> table;
    const uint64_t total = LayoutMipChain(table);
    const uint64_t level0 = uint64_t(pitch) * height;
    // The second test makes sure that the copy of level 0 below stays inside the present block.
    if (total > uint64_t(INT32_MAX) || level0 > uint64_t(dataSize)) return -1;
    std::unique_ptr<uint8_t[]> block(new uint8_t[total]);
    std::memcpy(block.get(), data.get(), level0);
    data = std::move(block);
    levels = std::move(table);
    maxLevel = int32_t(levels.size()) - 1;
    dataSize = static_cast<int32_t>(total);
    FillMipLevels();
    return 0;
}

// Drops as many leading levels as the factor has halvings: 4 drops two, and so does 5. An image
// without mipmaps gets a temporary chain first and keeps just the level wanted. The factor is
// limited by the last level, so a large one ends there.
void RawImageBase::Downscale(int factor)
{
    if (factor < 2 || cubeMap || volume) return;
    if (!mipmapped && !compressed && BuildMipmaps() != 0) return;
    if (levels.empty()) return;  // compressed without a level table: nothing to drop
    int drop = 0;
    for (int f = factor; f > 1; f >>= 1) ++drop;
    drop = std::min(drop, maxLevel);
    const uint32_t base = levels[drop].offset;
    std::vector<SImageLevel> table(levels.begin() + drop, levels.begin() + maxLevel + 1);
    // The first level kept moves to the start of the new block, so the offsets must move down by
    // the same amount.
    for (SImageLevel& l : table) l.offset -= base;
    maxLevel -= drop;
    width = table[0].width;
    height = table[0].height;
    pitch = table[0].pitch;
    dataSize -= static_cast<int32_t>(base);
    if (!mipmapped) {
        // After the shift, the offset of entry 1 equals the byte size of entry 0. A 64 x 32 image
        // of 32-bit pixels scaled by 4 keeps its 16 x 8 level, which is 512 bytes.
        if (maxLevel >= 1) dataSize = static_cast<int32_t>(table[1].offset);
        maxLevel = 0;
        table.clear();
    }
    if (data) {
        std::unique_ptr<uint8_t[]> block(new uint8_t[std::max<int32_t>(dataSize, 1)]);
        // `base` still refers to the old block, and dataSize is already the reduced size, so this
        // has to come after both were settled.
        std::memcpy(block.get(), data.get() + base, dataSize);
        data = std::move(block);
    }
    levels = std::move(table);
}

CMemoryStats& RawImageBase::ReportMemory(CMemoryStats& stats) const
{
    stats.Add(int32_t(sizeof(*this)), "RawImageBase");
    // Counts the table's capacity, not its length, as that is what is allocated. Pixels count just
    // while the block exists, since dataSize outlives FreeData.
    const size_t allocated = (data ? size_t(dataSize) : 0) + levels.capacity() * sizeof(SImageLevel);
    if (allocated) stats.Add(int32_t(allocated), "RawImageAlloc");
    return stats;
}

// `box` holds six floats, one corner followed by the opposite one. The two loops draw the faces at
// x1 and x0, and the line pairs join them along x, which makes 4 + 4 + 4 edges. It needs a current
// OpenGL context and leaves the current colour changed.
void DrawBoxLines(const float* box, float red, float green, float blue)
{
    const float x0 = box[0], y0 = box[1], z0 = box[2], x1 = box[3], y1 = box[4], z1 = box[5];
    glColor3f(red, green, blue);
    glBegin(GL_LINE_LOOP);
    glVertex3f(x1, y0, z0);
    glVertex3f(x1, y1, z0);
    glVertex3f(x1, y1, z1);
    glVertex3f(x1, y0, z1);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3f(x0, y0, z0);
    glVertex3f(x0, y1, z0);
    glVertex3f(x0, y1, z1);
    glVertex3f(x0, y0, z1);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y0, z0);
    glVertex3f(x0, y1, z0);
    glVertex3f(x1, y1, z0);
    glVertex3f(x0, y1, z1);
    glVertex3f(x1, y1, z1);
    glVertex3f(x0, y0, z1);
    glVertex3f(x1, y0, z1);
    glEnd();
}

void DrawBoxLinesWhite(const float* box) { DrawBoxLines(box, 1.0f, 1.0f, 1.0f); }

}  // namespace jrx
