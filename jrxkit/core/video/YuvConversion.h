#pragma once
// Conversion of decoded video frames (rows of interleaved Y0 U Y1 V bytes,
// studio range) to 3-byte blue, green, red pixels in 14-bit fixed point,
// with the ITU-R BT.601 or BT.709 coefficients.
#include <cstddef>
#include <cstdint>

namespace jrx {

// Converts the rows from `sourceStart` up to `sourceEnd`, `sourceStride`
// bytes apart, the last row first (so the picture comes out bottom-up), each
// of `rowBytes` bytes (a multiple of 4: two pixels per 4 bytes), into
// `destination`, 3 bytes a pixel with no padding between rows. Bit 0 of
// `flags` selects BT.709, clear BT.601. The second pixel of each pair takes
// the mean chroma of its pair and the next (the last pair its own).
// Returns 0, or -1 without writing anything when the arguments are
// inconsistent or the result (rows x rowBytes x 3 / 2 bytes) would not fit
// in `destinationBytes`. Takes the SSE2 code when the processor has it.
int ConvertYuy2ToBgr(const uint8_t* sourceStart, uint8_t* destination, const uint8_t* sourceEnd, ptrdiff_t sourceStride,
                     int rowBytes, int flags, size_t destinationBytes);

// The same conversion through the portable code alone, byte for byte what
// the SSE2 code gives; for tests and processors without SSE2.
int ConvertYuy2ToBgrPortable(const uint8_t* sourceStart, uint8_t* destination, const uint8_t* sourceEnd,
                             ptrdiff_t sourceStride, int rowBytes, int flags, size_t destinationBytes);

// True when ConvertYuy2ToBgr takes the SSE2 code (always on x86-64).
bool HasSse2YuvConversion();

}  // namespace jrx
