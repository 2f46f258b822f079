#pragma once
// The engine's in-memory image: pixel format, size, a table of mipmap levels,
// cube faces or volume slices, and one block of pixel data laid out the way
// OpenGL uploads it (rows padded so that the default unpack alignment of 4
// applies). Subclasses read and write DDS and TGA files; the base reads and
// writes the engine's own "RAW_IMAGE" keyword record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMemoryStats;

namespace jrx {

class CLoadStream;
class CSaveStream;

// Largest width, height or depth any image reader accepts.
constexpr int kMaxImageSize = 16384;

// One entry of the level table.
struct SImageLevel {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t offset = 0;  // bytes from the start of the data block
    uint32_t pitch = 0;   // bytes of one row; 0 for compressed levels
};

class RawImageBase {
public:
    RawImageBase();
    // Copies every field, the level table and the pixel data. The name is left
    // empty and the copy is always a plain RawImageBase.
    RawImageBase(const RawImageBase& other);
    RawImageBase& operator=(const RawImageBase&) = delete;
    virtual ~RawImageBase();

    // Lays out a new image (any previous content is dropped). bitsPerPixel is
    // 8 x bytesPerPixel; depth 2 or more makes a volume. With noMemory the data
    // stays null; otherwise dataSize bytes are allocated and, unless noFill,
    // set to `fill`. Returns 0, or -1 for sizes outside 1..kMaxImageSize or a
    // layout beyond 2 GB.
    virtual int Create(int width, int height, int depth, int components, int bytesPerPixel, bool packed, uint32_t type,
                       uint8_t fill, uint32_t format, uint32_t internalFormat, bool mipmaps, bool noFill,
                       bool noMemory);
    // Raw image: reads the "RAW_IMAGE" record from `fileName` through the
    // global file system; mipmaps, formatHint and flip are ignored. 0 or -1.
    virtual int Load(const char* fileName, bool mipmaps, int formatHint, bool flip);
    // Writes the image with Write() into a binary save stream on fileName (or
    // on the image's own name when fileName is null). 0 or -1.
    virtual int Save(const char* fileName);
    // Raw image record (DDS and TGA images write their plain file bytes).
    virtual int Write(CSaveStream& stream);
    // Reads a raw image record; 0 or -1. Stops at the end of input.
    virtual int Read(CLoadStream& stream);
    // Whether rows were stored top-first on request (TGA only).
    virtual bool GetFlip() const { return false; }

    // Frees the pixel data; the layout fields stay valid.
    void FreeData();
    // Level sizes: from the table when mipmapped and level <= maxLevel, the
    // image size for level 0 of an image without mipmaps, else -1.
    int GetLevelWidth(int level) const;
    int GetLevelHeight(int level) const;
    // Start of a level's bytes (face 0 / slice 0), or null when out of range
    // or without data.
    uint8_t* GetLevelData(int level) const;
    // A cube face (0..5) or volume slice (0..depth-1) at a level; face 0 of
    // any other image behaves as GetLevelData. Null otherwise.
    uint8_t* GetFaceData(int face, int level) const;
    // Lays out the full mip chain of the current size, grows the data block
    // and fills levels 1..maxLevel by 2x2 averaging. Does not touch
    // `mipmapped`. 0, or -1 for images it cannot handle (compressed, cube,
    // volume, no data).
    int BuildMipmaps();
    // Shrinks the image by dropping its top levels: factor 2 drops one level,
    // 4 two, 8 three (a factor of 3 counts as 2). Cube maps, volumes and
    // compressed images without a level table are left alone.
    void Downscale(int factor);

    // Adds "RawImageBase" (the object) and "RawImageAlloc" (data and table).
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Bytes of one row by the row pitch rule.
    static uint32_t RowPitch(int width, int bitsPerPixel, int components, bool packed);
    // Bytes of a compressed level of `width` x `height` pixels (at least 1
    // each) stored as 4 x 4 blocks of `blockBytes` (8 or 16), in 64 bits.
    static uint64_t CompressedLevelBytes(uint64_t width, uint64_t height, int blockBytes)
    {
        return (width + 3) / 4 * ((height + 3) / 4) * uint64_t(blockBytes);
    }
    // The data of one face (0 for a plain image) at `level` as a size in bytes.
    uint32_t LevelBytes(int face, int level) const;

    int32_t bitsPerPixel = 0;
    int32_t components = 0;
    bool packed = false;
    bool compressed = false;
    uint8_t blockBytes = 0;
    uint32_t internalFormat = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    uint32_t pitch = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    int32_t dataSize = 0;
    std::unique_ptr<uint8_t[]> data;
    bool mipmapped = false;
    int32_t maxLevel = 0;
    std::vector<SImageLevel> levels;  // empty: no table
    bool cubeMap = false;
    bool volume = false;
    std::string name;

protected:
    // Index of a table entry for a face or slice at a level.
    int LevelIndex(int face, int level) const { return face * (maxLevel + 1) + level; }
    // Clears everything back to the state of a fresh image, the name aside.
    void ClearLayout();
    // Lays out the full mip chain of the current size and returns its bytes.
    uint64_t LayoutMipChain(std::vector<SImageLevel>& table) const;
    // Fills levels 1..maxLevel, each from the level above it.
    void FillMipLevels();
};

// floor(log2(max(width, height))): the index of the last mipmap level.
int MaxMipLevel(int width, int height);

// Fills a destination level from the level above it by averaging 2x2 source
// pixels component by component ((a + b + c + d + 1) / 4, or (a + b) / 2 when
// the source is one pixel wide or high). `unitBytes` is the size of one
// component (1, 2 or 4; 4-byte components are averaged as unsigned integers)
// or, for packed pixels, of one pixel: 16-bit pixels are averaged field by
// field in the layout `type` names (5-5-5-1, 4-4-4-4, else 1-5-5-5 reversed).
// Returns 0, or -1 (nothing written) for a layout it does not know.
int AverageMipLevel(const uint8_t* source, int sourceWidth, int sourceHeight, uint32_t sourcePitch,
                    uint8_t* destination, uint32_t destinationPitch, int components, int unitBytes, bool packed,
                    uint32_t type);

// Debug drawing of an axis-aligned box given as min x, y, z, max x, y, z.
void DrawBoxLines(const float* box, float red, float green, float blue);
void DrawBoxLinesWhite(const float* box);

}  // namespace jrx
