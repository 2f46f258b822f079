/*
 * Each accessor keeps a function-local static reference to a heap made with new, so the first call
 * constructs it and no destructor is registered for exit.
 */
#include "jrxkit/core/models/MeshHeaps.h"

namespace jrx {

namespace {

#if defined(JRX_NO_REGION_HEAP)
constexpr size_t kReserveScale = 0;
#else
constexpr size_t kReserveScale = 1;
#endif

// Addresses only: each range is committed as it fills.
CRegionHeap& Made(size_t reserveBytes) { return *new CRegionHeap(reserveBytes * kReserveScale); }

}  // namespace

CRegionHeap& MeshVertexHeap()
{
    // The cast precedes the shift because 4 << 30 overflows an int.
    static CRegionHeap& heap = Made(size_t(4) << 30);
    return heap;
}

CRegionHeap& MeshObjectHeap()
{
    static CRegionHeap& heap = Made(size_t(1) << 30);
    return heap;
}

CRegionHeap& MeshGroupHeap()
{
    static CRegionHeap& heap = Made(size_t(1) << 30);
    return heap;
}

}  // namespace jrx
