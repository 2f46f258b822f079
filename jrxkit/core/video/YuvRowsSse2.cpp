#include "jrxkit/core/video/YuvRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jrx {

#if defined(__SSE2__)

namespace {

// The helpers return vectors in structs; forced inline they stay in
// registers.

// One block is 8 pairs: 32 source bytes in, 16 pixels (48 bytes) out. The
// block also reads the 4 bytes after it for the chroma of its last pair's
// neighbour, so it only runs while that pair exists in the row.
constexpr int kBlockBytes = 32;
constexpr int kLookAhead = 4;

struct SFactors {
    __m128i lumaRound;  // pairs (19077, 8192) against (Y - 16, 1)
    __m128i blue;       // pairs (blueU, 0) against (us, vs)
    __m128i green;      // (-greenU, -greenV)
    __m128i red;        // (0, redV)
};

__m128i Pair(int32_t low, int32_t high)
{
    return _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (low & 0xFFFF)));
}

SFactors MakeFactors(const SYuvCoefficients& c)
{
    return {Pair(kYuvLuma, kYuvRound), Pair(c.blueU, 0), Pair(-c.greenU, -c.greenV), Pair(0, c.redV)};
}

// The three colours of four pixels as 32-bit values before the shift, from
// luma (Y - 16) and the chroma sums us, vs interleaved as 16-bit pairs.
struct SColours {
    __m128i blue, green, red;
};

[[gnu::always_inline]] inline SColours Colours(__m128i lumaOne, __m128i chroma, const SFactors& f)
{
    const __m128i l = _mm_madd_epi16(lumaOne, f.lumaRound);
    return {_mm_srai_epi32(_mm_add_epi32(l, _mm_madd_epi16(chroma, f.blue)), 14),
            _mm_srai_epi32(_mm_add_epi32(l, _mm_madd_epi16(chroma, f.green)), 14),
            _mm_srai_epi32(_mm_add_epi32(l, _mm_madd_epi16(chroma, f.red)), 14)};
}

// Eight pixels from 16 source bytes and the 16 bytes 4 further on: the three
// colours as saturated 16-bit values.
struct SColours16 {
    __m128i blue, green, red;
};

[[gnu::always_inline]] inline SColours16 EightPixels(__m128i pairs, __m128i nextPairs, const SFactors& f)
{
    const __m128i low = _mm_set1_epi32(0xFFFF);
    const __m128i centre = _mm_set1_epi16(256);
    const __m128i luma = _mm_sub_epi16(_mm_and_si128(pairs, _mm_set1_epi16(0xFF)), _mm_set1_epi16(16));
    // 16-bit lanes U, V of each pair; the sums give the first pixel twice
    // its own chroma and the second its own plus the next pair's.
    const __m128i uv = _mm_srli_epi16(pairs, 8);
    const __m128i twice = _mm_add_epi16(uv, uv);
    const __m128i sum = _mm_add_epi16(uv, _mm_srli_epi16(nextPairs, 8));
    const __m128i us = _mm_sub_epi16(_mm_or_si128(_mm_and_si128(twice, low), _mm_slli_epi32(sum, 16)), centre);
    const __m128i vs = _mm_sub_epi16(_mm_or_si128(_mm_srli_epi32(twice, 16), _mm_andnot_si128(low, sum)), centre);
    const __m128i one = _mm_set1_epi16(1);
    const SColours a = Colours(_mm_unpacklo_epi16(luma, one), _mm_unpacklo_epi16(us, vs), f);
    const SColours b = Colours(_mm_unpackhi_epi16(luma, one), _mm_unpackhi_epi16(us, vs), f);
    return {_mm_packs_epi32(a.blue, b.blue), _mm_packs_epi32(a.green, b.green), _mm_packs_epi32(a.red, b.red)};
}

// Four 0x00RRGGBB pixels packed into the low 12 bytes.
[[gnu::always_inline]] inline __m128i PackFour(__m128i pixels)
{
    const __m128i low24 = _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF);
    const __m128i high24 = _mm_set_epi32(0xFFFF, 0xFF000000, 0xFFFF, 0xFF000000);
    const __m128i six = _mm_or_si128(_mm_and_si128(pixels, low24), _mm_and_si128(_mm_srli_epi64(pixels, 8), high24));
    const __m128i firstSix = _mm_and_si128(six, _mm_set_epi32(0, 0, 0xFFFF, -1));
    return _mm_or_si128(firstSix, _mm_slli_si128(_mm_srli_si128(six, 8), 6));
}

[[gnu::always_inline]] inline void StoreSixteen(uint8_t* out, __m128i blue, __m128i green, __m128i red)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bgLow = _mm_unpacklo_epi8(blue, green);
    const __m128i bgHigh = _mm_unpackhi_epi8(blue, green);
    const __m128i rLow = _mm_unpacklo_epi8(red, zero);
    const __m128i rHigh = _mm_unpackhi_epi8(red, zero);
    const __m128i p0 = PackFour(_mm_unpacklo_epi16(bgLow, rLow));
    const __m128i p1 = PackFour(_mm_unpackhi_epi16(bgLow, rLow));
    const __m128i p2 = PackFour(_mm_unpacklo_epi16(bgHigh, rHigh));
    const __m128i p3 = PackFour(_mm_unpackhi_epi16(bgHigh, rHigh));
    auto* target = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(target, _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
    _mm_storeu_si128(target + 1, _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)));
    _mm_storeu_si128(target + 2, _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4)));
}

__m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

int ConvertYuvPairsSse2(const uint8_t* row, int rowBytes, uint8_t* out, const SYuvCoefficients& c)
{
    const SFactors f = MakeFactors(c);
    int i = 0;
    for (; i + kBlockBytes + kLookAhead <= rowBytes; i += kBlockBytes, out += kBlockBytes / 2 * 3) {
        const SColours16 a = EightPixels(Load(row + i), Load(row + i + kLookAhead), f);
        const SColours16 b = EightPixels(Load(row + i + 16), Load(row + i + 16 + kLookAhead), f);
        // Saturating to 0..255 is the portable code's clamp.
        StoreSixteen(out, _mm_packus_epi16(a.blue, b.blue), _mm_packus_epi16(a.green, b.green),
                     _mm_packus_epi16(a.red, b.red));
    }
    return i;
}

#else

int ConvertYuvPairsSse2(const uint8_t*, int, uint8_t*, const SYuvCoefficients&)
{
    return 0;
}

#endif

}  // namespace jrx
