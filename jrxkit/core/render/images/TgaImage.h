#pragma once
// Uncompressed true-colour and grey TGA images, and the small TGA writer used
// for screenshots and frame grabs.
#include <memory>

#include "jrxkit/core/render/images/RawImageBase.h"

namespace jrx {

// The 18 header bytes of a TGA file.
struct STgaHeader {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint16_t colorMapFirst = 0;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t xOrigin = 0;
    uint16_t yOrigin = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelDepth = 0;
    uint8_t descriptor = 0;  // bit 5: the first row in the file is the top row
};

class TgaImage : public RawImageBase {
public:
    TgaImage() = default;
    ~TgaImage() override;

    // Sets up the header for the new layout (image type 3 for one byte per
    // pixel, else 2) and then lays out the image as the base does (depth 1).
    int Create(int width, int height, int depth, int components, int bytesPerPixel, bool packed, uint32_t type,
               uint8_t fill, uint32_t format, uint32_t internalFormat, bool mipmaps, bool noFill,
               bool noMemory) override;
    // Reads the file through the global file system and decodes it (below).
    int Load(const char* fileName, bool mipmaps, int formatHint, bool flip) override;
    // Writes the plain TGA file bytes (Encode) to the stream.
    int Write(CSaveStream& stream) override;
    bool GetFlip() const override { return flip; }

    // Load with requirePowerOfTwo cleared, without mipmaps or flip.
    int LoadAnySize(const char* fileName);

    // Decodes a whole TGA file held in memory: colour-map type 0, image type
    // 2 or 3, 8, 16, 24 or 32 bits. The image id is skipped. With
    // requirePowerOfTwo each side must be a power of two up to 4096, else up
    // to kMaxImageSize. formatHint 4 makes 8-bit files luminance (else alpha).
    // Rows end up bottom-first, or top-first when `flip` is asked. 0 or -1.
    int Decode(const uint8_t* bytes, size_t size, bool mipmaps, int formatHint, bool flip);
    // The TGA file of level 0 (blue first for colour images; 32-bit RGBA and
    // 24-bit RGB images are swapped into that order). -1 without pixel data or
    // for compressed images.
    int Encode(std::vector<uint8_t>& out) const;

    STgaHeader header;
    bool requirePowerOfTwo = true;
    bool flip = false;
};

// A TGA file assembled from a pixel block the caller fills (screenshots,
// frame grabs). 24- and 32-bit pixels are blue, green, red(, alpha).
class CTgaWriter {
public:
    // Allocates width x height x bitsPerPixel / 8 bytes: 8-bit pixels are set
    // to 0, the first three bytes of 24- and 32-bit pixels to blue, green,
    // red, and the fourth byte of 32-bit pixels to 255 (opaque).
    CTgaWriter(int width, int height, int bitsPerPixel, uint8_t red, uint8_t green, uint8_t blue);
    uint8_t* GetPixels() { return pixels.get(); }
    size_t GetPixelBytes() const { return pixelBytes; }
    // Writes the file: 0, -1 when it cannot be opened, -2 when the pixel data
    // could not be written.
    int WriteFile(const char* path) const;
    // The file bytes.
    void Encode(std::vector<uint8_t>& out) const;

private:
    int width;
    int height;
    int bitsPerPixel;
    size_t pixelBytes;
    std::unique_ptr<uint8_t[]> pixels;
};

}  // namespace jrx
