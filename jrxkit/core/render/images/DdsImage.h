#pragma once
// DirectDraw Surface images: 16-, 24- and 32-bit colour, 8-bit alpha and
// luminance, and DXT1/3/5 blocks, as plain images, cube maps or volumes.
#include "jrxkit/core/render/images/RawImageBase.h"

namespace jrx {

class DdsImage : public RawImageBase {
public:
    // Reads the file through the global file system and decodes it (below).
    // formatHint and flip are ignored. 0 or -1; a failure leaves width and
    // height 0 and no data.
    int Load(const char* fileName, bool mipmaps, int formatHint, bool flip) override;
    // Writes the plain DDS file bytes (Encode) to the stream.
    int Write(CSaveStream& stream) override;

    // Decodes a whole DDS file held in memory. With `mipmaps` the full chain
    // down to 1 x 1 must be in the file. Every size is checked against the
    // bytes present; sizes above kMaxImageSize, row pitches shorter than a
    // row, unknown pixel formats and compressed volumes are refused with -1.
    int Decode(const uint8_t* bytes, size_t size, bool mipmaps);
    // The DDS file of this image: header and the levels with unpadded rows.
    // -1 without pixel data.
    int Encode(std::vector<uint8_t>& out) const;
};

}  // namespace jrx
