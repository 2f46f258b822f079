#pragma once

// Four floats as one value for the matrix and point routines: GCC and Clang
// map it to the processor's vector registers where it has them and to scalar
// code elsewhere. Lane-wise operations round exactly as the scalar formulas
// they replace, so results are bit-identical to those formulas.

#include <cstring>

namespace jrx::simd {

typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

inline Float4 Load(const float* p)
{
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

// Lanes (a, b, c, d) of v; with two sources, indices 4-7 pick from w.
#if defined(__clang__)
#define JRX_SHUFFLE(v, a, b, c, d) __builtin_shufflevector((v), (v), a, b, c, d)
#define JRX_SHUFFLE2(v, w, a, b, c, d) __builtin_shufflevector((v), (w), a, b, c, d)
#else
#define JRX_SHUFFLE(v, a, b, c, d) __builtin_shuffle((v), ::jrx::simd::Int4{a, b, c, d})
#define JRX_SHUFFLE2(v, w, a, b, c, d) __builtin_shuffle((v), (w), ::jrx::simd::Int4{a, b, c, d})
#endif

}  // namespace jrx::simd
