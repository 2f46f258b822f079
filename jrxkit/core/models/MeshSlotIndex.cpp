#include "jrxkit/core/models/MeshSlotIndex.h"

namespace jrx {

void CMeshSlotIndex::Grow()
{
    std::vector<SEntry> previous;
    previous.swap(entries);
    entries.assign(previous.empty() ? 16 : previous.size() * 2, SEntry{});
    used = 0;
    for (const SEntry& entry : previous)
        if (entry.mesh) Insert(entry.mesh, entry.slot);
}

void CMeshSlotIndex::Insert(const MeshBase* mesh, uint32_t slot)
{
    if (!mesh) return;
    if ((used + 1) * 2 > entries.size()) Grow();
    const size_t mask = entries.size() - 1;
    size_t at = Home(mesh);
    while (entries[at].mesh) at = (at + 1) & mask;
    entries[at] = {mesh, slot};
    ++used;
}

size_t CMeshSlotIndex::FindLowest(const MeshBase* mesh) const
{
    size_t lowest = kNowhere;
    if (!mesh || entries.empty()) return lowest;
    const size_t mask = entries.size() - 1;
    for (size_t at = Home(mesh); entries[at].mesh; at = (at + 1) & mask)
        if (entries[at].mesh == mesh && (lowest == kNowhere || entries[at].slot < entries[lowest].slot)) lowest = at;
    return lowest;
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
    while (entries[place].mesh && (entries[place].mesh != mesh || entries[place].slot != slot))
        place = (place + 1) & mask;
    if (!entries[place].mesh) return false;
    EraseAt(place);
    return true;
}

void CMeshSlotIndex::EraseAt(size_t place)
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
