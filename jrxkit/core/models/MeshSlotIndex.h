#pragma once
// The slots of the mesh manager's registered meshes, by mesh address: an
// open-addressing table with linear probing. Text and scene code create and
// release thousands of meshes a frame; a table of plain entries costs no
// allocation per mesh and keeps lookups within a few cache lines. A mesh
// registered twice has two entries. Addresses are only compared, never
// followed, so asking about a mesh that is not listed is safe.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jrx {

class MeshBase;

class CMeshSlotIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kNowhere = SIZE_MAX;

    bool IsEmpty() const { return used == 0; }
    // Adds the entry (mesh, slot); a null mesh is not listed.
    void Insert(const MeshBase* mesh, uint32_t slot);
    // The lowest slot listed for `mesh`, or kNone.
    uint32_t LowestSlot(const MeshBase* mesh) const;
    // Removes the entry (mesh, slot); false when it is not listed.
    bool Erase(const MeshBase* mesh, uint32_t slot);
    // Where the entry of `mesh` with the lowest slot lies, or kNowhere: a
    // release looks its mesh up once and removes the entry it found.
    size_t FindLowest(const MeshBase* mesh) const;
    uint32_t SlotAt(size_t place) const { return entries[place].slot; }
    // Removes the entry at `place`, a place FindLowest answered.
    void EraseAt(size_t place);

private:
    struct SEntry {
        const MeshBase* mesh = nullptr;  // null: an empty place
        uint32_t slot = 0;
    };

    size_t Home(const MeshBase* mesh) const
    {
        // Heap addresses share their low bits: the multiply spreads the rest.
        const uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(mesh)) * 0x9E3779B97F4A7C15ull;
        return size_t(bits >> 32) & (entries.size() - 1);
    }
    void Grow();

    // A power of two long (or empty), at most half full.
    std::vector<SEntry> entries;
    size_t used = 0;
};

// Inline: text adds and removes an entry per mesh, hundreds a layout.
inline void CMeshSlotIndex::Insert(const MeshBase* mesh, uint32_t slot)
{
    if (!mesh) return;
    if ((used + 1) * 2 > entries.size()) Grow();
    const size_t mask = entries.size() - 1;
    size_t at = Home(mesh);
    while (entries[at].mesh) at = (at + 1) & mask;
    entries[at] = {mesh, slot};
    ++used;
}

inline size_t CMeshSlotIndex::FindLowest(const MeshBase* mesh) const
{
    size_t lowest = kNowhere;
    if (!mesh || entries.empty()) return lowest;
    const size_t mask = entries.size() - 1;
    for (size_t at = Home(mesh); entries[at].mesh; at = (at + 1) & mask)
        if (entries[at].mesh == mesh && (lowest == kNowhere || entries[at].slot < entries[lowest].slot)) lowest = at;
    return lowest;
}

inline void CMeshSlotIndex::EraseAt(size_t place)
{
    const size_t mask = entries.size() - 1;
    size_t hole = place;
    // Later entries of the run move back into the hole when their home lies
    // at or before it, so that no search stops short at the emptied place.
    for (size_t at = (hole + 1) & mask; entries[at].mesh; at = (at + 1) & mask) {
        const size_t distance = (at - Home(entries[at].mesh)) & mask;
        if (distance >= ((at - hole) & mask)) {
            entries[hole] = entries[at];
            hole = at;
        }
    }
    entries[hole] = {};
    --used;
}

}  // namespace jrx
