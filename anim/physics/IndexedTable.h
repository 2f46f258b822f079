#pragma once
// A table of owned objects addressed by stable indices: a free slot holds
// null, and freed indices are handed out again, the most recently freed
// first. The physics system keeps its bodies, groups and forces in such
// tables, so an index stays valid for the life of what it names.
#include <memory>
#include <vector>

template <class T>
class CIndexedTable {
public:
    // The index that the next Add will use.
    int NextIndex() const { return freeIndices.empty() ? static_cast<int>(slots.size()) : freeIndices.back(); }

    // Stores `item` at NextIndex() and returns that index; -1 (and nothing
    // stored) for a null item.
    int Add(std::unique_ptr<T> item)
    {
        if (!item) return -1;
        const int index = NextIndex();
        if (freeIndices.empty())
            slots.push_back(std::move(item));
        else {
            freeIndices.pop_back();
            slots[static_cast<size_t>(index)] = std::move(item);
        }
        return index;
    }

    // Takes the item out of its slot and frees the index; null for an index
    // that is not valid.
    std::unique_ptr<T> Remove(int index)
    {
        if (!IsValid(index)) return nullptr;
        std::unique_ptr<T> item = std::move(slots[static_cast<size_t>(index)]);
        freeIndices.push_back(index);
        return item;
    }

    bool IsValid(int index) const
    {
        return index >= 0 && index < static_cast<int>(slots.size()) && slots[static_cast<size_t>(index)] != nullptr;
    }
    T* Get(int index) const { return IsValid(index) ? slots[static_cast<size_t>(index)].get() : nullptr; }
    // Number of slots, free ones included.
    int Size() const { return static_cast<int>(slots.size()); }

private:
    std::vector<std::unique_ptr<T>> slots;
    std::vector<int> freeIndices;
};
