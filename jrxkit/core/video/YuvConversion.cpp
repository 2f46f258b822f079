/*
 * Converts a decoded picture row by row, from the bottom up, into packed 3-byte pixels. Both
 * public entry points share one routine that checks the arguments and walks the rows; they differ
 * only in the row converter they hand to it. The SSE2 converter does the leading part of a row and
 * leaves the rest to the portable code, which also handles the last pair.
 */
#include "jrxkit/core/video/YuvConversion.h"

#include "jrxkit/core/video/YuvRows.h"

namespace jrx {

namespace {

// 14-bit fixed point of 1.596, 0.392, 0.813, 2.017 (BT.601) and 1.793,
// 0.213, 0.533, 2.112 (BT.709); luma is 1.164 (Y - 16).
constexpr SYuvCoefficients kCoefficients[2] = {{13075, 3209, 6660, 16525}, {14688, 1744, 4363, 17307}};

uint8_t ClampToByte(int32_t value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

// `us` and `vs` are twice the centred chroma, so the factors are half the nominal ones: 13075 * 2
// / 16384 is 1.596. With neutral chroma, luma 235 gives (219 * 19077 + 8192) >> 14 = 255 and luma
// 16 gives 0.
void WritePixel(uint8_t* out, int32_t y, int32_t us, int32_t vs, const SYuvCoefficients& c)
{
    const int32_t l = (y - 16) * kYuvLuma;
    // Arithmetic right shifts: the results round to nearest, halves up.
    out[0] = ClampToByte((l + c.blueU * us + kYuvRound) >> 14);
    out[1] = ClampToByte((l - c.greenU * us - c.greenV * vs + kYuvRound) >> 14);
    out[2] = ClampToByte((l + c.redV * vs + kYuvRound) >> 14);
}

using RowConverter = void (*)(const uint8_t* row, int rowBytes, uint8_t* out, const SYuvCoefficients& c);

void ConvertRowPortable(const uint8_t* row, int rowBytes, uint8_t* out, const SYuvCoefficients& c)
{
    ConvertYuvPairs(row, 0, rowBytes, out, c);
}

void ConvertRowSse2(const uint8_t* row, int rowBytes, uint8_t* out, const SYuvCoefficients& c)
{
    const int done = ConvertYuvPairsSse2(row, rowBytes, out, c);
    // Every 4 source bytes become 6 output bytes, so after 16 bytes done the output continues at
    // 24.
    ConvertYuvPairs(row, done, rowBytes, out + done / 2 * 3, c);
}

int ConvertRows(RowConverter convertRow, const uint8_t* sourceStart, uint8_t* destination, const uint8_t* sourceEnd,
                ptrdiff_t sourceStride, int rowBytes, int flags, size_t destinationBytes)
{
    if (!sourceStart || !destination || !sourceEnd || sourceEnd < sourceStart || rowBytes <= 0 || rowBytes % 4 != 0 ||
        sourceStride < rowBytes)
        return -1;
    const size_t rows = static_cast<size_t>((sourceEnd - sourceStart) / sourceStride);
    const size_t outRow = static_cast<size_t>(rowBytes) / 2 * 3;
    // Dividing instead of multiplying keeps the size check from overflowing. `outRow` is at least
    // 6 here, because `rowBytes` is a positive multiple of 4.
    if (rows > destinationBytes / outRow) return -1;
    const SYuvCoefficients& c = GetYuvCoefficients(flags);
    for (size_t k = 0; k < rows; ++k) {
        // With 3 rows, output row 0 comes from source row 2. An empty source has no rows and
        // succeeds.
        const uint8_t* row = sourceStart + static_cast<ptrdiff_t>(rows - 1 - k) * sourceStride;
        convertRow(row, rowBytes, destination + k * outRow, c);
    }
    return 0;
}

bool DetectSse2()
{
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
    return __builtin_cpu_supports("sse2");
#else
    return false;
#endif
}

}  // namespace

const SYuvCoefficients& GetYuvCoefficients(int flags) { return kCoefficients[flags & 1]; }

void ConvertYuvPairs(const uint8_t* row, int firstByte, int rowBytes, uint8_t* out, const SYuvCoefficients& c)
{
    for (int i = firstByte; i < rowBytes; i += 4, out += 6) {
        const int32_t u = row[i + 1];
        const int32_t v = row[i + 3];
        // The last pair has no right neighbour, and reading one would run past the row.
        const bool last = i + 4 >= rowBytes;
        const int32_t nextU = last ? u : row[i + 5];
        const int32_t nextV = last ? v : row[i + 7];
        WritePixel(out, row[i], 2 * u - 256, 2 * v - 256, c);
        // The sum of two neighbours is already twice their mean: 100 and 110 give -46, which is 2
        // * (105 - 128).
        WritePixel(out + 3, row[i + 2], u + nextU - 256, v + nextV - 256, c);
    }
}

bool HasSse2YuvConversion()
{
    // The processor is asked once; the initialisation of a local static is thread-safe.
    static const bool available = DetectSse2();
    return available;
}

int ConvertYuy2ToBgr(const uint8_t* sourceStart, uint8_t* destination, const uint8_t* sourceEnd, ptrdiff_t sourceStride,
                     int rowBytes, int flags, size_t destinationBytes)
{
    return ConvertRows(HasSse2YuvConversion() ? ConvertRowSse2 : ConvertRowPortable, sourceStart, destination,
                       sourceEnd, sourceStride, rowBytes, flags, destinationBytes);
}

int ConvertYuy2ToBgrPortable(const uint8_t* sourceStart, uint8_t* destination, const uint8_t* sourceEnd,
                             ptrdiff_t sourceStride, int rowBytes, int flags, size_t destinationBytes)
{
    return ConvertRows(ConvertRowPortable, sourceStart, destination, sourceEnd, sourceStride, rowBytes, flags,
                       destinationBytes);
}

}  // namespace jrx
