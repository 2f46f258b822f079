#include "jrxkit/core/video/YuvRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jrx {

#if defined(__SSE2__)

namespace {

// The helpers hand vectors back in structs and are forced inline, so the
// vectors stay in registers.
//
// One block is 8 pairs: 32 source bytes in, 16 pixels (48 bytes) out. The
// block also reads the 4 bytes after it for the chroma of its last pair's
// neighbour, so it only runs while that pair exists in the row.
constexpr int kBlockBytes = 32;
constexpr int kLookAhead = 4;

// Every input is taken four times over, so that each 14-bit result lands in
// the high half of its 32-bit sum: (4x) >> 16 is x >> 14 exactly, and the
// high halves need no shift before packing.
struct SFactors {
    __m128i lumaEven;  // (19077, 0) against (4 Y0, 4 Y1)
    __m128i lumaOdd;   // (0, 19077)
    __m128i offset;    // 4 (8192 - 16 x 19077): the rounding and the black level
    __m128i blue;      // (blueU, 0) against (4 us, 4 vs)
    __m128i green;     // (-greenU, -greenV)
    __m128i red;       // (0, redV)
};

__m128i Pair(int32_t low, int32_t high)
{
    return _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (low & 0xFFFF)));
}

SFactors MakeFactors(const SYuvCoefficients& c)
{
    return {Pair(kYuvLuma, 0), Pair(0, kYuvLuma),          _mm_set1_epi32(4 * (kYuvRound - 16 * kYuvLuma)),
            Pair(c.blueU, 0),  Pair(-c.greenU, -c.greenV), Pair(0, c.redV)};
}

// One colour of eight pixels as 16-bit values in pixel order: the first
// pixels of the four pairs from `first`, the second ones from `second`.
[[gnu::always_inline]] inline __m128i Channel(__m128i lumaEven, __m128i lumaOdd, __m128i first, __m128i second,
                                              __m128i factors)
{
    const __m128i even = _mm_add_epi32(lumaEven, _mm_madd_epi16(first, factors));
    const __m128i odd = _mm_add_epi32(lumaOdd, _mm_madd_epi16(second, factors));
    return _mm_or_si128(_mm_srli_epi32(even, 16), _mm_andnot_si128(_mm_set1_epi32(0xFFFF), odd));
}

// The three colours of eight pixels.
struct SColours16 {
    __m128i blue, green, red;
};

// Eight pixels from 16 source bytes and the 16 bytes 4 further on. The
// chroma bytes of a pair, U and V, already sit in one 32-bit lane as the
// products want them: the first pixel takes twice its pair's centred chroma,
// the second its own plus the next pair's.
[[gnu::always_inline]] inline SColours16 EightPixels(__m128i pairs, __m128i nextPairs, const SFactors& f)
{
    const __m128i luma = _mm_slli_epi16(_mm_and_si128(pairs, _mm_set1_epi16(0xFF)), 2);
    const __m128i lumaEven = _mm_add_epi32(_mm_madd_epi16(luma, f.lumaEven), f.offset);
    const __m128i lumaOdd = _mm_add_epi32(_mm_madd_epi16(luma, f.lumaOdd), f.offset);
    const __m128i uv = _mm_srli_epi16(pairs, 8);
    const __m128i first = _mm_slli_epi16(_mm_sub_epi16(uv, _mm_set1_epi16(128)), 3);
    const __m128i second =
        _mm_slli_epi16(_mm_sub_epi16(_mm_add_epi16(uv, _mm_srli_epi16(nextPairs, 8)), _mm_set1_epi16(256)), 2);
    return {Channel(lumaEven, lumaOdd, first, second, f.blue), Channel(lumaEven, lumaOdd, first, second, f.green),
            Channel(lumaEven, lumaOdd, first, second, f.red)};
}

// Stores four 0x00RRGGBB pixels as 12 bytes: each 64-bit lane's two pixels
// are joined into its low 6 bytes and written with an 8-byte store, whose
// last 2 bytes the next store (or the pixels after the block) overwrites.
[[gnu::always_inline]] inline void StoreFour(uint8_t* out, __m128i pixels)
{
    const __m128i low24 = _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF);
    const __m128i high24 = _mm_set_epi32(0xFFFF, 0xFF000000, 0xFFFF, 0xFF000000);
    const __m128i six = _mm_or_si128(_mm_and_si128(pixels, low24), _mm_and_si128(_mm_srli_epi64(pixels, 8), high24));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), six);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_srli_si128(six, 8));
}

[[gnu::always_inline]] inline void StoreSixteen(uint8_t* out, __m128i blue, __m128i green, __m128i red)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bgLow = _mm_unpacklo_epi8(blue, green);
    const __m128i bgHigh = _mm_unpackhi_epi8(blue, green);
    const __m128i rLow = _mm_unpacklo_epi8(red, zero);
    const __m128i rHigh = _mm_unpackhi_epi8(red, zero);
    StoreFour(out, _mm_unpacklo_epi16(bgLow, rLow));
    StoreFour(out + 12, _mm_unpackhi_epi16(bgLow, rLow));
    StoreFour(out + 24, _mm_unpacklo_epi16(bgHigh, rHigh));
    StoreFour(out + 36, _mm_unpackhi_epi16(bgHigh, rHigh));
}

__m128i LoadPixels(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

[[gnu::always_inline]] inline void ConvertBlock(const uint8_t* pairs, uint8_t* out, const SFactors& f)
{
    const SColours16 a = EightPixels(LoadPixels(pairs), LoadPixels(pairs + kLookAhead), f);
    const SColours16 b = EightPixels(LoadPixels(pairs + 16), LoadPixels(pairs + 16 + kLookAhead), f);
    // Saturating to 0..255 is the portable code's clamp.
    StoreSixteen(out, _mm_packus_epi16(a.blue, b.blue), _mm_packus_epi16(a.green, b.green),
                 _mm_packus_epi16(a.red, b.red));
}

}  // namespace

int ConvertYuvPairsSse2(const uint8_t* row, int rowBytes, uint8_t* out, const SYuvCoefficients& c)
{
    // A block needs the pair after it, and its stores spill 2 bytes into
    // the output of that pair: the last pair is always left to the caller.
    const int lastStart = rowBytes - kBlockBytes - kLookAhead;
    if (lastStart < 0) return 0;
    const SFactors f = MakeFactors(c);
    for (int i = 0; i < lastStart; i += kBlockBytes) ConvertBlock(row + i, out + i / 2 * 3, f);
    // The last block ends one pair short of the row; it may go over pixels
    // already converted, which come out the same.
    ConvertBlock(row + lastStart, out + lastStart / 2 * 3, f);
    return rowBytes - kLookAhead;
}

#else

int ConvertYuvPairsSse2(const uint8_t*, int, uint8_t*, const SYuvCoefficients&) { return 0; }

#endif

}  // namespace jrx
