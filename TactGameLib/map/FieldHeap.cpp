/*
 * A binary min-heap of cells ordered by searchCost plus searchEstimate, held in an array whose
 * root is slot 1. Each move also records the slot in the cell's heapIndex, which lets Update find
 * a cell without searching. Init must come before Push, and a cell whose key was lowered needs
 * Update.
 */
#include "TactGameLib/map/FieldHeap.h"

#include "TactGameLib/map/Field.h"

namespace {

int64_t Key(const Field* cell) { return int64_t{cell->searchCost} + cell->searchEstimate; }

}  // namespace

void FieldHeap::Init(uint32_t n)
{
    Free();
    // Slot 0 stays unused, so that slot / 2 is the parent: Init(4) makes five slots.
    capacity = n + 1;
    items = std::make_unique<Field*[]>(capacity);
    top = 1;
}

void FieldHeap::Free()
{
    items.reset();
    capacity = 0;
    top = 0;
}

void FieldHeap::Place(Field* cell, uint32_t slot)
{
    items[slot] = cell;
    cell->heapIndex = static_cast<int32_t>(slot);
}

template <typename Rises>
void FieldHeap::RiseFrom(uint32_t slot, Rises rises)
{
    Field* cell = items[slot];
    while (slot > 1 && rises(Key(cell), Key(items[slot / 2]))) {
        Place(items[slot / 2], slot);
        slot /= 2;
    }
    Place(cell, slot);
}

bool FieldHeap::Push(Field* cell)
{
    if (top >= capacity) return false;
    Place(cell, top);
    // Equal keys rise too: the newest of a tie comes out first.
    RiseFrom(top++, [](int64_t key, int64_t parent) { return key <= parent; });
    return true;
}

Field* FieldHeap::Pop()
{
    if (top <= 1) return nullptr;
    Field* const first = items[1];
    first->heapIndex = -1;
    --top;
    if (top > 1) {
        Place(items[top], 1);
        SinkFrom(1);
    }
    return first;
}

void FieldHeap::SinkFrom(uint32_t slot)
{
    Field* const cell = items[slot];
    const int64_t key = Key(cell);
    for (;;) {
        const uint32_t left = slot * 2;
        if (left >= top) break;
        // The smaller child moves up, and ties favour the children, the right one first.
        uint32_t chosen = key < Key(items[left]) ? slot : left;
        const int64_t chosenKey = chosen == slot ? key : Key(items[left]);
        if (left + 1 < top && Key(items[left + 1]) <= chosenKey) chosen = left + 1;
        if (chosen == slot) break;
        Place(items[chosen], slot);
        slot = chosen;
    }
    Place(cell, slot);
}

void FieldHeap::Update(Field* cell)
{
    // Popped cells carry -1 and are ignored.
    if (cell->heapIndex < 1 || static_cast<uint32_t>(cell->heapIndex) >= top) return;
    RiseFrom(static_cast<uint32_t>(cell->heapIndex), [](int64_t key, int64_t parent) { return key < parent; });
}
