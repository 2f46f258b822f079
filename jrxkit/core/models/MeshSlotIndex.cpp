/*
 * Grows the slot table and finds or removes entries by walking from a mesh's home place.
 */
#include "jrxkit/core/models/MeshSlotIndex.h"

namespace jrx {

void CMeshSlotIndex::Grow()
{
    std::vector<SEntry> previous;
    previous.swap(entries);
    // Eight entries half fill 16 places; the ninth makes it 32. Home depends on the length, so
    // every entry is placed anew.
    entries.assign(previous.empty() ? 16 : previous.size() * 2, SEntry{});
    used = 0;
    for (const SEntry& entry : previous)
        if (entry.mesh) Insert(entry.mesh, entry.slot);
}

uint32_t CMeshSlotIndex::LowestSlot(const MeshBase* mesh) const
{
    const size_t place = FindLowest(mesh);
    return place == kNowhere ? kNone : entries[place].slot;
}

bool CMeshSlotIndex::Erase(const MeshBase* mesh, uint32_t slot)
{
    if (!mesh || entries.empty()) return false;
    const size_t mask = entries.size() - 1;
    size_t place = Home(mesh);
    // Ends because a half-full table keeps empty places.
    while (entries[place].mesh && (entries[place].mesh != mesh || entries[place].slot != slot))
        place = (place + 1) & mask;
    if (!entries[place].mesh) return false;
    EraseAt(place);
    return true;
}

}  // namespace jrx
