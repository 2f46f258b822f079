#pragma once
// The heaps of meshes: one for vertex arrays, one for the mesh objects and
// one for group tables, each a CRegionHeap, so that the meshes a long text
// makes one after another lie one after another in all three. Made at first
// use and never destroyed: meshes may outlive every other object. Sanitizer
// builds (JRX_NO_REGION_HEAP) reserve nothing and take every block from
// operator new, where the sanitizer sees it.
#include <cstddef>

#include "jrxkit/core/memory/RegionHeap.h"

namespace jrx {

CRegionHeap& MeshVertexHeap();
CRegionHeap& MeshObjectHeap();
CRegionHeap& MeshGroupHeap();

// Standard containers' allocator taking their arrays from one of the heaps.
template <typename T, CRegionHeap& (*Heap)()>
struct SRegionAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = SRegionAllocator<U, Heap>;
    };
    SRegionAllocator() = default;
    template <typename U>
    SRegionAllocator(const SRegionAllocator<U, Heap>&) noexcept  // NOLINT: allocators convert implicitly
    {}
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    T* allocate(size_t n) { return static_cast<T*>(Heap().Allocate(n * sizeof(T))); }
    void deallocate(T* values, size_t n) noexcept { Heap().Free(values, n * sizeof(T)); }
    template <typename U>
    bool operator==(const SRegionAllocator<U, Heap>&) const noexcept
    {
        return true;
    }
};

}  // namespace jrx
