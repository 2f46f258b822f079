#pragma once
// The path search's open list: a 1-based binary min-heap of field cells keyed
// by f = searchCost + searchEstimate. Each cell in the heap keeps its slot in
// heapIndex (-1 when it is not in the heap), so a lowered cost is restored
// with Update without searching. Ties: a pushed cell rises past older
// entries of the same key, and a sinking entry gives way to an equal left
// child and, after that, to an equal right child.
#include <cstdint>
#include <memory>

struct Field;

class FieldHeap {
public:
    // Frees any old storage and makes room for `n` cells; empty.
    void Init(uint32_t n);
    // False when the heap is full; otherwise the cell is in it.
    bool Push(Field* cell);
    // The cell of the smallest key, taken out (heapIndex -1); null when empty.
    Field* Pop();
    // Restores the order after the key of `cell`, which is in the heap, fell.
    void Update(Field* cell);
    // Releases the storage; no room after.
    void Free();

    bool HasStorage() const { return items != nullptr; }
    bool IsEmpty() const { return top <= 1; }
    uint32_t Capacity() const { return capacity; }
    // Slots 1..Top()-1 hold the cells in heap order.
    uint32_t Top() const { return top; }
    Field* At(uint32_t slot) const { return items[slot]; }
    // Empties the heap without touching the cells.
    void Clear() { top = HasStorage() ? 1 : 0; }

private:
    void Place(Field* cell, uint32_t slot);
    // Moves the cell at `slot` up while `rises` says it beats its parent.
    template <typename Rises>
    void RiseFrom(uint32_t slot, Rises rises);
    void SinkFrom(uint32_t slot);

    std::unique_ptr<Field*[]> items;
    uint32_t top = 0;
    uint32_t capacity = 0;
};
