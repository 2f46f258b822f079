#pragma once
// The free slots of the mesh manager's table, one bit per slot. The lowest
// free slot is found a 64-slot word at a time, starting from the lowest word
// that may hold one: text makes and releases hundreds of meshes a frame, and
// taking or freeing a slot costs a few instructions where a heap of slot
// numbers walked its levels each time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jrx {

class CMeshFreeSlots {
public:
    bool IsEmpty() const { return freeCount == 0; }
    size_t GetFreeCount() const { return freeCount; }
    bool IsFree(uint32_t slot) const
    {
        const size_t word = slot >> 6;
        return word < bits.size() && (bits[word] >> (slot & 63) & 1) != 0;
    }
    // Marks a slot that is in use as free.
    void Free(uint32_t slot)
    {
        const size_t word = slot >> 6;
        if (word >= bits.size()) bits.resize(word + 1, 0);
        bits[word] |= uint64_t(1) << (slot & 63);
        if (word < lowestWord) lowestWord = word;
        ++freeCount;
    }
    // Marks slots [from, to) free.
    void FreeRange(uint32_t from, uint32_t to)
    {
        for (uint32_t slot = from; slot < to; ++slot) Free(slot);
    }
    // Takes the lowest free slot; there is one.
    uint32_t TakeLowest()
    {
        while (bits[lowestWord] == 0) ++lowestWord;
        const uint64_t word = bits[lowestWord];
        bits[lowestWord] = word & (word - 1);
        --freeCount;
        return uint32_t(lowestWord * 64 + size_t(std::countr_zero(word)));
    }

private:
    std::vector<uint64_t> bits;
    size_t lowestWord = 0;  // every word below it is zero
    size_t freeCount = 0;
};

}  // namespace jrx
