#include "jrxkit/core/math/VectorRoutines.h"

#include <cmath>

#include "jrxkit/core/math/Vector.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define JRX_HAVE_CPUID 1
#endif

namespace jrx {

float NormalizeVec3Default(SVec3* v)
{
    const double len = std::sqrt(static_cast<double>(v->x) * v->x + static_cast<double>(v->y) * v->y +
                                 static_cast<double>(v->z) * v->z);
    if (len == 0.0) return 0.0f;
    const double inv = 1.0 / len;
    v->x = static_cast<float>(v->x * inv);
    v->y = static_cast<float>(v->y * inv);
    v->z = static_cast<float>(v->z * inv);
    return static_cast<float>(len);
}

// Constant-initialised, so callers in other static initialisers already find
// the portable routine.
NormalizeVec3Routine NormalizeVec3 = &NormalizeVec3Default;

void InitVectorRoutines(bool use3DNow, bool useSSE)
{
    NormalizeVec3 = &NormalizeVec3Default;
    // The 3DNow! approximate-reciprocal routine existed for processors that are
    // no longer made and that 64-bit Linux never ran on; the switches are kept
    // so that the start-up call stays as it is, and SSE has no variant of its
    // own, so both leave the portable routine in place.
    (void)use3DNow;
    (void)useSSE;
}

bool HasSSE()
{
#ifdef JRX_HAVE_CPUID
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    // The operating-system check of the original (one SSE instruction under an
    // exception guard) is moot here: every x86-64 Linux kernel saves the SSE
    // state.
    return (d & 0x2000000u) != 0;
#else
    return false;
#endif
}

bool Has3DNow()
{
#ifdef JRX_HAVE_CPUID
    if (static_cast<unsigned>(__get_cpuid_max(0x80000000u, nullptr)) < 0x80000001u) return false;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0x80000001u, &a, &b, &c, &d)) return false;
    return (d & 0x80000000u) != 0;
#else
    return false;
#endif
}

#undef JRX_HAVE_CPUID

}  // namespace jrx
