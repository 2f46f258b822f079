#pragma once
// Row converters of the YUV conversion, private to it: the portable one and
// the SSE2 one share the coefficients and the pixel formula, so both give
// the same bytes.
#include <cstdint>

namespace jrx {

// 14-bit fixed-point factors applied to chroma sums that are twice the
// centred chroma.
struct SYuvCoefficients {
    int32_t redV, greenU, greenV, blueU;
};

// Bit 0 of `flags` selects BT.709, clear BT.601.
const SYuvCoefficients& GetYuvCoefficients(int flags);

// Luma factor (1.164 for 16..235) and the rounding half of the 14-bit shift.
constexpr int32_t kYuvLuma = 19077;
constexpr int32_t kYuvRound = 8192;

// Converts the pairs of `row` from byte `firstByte` to `rowBytes` (both
// multiples of 4) into `out`, which points at the pixel of `firstByte`.
void ConvertYuvPairs(const uint8_t* row, int firstByte, int rowBytes, uint8_t* out, const SYuvCoefficients& c);

// Converts as many leading pairs of `row` as the SSE2 code takes in whole
// blocks and returns the number of bytes of `row` done (a multiple of 4,
// always short of the last pair, whose chroma needs no neighbour). 0 where
// the program is built without SSE2.
int ConvertYuvPairsSse2(const uint8_t* row, int rowBytes, uint8_t* out, const SYuvCoefficients& c);

}  // namespace jrx
